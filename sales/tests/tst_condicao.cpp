// The payment condition's rule without widgets: which shares belong to a payment, the completion
// around the share typed, the check and its result codes, the factor K with its undefined cases,
// the condition's lines and the surcharge in cents.
#include "core/CondicaoVenda.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace vendas;
using comum::Moeda;

namespace {

// A blank share box in the tables.
const double B = std::numeric_limits<double>::quiet_NaN();

// Turns a table row into the five optional shares. NaN stands for blank and leaves the optional
// empty, and so does a place beyond the end of a short list. A typed 0 stays a real value, which
// the rule treats differently from a blank.
std::array<Percentual, 5> Percentuais(const QList<double>& v) {
    std::array<Percentual, 5> p;
    for (int i = 0; i < 5 && i < v.size(); ++i)
        if (!std::isnan(v[i])) p[static_cast<size_t>(i)] = v[i];
    return p;
}

// Builds the input of CalculoFatorK. Shares and days are offset by one: share 0 is the down
// payment, and Dias[0] belongs to share 1. A days list shorter than four leaves the remaining days
// as CondicaoDigitada initialises them.
CondicaoDigitada Digitada(double taxa, bool entrada, const QList<int>& dias, const QList<double>& parcelas) {
    CondicaoDigitada d;
    d.Taxa = taxa;
    d.Entrada = entrada;
    for (int j = 0; j < 4 && j < dias.size(); ++j)
        d.Dias[static_cast<size_t>(j)] = dias[j];
    d.Parcelas = Percentuais(parcelas);
    return d;
}

// Writes the five shares as one line so a failure shows them together. Six decimals hide the
// last-digit noise of thirds, and "-" keeps a blank apart from "0.000000".
QString Texto(const std::array<Percentual, 5>& p) {
    QStringList t;
    for (const Percentual& x : p)
        t << (x ? QString::number(*x, 'f', 6) : QStringLiteral("-"));
    return t.join(QLatin1Char(' '));
}

} // namespace

// Nearly everything here goes through CalculoFatorK: a condition is built with Digitada and the
// result is compared with a table row. complementa looks at the shares, the enabled boxes and the
// codes; fatorK at the factor and the lines derived from them. AcrescimoDe and SomaCem are called
// directly. The functions ending in _data feed the test of the same name, so their columns must
// match the QFETCH names and types there.
class TstCondicao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void complementa_data();
    void complementa();
    void fatorK_data();
    void fatorK();
    void acrescimo_data();
    void acrescimo();
    void tercosSomamCem();
};

// The column indice is the one-based position of the share just typed, 0 asks for equal shares and
// -1 keeps the shares as they are. In resultado, 0 means accepted, -1 a sum above 100, and a
// positive number is the position of a share that is zero or blank. The columns primeira and
// ultima count positions from 1 too.
void TstCondicao::complementa_data() {
    QTest::addColumn<bool>("entrada");
    QTest::addColumn<QList<int>>("dias");
    QTest::addColumn<QList<double>>("antes");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QList<double>>("depois");
    QTest::addColumn<QList<bool>>("habilitadas");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("primeira");
    QTest::addColumn<int>("ultima");

    const double terco = 100.0 / 3;
    const double resto = 70.0 / 3;
    // Down payment plus two dates makes n = 3, so each share is 100 / 3, and the payments run from
    // position 1 to 3.
    QTest::newRow("partes iguais: entrada e duas parcelas")
        << true << QList<int>{30, 60, 0, 0} << QList<double>{B, B, B, B, B} << 0
        << QList<double>{terco, terco, terco, B, B} << QList<bool>{true, true, true, false, false} << 0 << 3 << 1 << 3;
    // Without a down payment position 1 is no payment, so the 10 typed there is erased, as are the
    // 40 and 50 that have no days. The two that remain get 50 each, and primeira becomes 2.
    QTest::newRow("partes iguais apagam o que não é pagamento")
        << false << QList<int>{30, 60, 0, 0} << QList<double>{10, 20, 30, 40, 50} << 0 << QList<double>{B, 50, 50, B, B}
        << QList<bool>{false, true, true, false, false} << 0 << 2 << 2 << 3;
    // The shares add up to 115. The 40 just typed is kept and the other 60 is split over the three
    // following payments, 20 each.
    QTest::newRow("40 na primeira de quatro: as outras 20")
        << true << QList<int>{30, 60, 90, 0} << QList<double>{40, 25, 25, 25, B} << 1
        << QList<double>{40, 20, 20, 20, B} << QList<bool>{true, true, true, true, false} << 0 << 4 << 1 << 4;
    // No payment follows the last one, so the remaining 70 goes to the three before it, 70 / 3
    // each.
    QTest::newRow("30 na última: as de antes dividem o resto")
        << true << QList<int>{30, 60, 90, 0} << QList<double>{40, 20, 20, 30, B} << 4
        << QList<double>{resto, resto, resto, 30, B} << QList<bool>{true, true, true, true, false} << 0 << 4 << 1 << 4;
    // A sum that is already 100 is left alone. Sharing out the rest after the 20 would have given
    // 40 and 40 and lost the 30 and 50.
    QTest::newRow("soma 100: nada muda") << true << QList<int>{30, 60, 0, 0} << QList<double>{20, 30, 50, B, B} << 1
                                         << QList<double>{20, 30, 50, B, B}
                                         << QList<bool>{true, true, true, false, false} << 0 << 3 << 1 << 3;
    // Days 30, none, 60 make positions 2 and 4 payments, so n is 2, but ultima stops at 2, before
    // the gap. The 70 typed at position 4 does not pull the 50 down to 30, and the sum of 120
    // gives -1.
    QTest::newRow("dias com falha: a corrente para na falha, soma acima de 100")
        << false << QList<int>{30, 0, 60, 0} << QList<double>{B, 50, B, 70, B} << 4 << QList<double>{B, 50, B, 70, B}
        << QList<bool>{false, true, false, true, false} << -1 << 2 << 2 << 2;
    // Equal shares do not depend on the unbroken run: both payments get 50, although ultima is
    // still 2.
    QTest::newRow("dias com falha: partes iguais nas duas presentes")
        << false << QList<int>{30, 0, 60, 0} << QList<double>{B, B, B, B, B} << 0 << QList<double>{B, 50, B, 50, B}
        << QList<bool>{false, true, false, true, false} << 0 << 2 << 2 << 2;
    // Completing around 150 would need -50 in the other share. Both are left as typed and the sum
    // is reported instead.
    QTest::newRow("parcela acima de 100 não deixa as outras negativas")
        << true << QList<int>{30, 0, 0, 0} << QList<double>{150, 50, B, B, B} << 1 << QList<double>{150, 50, B, B, B}
        << QList<bool>{true, true, false, false, false} << -1 << 2 << 1 << 2;
    QTest::newRow("-1 mantém as gravadas, mesmo acima de 100")
        << true << QList<int>{30, 0, 0, 0} << QList<double>{70, 50, B, B, B} << -1 << QList<double>{70, 50, B, B, B}
        << QList<bool>{true, true, false, false, false} << -1 << 2 << 1 << 2;
    // A typed zero is kept and the rest, 100, is halved between the other two. The sum is right,
    // yet the result is 1, the position of the zero.
    QTest::newRow("parcela 0: as outras levam o resto e o aviso aponta ela")
        << true << QList<int>{30, 60, 0, 0} << QList<double>{0, terco, terco, B, B} << 1
        << QList<double>{0, 50, 50, B, B} << QList<bool>{true, true, true, false, false} << 1 << 3 << 1 << 3;
    // The blank counts as 0, so 0 + 50 + 50 is already 100 and nothing is filled in. The result
    // still points at position 1.
    QTest::newRow("em branco conta 0 e continua em branco")
        << true << QList<int>{30, 60, 0, 0} << QList<double>{B, 50, 50, B, B} << 3 << QList<double>{B, 50, 50, B, B}
        << QList<bool>{true, true, true, false, false} << 1 << 3 << 1 << 3;
    // The sum is 50, and just an excess is reported, so the result is 0.
    QTest::newRow("abaixo de 100 não é aviso")
        << false << QList<int>{30, 60, 0, 0} << QList<double>{B, 20, 30, B, B} << -1 << QList<double>{B, 20, 30, B, B}
        << QList<bool>{false, true, true, false, false} << 0 << 2 << 2 << 3;
    // With no payment the range is empty: primeira 2 is greater than ultima 1, so a loop from one
    // to the other runs zero times.
    QTest::newRow("n = 0: sem entrada e sem dias")
        << false << QList<int>{0, 0, 0, 0} << QList<double>{10, 20, 30, 40, 0} << 0 << QList<double>{B, B, B, B, B}
        << QList<bool>{false, false, false, false, false} << 0 << 0 << 2 << 1;
    QTest::newRow("dia negativo é dia ausente")
        << false << QList<int>{30, -5, 0, 0} << QList<double>{B, B, B, B, B} << 0 << QList<double>{B, 100, B, B, B}
        << QList<bool>{false, true, false, false, false} << 0 << 1 << 2 << 2;
}

void TstCondicao::complementa() {
    QFETCH(bool, entrada);
    QFETCH(QList<int>, dias);
    QFETCH(QList<double>, antes);
    QFETCH(int, indice);
    QFETCH(QList<double>, depois);
    QFETCH(QList<bool>, habilitadas);
    QFETCH(int, resultado);
    QFETCH(int, n);
    QFETCH(int, primeira);
    QFETCH(int, ultima);

    // The rate is fixed at 3 because none of the expected columns depends on it.
    const CondicaoCalculada c = CalculoFatorK(Digitada(3, entrada, dias, antes), indice);
    QCOMPARE(Texto(c.Parcelas), Texto(Percentuais(depois)));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(c.Habilitada[static_cast<size_t>(i)], habilitadas[i]);
    QCOMPARE(c.Resultado, resultado);
    QCOMPARE(c.NumParcelas, n);
    QCOMPARE(c.Primeira, primeira);
    QCOMPARE(c.Ultima, ultima);
    // The lines follow the shares: one per payment, blanks as 0.
    if (n == 0) {
        // No payments means no list of lines, which is not the same as an empty list.
        QVERIFY(!c.Linhas);
    } else if (c.FatorK) {
        QVERIFY(c.Linhas);
        QCOMPARE(c.Linhas->size(), n);
    }
}

void TstCondicao::fatorK_data() {
    QTest::addColumn<double>("taxa");
    QTest::addColumn<bool>("entrada");
    QTest::addColumn<QList<int>>("dias");
    QTest::addColumn<QList<double>>("parcelas");
    QTest::addColumn<int>("indice");
    QTest::addColumn<double>("fatorK"); // NaN: undefined
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QList<double>>("fracoes");

    // K is 1.03 / (0.5 * 1.03 + 0.5) = 1.03 / 1.015, about 1.01478, written here to four decimals.
    QTest::newRow("3% com 50% no pedido e 50% a 30 dias")
        << 3.0 << true << QList<int>{30, 0, 0, 0} << QList<double>{B, B, B, B, B} << 0 << 1.0148
        << QStringList{"No Pedido", "30 dias"} << QList<double>{0.5, 0.5};
    QTest::newRow("taxa zero: K = 1") << 0.0 << true << QList<int>{30, 0, 0, 0} << QList<double>{B, B, B, B, B} << 0
                                      << 1.0 << QStringList{"No Pedido", "30 dias"} << QList<double>{0.5, 0.5};
    // The one payment is made with the order, so no time passes and the rate has no effect.
    QTest::newRow("só entrada: K = 1") << 3.0 << true << QList<int>{0, 0, 0, 0} << QList<double>{B, B, B, B, B} << 0
                                       << 1.0 << QStringList{"No Pedido"} << QList<double>{1.0};
    // The 2% is a rate per 30 days, brought to a daily factor by the thirtieth root. Each payment
    // grows from its own day to day 90: 60 days, 30 days and none. That is 1.061208 / 1.020133,
    // about 1.0403.
    QTest::newRow("três parcelas sem entrada, linhas dos dias")
        << 2.0 << false << QList<int>{30, 60, 90, 0} << QList<double>{B, B, B, B, B} << 0
        << std::pow(std::pow(1.02, 1.0 / 30), 90) /
               ((std::pow(std::pow(1.02, 1.0 / 30), 60) + std::pow(std::pow(1.02, 1.0 / 30), 30) + 1) / 3)
        << QStringList{"30 dias", "60 dias", "90 dias"} << QList<double>{1.0 / 3, 1.0 / 3, 1.0 / 3};
    QTest::newRow("taxa de -100%: K indefinido")
        << -100.0 << true << QList<int>{30, 0, 0, 0} << QList<double>{B, B, B, B, B} << 0 << B << QStringList{}
        << QList<double>{};
    // The base 1 - 1.5 is negative, and a negative number has no real thirtieth root.
    QTest::newRow("taxa abaixo de -100%: K indefinido")
        << -150.0 << false << QList<int>{30, 0, 0, 0} << QList<double>{B, B, B, B, B} << 0 << B << QStringList{}
        << QList<double>{};
    // With both shares at 0 the divisor is 0. The index has to be -1, since 0 would replace them
    // with 50 and 50 before the factor is worked out.
    QTest::newRow("toda parcela presente em 0: K indefinido")
        << 3.0 << true << QList<int>{30, 0, 0, 0} << QList<double>{0, 0, B, B, B} << -1 << B << QStringList{}
        << QList<double>{};
}

void TstCondicao::fatorK() {
    QFETCH(double, taxa);
    QFETCH(bool, entrada);
    QFETCH(QList<int>, dias);
    QFETCH(QList<double>, parcelas);
    QFETCH(int, indice);
    QFETCH(double, fatorK);
    QFETCH(QStringList, linhas);
    QFETCH(QList<double>, fracoes);

    const CondicaoCalculada c = CalculoFatorK(Digitada(taxa, entrada, dias, parcelas), indice);
    // NaN equals nothing, itself included, so the undefined case is recognised with isnan and
    // leaves before the empty factor would be dereferenced.
    if (std::isnan(fatorK)) {
        // Undefined: the window keeps its factor, lines, surcharge and instalments.
        QVERIFY(!c.FatorK);
        QVERIFY(!c.Linhas);
        return;
    }
    QVERIFY(c.FatorK);
    // The tolerance is half a unit of the fourth decimal, the precision of the 1.0148 in the
    // table.
    QVERIFY2(std::fabs(*c.FatorK - fatorK) < 5e-5, qPrintable(QString::number(*c.FatorK, 'f', 10)));
    QVERIFY(c.Linhas);
    // Compared before the loop so that at(i) stays within the list.
    QCOMPARE(c.Linhas->size(), linhas.size());
    for (int i = 0; i < linhas.size(); ++i) {
        QCOMPARE(c.Linhas->at(i).Descricao, linhas[i]);
        QVERIFY(std::fabs(c.Linhas->at(i).Fracao - fracoes[i]) < 1e-12);
    }
}

// The surcharge is the sum times K - 1, rounded to whole cents with halves going away from zero.
void TstCondicao::acrescimo_data() {
    QTest::addColumn<double>("fatorK");
    QTest::addColumn<qlonglong>("soma"); // cents
    QTest::addColumn<qlonglong>("acrescimo");

    // 100000 cents times 0.014778 is 1477.8, which rounds to 1478.
    QTest::newRow("3% 50/50 a 30 dias sobre 1.000,00") << 1.03 / (0.5 * 1.03 + 0.5) << 100000LL << 1478LL;
    QTest::newRow("K = 1: nada") << 1.0 << 100000LL << 0LL;
    // Exactly half a cent, 1000 * 0.0005. As 1.0005 has no exact binary form, the product may fall
    // a hair below one half and must still round up.
    QTest::newRow("meio centavo sobe") << 1.0005 << 1000LL << 1LL;
    QTest::newRow("abaixo de meio centavo desce") << 1.0004 << 1000LL << 0LL;
    // -0.5 cent becomes -1, the mirror image of the case above; rounding halves upwards would give
    // 0.
    QTest::newRow("K abaixo de 1: desconto, meio centavo para longe do zero") << 0.9995 << 1000LL << -1LL;
    QTest::newRow("sem itens") << 1.05 << 0LL << 0LL;
}

void TstCondicao::acrescimo() {
    QFETCH(double, fatorK);
    QFETCH(qlonglong, soma);
    QFETCH(qlonglong, acrescimo);
    QCOMPARE(AcrescimoDe(fatorK, Moeda::deCentavos(soma)), Moeda::deCentavos(acrescimo));
}

void TstCondicao::tercosSomamCem() {
    // Thirds written back, as the boxes keep them or as fifteen digits read back, still make 100;
    // a sum a hundredth short does not.
    QVERIFY(SomaCem(100.0 / 3 + 100.0 / 3 + 100.0 / 3));
    // Fifteen digits read back add up to 99.9999999999999, a shortfall SomaCem has to accept.
    QVERIFY(SomaCem(33.3333333333333 * 3));
    QVERIFY(SomaCem(33.3333333333334 + 33.3333333333333 * 2));
    QVERIFY(!SomaCem(99.99));
    QVERIFY(!SomaCem(100.01));

    // Leaving the first third untouched changes nothing and reports nothing.
    const double t = 33.3333333333333;
    // The sum falls just short of 100 and must still take the path that changes nothing, with
    // result 0.
    const CondicaoCalculada c = CalculoFatorK(Digitada(3, true, {30, 60}, {t, t, t}), 1);
    QCOMPARE(c.Resultado, 0);
    QCOMPARE(*c.Parcelas[1], t);
    QCOMPARE(*c.Parcelas[2], t);
}

// No application object is created, which is enough here because the rule uses neither widgets nor
// an event loop.
QTEST_APPLESS_MAIN(TstCondicao)
#include "tst_condicao.moc"
