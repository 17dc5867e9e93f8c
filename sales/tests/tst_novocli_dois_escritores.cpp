// Two PCs registering the same new customer through the quick entry at once (two processes on one
// data folder): the name check and the write go under one lock, so the customer is stored once,
// with one new activity and one new city, and the row is one whole save of a run that succeeded.
#include "core/BancoDados.h"
#include "core/RezoveBas.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include <QtTest>

using comum::BancoDados;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;

class TstNovoCliDoisEscritores : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mesmoNomeNovo() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            pessoas::Pessoa p;
            // Each run a name of its own first, then the disputed one, so both kinds of run happen.
            p.nome = e.vez % 2 ? QStringLiteral("Cliente Disputado") : QStringLiteral("Cliente %1").arg(e.etiqueta);
            p.fone = e.etiqueta;
            p.com.memo = e.etiqueta;
            p.atividade = QStringLiteral("Atividade Nova");
            p.com.cidade = QStringLiteral("Cidade Nova");
            p.res.cidade = QStringLiteral("Cidade Nova");
            vendas::GravandoNovoCli(b, vendas::TipoCliente, p);
        });
        comum::teste::PastaDadosTeste dados;
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                const auto conta = [&b](const char* sql) { return b.valor(QString::fromUtf8(sql)).toInt(); };
                const bool disputouComSucesso = std::any_of(execucoes.begin(), execucoes.end(),
                                                            [](const Execucao& e) { return e.ok && e.vez % 2; });
                const int disputados = conta("SELECT COUNT(*) FROM Clientes WHERE Nome = 'Cliente Disputado'");
                if (disputados > 1) return QStringLiteral("o mesmo cliente foi gravado %1 vezes").arg(disputados);
                if (disputouComSucesso && disputados != 1) return QStringLiteral("o cliente disputado sumiu");
                QSqlQuery q = b.consulta("SELECT Fone, MemoCom FROM Clientes WHERE Nome LIKE 'Cliente %'");
                while (q.next()) {
                    const QString etiqueta = q.value(0).toString();
                    if (q.value(1).toString() != etiqueta)
                        return QStringLiteral("uma linha mistura as gravações %1 e %2")
                            .arg(etiqueta, q.value(1).toString());
                    const bool ok = std::any_of(execucoes.begin(), execucoes.end(),
                                                [&](const Execucao& e) { return e.etiqueta == etiqueta && e.ok; });
                    if (!ok) return QStringLiteral("a gravação %1 falhou e deixou a pessoa").arg(etiqueta);
                }
                for (const Execucao& e : execucoes)
                    if (e.ok && !(e.vez % 2) &&
                        b.valor("SELECT COUNT(*) FROM Clientes WHERE Fone = ?", {e.etiqueta}).toInt() != 1)
                        return QStringLiteral("a gravação %1 disse que gravou e não está lá").arg(e.etiqueta);
                if (conta("SELECT COUNT(*) FROM Atividades WHERE Nome = 'Atividade Nova'") > 1)
                    return QStringLiteral("a atividade nova foi gravada mais de uma vez");
                if (conta("SELECT COUNT(*) FROM Cidades WHERE Nome = 'Cidade Nova'") > 1)
                    return QStringLiteral("a cidade nova foi gravada mais de uma vez");
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QVERIFY(!escritores.execucoes().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstNovoCliDoisEscritores)
#include "tst_novocli_dois_escritores.moc"
