// Two PCs on one purchase list at once (two processes on one data folder): each pays instalments of
// the same purchase, each issues cheques from the same account's counter, and one deletes purchases
// while the other saves them.
#include "core/BancoDados.h"
#include "core/Documento.h"
#include "core/Exclusao.h"
#include "core/Gravacao.h"
#include "core/Pagtos.h"
#include "core/Transacao.h"
#include "testing/DoisEscritores.h"
#include "testing/ExclusaoConcorrente.h"
#include "testing/Fixture.h"
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>
#include <cmath>

using comum::BancoDados;
using comum::Moeda;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;
using namespace pagar;

namespace {

// Must exceed the number of payments the writers manage to save. A run that found no unpaid
// instalment would save without paying, and the check for one payment per accepted run would fail.
constexpr int Parcelas = 150;

// Supplier 1, buyer 2, account 1 (1000, last cheque 100) and the table of refused saves.
void Base(BancoDados& b) {
    comum::Transacao t(b);
    b.executa("INSERT INTO Clientes (Codigo, Nome, Tipo) VALUES (1, 'Pedreira Sul', 1), (2, 'Beto Compras', 3)");
    b.executa("INSERT INTO BancosContas (CodigoBanco, NomeBanco, Descricao, SaldoAtual, NumUltimoCheque) VALUES "
              "(1, 'Itaú', 'Itaú Centro', 1000, '100')");
    // The writers are separate processes, so a refusal is passed to the checker through the
    // database itself.
    b.executa("CREATE TABLE Recusa (Etiqueta TEXT)");
    t.confirma();
}

// DataPagto is not set here, and the payment test takes an empty DataPagto as unpaid.
LinhaPagto Pagto(const QString& vencto, double valor, const QString& banco = {}, const QString& cheque = {}) {
    LinhaPagto l;
    l.DataVencto = vencto;
    l.ValorPagto = Moeda::deDouble(valor);
    l.Banco = banco;
    l.NumeroCheque = cheque;
    return l;
}

// ValorTotal is left to the caller, who sets it to the sum of the instalments added. Historico
// carries the text by which a checker finds the purchase again.
Documento NovaCompra(const QString& historico) {
    Documento d;
    d.Encontrado = true;
    d.Cab.NumeroDocumento = "NF-1";
    d.Cab.DataDocumento = QDate(2009, 8, 31);
    d.Cab.CodigoParte = 1;
    d.Cab.CodigoResponsavel = 2;
    d.Cab.NomeParte = "Pedreira Sul";
    d.Cab.Historico = historico;
    return d;
}

// Takes the line by value, so the index is set on a copy before it enters the list.
void Adiciona(LinhasPagto& l, LinhaPagto p) {
    p.Indice = l.ProximoIndice();
    l.Adiciona(p);
}

// A missing row or a NULL sum becomes 0, because an invalid or null QVariant converts to 0.
double Num(BancoDados& b, const QString& sql, const QVariantList& p = {}) {
    return b.valor(sql, p).toDouble();
}

bool Recusada(BancoDados& b, const QString& etiqueta) {
    return b.valor("SELECT 1 FROM Recusa WHERE Etiqueta = ?", {etiqueta}).isValid();
}

} // namespace

// Each test gives DoisEscritores the command that both processes repeat, prepares a fresh data
// folder, then calls roda with a checker that reads the final database. The checker returns the
// text of the first discrepancy, and an empty text means success.
class TstDoisEscritoresPagar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both PCs open the same purchase, pay its first unpaid instalment and save. A save over what
    // the other PC saved meanwhile is refused: no payment and no cash-book row is ever lost.
    void pagamentosNaMesmaCompra() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            Documento d = LeDocumento(b, false, 1);
            for (int i : d.PagtosAtuais.Vivas()) {
                if (!d.PagtosAtuais[i].DataPagto.isEmpty()) continue;
                d.PagtosAtuais[i].DataPagto = "31-08-2009";
                // The run's label goes into the payment, so the checker can tell which run paid
                // which instalment.
                d.PagtosAtuais[i].NumeroDup = e.etiqueta;
                break;
            }
            // Widens the gap between reading and saving so the other process can save in between;
            // the checker demands at least one refusal.
            QThread::msleep(20); // the user at the screen
            if (Gravando(b, d, 0).situacao == ResultadoGravacao::Alterado)
                b.executa("INSERT INTO Recusa (Etiqueta) VALUES (?)", {e.etiqueta});
        });
        comum::teste::PastaDadosTeste dados;
        {
            // The inner block closes this connection before the writers start.
            auto b = dados.abre();
            Base(*b);
            Documento d = NovaCompra("compra");
            d.Cab.ValorTotal = Moeda::deInteiro(10 * Parcelas);
            for (int i = 0; i < Parcelas; ++i)
                Adiciona(d.PagtosAtuais, Pagto("30-09-2009", 10));
            // The code must be 1 because the writers open the purchase by that number.
            QCOMPARE(Gravando(*b, d, 0).Codigo, 1);
        }
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                int pagas = 0, recusas = 0;
                for (const Execucao& e : execucoes) {
                    if (!e.ok) continue;
                    const bool recusada = Recusada(b, e.etiqueta);
                    recusas += recusada;
                    const int n = Num(b, "SELECT count(*) FROM CompraPagamentos WHERE NumeroDup = ? AND Pagou <> 0",
                                      {e.etiqueta});
                    // A refused run must have left no payment and an accepted one exactly one. Two
                    // would mean a payment stored twice, none a payment overwritten by the other
                    // process.
                    if (n != (recusada ? 0 : 1))
                        return QString("%1: %2 parcelas pagas (recusada = %3)").arg(e.etiqueta).arg(n).arg(recusada);
                    pagas += n;
                }
                // With fewer than two payments or no refusal the processes never really collided,
                // and the remaining checks would prove little.
                if (pagas < 2 || recusas < 1)
                    return QString("%1 pagamentos gravados e %2 recusados").arg(pagas).arg(recusas);
                if (Num(b, "SELECT count(*) FROM CompraPagamentos") != Parcelas) return QString("parcelas perdidas");
                const double todas = Num(b, "SELECT count(*) FROM CompraPagamentos WHERE Pagou <> 0");
                // Counts paid instalments whatever their label, so a payment left by a run not
                // marked ok also shows up here.
                if (todas != pagas) return QString("%1 parcelas pagas, %2 pagamentos gravados").arg(todas).arg(pagas);
                // The cash book must agree in rows and in money: 12 payments of 10 need 12 rows
                // and a sum of 120.
                if (Num(b, "SELECT count(*) FROM Ordalim WHERE CodVendaCompra = 1 AND Entrada = 0") != pagas ||
                    Num(b, "SELECT sum(Valor) FROM Ordalim") != 10.0 * pagas)
                    return QString("livro caixa não confere com %1 pagamentos").arg(pagas);
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // Both PCs type a purchase paid by a cheque of the account, the number proposed from its counter
    // and recorded when the instalment is stored. No number is given twice; the counter ends at the
    // highest; each instalment names the cheque the register holds.
    void chequesDaMesmaConta() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            const QString cheque = ChequeSeguinte(AchaContaDoPagto(b, "Itaú Centro"));
            // Lets the other process read the same counter and propose the same number before this
            // one records it.
            QThread::msleep(10);
            GravandoUltimoCheque(b, false, "Itaú Centro", cheque);
            Documento d = NovaCompra(e.etiqueta);
            d.Cab.ValorTotal = Moeda::deInteiro(10);
            Adiciona(d.PagtosAtuais, Pagto("30-09-2009", 10, "Itaú Centro", cheque));
            // A second gap, now between recording the counter and storing the instalment that uses
            // the number.
            QThread::msleep(10);
            Gravando(b, d, 0);
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            Base(*b);
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b,
                                                                       const QList<Execucao>& execucoes) {
            int salvas = 0;
            for (const Execucao& e : execucoes) {
                const int n = Num(b, "SELECT count(*) FROM Compra WHERE Historico = ?", {e.etiqueta});
                // A purchase must exist exactly when its run ended ok, so neither a lost save nor
                // a half-finished one passes.
                if (n != (e.ok ? 1 : 0)) return QString("%1: %2 compras (ok = %3)").arg(e.etiqueta).arg(n).arg(e.ok);
                salvas += n;
                // Compares the instalment with the bank register, not with the number proposed:
                // the save may have had to settle on another one.
                if (n && !b.valor("SELECT 1 FROM Compra C JOIN CompraPagamentos P ON P.Codigo = C.Codigo "
                                  "JOIN BancosControle M ON M.CodigoCompra = C.Codigo AND M.NumCheque = P.NumeroCheque "
                                  "WHERE C.Historico = ?",
                                  {e.etiqueta})
                              .isValid())
                    return QString("%1: a parcela não tem o número do cheque do banco").arg(e.etiqueta);
            }
            if (salvas < 2) return QString("só %1 compras gravadas").arg(salvas);
            QSet<qint64> numeros;
            qint64 maior = 0;
            // The numbers are stored as text, where '99' would sort above '100', hence the cast
            // before taking the highest.
            QSqlQuery q = b.consulta("SELECT CAST(NumCheque AS INTEGER) FROM BancosControle");
            while (q.next()) {
                numeros << q.value(0).toLongLong();
                maior = std::max(maior, q.value(0).toLongLong());
            }
            q.finish();
            // The set drops repeats, so 5 purchases with one number used twice give 4 numbers and
            // fail.
            if (numeros.size() != salvas) return QString("%1 cheques com %2 números").arg(salvas).arg(numeros.size());
            if (Num(b, "SELECT CAST(NumUltimoCheque AS INTEGER) FROM BancosContas") != maior)
                return QString("contador abaixo do cheque %1").arg(maior);
            // Each saved purchase takes 10 from the opening 1000, so 3 purchases must leave 970.
            if (Num(b, "SELECT SaldoAtual FROM BancosContas") != 1000.0 - 10 * salvas) return QString("saldo errado");
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // One PC deletes purchases while the other saves the one it had open: a save of a purchase gone
    // says so and writes nothing.
    void exclusaoDuranteAEdicao() {
        comum::teste::ExclusaoConcorrente c;
        c.primeiro = [](BancoDados& b) { return b.valor("SELECT min(Codigo) FROM Compra").toLongLong(); };
        c.exclui = [](BancoDados& b, qint64 codigo) { ExcluindoCompra(b, codigo); };
        // Works in two stages: it reads and changes the purchase now, and returns a function that
        // saves it later. A deletion can fall between the two.
        c.edita = [](BancoDados& b, qint64 codigo, const QString& etiqueta) {
            Documento d = LeDocumento(b, false, codigo);
            d.Cab.Historico = etiqueta;
            Adiciona(d.PagtosAtuais, Pagto("30-10-2009", 5));
            // Raises the total with the new instalment, 10 + 5 = 15, so that total and instalments
            // still agree.
            d.Cab.ValorTotal += Moeda::deInteiro(5);
            // Captures the document by value, because the local d is gone by the time the save
            // runs.
            return std::function([d](BancoDados& b) {
                switch (Gravando(b, d, 0).situacao) {
                case ResultadoGravacao::Alterado:
                    return comum::teste::Desfecho::Alterado;
                case ResultadoGravacao::Excluido:
                    return comum::teste::Desfecho::Excluido;
                default:
                    return comum::teste::Desfecho::Gravado;
                }
            });
        };
        DoisEscritores escritores(comum::teste::ComandoExclusaoConcorrente(c));
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            Base(*b);
            comum::teste::PreparaExclusaoConcorrente(*b);
            // A stock of purchases to consume, since the deletions take the lowest code left each
            // time.
            for (int i = 0; i < 400; ++i) {
                Documento d = NovaCompra(QString::number(i));
                d.Cab.ValorTotal = Moeda::deInteiro(10);
                Adiciona(d.PagtosAtuais, Pagto("30-09-2009", 10));
                Gravando(*b, d, 0);
            }
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>&) {
            const QString f = comum::teste::ConfereExclusaoConcorrente(b, "SELECT 1 FROM Compra WHERE Codigo = ?");
            if (!f.isEmpty()) return f;
            // A late save could bring back instalments of a deleted purchase; such rows would have
            // no parent in Compra.
            if (Num(b, "SELECT count(*) FROM CompraPagamentos WHERE Codigo NOT IN (SELECT Codigo FROM Compra)") != 0)
                return QString("parcelas de uma compra excluída");
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

// Supplies a main without a GUI application. The .moc include below is needed because the Q_OBJECT
// class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TstDoisEscritoresPagar)
#include "tst_dois_escritores.moc"
