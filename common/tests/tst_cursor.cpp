// The recordset semantics of comum::Cursor over a small table that spans several pages.
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Transacao.h"
#include "testing/Fixture.h"
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using comum::BancoDados;
using comum::Cursor;
using comum::ErroBanco;
using comum::FonteCursor;
using comum::Moeda;

namespace {
// Inserted in this order, so the keys are Recife 1, Olinda 2, Caruaru 3 and Petrolina 4. Name
// order is different (Caruaru, Olinda, Petrolina, Recife), so a join sorted by the wrong one is
// noticed.
const QStringList kCidades{"Recife", "Olinda", "Caruaru", "Petrolina"};
// With 64 keys read from each end, 150 rows leave 22 in the middle, Pessoa 065 to 086, that
// neither window holds. Many tests write positions and counts as literals that follow from 150, so
// a change here means recalculating them.
constexpr int kPessoas = 150; // more than two pages of 64
// The number is padded with zeros to three digits, so text order equals number order: without it
// "Pessoa 10" would sort before "Pessoa 2". Under porNome() the row nomeDe(i) therefore sits at
// position i - 1, as long as i stays below 1000.
QString nomeDe(int i) {
    return QStringLiteral("Pessoa %1").arg(i, 3, 10, QChar('0'));
}
} // namespace

// Each test, and each data row of a data-driven test, starts from a database rebuilt by init(), so
// tests may add, change and delete rows freely without affecting one another.
class TstCursor : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    // Declared after pasta_ so that it is destroyed first: the connection closes before the
    // temporary folder is removed. The cursors in the tests are built on this object, and as
    // locals they are gone before cleanup() resets it.
    std::unique_ptr<BancoDados> banco_;

    // Rows in name order: Pessoa 001 ... Pessoa 150, city i % 4, value i reais.
    FonteCursor porNome() {
        // Condition, parameters and columns stay empty. Tests that need a narrower source change
        // the copy they receive.
        FonteCursor f;
        f.tabela = "Pessoas";
        f.ordem = "Nome";
        return f;
    }
    // Walks the cursor it is given, so the caller's position is lost: it ends at EOF, or stays
    // where it was when there are no rows. The count is tested first because MoveFirst on an empty
    // cursor raises 3021.
    QStringList nomes(Cursor& c) {
        QStringList r;
        if (c.RecordCount() == 0) return r;
        for (c.MoveFirst(); !c.EOF(); c.MoveNext())
            r << c.texto("Nome");
        return r;
    }

    // The keys of a source in its order, ties in key order, straight from SQL.
    QList<qint64> esperadas(const FonteCursor& f) {
        QList<qint64> r;
        // Codigo is the INTEGER PRIMARY KEY and so the same number as rowid, which lets these keys
        // be compared with Bookmark(). The source needs a non-empty order: the text would
        // otherwise read "ORDER BY , Pessoas.rowid", which SQLite refuses.
        QSqlQuery q = banco_->consulta(QStringLiteral("SELECT Pessoas.rowid FROM Pessoas%1 ORDER BY %2, Pessoas.rowid")
                                           .arg(f.onde.isEmpty() ? QString() : " WHERE " + f.onde, f.ordem),
                                       f.parametros);
        while (q.next())
            r << q.value(0).toLongLong();
        return r;
    }
    // Asks SQL rather than a cursor, so a bookmark can be checked against an independent value.
    // The key is not i: Pessoa 008 is inserted second and has key 2.
    qint64 codigoDe(int i) {
        return banco_->valor("SELECT Codigo FROM Pessoas WHERE Nome = ?", {nomeDe(i)}).toLongLong();
    }

private Q_SLOTS:
    void init() {
        // Starting from a new file also restarts the AUTOINCREMENT counters, and the tests count
        // on cities having keys 1 to 4. Before the first test there is no file, and the failed
        // removal does no harm.
        QFile::remove(pasta_.filePath("c.db"));
        banco_ = BancoDados::abre(pasta_.filePath("c.db"), true);
        // The PTBR collation sits on the column, so a plain "Nome = ?" finds "Recife" from
        // "recife" without the condition naming a collation.
        banco_->executa("CREATE TABLE Cidades (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT COLLATE PTBR)");
        // The length check gives incluiEAlteraECancela() a value the database refuses. Valor holds
        // ten-thousandths of a real, so 1 real is 10000, and a true Ativo is stored as -1. Obs is
        // left out of the inserts below and starts null in every row.
        banco_->executa("CREATE TABLE Pessoas (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "Nome TEXT COLLATE PTBR CHECK(length(Nome) <= 20), CodCidade INTEGER, Valor INTEGER, "
                        "Ativo INTEGER DEFAULT 0, Nascimento TEXT, Obs TEXT)");
        // One transaction spares a commit for each of the 154 inserts, which would be repeated
        // before every test.
        comum::Transacao t(*banco_);
        for (const QString& c : kCidades)
            banco_->executa("INSERT INTO Cidades (Nome) VALUES (?)", {c});
        // Inserted out of name order so the key order differs from the cursor's order.
        for (int k = 0; k < kPessoas; ++k) {
            // 7 and 150 share no factor, so k * 7 % 150 takes each value from 0 to 149 once and
            // each person is inserted once. The first keys go to 1, 8, 15, and k = 22 gives 154 %
            // 150 + 1 = 5.
            const int i = (k * 7) % kPessoas + 1;
            // The city key is i % 4 + 1, which gives Recife 37 people, Olinda 38, Caruaru 38 and
            // Petrolina 37. Person 150, for example, lives in city 3, is active and has Valor
            // 1500000.
            banco_->executa("INSERT INTO Pessoas (Nome, CodCidade, Valor, Ativo, Nascimento) VALUES (?, ?, ?, ?, ?)",
                            {nomeDe(i), i % 4 + 1, QVariant::fromValue(Moeda::deInteiro(i)), i % 2 == 0,
                             QDate(1980, 1, 1).addDays(i)});
        }
        // The rows must be committed before a test starts: the tests that open a second connection
        // to c.db would not see them otherwise.
        t.confirma();
    }
    // Closes the connection after each test, failed ones included, so that init() can delete the
    // file and start again.
    void cleanup() { banco_.reset(); }

    void leTodasAsLinhasEmOrdem() {
        Cursor c(*banco_, porNome());
        QCOMPARE(c.RecordCount(), kPessoas);
        QStringList esperado;
        for (int i = 1; i <= kPessoas; ++i)
            esperado << nomeDe(i);
        QCOMPARE(nomes(c), esperado);
        c.MoveLast();
        // The same column read two ways: as the stored integer, 150 * 10000 = 1500000, and below
        // as a Moeda of 150 reais.
        QCOMPARE(c.inteiro("Valor"), qint64(kPessoas) * 10000);
        QCOMPARE(c.moeda("Valor"), Moeda::deInteiro(kPessoas));
        QCOMPARE(c.logico("Ativo"), kPessoas % 2 == 0);
        QCOMPARE(c.data("Nascimento"), QDate(1980, 1, 1).addDays(kPessoas));
        // A null reads as empty text, so texto() alone cannot tell it from an empty string; nulo()
        // can.
        QCOMPARE(c.texto("Obs"), QString(""));
        QVERIFY(c.nulo("Obs"));
        // Neither the qualifier nor the column name depends on case.
        QCOMPARE(c.texto("pessoas.NOME"), nomeDe(kPessoas));
        // A column name the source does not have raises 3265 instead of giving a null.
        QCOMPARE(comum::teste::NumeroDoErro([&] { c.valor("NaoExiste"); }), 3265);
    }

    void bofEEof() {
        Cursor c(*banco_, porNome());
        // A new cursor over a source with rows already stands on the first one, without a
        // MoveFirst.
        QVERIFY(!c.BOF() && !c.EOF());
        QCOMPARE(c.AbsolutePosition(), 0);
        // Stepping back from the first row is allowed once and leads to BOF, where there is no
        // row: the position is -1, reading a column raises 3021, and so does a further step back.
        c.MovePrevious();
        QVERIFY(c.BOF() && !c.EOF());
        QCOMPARE(c.AbsolutePosition(), -1);
        QCOMPARE(comum::teste::NumeroDoErro([&] { c.valor("Nome"); }), 3021);
        QCOMPARE(comum::teste::NumeroDoErro([&] { c.MovePrevious(); }), 3021);
        // BOF lies just before the first row, so one step forward returns to Pessoa 001, not to
        // 002.
        c.MoveNext();
        QCOMPARE(c.texto("Nome"), nomeDe(1));
        c.MoveLast();
        QVERIFY(!c.EOF());
        // The last row is not EOF yet; it takes one more step to get there. EOF mirrors BOF: no
        // bookmark, an error on a further step, and one step back returns to the last row.
        c.MoveNext();
        QVERIFY(c.EOF() && !c.BOF());
        QCOMPARE(comum::teste::NumeroDoErro([&] { c.Bookmark(); }), 3021);
        QCOMPARE(comum::teste::NumeroDoErro([&] { c.MoveNext(); }), 3021);
        c.MovePrevious();
        QCOMPARE(c.texto("Nome"), nomeDe(kPessoas));

        FonteCursor f = porNome();
        f.onde = "Nome = ?";
        f.parametros = {"ninguém"};
        Cursor vazio(*banco_, f);
        // With no rows both ends are true at once, which is how an empty result differs from
        // having walked off one end. MoveFirst raises 3021 here, so callers must test before
        // moving.
        QVERIFY(vazio.BOF() && vazio.EOF());
        QCOMPARE(vazio.RecordCount(), 0);
        QCOMPARE(comum::teste::NumeroDoErro([&] { vazio.MoveFirst(); }), 3021);
    }

    void findsPorCondicao() {
        Cursor c(*banco_, porNome());
        // City 2 (Olinda) holds i % 4 == 1: 1, 5, 9 ...
        QVERIFY(c.FindFirst("CodCidade = ?", {2}));
        QCOMPARE(c.texto("Nome"), nomeDe(1));
        QVERIFY(c.FindNext("CodCidade = ?", {2}));
        QCOMPARE(c.texto("Nome"), nomeDe(5));
        QVERIFY(!c.NoMatch());
        // The last i up to 150 with i % 4 == 1 is 149 (37 * 4 + 1), so the FindNext after it has
        // nothing left to find.
        QVERIFY(c.FindLast("CodCidade = ?", {2}));
        QCOMPARE(c.texto("Nome"), nomeDe(149));
        QVERIFY(!c.FindNext("CodCidade = ?", {2}));
        QVERIFY(c.NoMatch());
        QCOMPARE(c.texto("Nome"), nomeDe(149)); // a miss leaves the row where it was
        // A find starts beyond the current row: from 149, which matches itself, the previous match
        // is 149 - 4 = 145.
        QVERIFY(c.FindPrevious("CodCidade = ?", {2}));
        QCOMPARE(c.texto("Nome"), nomeDe(145));
        QVERIFY(!c.FindFirst("Nome = ?", {"ninguém"}));
        QCOMPARE(c.texto("Nome"), nomeDe(145));
        // Text conditions ignore case through the column's collation.
        QVERIFY(c.FindFirst("Nome = ?", {"PESSOA 042"}));
        QCOMPARE(c.AbsolutePosition(), 41);
        // COMO matches a pattern in which * stands for a run of characters and # for one digit.
        // "*1#0" needs a name ending in 1, a digit and 0: Pessoa 010 ends in "010" and fails, so
        // the first match is 100.
        QVERIFY(c.FindFirst("COMO(Nome, ?)", {"*1#0"}));
        QCOMPARE(c.texto("Nome"), nomeDe(100));
    }

    // SQL finds over a long list read whole, against the same finds by a C++ test of every row: a
    // match near the start, far from it (past the rows walked first), none, ties in a descending
    // order, and rows written by another connection since the keys were read.
    void findsNumaListaLongaLidaInteira() {
        // Valor is a plain counter here, not an amount in ten-thousandths, so the conditions below
        // use bare integers.
        banco_->executa("CREATE TABLE Longa (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Grupo INTEGER, "
                        "Nome TEXT COLLATE PTBR, Valor INTEGER)");
        {
            comum::Transacao t(*banco_);
            // Since 300 is a multiple of 10, each name belongs to one group, and each pair of
            // group and name occurs 16 or 17 times. The order therefore has long runs of ties that
            // the key must settle. In "Grupo DESC" group g fills positions (9 - g) * 500 onwards:
            // group 9 from 0 to 499, group 0 from 4500 to 4999.
            for (int i = 0; i < 5000; ++i)
                banco_->executa("INSERT INTO Longa (Grupo, Nome, Valor) VALUES (?, ?, ?)",
                                {i % 10, nomeDe(i % 300), i});
            t.confirma();
        }
        FonteCursor f;
        f.tabela = "Longa";
        f.ordem = "Grupo DESC, Nome";
        // The expected row is not written in the table of cases: it comes from the same find made
        // with a C++ predicate. Group 0 from position 700, for instance, must give 4500 in both,
        // while "next" from 4999 is a miss although every row satisfies the condition.
        struct Caso {
            const char* busca;
            // Zero-based position set before the find. It matters to "first" and "last" too, since
            // a miss must leave the cursor there.
            int inicio;
            const char* condicao;
            int valor;
            bool outroEscreveu;
        };
        // Ten groups of 500 rows, the ninth first; a match 4,500 rows away is past the rows walked.
        const Caso casos[] = {
            {"next", 0, "Grupo = ?", 8, false},       {"next", 10, "Valor = ?", 4990, false},
            {"next", 4999, "Grupo >= ?", 0, false},   {"previous", 4999, "Valor = ?", 5, false},
            {"previous", 4999, "Valor = ?", 9, false}, {"previous", 600, "Grupo = ?", 4, false},
            {"first", 700, "Grupo = ?", 0, false},    {"last", 5, "Grupo = ?", 9, false},
            {"first", 0, "Valor < ?", 0, false},      {"next", 3, "Grupo = ?", 9, false},
            {"next", 3, "Grupo = ?", 9, true},        {"previous", 900, "Grupo < ?", 3, true},
        };
        for (const Caso& k : casos) {
            // The cases share one test function, so this text is what tells which of them failed.
            const QString nome = QStringLiteral("%1 de %2, %3 %4%5")
                                     .arg(k.busca)
                                     .arg(k.inicio)
                                     .arg(k.condicao)
                                     .arg(k.valor)
                                     .arg(k.outroEscreveu ? ", outro escreveu" : "");
            Cursor c(*banco_, f);
            QVERIFY(c.FindLast([](const Cursor&) { return true; })); // every key read
            // The cases that write come at the end of the table because their rows stay in Longa
            // for the cases after them. The second one repeats the update without effect and adds
            // another row with Valor 5000.
            if (k.outroEscreveu) {
                // A row moved to the start of the order and a new row in the middle, both matching.
                auto outro = BancoDados::abre(pasta_.filePath("c.db"));
                // The row with Valor 4998 belonged to group 8. In group 9 with an empty name it
                // sorts before every other row, so positions after it shift by one against the
                // keys already read.
                outro->executa("UPDATE Longa SET Grupo = 9, Nome = '' WHERE Valor = 4998");
                outro->executa("INSERT INTO Longa (Grupo, Nome, Valor) VALUES (5, 'Pessoa 150', 5000)");
            }
            c.setAbsolutePosition(k.inicio);
            // Cloned after the position is set, so that both finds start from the same row and any
            // difference comes from the find itself.
            Cursor esperado = c.Clone();
            const QString busca = QString::fromLatin1(k.busca);
            const QString condicao = QString::fromLatin1(k.condicao);
            // In these conditions ">" occurs only as ">=", which is why the predicate below tests
            // v >= valor for it.
            const bool menor = condicao.contains(u'<'), maior = condicao.contains(u'>');
            const QString coluna = condicao.startsWith(u'G') ? QStringLiteral("Grupo") : QStringLiteral("Valor");
            const int valor = k.valor;
            const Cursor::Predicado casa = [&](const Cursor& r) {
                const qint64 v = r.inteiro(coluna);
                return menor ? v < valor : maior ? v >= valor : v == valor;
            };
            // Makes the same kind of find for either form of argument: condition text with its
            // parameter list, or a predicate with nothing after it. Any name other than first,
            // next and last means FindPrevious.
            const auto acha = [&](Cursor& x, auto&& condicaoOuPredicado, auto&&... p) {
                return busca == "first"  ? x.FindFirst(condicaoOuPredicado, p...)
                       : busca == "next" ? x.FindNext(condicaoOuPredicado, p...)
                       : busca == "last" ? x.FindLast(condicaoOuPredicado, p...)
                                         : x.FindPrevious(condicaoOuPredicado, p...);
            };
            const bool achou = acha(c, condicao, QVariantList{valor});
            QVERIFY2(achou == acha(esperado, casa), qPrintable(nome));
            QVERIFY2(c.NoMatch() == !achou, qPrintable(nome));
            QVERIFY2(c.AbsolutePosition() == esperado.AbsolutePosition(), qPrintable(nome));
            // Holds for misses too: both cursors must still be on the row they started from.
            QVERIFY2(c.inteiro("Valor") == esperado.inteiro("Valor"), qPrintable(nome));
            // The moves go on from the row found.
            if (c.AbsolutePosition() > 0) {
                // Checks that the neighbouring row is right as well, so a find that lands on the
                // correct row but loses its place in the order is caught. Position 0 is skipped
                // because the step would lead to BOF, where reading raises 3021.
                c.MovePrevious();
                esperado.MovePrevious();
                QVERIFY2(c.inteiro("Valor") == esperado.inteiro("Valor"), qPrintable(nome));
            }
        }
    }

    // A walk towards the first term's smaller values is bounded at the row it starts from, so it
    // stops short of the rows where that term is null: a match among them is still found.
    void findsAteOsNulosDaOrdem() {
        banco_->executa("CREATE TABLE Datada (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Data TEXT, Valor INTEGER)");
        // Gives SQLite a way to walk the rows in date order from a bound, which is the kind of
        // walk this test is about.
        banco_->executa("CREATE INDEX ix_Datada_Data ON Datada (Data)");
        {
            comum::Transacao t(*banco_);
            // Rows 0 to 39 have no date; the other 3000 have ten a day over 300 days from
            // 2020-01-01. SQLite sorts nulls as the smallest value, so they take positions 0 to 39
            // in ascending order and 3000 to 3039 in descending order.
            for (int i = 0; i < 3040; ++i)
                banco_->executa("INSERT INTO Datada (Data, Valor) VALUES (?, ?)",
                                {i < 40 ? QVariant() : QVariant(QDate(2020, 1, 1).addDays((i - 40) / 10)), i});
            t.confirma();
        }
        struct Caso {
            const char* ordem;
            const char* busca;
            int inicio;
            const char* condicao;
            QVariant valor;
        };
        // 2020-06-01 is 152 days after the first date, so its rows begin at position 1560
        // ascending and 1470 descending. Going back from 2500, "Data < ?" must stop at 1559. Valor
        // 7 belongs to a row without a date, at 7 ascending and 3007 descending. The -1 in the
        // cases matches no Valor, so there the null test alone decides.
        const QVariant mes = QDate(2020, 6, 1), nulo = 7;
        const Caso casos[] = {
            {"Data, Codigo", "previous", 2500, "Data < ?", mes},
            {"Data, Codigo", "previous", 2500, "Valor = ?", nulo},
            {"Data, Codigo", "previous", 60, "Data IS NULL OR Valor = ?", -1},
            {"Data, Codigo", "next", 20, "Data >= ?", mes},
            {"Data DESC, Codigo", "next", 500, "Data < ?", mes},
            {"Data DESC, Codigo", "next", 500, "Valor = ?", nulo},
            {"Data DESC, Codigo", "next", 2990, "Data IS NULL OR Valor = ?", -1},
            {"Data DESC, Codigo", "previous", 3030, "Data >= ?", mes},
        };
        for (const Caso& k : casos) {
            const QString nome = QStringLiteral("%1: %2 de %3, %4").arg(k.ordem, k.busca).arg(k.inicio).arg(k.condicao);
            FonteCursor f;
            f.tabela = "Datada";
            f.ordem = k.ordem;
            Cursor c(*banco_, f);
            QVERIFY(c.FindLast([](const Cursor&) { return true; })); // every key read
            c.setAbsolutePosition(k.inicio);
            Cursor esperado = c.Clone();
            const QString condicao = QString::fromLatin1(k.condicao);
            // Repeats each SQL condition in C++, told apart by its letters. The leading V is
            // tested first; N then stands for the "IS NULL" conditions, whose second half can be
            // left out because no row has Valor -1.
            const Cursor::Predicado casa = [&](const Cursor& r) {
                const QVariant d = r.valor("Data");
                if (condicao.startsWith(u'V')) return r.inteiro("Valor") == k.valor.toLongLong();
                if (condicao.contains(u'N')) return d.isNull();
                if (d.isNull()) return false; // a null compares as neither
                // Dates are stored as ISO text, year first, so comparing the strings gives the
                // same result as comparing the dates.
                const bool antes = d.toString() < k.valor.toDate().toString(Qt::ISODate);
                return condicao.contains(u'<') ? antes : !antes;
            };
            const bool proximo = QByteArray(k.busca) == "next";
            const bool achou = proximo ? c.FindNext(condicao, {k.valor}) : c.FindPrevious(condicao, {k.valor});
            QVERIFY2(achou == (proximo ? esperado.FindNext(casa) : esperado.FindPrevious(casa)), qPrintable(nome));
            // Every case has a match. Without this check, two finds that both missed would agree
            // and pass.
            QVERIFY2(achou, qPrintable(nome));
            QVERIFY2(c.AbsolutePosition() == esperado.AbsolutePosition(), qPrintable(nome));
        }
    }

    void findVeMudancasFeitasDepoisDaAnterior() {
        Cursor c(*banco_, porNome());
        // Values above 148 reais belong to 149 and 150. Once the update sets the first of them to
        // 0, the same find must go on to 150, so the condition has to be tested on current data
        // and not on rows kept from the first find. The order is by name and does not change.
        QVERIFY(c.FindFirst("Valor > ?", {QVariant::fromValue(Moeda::deInteiro(148))}));
        QCOMPARE(c.texto("Nome"), nomeDe(149));
        banco_->executa("UPDATE Pessoas SET Valor = 0 WHERE Nome = ?", {nomeDe(149)});
        QVERIFY(c.FindFirst("Valor > ?", {QVariant::fromValue(Moeda::deInteiro(148))}));
        QCOMPARE(c.texto("Nome"), nomeDe(150));
    }

    void findsPorPredicado() {
        Cursor c(*banco_, porNome());
        // 40 reais are 400000 ten-thousandths, so the matches are 40, 80 and 120; the next
        // multiple, 160, is beyond the last row.
        const Cursor::Predicado multiploDe40 = [](const Cursor& r) {
            return r.moeda("Valor").dezMilesimos() % 400000 == 0;
        };
        QVERIFY(c.FindFirst(multiploDe40));
        QCOMPARE(c.texto("Nome"), nomeDe(40));
        QVERIFY(c.FindNext(multiploDe40));
        QCOMPARE(c.texto("Nome"), nomeDe(80));
        QVERIFY(c.FindLast(multiploDe40));
        QCOMPARE(c.texto("Nome"), nomeDe(120));
        QVERIFY(!c.FindNext(multiploDe40));
        QVERIFY(c.NoMatch());
        QCOMPARE(c.texto("Nome"), nomeDe(120));
        QVERIFY(c.FindPrevious(multiploDe40));
        QCOMPARE(c.texto("Nome"), nomeDe(80));
    }

    void marcadoresEPosicao() {
        Cursor c(*banco_, porNome());
        c.setAbsolutePosition(99);
        QCOMPARE(c.texto("Nome"), nomeDe(100));
        // The bookmark is the row's key, not its position, so it can be compared with a Codigo
        // read by SQL.
        const Cursor::Marcador m = c.Bookmark();
        QCOMPARE(m, banco_->valor("SELECT Codigo FROM Pessoas WHERE Nome = ?", {nomeDe(100)}).toLongLong());
        c.MoveFirst();
        c.setBookmark(m);
        QCOMPARE(c.texto("Nome"), nomeDe(100));
        QCOMPARE(c.AbsolutePosition(), 99);
        // Three refusals: a key that is not among the rows raises 3159, and a position outside 0
        // to 149 raises 3001 at either end. The last check shows that none of them moves the
        // cursor.
        QCOMPARE(comum::teste::NumeroDoErro([&] { c.setBookmark(99999); }), 3159);
        QCOMPARE(comum::teste::NumeroDoErro([&] { c.setAbsolutePosition(kPessoas); }), 3001);
        QCOMPARE(comum::teste::NumeroDoErro([&] { c.setAbsolutePosition(-1); }), 3001);
        QCOMPARE(c.texto("Nome"), nomeDe(100));
    }

    void cloneTemPosicaoPropria() {
        Cursor c(*banco_, porNome());
        c.setAbsolutePosition(10);
        // The clone starts on the row of the original, and from then on each moves alone: neither
        // MoveLast nor a find on k changes the position of c.
        Cursor k = c.Clone();
        QCOMPARE(k.texto("Nome"), nomeDe(11));
        k.MoveLast();
        QCOMPARE(c.texto("Nome"), nomeDe(11));
        QVERIFY(k.FindFirst("Nome = ?", {nomeDe(3)}));
        QCOMPARE(c.AbsolutePosition(), 10);
        // Same rows: a row added through one is seen by the other.
        c.AddNew();
        c.define("Nome", "Zuleica");
        c.Update();
        k.MoveLast();
        QCOMPARE(k.texto("Nome"), QString("Zuleica"));
        QCOMPARE(k.RecordCount(), kPessoas + 1);
    }

    void incluiEAlteraECancela() {
        Cursor c(*banco_, porNome());
        c.setAbsolutePosition(5);
        // AddNew may start from any row. Until Update the cursor reads from the pending row: what
        // define() set is already visible, and the key is still null because the database has not
        // assigned it.
        c.AddNew();
        QVERIFY(c.EditMode() == Cursor::Modo::Incluindo);
        c.define("Nome", "Ana Nova");
        c.define("Ativo", true);
        c.define("Valor", QVariant::fromValue(Moeda::deCentavos(1050)));
        c.define("Nascimento", QDate(2001, 2, 3));
        QVERIFY(c.nulo("Codigo"));
        QCOMPARE(c.texto("Nome"), QString("Ana Nova"));
        c.Update();
        // AUTOINCREMENT gives each new row a key above the earlier ones, so the largest key is
        // that of the row just added. The cursor must be standing on it after Update.
        const qint64 novo = banco_->valor("SELECT max(Codigo) FROM Pessoas").toLongLong();
        QCOMPARE(c.LastModified(), novo);
        QCOMPARE(c.inteiro("Codigo"), novo);
        // "Ana Nova" would sort before every "Pessoa", but an added row goes after the existing
        // ones and takes position 150. Only a Requery puts it in name order.
        QCOMPARE(c.AbsolutePosition(), kPessoas); // added at the end
        QCOMPARE(c.RecordCount(), kPessoas + 1);
        // Reads the stored form directly: true is -1, 1050 centavos (10.50 reais) are 105000
        // ten-thousandths, and the date is ISO text. Code that queries these columns by SQL
        // depends on these forms.
        QCOMPARE(
            banco_->valor("SELECT Ativo || '|' || Valor || '|' || Nascimento FROM Pessoas WHERE Codigo = ?", {novo})
                .toString(),
            QString("-1|105000|2001-02-03"));

        c.MoveFirst();
        c.Edit();
        c.define("Obs", "alterada");
        QCOMPARE(c.texto("Obs"), QString("alterada"));
        // During an edit, a column that was not redefined still reads its stored value.
        QCOMPARE(c.texto("Nome"), nomeDe(1));
        c.Update();
        QCOMPARE(c.texto("Obs"), QString("alterada"));
        QCOMPARE(banco_->valor("SELECT Obs FROM Pessoas WHERE Nome = ?", {nomeDe(1)}).toString(), QString("alterada"));

        c.Edit();
        c.define("Obs", "desistiu");
        // Drops the pending values and leaves edit mode; the row reads again what the last Update
        // stored.
        c.CancelUpdate();
        QVERIFY(c.EditMode() == Cursor::Modo::Nenhum);
        QCOMPARE(c.texto("Obs"), QString("alterada"));

        // define and Update need a preceding Edit or AddNew and raise 3020 without one. The
        // CancelUpdate above ended the previous edit.
        QCOMPARE(comum::teste::NumeroDoErro([&] { c.define("Obs", "x"); }), 3020);
        QCOMPARE(comum::teste::NumeroDoErro([&] { c.Update(); }), 3020);
        c.Edit();
        QCOMPARE(comum::teste::NumeroDoErro([&] { c.define("NaoExiste", 1); }), 3265);
        // A refused value keeps the pending row for correction.
        c.define("Nome", "um nome longo demais para a coluna");
        QCOMPARE(comum::teste::NumeroDoErro([&] { c.Update(); }), 3163);
        // Still editing after the refusal, so the caller can correct one value and call Update
        // again without a new Edit and without losing the rest.
        QVERIFY(c.EditMode() == Cursor::Modo::Editando);
        c.define("Nome", "Curto");
        c.Update();
        QCOMPARE(c.texto("Nome"), QString("Curto"));
    }

    void exclui() {
        Cursor c(*banco_, porNome());
        // Position 63 is Pessoa 064. Deleting at the edge of a page makes the next move depend on
        // keys beyond it.
        c.setAbsolutePosition(63); // the last row of the first page
        const qint64 codigo = c.inteiro("Codigo");
        c.Delete();
        QCOMPARE(banco_->valor("SELECT count(*) FROM Pessoas WHERE Codigo = ?", {codigo}).toInt(), 0);
        // After Delete the cursor is on no row until it moves, so reading raises 3021.
        QCOMPARE(comum::teste::NumeroDoErro([&] { c.valor("Nome"); }), 3021);
        QCOMPARE(c.RecordCount(), kPessoas - 1);
        // The gap counts as the place of the deleted row: the next row is 065, which has moved up
        // to position 63. One step back from there gives 063 and not the deleted 064.
        c.MoveNext();
        QCOMPARE(c.texto("Nome"), nomeDe(65));
        QCOMPARE(c.AbsolutePosition(), 63);
        c.MovePrevious();
        QCOMPARE(c.texto("Nome"), nomeDe(63));
        c.setAbsolutePosition(63);
        QCOMPARE(c.texto("Nome"), nomeDe(65));
        QCOMPARE(comum::teste::NumeroDoErro([&] { c.setBookmark(codigo); }), 3159);
        QCOMPARE(nomes(c).size(), kPessoas - 1);
    }

    void requeryReleAFonte() {
        Cursor c(*banco_, porNome());
        QCOMPARE(c.RecordCount(), kPessoas);
        c.MoveLast();
        // The insert goes through SQL and not through the cursor, whose count was already read, so
        // RecordCount still gives 150 until Requery.
        banco_->executa("INSERT INTO Pessoas (Nome) VALUES ('Aaron')");
        banco_->executa("UPDATE Pessoas SET Obs = 'nova' WHERE Nome = ?", {nomeDe(1)});
        QCOMPARE(c.RecordCount(), kPessoas);
        c.Requery();
        QCOMPARE(c.RecordCount(), kPessoas + 1);
        // Requery does not keep the row the cursor was on (the last one here): it goes back to the
        // first, which is now Aaron because the new row is sorted by name.
        QCOMPARE(c.AbsolutePosition(), 0);
        QCOMPARE(c.texto("Nome"), QString("Aaron"));
        c.MoveNext();
        QCOMPARE(c.texto("Obs"), QString("nova"));
    }

    void juncaoComApelido() {
        FonteCursor f;
        // "tabela" names the table whose rows the cursor edits, while "de" is the full FROM clause
        // with the lookup. The Edit further down changes Pessoas and leaves Cidades as it was.
        f.tabela = "Pessoas";
        f.de = "Pessoas P INNER JOIN Cidades C ON C.Codigo = P.CodCidade";
        f.onde = "P.Valor >= ?";
        f.parametros = {QVariant::fromValue(Moeda::deInteiro(100))};
        f.ordem = "C.Nome, P.Nome";
        Cursor c(*banco_, f);
        // 100 to 150 reais, both included, are 51 rows.
        QCOMPARE(c.RecordCount(), 51);
        // The source calls the table C, yet its real name works as a qualifier too. Caruaru is the
        // first city by name, and its first person from 100 upwards is 102 (102 % 4 == 2).
        QCOMPARE(c.texto("Cidades.Nome"), QString("Caruaru")); // i % 4 == 2
        QCOMPARE(c.texto("Pessoas.Nome"), nomeDe(102));
        QCOMPARE(c.texto("P.Nome"), nomeDe(102)); // unknown qualifier: the first "Nome"
        // Recife has the people with i % 4 == 0, so its first row in this source is Pessoa 100.
        QVERIFY(c.FindFirst("C.Nome = ?", {"recife"}));
        QCOMPARE(c.texto("Pessoas.Nome"), nomeDe(100));
        c.Edit();
        c.define("P.Obs", "na junção");
        c.Update();
        QCOMPARE(banco_->valor("SELECT Obs FROM Pessoas WHERE Nome = ?", {nomeDe(100)}).toString(),
                 QString("na junção"));
        // A row edited out of the condition stays until Requery.
        c.Edit();
        // 0 no longer satisfies "P.Valor >= ?". The row stays in the cursor after Update, so a
        // loop that edits rows out of its own condition does not lose its place; Requery then
        // leaves it out and 50 remain.
        c.define("Valor", 0);
        c.Update();
        QCOMPARE(c.RecordCount(), 51);
        QCOMPARE(c.texto("Pessoas.Nome"), nomeDe(100));
        c.Requery();
        QCOMPARE(c.RecordCount(), 50);
    }

    // However a source joins its lookups, the base table is every statement's outer loop, and a
    // row found between the windows has the position its place in the order gives.
    void juncoesComABasePorFora_data() {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("onde");
        QTest::addColumn<QString>("ordem");
        QTest::newRow("inner, alias") << "Pessoas P INNER JOIN Cidades C ON C.Codigo = P.CodCidade"
                                      << ""
                                      << "C.Nome, P.Nome";
        QTest::newRow("plain join") << "Pessoas JOIN Cidades ON Cidades.Codigo = Pessoas.CodCidade"
                                    << ""
                                    << "Cidades.Nome DESC, Pessoas.Nome";
        // The subquery has a JOIN of its own, and the table name is written in brackets. Both are
        // there to test how the FROM clause is read: the outer join is the one that matters.
        QTest::newRow("join in a subquery kept")
            << "[Pessoas] INNER JOIN Cidades ON Cidades.Codigo = Pessoas.CodCidade "
               "AND Cidades.Codigo IN (SELECT c2.Codigo FROM Cidades c2 JOIN "
               "Pessoas p2 ON p2.CodCidade = c2.Codigo)"
            << ""
            << "Cidades.Nome, Pessoas.Nascimento";
        // Valor is in ten-thousandths and starts at 10000, so "> 3" keeps all 150 rows. The
        // condition is there to combine a WHERE with a LEFT JOIN.
        QTest::newRow("left join kept") << "Pessoas LEFT JOIN Cidades ON Cidades.Codigo = Pessoas.CodCidade"
                                        << "Pessoas.Valor > 3"
                                        << "Cidades.Nome, Pessoas.Nome";
    }
    void juncoesComABasePorFora() {
        QFETCH(QString, de);
        QFETCH(QString, onde);
        QFETCH(QString, ordem);
        // The orders used here begin with the city name, so this index would let SQLite avoid a
        // sort by looping over Cidades first, which the check of the plans must not find.
        banco_->executa("CREATE INDEX ix_cidades_nome ON Cidades (Nome)"); // a lure for the outer loop
        FonteCursor f;
        f.tabela = "Pessoas";
        f.de = de;
        f.onde = onde;
        f.ordem = ordem;
        // Once a table has an alias, SQL no longer accepts its real name as a qualifier, so the
        // columns and conditions below must use P in the first case.
        const QString base = de.startsWith("Pessoas P ") ? "P" : "Pessoas";
        f.colunas = base + ".Codigo AS Codigo";
        QList<qint64> emOrdem;
        QSqlQuery q = banco_->consulta(QStringLiteral("SELECT %1.Codigo FROM %2%3 ORDER BY %4, %1.rowid")
                                           .arg(base, de, onde.isEmpty() ? QString() : " WHERE " + onde, ordem));
        while (q.next())
            emOrdem << q.value(0).toLongLong();
        // Above 128 there are rows that neither window of 64 holds, which the find below depends
        // on.
        QVERIFY(emOrdem.size() > 130);
        Cursor c(*banco_, f);
        QCOMPARE(c.RecordCount(), int(emOrdem.size()));
        // With 150 rows this is position 75, between the first window (0 to 63) and the last (86
        // to 149).
        const int meio = int(emOrdem.size()) / 2;
        QVERIFY(c.FindFirst(base + ".Codigo = ?", {emOrdem[meio]}));
        QCOMPARE(c.AbsolutePosition(), meio);
        const std::vector<Cursor::Sentenca> sentencas = c.Sentencas();
        // Keeps the loop below from passing merely because the cursor listed few or no statements.
        QVERIFY(sentencas.size() >= 7);
        for (const Cursor::Sentenca& s : sentencas) {
            // The fourth column of the plan is a text such as "SEARCH P USING ...", whose second
            // word is the table. The first SCAN or SEARCH step is taken as the outer loop; steps
            // such as a sort in a temporary b-tree are passed over. If no such step is found the
            // name stays empty and the check fails.
            QSqlQuery plano = banco_->consulta("EXPLAIN QUERY PLAN " + s.sql, s.parametros);
            QString primeiro;
            while (primeiro.isEmpty() && plano.next()) {
                const QString passo = plano.value(3).toString();
                if (passo.startsWith("SCAN ") || passo.startsWith("SEARCH ")) primeiro = passo.section(' ', 1, 1);
            }
            QVERIFY2(primeiro == "Pessoas" || primeiro == "P", qPrintable(s.nome + ": " + s.sql));
        }
        // Every key once, in the order.
        c.MoveLast();
        QCOMPARE(c.AbsolutePosition(), int(emOrdem.size()) - 1);
        c.setAbsolutePosition(meio);
        QCOMPARE(c.inteiro("Codigo"), emOrdem[meio]);
    }

    // With no "tabela" there is no base row to write to, so AddNew and Edit raise 3027. Reading,
    // finds and bookmarks work as in other cursors.
    void fonteSemTabelaSoLeitura() {
        FonteCursor f;
        f.colunas = "C.Nome AS Cidade, count(*) AS Quantos, sum(P.Valor) AS Total";
        f.de = "Pessoas P INNER JOIN Cidades C ON C.Codigo = P.CodCidade";
        f.onde = "P.Valor > ?";
        f.parametros = {0};
        f.ordem = "C.Nome";
        // One row per city: Caruaru 0, Olinda 1, Petrolina 2, Recife 3.
        f.grupo = "C.Nome";
        Cursor c(*banco_, f);
        QCOMPARE(c.RecordCount(), 4);
        QCOMPARE(c.texto("Cidade"), QString("Caruaru"));
        QVERIFY(c.FindFirst("Cidade = ?", {"Recife"}));
        QCOMPARE(c.AbsolutePosition(), 3);
        // Recife has the people with i % 4 == 0, from 4 to 148, which makes 37.
        QCOMPARE(c.inteiro("Quantos"), 37);
        // Going back from Recife, Petrolina has 37 and is passed over; Olinda has 38.
        QVERIFY(c.FindPrevious([](const Cursor& r) { return r.inteiro("Quantos") == 38; }));
        QCOMPARE(c.texto("Cidade"), QString("Olinda"));
        // A condition over the source's own tables rather than its result names.
        QVERIFY(c.FindNext("C.Nome = ?", {"petrolina"}));
        QCOMPARE(c.AbsolutePosition(), 2);
        QVERIFY(c.FindPrevious("C.Nome = ?", {"olinda"}));
        // The grouped rows have no table key, yet the bookmark must still lead back to the same
        // row after a move.
        const Cursor::Marcador m = c.Bookmark();
        c.MoveLast();
        c.setBookmark(m);
        QCOMPARE(c.texto("Cidade"), QString("Olinda"));
        QCOMPARE(comum::teste::NumeroDoErro([&] { c.AddNew(); }), 3027);
        QCOMPARE(comum::teste::NumeroDoErro([&] { c.Edit(); }), 3027);
    }

    // Keys read a window at a time from either end: every order form gives the rows SQL gives,
    // ties in key order, walked from either end or reached by position, bookmark or find.
    void janelasNasDuasPontas_data() {
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QString>("onde");
        QTest::newRow("by name") << "Nome"
                                 << "";
        // Four cities for 150 people: the ties run to 37 or 38 rows, so the key decides most of
        // the order.
        QTest::newRow("ties: city") << "CodCidade"
                                    << "";
        QTest::newRow("ties, descending and ascending") << "CodCidade DESC, Valor"
                                                        << "";
        // Also has a lower-case "desc" and a null column in the middle of the terms. Reading on
        // from a row with a null needs its own handling, since a plain comparison with null is
        // never true.
        QTest::newRow("nulls among ties") << "Ativo desc, Obs, Nome DESC"
                                          << "";
        QTest::newRow("collation, descending") << "Nome COLLATE PTBR DESC"
                                               << "";
        // The commas inside the brackets do not separate order terms; splitting the text at each
        // comma would break the expression.
        QTest::newRow("expression with commas") << "(CASE WHEN CodCidade IN (2, 3) THEN 0 ELSE 1 END), Nome"
                                                << "";
        QTest::newRow("condition") << "Valor DESC"
                                   << "Valor > ?";
        QTest::newRow("key order") << "Pessoas.rowid"
                                   << "";
        QTest::newRow("read whole: nulls last") << "Obs NULLS LAST, Nome"
                                                << "";
    }
    void janelasNasDuasPontas() {
        QFETCH(QString, ordem);
        QFETCH(QString, onde);
        // Valor is i * 10000, so Valor % 3 equals i % 3, and Valor % 5 is 0 for every row. Obs is
        // therefore null for the 50 multiples of 3 and "0" for the other 100: two large groups of
        // ties, one of them null.
        banco_->executa("UPDATE Pessoas SET Obs = CASE WHEN Valor % 3 = 0 THEN NULL ELSE Valor % 5 END");
        FonteCursor f = porNome();
        f.ordem = ordem;
        f.onde = onde;
        // The one condition in the data, "Valor > ?", keeps 21 to 150: 130 rows, still more than
        // the 128 that two windows hold.
        if (!onde.isEmpty()) f.parametros = {QVariant::fromValue(Moeda::deInteiro(20))};
        const QList<qint64> e = esperadas(f);
        const int n = int(e.size());
        // Without this, the two windows could cover the whole list and the unread middle would not
        // be tested.
        QVERIFY(n > 2 * 64);

        QList<qint64> frente, tras;
        Cursor a(*banco_, f);
        QCOMPARE(a.Bookmark(), e.first());
        for (; !a.EOF(); a.MoveNext())
            frente << a.Bookmark();
        QCOMPARE(frente, e);
        Cursor b(*banco_, f);
        // Walks from the end and prepends each key, so the list comes out in forward order and can
        // be compared with the same expected one.
        for (b.MoveLast(); !b.BOF(); b.MovePrevious())
            tras.prepend(b.Bookmark());
        QCOMPARE(tras, e);
        QCOMPARE(b.RecordCount(), n);

        // Positions at and around the window edges, from a fresh cursor each.
        for (const int p : {0, 63, 64, 70, n / 2, n - 65, n - 64, n - 1}) {
            Cursor c(*banco_, f);
            if (p > n / 2) c.MoveLast(); // the last keys already read
            // With 150 rows, 63 and 64 are the two sides of the first window's edge, 85 and 86
            // those of the last window's, and 70 and 75 lie in the unread middle.
            c.setAbsolutePosition(p);
            QCOMPARE(c.Bookmark(), e[p]);
            QCOMPARE(c.AbsolutePosition(), p);
            if (p > 0) {
                c.MovePrevious();
                QCOMPARE(c.Bookmark(), e[p - 1]);
                // Returns to p, so that the step below starts from p again and checks p + 1.
                c.MoveNext();
            }
            if (p < n - 1) {
                c.MoveNext();
                QCOMPARE(c.Bookmark(), e[p + 1]);
                QCOMPARE(c.AbsolutePosition(), p + 1);
            }
            // Reaches the row by key from a new cursor, so its position has to be worked out and
            // not merely remembered from setAbsolutePosition.
            Cursor m(*banco_, f);
            m.setBookmark(e[p]);
            QCOMPARE(m.AbsolutePosition(), p);
            Cursor k(*banco_, f);
            QVERIFY(k.FindFirst("Pessoas.Codigo = ?", {e[p]}));
            QCOMPARE(k.AbsolutePosition(), p);
            QCOMPARE(k.RecordCount(), n);
        }
        Cursor u(*banco_, f);
        u.MoveLast();
        QCOMPARE(u.Bookmark(), e.last());
        QCOMPARE(u.AbsolutePosition(), n - 1);
        u.MoveNext();
        QVERIFY(u.EOF() && !u.BOF());
        // The position is -1 at EOF just as at BOF, so it does not tell which end was passed;
        // EOF() and BOF() do.
        QCOMPARE(u.AbsolutePosition(), -1);
        u.MovePrevious();
        QCOMPARE(u.Bookmark(), e.last());
    }

    // SQL finds over a cursor whose middle keys are not read: from a position, across the unread
    // part, misses that leave the row where it was.
    void findsEntreAsJanelas_data() {
        QTest::addColumn<int>("inicio"); // -1: a fresh cursor on its first row; -2: after MoveLast
        QTest::addColumn<QString>("busca");
        QTest::addColumn<QString>("condicao");
        QTest::addColumn<int>("valor");
        QTest::addColumn<int>("achada"); // the position found; -1 for a miss
        // Valor i stands at position i - 1, so "Valor = 100" is found at 99, outside the first
        // window (0 to 63) and the last (86 to 149).
        QTest::newRow("first, in the middle") << -1 << "first"
                                              << "Valor = ?" << 100 << 99;
        QTest::newRow("first, among the last") << -1 << "first"
                                               << "Valor = ?" << 140 << 139;
        QTest::newRow("first of several, in the first window") << -1 << "first"
                                                               << "Valor > ?" << 10 << 10;
        // Starts in the first window and ends in the last, so the search has to cross positions 64
        // to 85 although their keys were not read.
        QTest::newRow("next across the middle") << 60 << "next"
                                                << "Valor = ?" << 120 << 119;
        // Matches exist, but all of them lie before the last row, so a search forward from there
        // must miss.
        QTest::newRow("next: matches only before") << -2 << "next"
                                                   << "Valor < ?" << 100 << -1;
        QTest::newRow("previous from the last, in the middle") << -2 << "previous"
                                                               << "Valor <= ?" << 100 << 99;
        QTest::newRow("previous from the last window") << -2 << "previous"
                                                       << "Valor < ?" << 150 << 148;
        QTest::newRow("last without the last keys read") << -1 << "last"
                                                         << "Valor < ?" << 90 << 88;
        QTest::newRow("last: none") << -1 << "last"
                                    << "Valor > ?" << 1000 << -1;
        QTest::newRow("next from the middle to the end") << 75 << "next"
                                                         << "Valor = ?" << 150 << 149;
        // From a set position: the count read, the last keys not (a short list).
        QTest::newRow("first of many past the window") << 0 << "first"
                                                       << "Valor > ?" << 64 << 64;
        // The answer is Pessoa 086, directly before the last window, which begins with 087: one
        // row off at the edge would show.
        QTest::newRow("previous, before the last window") << -2 << "previous"
                                                          << "Valor < ?" << 87 << 85;
        QTest::newRow("last of many, last keys unread") << 0 << "last"
                                                        << "Valor > ?" << 10 << 149;
        QTest::newRow("last, among the last, last keys read first") << -1 << "last"
                                                                    << "Valor < ?" << 140 << 138;
    }
    void findsEntreAsJanelas() {
        QFETCH(int, inicio);
        QFETCH(QString, busca);
        QFETCH(QString, condicao);
        QFETCH(int, valor);
        QFETCH(int, achada);
        Cursor c(*banco_, porNome());
        if (inicio == -2) c.MoveLast();
        if (inicio >= 0) c.setAbsolutePosition(inicio);
        // The position a miss must leave unchanged.
        const int antes = c.AbsolutePosition();
        // The data gives reais; as a Moeda, 100 becomes the 1000000 the column stores.
        const QVariantList p{QVariant::fromValue(Moeda::deInteiro(valor))};
        const bool r = busca == "first"  ? c.FindFirst(condicao, p)
                       : busca == "next" ? c.FindNext(condicao, p)
                       : busca == "last" ? c.FindLast(condicao, p)
                                         : c.FindPrevious(condicao, p);
        QCOMPARE(r, achada >= 0);
        QCOMPARE(c.NoMatch(), achada < 0);
        QCOMPARE(c.AbsolutePosition(), achada >= 0 ? achada : antes);
        if (achada >= 0) QCOMPARE(c.texto("Nome"), nomeDe(achada + 1));
        // The moves go on from the row found.
        if (achada > 0) {
            // The row before position "achada" is nomeDe(achada), because names count from 1 and
            // positions from 0.
            c.MovePrevious();
            QCOMPARE(c.texto("Nome"), nomeDe(achada));
        }
    }

    // Another connection's (or this one's own) insert and delete between two window reads:
    // every key is read afresh, the cursor keeps its row by key, and no write goes to a row
    // that has gone.
    void mudancaEntreLeituras_data() {
        QTest::addColumn<bool>("outra");
        QTest::newRow("another connection") << true;
        QTest::newRow("this connection") << false;
    }
    void mudancaEntreLeituras() {
        QFETCH(bool, outra);
        // Null when the test writes through its own connection; the reference below then points to
        // banco_, and the rest of the test is the same for both cases.
        std::unique_ptr<BancoDados> segunda = outra ? BancoDados::abre(pasta_.filePath("c.db")) : nullptr;
        BancoDados& escreve = outra ? *segunda : *banco_;
        Cursor c(*banco_, porNome());
        c.setAbsolutePosition(63); // the first window's last row
        Cursor fim = c.Clone();
        fim.MoveLast();
        // Aaron sorts before every Pessoa and moves them one position down, 066 is the second row
        // past the first window, and 100 lies in the last one. Keys read before these writes no
        // longer match the positions.
        escreve.executa("INSERT INTO Pessoas (Nome) VALUES ('Aaron')");
        escreve.executa("DELETE FROM Pessoas WHERE Nome IN (?, ?)", {nomeDe(66), nomeDe(100)});
        QStringList vistos;
        for (int i = 0; i < 4; ++i) {
            c.MoveNext(); // past the first window
            vistos << c.texto("Nome");
        }
        QCOMPARE(vistos, QStringList({nomeDe(65), nomeDe(67), nomeDe(68), nomeDe(69)}));
        // Aaron takes position 0, Pessoa 001 to 065 take 1 to 65, and with 066 gone 067, 068 and
        // 069 take 66, 67 and 68.
        QCOMPARE(c.AbsolutePosition(), 68);
        QCOMPARE(c.RecordCount(), kPessoas - 1);
        // The clone did not move, yet it is still on Pessoa 150. Its position follows the new
        // list: 149 rows, the last at 148.
        QCOMPARE(fim.texto("Nome"), nomeDe(kPessoas));
        QCOMPARE(fim.AbsolutePosition(), kPessoas - 2);
        QVERIFY(!nomes(c).contains(nomeDe(100)));
        c.MoveFirst();
        QCOMPARE(c.texto("Nome"), QString("Aaron"));

        // The row to edit or delete went away meanwhile: a clear error, nothing written.
        Cursor d(*banco_, porNome());
        // With Aaron first, position 5 is Pessoa 005.
        d.setAbsolutePosition(5);
        Cursor e = d.Clone();
        escreve.executa("DELETE FROM Pessoas WHERE Codigo = ?", {d.Bookmark()});
        // Edit does not notice that the row is gone; Update does and raises 3167. A caller must
        // expect this error at the Update.
        d.Edit();
        d.define("Obs", "perdida");
        QCOMPARE(comum::teste::NumeroDoErro([&] { d.Update(); }), 3167);
        QCOMPARE(comum::teste::NumeroDoErro([&] { e.Delete(); }), 3021); // its row is known gone now
        // From the gap left by Pessoa 005 the next row is 006.
        e.MoveNext();
        QCOMPARE(e.texto("Nome"), nomeDe(6));
        QCOMPARE(banco_->valor("SELECT count(*) FROM Pessoas WHERE Obs IS NOT NULL").toInt(), 0);
        // 150 and Aaron, less 066, 100 and 005, give 148.
        QCOMPARE(banco_->valor("SELECT count(*) FROM Pessoas").toInt(), kPessoas - 2);

        // A position between the windows asked of a file that shrank meanwhile.
        Cursor g(*banco_, porNome());
        // Reading the count and then the last keys leaves position 70 between the windows, where
        // it can be reached only by reading the file again.
        QCOMPARE(g.RecordCount(), kPessoas - 2);
        g.MoveLast();
        // Aaron has a null Valor, and null > 20 is not true in SQL, so this delete spares him.
        escreve.executa("DELETE FROM Pessoas WHERE Codigo = ? OR Valor > ?",
                        {g.Bookmark(), QVariant::fromValue(Moeda::deInteiro(20))});
        QCOMPARE(comum::teste::NumeroDoErro([&] { g.setAbsolutePosition(70); }), 3001);
        QCOMPARE(g.AbsolutePosition(), -1); // its row went away
        QCOMPARE(g.RecordCount(), 20);      // Aaron and Pessoa 001 to 020 but 005
        // The row g was on had been the last, so one step back from its gap gives the last
        // remaining row.
        g.MovePrevious();
        QCOMPARE(g.texto("Nome"), nomeDe(20));
    }

    // A row found between the windows: its position counted, its clone kept, a second find past
    // it, moves and writes from it.
    void linhaEntreAsJanelas() {
        const auto reais = [](int i) { return QVariant::fromValue(Moeda::deInteiro(i)); };
        Cursor c(*banco_, porNome());
        c.MoveLast(); // both windows read: 1 to 64 and 87 to 150
        // Pessoa 070 lies between the windows, so it is reached without the keys around it having
        // been read.
        QVERIFY(c.FindPrevious("Valor = ?", {reais(70)}));
        QCOMPARE(c.texto("Nome"), nomeDe(70));
        QCOMPARE(c.Bookmark(), codigoDe(70));
        Cursor k = c.Clone();
        QVERIFY(!c.FindNext("Valor = ?", {reais(70)}));
        QCOMPARE(c.texto("Nome"), nomeDe(70));
        // The current row, 70, also satisfies the condition, but the search begins before it and
        // must go on to 3.
        QVERIFY(c.FindPrevious("Valor IN (?, ?)", {reais(3), reais(70)}));
        QCOMPARE(c.texto("Nome"), nomeDe(3));
        k.setBookmark(codigoDe(70));
        QVERIFY(k.FindNext("Valor IN (?, ?)", {reais(80), reais(120)})); // a second row between them
        QCOMPARE(k.AbsolutePosition(), 79);
        QCOMPARE(c.AbsolutePosition(), 2);

        Cursor b(*banco_, porNome());
        b.setBookmark(codigoDe(75));
        QCOMPARE(b.AbsolutePosition(), 74);
        // The bookmark put the cursor on a row whose neighbours are not in the first window; a
        // step either way must still find them. The step back is made from a second, new cursor so
        // that it does not profit from this one.
        b.MoveNext();
        QCOMPARE(b.texto("Nome"), nomeDe(76));
        Cursor anterior(*banco_, porNome());
        anterior.setBookmark(codigoDe(75));
        anterior.MovePrevious();
        QCOMPARE(anterior.texto("Nome"), nomeDe(74));
        FonteCursor ativos = porNome();
        ativos.onde = "Ativo <> 0"; // the even ones
        Cursor a(*banco_, ativos);
        // Pessoa 075 exists in the table but is not active. A bookmark must be checked against the
        // source's condition and not just against the table.
        QCOMPARE(comum::teste::NumeroDoErro([&] { a.setBookmark(codigoDe(75)); }), 3159);
        a.setBookmark(codigoDe(130));
        // The even numbers up to 130 are 65, so the row is at 64, the first position past the
        // first window.
        QCOMPARE(a.AbsolutePosition(), 64);

        // Written from there: every key read first, the row kept.
        Cursor w(*banco_, porNome());
        QVERIFY(w.FindFirst("Valor = ?", {reais(100)}));
        w.Edit();
        w.define("Obs", "no meio");
        w.Update();
        QCOMPARE(w.AbsolutePosition(), 99);
        QCOMPARE(banco_->valor("SELECT Obs FROM Pessoas WHERE Codigo = ?", {codigoDe(100)}).toString(),
                 QString("no meio"));
        Cursor x(*banco_, porNome());
        QVERIFY(x.FindFirst("Valor = ?", {reais(101)}));
        // Deletes a row found between the windows: the next one, 102, moves up to position 100.
        x.Delete();
        x.MoveNext();
        QCOMPARE(x.texto("Nome"), nomeDe(102));
        QCOMPARE(x.AbsolutePosition(), 100);

        // The file changed before its position was asked: every key read afresh.
        std::unique_ptr<BancoDados> outra = BancoDados::abre(pasta_.filePath("c.db"));
        Cursor y(*banco_, porNome());
        QVERIFY(y.FindFirst("Valor = ?", {reais(110)}));
        outra->executa("INSERT INTO Pessoas (Nome) VALUES ('Aaron')");
        // Pessoa 110 was at 109; without 101 it would be at 108, and Aaron pushes it back to 109.
        QCOMPARE(y.AbsolutePosition(), 109); // 101 gone, Aaron first
        QCOMPARE(y.texto("Nome"), nomeDe(110));
    }

    // Clones share the windows; when one reads every key the others keep their rows.
    void cloneComJanelas() {
        Cursor c(*banco_, porNome());
        c.MoveLast();
        c.MovePrevious();
        Cursor k = c.Clone();
        QCOMPARE(k.texto("Nome"), nomeDe(kPessoas - 1));
        k.MoveFirst();
        // A predicate is tested in C++ row by row, so this search goes through the unread middle.
        // It reads on behalf of the windows that c shares, and c must not move.
        QVERIFY(k.FindFirst([](const Cursor& r) { return r.texto("Nome") == nomeDe(100); }));
        QCOMPARE(k.AbsolutePosition(), 99);
        QCOMPARE(c.texto("Nome"), nomeDe(kPessoas - 1));
        QCOMPARE(c.AbsolutePosition(), kPessoas - 2);
        // From Pessoa 149 the first step reaches 150 and the second EOF.
        c.MoveNext();
        c.MoveNext();
        QVERIFY(c.EOF());
        Cursor f = k.Clone();
        f.MoveLast();
        QCOMPARE(f.AbsolutePosition(), kPessoas - 1);
        QCOMPARE(k.texto("Nome"), nomeDe(100));
    }

    // Writes through a cursor whose middle is not read: deletions and additions as in a cursor
    // that read every key, an edited row kept until Requery.
    void escreveComJanelas() {
        FonteCursor fonte = porNome();
        // All 150 rows have a null Obs at this point. Writing to Obs is then enough to take a row
        // out of the condition.
        fonte.onde = "Obs IS NULL";
        Cursor c(*banco_, fonte);
        c.MoveLast();
        c.MovePrevious();
        c.Delete();
        QCOMPARE(comum::teste::NumeroDoErro([&] { c.valor("Nome"); }), 3021);
        QCOMPARE(c.RecordCount(), kPessoas - 1);
        // From the gap left by 149 the next row is 150, and the row before that is 148, at
        // position 147.
        c.MoveNext();
        QCOMPARE(c.texto("Nome"), nomeDe(kPessoas));
        c.MovePrevious();
        QCOMPARE(c.texto("Nome"), nomeDe(kPessoas - 2));
        QCOMPARE(c.AbsolutePosition(), kPessoas - 3);

        // A new cursor after the deletion above: 149 rows, with 101 still at position 100.
        Cursor a(*banco_, fonte);
        a.setAbsolutePosition(100);
        a.Edit();
        a.define("Obs", "fora");
        a.Update();
        QCOMPARE(a.texto("Nome"), nomeDe(101)); // the edited row stays
        QCOMPARE(a.AbsolutePosition(), 100);
        a.AddNew();
        a.define("Nome", "Aaron");
        a.Update();
        QCOMPARE(a.AbsolutePosition(), kPessoas - 1); // added at the end
        // Aaron sorts first by name, but until Requery he stays last, where Update put him.
        a.MoveFirst();
        QCOMPARE(a.texto("Nome"), nomeDe(1));
        a.MoveLast();
        QCOMPARE(a.texto("Nome"), QString("Aaron"));
        QCOMPARE(a.RecordCount(), kPessoas);
        a.Requery();
        // The 149 rows gain Aaron and lose 101, whose Obs is no longer null.
        QCOMPARE(a.RecordCount(), kPessoas - 1);
        QCOMPARE(a.texto("Nome"), QString("Aaron"));
    }

    void tabelaInteiraEmOrdemDeCodigo() {
        // Cursor::Tabela takes no order: the rows come by key, which for the cities is the order
        // of insertion and not that of their names.
        Cursor c = Cursor::Tabela(*banco_, "Cidades");
        QCOMPARE(nomes(c), kCidades);
        c.MoveFirst();
        c.Delete();
        // The cursor is in the gap left by Recife, so MoveNext gives Olinda, the new first row,
        // and does not skip to Caruaru.
        c.MoveNext();
        QCOMPARE(c.texto("Nome"), QString("Olinda"));
    }
};

// Runs with a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TstCursor)
#include "tst_cursor.moc"
