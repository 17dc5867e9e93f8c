// Two PCs reconciling overlapping selections of one account at once (two processes on one data
// folder). Each reads the register, then toggles a run of cheques by the flags its list showed, which
// the other may have changed meanwhile. Whatever ran or failed, SaldoBanco must end equal to the
// signed sum of the movements stored reconciled, each reconciled one with its date and each open one
// without.
#include "bank/core/ConciliacaoBanco.h"
#include "bank/core/ListasBanco.h"
#include "core/BancoDados.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include <QSqlQuery>
#include <QtTest>

using comum::BancoDados;
using comum::Moeda;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;

namespace {

constexpr int Cheques = 40;
constexpr int Janela = 12;

// Writer 0 and writer 1 start their runs of twelve at different places, so the runs overlap.
void Reconcilia(BancoDados& b, const Execucao& e) {
    const banco::Listagem lista = banco::ChequesGerais(b, 1);
    const int inicio = (e.vez * 7 + e.escritor * 5) % Cheques;
    QList<banco::Selecionada> sel;
    for (int i = 0; i < Janela; ++i) {
        const qint64 codigo = (inicio + i) % Cheques + 1;
        for (const banco::LinhaBanco& l : lista.Linhas)
            if (l.Codigo == codigo) sel.append({codigo, l.Conciliado});
    }
    banco::Conciliando(b, 1, sel, QDate(2009, 4, 30).addDays(e.escritor));
}

} // namespace

class TstDoisEscritoresConciliacao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void selecoesSobrepostas() {
        DoisEscritores escritores(Reconcilia);
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            b->executa("INSERT INTO BancosContas (CodigoBanco, NomeBanco, Descricao, NumeroBanco, SaldoBanco) "
                       "VALUES (1, 'Banco do Brasil', 'Movimento', 1, 0)");
            // Cents that a running double would drift on: 0,01 + i * 1,11.
            for (int i = 1; i <= Cheques; ++i)
                b->executa("INSERT INTO BancosControle (Codigo, CodigoBanco, NumCheque, Valor, Operacao, DataEmissao, "
                           "Cancelado, Conciliado) VALUES (?, 1, ?, ?, 0, '2009-03-02', 0, 0)",
                           {i, QString::number(i), Moeda::deCentavos(1 + i * 111).paraDouble()});
        }
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                int feitas[2] = {0, 0};
                for (const Execucao& e : execucoes)
                    if (e.ok) ++feitas[e.escritor];
                if (!feitas[0] || !feitas[1]) return QStringLiteral("um dos escritores não conciliou nenhuma vez");
                Moeda esperado;
                QSqlQuery q = b.consulta("SELECT Codigo, Valor, Conciliado, DataPagamento FROM BancosControle");
                while (q.next()) {
                    const bool conciliado = q.value(2).toInt() != 0;
                    if (conciliado == q.value(3).isNull())
                        return QStringLiteral("cheque %1: conciliado %2 com data '%3'")
                            .arg(q.value(0).toString(), q.value(2).toString(), q.value(3).toString());
                    if (conciliado) esperado -= Moeda::deDouble(q.value(1).toDouble());
                }
                const QVariant saldo = b.valor("SELECT SaldoBanco FROM BancosContas WHERE CodigoBanco = 1");
                if (saldo.toDouble() != esperado.paraDouble())
                    return QStringLiteral("SaldoBanco %1, soma dos conciliados %2 (%3 + %4 conciliações)")
                        .arg(saldo.toDouble(), 0, 'f', 6)
                        .arg(esperado.paraDouble(), 0, 'f', 4)
                        .arg(feitas[0])
                        .arg(feitas[1]);
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresConciliacao)
#include "tst_dois_escritores_conciliacao.moc"
