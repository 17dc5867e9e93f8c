// The payment coefficient, the price factor it is made of, the clean-up of a term's days, and the
// payment terms row as it is read, checked and written.
#include "core/BancoDados.h"
#include "core/Pagamento.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>
#include <cmath>

using namespace produtos;
using Dias4 = std::array<int, 4>;
using Fracoes = std::array<double, 5>;

// QFETCH carries its columns in a QVariant, so both array types must be declared as metatypes. The
// aliases are needed here: the comma inside std::array<int, 4> would split the macro's argument in
// two.
Q_DECLARE_METATYPE(Dias4)
Q_DECLARE_METATYPE(Fracoes)

namespace {

// The factor as a closed form: 1 / (p0 + sum of pk q^-dk) over the days of the leading run.
double Esperado(double taxa, const Dias4& d, const Fracoes& p) {
    // taxa is the growth over 30 days, such as 1.02 for 2%, so its 30th root is the growth of one
    // day and q^-d discounts a share paid d days later.
    const double q = std::pow(taxa, 1.0 / 30);
    double s = p[0];
    // The shares sit one place ahead of the days: p[0] is paid at once, p[k + 1] on d[k]. Halves
    // at 30 and 60 days with growth 1.02 give 0.5 / 1.02 + 0.5 / 1.0404 = 0.970780, and its
    // inverse is 1.030099. A day of 0 has weight 1.
    for (std::size_t k = 0; k < 4; ++k)
        s += p[k + 1] * std::pow(q, -double(d[k]));
    return 1 / s;
}

// Flattens the whole table into one string, columns joined by '|' and rows by a line feed, so that
// a single comparison shows any column or row a save touched. It has no ORDER BY, so rows come in
// the order the query returns them.
QString Linha(comum::BancoDados& b) {
    QSqlQuery q = b.consulta("SELECT TaxaJuro, Entrada01, Dias11, Dias12, Dias13, Dias14, Entrada02, Dias21, Dias22, "
                             "Dias23, Dias24, Entrada03, Dias31, Dias32, Dias33, Dias34, Atualizado "
                             "FROM FormaPagamento");
    QStringList linhas;
    while (q.next()) {
        QStringList v;
        // The bound must equal the number of columns selected above: the rate, three groups of one
        // flag and four days, and Atualizado. Null gets a spelling of its own because toString
        // would make it look like a stored empty text.
        for (int i = 0; i < 17; ++i)
            v << (q.value(i).isNull() ? QStringLiteral("<nulo>") : q.value(i).toString());
        linhas << v.join('|');
    }
    return linhas.join('\n');
}

} // namespace

class TstPagamento : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The worked values of the stored terms' coefficient, rounded to six decimals.
    void coeficiente_data() {
        QTest::addColumn<bool>("entrada");
        QTest::addColumn<double>("taxa");
        QTest::addColumn<Dias4>("dias");
        QTest::addColumn<double>("esperado");
        // The rate here is a percentage, unlike in fator_data, where it is the growth itself. The
        // payments share the price equally, the down payment being one of them. With a down
        // payment and one day at 4% the sum is 0.5 + 0.5 / 1.04, whose inverse is 1.04 / 1.02.
        QTest::newRow("30 days") << false << 4.0 << Dias4{30, 0, 0, 0} << 1.04;
        QTest::newRow("down payment and 30 days") << true << 4.0 << Dias4{30, 0, 0, 0} << 1.04 / 1.02;
        QTest::newRow("30/60/90") << false << 4.0 << Dias4{30, 60, 90, 0} << 1.081046;
        QTest::newRow("down payment, 30/60 at 2,5%") << true << 2.5 << Dias4{30, 60, 0, 0} << 1.024792;
        QTest::newRow("28/56/84/112") << false << 3.0 << Dias4{28, 56, 84, 112} << 1.070895;
        QTest::newRow("down payment and four days") << true << 3.0 << Dias4{30, 60, 90, 120} << 1.059974;
        QTest::newRow("down payment only") << true << 4.0 << Dias4{0, 0, 0, 0} << 1.0;
        QTest::newRow("rate 0") << false << 0.0 << Dias4{30, 60, 90, 0} << 1.0;
        // The days count only up to the first one that is not positive. A first day of -30 or 0
        // leaves that run empty and the coefficient is 1, even with valid days behind it.
        QTest::newRow("first day negative") << true << 4.0 << Dias4{-30, 60, 0, 0} << 1.0;
        QTest::newRow("first day 0, later ones ignored") << false << 4.0 << Dias4{0, 30, 60, 0} << 1.0;
        // The 0 in second place cuts off the 60, so the whole price falls on day 30 and the result
        // is the plain 1.04.
        QTest::newRow("a gap ends the run") << false << 4.0 << Dias4{30, 0, 60, 0} << 1.04;
        // Same expected value as the 30/60 row above: the sum does not depend on the order of the
        // days, so unsorted days must not change the result.
        QTest::newRow("days out of order") << true << 2.5 << Dias4{60, 30, 0, 0} << 1.024792;
        QTest::newRow("one day twice is two halves on it") << false << 4.0 << Dias4{30, 30, 0, 0} << 1.04;
        // A negative rate is valid as long as it stays above -100: the growth is 0.88, and one
        // payment at 30 days costs 12% less.
        QTest::newRow("negative rate") << false << -12.0 << Dias4{30, 0, 0, 0} << 0.88;
    }
    void coeficiente() {
        QFETCH(bool, entrada);
        QFETCH(double, taxa);
        QFETCH(Dias4, dias);
        QFETCH(double, esperado);
        const std::optional<double> c = CoeficientePagamento(entrada, taxa, dias[0], dias[1], dias[2], dias[3]);
        QVERIFY(c.has_value());
        // The expected values carry six decimals, so half a unit of the sixth, 5e-7, is the widest
        // gap that rounding can explain.
        QVERIFY2(std::abs(*c - esperado) < 5e-7, qPrintable(QString::number(*c, 'f', 9)));
    }

    // Unrounded: a single instalment on day d is (1 + r/100)^(d/30) to the last bits.
    void coeficienteSemArredondamento() {
        // The expected value takes the daily root first and then the power. QCOMPARE on doubles
        // allows only a relative difference of about 1e-12, so a coefficient rounded to six
        // decimals would fail at 45 days, where 1.04^1.5 goes on past the sixth place.
        QCOMPARE(*CoeficientePagamento(false, 4, 30, 0, 0, 0), std::pow(std::pow(1.04, 1.0 / 30), 30.0));
        QCOMPARE(*CoeficientePagamento(false, 4, 45, 0, 0, 0), std::pow(std::pow(1.04, 1.0 / 30), 45.0));
        QVERIFY(*CoeficientePagamento(false, 4, 30, 60, 90, 0) != 1.081046);
    }

    // A rate of -100 or less has no coefficient, whatever the days; never inf or nan.
    void semCoeficiente_data() {
        QTest::addColumn<double>("taxa");
        QTest::addColumn<Dias4>("dias");
        QTest::newRow("-100") << -100.0 << Dias4{30, 60, 0, 0};
        QTest::newRow("-150") << -150.0 << Dias4{30, 0, 0, 0};
        // The rate is checked before the days. With no day at all a valid rate gives 1, but -100
        // must still give no value.
        QTest::newRow("-100 with no day") << -100.0 << Dias4{0, 0, 0, 0};
        // The growth is about 1e10 and day 9999 raises it to the power 333.3, far past the range
        // of a double. No value is expected even with a down payment, where the closed form of
        // Esperado would settle at 2.
        QTest::newRow("powers out of range") << 1e12 << Dias4{9999, 0, 0, 0};
    }
    void semCoeficiente() {
        QFETCH(double, taxa);
        QFETCH(Dias4, dias);
        QVERIFY(!CoeficientePagamento(true, taxa, dias[0], dias[1], dias[2], dias[3]).has_value());
        QVERIFY(!CoeficientePagamento(false, taxa, dias[0], dias[1], dias[2], dias[3]).has_value());
    }

    // The sales program's factor: any shares, the last day from the leading run, every share in the sum.
    void fator_data() {
        // taxa is the growth over 30 days, 1.02 for 2%, and not the percentage that
        // CoeficientePagamento takes. fracoes[0] is the share paid at once, and the other four
        // follow the days in order.
        QTest::addColumn<double>("taxa");
        QTest::addColumn<Dias4>("dias");
        QTest::addColumn<Fracoes>("fracoes");
        QTest::addColumn<double>("esperado");
        QTest::newRow("all at 30 days, 2%") << 1.02 << Dias4{30, 0, 0, 0} << Fracoes{0, 1, 0, 0, 0} << 1.02;
        QTest::newRow("halves at 30 and 60") << 1.02 << Dias4{30, 60, 0, 0} << Fracoes{0, 0.5, 0.5, 0, 0}
                                             << Esperado(1.02, {30, 60, 0, 0}, {0, 0.5, 0.5, 0, 0});
        QTest::newRow("half now, half at 30, 3%")
            << 1.03 << Dias4{30, 0, 0, 0} << Fracoes{0.5, 0.5, 0, 0, 0} << 1.03 / (0.5 * 1.03 + 0.5);
        // A share on day 0 after a gap weighs as one paid at once; the later ones still count.
        QTest::newRow("gap: D is the first day") << 1.02 << Dias4{30, 0, 60, 90} << Fracoes{0.2, 0.2, 0.2, 0.2, 0.2}
                                                 << Esperado(1.02, {30, 0, 60, 90}, {0.2, 0.2, 0.2, 0.2, 0.2});
        QTest::newRow("four days and a share now") << 1.05 << Dias4{30, 60, 90, 120} << Fracoes{0.1, 0.2, 0.3, 0.2, 0.2}
                                                   << Esperado(1.05, {30, 60, 90, 120}, {0.1, 0.2, 0.3, 0.2, 0.2});
        // A first day of 0 answers 1 before the shares are looked at. They are all 0 here, which
        // with a first day of 30 gives no value, as fatorSemValor_data shows.
        QTest::newRow("first day 0: exactly 1") << 1.5 << Dias4{0, 30, 0, 0} << Fracoes{0, 0, 0, 0, 0} << 1.0;
        QTest::newRow("growth 1, shares summing to 1")
            << 1.0 << Dias4{30, 60, 0, 0} << Fracoes{0.4, 0.3, 0.3, 0, 0} << 1.0;
    }
    void fator() {
        QFETCH(double, taxa);
        QFETCH(Dias4, dias);
        QFETCH(Fracoes, fracoes);
        QFETCH(double, esperado);
        const std::optional<double> k = FatorPagamento(taxa, dias, fracoes);
        QVERIFY(k.has_value());
        QVERIFY2(std::abs(*k - esperado) < 1e-12, qPrintable(QString::number(*k, 'f', 12)));
        // Esperado supplies the expected value of this row, so a fixed number checks it
        // independently: 2.0808 / 2.02 = 1.0300990, which times 1e7 rounds to 10300990.
        if (QByteArray(QTest::currentDataTag()) == "halves at 30 and 60") QCOMPARE(std::round(*k * 1e7), 10300990.0);
    }

    void fatorSemValor_data() {
        QTest::addColumn<double>("taxa");
        QTest::addColumn<Dias4>("dias");
        QTest::addColumn<Fracoes>("fracoes");
        // The growth is judged before the days: a first day of 0 would otherwise answer 1, as in
        // fator_data.
        QTest::newRow("negative growth, no day") << -1.0 << Dias4{0, 0, 0, 0} << Fracoes{1, 0, 0, 0, 0};
        QTest::newRow("growth 0") << 0.0 << Dias4{30, 0, 0, 0} << Fracoes{0, 1, 0, 0, 0};
        QTest::newRow("every share 0") << 1.02 << Dias4{30, 60, 0, 0} << Fracoes{0, 0, 0, 0, 0};
        // At growth 1 nothing is discounted, so 0.5 - 0.5 makes the sum exactly 0 and there is no
        // inverse to return.
        QTest::newRow("shares cancelling out") << 1.0 << Dias4{30, 0, 0, 0} << Fracoes{0.5, -0.5, 0, 0, 0};
        // A nan fails every ordered comparison, so a bare test for growth <= 0 would let it
        // through.
        QTest::newRow("nan growth") << std::nan("") << Dias4{30, 0, 0, 0} << Fracoes{0, 1, 0, 0, 0};
    }
    void fatorSemValor() {
        QFETCH(double, taxa);
        QFETCH(Dias4, dias);
        QFETCH(Fracoes, fracoes);
        QVERIFY(!FatorPagamento(taxa, dias, fracoes).has_value());
    }

    // An unused day far off cannot spoil the factor when its share is 0.
    void diaSemPesoNaoConta() {
        // The run ends at the 0 in second place, and the share that belongs to day 9999 is
        // fracoes[3], which is 0. The whole price lies on day 30, hence exactly 1.5.
        const auto k = FatorPagamento(1.5, {30, 0, 9999, 0}, {0, 1, 0, 0, 0});
        QVERIFY(k.has_value());
        QCOMPARE(*k, 1.5);
    }

    // The result has four places: the distinct positive days in ascending order, then empty texts.
    // That form suits the coefficient, whose run of days stops at the first place without one.
    void verificaDias_data() {
        QTest::addColumn<QStringList>("dias");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("repeat and disorder") << QStringList{"60", "30", "60", ""} << QStringList{"30", "60", "", ""};
        QTest::newRow("a zero dropped") << QStringList{"0", "30", "", ""} << QStringList{"30", "", "", ""};
        QTest::newRow("030 and 30 are one day") << QStringList{"030", "30", "", ""} << QStringList{"30", "", "", ""};
        QTest::newRow("packed from the first") << QStringList{"", "30", "", "90"} << QStringList{"30", "90", "", ""};
        // The order is by number. Sorted as text, "120" would come before "30".
        QTest::newRow("four ascending") << QStringList{"90", "120", "30", "60"} << QStringList{"30", "60", "90", "120"};
        QTest::newRow("all empty") << QStringList{"", "", "", ""} << QStringList{"", "", "", ""};
        QTest::newRow("no number reads 0") << QStringList{"abc", "45", "", ""} << QStringList{"45", "", "", ""};
        // Both 29.5 and 30.5 round to the even 30 and then count as one day, so three texts leave
        // two days. The repeats are therefore removed after the rounding.
        QTest::newRow("leading number, half to even")
            << QStringList{" 29.5", "30.5x", "7 ", ""} << QStringList{"7", "30", "", ""};
        QTest::newRow("negative dropped") << QStringList{"-30", "15", "", ""} << QStringList{"15", "", "", ""};
        QTest::newRow("Null texts") << QStringList{QString(), "10", QString(), QString()}
                                    << QStringList{"10", "", "", ""};
    }
    void verificaDias() {
        QFETCH(QStringList, dias);
        QFETCH(QStringList, esperado);
        QCOMPARE(VerificaDias(dias), esperado);
    }

    // ConfereTaxa gets the typed text for the length limit and the parsed value for the lower
    // bound. An empty answer means the rate is accepted, otherwise it is the message to show.
    void confereTaxa_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("recusa");
        const QString longa = "A taxa de juro pode ter no máximo 6 caracteres.";
        const QString baixa = "A taxa de juro tem que ser maior que -100%.";
        QTest::newRow("empty") << "" << 0.0 << "";
        QTest::newRow("half a per cent") << "0,5" << 0.5 << "";
        QTest::newRow("six characters") << "-99,99" << -99.99 << "";
        QTest::newRow("seven characters") << "1234567" << 1234567.0 << longa;
        // The bound itself is refused: at -100 the growth is 0 and the coefficient has no value.
        // The "-99,99" above is the lowest two-decimal rate that passes both rules.
        QTest::newRow("-100") << "-100" << -100.0 << baixa;
        QTest::newRow("-250") << "-250" << -250.0 << baixa;
    }
    void confereTaxa() {
        QFETCH(QString, digitado);
        QFETCH(double, valor);
        QFETCH(QString, recusa);
        QCOMPARE(ConfereTaxa(digitado, valor), recusa);
    }

    void textoTaxa() {
        QCOMPARE(TextoTaxa(0), QString("0"));
        QCOMPARE(TextoTaxa(0.5), QString("0,5"));
        QCOMPARE(TextoTaxa(4), QString("4"));
        QCOMPARE(TextoTaxa(-2.25), QString("-2,25"));
    }

    // The blank database's row: term 1 a down payment only, term 2 30 days, term 3 30/60/90 at 4%.
    void linhaPadrao() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const FormaPagamento f = LeFormaPagamento(*b);
        QCOMPARE(f.TaxaJuro, QString("4"));
        QCOMPARE(TaxaDe(f), 4.0);
        QCOMPARE(f.Entrada, (std::array<bool, 3>{true, false, false}));
        // Dias counts terms and days from 0, while CoeficienteDoTermo counts terms from 1.
        // Dias[2][2] is thus the third day of term 3, and term 4 below is out of range and has no
        // coefficient.
        QCOMPARE(f.Dias[2][2], QString("90"));
        QCOMPARE(*CoeficienteDoTermo(f, 1), 1.0);
        QVERIFY(std::abs(*CoeficienteDoTermo(f, 2) - 1.04) < 1e-12);
        QVERIFY(std::abs(*CoeficienteDoTermo(f, 3) - 1.081046) < 5e-7);
        QVERIFY(!CoeficienteDoTermo(f, 4).has_value());
    }

    // Stored rates read by the first comma and the leading number; Null columns empty and unchecked.
    void leitura() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // Flags are stored as -1 for true. A Null flag must read as false and a Null day as an
        // empty text, the same as a blank field.
        b->executa("UPDATE FormaPagamento SET TaxaJuro = '2,5', Entrada01 = NULL, Dias21 = NULL, Atualizado = -1");
        FormaPagamento f = LeFormaPagamento(*b);
        QCOMPARE(TaxaDe(f), 2.5);
        QVERIFY(!f.Entrada[0]);
        QVERIFY(f.Dias[1][0].isEmpty());
        QVERIFY(f.Atualizado);
        for (const auto& [texto, valor] : {std::pair<QString, double>{"abc", 0}, {"3%", 3}, {"", 0}, {"-1,5", -1.5}}) {
            f.TaxaJuro = texto;
            QCOMPARE(TaxaDe(f), valor);
        }
        // With no row to read, the rate and the days stay empty. They count as rate 0 and no day,
        // so the coefficient is 1 and not a missing value.
        b->executa("DELETE FROM FormaPagamento");
        f = LeFormaPagamento(*b);
        QVERIFY(f.TaxaJuro.isEmpty());
        QCOMPARE(*CoeficienteDoTermo(f, 1), 1.0);
    }

    // Everything is written on each save; Atualizado only falls after an edit.
    void gravacao_data() {
        QTest::addColumn<bool>("alterado");
        QTest::addColumn<QString>("atualizado");
        QTest::newRow("edited") << true << "0";
        QTest::newRow("not edited") << false << "-1";
    }
    void gravacao() {
        QFETCH(bool, alterado);
        QFETCH(QString, atualizado);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("UPDATE FormaPagamento SET Atualizado = -1");
        b->executa("INSERT INTO FormaPagamento (TaxaJuro, Atualizado) VALUES ('9', -1)"); // never touched
        // Term 2 gets a down payment and no days, so its four day columns must be stored as empty
        // texts. The row inserted above keeps <nulo> in its own, which shows that the save wrote
        // to the first row only.
        FormaPagamento f;
        f.TaxaJuro = "0,5";
        f.Entrada = {false, true, true};
        f.Dias[0] = {"15", "", "", ""};
        f.Dias[2] = {"30", "60", "90", "120"};
        GravaFormaPagamento(*b, f, alterado);
        QCOMPARE(Linha(*b), "0,5|0|15||||-1|||||-1|30|60|90|120|" + atualizado +
                                "\n9|0|<nulo>|<nulo>|<nulo>|<nulo>|0|"
                                "<nulo>|<nulo>|<nulo>|<nulo>|0|<nulo>|<nulo>|<nulo>|<nulo>|-1");
    }

    // An empty table gets its row, waiting for the price update.
    void gravacaoSemLinha() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("DELETE FROM FormaPagamento");
        FormaPagamento f;
        f.TaxaJuro = "3";
        f.Dias[1][0] = "30";
        // The save is told that nothing was edited, yet the new row must end with Atualizado 0. In
        // gravacao the same argument leaves an existing row's -1 alone.
        GravaFormaPagamento(*b, f, false);
        QCOMPARE(Linha(*b), QString("3|0|||||0|30||||0|||||0"));
    }

    // The column's limit refuses an over-long rate written past the window's check: nothing written.
    void gravacaoRecusada() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const QString antes = Linha(*b);
        FormaPagamento f = LeFormaPagamento(*b);
        f.TaxaJuro = "1234567";
        // This second change is valid by itself. If the save wrote column by column, the 45 would
        // remain after the rate is refused and the comparison with antes would show it.
        f.Dias[0][0] = "45";
        QCOMPARE(comum::teste::NumeroDoErro([&] { GravaFormaPagamento(*b, f, true); }), 3163);
        QCOMPARE(Linha(*b), antes);
    }
};

// Runs the tests on a QCoreApplication, so nothing called here may create a widget; the dialog's
// tests use QTEST_MAIN for that reason.
QTEST_GUILESS_MAIN(TstPagamento)
#include "tst_pagamento.moc"
