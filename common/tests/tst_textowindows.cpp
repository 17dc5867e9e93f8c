/*
 * Checks the conversion between QString and Windows-1252 or UTF-8 bytes, and the functions that
 * read and write whole text files on top of it. Most cases are tables of raw bytes and expected
 * text; the reading tests pass the bytes through grava, which puts them in a new file of a shared
 * temporary folder. Writing tests go the other way and compare the exact bytes on disk, since
 * reading back alone would hide a wrong line end or encoding. The last test applies the same
 * readers to the bank list in the source tree and is skipped when its folder is not given.
 */
#include "core/TextoWindows.h"
#include "core/VB.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace comum;

class TstTextoWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codificacao_data();
    void codificacao();
    void todosOsBytesVoltamIguais();
    void textoDaSuite_data();
    void textoDaSuite();
    void linhasDeDuasCodificacoes();
    void leLinhas_data();
    void leLinhas();
    void primeiraLinha_data();
    void primeiraLinha();
    void arquivoAusente();
    void gravaComCrLf();
    void gravaAcrescentando();
    void gravaEmPastaInexistenteFalha();
    void listaDeBancosDaInstalacao();

private:
    QString grava(const QByteArray& bytes);
    QTemporaryDir pasta_;
    // Counts the fixtures so that each call of grava gets a name of its own: f1.txt, then f2.txt.
    int arquivos_ = 0;
};

// Writes the bytes untouched, with no text mode that could alter line ends. It returns a value, so
// QVERIFY, which leaves through a plain return, cannot be used here; qFatal stops the run instead.
QString TstTextoWindows::grava(const QByteArray& bytes) {
    const QString nome = pasta_.filePath(QStringLiteral("f%1.txt").arg(++arquivos_));
    QFile f(nome);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write the fixture file");
    return nome;
}

void TstTextoWindows::codificacao_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("volta"); // the text read back
    QTest::newRow("ascii") << "Banco 001" << QByteArray("Banco 001") << "Banco 001";
    QTest::newRow("ção") << "ção" << QByteArray("\xE7\xE3o") << "ção";
    QTest::newRow("euro") << "€ 10" << QByteArray("\x80 10") << "€ 10";
    QTest::newRow("0x80-0x9F signs") << "‰–—“”Ÿ" << QByteArray("\x89\x96\x97\x93\x94\x9F") << "‰–—“”Ÿ";
    QTest::newRow("Latin-1 upper half") << "Ñºªÿ" << QByteArray("\xD1\xBA\xAA\xFF") << "Ñºªÿ";
    // A character with no place in Windows-1252 becomes a question mark. The loss is permanent,
    // which is why the text read back has a column of its own.
    QTest::newRow("outside 1252") << "a中b" << QByteArray("a?b") << "a?b";
    // The emoji takes two UTF-16 units in a QString, yet must give one question mark, not two.
    QTest::newRow("surrogate pair is one mark")
        << QString::fromUtf8("x\xF0\x9F\x98\x80y") << QByteArray("x?y") << "x?y";
}

void TstTextoWindows::codificacao() {
    QFETCH(QString, texto);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, volta);
    QCOMPARE(ParaWindows1252(texto), bytes);
    QCOMPARE(DeWindows1252(bytes), volta);
}

void TstTextoWindows::todosOsBytesVoltamIguais() {
    QByteArray todos;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end. The range takes in the five bytes Windows-1252 leaves unassigned, and these must
    // survive the round trip too.
    for (int i = 0; i < 256; ++i)
        todos.append(static_cast<char>(i));
    QCOMPARE(ParaWindows1252(DeWindows1252(todos)), todos);
}

// What the suite reads: UTF-8 when the bytes are UTF-8, Windows-1252 otherwise, a BOM skipped.
void TstTextoWindows::textoDaSuite_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("texto");
    QTest::newRow("ascii") << QByteArray("/srv/dados/") << "/srv/dados/";
    QTest::newRow("UTF-8") << QByteArray("/home/jo\xC3\xA3o/Escrit\xC3\xB3rio/") << "/home/joão/Escritório/";
    // In UTF-8 the byte E3 opens a three-byte sequence, but a plain o follows it, so the bytes are
    // not valid UTF-8 and the Windows-1252 reading applies.
    QTest::newRow("Windows-1252") << QByteArray("/home/jo\xE3o/Escrit\xF3rio/") << "/home/joão/Escritório/";
    // The literal is split because a hex escape takes in as many hex digits as follow, and the
    // letter d is one: B3 and d would merge into a single escape.
    QTest::newRow("UTF-8 outside 1252") << QByteArray("/srv/\xC5\x81\xC3\xB3"
                                                      "d\xC5\xBA \xC5\x91/")
                                        << "/srv/Łódź ő/";
    QTest::newRow("BOM and UTF-8") << QByteArray("\xEF\xBB\xBF/srv/S\xC3\xA3o/") << "/srv/São/";
    QTest::newRow("BOM alone") << QByteArray("\xEF\xBB\xBF") << "";
    // C3 announces a second byte that is not there, so the text falls back to Windows-1252, where
    // C3 is Ã.
    QTest::newRow("UTF-8 cut in a letter is 1252") << QByteArray("S\xC3") << "SÃ";
    QTest::newRow("1252 euro sign") << QByteArray("\x80 10") << "€ 10";
    QTest::newRow("empty") << QByteArray() << "";
}

void TstTextoWindows::textoDaSuite() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, texto);
    QCOMPARE(DeTexto(bytes), texto);
    bool ok = false;
    // The same bytes must decode alike through a file, and the second line must not leak into the
    // result.
    QCOMPARE(LePrimeiraLinha(grava(bytes + "\r\nlixo"), &ok), texto);
    QVERIFY(ok);
}

// A log an older version began in Windows-1252 and this one went on with in UTF-8 reads whole.
void TstTextoWindows::linhasDeDuasCodificacoes() {
    // E1 makes the file as a whole invalid UTF-8, so the encoding has to be chosen line by line;
    // one choice for the file would garble one of the two lines.
    const QString nome = grava("Usu\xE1rio: \r\nUsu\xC3\xA1rio: \r\n");
    QCOMPARE(LeLinhas(nome), (QStringList{"Usuário: ", "Usuário: "}));
    QVERIFY(GravaLinhas(nome, {"Ação", "Łódź"}));
    QFile f(nome);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // GravaLinhas replaces the old content with UTF-8, adds no BOM, and ends every line with CR
    // LF, the last included.
    QCOMPARE(f.readAll(), QByteArray("A\xC3\xA7\xC3\xA3o\r\n\xC5\x81\xC3\xB3"
                                     "d\xC5\xBA\r\n"));
    QCOMPARE(LeLinhas(nome), (QStringList{"Ação", "Łódź"}));
}

void TstTextoWindows::leLinhas_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("linhas");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("CR alone") << QByteArray("a\rb") << QStringList{"a", "b"};
    QTest::newRow("LF alone") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("blank line inside") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
    // A line end closes a line rather than separating two, so two ends make two lines, the second
    // one empty, while the single end after b in the first row adds none.
    QTest::newRow("empty line after the last") << QByteArray("a\r\n\r\n") << QStringList{"a", ""};
    QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{""};
    // No bytes means no lines, unlike the row above, where a lone line end gives one empty line.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("1252 text") << QByteArray("341:Ita\xFA Unibanco\r\n") << QStringList{"341:Itaú Unibanco"};
    QTest::newRow("blanks kept") << QByteArray(" 1 : x : y \r\n") << QStringList{" 1 : x : y "};
}

void TstTextoWindows::leLinhas() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, linhas);
    // Starting from false shows that the reader itself reports success, also for the empty file.
    bool ok = false;
    QCOMPARE(LeLinhas(grava(bytes), &ok), linhas);
    QVERIFY(ok);
}

void TstTextoWindows::primeiraLinha_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("linha");
    QTest::newRow("up to CR LF") << QByteArray("C:\\Empresa\\\r\nlixo") << "C:\\Empresa\\";
    QTest::newRow("up to LF") << QByteArray("/srv/dados/\nlixo") << "/srv/dados/";
    QTest::newRow("up to CR") << QByteArray("/srv/dados/\rlixo") << "/srv/dados/";
    QTest::newRow("no line end") << QByteArray("/srv/dados/") << "/srv/dados/";
    QTest::newRow("accents") << QByteArray("/srv/Escrit\xF3rio/\r\n") << "/srv/Escritório/";
    // An empty file reads as an empty line with ok true, so callers must look at ok, not at the
    // text, to notice a failed read.
    QTest::newRow("empty") << QByteArray() << "";
}

void TstTextoWindows::primeiraLinha() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, linha);
    bool ok = false;
    QCOMPARE(LePrimeiraLinha(grava(bytes), &ok), linha);
    QVERIFY(ok);
}

void TstTextoWindows::arquivoAusente() {
    // Set to true beforehand, and again before the second call, so that a reader that leaves ok
    // alone on failure is caught.
    bool ok = true;
    QVERIFY(LeLinhas(pasta_.filePath(QStringLiteral("nada.txt")), &ok).isEmpty());
    QVERIFY(!ok);
    ok = true;
    QVERIFY(LePrimeiraLinha(pasta_.filePath(QStringLiteral("nada.txt")), &ok).isEmpty());
    QVERIFY(!ok);
}

void TstTextoWindows::gravaComCrLf() {
    const QString nome = pasta_.filePath(QStringLiteral("Erros.txt"));
    grava(QByteArray()); // an unrelated file in the folder stays as it is
    QVERIFY(GravaLinhasWindows(nome, {"Ação", "€", ""}));
    QFile f(nome);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("A\xE7\xE3o\r\n\x80\r\n\r\n"));
    // Closed before the rewrite so that no open handle of this test gets in its way.
    f.close();
    // A rewrite replaces the content.
    QVERIFY(GravaLinhasWindows(nome, {"x"}));
    QCOMPARE(LeLinhas(nome), QStringList{"x"});
}

void TstTextoWindows::gravaAcrescentando() {
    const QString nome = pasta_.filePath(QStringLiteral("Log.txt"));
    QVERIFY(GravaLinhasWindows(nome, {"um"}, true)); // appending creates a missing file
    QVERIFY(GravaLinhasWindows(nome, {"dois", "três"}, true));
    QFile f(nome);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The second call continues right after the CR LF of the first, with no blank line between.
    QCOMPARE(f.readAll(), QByteArray("um\r\ndois\r\ntr\xEAs\r\n"));
}

void TstTextoWindows::gravaEmPastaInexistenteFalha() {
    QVERIFY(!GravaLinhasWindows(pasta_.filePath(QStringLiteral("sem/pasta.txt")), {"x"}));
    // Neither mode creates the missing folder, although appending does create a missing file.
    QVERIFY(!GravaLinhasWindows(pasta_.filePath(QStringLiteral("sem/pasta.txt")), {"x"}, true));
}

// The bank list an installation carries must import cleanly: every line a number, a colon and
// a name that fits its 75-character column.
void TstTextoWindows::listaDeBancosDaInstalacao() {
    const QString fonte = qEnvironmentVariable("SUITE_SOURCE_DIR");
    if (fonte.isEmpty()) QSKIP("SUITE_SOURCE_DIR is not set");
    const QString nome = fonte + QStringLiteral("/assets/Dados/Bancos.txt");
    QFile f(nome);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(nome));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    // The raw bytes are checked first because LeLinhas accepts a lone CR or LF as a line end and
    // would hide a damaged one.
    for (int i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') QVERIFY2(i > 0 && bytes[i - 1] == '\r', "a line feed without carriage return");
        if (bytes[i] == '\r')
            QVERIFY2(i + 1 < bytes.size() && bytes[i + 1] == '\n', "a carriage return without line feed");
        // Where char is signed, accented bytes are negative and would fail the comparison with
        // 0x20 below.
        const auto b = static_cast<unsigned char>(bytes[i]);
        QVERIFY2(b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D,
                 "a byte Windows-1252 leaves unassigned");
        QVERIFY2(b >= 0x20 || b == '\r' || b == '\n', "a control character");
    }
    const QStringList linhas = LeLinhas(nome);
    QVERIFY(linhas.size() >= 60);
    QSet<int> numeros;
    QMap<int, QString> porNumero;
    for (const QString& linha : linhas) {
        const int dois = linha.indexOf(u':');
        // Above zero rejects both a missing colon, which gives -1, and a line that begins with
        // one.
        QVERIFY2(dois > 0, qPrintable(linha));
        const QString parteNumero = linha.left(dois);
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]{3}$")).match(parteNumero).hasMatch(), qPrintable(linha));
        // Val stops at the colon, so 001:Banco do Brasil gives 1. The check below then also
        // rejects the number 000.
        const int numero = static_cast<int>(Val(linha));
        QVERIFY2(numero > 0, qPrintable(linha));
        QVERIFY2(!numeros.contains(numero), qPrintable(linha));
        numeros.insert(numero);
        const QString nomeBanco = linha.mid(dois + 1);
        QVERIFY2(!nomeBanco.isEmpty() && nomeBanco.size() <= 75, qPrintable(linha));
        QVERIFY2(nomeBanco == nomeBanco.trimmed(), qPrintable(linha));
        porNumero.insert(numero, nomeBanco);
    }
    // A missing number yields an empty string, so this fails without a separate presence check.
    QVERIFY(porNumero.value(1).contains(QStringLiteral("Banco do Brasil")));
    QVERIFY(porNumero.value(104).contains(QStringLiteral("Caixa Econômica Federal")));
    QVERIFY(porNumero.value(341).contains(QStringLiteral("Itaú")));
    QVERIFY(porNumero.value(237).contains(QStringLiteral("Bradesco")));
}

QTEST_GUILESS_MAIN(TstTextoWindows)
#include "tst_textowindows.moc"
