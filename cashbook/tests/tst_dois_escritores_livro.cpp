// Two PCs saving cash-book entries on the same day at once (two processes on one data folder):
// one types receipts, the other payments. Every save that reported success is stored exactly once,
// every one that failed left nothing, and the day's balance is the opening balance plus exactly
// the receipts minus the payments that were saved.
#include "core/BancoDados.h"
#include "core/LivroCaixa.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include <QSqlQuery>
#include <QtTest>

using caixa::Lancamento;
using comum::BancoDados;
using comum::Moeda;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;

namespace {

const QDate Dia(2009, 3, 16);

// Receipts of 10,01 on account 4, payments of 3,33 on account 20; the label is the history.
Lancamento Entrada(const Execucao& e) {
    Lancamento l;
    l.Entrada = e.escritor == 0;
    l.Categoria = l.Entrada ? 4 : 20;
    l.Valor = Moeda::deCentavos(l.Entrada ? 1001 : 333);
    l.Historico = e.etiqueta;
    l.Data = Dia;
    return l;
}

} // namespace

class TstDoisEscritoresLivro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mesmoDia() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) { caixa::GravandoLancamento(b, Entrada(e)); });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            b->executa("UPDATE DadosEmpresa SET SaldoCaixa = 250");
            // An entry of the day already there, and one of the day before.
            b->executa("INSERT INTO Ordalim (Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) VALUES "
                       "(1, 'Abertura', 0, -1, 100, '2009-03-16', 0), (20, 'Véspera', 0, 0, 40, '2009-03-15', 0)");
        }
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                Moeda esperado = Moeda::deInteiro(250 + 100 - 40);
                int gravadas[2] = {0, 0};
                for (const Execucao& e : execucoes) {
                    const int vezes = b.valor("SELECT COUNT(*) FROM Ordalim WHERE Historico = ?", {e.etiqueta}).toInt();
                    if (vezes != (e.ok ? 1 : 0))
                        return QStringLiteral("%1 (%2) gravado %3 vezes")
                            .arg(e.etiqueta, e.ok ? "ok" : "falhou")
                            .arg(vezes);
                    if (!e.ok) continue;
                    ++gravadas[e.escritor];
                    const Lancamento l = Entrada(e);
                    esperado += l.Entrada ? l.Valor : -l.Valor;
                }
                if (!gravadas[0] || !gravadas[1]) return QStringLiteral("um dos escritores não gravou nenhuma vez");
                const int linhas = b.valor("SELECT COUNT(*) FROM Ordalim WHERE Data = '2009-03-16'").toInt();
                if (linhas != gravadas[0] + gravadas[1] + 1)
                    return QStringLiteral("%1 lançamentos no dia, esperados %2")
                        .arg(linhas)
                        .arg(gravadas[0] + gravadas[1] + 1);
                const Moeda saldo = caixa::SaldoAnterior(b, caixa::Visao::Todos, caixa::LeSaldoInicial(b), Dia);
                if (saldo != esperado)
                    return QStringLiteral("saldo do dia %1, esperado %2 (%3 entradas, %4 saídas)")
                        .arg(saldo.paraDouble(), 0, 'f', 4)
                        .arg(esperado.paraDouble(), 0, 'f', 4)
                        .arg(gravadas[0])
                        .arg(gravadas[1]);
                const caixa::SaldosDia s = caixa::Saldos(b, caixa::Visao::Todos, caixa::LeSaldoInicial(b), Dia);
                if (s.Inicio != Moeda::deInteiro(250 - 40)) return QStringLiteral("saldo do início do dia mudou");
                // Each code given once: no two saves took the same row.
                if (b.valor("SELECT COUNT(*) - COUNT(DISTINCT Codigo) FROM Ordalim").toInt() != 0)
                    return QStringLiteral("códigos repetidos");
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // Each PC keeps the sums of the days before the one it shows and steps them by its own saves:
    // with the other PC saving in between, the balance it draws after each save is the one the file
    // holds at that moment.
    void saldoGuardadoComOutroPC() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            const QDate seguinte = Dia.addDays(1);
            caixa::Saldos(b, caixa::Visao::Todos, Moeda(), seguinte);
            caixa::GravandoLancamento(b, Entrada(e));
            comum::LeituraUnica leitura(b);
            const Moeda guardado = caixa::Saldos(b, caixa::Visao::Todos, Moeda(), seguinte).Inicio;
            const Moeda lido =
                Moeda::deDezMilesimos(b.valor("SELECT COALESCE(SUM(CASE WHEN Entrada <> 0 THEN 1 ELSE -1 END * "
                                              "CAST(ROUND(Valor * 10000) AS INTEGER)), 0) FROM Ordalim WHERE Data < ?",
                                              {comum::DataParaBanco(seguinte)})
                                          .toLongLong());
            if (guardado != lido)
                throw comum::ErroBanco(3000, QStringLiteral("saldo guardado %1, no arquivo %2")
                                                 .arg(guardado.paraDouble(), 0, 'f', 4)
                                                 .arg(lido.paraDouble(), 0, 'f', 4));
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            b->executa("INSERT INTO Ordalim (Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) VALUES "
                       "(1, 'Abertura', 0, -1, 100, '2009-03-16', 0)");
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b,
                                                                       const QList<Execucao>& execucoes) {
            for (const Execucao& e : execucoes)
                if (b.valor("SELECT COUNT(*) FROM Ordalim WHERE Historico = ?", {e.etiqueta}).toInt() != (e.ok ? 1 : 0))
                    return QStringLiteral("%1 (%2): %3").arg(e.etiqueta, e.ok ? "ok" : "falhou", e.descricao);
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresLivro)
#include "tst_dois_escritores_livro.moc"
