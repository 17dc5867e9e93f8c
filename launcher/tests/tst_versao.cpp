// The version file's block rules and the comparison of versions.
#include "core/ArquivoVersao.h"
#include "core/Partida.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace menu;

namespace {

// One published entry: eight mark lines around the version, date, comment and importance.
QByteArray Entrada(const QByteArray& versao, const QByteArray& data, const QByteArray& comentario,
                   const QByteArray& importancia) {
    return "[Versao]\r\n" + versao + "\r\n[Livre]\r\nnada\r\n[Data]\r\n" + data + "\r\n[Comentario]\r\n" + comentario +
           "\r\n[Livre]\r\n\r\n[Importancia]\r\n" + importancia + "\r\n[Fim]\r\nfim\r\n[Fim]\r\n";
}

// The two-line comment shows that a block may span lines and keeps the line break between them.
QByteArray NovaComum() {
    return Entrada("4.0.10", "05-09-2009", "Corrige o caixa.\r\nNovo relatorio.", "Alta");
}

} // namespace

// The tests climb from the file to the verdict: blocks and fields of the version file, then the
// order of two versions, then the conclusion drawn from both. Only the first group touches the
// disk, through Grava().
class TesteVersao : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Each call overwrites the same file in a folder shared by the whole class, so a test must
    // read before writing again. The QFile closes when the function returns, which puts the
    // content on disk before the caller opens it.
    QString Grava(const QByteArray& conteudo) {
        const QString arquivo = dir_.filePath(QStringLiteral("Atualizacao.txt"));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(conteudo);
        return arquivo;
    }

private Q_SLOTS:
    // secoes is the number of marks minus one: 8 marks give 7. Counting from there, the version is
    // block secoes-5, the date secoes-3, the comment secoes-2 and the importance secoes itself.
    // With 7 these are blocks 2, 4, 5 and 7.
    void leNovaVersao_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<int>("secoes");
        QTest::addColumn<QString>("versao");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("comentario");
        QTest::addColumn<QString>("importancia");

        const QString data = "05-09-2009\r\n", comentario = "Corrige o caixa.\r\nNovo relatorio.\r\n",
                      importancia = "Alta\r\n";
        QTest::newRow("one entry") << NovaComum() << 7 << "4.0.10" << data << comentario << importancia;
        // Sixteen marks give 15, so the version is block 10, between the newest entry's first two
        // marks. The loose line falls in block 9, which is not read.
        QTest::newRow("older entries before the newest")
            << Entrada("4.0.8", "01-01-2009", "Antiga.", "Baixa") + "linha solta\r\n" + NovaComum() << 15 << "4.0.10"
            << data << comentario << importancia;
        // Results carry CRLF whatever the file used, so the expected strings stay the same for LF
        // and for a doubled CR.
        QTest::newRow("LF line ends") << QByteArray(NovaComum()).replace("\r\n", "\n") << 7 << "4.0.10" << data
                                      << comentario << importancia;
        QTest::newRow("CR doubled by an ASCII transfer")
            << QByteArray(NovaComum()).replace("\r\n", "\r\r\n") << 7 << "4.0.10" << data << comentario << importancia;
        // Removes the final CRLF: the closing [Fim] must still count as a mark without a line end.
        QTest::newRow("last line without its end")
            << NovaComum().chopped(2) << 7 << "4.0.10" << data << comentario << importancia;
        // The version is the first line of its block with the blanks trimmed, and the second line
        // is dropped. The other fields keep their line ends.
        QTest::newRow("version with blanks and a second line")
            << Entrada("  4.1.0  \r\nsegunda linha", "d", "c", "i") << 7 << "4.1.0"
            << "d\r\n"
            << "c\r\n"
            << "i\r\n";
        // mid(10) cuts "[Versao]" and its CRLF. Seven marks give 6, so the version is block 1, the
        // text before the first mark.
        QTest::newRow("exactly seven marks: version before the first mark")
            << NovaComum().mid(10) << 6 << "4.0.10" << data << comentario << importancia;
        // Also cuts the version and the first [Livre] with its line end, 9 characters. Six marks
        // give 5, so the version would be block 0, which does not exist, while the date is still
        // found in block 2.
        QTest::newRow("six marks: no version")
            << NovaComum().mid(NovaComum().indexOf("[Livre]") + 9) << 5 << "" << data << comentario << importancia;
        QTest::newRow("blank version block") << Entrada("     ", "d", "c", "i") << 7 << ""
                                             << "d\r\n"
                                             << "c\r\n"
                                             << "i\r\n";
        QTest::newRow("empty version block")
            << QByteArray("[Versao]\r\n[Livre]\r\nnada\r\n[Data]\r\nd\r\n[Comentario]\r\nc\r\n[Livre]\r\n"
                          "[Importancia]\r\ni\r\n[Fim]\r\n[Fim]\r\n")
            << 7 << ""
            << "d\r\n"
            << "c\r\n"
            << "i\r\n";
        // No marks gives -1, and every block number counted back from it is out of range, so all
        // the fields come out empty.
        QTest::newRow("empty file") << QByteArray() << -1 << ""
                                    << ""
                                    << ""
                                    << "";
        QTest::newRow("no mark lines") << QByteArray("4.0.10\r\nqualquer\r\n") << -1 << ""
                                       << ""
                                       << ""
                                       << "";
        // Cut after the newest entry's comment: the blocks counted from the end fall on the older
        // entry, whose comment then stands where the version should.
        const QByteArray duas = Entrada("4.0.8", "01-01-2009", "Antiga.", "Baixa") + NovaComum();
        // Eleven marks remain, so secoes is 10 and the version comes from block 5, the older
        // entry's comment. The date comes from block 7, the comment from block 8 and the
        // importance from block 10, which holds the real version.
        QTest::newRow("truncated") << duas.left(duas.lastIndexOf("[Comentario]")) << 10 << "Antiga."
                                   << "Baixa\r\n"
                                   << "fim\r\n"
                                   << "4.0.10\r\n";
    }

    void leNovaVersao() {
        QFETCH(QByteArray, conteudo);
        const QString arquivo = Grava(conteudo);
        QFETCH(int, secoes);
        // QCOMPARE needs both sides of the same type, hence the cast to the long that ContaSecoes
        // returns.
        QCOMPARE(ContaSecoes(arquivo), static_cast<long>(secoes));
        const NovaVersao v = LeNovaVersao(arquivo);
        QTEST(v.versao, "versao");
        QTEST(v.data, "data");
        QTEST(v.comentario, "comentario");
        QTEST(v.importancia, "importancia");
    }

    // Valid block numbers run from 1 to the number of marks, here 8. Outside that range the result
    // is an empty string, not an error.
    void leSecaoForaDosLimites() {
        const QString arquivo = Grava(NovaComum());
        QCOMPARE(LeSecao(arquivo, 0), QString());
        QCOMPARE(LeSecao(arquivo, -3), QString());
        QCOMPARE(LeSecao(arquivo, 9), QString());
        QCOMPARE(LeSecao(arquivo, 1), QString());       // nothing before the first mark
        QCOMPARE(LeSecao(arquivo, 6), QString("\r\n")); // an empty line is a line: not blank
        const QString ausente = dir_.filePath(QStringLiteral("nao_existe.txt"));
        // A missing file counts 0, unlike the -1 of a file that exists but has no marks.
        QCOMPARE(ContaSecoes(ausente), 0L);
        QCOMPARE(LeSecao(ausente, 2), QString());
        QCOMPARE(LeNovaVersao(ausente).versao, QString());
    }

    void blocoDeBrancosNaoEhVazio() {
        // Lines of blanks keep their line ends, so the block is not blank.
        const QString arquivo = Grava("[a]\r\n   \r\n  \r\n[b]\r\n");
        // [a] and [b] serve as marks too, so the names between the brackets do not matter for
        // counting. The trimming seen in the "blank version block" row belongs to LeNovaVersao,
        // not to LeSecao.
        QCOMPARE(LeSecao(arquivo, 2), QString("   \r\n  \r\n"));
    }

    void comparaVersoes_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<int>("resultado");
        struct Caso {
            const char* nome;
            const char* a;
            const char* b;
            bool valida;
            int resultado;
        };
        // Parts compare as numbers: in 4.0.10 against 4.0.9 the 10 wins, where comparing text
        // would put 9 first. The 23-digit part does not fit in 64 bits, so it must not wrap to a
        // small value. Letters after the numbers make a suffix, which ranks below the bare
        // version: 4.0.x is older than 4.0. A text that is no version gives valida false and
        // result 0.
        const Caso casos[] = {
            {"4.0.10 over 4.0.9", "4.0.10", "4.0.9", true, 1},
            {"equal", "4.0.1", "4.0.1", true, 0},
            {"minor decides", "4.1", "4.0.99", true, 1},
            {"missing part is 0", "4.0", "4.0.0", true, 0},
            {"leading zeros", "04.00.010", "4.0.10", true, 0},
            {"huge number", "99999999999999999999999.0", "4.0.1", true, 1},
            {"blanks around the version", " 4.0.2 ", "4.0.2", true, 0},
            {"blanks around parts", " 4 . 0 . 2 ", "4.0.1", true, 1},
            {"final dot", "4.0.2.", "4.0.2", true, 0},
            {"empty part is 0", "4..2", "4.0.2", true, 0},
            {"v prefix", "v4.0.3", "4.0.2", true, 1},
            {"V prefix and a blank", "V 4.0.3", "4.0.3", true, 0},
            // A suffix never outweighs the numbers.
            {"beta of a newer version", "4.0.2 beta", "4.0.1", true, 1},
            {"beta of an older version", "4.0.2 beta", "4.0.3", true, -1},
            {"4.0.10 beta over 4.0.9", "4.0.10 beta", "4.0.9", true, 1},
            // Between equal numbers the release is the newest, then the suffixes in order.
            {"release over its beta", "4.0.2", "4.0.2 beta", true, 1},
            {"release over its candidate", "4.0.2", "4.0.2rc1", true, 1},
            {"suffix joined or apart", "4.0.2beta", "4.0.2 beta", true, 0},
            {"suffix after a tab", "4.0.2\tbeta", "4.0.2 beta", true, 0},
            {"suffix in capitals", "4.0.2 BETA", "4.0.2 beta", true, 0},
            {"suffix after a dash", "4.0.2-rc1", "4.0.2 rc 1", true, 0},
            {"beta before rc", "4.0.2 beta", "4.0.2 rc", true, -1},
            {"beta 10 after beta 9", "4.0.2 beta 10", "4.0.2 beta 9", true, 1},
            {"beta 2 after beta", "4.0.2 beta 2", "4.0.2 beta", true, 1},
            {"letters after a dot", "4.0.x", "4.0", true, -1},
            {"empty", "", "4.0.1", false, 0},
            {"blanks only", "   ", "4.0.1", false, 0},
            {"word before the number", "versao 4.0.2", "4.0.1", false, 0},
            {"only a v", "v", "4.0.1", false, 0},
            {"negative", "4.0.-1", "4.0.1", false, 0},
            {"a date", "2009-09-05", "4.0.1", false, 0},
            {"number after a blank", "4.0.2 5", "4.0.1", false, 0},
            {"words", "Corrige o caixa.", "4.0.1", false, 0},
        };
        for (const Caso& c : casos)
            QTest::newRow(c.nome) << QString::fromUtf8(c.a) << QString::fromUtf8(c.b) << c.valida << c.resultado;
    }

    void comparaVersoes() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        // Starts false so that a comparison that never sets it cannot pass for a valid one.
        bool ok = false;
        const int r = ComparaVersoes(a, b, &ok);
        QTEST(ok, "valida");
        QTEST(r, "resultado");
        // Swapping the sides must flip the sign, so each valid row also tests the opposite order:
        // 4.0.9 against 4.0.10 has to give -1. Invalid pairs are left out, since their 0 does not
        // mean equal.
        if (ok) QCOMPARE(ComparaVersoes(b, a), -r);
    }

    // All rows are judged against 4.0.9, the version in use given in conclusao().
    void conclusao_data() {
        QTest::addColumn<bool>("erro");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<int>("conclusao");
        QTest::newRow("newer") << false << "4.0.10" << int(Conclusao::NovaVersao);
        QTest::newRow("same") << false << "4.0.9" << int(Conclusao::MaisRecente);
        QTest::newRow("older") << false << "3.9.20" << int(Conclusao::MaisRecente);
        QTest::newRow("newer beta") << false << "4.0.10 beta" << int(Conclusao::NovaVersao);
        // Equal numbers, but a beta comes before its release, so it is not offered to someone who
        // already has 4.0.9.
        QTest::newRow("beta of the version in use") << false << "4.0.9 beta" << int(Conclusao::MaisRecente);
        QTest::newRow("newer, written with v and a final dot") << false << "v4.0.10." << int(Conclusao::NovaVersao);
        // The failed connection decides first: 9.0.0 would be newer, but it was left by an earlier
        // download.
        QTest::newRow("connection failed, newer copy left from before")
            << true << "9.0.0" << int(Conclusao::ErroConexao);
        QTest::newRow("no version in the file") << false << "" << int(Conclusao::ErroConexao);
        // Text that is no version counts as a failed check, not as being up to date. A truncated
        // file can produce it, as the "truncated" row shows with a comment landing in the
        // version's place.
        QTest::newRow("absurd version") << false << "Corrige o caixa." << int(Conclusao::ErroConexao);
    }

    void conclusao() {
        QFETCH(bool, erro);
        QFETCH(QString, nova);
        ResultadoVerificacao r;
        r.erroConexao = erro;
        r.nova.versao = nova;
        QTEST(int(Conclui(r, QStringLiteral("4.0.9"))), "conclusao");
    }
};

// No widgets or pictures are involved, so a QCoreApplication is enough and the tests run without a
// display.
QTEST_GUILESS_MAIN(TesteVersao)
#include "tst_versao.moc"
