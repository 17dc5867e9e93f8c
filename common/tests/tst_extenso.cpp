// Amounts in words: the Brazilian forms on a table of amounts (the cheque's sample among them), the
// amount texts the callers pass, and the four currency steps with their first-occurrence, letter-case
// and empty-name rules; the company's names read from its row.
#include "core/BancoDados.h"
#include "core/Extenso.h"
#include "testing/Fixture.h"
#include <QtTest>

using namespace comum;

namespace {

// The very words Extenso() writes, in the order singular, plural, then the same for the cents.
// Replacing them with themselves changes nothing, which lets palavras() expect one text from both
// functions.
NomesMoeda Padrao() {
    return {QStringLiteral("Real"), QStringLiteral("Reais"), QStringLiteral("Centavo"), QStringLiteral("Centavos")};
}

} // namespace

// The tests go up in three steps: amounts turned into words, the currency words in a ready text
// exchanged for other names, and both together with names read from the database. The middle step
// works on plain text, so its rows also use phrases that no amount would produce.
class TstExtenso : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void palavras_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        // The groups are 167, 123 and 34. A last group with more than its hundred is joined by a
        // comma, while a round hundred or a small number takes "e", as in 1500 and 1001 below. The
        // words carry no accents: "Tres", "Milhao".
        QTest::newRow("amostra do cheque")
            << "167123,34"
            << "Cento e Sessenta e Sete Mil, Cento e Vinte e Tres Reais e Trinta e Quatro Centavos";
        QTest::newRow("um real") << "1"
                                 << "Um Real";
        QTest::newRow("um real e um centavo") << "1,01"
                                              << "Um Real e Um Centavo";
        // A single decimal digit counts as tenths, so 0,5 is fifty cents, and the zero reais are
        // left out.
        QTest::newRow("centavos sozinhos") << "0,5"
                                           << "Cinquenta Centavos";
        QTest::newRow("um centavo") << "0,01"
                                    << "Um Centavo";
        // Only when the cents are zero too is the zero spoken, and it takes the plural.
        QTest::newRow("zero") << "0"
                              << "Zero Reais";
        QTest::newRow("zero com virgula") << "0,00"
                                          << "Zero Reais";
        QTest::newRow("dezenas") << "15"
                                 << "Quinze Reais";
        // "Cem" is for exactly 100; from 101 on the word is "Cento".
        QTest::newRow("cem") << "100"
                             << "Cem Reais";
        QTest::newRow("cento e um") << "101"
                                    << "Cento e Um Reais";
        // One thousand is plain "Mil", without "Um", unlike one million below.
        QTest::newRow("mil") << "1000"
                             << "Mil Reais";
        QTest::newRow("mil e quinhentos") << "1500"
                                          << "Mil e Quinhentos Reais";
        QTest::newRow("mil e um") << "1001"
                                  << "Mil e Um Reais";
        QTest::newRow("mil com virgula") << "1234,5"
                                         << "Mil, Duzentos e Trinta e Quatro Reais e Cinquenta Centavos";
        QTest::newRow("dois mil e cem") << "2100"
                                        << "Dois Mil e Cem Reais";
        QTest::newRow("cem mil") << "100000"
                                 << "Cem Mil Reais";
        // "de" comes before the currency only when nothing follows the millions: 1200000 goes
        // without it.
        QTest::newRow("um milhao de") << "1000000"
                                      << "Um Milhao de Reais";
        QTest::newRow("milhoes de") << "3000000,00"
                                    << "Tres Milhoes de Reais";
        QTest::newRow("milhao e mil") << "1200000"
                                      << "Um Milhao e Duzentos Mil Reais";
        QTest::newRow("milhao misto") << "1234567,89"
                                      << "Um Milhao, Duzentos e Trinta e Quatro Mil, Quinhentos e Sessenta e Sete "
                                         "Reais e Oitenta e Nove Centavos";
        // The empty groups of millions and thousands are skipped. The currency is plural because
        // the whole amount is not 1, though its last word is "Um".
        QTest::newRow("bilhao") << "2000000001"
                                << "Dois Bilhoes e Um Reais";
        QTest::newRow("dias") << "30"
                              << "Trinta Reais";
        // The third decimal rounds up and carries through the cents: 10,995 becomes 11,00, so no
        // cents are spoken.
        QTest::newRow("arredonda centavo") << "10,995"
                                           << "Onze Reais";
        QTest::newRow("pontos de milhar") << "1.500,00"
                                          << "Mil e Quinhentos Reais";
        // Text that is not an amount gives an empty result, not an error and not "Zero Reais"; the
        // next two rows hold the same rule for letters and a second comma.
        QTest::newRow("vazio") << ""
                               << "";
        QTest::newRow("letras") << "abc"
                                << "";
        QTest::newRow("duas virgulas") << "1,2,3"
                                       << "";
    }
    void palavras() {
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QCOMPARE(Extenso(valor), esperado);
        QCOMPARE(ValorPorExtenso(valor, true, Padrao()), esperado);
    }

    void moedas_data() {
        QTest::addColumn<QString>("palavras");
        QTest::addColumn<bool>("comMoeda");
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<QString>("esperado");
        const QStringList padrao{"Real", "Reais", "Centavo", "Centavos"};
        // Without currency the word is taken out and the blank it leaves at the end is trimmed.
        QTest::newRow("sem moeda tira as palavras") << "Trinta Reais" << false << padrao << "Trinta";
        QTest::newRow("nomes padrao nada muda")
            << "  Dois Reais e Um Centavo " << true << padrao << "Dois Reais e Um Centavo";
        QTest::newRow("plural proprio") << "Dois Reais e Tres Centavos" << true
                                        << QStringList{"Dolar", "Dolares", "Cent", "Cents"}
                                        << "Dois Dolares e Tres Cents";
        // The plural put in is not searched again for the singular.
        QTest::newRow("plural contendo o singular")
            << "Dois Reais e Tres Centavos" << true << QStringList{"Real", "Reais", "Centavinho", "Centavos"}
            << "Dois Reais e Tres Centavos";
        QTest::newRow("singular contendo a palavra")
            << "Um Real e Um Centavo" << true << QStringList{"Realzinho", "Reais", "Centavinho", "Centavos"}
            << "Um Realzinho e Um Centavinho";
        // "Realis", put in by the plural step, begins with "Real". Were the singular step to match
        // part of a word, it would give "Rlis".
        QTest::newRow("nome com a palavra de outro passo")
            << "Dois Reais e Tres Centavos" << true << QStringList{"Rl", "Realis", "C", "Centavoz"}
            << "Dois Realis e Tres Centavoz";
        QTest::newRow("palavra dentro de outra intocada")
            << "Realengo Reais Centavosos" << true << QStringList{"X", "Y", "Z", "W"} << "Realengo Y Centavosos";
        // Each step replaces one occurrence, so the second "Reais" stays.
        QTest::newRow("so a primeira ocorrencia")
            << "Reais Reais" << true << QStringList{"Real", "R", "C", "Cs"} << "R Reais";
        QTest::newRow("minusculas intocadas")
            << "dois reais" << true << QStringList{"X", "Y", "Z", "W"} << "dois reais";
        QTest::newRow("real e centavo singulares")
            << "Um Real e Um Centavo" << true << QStringList{"Peso", "Pesos", "Cent", "Cents"} << "Um Peso e Um Cent";
        // An empty name removes the word but not the blanks around it, hence the two blanks after
        // "Dois"; only the ends of the text are trimmed.
        QTest::newRow("nome vazio remove")
            << "Dois Reais e Um Centavo" << true << QStringList{"", "", "", ""} << "Dois  e Um";
        // With comMoeda false the names given are not used: the result is the same as with empty
        // names.
        QTest::newRow("sem moeda deixa os brancos de dentro")
            << "Um Real e Um Centavo" << false << padrao << "Um  e Um";
    }
    void moedas() {
        QFETCH(QString, palavras);
        QFETCH(bool, comMoeda);
        QFETCH(QStringList, nomes);
        QFETCH(QString, esperado);
        // Taken by position, so every row must list four names, singular before plural and
        // currency before cents.
        const NomesMoeda n{nomes[0], nomes[1], nomes[2], nomes[3]};
        QCOMPARE(SubstituindoMoedas(palavras, comMoeda, n), esperado);
    }

    // The company's names reach the words; a database without the company row gives empty names,
    // which remove the currency words.
    void nomesDaEmpresa() {
        teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        // The accented names show that they reach the words as stored, although the number words
        // themselves have no accents.
        banco->executa("UPDATE DadosEmpresa SET MoedaSingular = ?, MoedaPlural = ?, DecimalSingular = ?, "
                       "DecimalPlural = ?",
                       {"Dólar", "Dólares", "Cêntimo", "Cêntimos"});
        QCOMPARE(ValorPorExtenso("2,50", true, LeNomesMoeda(*banco)),
                 QStringLiteral("Dois Dólares e Cinquenta Cêntimos"));
        banco->executa("DELETE FROM DadosEmpresa");
        // A missing row must give empty names and not an error, so the amount can still be
        // written, only without its currency.
        const NomesMoeda vazio = LeNomesMoeda(*banco);
        QVERIFY(vazio.MoedaPlural.isEmpty() && vazio.DecimalSingular.isEmpty());
        QCOMPARE(ValorPorExtenso("2,50", true, vazio), QStringLiteral("Dois  e Cinquenta"));
    }
};

QTEST_GUILESS_MAIN(TstExtenso)
#include "tst_extenso.moc"
