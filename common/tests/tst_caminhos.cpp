/*
 * Checks how Windows-style paths are mapped onto a real folder tree: separators become slashes,
 * parts that exist take their spelling on disk, and parts that do not exist keep the spelling they
 * were given. initTestCase builds the tree once through cria and the table-driven tests afterwards
 * only read it, so many expected values depend on exactly which entries were created there. The
 * separator test differs in that it works on plain strings that need not exist. The existence
 * tests count only visible files, whether named outright or through a wildcard.
 */
#include "core/Caminhos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace comum;

// A data folder laid out as an installation has it, with names in their own letter case.
class TstCaminhos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void resolveCaminho_data();
    void resolveCaminho();
    void pastaEscritaComOutraCaixa();
    void pastaComBarra_data();
    void pastaComBarra();
    void arquivoExiste_data();
    void arquivoExiste();
    void caminhoVazioNaoExiste();

private:
    void cria(const QString& relativo);
    // Deletes itself with its contents when the test object goes away, so no test has to clean up.
    QTemporaryDir raiz_;
};

// The parent folders are made first because opening a file for writing does not create them.
void TstCaminhos::cria(const QString& relativo) {
    const QString caminho = raiz_.filePath(relativo);
    QVERIFY(QDir().mkpath(QFileInfo(caminho).path()));
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // No test reads the content; only names and kinds of entries matter.
    f.write("x");
}

void TstCaminhos::initTestCase() {
    QVERIFY(raiz_.isValid());
    cria(QStringLiteral("Dados/Empresa.mdb"));
    cria(QStringLiteral("Dados/Bancos.txt"));
    cria(QStringLiteral("Dados/Arquivo Morto/200903morto.mdb"));
    // The leading dot hides the file on Unix systems, which the two hidden-file rows of
    // arquivoExiste_data rely on.
    cria(QStringLiteral("Dados/.Oculto.mdb"));
    cria(QStringLiteral("Sons/somerro.wav"));
    // A folder with a file's extension, so that a check looking at the name alone would wrongly
    // find a file.
    QVERIFY(QDir(raiz_.path()).mkpath(QStringLiteral("Dados/Pasta.mdb")));
    // Must stay empty: the row "Vazia\\*" needs a folder where even a match-all pattern finds
    // nothing.
    QVERIFY(QDir(raiz_.path()).mkpath(QStringLiteral("Vazia")));
}

void TstCaminhos::resolveCaminho_data() {
    QTest::addColumn<QString>("relativo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("backslash, other case") << "Dados\\empresa.mdb"
                                           << "Dados/Empresa.mdb";
    QTest::newRow("every component in other case") << "dados/ARQUIVO MORTO\\200903MORTO.MDB"
                                                   << "Dados/Arquivo Morto/200903morto.mdb";
    QTest::newRow("lower-case folder as the bank list is named") << "dados\\Bancos.txt"
                                                                 << "Dados/Bancos.txt";
    // DADOS is found as Dados and corrected, but Novo.mdb has no match, so a file about to be
    // created gets the name that was asked for.
    QTest::newRow("missing file keeps its spelling") << "DADOS\\Novo.mdb"
                                                     << "Dados/Novo.mdb";
    // Once Falta is not found nothing below it can be looked up, so the remainder is only joined
    // with slashes.
    QTest::newRow("below a missing folder") << "DADOS\\Falta\\X.mdb"
                                            << "Dados/Falta/X.mdb";
    QTest::newRow("trailing separator kept") << "dados\\"
                                             << "Dados/";
    // The empty component between the two separators is dropped.
    QTest::newRow("doubled separators") << "Dados\\\\empresa.mdb"
                                        << "Dados/Empresa.mdb";
}

void TstCaminhos::resolveCaminho() {
    QFETCH(QString, relativo);
    QFETCH(QString, esperado);
    const QString pasta = raiz_.path() + QStringLiteral("/");
    QCOMPARE(ResolveCaminho(pasta, relativo), pasta + esperado);
    // The folder may come without its trailing separator.
    QCOMPARE(ResolveCaminho(raiz_.path(), relativo), pasta + esperado);
}

void TstCaminhos::pastaEscritaComOutraCaixa() {
    // The data folder read from the path file may itself be written in another case.
    QCOMPARE(ResolveCaminho(raiz_.path() + QStringLiteral("\\DADOS\\"), QStringLiteral("empresa.MDB")),
             raiz_.path() + QStringLiteral("/Dados/Empresa.mdb"));
}

void TstCaminhos::pastaComBarra_data() {
    QTest::addColumn<QString>("pasta");
    QTest::addColumn<QString>("esperado");
    // The leading pair of separators of a network path survives as two slashes, unlike a doubled
    // separator inside a relative path.
    QTest::newRow("backslashes") << "\\\\servidor\\Empresa"
                                 << "//servidor/Empresa/";
    QTest::newRow("already ends in a separator") << "/srv/empresa/"
                                                 << "/srv/empresa/";
    QTest::newRow("ends in a backslash") << "/srv/empresa\\"
                                         << "/srv/empresa/";
    QTest::newRow("no separator") << "/srv/empresa"
                                  << "/srv/empresa/";
    // Adding a slash to an empty folder would turn it into the root of the file system, so it
    // stays empty.
    QTest::newRow("empty") << ""
                           << "";
}

void TstCaminhos::pastaComBarra() {
    QFETCH(QString, pasta);
    QFETCH(QString, esperado);
    QCOMPARE(PastaComBarra(pasta), esperado);
}

void TstCaminhos::arquivoExiste_data() {
    QTest::addColumn<QString>("relativo");
    QTest::addColumn<bool>("existe");
    QTest::newRow("file") << "Dados/Empresa.mdb" << true;
    QTest::newRow("other case and backslashes") << "DADOS\\empresa.MDB" << true;
    QTest::newRow("file in a folder with a blank") << "Dados\\Arquivo Morto\\200903morto.mdb" << true;
    QTest::newRow("missing") << "Dados\\Original.mdb" << false;
    QTest::newRow("folder") << "Dados" << false;
    QTest::newRow("folder named like a file") << "Dados\\Pasta.mdb" << false;
    QTest::newRow("hidden file") << "Dados\\.Oculto.mdb" << false;
    QTest::newRow("wildcard matching files") << "Dados\\*.mdb" << true;
    QTest::newRow("wildcard of another case") << "dados\\*.TXT" << true;
    // The pattern spells out the dot and still must not find the hidden file.
    QTest::newRow("wildcard matching only a hidden file") << "Dados\\.Oc*" << false;
    QTest::newRow("wildcard matching only a folder") << "Dados\\Pasta.*" << false;
    QTest::newRow("wildcard in an empty folder") << "Vazia\\*" << false;
    // The question mark stands for a single character, here the final o of somerro.wav.
    QTest::newRow("question mark") << "Sons\\somerr?.wav" << true;
}

void TstCaminhos::arquivoExiste() {
    QFETCH(QString, relativo);
    QFETCH(bool, existe);
    QCOMPARE(ArquivoExiste(raiz_.path() + QStringLiteral("/") + relativo), existe);
}

void TstCaminhos::caminhoVazioNaoExiste() {
    // An empty name must not match whatever the current folder holds.
    QVERIFY(!ArquivoExiste(QString()));
    // A name made only of blanks counts as empty too.
    QVERIFY(!ArquivoExiste(QStringLiteral("  ")));
}

QTEST_GUILESS_MAIN(TstCaminhos)
#include "tst_caminhos.moc"
