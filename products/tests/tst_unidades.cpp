// The unit rule of the inputs that enter the mixes (cement by weight or bag, aggregates by volume
// or weight, compared exactly) and the lookup of a unit by its trimmed name.
#include "core/BancoDados.h"
#include "core/Unidades.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>

using namespace produtos;

// Qt Test runs the private slots one by one, and a slot whose name ends in `_data` fills the table
// that its namesake reads, one run per row. The unit rule and its messages are called directly
// with plain values, the question runs against fake message boxes, and only the lookup opens a
// database.
class TstUnidades : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Column names and types have to match the QFETCH lines of unidadeCorreta; a mismatch stops
    // the test instead of failing a row.
    void unidadeCorreta_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<bool>("correta");
        QTest::newRow("cement by bag") << "Insumo"
                                       << "Cimento CP II"
                                       << "saco" << true;
        QTest::newRow("cement by kg") << "Insumo"
                                      << "Cimento CP II"
                                      << "kg" << true;
        QTest::newRow("cement by ton") << "Insumo"
                                       << "cimento branco"
                                       << "ton" << true;
        // The unit is compared with its case: "kg" passes for the same cement, "Kg" does not.
        QTest::newRow("cement: Kg is not kg") << "Insumo"
                                              << "Cimento CP II"
                                              << "Kg" << false;
        // The unit is not trimmed before the comparison, so one trailing blank is enough to refuse
        // it.
        QTest::newRow("cement: kg with a blank") << "Insumo"
                                                 << "Cimento CP II"
                                                 << "kg " << false;
        QTest::newRow("cement by m3") << "Insumo"
                                      << "Cimento CP II"
                                      << "m3" << false;
        // The name holds both words. Sand alone would accept m3, so the expected false shows that
        // the cement rule wins.
        QTest::newRow("cement tested before sand") << "Insumo"
                                                   << "Cimento e Areia"
                                                   << "m3" << false;
        QTest::newRow("sand by m3") << "Insumo"
                                    << "Areia Média"
                                    << "m3" << true;
        QTest::newRow("sand by kg") << "Insumo"
                                    << "Areia Média"
                                    << "kg" << false;
        QTest::newRow("stone by ton") << "Insumo"
                                      << " pedra 1 "
                                      << "ton" << true;
        QTest::newRow("gravel by saco") << "Insumo"
                                        << "Brita 2"
                                        << "saco" << false;
        QTest::newRow("pebbles") << "Insumo"
                                 << "Seixo Rolado"
                                 << "unid" << false;
        // "Pedreiro" shares its first letters with "pedra". HH is no aggregate unit, so the
        // expected true shows that those shared letters do not bring in the aggregate rule.
        QTest::newRow("bricklayer is no stone") << "Insumo"
                                                << "Pedreiro"
                                                << "HH" << true;
        // The name starts like a cement and unid is no cement unit; the type "Produto" alone lifts
        // the restriction.
        QTest::newRow("a product is never restricted") << "Produto"
                                                       << "Cimento Cola"
                                                       << "unid" << true;
        QTest::newRow("other input") << "Insumo"
                                     << "Ferro CA60"
                                     << "kg" << true;
    }
    void unidadeCorreta() {
        QFETCH(QString, tipo);
        QFETCH(QString, nome);
        QFETCH(QString, unidade);
        QFETCH(bool, correta);
        QCOMPARE(UnidadeCorreta(tipo, nome, unidade), correta);
    }

    // Code 1 stands for the cement rule and 2 for the aggregate rule. Code 0 means no restriction,
    // so there is neither a unit to propose nor a message to show.
    void mensagens() {
        QCOMPARE(UnidadeProposta(1), QStringLiteral("saco"));
        QCOMPARE(UnidadeProposta(2), QStringLiteral("m3"));
        QVERIFY(UnidadeProposta(0).isEmpty());
        QCOMPARE(MensagemUnidadeErrada(1, "Cimento 32"),
                 QStringLiteral("O insumo Cimento 32 não pode utilizar esta unidade.\r"
                                "As unidades permitidas são: kg, saco ou ton"));
        QCOMPARE(MensagemUnidadeErrada(2, "Areia"), QStringLiteral("O insumo Areia não pode utilizar esta unidade.\r"
                                                                   "As unidades permitidas são: m3 ou ton"));
        QVERIFY(MensagemUnidadeErrada(0, "Viga").isEmpty());
    }

    void perguntaCadastrar_data() {
        QTest::addColumn<int>("resposta");
        // The cast gives the row the int type declared by addColumn, which Qt Test checks when the
        // value is streamed in.
        QTest::newRow("yes") << int(comum::vb::Yes);
        QTest::newRow("no") << int(comum::vb::No);
    }
    void perguntaCadastrar() {
        QFETCH(int, resposta);
        comum::teste::InstalaFalsos falsos;
        // The answer is queued before the call, because the question is asked and answered inside
        // PerguntaCadastrarUnidade.
        falsos.mensagens.respostas << resposta;
        QCOMPARE(PerguntaCadastrarUnidade("fardo"), resposta == comum::vb::Yes);
        const auto& m = falsos.mensagens.ultima();
        QCOMPARE(m.texto,
                 QStringLiteral("A unidade 'fardo' não está cadastrada.\rVocê deseja cadastrar esta unidade?"));
        QCOMPARE(m.titulo, QStringLiteral("Cadastrar nova unidade"));
        // DefaultButton2 with YesNo makes No the default, so Enter alone declines.
        QCOMPARE(m.estilo, comum::vb::YesNo | comum::vb::Information | comum::vb::DefaultButton2);
    }

    void codigoUnidade_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<qint64>("codigo");
        // The test database has to store kg under code 6; the next two rows expect the same code
        // despite blanks and case.
        QTest::newRow("as stored") << "kg" << qint64(6);
        QTest::newRow("blanks around") << "  kg " << qint64(6);
        QTest::newRow("other case") << "KG" << qint64(6);
        QTest::newRow("not stored") << "fardo" << qint64(0);
        // The whole text has to be compared as one name. Read as part of the SQL, its quote would
        // end the string and the OR would match stored units, giving a code other than 0.
        QTest::newRow("quote is a value") << "m3' OR '1'='1" << qint64(0);
        QTest::newRow("blank") << "   " << qint64(0);
    }
    void codigoUnidade() {
        QFETCH(QString, nome);
        QFETCH(qint64, codigo);
        // Locals are destroyed in reverse order, so `b` goes before `dados`, and each row starts
        // with its own pair.
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        QCOMPARE(CodigoUnidade(*b, nome), codigo);
    }
};

// This main creates no GUI application, so no real message box could open here; the question
// depends on the fakes.
QTEST_GUILESS_MAIN(TstUnidades)
#include "tst_unidades.moc"
