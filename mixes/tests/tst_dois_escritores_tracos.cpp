// Two PCs saving variants of one mix name at once (two processes), starting before the name
// exists: every reported save is stored once, all rows of the name share one mix number, the
// variant numbers are distinct and exactly one variant is in use. And two PCs each saving a new
// in-use variant of a mix that products use and deleting it again (the flag handed over): the
// mix never loses its in-use variant nor its stored rows.
#include "core/BancoDados.h"
#include "core/ExcluindoTraco.h"
#include "core/GravandoTraco.h"
#include "testing/DoisEscritores.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QSet>
#include <QtTest>

using comum::BancoDados;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;
using namespace tracos;

class TstDoisEscritoresTracos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void variantesDoMesmoNome() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            comum::teste::InstalaFalsos falsos;
            TracoTela t;
            t.nome = e.escritor == 0 ? "Traço 25 MPa" : "TRAÇO 25 mpa";
            t.propMassa = e.etiqueta; // marks the run's row
            t.emUso = true;
            const GravacaoTraco g = GravaTraco(b, t);
            if (g.situacao != SituacaoTraco::Gravado) throw std::runtime_error(qPrintable(g.texto));
        });
        comum::teste::PastaDadosTeste dados;
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) -> QString {
                for (const Execucao& e : execucoes) {
                    const int n = b.valor("SELECT COUNT(*) FROM Deviro WHERE PropMassa = ?", {e.etiqueta}).toInt();
                    if (n != (e.ok ? 1 : 0))
                        return QStringLiteral("a gravação %1 (%2) aparece %3 vez(es)").arg(e.etiqueta).arg(e.ok).arg(n);
                }
                QSqlQuery q = b.consulta("SELECT NomeTraco, CodigoTraco, TracoVariante, Plantao FROM Deviro");
                QSet<QString> nomes;
                QSet<qint64> numeros;
                QSet<int> variantes;
                int emUso = 0, linhas = 0;
                while (q.next()) {
                    ++linhas;
                    nomes << q.value(0).toString();
                    numeros << q.value(1).toLongLong();
                    variantes << q.value(2).toInt();
                    emUso += q.value(3).toInt() != 0;
                }
                if (nomes.size() != 1) return QStringLiteral("%1 grafias do nome").arg(nomes.size());
                if (numeros.size() != 1 || numeros.contains(0))
                    return QStringLiteral("%1 números de traço para um nome").arg(numeros.size());
                if (variantes.size() != linhas) return QStringLiteral("variantes repetidas");
                if (emUso != 1) return QStringLiteral("%1 variantes em uso").arg(emUso);
                return {};
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QVERIFY(!escritores.execucoes().isEmpty());
    }

    void gravaEExcluiComTroca() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            comum::teste::InstalaFalsos falsos;
            TracoTela t;
            t.nome = "Mix";
            t.propMassa = e.etiqueta;
            t.emUso = true;
            const GravacaoTraco g = GravaTraco(b, t);
            if (g.situacao != SituacaoTraco::Gravado) throw std::runtime_error(qPrintable(g.texto));
            const ExclusaoTraco x = ExcluiTraco(b, g.codigo);
            if (x.situacao != SituacaoExclusao::Excluido) throw std::runtime_error(qPrintable(x.texto));
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            b->executa("INSERT INTO Deviro (NomeTraco, CodigoTraco, TracoVariante, Plantao) VALUES "
                       "('Mix', 7, 0, -1), ('Mix', 7, 1, 0)");
            b->executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Composto, CodigoTraco) "
                       "VALUES (3, 'Poste', 1, -1, 7)");
        }
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) -> QString {
                for (const Execucao& e : execucoes) {
                    const int n = b.valor("SELECT COUNT(*) FROM Deviro WHERE PropMassa = ?", {e.etiqueta}).toInt();
                    if (n > (e.ok ? 0 : 1))
                        return QStringLiteral("a variante de %1 (%2) ficou %3 vez(es)")
                            .arg(e.etiqueta)
                            .arg(e.ok)
                            .arg(n);
                }
                if (b.valor("SELECT COUNT(*) FROM Deviro WHERE PropMassa IS NULL").toInt() != 2)
                    return QStringLiteral("as variantes 0 e 1 não estão mais lá");
                if (b.valor("SELECT COUNT(*) FROM Deviro WHERE CodigoTraco <> 7 OR CodigoTraco IS NULL").toInt() != 0)
                    return QStringLiteral("variante com outro número de traço");
                const int emUso = b.valor("SELECT COUNT(*) FROM Deviro WHERE Plantao <> 0").toInt();
                if (emUso != 1) return QStringLiteral("%1 variantes em uso").arg(emUso);
                if (b.valor("SELECT COUNT(DISTINCT TracoVariante) = COUNT(*) FROM Deviro").toInt() != 1)
                    return QStringLiteral("variantes repetidas");
                return {};
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QVERIFY(!escritores.execucoes().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresTracos)
#include "tst_dois_escritores_tracos.moc"
