/*
 * Checks money arithmetic held as a whole count of ten-thousandths, so 12345 is 1.2345: conversion
 * from double and from database values, rounding to cents, multiplication and division. Qt Test
 * runs each slot that has a _data partner once per row, and QFETCH picks the columns up by name,
 * so names and types must agree between the two. Comparisons are mostly on the raw count, which
 * keeps double error out of the expected side. Two rounding rules coexist: conversion, product and
 * quotient send ties to the even digit, while rounding to cents sends them away from zero.
 */
#include "core/Moeda.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <limits>

using comum::Moeda;

class TstMoeda : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deDouble_data();
    void deDouble();
    void deDoubleComoODecimal();
    void arredondadoCentavos_data();
    void arredondadoCentavos();
    void vezes_data();
    void vezes();
    void divididoPor_data();
    void divididoPor();
    void doBanco_data();
    void doBanco();
    void paraBancoVoltaIgual();
};

void TstMoeda::deDouble_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<qlonglong>("dezMilesimos");
    // Ties at the fourth place go to the even digit, judged on the decimal the double stands for.
    QTest::newRow("0.00005 tie down to even 0") << 0.00005 << 0LL;
    QTest::newRow("0.00015 tie up to even 2") << 0.00015 << 2LL;
    QTest::newRow("0.00025 tie down to even 2") << 0.00025 << 2LL;
    // Worked through: 2.50005 is 25000.5 ten-thousandths and stays at the even 25000, while
    // 2.50015 is 25001.5 and goes up to 25002.
    QTest::newRow("2.50005 tie down") << 2.50005 << 25000LL;
    QTest::newRow("2.50015 tie up") << 2.50015 << 25002LL;
    QTest::newRow("-0.00015 negative tie") << -0.00015 << -2LL;
    QTest::newRow("-2.50005 negative tie") << -2.50005 << -25000LL;
    QTest::newRow("above the tie rounds up") << 0.000051 << 1LL;
    QTest::newRow("below the tie rounds down") << 0.000049 << 0LL;
    QTest::newRow("many places") << 1.23456789 << 12346LL;
    // The sum is really 0.30000000000000004; the excess lies far below a ten-thousandth and must
    // not show.
    QTest::newRow("0.1 + 0.2 is 0.3") << 0.1 + 0.2 << 3000LL;
    QTest::newRow("large with tie") << 123456.78905 << 1234567890LL;
    QTest::newRow("large with odd tie") << 123456.78915 << 1234567892LL;
    QTest::newRow("whole") << 1500.0 << 15000000LL;
    QTest::newRow("zero") << 0.0 << 0LL;
    QTest::newRow("negative zero") << -0.0 << 0LL;
    QTest::newRow("NaN is zero") << std::nan("") << 0LL;
    QTest::newRow("beyond range saturates") << 1e300 << static_cast<qlonglong>(INT64_MAX);
    // The lower limit is minus INT64_MAX, not INT64_MIN, so saturation is symmetric around zero.
    QTest::newRow("beyond range negative") << -1e300 << -static_cast<qlonglong>(INT64_MAX);
}

void TstMoeda::deDouble() {
    QFETCH(double, valor);
    QFETCH(qlonglong, dezMilesimos);
    // QCOMPARE wants the same type on both sides, and a 64-bit integer may be long on one platform
    // and long long on another, hence the cast.
    QCOMPARE(static_cast<qlonglong>(Moeda::deDouble(valor).dezMilesimos()), dezMilesimos);
}

// The quick reading of a double gives exactly what its fifteen-digit decimal gives: amounts of
// cents and of ten-thousandths at every size, ties half a ten-thousandth away, results of
// arithmetic, and values next to the sizes where the quick reading stops.
void TstMoeda::deDoubleComoODecimal() {
    // A fixed seed repeats the same values on every run, so a failure can be reproduced.
    QRandomGenerator gerador(61);
    QList<double> valores{0.0, -0.0, 1e11, -1e11, std::nextafter(1e11, 0.0), std::nextafter(1e11, 2e11),
                          99999999999.9999, 0.00005, 0.00015, 0.00025, -0.00005, 1e-300, 5e-5, 4.9999999e-5};
    for (int i = 0; i < 200000; ++i) {
        // bounded(16) gives 0 to 15, so dividing an integer below 1e15 by that power of ten covers
        // amounts from fifteen whole digits down to fractions below one.
        const int escala = int(gerador.bounded(16));
        const double inteiro = double(gerador.bounded(Q_INT64_C(1000000000000000))) / std::pow(10.0, escala);
        const double sinal = gerador.bounded(2) ? -1.0 : 1.0;
        // Each pass adds six values: whole cents, whole ten-thousandths, a tie, the raw number, a
        // result of arithmetic and the double just next to a cent amount. For the tie, 1.23456
        // gives floor(12345.6) + 0.5 = 12345.5, that is 1.23455.
        valores << sinal * std::round(inteiro * 100) / 100 << sinal * std::round(inteiro * 10000) / 10000
                << sinal * (std::floor(inteiro * 10000) + 0.5) / 10000 << sinal * inteiro
                << sinal * inteiro / 3.0 * 7.0 << std::nextafter(sinal * std::round(inteiro * 100) / 100, 0.0);
    }
    // The slower route through the decimal serves as the reference; seventeen digits in the
    // message identify the failing double exactly.
    for (double d : valores)
        QVERIFY2(Moeda::deDouble(d).dezMilesimos() == Moeda::deDecimal(comum::DecimalDeDouble(d)).dezMilesimos(),
                 qPrintable(QString::number(d, 'g', 17)));
}

void TstMoeda::arredondadoCentavos_data() {
    QTest::addColumn<qlonglong>("valor");
    QTest::addColumn<qlonglong>("esperado");
    QTest::newRow("1.2345 down") << 12345LL << 12300LL;
    QTest::newRow("1.2350 half away up") << 12350LL << 12400LL;
    // This row separates the two rules: 12250 is 122.5 cents, which becomes 123 here but would
    // become 122 if ties went to even.
    QTest::newRow("1.2250 half away up, not to even") << 12250LL << 12300LL;
    QTest::newRow("-1.2350 half away down") << -12350LL << -12400LL;
    QTest::newRow("-1.2349") << -12349LL << -12300LL;
    QTest::newRow("0.0050") << 50LL << 100LL;
    QTest::newRow("0.0049") << 49LL << 0LL;
    QTest::newRow("already cents") << 1234500LL << 1234500LL;
}

void TstMoeda::arredondadoCentavos() {
    QFETCH(qlonglong, valor);
    QFETCH(qlonglong, esperado);
    QCOMPARE(static_cast<qlonglong>(Moeda::deDezMilesimos(valor).arredondadoCentavos().dezMilesimos()), esperado);
}

void TstMoeda::vezes_data() {
    QTest::addColumn<qlonglong>("valor");
    QTest::addColumn<double>("fator");
    QTest::addColumn<qlonglong>("esperado");
    QTest::newRow("10.00 x 0.15") << 100000LL << 0.15 << 15000LL;
    // 12345 x 0.5 is 6172.5 and stays at the even 6172; the next row's 6177.5 goes up to 6178.
    QTest::newRow("1.2345 x 0.5 tie to even") << 12345LL << 0.5 << 6172LL;
    QTest::newRow("1.2355 x 0.5 tie to even up") << 12355LL << 0.5 << 6178LL;
    QTest::newRow("0.0003 x 0.5 tie up") << 3LL << 0.5 << 2LL;
    QTest::newRow("negative factor") << 100000LL << -1.1 << -110000LL;
    // No double holds 1.1 exactly, so a large amount would expose the factor's error if it reached
    // the last place.
    QTest::newRow("10000.00 x 1.1 exact") << 100000000LL << 1.1 << 110000000LL;
    QTest::newRow("x 1000") << 12345LL << 1000.0 << 12345000LL;
    QTest::newRow("x 0") << 12345LL << 0.0 << 0LL;
    // Ten times half the range does not fit in 64 bits; the result must stop at the maximum
    // instead of wrapping to a negative amount.
    QTest::newRow("overflow saturates") << static_cast<qlonglong>(INT64_MAX / 2) << 10.0
                                        << static_cast<qlonglong>(INT64_MAX);
}

void TstMoeda::vezes() {
    QFETCH(qlonglong, valor);
    QFETCH(double, fator);
    QFETCH(qlonglong, esperado);
    QCOMPARE(static_cast<qlonglong>(Moeda::deDezMilesimos(valor).vezes(fator).dezMilesimos()), esperado);
}

void TstMoeda::divididoPor_data() {
    QTest::addColumn<qlonglong>("valor");
    QTest::addColumn<double>("divisor");
    QTest::addColumn<qlonglong>("esperado");
    QTest::newRow("10 / 3") << 100000LL << 3.0 << 33333LL;
    QTest::newRow("2 / 3 rounds up") << 20000LL << 3.0 << 6667LL;
    QTest::newRow("0.0001 / 2 tie to even 0") << 1LL << 2.0 << 0LL;
    QTest::newRow("0.0003 / 2 tie to even 2") << 3LL << 2.0 << 2LL;
    QTest::newRow("0.0005 / 2 tie to even 2") << 5LL << 2.0 << 2LL;
    QTest::newRow("by 0.5 doubles") << 12345LL << 0.5 << 24690LL;
    QTest::newRow("by 1.1") << 110000LL << 1.1 << 100000LL;
    QTest::newRow("negative divisor") << 100000LL << -4.0 << -25000LL;
    // Twelve times 83333 is 999996, so equal instalments fall 4 ten-thousandths short of the
    // total; division does not spread the remainder.
    QTest::newRow("by 12 instalments") << 1000000LL << 12.0 << 83333LL;
    // A zero divisor yields zero, neither an error nor the saturated maximum, so callers get no
    // signal of it.
    QTest::newRow("by zero gives zero") << 100000LL << 0.0 << 0LL;
}

void TstMoeda::divididoPor() {
    QFETCH(qlonglong, valor);
    QFETCH(double, divisor);
    QFETCH(qlonglong, esperado);
    QCOMPARE(static_cast<qlonglong>(Moeda::deDezMilesimos(valor).divididoPor(divisor).dezMilesimos()), esperado);
}

void TstMoeda::doBanco_data() {
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<qlonglong>("esperado");
    QTest::newRow("invalid") << QVariant() << 0LL;
    // A QVariant built from a type alone is valid yet null, unlike the invalid one above; both
    // must read as zero.
    QTest::newRow("NULL integer") << QVariant(QMetaType(QMetaType::LongLong)) << 0LL;
    QTest::newRow("NULL text") << QVariant(QMetaType(QMetaType::QString)) << 0LL;
    QTest::newRow("empty text") << QVariant(QString()) << 0LL;
    QTest::newRow("integer") << QVariant(qlonglong(123456789012LL)) << 123456789012LL;
    QTest::newRow("negative int") << QVariant(-15000) << -15000LL;
    QTest::newRow("integer as text") << QVariant(QStringLiteral("12345")) << 12345LL;
    // Stored numbers are already ten-thousandths whatever their column type: 12345.0 is 1.2345,
    // whereas deDouble would take it as 12345 whole units.
    QTest::newRow("REAL holding ten-thousandths") << QVariant(12345.0) << 12345LL;
}

void TstMoeda::doBanco() {
    QFETCH(QVariant, valor);
    QFETCH(qlonglong, esperado);
    QCOMPARE(static_cast<qlonglong>(Moeda::doBanco(valor).dezMilesimos()), esperado);
}

void TstMoeda::paraBancoVoltaIgual() {
    // INT64_MAX needs 63 bits and a double keeps 53, so this value comes back equal only if the
    // trip never passes through floating point.
    for (qlonglong v : {0LL, 1LL, -1LL, 123456789012345LL, static_cast<qlonglong>(INT64_MAX)}) {
        const Moeda m = Moeda::deDezMilesimos(v);
        QCOMPARE(Moeda::doBanco(m.paraBanco()), m);
    }
}

QTEST_GUILESS_MAIN(TstMoeda)
#include "tst_moeda.moc"
