// The connection: collation, LIKE patterns, functions, binding, error numbers, transactions.
#include "core/BancoDados.h"
#include "core/AcompanhaMotor.h"
#include "core/VB.h"
#include "core/Moeda.h"
#include "core/SqlFuncoes.h"
#include "core/Transacao.h"
#include "testing/Fixture.h"
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using comum::BancoDados;
using comum::ErroBanco;
using comum::Moeda;
using comum::Transacao;

// Exercises a database connection from the outside: text order and patterns, SQL functions,
// binding of values, error numbers, attached files, remembered reads, the whole-file check and
// nested transactions. Qt Test calls init and cleanup around each test function and around each
// row of its data table, so each row meets a new t.db with the one table T. The folder lives as
// long as the object, so a file of another name stays from one row to the next unless the test
// removes it. Failures are judged by the number carried in ErroBanco, not by its text.
class TstBanco : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    // Declared after the folder, so it is destroyed first: the connection closes before the folder
    // that holds its file is removed.
    std::unique_ptr<BancoDados> banco_;

private Q_SLOTS:
    // The old file can be removed here because cleanup has already closed the connection to it.
    // Removing it also lets the tests create further tables, such as Somas, in row after row
    // without meeting a leftover.
    void init() {
        QVERIFY(pasta_.isValid());
        QFile::remove(pasta_.filePath("t.db"));
        banco_ = BancoDados::abre(pasta_.filePath("t.db"), true);
        // The columns are the raw material of the later tests. Nome refuses more than 10
        // characters, Chave refuses duplicates, and Valor has no declared type, so SQLite keeps a
        // bound value in the storage class it arrived in, which the binding test reads back with
        // typeof.
        banco_->executa("CREATE TABLE T (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "Nome TEXT COLLATE PTBR CHECK(length(Nome) <= 10), Valor, Chave TEXT UNIQUE)");
    }
    void cleanup() { banco_.reset(); }

    void abreNovoEmModoDiario() {
        // In "delete" mode the rollback journal stands beside the file during a write and goes at
        // the commit, so a closed database is a single file.
        QCOMPARE(banco_->valor("PRAGMA journal_mode").toString().toLower(), QString("delete"));
        // The table was created as "T" and is asked for as "t": table names are found whatever
        // their case.
        QVERIFY(banco_->existeTabela("t"));
        QCOMPARE(banco_->colunas("T"), QStringList({"Codigo", "Nome", "Valor", "Chave"}));
        // Two objects on the same file get their own connections.
        auto outro = BancoDados::abre(pasta_.filePath("t.db"));
        QVERIFY(outro->conexao().connectionName() != banco_->conexao().connectionName());
        banco_->executa("INSERT INTO T (Nome) VALUES (?)", {"x"});
        // The insert ran outside any transaction, so it was committed at once and the second
        // connection sees it without being reopened.
        QCOMPARE(outro->valor("SELECT count(*) FROM T").toInt(), 1);
    }

    void colacao_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sinal");
        QTest::newRow("case is ignored") << "ABC"
                                         << "abc" << 0;
        QTest::newRow("case ignored with accents") << "ÁGUA"
                                                   << "água" << 0;
        QTest::newRow("accent only breaks a tie") << "água"
                                                  << "agua" << 1;
        // The letters without accents decide first: "agua" and "agulha" part at the fourth letter,
        // where a comes before l, so the accent on the first letter is never consulted.
        QTest::newRow("base letter before accent") << "água"
                                                   << "agulha" << -1;
        QTest::newRow("ç sorts with c") << "Açaí"
                                        << "acerola" << -1;
        // Without case and marks both are "maca", so the marks break the tie and the plain c goes
        // first. Had case counted, the capital M could have decided instead.
        QTest::newRow("c before ç on a tie") << "maca"
                                             << "Maçã" << -1;
        QTest::newRow("digits before letters") << "9"
                                               << "a" << -1;
        QTest::newRow("shorter first") << "Ana"
                                       << "ana maria" << -1;
        QTest::newRow("accented capital among letters") << "Érico"
                                                        << "fabio" << -1;
        QTest::newRow("z after accented a") << "zebra"
                                            << "Ábaco" << 1;
    }
    void colacao() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sinal);
        // The order is asked through SQL and then from ComparaPTBR directly, so the collation
        // registered with the engine and the C++ function cannot drift apart. The pair is bound
        // twice because the CASE has four placeholders.
        const int sql = banco_
                            ->valor("SELECT CASE WHEN ? < ? COLLATE PTBR THEN -1 "
                                    "WHEN ? = ? COLLATE PTBR THEN 0 ELSE 1 END",
                                    {a, b, a, b})
                            .toInt();
        QCOMPARE(sql, sinal);
        const int c = comum::ComparaPTBR(a, b);
        QCOMPARE(c < 0 ? -1 : c > 0 ? 1 : 0, sinal);
    }

    void ordemTotalEConsistente() {
        // SQLite needs a consistent order: antisymmetric and transitive, or sorting and indexes break.
        const QStringList v{"a", "A", "á", "Á",  "à", "ab", "aB", "áb", "ac", "c", "ç", "Ç", "ca", "ça", "cá", "e", "é",
                            "ê", "É", "1", "10", "2", " ",  "",   "-",  "z",  "Z", "ñ", "n", "oé", "óe", "OE", "ß"};
        // Only the sign of a comparison has meaning, so results are folded to -1, 0 or 1 before
        // they are compared.
        auto sinal = [](int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; };
        for (const QString& a : v)
            for (const QString& b : v) {
                const int ab = sinal(comum::ComparaPTBR(a, b));
                // When a and b are the same string this also demands 0, as no other sign equals
                // its own negative.
                QCOMPARE(ab, -sinal(comum::ComparaPTBR(b, a)));
                for (const QString& c : v) {
                    const int bc = sinal(comum::ComparaPTBR(b, c));
                    // Ties count as "not greater", so equality must carry over too: if a, b and c
                    // tie pairwise along the chain, the loop also visits them in reverse, and a
                    // and c can then be neither greater nor smaller.
                    if (ab <= 0 && bc <= 0 && sinal(comum::ComparaPTBR(a, c)) > 0)
                        QFAIL(qPrintable(QStringLiteral("%1 <= %2 <= %3 but %1 > %3").arg(a, b, c)));
                }
            }
    }

    void novoArquivoReabre() {
        const QString arquivo = pasta_.filePath("novo.mdb");
        // The returned connection is a temporary that closes at the end of this statement, so the
        // next line really reopens the file. A database without tables must still be accepted,
        // while a file of zero bytes is refused with 3049 in errosAoAbrir.
        BancoDados::abre(arquivo, true);
        QVERIFY(BancoDados::abre(arquivo)->valor("SELECT count(*) FROM sqlite_master").toInt() == 0);
    }

    void ordemEIgualdadeNaTabela() {
        const QStringList nomes{"banana", "Zebra",   "Ética",  "2 pães", "água",    "Açaí",    "caqui",
                                "etc",    "Abacaxi", "cálice", "éter",   "10 pães", "acerola", "Cebola"};
        for (const QString& n : nomes)
            banco_->executa("INSERT INTO T (Nome) VALUES (?)", {n});
        QStringList ordem;
        QSqlQuery q = banco_->consulta("SELECT Nome FROM T ORDER BY Nome");
        while (q.next())
            ordem << q.value(0).toString();
        // Digits are ordered as text, not by their value: "10 pães" precedes "2 pães" because 1
        // comes before 2. "cálice" precedes "caqui" because l comes before q, whatever the accent.
        QCOMPARE(ordem, QStringList({"10 pães", "2 pães", "Abacaxi", "Açaí", "acerola", "água", "banana", "cálice",
                                     "caqui", "Cebola", "etc", "éter", "Ética", "Zebra"}));
        // The column's collation makes "=" ignore case but not accents, as the programs' searches expect.
        QCOMPARE(banco_->valor("SELECT count(*) FROM T WHERE Nome = ?", {"ÁGUA"}).toInt(), 1);
        QCOMPARE(banco_->valor("SELECT count(*) FROM T WHERE Nome = ?", {"AGUA"}).toInt(), 0);
        QCOMPARE(banco_->valor("SELECT count(*) FROM T WHERE Nome = ?", {"ZEBRA"}).toInt(), 1);
    }

    void como_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<bool>("casa");
        QTest::newRow("star at end") << "Maria da Silva"
                                     << "maria*" << true;
        QTest::newRow("star at start needs the end") << "Maria"
                                                     << "*SILVA" << false;
        QTest::newRow("no wildcard is whole match") << "Maria da Silva"
                                                    << "maria" << false;
        QTest::newRow("accents and case ignored") << "JOSÉ"
                                                  << "jose" << true;
        QTest::newRow("ç matches c") << "Ação"
                                     << "ACAO" << true;
        QTest::newRow("? is one character") << "CONCRETO"
                                            << "c?ncreto" << true;
        QTest::newRow("? needs a character") << ""
                                             << "?" << false;
        QTest::newRow("# is a digit") << "A1"
                                      << "A#" << true;
        QTest::newRow("# refuses a letter") << "AB"
                                            << "A#" << false;
        QTest::newRow("class") << "bala"
                               << "[abc]ala" << true;
        QTest::newRow("class refuses") << "dala"
                                       << "[abc]ala" << false;
        QTest::newRow("negated class") << "dala"
                                       << "[!abc]ala" << true;
        QTest::newRow("negated class refuses") << "bala"
                                               << "[!abc]ala" << false;
        // The capital M falls within a-m, so case is ignored inside a range as well as in plain
        // letters.
        QTest::newRow("range") << "Mala"
                               << "[a-m]ala" << true;
        QTest::newRow("range refuses") << "nala"
                                       << "[a-m]ala" << false;
        QTest::newRow("literal star in brackets") << "50*"
                                                  << "50[*]" << true;
        QTest::newRow("bracketed star is not a wildcard") << "500"
                                                          << "50[*]" << false;
        QTest::newRow("literal ? in brackets") << "a?b"
                                               << "a[?]b" << true;
        // The star first tries to match nothing, and "abc" fails against "abd" at the third
        // letter. The match must go back and let the star take "abc", after which "abd" fits the
        // end.
        QTest::newRow("back-tracking star") << "abcabd"
                                            << "*abd" << true;
        QTest::newRow("two stars") << "aXbXc"
                                   << "*x*x*" << true;
        QTest::newRow("star matches empty") << ""
                                            << "*" << true;
        QTest::newRow("empty pattern only matches empty") << "x"
                                                          << "" << false;
        // Each # takes exactly one digit, so the star has to stop before "10" and leave both
        // digits to the end of the pattern.
        QTest::newRow("middle star") << "Rua das Flores, 10"
                                     << "rua*##" << true;
    }
    void como() {
        QFETCH(QString, texto);
        QFETCH(QString, padrao);
        QFETCH(bool, casa);
        // COMO answers -1 for a match and 0 for none, the same numbers that true and false are
        // bound as in the ligacao test.
        QCOMPARE(banco_->valor("SELECT COMO(?, ?)", {texto, padrao}).toInt(), casa ? -1 : 0);
    }

    // One statement over many rows: a bound pattern serves every row, and a pattern that changes
    // from row to row is read again on each.
    void comoPorLinha() {
        banco_->executa("CREATE TABLE padroes (texto TEXT, padrao TEXT)");
        banco_->executa("INSERT INTO padroes VALUES ('Aluguel', '*lug*'), ('Café', 'caf?'), ('Selos', '*x*'), "
                        "('Aluguel', 'Sel*')");
        // "caf?" matches "Café" only if the accented letter counts as one character, though it
        // takes two bytes in UTF-8. The last row repeats the text of the first with another
        // pattern, so an answer kept from the first row would show.
        QCOMPARE(banco_->valor("SELECT group_concat(COMO(texto, padrao), ',') FROM padroes").toString(),
                 QString("-1,-1,0,0"));
        QCOMPARE(banco_->valor("SELECT group_concat(COMO(texto, ?), ',') FROM padroes", {"*l*"}).toString(),
                 QString("-1,0,-1,-1"));
    }

    // A null on either side gives null, not 0. In a WHERE clause such a row is left out by COMO
    // and equally by NOT COMO.
    void comoNuloDaNulo() {
        QVERIFY(banco_->valor("SELECT COMO(NULL, '*') IS NULL").toInt() == 1);
        QVERIFY(banco_->valor("SELECT COMO('a', NULL) IS NULL").toInt() == 1);
    }

    void funcoes_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("esperado");
        QTest::newRow("VAL leading number") << "SELECT VAL('12.5abc')" << QVariant(12.5);
        QTest::newRow("VAL none") << "SELECT VAL('abc')" << QVariant(0.0);
        QTest::newRow("VAL of a number") << "SELECT VAL(7)" << QVariant(7);
        QTest::newRow("ISDATE true") << "SELECT ISDATE('31-08-2009')" << QVariant(-1);
        QTest::newRow("ISDATE false") << "SELECT ISDATE('31-02-2009')" << QVariant(0);
        // Unlike YEAR, ISDATE turns a null into a plain "no", so a condition built on it never
        // becomes null.
        QTest::newRow("ISDATE null") << "SELECT ISDATE(NULL)" << QVariant(0);
        QTest::newRow("YEAR") << "SELECT YEAR('2009-08-31 14:05:00')" << QVariant(2009);
        QTest::newRow("MONTH") << "SELECT MONTH('2009-08-31')" << QVariant(8);
        QTest::newRow("DAY") << "SELECT DAY('2009-08-31')" << QVariant(31);
        QTest::newRow("YEAR of NULL") << "SELECT YEAR(NULL) IS NULL" << QVariant(1);
        // The month comes as a number without a leading zero, so joining 2009 and 8 gives "20098",
        // not "200908".
        QTest::newRow("YEAR and MONTH joined as text")
            << "SELECT YEAR('2009-08-31') || MONTH('2009-08-31')" << QVariant("20098");
    }
    void funcoes() {
        QFETCH(QString, sql);
        QFETCH(QVariant, esperado);
        const QVariant v = banco_->valor(sql);
        // Reals are compared as numbers, with the tolerance QCOMPARE gives doubles. The rest are
        // compared as text, because SQLite hands back 64-bit integers while the table holds plain
        // ints.
        if (esperado.typeId() == QMetaType::Double)
            QCOMPARE(v.toDouble(), esperado.toDouble());
        else
            QCOMPARE(v.toString(), esperado.toString());
    }

    // ISDATE answers as IsDate does, on the stored form it tells at once and on every other.
    void isDateComoIsDate() {
        // The list holds no expected answers: IsDate itself is the reference. The texts stand on
        // both sides of the limits, such as 29 February in 2008 and 2009, hours 23 and 24, or
        // years 99 and 100, and some depart from the stored form by a single character.
        const QStringList textos{"2009-08-31", "2009-02-29", "2008-02-29", "2009-13-01", "2009-00-10", "0099-01-01",
                                 "0100-01-01", "9999-12-31", "2009-08-31 23:59:59", "2009-08-31 24:00:00",
                                 "2009-08-31 10:60:00", "2009-08-31 10:30:60", "2009-08-31T10:30:00",
                                 "2009-08-31 10:30", "2009-8-31", "2009/08/31", " 2009-08-31", "2009-08-31 ",
                                 "2009-08-3a", "2009-08-31 1a:00:00", "31-08-2009", "31/08/09", "", "abc",
                                 "2009-08-31 10:30:00.5"};
        for (const QString& t : textos)
            QVERIFY2((banco_->valor("SELECT ISDATE(?)", {t}).toInt() != 0) == comum::IsDate(t), qPrintable(t));
    }

    // SOMADM stands for the exact sum written out in SQL: the same total for the same rows.
    void somaEmDezMilesimos_data() {
        QTest::addColumn<QVariantList>("valores");
        QTest::newRow("nenhuma linha") << QVariantList{};
        QTest::newRow("nulos") << QVariantList{QVariant(), QVariant()};
        // In ten-thousandths these are 123400, 100 and 12345678900, with the null counted as 0,
        // which makes 12345802400.
        QTest::newRow("centavos") << QVariantList{12.34, 0.01, 1234567.89, QVariant()};
        // Values on or beside half a ten-thousandth, where two ways of rounding would differ by
        // one unit. 0.00005 has to become 1 and -0.00005 has to become -1.
        QTest::newRow("meios arredondados para longe do zero")
            << QVariantList{0.00005, -0.00005, 0.00015, -2.50005, 0.49999999999999994 / 10000};
        QTest::newRow("negativos e inteiros") << QVariantList{-7, -0.0001, 3, qlonglong(5)};
        // A REAL column turns "3.25" into a number but leaves "12,5" as text, because the comma is
        // no decimal point to SQLite. Arithmetic then reads only the leading 12, so the total is
        // 120000 + 32500 = 152500, and SOMADM must read the text the same way.
        QTest::newRow("texto numérico") << QVariantList{QString("12,5"), QString("3.25")};
    }
    void somaEmDezMilesimos() {
        QFETCH(QVariantList, valores);
        banco_->executa("CREATE TABLE Somas (Valor REAL)");
        for (const QVariant& v : valores)
            banco_->executa("INSERT INTO Somas VALUES (?)", {v});
        // The reference sum rounds each row to a whole ten-thousandth before adding, so the
        // addition is done on exact integers. The outer COALESCE turns the null that SUM gives
        // over no rows into 0.
        const QVariant escrita =
            banco_->valor("SELECT COALESCE(SUM(CAST(ROUND(COALESCE(Valor, 0) * 10000) AS INTEGER)), 0) FROM Somas");
        QCOMPARE(banco_->valor("SELECT SOMADM(Valor) FROM Somas").toLongLong(), escrita.toLongLong());
        // With a FILTER the function sees only part of the rows. The reference needs no inner
        // COALESCE here, since a null never passes Valor > 0.
        QCOMPARE(banco_->valor("SELECT SOMADM(Valor) FILTER (WHERE Valor > 0) FROM Somas").toLongLong(),
                 banco_
                     ->valor("SELECT COALESCE(SUM(CAST(ROUND(Valor * 10000) AS INTEGER)), 0) FROM Somas "
                             "WHERE Valor > 0")
                     .toLongLong());
    }
    void somaQueEstouraFalha() {
        banco_->executa("CREATE TABLE Somas (Valor REAL)");
        // Each amount is 9e18 in ten-thousandths, which still fits a 64-bit integer with its limit
        // near 9.22e18. The two together do not, and the sum must fail rather than wrap round or
        // turn into an inexact real.
        banco_->executa("INSERT INTO Somas VALUES (9e14), (9e14)");
        QVERIFY_THROWS_EXCEPTION(ErroBanco, banco_->valor("SELECT SOMADM(Valor) FROM Somas"));
        QVERIFY_THROWS_EXCEPTION(
            ErroBanco, banco_->valor("SELECT SUM(CAST(ROUND(COALESCE(Valor, 0) * 10000) AS INTEGER)) FROM Somas"));
    }

    void ligacao_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("true is -1") << QVariant(true) << "integer"
                                    << "-1";
        QTest::newRow("false is 0") << QVariant(false) << "integer"
                                    << "0";
        // 123456 cents are 1234.56, stored as 12345600 ten-thousandths: two more digits than the
        // cents, and always an integer.
        QTest::newRow("money in ten-thousandths") << QVariant::fromValue(Moeda::deCentavos(123456)) << "integer"
                                                  << "12345600";
        QTest::newRow("negative money") << QVariant::fromValue(Moeda::deDezMilesimos(-5)) << "integer"
                                        << "-5";
        QTest::newRow("date as ISO text") << QVariant(QDate(2009, 8, 31)) << "text"
                                          << "2009-08-31";
        QTest::newRow("invalid date is NULL") << QVariant(QDate()) << "null"
                                              << "";
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2009, 8, 31), QTime(14, 5, 0))) << "text"
                                       << "2009-08-31 14:05:00";
        QTest::newRow("null variant is NULL") << QVariant() << "null"
                                              << "";
        // The leading zeros survive only because Valor has no declared type; a numeric column
        // would have turned "0012" into 12.
        QTest::newRow("text stays text") << QVariant("0012") << "text"
                                         << "0012";
        QTest::newRow("real") << QVariant(2.5) << "real"
                              << "2.5";
    }
    void ligacao() {
        QFETCH(QVariant, valor);
        QFETCH(QString, tipo);
        QFETCH(QString, texto);
        banco_->executa("INSERT INTO T (Valor) VALUES (?)", {valor});
        QSqlQuery q = banco_->consulta("SELECT typeof(Valor), Valor FROM T");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), tipo);
        // A null is read as an empty string so that it can be matched with the empty text in the
        // table. The typeof check before it is what tells a null from a stored empty text.
        QCOMPARE(q.value(1).isNull() ? QString() : q.value(1).toString(), texto);
    }

    void errosAoAbrir_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("numero");
        QTest::newRow("missing file") << "faltando" << 3024;
        QTest::newRow("missing folder") << "pasta" << 3043;
        QTest::newRow("text file") << "texto" << 3049;
        // SQLite by itself takes a file of zero bytes for a new, empty database. Opening must
        // therefore refuse it explicitly, or a data file cut down to nothing would pass for a
        // valid one without tables.
        QTest::newRow("empty file") << "vazio" << 3049;
        QTest::newRow("damaged schema page") << "danificado" << 3049;
    }
    void errosAoAbrir() {
        QFETCH(QString, caso);
        QFETCH(int, numero);
        QString arquivo = pasta_.filePath(caso + ".mdb");
        if (caso == "pasta") {
            arquivo = pasta_.filePath("nao/existe/Empresa.mdb");
        } else if (caso == "texto" || caso == "vazio") {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (caso == "texto") f.write(QByteArray(4096, 'x'));
        } else if (caso == "danificado") {
            {
                auto b = BancoDados::abre(arquivo, true);
                b->executa("CREATE TABLE A (x)");
                b->executa("INSERT INTO A VALUES (1)");
            }
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(100); // the header stays; the schema page behind it is overwritten
            f.write(QByteArray(3000, '\xA5'));
        }
        // The planted file is closed by now, both the connection of the inner block and any handle
        // still to flush being separate matters: what counts is that opening alone must raise the
        // number, with no query run.
        QCOMPARE(comum::teste::NumeroDoErro([&] { BancoDados::abre(arquivo); }), numero);
    }

    void errosAoGravar_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("parametros");
        QTest::addColumn<int>("numero");
        QTest::newRow("value too long for its column")
            << "INSERT INTO T (Nome) VALUES (?)" << QVariantList{"12345678901"} << 3163;
        QTest::newRow("duplicate") << "INSERT INTO T (Chave) VALUES (?)" << QVariantList{"um"} << 3022;
        // The row inserted first received code 1 from the counter, so giving 1 by hand collides
        // with the primary key. It must report the same number as the UNIQUE column does.
        QTest::newRow("duplicate counter") << "INSERT INTO T (Codigo) VALUES (1)" << QVariantList{} << 3022;
        QTest::newRow("unknown table") << "SELECT * FROM Nada" << QVariantList{} << 3001;
    }
    void errosAoGravar() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, parametros);
        QFETCH(int, numero);
        banco_->executa("INSERT INTO T (Nome, Chave) VALUES ('ok', 'um')");
        QCOMPARE(comum::teste::NumeroDoErro([&] { banco_->executa(sql, parametros); }), numero);
        // Only the first row remains: a refused statement leaves nothing behind.
        QCOMPARE(banco_->valor("SELECT count(*) FROM T").toInt(), 1);
    }

    // The other connection holds the write lock through its open transaction. Beginning a
    // transaction must ask for that lock at once, so the refusal comes from the constructor of
    // Transacao and not from some later write.
    void bloqueadoPorOutro() {
        auto outro = BancoDados::abre(pasta_.filePath("t.db"));
        Transacao t(*outro);
        outro->executa("INSERT INTO T (Nome) VALUES ('outro')");
        // Keeps the wait for the lock to 50 ms, so the refusal comes quickly.
        banco_->executa("PRAGMA busy_timeout = 50");
        QCOMPARE(comum::teste::NumeroDoErro([&] { Transacao minha(*banco_); }), 3260);
        // A constructor that throws gets no destructor call, so nothing would lower the level
        // later. It has to be 0 already, or the next transaction would believe itself nested.
        QCOMPARE(banco_->nivelTransacao(), 0);
    }

    void anexa() {
        // The space and the apostrophes are deliberate: the path has to reach the ATTACH statement
        // as one text, with the quotes in it kept.
        const QString arquivo = pasta_.filePath("arq 'morto' 2009.mdb");
        {
            auto morto = BancoDados::abre(arquivo, true);
            morto->executa("CREATE TABLE T (Codigo INTEGER PRIMARY KEY, Nome TEXT)");
        }
        banco_->executa("INSERT INTO T (Nome) VALUES ('a'), ('b')");
        banco_->anexa(arquivo, "arq");
        banco_->executa("INSERT INTO arq.T SELECT Codigo, Nome FROM main.T");
        banco_->desanexa("arq");
        QCOMPARE(BancoDados::abre(arquivo)->valor("SELECT count(*) FROM T").toInt(), 2);
        // The name of an attached database is an identifier and cannot be bound as a value.
        // Anything that is no plain name is refused with 3000, and the last check shows that T is
        // still there.
        QCOMPARE(comum::teste::NumeroDoErro([&] { banco_->anexa(arquivo, "x; DROP TABLE T"); }), 3000);
        // The name "arq" is free again after the detach, so the only obstacle is the absent file.
        // It must be reported as 3024 and not be created empty, as a plain ATTACH may do.
        QCOMPARE(comum::teste::NumeroDoErro([&] { banco_->anexa(pasta_.filePath("nada.mdb"), "arq"); }), 3024);
        QVERIFY(banco_->existeTabela("T"));
    }

    // A remembered read is run again once anything could have changed its value: random() tells a
    // value read afresh from one remembered.
    void valorLembradoSegueOArquivo_data() {
        QTest::addColumn<int>("mudanca");
        QTest::addColumn<bool>("lidoDeNovo");
        QTest::newRow("nada mudou") << 0 << false;
        QTest::newRow("linha gravada por esta conexão") << 1 << true;
        QTest::newRow("linha gravada por outro PC") << 2 << true;
        QTest::newRow("tabela criada") << 3 << true;
        QTest::newRow("arquivo anexado") << 4 << true;
        QTest::newRow("leitura sem mudança no meio") << 5 << false;
    }
    void valorLembradoSegueOArquivo() {
        QFETCH(int, mudanca);
        QFETCH(bool, lidoDeNovo);
        // The count is multiplied by 0, so it never alters the random number, yet it makes the
        // read depend on T and gives the statement a parameter to bind.
        const QString sql = QStringLiteral("SELECT random() + 0 * (SELECT count(*) FROM T WHERE Valor = ?)");
        const QVariant antes = banco_->valorLembrado(sql, {1});
        // Opened after the first read and in all the rows, so merely opening a second connection
        // must not count as a change: the row where nothing happens expects the remembered value.
        auto outro = BancoDados::abre(pasta_.filePath("t.db"));
        switch (mudanca) {
        case 1:
            banco_->executa("INSERT INTO T (Nome) VALUES ('meu')");
            break;
        case 2:
            // Another connection to the same file plays the other PC. The first connection is told
            // nothing and has to notice the change from the file.
            outro->executa("INSERT INTO T (Nome) VALUES ('outro')");
            break;
        case 3:
            banco_->executa("CREATE TABLE U (x)");
            break;
        case 4: {
            const QString arquivo = pasta_.filePath("anexo.mdb");
            BancoDados::abre(arquivo, true)->executa("CREATE TABLE V (x)");
            banco_->anexa(arquivo, "anexo");
            break;
        }
        // Ordinary reads on both connections must leave the remembered value in use.
        case 5:
            banco_->valor("SELECT count(*) FROM T");
            outro->valor("SELECT count(*) FROM T");
            break;
        }
        QCOMPARE(banco_->valorLembrado(sql, {1}) != antes, lidoDeNovo);
        // Other values, and the same one of another type, are other reads.
        QVERIFY(banco_->valorLembrado(sql, {2}) != antes);
        // The text "1" and the number 1 are kept apart, since SQLite can compare them differently
        // and a shared answer could be wrong for one of them.
        QVERIFY(banco_->valorLembrado(sql, {QStringLiteral("1")}) != banco_->valorLembrado(sql, {1}));
    }

    // The whole-file check, spread over threads, against the engine's own single pass: each planted
    // fault is found by both, a sound file passes both. Some faults lie between two tables (a page
    // used by both, pages nobody uses) or in the free list, where no table's own check looks.
    void verificacaoComoADoMotor_data() {
        QTest::addColumn<int>("falha");
        QTest::addColumn<bool>("integro");
        QTest::newRow("íntegro, com páginas livres") << 0 << true;
        QTest::newRow("página de tabela rasgada") << 1 << false;
        QTest::newRow("página de índice rasgada") << 2 << false;
        QTest::newRow("páginas livres fora da lista") << 3 << false;
        QTest::newRow("lista livre contando a mais") << 4 << false;
        QTest::newRow("página de duas tabelas") << 5 << false;
        QTest::newRow("nulo em coluna obrigatória") << 6 << false;
        QTest::newRow("continuação de linha longa rasgada") << 7 << false;
    }
    void verificacaoComoADoMotor() {
        QFETCH(int, falha);
        QFETCH(bool, integro);
        const QString arquivo = pasta_.filePath("exame.db");
        QFile::remove(arquivo);
        qint64 pagina = 0;
        {
            auto b = BancoDados::abre(arquivo, true);
            // The faults are aimed with dbstat, a table that SQLite offers only when built with
            // it. Checking here stops the test at its cause instead of at a page that could not be
            // found.
            QVERIFY(b->valor("SELECT 1 FROM pragma_module_list WHERE name = 'dbstat'").isValid());
            b->executa("CREATE TABLE A (Codigo INTEGER PRIMARY KEY, Nome TEXT COLLATE PTBR, Texto TEXT)");
            b->executa("CREATE TABLE B (Codigo INTEGER PRIMARY KEY, Nome TEXT NOT NULL, Valor)");
            b->executa("CREATE TABLE C (x)");
            b->executa("CREATE INDEX ixA ON A (Nome)");
            b->executa("CREATE INDEX ixB ON B (Nome, Valor)");
            // One transaction around the 6000 inserts, so the file is committed once and not per
            // row.
            Transacao t(*b);
            for (int i = 0; i < 3000; ++i) {
                // One text in fifty has 9000 characters, long enough to run over into overflow
                // pages. These are the pages that the last fault tears.
                b->executa(
                    "INSERT INTO A (Nome, Texto) VALUES (?, ?)",
                    {QStringLiteral("nome %1").arg(i), QString(i % 50 == 0 ? 9000 : 40, QLatin1Char('a' + i % 26))});
                b->executa("INSERT INTO B (Nome, Valor) VALUES (?, ?)", {QStringLiteral("b %1").arg(i), i});
            }
            b->executa("INSERT INTO C (x) VALUES (NULL)");
            t.confirma();
            // Of the 60 long rows, 20 have a code divisible by 3. Deleting them releases their
            // overflow pages, which fills the free list that two of the faults tamper with.
            b->executa("DELETE FROM A WHERE Codigo % 3 = 0");
            QVERIFY(b->valor("PRAGMA freelist_count").toInt() > 0);
            pagina = b->valor("PRAGMA page_size").toLongLong();
        }
        // Each question opens a connection of its own that closes with the statement, so none is
        // open when the bytes of the file are overwritten.
        const auto paginaDe = [&](const char* sql) {
            return BancoDados::abre(arquivo)->valor(QString::fromLatin1(sql)).toLongLong();
        };
        const auto escreve = [&](qint64 posicao, const QByteArray& bytes) {
            QFile f(arquivo);
            // ReadWrite keeps the existing content; WriteOnly alone would empty the file on
            // opening.
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(posicao));
            QCOMPARE(f.write(bytes), bytes.size());
        };
        // Past the page's header: what a write cut short leaves.
        const auto rasga = [&](qint64 p, int de = 8) {
            // Pages are counted from 1: with pages of 4096 bytes, page 3 starts at byte 8192, and
            // the filling runs from de bytes after that to the end of the page without touching
            // the next.
            escreve((p - 1) * pagina + de, QByteArray(int(pagina) - de, '\xAB'));
        };
        switch (falha) {
        case 1:
            rasga(paginaDe("SELECT pageno FROM dbstat WHERE name = 'B' AND pagetype = 'leaf' LIMIT 1 OFFSET 3"));
            break;
        case 2:
            rasga(paginaDe("SELECT pageno FROM dbstat WHERE name = 'ixA' AND pagetype = 'leaf' LIMIT 1 OFFSET 2"));
            break;
        case 3:
            // In the SQLite header the first page of the free list is at byte 32 and the number of
            // free pages at byte 36, four bytes each. With both at zero the list is empty, and the
            // pages it held belong to nobody.
            escreve(32, QByteArray(8, '\0'));
            break;
        case 4: {
            const qint64 livres = paginaDe("PRAGMA freelist_count") + 1;
            // The header keeps numbers with the highest byte first, whatever the machine. A count
            // of 20 is thus rewritten as 21 in the bytes 0, 0, 0, 21, one more than the list
            // really holds.
            escreve(36, QByteArray(1, char(livres >> 24)) + char(livres >> 16) + char(livres >> 8) + char(livres));
            break;
        }
        case 5: {
            auto b = BancoDados::abre(arquivo);
            b->executa("PRAGMA writable_schema = ON");
            // Both indexes now start at the same root page. The pages of ixA are reached twice,
            // and those that belonged to ixB are reached by nobody.
            b->executa("UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master WHERE name = 'ixA') "
                       "WHERE name = 'ixB'");
            break;
        }
        case 6: {
            auto b = BancoDados::abre(arquivo);
            b->executa("PRAGMA writable_schema = ON");
            // Only the text of the table's definition changes. The null stored in C earlier now
            // breaks a rule that the table seems always to have had, while its pages remain well
            // formed.
            b->executa("UPDATE sqlite_master SET sql = 'CREATE TABLE C (x NOT NULL)' WHERE name = 'C'");
            b->executa("PRAGMA writable_schema = OFF");
            break;
        }
        case 7:
            // An overflow page has no table header to spare. Filling from byte 0 also destroys the
            // link to the next page of the chain, which stands in its first four bytes.
            rasga(paginaDe("SELECT pageno FROM dbstat WHERE name = 'A' AND pagetype = 'overflow' LIMIT 1 OFFSET 5"), 0);
            break;
        }
        // A fault may show as a report other than "ok" or as an exception, already on opening or
        // during the check. Both count as not sound.
        const auto umaPassada = [&] {
            try {
                return BancoDados::abre(arquivo)->valor("PRAGMA quick_check").toString() == QLatin1String("ok");
            } catch (const ErroBanco&) {
                return false;
            }
        };
        // The engine is asked first, which proves that the planted fault really is one before the
        // threaded check is held to the same answer.
        QCOMPARE(umaPassada(), integro);
        QCOMPARE(BancoDados::abre(arquivo)->integro(), integro);
    }

    // A job cancelled during the whole-file check: the check stops and fails as the cancel, never as
    // damage, whether the wait on the check's threads or a statement of the connection hears it.
    void verificacaoCanceladaNaoEhDano_data() {
        QTest::addColumn<bool>("abertoNoAcompanhamento");
        QTest::newRow("na espera dos leitores") << false;
        QTest::newRow("na conexão acompanhada") << true;
    }
    void verificacaoCanceladaNaoEhDano() {
        QFETCH(bool, abertoNoAcompanhamento);
        if (QThread::idealThreadCount() < 3) QSKIP("a verificação dividida pede ao menos três núcleos");
        // Static, so that the notice function can count without capturing anything. A static keeps
        // its value between data rows, hence the reset that follows.
        static int avisos = 0;
        avisos = 0;
        const auto avisoAnterior = BancoDados::defineAvisoDanificado([](const QString&) { ++avisos; });
        const QString arquivo = pasta_.filePath("cancelada.db");
        // Built for the first data row and found again by the second, since init removes only
        // t.db. Each table gets 150000 texts of 120 characters, about 18 MB, and its index holds
        // them once more, so the check lasts long enough to be interrupted.
        if (!QFile::exists(arquivo)) {
            auto b = BancoDados::abre(arquivo, true);
            b->executa("CREATE TABLE A (Codigo INTEGER PRIMARY KEY, Texto TEXT)");
            b->executa("CREATE TABLE B (Codigo INTEGER PRIMARY KEY, Texto TEXT)");
            b->executa("CREATE INDEX ixA ON A (Texto)");
            b->executa("CREATE INDEX ixB ON B (Texto)");
            for (const char* t : {"A", "B"})
                b->executa(
                    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150000) "
                                   "INSERT INTO %1 (Texto) SELECT hex(randomblob(60)) FROM n")
                        .arg(QLatin1String(t)));
        }
        for (bool integro : {false, true}) {
            // The order of opening is what the data row varies: this connection exists before the
            // watcher does, while the other case opens it with the watcher already in place.
            std::unique_ptr<BancoDados> antes = abertoNoAcompanhamento ? nullptr : BancoDados::abre(arquivo);
            int chamadas = 0;
            // The first call lets the work go on and the second returns false, so the cancel
            // arrives once the work has begun.
            comum::AcompanhaMotor acompanha([&] { return ++chamadas < 2; });
            auto b = antes ? std::move(antes) : BancoDados::abre(arquivo);
            bool cancelada = false;
            try {
                if (integro) b->integro();
                else b->examinaInteiro();
            } catch (const ErroBanco& e) {
                // 3049 is the number for a damaged file, so any other error is accepted here. The
                // check on interrompido below then ties that error to the cancel.
                cancelada = e.numero() != 3049;
            }
            QVERIFY2(cancelada, integro ? "integro()" : "examinaInteiro()");
            QVERIFY(acompanha.interrompido());
        }
        QCOMPARE(avisos, 0);
        // The notice function is shared by all connections, so the previous one is put back for
        // the tests that follow.
        BancoDados::defineAvisoDanificado(avisoAnterior);
        // the file itself is sound
        QVERIFY(BancoDados::abre(arquivo)->integro());
    }

    void transacaoFalhaNaoDeixaNada() {
        try {
            Transacao t(*banco_);
            banco_->executa("INSERT INTO T (Nome) VALUES ('a')");
            // The text has 13 characters against the limit of 10. The exception leaves the block
            // before confirma, and the destructor of t undoes the first insert as well, before the
            // handler runs.
            banco_->executa("INSERT INTO T (Nome) VALUES ('longo demais!')");
            t.confirma();
        } catch (const ErroBanco& e) {
            QCOMPARE(e.numero(), 3163);
        }
        QCOMPARE(banco_->valor("SELECT count(*) FROM T").toInt(), 0);
        QCOMPARE(banco_->nivelTransacao(), 0);
    }

    void transacoesAninhadas_data() {
        QTest::addColumn<bool>("confirmaInterna");
        QTest::addColumn<bool>("confirmaExterna");
        QTest::addColumn<QStringList>("ficam");
        QTest::newRow("both confirmed") << true << true << QStringList{"externa", "interna"};
        QTest::newRow("inner undone, outer kept") << false << true << QStringList{"externa"};
        // Confirming the inner transaction only hands its rows to the outer one. Nothing is final
        // until the outermost is confirmed, so undoing that one removes both rows.
        QTest::newRow("outer undone takes the inner") << true << false << QStringList{};
        QTest::newRow("none") << false << false << QStringList{};
    }
    void transacoesAninhadas() {
        QFETCH(bool, confirmaInterna);
        QFETCH(bool, confirmaExterna);
        QFETCH(QStringList, ficam);
        {
            Transacao externa(*banco_);
            banco_->executa("INSERT INTO T (Nome) VALUES ('externa')");
            {
                Transacao interna(*banco_);
                // The level counts the open transactions, the inner one included. It falls by one
                // as each block ends, confirmed or not, and has to be back at 0 before a new
                // outermost transaction can start.
                QCOMPARE(banco_->nivelTransacao(), 2);
                banco_->executa("INSERT INTO T (Nome) VALUES ('interna')");
                if (confirmaInterna) interna.confirma();
            }
            QCOMPARE(banco_->nivelTransacao(), 1);
            if (confirmaExterna) externa.confirma();
        }
        QCOMPARE(banco_->nivelTransacao(), 0);
        QStringList nomes;
        QSqlQuery q = banco_->consulta("SELECT Nome FROM T ORDER BY Codigo");
        while (q.next())
            nomes << q.value(0).toString();
        QCOMPARE(nomes, ficam);
        // The connection is usable for a new transaction afterwards.
        Transacao outra(*banco_);
        outra.confirma();
    }
};

// Runs the tests with a core application and no display, as nothing here needs a window.
QTEST_GUILESS_MAIN(TstBanco)
#include "tst_banco.moc"
