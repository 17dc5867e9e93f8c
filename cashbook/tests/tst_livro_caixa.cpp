// The cash book's entries and balances: the balance rule across views and days (amounts that a
// running double would drift on, an amount of three decimals, archives loaded), the distinct days,
// the day's rows and running balance, saving, altering and deleting (a posted entry keeps its
// CodVendaCompra, an untouched amount keeps all its decimals), and each write under the crash harness.
#include "cashbook/core/LivroCaixa.h"
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>
#include <functional>
#include <sqlite3.h>

using namespace caixa;
using comum::Moeda;

namespace {

// Opening balance 1.000,00. Four days: 02-03 (receipt 100,10, payment 0,50), 05-03 (payment
// 1.234,56, receipt 10,125), 09-03 (payments 0,10 and 0,20), 12-03 (a receipt of 50,00 that the
// sales program posted, searched and split).
void Livro(comum::BancoDados& b) {
    // The opening balance is one the tests read back through LeSaldoInicial, so every expected
    // figure below starts from 1.000,00 unless a test changes it.
    b.executa("UPDATE DadosEmpresa SET SaldoCaixa = 1000");
    // Codes are given by hand because the tests name entries by them (3 is the cement payment, 7
    // the posted receipt). Entrada is -1 for a receipt and 0 for a payment. The two spaces after
    // 'Venda balcão' are there for the list test, which expects them trimmed. Entry 7 alone has
    // Divisao and Marca set, so an alteration that clears them can be seen.
    b.executa(
        "INSERT INTO Ordalim (Codigo, CodVendaCompra, Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) "
        "VALUES (1, NULL, 1, 'Venda balcão  ', 0, -1, 100.10, '2009-03-02', 0), "
        "(2, NULL, 20, 'Café', 0, 0, 0.50, '2009-03-02', 0), "
        "(3, NULL, 21, 'Cimento', 0, 0, 1234.56, '2009-03-05', 0), "
        "(4, NULL, 2, 'Juros', 0, -1, 10.125, '2009-03-05', 0), "
        "(5, NULL, 20, 'Selos', 0, 0, 0.1, '2009-03-09', 0), "
        "(6, NULL, 20, 'Envelopes', 0, 0, 0.2, '2009-03-09', 0), "
        "(7, 77, 1, 'Parcela pedido 77', -1, -1, 50, '2009-03-12', -1)");
}

// Days are given by number alone, as the whole fixture lies in March 2009: D(9) is 2009-03-09.
QDate D(int dia) {
    return QDate(2009, 3, dia);
}

// Expected amounts are written as whole ten-thousandths, so no double enters the comparison:
// 10996000 is 1.099,60 and -1248350 is -124,835.
Moeda M(qint64 dezMilesimos) {
    return Moeda::deDezMilesimos(dezMilesimos);
}

// Gives the stored row as one text, so a single comparison covers eight columns, including those a
// save should leave alone. It reads the table directly and not through LeLancamento, so a fault
// shared by reading and saving would still show.
QString Linha(comum::BancoDados& b, qint64 codigo) {
    QSqlQuery q = b.consulta("SELECT CodVendaCompra, Categoria, Historico, Divisao, Entrada, Valor, Data, Marca "
                             "FROM Ordalim WHERE Codigo = ?",
                             {codigo});
    // A missing row gets a text of its own, so a test comparing before and after also notices a
    // deleted entry coming back.
    if (!q.next()) return QStringLiteral("(nenhuma)");
    QStringList c;
    // NULL is spelled out because toString would turn it into an empty text, the same as an empty
    // history.
    for (int i = 0; i < 8; ++i)
        c << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
    return c.join(QLatin1Char('|'));
}

// The engine's steps over every statement fn runs on the connection: the work done, not the time.
qint64 Passos(comum::BancoDados& b, const std::function<void()>& fn) {
    qint64 passos = 0;
    // SQLite calls back as each statement finishes, handing over the statement itself. The last
    // argument of sqlite3_stmt_status, 1, zeroes the counter once read, so a prepared statement
    // run again adds only its new steps and not the earlier ones a second time.
    sqlite3_trace_v2(
        b.nativo(), SQLITE_TRACE_PROFILE,
        [](unsigned, void* total, void* stmt, void*) {
            *static_cast<qint64*>(total) +=
                sqlite3_stmt_status(static_cast<sqlite3_stmt*>(stmt), SQLITE_STMTSTATUS_VM_STEP, 1);
            return 0;
        },
        &passos);
    fn();
    // The callback writes to the local passos, so it has to be taken off the connection before
    // this function returns.
    sqlite3_trace_v2(b.nativo(), 0, nullptr, nullptr);
    return passos;
}

int Conta(comum::BancoDados& b) {
    return b.valor("SELECT COUNT(*) FROM Ordalim").toInt();
}

} // namespace

// The class keeps no state: a test that needs a database builds its own data folder, so the order
// of the tests doesn't matter and the writes of one can't reach another. Qt Test pairs each slot
// ending in _data with the slot of the same name and runs that slot once for every row.
class TstLivroCaixa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Start and end of a day, in ten-thousandths, for each view. With all entries, the 2nd ends at
    // 1000 + 100,10 - 0,50 = 1.099,60, and the 5th at 1.099,60 - 1.234,56 + 10,125 = -124,835. The
    // receipts and payments views start from the same opening balance and add up only their own
    // side.
    void saldos_data() {
        QTest::addColumn<int>("visao");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<bool>("morto");
        QTest::addColumn<qint64>("inicio");
        QTest::addColumn<qint64>("final");
        // The view travels as an int column and is cast back to Visao in the test body.
        const int T = int(Visao::Todos), E = int(Visao::Entradas), S = int(Visao::Saidas);
        QTest::newRow("todos: before the first entry") << T << D(1) << false << 10000000ll << 10000000ll;
        QTest::newRow("todos: a day's entries in its end, not its start")
            << T << D(2) << false << 10000000ll << 10996000ll;
        QTest::newRow("todos: three decimals kept") << T << D(5) << false << 10996000ll << -1248350ll;
        // A day with no entries starts and ends at the balance of the last day before it: the 7th
        // repeats the end of the 5th.
        QTest::newRow("todos: a day without entries") << T << D(7) << false << -1248350ll << -1248350ll;
        QTest::newRow("todos: 0,10 + 0,20 exact") << T << D(9) << false << -1248350ll << -1251350ll;
        QTest::newRow("todos: after the last entry") << T << D(20) << false << -751350ll << -751350ll;
        QTest::newRow("entradas: payments ignored") << E << D(5) << false << 11001000ll << 11102250ll;
        QTest::newRow("entradas: a payments-only day") << E << D(9) << false << 11102250ll << 11102250ll;
        QTest::newRow("entradas: last day") << E << D(12) << false << 11102250ll << 11602250ll;
        QTest::newRow("saidas: receipts ignored") << S << D(2) << false << 10000000ll << 9995000ll;
        QTest::newRow("saidas: below zero") << S << D(5) << false << 9995000ll << -2350600ll;
        QTest::newRow("saidas: a receipts-only day") << S << D(12) << false << -2353600ll << -2353600ll;
        // With the archives loaded the opening 1.000,00 drops out, so both figures are exactly
        // 10000000 lower than they would be otherwise: -1251350 becomes -11251350.
        QTest::newRow("archives loaded: from 0") << T << D(12) << true << -11251350ll << -10751350ll;
        QTest::newRow("archives loaded, saidas") << S << D(1) << true << 0ll << 0ll;
    }
    void saldos() {
        QFETCH(int, visao);
        QFETCH(QDate, dia);
        QFETCH(bool, morto);
        QFETCH(qint64, inicio);
        QFETCH(qint64, final);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Livro(*b);
        // Morto is set before LeSaldoInicial runs, because that is the call expected to answer
        // zero instead of the 1.000,00 still stored in SaldoCaixa.
        if (morto) b->executa("UPDATE DadosEmpresa SET Morto = -1");
        const Moeda s0 = LeSaldoInicial(*b);
        QCOMPARE(s0, morto ? Moeda() : Moeda::deInteiro(1000));
        const SaldosDia s = Saldos(*b, Visao(visao), s0, dia);
        QCOMPARE(s.Inicio, M(inicio));
        QCOMPARE(s.Final, M(final));
        // SaldoAnterior takes in the entries of the day it is given, so it must equal the day's
        // end and not its start.
        QCOMPARE(SaldoAnterior(*b, Visao(visao), s0, dia), M(final));
    }

    // With no entries, every view stands at the opening balance, the day counter is 0 of 0, and
    // the functions that look for a day answer an invalid date. Callers have to test isValid
    // before using it.
    void livroVazio() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // Four decimals are the finest amount that ten-thousandths can hold, so 12.3456 must come
        // back as exactly 123456.
        b->executa("UPDATE DadosEmpresa SET SaldoCaixa = 12.3456");
        const Moeda s0 = LeSaldoInicial(*b);
        QCOMPARE(s0, M(123456));
        for (Visao v : {Visao::Todos, Visao::Entradas, Visao::Saidas}) {
            QCOMPARE(Saldos(*b, v, s0, D(5)).Inicio, s0);
            QCOMPARE(SaldoAnterior(*b, v, s0, D(5)), s0);
            QCOMPARE(DiasDistintos(*b, v, D(5)).Total, 0);
            QCOMPARE(DiasDistintos(*b, v, D(5)).Posicao, 0);
            QVERIFY(!UltimoDia(*b, v).isValid());
            QVERIFY(!DiaAposExclusao(*b, v).isValid());
        }
    }

    // A day counts once however many entries it has, and only if the view shows one of them. The
    // book has four days, but receipts fall on the 2nd, 5th and 12th, and payments on the 2nd, 5th
    // and 9th, so those views count three.
    void diasDistintos_data() {
        QTest::addColumn<int>("visao");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("posicao");
        const int T = int(Visao::Todos), E = int(Visao::Entradas), S = int(Visao::Saidas);
        QTest::newRow("todos: first") << T << D(2) << 4 << 1;
        QTest::newRow("todos: third") << T << D(9) << 4 << 3;
        // A date that is not one of the view's days gets the last position, not the nearest one:
        // the 1st comes before every entry and still reads 4 of 4.
        QTest::newRow("todos: not a day, before all") << T << D(1) << 4 << 4;
        QTest::newRow("todos: not a day, between") << T << D(7) << 4 << 4;
        QTest::newRow("entradas: a payments-only day is none") << E << D(9) << 3 << 3;
        QTest::newRow("entradas: last") << E << D(12) << 3 << 3;
        QTest::newRow("entradas: second") << E << D(5) << 3 << 2;
        QTest::newRow("saidas: third") << S << D(9) << 3 << 3;
        QTest::newRow("saidas: a receipts-only day is none") << S << D(12) << 3 << 3;
    }
    void diasDistintos() {
        QFETCH(int, visao);
        QFETCH(QDate, dia);
        QFETCH(int, total);
        QFETCH(int, posicao);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Livro(*b);
        const Dias d = DiasDistintos(*b, Visao(visao), dia);
        QCOMPARE(d.Total, total);
        QCOMPARE(d.Posicao, posicao);
    }

    // A window steps from day to day on one connection, which keeps what it read of the days
    // before: after every step, and after writes of its own or of another PC, the balances and the
    // day counter must be what a connection reading them for the first time finds.
    void passosComoLeituraNova() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Livro(*b);
        // A second connection, open for the whole test, stands for the other PC; its writes reach
        // the file without passing through the first connection.
        auto outro = dados.abre();
        const Moeda s0 = LeSaldoInicial(*b);
        // Each check opens a new connection, which can have nothing kept from earlier reads, and
        // takes its answers as the right ones. The long-lived connection b has to agree with it on
        // both balances and both counters.
        const auto confere = [&](Visao v, const QDate& dia, const char* passo) {
            auto novo = dados.abre();
            const SaldosDia a = Saldos(*b, v, s0, dia), e = Saldos(*novo, v, s0, dia);
            const Dias da = DiasDistintos(*b, v, dia), de = DiasDistintos(*novo, v, dia);
            const QString onde =
                QStringLiteral("%1, view %2, day %3").arg(QLatin1String(passo)).arg(int(v)).arg(dia.day());
            QVERIFY2(a.Inicio == e.Inicio && a.Final == e.Final, qPrintable(onde));
            QVERIFY2(da.Total == de.Total && da.Posicao == de.Posicao, qPrintable(onde));
        };
        // The walk goes forward past the last entry, back through a day without entries (7) and to
        // one before the first (1), then jumps both ways and asks for the same day twice, so what
        // is kept is moved forward, backward and not at all.
        const QList<int> passos{2, 5, 9, 12, 20, 12, 9, 7, 5, 2, 1, 12, 2, 9, 9};
        for (Visao v : {Visao::Todos, Visao::Entradas, Visao::Saidas})
            for (int dia : passos)
                confere(v, D(dia), "step");
        for (Visao v : {Visao::Todos, Visao::Entradas, Visao::Saidas}) {
            // This draws the 9th first, so the connection holds sums for that day when the other
            // PC writes behind it. Without it the next check could be answered by a plain first
            // read.
            confere(v, D(9), "before the writes");
            // another PC adds an entry on a day before the one shown, and a new day
            outro->executa("INSERT INTO Ordalim (Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) "
                           "VALUES (1, 'Outro PC', 0, -1, 7.77, '2009-03-03', 0)");
            // The new receipt of 7,77 on the 3rd raises the start of the 9th and adds a day in the
            // views that show receipts; the payments view must not move.
            confere(v, D(9), "another PC's insert");
            confere(v, D(12), "another PC's insert, next day");
            // this connection deletes an entry before the day shown
            b->executa("DELETE FROM Ordalim WHERE Historico = 'Outro PC'");
            confere(v, D(12), "own delete");
            confere(v, D(5), "own delete, back");
            // The code and the day stay the same and only the amount changes, so a check based on
            // the number of entries or days would miss it.
            outro->executa("UPDATE Ordalim SET Valor = Valor + 1 WHERE Codigo = 3");
            confere(v, D(9), "another PC's alter");
        }
    }

    // This connection's own saves, alters and deletes move the kept sums and day counts of every
    // view by the entry's change: on the day each view last drew (09-03) and on days after, the
    // balances and the counter stay what a fresh connection reads, whether the entry's day is
    // before, on or after the kept one, new, or left empty.
    void passosAposGravacoes_data() {
        // Each row is one write made while the 9th is the day kept by every view. The columns a
        // given operation doesn't use are filled with 0: a delete reads only the code, and
        // operation 2 ignores the cents.
        QTest::addColumn<int>("operacao"); // 0 new entry, 1 alter (amount typed), 2 alter (amount kept), 3 delete
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<int>("dia"); // the entry's new day (0: none)
        QTest::addColumn<bool>("entrada");
        QTest::addColumn<qint64>("centavos");
        QTest::newRow("new receipt on a day before") << 0 << 0ll << 5 << true << 1001ll;
        QTest::newRow("new payment on a new day before") << 0 << 0ll << 3 << false << 333ll;
        QTest::newRow("new receipt on the kept day") << 0 << 0ll << 9 << true << 4250ll;
        QTest::newRow("new payment on a day after") << 0 << 0ll << 12 << false << 99ll;
        QTest::newRow("new receipt on a new day after") << 0 << 0ll << 15 << true << 700ll;
        // Day 0 becomes an invalid QDate, so the entry is stored without a day.
        QTest::newRow("new entry without a date") << 0 << 0ll << 0 << true << 500ll;
        QTest::newRow("receipt before turned payment after") << 1 << 1ll << 12 << false << 2000ll;
        // Entry 7 is alone on the 12th, so this one save takes a day away after the kept one, adds
        // the 1st as a new day before it, and moves the entry from the receipts view to the
        // payments view.
        QTest::newRow("receipt after moved before as a payment, a new day") << 1 << 7ll << 1 << false << 123ll;
        QTest::newRow("kept day's payment turned receipt") << 1 << 5ll << 9 << true << 10ll;
        // The 10,125 of entry 4 leaves the days before the 9th and joins the 9th itself. The kept
        // start must fall by the full 10,125; moving it by a rounded 10,13 would leave it half a
        // cent off.
        QTest::newRow("three decimals kept, moved to the kept day") << 2 << 4ll << 9 << true << 0ll;
        QTest::newRow("three decimals kept, moved after") << 2 << 4ll << 20 << false << 0ll;
        QTest::newRow("only receipt of a day turned payment") << 1 << 7ll << 12 << false << 5000ll;
        QTest::newRow("delete before") << 3 << 2ll << 0 << true << 0ll;
        QTest::newRow("delete on the kept day") << 3 << 6ll << 0 << true << 0ll;
        QTest::newRow("delete the only entry after") << 3 << 7ll << 0 << true << 0ll;
        // No entry has code 99, so the delete removes nothing and the kept sums must not move
        // either.
        QTest::newRow("delete an entry already gone") << 3 << 99ll << 0 << true << 0ll;
    }
    void passosAposGravacoes() {
        QFETCH(int, operacao);
        QFETCH(qint64, codigo);
        QFETCH(int, dia);
        QFETCH(bool, entrada);
        QFETCH(qint64, centavos);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Livro(*b);
        const Moeda s0 = LeSaldoInicial(*b);
        const QList<Visao> visoes{Visao::Todos, Visao::Entradas, Visao::Saidas};
        // All three views are compared after one write, since a single entry can change one view,
        // two or all of them. The reference is again a connection opened just for the check.
        const auto confere = [&](const QDate& d, const char* passo) {
            auto novo = dados.abre();
            for (Visao v : visoes) {
                const SaldosDia a = Saldos(*b, v, s0, d), e = Saldos(*novo, v, s0, d);
                const Dias da = DiasDistintos(*b, v, d), de = DiasDistintos(*novo, v, d);
                const QString onde =
                    QStringLiteral("%1, view %2, day %3").arg(QLatin1String(passo)).arg(int(v)).arg(d.day());
                QVERIFY2(a.Inicio == e.Inicio && a.Final == e.Final, qPrintable(onde));
                QVERIFY2(da.Total == de.Total && da.Posicao == de.Posicao, qPrintable(onde));
            }
        };
        const auto grava = [&](int op, qint64 c, int d, bool ent, qint64 cents) {
            if (op == 3) {
                ExcluindoLancamento(*b, c);
                return;
            }
            // Code 0 starts from an empty entry and is saved as a new one; any other code is read
            // back first, so the save alters that row.
            Lancamento l = c ? *LeLancamento(*b, c) : Lancamento();
            // Operation 2 leaves the amount as it was read and passes false as the third argument
            // below, the way an alteration goes when nobody typed in the amount.
            if (op != 2) l.Valor = Moeda::deCentavos(cents);
            l.Categoria = 20;
            l.Historico = QStringLiteral("Revisto");
            l.Entrada = ent;
            l.Data = d ? D(d) : QDate();
            GravandoLancamento(*b, l, op != 2);
        };
        // Balances and day counter are drawn in each view before the write, so there is something
        // kept for the write to step. Skipping this would let the checks pass on fresh reads
        // alone.
        for (Visao v : visoes) {
            Saldos(*b, v, s0, D(9));
            DiasDistintos(*b, v, D(9));
        }
        grava(operacao, codigo, dia, entrada, centavos);
        confere(D(9), "own write, kept day");
        confere(D(12), "own write, a day after");
        // Another PC between two of this connection's writes: what was kept is read again.
        auto outro = dados.abre();
        outro->executa("INSERT INTO Ordalim (Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) "
                       "VALUES (1, 'Outro PC', 0, -1, 7.77, '2009-03-04', 0)");
        // This save comes right after the other PC's insert on the 4th. Stepping the old sums by
        // its own 44,44 alone would leave out the other PC's 7,77, so the sums from before must be
        // dropped.
        grava(0, 0, 10, false, 4444);
        confere(D(12), "another PC's insert, then an own save");
        grava(0, 0, 2, true, 1);
        confere(D(9), "own save after a fresh read");
        confere(D(2), "own save, back to the first day");
        // A write of this connection that is not an entry's save: nothing kept is stepped past it.
        confere(D(9), "before a direct write");
        // Entry 3 turns from a payment of 1.234,56 into a receipt of 1.237,56, which lifts the
        // start of the 9th by 2.472,12 in the view of all entries. The delete that follows must
        // not carry the sums from before this update forward.
        b->executa("UPDATE Ordalim SET Valor = Valor + 3, Entrada = -1 WHERE Codigo = 3");
        grava(3, 1, 0, true, 0);
        confere(D(9), "own direct write, then a delete");
    }

    // The stepped memo is what spares the window a read of the whole book after each save: the
    // day drawn again costs a small part of a fresh connection's first draw.
    void gravacaoNaoLeOLivroDeNovo() {
        // The book has 3000 entries, ten a day over 300 days, every third one a payment. It has to
        // be large: with the seven entries of Livro, a full read and a stepped one would cost
        // about the same.
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
                   "INSERT INTO Ordalim (Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) "
                   "SELECT 1, 'Lote', 0, CASE WHEN i % 3 = 0 THEN 0 ELSE -1 END, (i % 97) + 0.25, "
                   "date('2009-01-01', '+' || (i / 10) || ' days'), 0 FROM n");
        const QDate ultimo = UltimoDia(*b, Visao::Todos);
        // One draw is what the window asks for after a save: the balances and the day counter of
        // the last day. Both are counted together in engine steps, which, unlike a time, don't
        // depend on how busy the machine is.
        const auto desenha = [&](comum::BancoDados& banco) {
            return Passos(banco, [&] {
                Saldos(banco, Visao::Todos, Moeda(), ultimo);
                DiasDistintos(banco, Visao::Todos, ultimo);
            });
        };
        // This draw fills what the connection keeps, and its cost is thrown away. The three draws
        // measured later should only step from it.
        desenha(*b);
        Lancamento l;
        l.Categoria = 20;
        l.Historico = QStringLiteral("Conferência");
        l.Valor = Moeda::deCentavos(12345);
        // The entry goes 40 days before the day drawn, so it falls inside the kept sums and
        // changes them; on a later day it would leave the start of the last day as it was.
        l.Data = ultimo.addDays(-40);
        // The returned code is put back in the entry, so the next save alters this row instead of
        // adding another.
        l.Codigo = GravandoLancamento(*b, l);
        const qint64 aposGravar = desenha(*b);
        l.Entrada = false;
        GravandoLancamento(*b, l);
        const qint64 aposAlterar = desenha(*b);
        ExcluindoLancamento(*b, l.Codigo);
        const qint64 aposExcluir = desenha(*b);
        auto novo = dados.abre();
        const qint64 primeira = desenha(*novo);
        // Each draw after a save, an alteration or a delete must cost less than a twentieth of the
        // first draw on a new connection.
        QVERIFY2(aposGravar * 20 < primeira && aposAlterar * 20 < primeira && aposExcluir * 20 < primeira,
                 qPrintable(QStringLiteral("%1, %2, %3 steps against %4")
                                .arg(aposGravar)
                                .arg(aposAlterar)
                                .arg(aposExcluir)
                                .arg(primeira)));
        // A cheap draw is worth nothing if it is wrong, so the stepped balance is also compared
        // with the freshly read one.
        QCOMPARE(Saldos(*b, Visao::Todos, Moeda(), ultimo).Inicio, Saldos(*novo, Visao::Todos, Moeda(), ultimo).Inicio);
    }

    void primeiroEUltimoDia() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Livro(*b);
        QCOMPARE(PrimeiroDia(*b, Visao::Todos), D(2));
        QCOMPARE(UltimoDia(*b, Visao::Todos), D(12));
        // UltimoDia looks only at the view's own entries: the last payment is on the 9th although
        // the book runs to the 12th.
        QCOMPARE(UltimoDia(*b, Visao::Saidas), D(9));
        QCOMPARE(DiaAposExclusao(*b, Visao::Entradas), D(12));
        // The latest day has no payment: the payments view has nowhere to stand.
        QVERIFY(!DiaAposExclusao(*b, Visao::Saidas).isValid());
        QCOMPARE(VisaoDoId("ID_Saidas"), Visao::Saidas);
        QCOMPARE(IdDaVisao(VisaoDoId("ID_Entradas")), QStringLiteral("ID_Entradas"));
        // An id that names no view falls back to all entries.
        QCOMPARE(VisaoDoId("qualquer"), Visao::Todos);
    }

    // A row's text is date, history, payment, receipt, account and code, parted by tabs, with a
    // single space in the amount column that doesn't apply. The column mostrar is the index of the
    // row to select, -1 when the day has none.
    void preenchendoDia_data() {
        QTest::addColumn<int>("visao");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<qint64>("codigoAtual");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<int>("mostrar");
        QTest::addColumn<bool>("entradaPadrao");
        QTest::addColumn<qint64>("saldoUltima"); // running balance at the last row
        const int T = int(Visao::Todos), E = int(Visao::Entradas), S = int(Visao::Saidas);
        QTest::newRow("todos: history trimmed, reselects its code")
            << T << D(2) << 2ll
            << QStringList{"02-03-2009\tVenda balcão\t \t100,10\t1\t1", "02-03-2009\tCafé\t0,50\t \t20\t2"} << 1
            << false << 10996000ll;
        // The 10,125 is listed as 10,13 and the running balance adds what is listed: 1.099,60 -
        // 1.234,56 + 10,13 = -124,83. The day's real end is -124,835, so the last row may differ
        // from SaldosDia::Final by a fraction of a cent.
        QTest::newRow("todos: list shows cents, running balance follows the list")
            << T << D(5) << 0ll
            << QStringList{"05-03-2009\tCimento\t1.234,56\t \t21\t3", "05-03-2009\tJuros\t \t10,13\t2\t4"} << 0 << true
            << -1248300ll;
        QTest::newRow("todos: a code not of the day shows the first")
            << T << D(9) << 7ll
            << QStringList{"09-03-2009\tSelos\t0,10\t \t20\t5", "09-03-2009\tEnvelopes\t0,20\t \t20\t6"} << 0 << false
            << -1251350ll;
        QTest::newRow("entradas: the day's payment left out")
            << E << D(2) << 2ll << QStringList{"02-03-2009\tVenda balcão\t \t100,10\t1\t1"} << 0 << true << 11001000ll;
        QTest::newRow("saidas: the day's receipt left out")
            << S << D(5) << 3ll << QStringList{"05-03-2009\tCimento\t1.234,56\t \t21\t3"} << 0 << false << -2350600ll;
        QTest::newRow("saidas: a receipts-only day is empty")
            << S << D(12) << 7ll << QStringList{} << -1 << true << 0ll;
    }
    void preenchendoDia() {
        QFETCH(int, visao);
        QFETCH(QDate, dia);
        QFETCH(qint64, codigoAtual);
        QFETCH(QStringList, linhas);
        QFETCH(int, mostrar);
        QFETCH(bool, entradaPadrao);
        QFETCH(qint64, saldoUltima);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Livro(*b);
        const DiaListado d = PreenchendoDia(*b, Visao(visao), dia, codigoAtual);
        QStringList textos;
        for (const LinhaDia& l : d.Linhas)
            textos << TextoDaLinha(l);
        QCOMPARE(textos, linhas);
        QCOMPARE(d.Mostrar, mostrar);
        QCOMPARE(d.EntradaPadrao, entradaPadrao);
        // An empty day has no last row to take a balance at, and first() on an empty list is not
        // allowed, so the checks stop here.
        if (d.Linhas.isEmpty()) return;
        const Moeda inicio = Saldos(*b, Visao(visao), LeSaldoInicial(*b), dia).Inicio;
        QCOMPARE(SaldoLinha(inicio, d.Linhas, int(d.Linhas.size()) - 1), M(saldoUltima));
        // The first row alone: the start of the day moved by that row only.
        const Moeda primeira = d.Linhas.first().Valor.arredondadoCentavos();
        QCOMPARE(SaldoLinha(inicio, d.Linhas, 0), d.Linhas.first().Entrada ? inicio + primeira : inicio - primeira);
    }

    // The text has a dot between thousands, a comma before the cents and the minus sign before the
    // number; below one, the zero is kept (0,50).
    void textoSaldoLinha() {
        QCOMPARE(TextoSaldoLinha(M(-12345600)), QStringLiteral("Saldo até esta linha -1.234,56"));
        QCOMPARE(TextoSaldoLinha(M(5000)), QStringLiteral("Saldo até esta linha 0,50"));
    }

    void inserindo() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Livro(*b);
        Lancamento l;
        l.Categoria = 20;
        // The quote, the wildcards and the spaces at both ends must be stored as typed. Trimming
        // belongs to the list, not to the save.
        l.Historico = QStringLiteral(" D'Ávila 50% [*]_? ");
        l.Entrada = false;
        l.Valor = Moeda::deCentavos(123456);
        l.Data = D(9);
        const qint64 codigo = GravandoLancamento(*b, l);
        // The fixture ends at code 7, so the new entry gets 8.
        QCOMPARE(codigo, 8ll);
        QCOMPARE(Linha(*b, codigo), QStringLiteral("NULL|20| D'Ávila 50% [*]_? |0|0|1234.56|2009-03-09|0"));
        const std::optional<Lancamento> lido = LeLancamento(*b, codigo);
        QVERIFY(lido);
        QCOMPARE(lido->Historico, l.Historico);
        QCOMPARE(lido->Valor, l.Valor);
        QCOMPARE(lido->Data, l.Data);
        QCOMPARE(lido->Entrada, false);
        // An unknown code gives an empty optional, so callers must test it before taking the entry
        // out.
        QVERIFY(!LeLancamento(*b, 99));
    }

    void alterando_data() {
        QTest::addColumn<bool>("valorDigitado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("amount left alone keeps all its decimals")
            << false << QStringLiteral("77|21|Parcela revista|0|0|12.34567|2009-03-13|0");
        QTest::newRow("amount typed is stored")
            << true << QStringLiteral("77|21|Parcela revista|0|0|12.35|2009-03-13|0");
    }
    void alterando() {
        QFETCH(bool, valorDigitado);
        QFETCH(QString, esperado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Livro(*b);
        // Five decimals are one more than Moeda's ten-thousandths can hold. The value survives
        // only if the save leaves the amount column out; writing back what was read would already
        // lose the 7.
        b->executa("UPDATE Ordalim SET Valor = 12.34567 WHERE Codigo = 7");
        // Marked by this connection's search, with another: the saved entry loses its mark only.
        comum::MarcaSomente(*b, "Ordalim", "Codigo", {6, 7});
        // What the window holds after reading the row back from the list: the amount at cents.
        Lancamento l = *LeLancamento(*b, 7);
        // Rounding gives 12,35. With the amount marked as not typed, this value must be ignored;
        // marked as typed, it replaces 12.34567.
        l.Valor = l.Valor.arredondadoCentavos();
        l.Historico = QStringLiteral("Parcela revista");
        l.Categoria = 21;
        l.Entrada = false;
        l.Data = D(13);
        QCOMPARE(GravandoLancamento(*b, l, valorDigitado), 7ll);
        // CodVendaCompra is still 77, while Divisao, set to -1 by the fixture, is now 0.
        QCOMPARE(Linha(*b, 7), esperado);
        QCOMPARE(Conta(*b), 7);
        QCOMPARE(
            b->valor("SELECT group_concat(Codigo) FROM Ordalim WHERE " + comum::CondicaoMarcado("Codigo")).toString(),
            QString("6"));
    }

    // Another PC changed or deleted the entry after this screen read it: nothing written, and the
    // answer says which; a change of the search's mark is no change.
    void conferido_data() {
        QTest::addColumn<QString>("outroPC");
        QTest::addColumn<int>("conferencia");
        QTest::newRow("history changed") << "UPDATE Ordalim SET Historico = 'Outro PC' WHERE Codigo = 1"
                                         << int(comum::Conferencia::Alterado);
        QTest::newRow("amount changed") << "UPDATE Ordalim SET Valor = 1 WHERE Codigo = 1"
                                        << int(comum::Conferencia::Alterado);
        QTest::newRow("deleted") << "DELETE FROM Ordalim WHERE Codigo = 1" << int(comum::Conferencia::Excluido);
        QTest::newRow("marked by a search")
            << "UPDATE Ordalim SET Marca = -1 WHERE Codigo = 1" << int(comum::Conferencia::Igual);
    }
    void conferido() {
        QFETCH(QString, outroPC);
        QFETCH(int, conferencia);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Livro(*b);
        // The entry is read before the other PC writes, so it carries the old state that the save
        // compares with the file.
        Lancamento l = *LeLancamento(*b, 1);
        dados.abre()->executa(outroPC);
        // Taken after the other PC's write: a refused save has to leave that PC's version, not the
        // one read here. For the deleted entry this is "(nenhuma)", so the save must not insert it
        // again either.
        const QString antes = Linha(*b, 1);
        l.Historico = QStringLiteral("Este PC");
        // Starting from Alterado means that Igual can only come from the call itself.
        comum::Conferencia c = comum::Conferencia::Alterado;
        const qint64 codigo = GravandoLancamento(*b, l, true, &c);
        QCOMPARE(int(c), conferencia);
        if (c == comum::Conferencia::Igual) {
            QCOMPARE(codigo, 1);
            QVERIFY(Linha(*b, 1).contains(QStringLiteral("Este PC")));
        } else {
            // A refused save answers 0, which is never the code of a stored entry here, and leaves
            // the row as the other PC left it.
            QCOMPARE(codigo, 0);
            QCOMPARE(Linha(*b, 1), antes);
        }
        // Saved or refused, the transaction must be closed; one left open would hold up later
        // writes.
        QCOMPARE(b->nivelTransacao(), 0);
    }
    // A history may have up to 100 characters. At 101 both a new entry and an alteration fail with
    // error 3163.
    void recusas_data() {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<int>("historico");
        QTest::addColumn<int>("erro");
        QTest::newRow("new entry, history of 101") << 0ll << 101 << 3163;
        QTest::newRow("alter, history of 101") << 1ll << 101 << 3163;
    }
    void recusas() {
        QFETCH(qint64, codigo);
        QFETCH(int, historico);
        QFETCH(int, erro);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Livro(*b);
        const QString antes = Linha(*b, 1);
        Lancamento l;
        if (codigo != 0) l = *LeLancamento(*b, codigo);
        l.Codigo = codigo;
        l.Categoria = 1;
        l.Historico = QString(historico, QLatin1Char('x'));
        l.Valor = Moeda::deInteiro(5);
        l.Data = D(2);
        QCOMPARE(comum::teste::NumeroDoErro([&] { GravandoLancamento(*b, l); }), erro);
        // The number of rows and the text of entry 1 together show that the failed save neither
        // added a row nor changed part of one.
        QCOMPARE(Conta(*b), 7);
        QCOMPARE(Linha(*b, 1), antes);
        QCOMPARE(b->nivelTransacao(), 0);
        // One character less is accepted.
        l.Historico.chop(1);
        if (erro == 3163) QVERIFY(GravandoLancamento(*b, l) > 0);
    }

    void excluindo() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Livro(*b);
        QVERIFY(ExcluindoLancamento(*b, 7));
        // Deleting an entry already gone is no error: it answers false and changes nothing.
        QVERIFY(!ExcluindoLancamento(*b, 7));
        QCOMPARE(Conta(*b), 6);
        QCOMPARE(Linha(*b, 6), QStringLiteral("NULL|20|Envelopes|0|0|0.2|2009-03-09|0"));
        // Entry 7 was alone on the 12th, so that day no longer exists and the latest one is the
        // 9th.
        QCOMPARE(DiaAposExclusao(*b, Visao::Todos), D(9));
    }

    void grupoDoTipo() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // One name, a payment group first and then a receipt group, each with an account.
        b->executa("INSERT INTO NivelCategoria1 (Codigo, CodigoCategoria0, Nome) VALUES (16, 2, 'Extra'), "
                   "(17, 1, 'Extra')");
        // Both accounts have the same name, so only the group's code can tell them apart.
        b->executa("INSERT INTO NivelCategoria2 (Codigo, CodigoCategoria1, Nome) VALUES (90, 16, 'Avulsos'), "
                   "(91, 17, 'Avulsos')");
        // The flag asks for a receipt group, so 17 must be found although 16 has the same name and
        // comes first. The name matches whatever its case.
        QCOMPARE(GrupoDoTipo(*b, true, "extra"), std::optional<qint64>(17));
        QCOMPARE(GrupoDoTipo(*b, false, "Extra"), std::optional<qint64>(16));
        // A name found only on the other side doesn't count: nothing is returned, rather than a
        // group of the wrong kind.
        QCOMPARE(GrupoDoTipo(*b, true, "Despesas Diversas"), std::nullopt);
        QCOMPARE(ContaDoGrupo(*b, 17, "Avulsos"), 91ll);
        QCOMPARE(ContaDoGrupo(*b, 16, "Avulsos"), 90ll);
        // An account not found is 0, unlike a group not found, which is an empty optional.
        QCOMPARE(ContaDoGrupo(*b, 17, "Nenhuma"), 0ll);
    }

    void queda_data() {
        QTest::addColumn<int>("caso");
        QTest::newRow("new entry") << 0;
        QTest::newRow("posted entry altered, amount kept") << 1;
        QTest::newRow("entry deleted") << 2;
    }
    void queda() {
        QFETCH(int, caso);
        // The harness gets the fixture, the write to try and the table concerned. The write does
        // its own reading on the connection it is given and captures only the case number, so it
        // can be run again on another copy of the data.
        const auto r = comum::teste::VerificaQueda(Livro,
                                                   [caso](comum::BancoDados& b) {
                                                       if (caso == 2) {
                                                           ExcluindoLancamento(b, 3);
                                                           return;
                                                       }
                                                       Lancamento l;
                                                       // The posted entry is read whole before its fields
                                                       // are replaced, so the save has the state it was
                                                       // read in to compare with the file.
                                                       if (caso == 1) l = *LeLancamento(b, 7);
                                                       l.Codigo = caso == 1 ? 7 : 0;
                                                       l.Categoria = 20;
                                                       l.Historico = QStringLiteral("Frete");
                                                       l.Entrada = false;
                                                       l.Valor = Moeda::deCentavos(9990);
                                                       l.Data = D(12);
                                                       // Only the new entry passes true. When entry 7 is
                                                       // altered, the 99,90 set above is not to be stored
                                                       // and the row keeps its 50,00.
                                                       GravandoLancamento(b, l, caso == 0);
                                                   },
                                                   {"Ordalim"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

// The tests need no window, so the program starts without a graphical application and can run on a
// machine with no display. The .moc include below is needed because the Q_OBJECT class is declared
// in a .cpp.
QTEST_GUILESS_MAIN(TstLivroCaixa)
#include "tst_livro_caixa.moc"
