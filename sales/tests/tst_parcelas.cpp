// The instalment schedule (due dates in calendar days moved off weekends, the remainder on the
// last line, cents half away from zero, what rebuilds nothing), the condition's lines, and the
// two status rules: an order settled and an item's delivery state.
#include "core/Parcelas.h"

#include <QtTest>

using namespace vendas;
using comum::Moeda;

namespace {

// The format is strict, so text in any other layout gives an invalid QDate instead of a guess.
QDate D(const QString& texto) {
    return QDate::fromString(texto, QStringLiteral("dd-MM-yyyy"));
}

// Pairs each description with the share at the same index. The descriptions set the number of
// lines; value(i) yields 0.0 past the end of the shares, so a short list of shares does not read
// out of bounds.
QList<ParcelaCondicao> Linhas(const QStringList& descricoes, const QList<double>& fracoes) {
    QList<ParcelaCondicao> l;
    for (int i = 0; i < descricoes.size(); ++i)
        l.append({descricoes[i], fracoes.value(i)});
    return l;
}

} // namespace

// Lets the enum travel through a QVariant as a test column. The macro has to stand at global scope
// with the qualified name, hence outside both namespaces.
Q_DECLARE_METATYPE(vendas::Recalculo)

class TstParcelas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls a _data slot first and then runs the slot of the same name once per row; a
    // slot without a _data partner runs once.
    void cronograma_data();
    void cronograma();
    void somaSempreOValor();
    void naoRecalcula_data();
    void naoRecalcula();
    void refazComPagas_data();
    void refazComPagas();
    void listaParcelas();
    void daCondicao();
    void quitado_data();
    void quitado();
    void entregue_data();
    void entregue();
};

// The lists of a row run in parallel: entry i of the shares, due dates and amounts belongs to
// description i. The document amount and the expected amounts are in cents.
void TstParcelas::cronograma_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<qlonglong>("centavos");
    QTest::addColumn<QStringList>("descricoes");
    QTest::addColumn<QList<double>>("fracoes");
    QTest::addColumn<QStringList>("vencimentos");
    QTest::addColumn<QList<qlonglong>>("valores"); // cents

    // A third has no exact binary form, so 300000 times it may fall a hair off 100000; rounding to
    // the cent must absorb that.
    const double terco = 1.0 / 3;
    QTest::newRow("30/60/90 do fim de agosto, domingo vai a segunda")
        << "31-08-2009" << 300000LL << QStringList{"30 dias", "60 dias", "90 dias"}
        << QList<double>{terco, terco, terco} << QStringList{"30-09-2009", "30-10-2009", "30-11-2009"}
        << QList<qlonglong>{100000, 100000, 100000};
    // 31-08-2009 plus 5 days is Saturday 05-09, moved two days on to Monday. It stays on 07-09
    // although that is a national holiday in Brazil.
    QTest::newRow("5 dias num sábado vai a segunda")
        << "31-08-2009" << 10000LL << QStringList{"5 dias"} << QList<double>{1.0} << QStringList{"07-09-2009"}
        << QList<qlonglong>{10000};
    // The line due with the order keeps the document's own date, even on a weekend. The other line
    // counts its 30 days from that same Saturday and lands on Monday 05-10.
    QTest::newRow("no pedido num sábado fica no sábado")
        << "05-09-2009" << 10000LL << QStringList{"No Pedido", "30 dias"} << QList<double>{0.5, 0.5}
        << QStringList{"05-09-2009", "05-10-2009"} << QList<qlonglong>{5000, 5000};
    // January 31 plus 30 days passes February 28 and reaches March 2, a Monday. Adding one month
    // would have stopped at February 28.
    QTest::newRow("dias corridos, não meses") << "31-01-2009" << 10000LL << QStringList{"30 dias"} << QList<double>{1.0}
                                              << QStringList{"02-03-2009"} << QList<qlonglong>{10000};
    // The 30 days end on Sunday 01-01-2012, so the move to Monday comes after the year has already
    // changed.
    QTest::newRow("virada do ano num domingo")
        << "02-12-2011" << 10000LL << QStringList{"30 dias"} << QList<double>{1.0} << QStringList{"02-01-2012"}
        << QList<qlonglong>{10000};
    // Half of 100001 is 50000.5 cents, rounded to 50001. The second line is what remains, 100001 -
    // 50001 = 50000, so the half cent is not counted twice.
    QTest::newRow("meio centavo para cima na primeira")
        << "31-08-2009" << 100001LL << QStringList{"30 dias", "60 dias"} << QList<double>{0.5, 0.5}
        << QStringList{"30-09-2009", "30-10-2009"} << QList<qlonglong>{50001, 50000};
    // Two lines of 3300 leave 10000 - 6600 = 3400 for the third, where its own 33 % would give
    // 3300 and lose a real.
    QTest::newRow("a última leva o resto, não a sua fração")
        << "31-08-2009" << 10000LL << QStringList{"30 dias", "60 dias", "90 dias"} << QList<double>{0.33, 0.33, 0.33}
        << QStringList{"30-09-2009", "30-10-2009", "30-11-2009"} << QList<qlonglong>{3300, 3300, 3400};
    // The line due with the order takes its share like the others: 3333 twice, then 10000 - 6666 =
    // 3334.
    QTest::newRow("terços") << "31-08-2009" << 10000LL << QStringList{"No Pedido", "30 dias", "60 dias"}
                            << QList<double>{terco, terco, terco}
                            << QStringList{"31-08-2009", "30-09-2009", "30-10-2009"}
                            << QList<qlonglong>{3333, 3333, 3334};
    // The shares reach 40 % in total, yet the schedule still covers the whole value: 2000 first,
    // then 10000 - 2000 = 8000.
    QTest::newRow("frações abaixo de 100%: o resto na última")
        << "31-08-2009" << 10000LL << QStringList{"30 dias", "60 dias"} << QList<double>{0.2, 0.2}
        << QStringList{"30-09-2009", "30-10-2009"} << QList<qlonglong>{2000, 8000};
    QTest::newRow("uma linha de 100%") << "31-08-2009" << 123456LL << QStringList{"30 dias"} << QList<double>{1.0}
                                       << QStringList{"30-09-2009"} << QList<qlonglong>{123456};
    // The remainder rule needs an earlier line. With one line in the condition, 50 % of 123456
    // gives 61728 and the other half is scheduled nowhere.
    QTest::newRow("uma linha sozinha leva só a sua fração")
        << "31-08-2009" << 123456LL << QStringList{"30 dias"} << QList<double>{0.5} << QStringList{"30-09-2009"}
        << QList<qlonglong>{61728};
    // -50000.5 rounds to -50001, the mirror of the positive case, and the last line takes -100001
    // + 50001 = -50000.
    QTest::newRow("negativo: meio centavo para longe do zero")
        << "31-08-2009" << -100001LL << QStringList{"30 dias", "60 dias"} << QList<double>{0.5, 0.5}
        << QStringList{"30-09-2009", "30-10-2009"} << QList<qlonglong>{-50001, -50000};
    // The digits are read as decimal 30. Taken as octal they would mean 24 days and a due date of
    // 24-09-2009.
    QTest::newRow("dias com zero à esquerda")
        << "31-08-2009" << 10000LL << QStringList{"030 dias"} << QList<double>{1.0} << QStringList{"30-09-2009"}
        << QList<qlonglong>{10000};
}

// Calls the calculation without lines on screen, so no payment can hold anything back and the full
// schedule comes out of the condition.
void TstParcelas::cronograma() {
    QFETCH(QString, data);
    QFETCH(qlonglong, centavos);
    QFETCH(QStringList, descricoes);
    QFETCH(QList<double>, fracoes);
    QFETCH(QStringList, vencimentos);
    QFETCH(QList<qlonglong>, valores);

    const Cronograma c = CalculoPagto(D(data), Moeda::deCentavos(centavos), Linhas(descricoes, fracoes));
    QCOMPARE(c.resultado, Recalculo::Recalculado);
    // A failed QCOMPARE leaves the function, so this check also protects the indexing of the
    // expected lists in the loop.
    QCOMPARE(c.parcelas.size(), vencimentos.size());
    for (int i = 0; i < c.parcelas.size(); ++i) {
        QCOMPARE(c.parcelas[i].TextoVencto(), vencimentos[i]);
        QCOMPARE(c.parcelas[i].ValorPagto, Moeda::deCentavos(valores[i]));
        // Line numbers start at 1, while the list index starts at 0.
        QCOMPARE(c.parcelas[i].Sequencia, i + 1);
    }
}

// Whatever the shares, the amounts add up to the value shown (to the cent) and every one is whole
// cents; a total with sub-cent digits (items priced with tax) is settled once every line is paid.
void TstParcelas::somaSempreOValor() {
    // The five shares add up to about 0.863, so the last line of a slice must make up the
    // difference for the sum to hold.
    const QList<ParcelaCondicao> linhas =
        Linhas({"No Pedido", "30 dias", "45 dias", "60 dias", "90 dias"}, {0.17, 0.2333333, 0.2, 0.19, 0.07});
    // The values are in ten-thousandths: 100 is one cent, 50 is half a cent and still yields a
    // schedule of 0,01. The pair 9686249 and 9686251 lies on either side of a half cent, rounding
    // to 968,62 and 968,63.
    for (qlonglong dezMilesimos :
         {100LL, 700LL, 9999900LL, 10000100LL, 333333300LL, -456700LL, 9686249LL, 9686251LL, 1234567LL, 50LL}) {
        const Moeda valor = Moeda::deDezMilesimos(dezMilesimos);
        // A single line gets a share of 1.0 because a line alone takes just its own share; the
        // first of the five would schedule 17 % and the sum would fail.
        for (int n : {1, 2, 5}) {
            const Cronograma c =
                CalculoPagto(D("31-08-2009"), valor, n == 1 ? Linhas({"30 dias"}, {1.0}) : linhas.mid(0, n));
            QCOMPARE(c.resultado, Recalculo::Recalculado);
            Moeda soma;
            QList<LinhaPaga> pagas;
            for (const Parcela& p : c.parcelas) {
                // Rounding an amount that is already whole cents changes nothing, so equality
                // proves there are no hidden sub-cent digits.
                QCOMPARE(p.ValorPagto, p.ValorPagto.arredondadoCentavos());
                soma += p.ValorPagto;
                pagas.append({QStringLiteral("01-09-2009"), p.ValorPagto});
            }
            QCOMPARE(soma, valor.arredondadoCentavos());
            // Quitado receives the unrounded value on purpose. With 9686249 the lines pay 968,62
            // against 968,6249, and the order must still count as settled.
            QVERIFY2(Quitado(pagas, valor), qPrintable(QString::number(dezMilesimos)));
        }
    }
}

// The rows cover the reasons for refusing a rebuild, the precedence between two of them, and one
// row with blank payment dates where the rebuild does go ahead.
void TstParcelas::naoRecalcula_data() {
    QTest::addColumn<QDate>("data");
    QTest::addColumn<qlonglong>("centavos");
    QTest::addColumn<QStringList>("descricoes");
    QTest::addColumn<QStringList>("pagamentos"); // payment dates of the lines on screen
    QTest::addColumn<Recalculo>("resultado");

    const QDate d = D("31-08-2009");
    const QStringList umaLinha{"30 dias"};
    // The document date and the condition are good here, so the zero value alone decides the
    // result.
    QTest::newRow("valor zero") << d << 0LL << umaLinha << QStringList{} << Recalculo::ValorZero;
    // The value and date are good, so the empty condition is the sole reason left.
    QTest::newRow("condição sem linhas") << d << 10000LL << QStringList{} << QStringList{} << Recalculo::SemParcelas;
    // A default QDate is null and therefore invalid; no due date can be counted from it.
    QTest::newRow("data do documento que não é data")
        << QDate() << 10000LL << umaLinha << QStringList{} << Recalculo::DataInvalida;
    // The document date itself is valid, but 30 days later falls in January of the year 10000. The
    // due date is checked as well as the date it starts from.
    QTest::newRow("vencimento depois de 9999")
        << D("20-12-9999") << 10000LL << umaLinha << QStringList{} << Recalculo::DataInvalida;
    // The paid line sits between two unpaid ones, so the search for payments cannot stop at the
    // first line.
    QTest::newRow("linha paga acima do valor")
        << d << 10000LL << umaLinha << QStringList{"", "15-09-2009", ""} << Recalculo::ParcelasPagas;
    // Any text that is not blank marks the line as paid here, which protects a payment still being
    // typed. Quitado is stricter and does not accept the same half date.
    QTest::newRow("data de pagamento meio digitada conta")
        << d << 10000LL << umaLinha << QStringList{"15-09"} << Recalculo::ParcelasPagas;
    // An empty text and one made of spaces both mean unpaid, so these old lines do not stop the
    // rebuild.
    QTest::newRow("datas em branco não contam")
        << d << 10000LL << umaLinha << QStringList{"", "  "} << Recalculo::Recalculado;
    // Both reasons apply at once, and the zero value is reported ahead of the paid line.
    QTest::newRow("valor zero mesmo com linha paga")
        << d << 0LL << umaLinha << QStringList{"15-09-2009"} << Recalculo::ValorZero;
}

void TstParcelas::naoRecalcula() {
    QFETCH(QDate, data);
    QFETCH(qlonglong, centavos);
    QFETCH(QStringList, descricoes);
    QFETCH(QStringList, pagamentos);
    QFETCH(Recalculo, resultado);

    // The value is split evenly among the lines; qMax keeps the divisor at 1 when the condition
    // has none.
    QList<double> fracoes(descricoes.size(), 1.0 / qMax<qsizetype>(1, descricoes.size()));
    // Each line on screen worth more than the value: a paid one leaves nothing to rebuild.
    QList<LinhaAtual> atuais;
    // One cent above the value is the smallest excess that leaves a negative rest when a line is
    // paid, even with a value of zero.
    for (int i = 0; i < pagamentos.size(); ++i)
        atuais.append({i + 1, pagamentos[i], Moeda::deCentavos(centavos + 1)});
    const Cronograma c = CalculoPagto(data, Moeda::deCentavos(centavos), Linhas(descricoes, fracoes), atuais);
    QCOMPARE(c.resultado, resultado);
    // In these rows a refusal comes with an empty schedule, so a caller has no partial lines to
    // write by mistake.
    QCOMPARE(c.parcelas.isEmpty(), resultado != Recalculo::Recalculado);
}

// An order edited after instalments were paid: the paid lines stay, the free lines of the
// condition share what is left of the new total by their own shares, and the whole adds up to it.
// The order: 2 slabs of 300,00 and 1 kit of 400,00 (1.000,00), condition 50 % with the order,
// 25 % at 30 and 25 % at 60 days; line 1 (500,00) or lines 1 and 2 (750,00) paid.
void TstParcelas::refazComPagas_data() {
    // Each row gives the total after the edit, the paid line numbers, and the lines expected back.
    // Paid lines are not in the result; the caller keeps them as they are.
    QTest::addColumn<qlonglong>("total");  // cents, after the edit
    QTest::addColumn<QList<int>>("pagas"); // line numbers paid, at the amounts first written
    QTest::addColumn<QList<int>>("sequencias");
    QTest::addColumn<QList<qlonglong>>("valores"); // cents; empty with ParcelasPagas
    QTest::addColumn<Recalculo>("resultado");

    const QList<int> uma{1}, duas{1, 2};
    const auto ok = Recalculo::Recalculado;
    // Quantity of slabs up to 3: 1.300,00.
    QTest::newRow("quantidade sobe, uma paga")
        << 130000LL << uma << QList<int>{2, 3} << QList<qlonglong>{40000, 40000} << ok;
    QTest::newRow("quantidade sobe, duas pagas") << 130000LL << duas << QList<int>{3} << QList<qlonglong>{55000} << ok;
    // Slabs down to 1: 700,00.
    QTest::newRow("quantidade desce, uma paga")
        << 70000LL << uma << QList<int>{2, 3} << QList<qlonglong>{10000, 10000} << ok;
    // The 75000 already paid exceeds the new total by 5000, and a negative instalment is not
    // created to balance it.
    QTest::newRow("quantidade desce, duas pagas")
        << 70000LL << duas << QList<int>{} << QList<qlonglong>{} << Recalculo::ParcelasPagas;
    // A resold bag of 33,33 added: 1.033,33, the half cent rounded up on the first free line.
    QTest::newRow("item incluído, uma paga")
        << 103333LL << uma << QList<int>{2, 3} << QList<qlonglong>{26667, 26666} << ok;
    // 103333 - 75000 = 28333, taken whole by the last free line.
    QTest::newRow("item incluído, duas pagas") << 103333LL << duas << QList<int>{3} << QList<qlonglong>{28333} << ok;
    // The kit removed: 600,00.
    QTest::newRow("item excluído, uma paga")
        << 60000LL << uma << QList<int>{2, 3} << QList<qlonglong>{5000, 5000} << ok;
    // 60000 is 15000 short of what was paid, so the lines are left alone.
    QTest::newRow("item excluído, duas pagas")
        << 60000LL << duas << QList<int>{} << QList<qlonglong>{} << Recalculo::ParcelasPagas;
    // Exactly the paid amount is left: the unpaid lines go.
    QTest::newRow("total igual ao pago") << 75000LL << duas << QList<int>{} << QList<qlonglong>{} << ok;
    // Every line of the condition paid and something still owed: nowhere to put it.
    QTest::newRow("todas pagas, falta") << 110000LL << QList<int>{1, 2, 3} << QList<int>{} << QList<qlonglong>{}
                                        << Recalculo::ParcelasPagas;
}

// Rebuilds the screen as it stood before the edit, marks the chosen lines as paid and asks for a
// new schedule against the edited total.
void TstParcelas::refazComPagas() {
    QFETCH(qlonglong, total);
    QFETCH(QList<int>, pagas);
    QFETCH(QList<int>, sequencias);
    QFETCH(QList<qlonglong>, valores);
    QFETCH(Recalculo, resultado);

    const QList<ParcelaCondicao> condicao = Linhas({"No Pedido", "30 dias", "60 dias"}, {0.5, 0.25, 0.25});
    // The amounts first written, in cents, for the old total of 100000; paid lines keep these
    // whatever the new total is.
    const QList<qlonglong> originais{50000, 25000, 25000};
    QList<LinhaAtual> atuais;
    Moeda pago;
    // Unpaid lines go in with their old amounts and no date, which shows that those amounts have
    // no part in the new division.
    for (int s = 1; s <= 3; ++s) {
        const bool paga = pagas.contains(s);
        atuais.append({s, paga ? QStringLiteral("05-09-2009") : QString(), Moeda::deCentavos(originais[s - 1])});
        if (paga) pago += Moeda::deCentavos(originais[s - 1]);
    }
    const Cronograma c = CalculoPagto(D("31-08-2009"), Moeda::deCentavos(total), condicao, atuais);
    QCOMPARE(c.resultado, resultado);
    QCOMPARE(c.parcelas.size(), sequencias.size());
    Moeda soma = pago;
    for (int i = 0; i < c.parcelas.size(); ++i) {
        QCOMPARE(c.parcelas[i].Sequencia, sequencias[i]);
        QCOMPARE(c.parcelas[i].ValorPagto, Moeda::deCentavos(valores[i]));
        QCOMPARE(c.parcelas[i].DataVencto, sequencias[i] == 2 ? D("30-09-2009") : D("30-10-2009"));
        soma += c.parcelas[i].ValorPagto;
    }
    if (resultado == Recalculo::Recalculado) QCOMPARE(soma, Moeda::deCentavos(total));
    // The difference is zero exactly when the rebuild succeeded. In the refused rows the sum is
    // what was paid: 75000 against 70000 or 60000, and 100000 against 110000.
    QCOMPARE(DiferencaParcelas({soma}, Moeda::deCentavos(total)).zero(), resultado == Recalculo::Recalculado);
}

// Percentuais has one entry more than Dias: index 0 belongs to the line due with the order, and
// Dias[i] goes with Percentuais[i + 1]. Percentages come back as fractions, 40 as 0.4, and the
// factor 1.02 does not alter them.
void TstParcelas::listaParcelas() {
    CondicaoPagamento c;
    c.Entrada = true;
    c.Dias = {30, 60, 0, 0};
    c.Percentuais = {40, 30, 30, 0, 0};
    QCOMPARE(ListaParcelas(c, 1.02), (QList<ParcelaCondicao>{{"No Pedido", 0.4}, {"30 dias", 0.3}, {"60 dias", 0.3}}));

    // A gap in the days: each instalment keeps its own percentage field.
    c.Entrada = false;
    // Dias[2] = 60 pairs with Percentuais[3] = 55. Pairing by the count of lines used so far would
    // pick the 0 at index 2 instead.
    c.Dias = {30, 0, 60, 0};
    c.Percentuais = {0, 45, 0, 55, 0};
    QCOMPARE(ListaParcelas(c, 1.0), (QList<ParcelaCondicao>{{"30 dias", 0.45}, {"60 dias", 0.55}}));

    // K undefined, or no line: the window keeps what it had.
    QVERIFY(!ListaParcelas(c, std::nullopt));
    // A default condition has no line to list, and the result is then empty rather than a list of
    // size zero, even with a defined factor.
    QVERIFY(!ListaParcelas(CondicaoPagamento{}, 1.0));
}

// Uses the overload that takes the condition itself, covering the line list and the schedule in
// one go: 5 days reach a Saturday and move to 07-09, and the odd cent goes to the first line.
void TstParcelas::daCondicao() {
    CondicaoPagamento c;
    c.Entrada = true;
    c.Dias = {5, 0, 0, 0};
    c.Percentuais = {50, 50, 0, 0, 0};
    const Cronograma feito = CalculoPagto(D("31-08-2009"), Moeda::deCentavos(100001), c, 1.01);
    QCOMPARE(feito.resultado, Recalculo::Recalculado);
    QCOMPARE(feito.parcelas, (QList<Parcela>{{D("31-08-2009"), Moeda::deCentavos(50001), 1},
                                             {D("07-09-2009"), Moeda::deCentavos(50000), 2}}));

    // Without the factor there is no list of lines, which this overload reports as SemParcelas,
    // like a condition that has none.
    const Cronograma semK = CalculoPagto(D("31-08-2009"), Moeda::deCentavos(100001), c, std::nullopt);
    QCOMPARE(semK.resultado, Recalculo::SemParcelas);
    QVERIFY(semK.parcelas.isEmpty());
}

// Line amounts are in cents but the total is in ten-thousandths, so that totals with sub-cent
// digits can be given: 1000000 is 100,00, the same as 10000 cents.
void TstParcelas::quitado_data() {
    QTest::addColumn<QStringList>("datas");
    QTest::addColumn<QList<qlonglong>>("valores"); // cents
    QTest::addColumn<qlonglong>("total");          // ten-thousandths
    QTest::addColumn<bool>("esperado");

    // A sum of zero would match a total of zero, but an order without lines has had no payment and
    // stays open.
    QTest::newRow("sem linhas, total zero") << QStringList{} << QList<qlonglong>{} << 0LL << false;
    // The total as shown: sub-cent digits of an item priced with tax do not keep it open.
    QTest::newRow("total com fração de centavo abaixo da metade")
        << QStringList{"01-09-2009", "01-10-2009"} << QList<qlonglong>{48431, 48431} << 9686249LL << true;
    // 968,6250 rounds up to 968,63, one cent above the 968,62 paid. One ten-thousandth less and
    // the order would be settled.
    QTest::newRow("total com fração de centavo arredonda para cima")
        << QStringList{"01-09-2009", "01-10-2009"} << QList<qlonglong>{48431, 48431} << 9686250LL << false;
    QTest::newRow("todas pagas, soma igual")
        << QStringList{"01-09-2009", "01-10-2009"} << QList<qlonglong>{5000, 5000} << 1000000LL << true;
    // Paying 100,01 of 100,00 settles the order; the sum has to reach the total, not equal it.
    QTest::newRow("todas pagas, soma acima")
        << QStringList{"01-09-2009"} << QList<qlonglong>{10001} << 1000000LL << true;
    // One cent short keeps the order open, so there is no tolerance beyond the rounding of the
    // total.
    QTest::newRow("todas pagas, soma abaixo")
        << QStringList{"01-09-2009", "01-10-2009"} << QList<qlonglong>{5000, 4999} << 1000000LL << false;
    // The amounts reach the total, but one undated line is enough to keep the order open.
    QTest::newRow("uma sem data") << QStringList{"01-09-2009", ""} << QList<qlonglong>{5000, 5000} << 1000000LL
                                  << false;
    QTest::newRow("data só de brancos") << QStringList{"01-09-2009", "   "} << QList<qlonglong>{5000, 5000} << 1000000LL
                                        << false;
    // An incomplete date is no payment here, though the schedule treats it as one. Each rule takes
    // the cautious side: nothing is overwritten and nothing is settled early.
    QTest::newRow("data meio digitada") << QStringList{"01-09-2009", "01-10"} << QList<qlonglong>{5000, 5000}
                                        << 1000000LL << false;
    // Unlike the case without lines, there is a dated line here, and 0 reaches 0.
    QTest::newRow("uma linha paga, total zero") << QStringList{"01-09-2009"} << QList<qlonglong>{0} << 0LL << true;
}

void TstParcelas::quitado() {
    QFETCH(QStringList, datas);
    QFETCH(QList<qlonglong>, valores);
    QFETCH(qlonglong, total);
    QFETCH(bool, esperado);
    QList<LinhaPaga> linhas;
    for (int i = 0; i < datas.size(); ++i)
        linhas.append({datas[i], Moeda::deCentavos(valores[i])});
    QCOMPARE(Quitado(linhas, Moeda::deDezMilesimos(total)), esperado);
}

// Quantities are doubles, so the rows probe the tolerance at the sixth decimal from both sides.
// The state is kept as an int to fit a plain column.
void TstParcelas::entregue_data() {
    QTest::addColumn<double>("entregue");
    QTest::addColumn<double>("comprada");
    QTest::addColumn<int>("estado");

    QTest::newRow("nada") << 0.0 << 10.0 << NadaEntregue;
    QTest::newRow("parte") << 4.0 << 10.0 << ParteEntregue;
    QTest::newRow("tudo") << 10.0 << 10.0 << TudoEntregue;
    QTest::newRow("mais que o pedido") << 12.0 << 10.0 << TudoEntregue;
    // In binary the sum is not exactly 0.3, so comparing the two doubles directly would not be
    // dependable; the tolerance makes them equal.
    QTest::newRow("soma de entregas um fio abaixo") << 0.1 + 0.2 << 0.3 << TudoEntregue;
    // The missing 0.0000004 is below half of the sixth decimal and counts as nothing missing.
    QTest::newRow("abaixo da sexta casa conta como tudo") << 9.9999996 << 10.0 << TudoEntregue;
    // A gap of 0.000001 is a full unit of the sixth decimal, so the item stays partly delivered.
    QTest::newRow("na sexta casa ainda falta") << 9.999999 << 10.0 << ParteEntregue;
    QTest::newRow("entrega abaixo da sexta casa é nada") << 0.0000004 << 10.0 << NadaEntregue;
    // Nothing is missing and nothing was delivered, so both states could apply; the complete one
    // wins and such an item does not hold an order open.
    QTest::newRow("item de quantidade zero") << 0.0 << 0.0 << TudoEntregue;
    // A balance below zero, as returns could leave, is not taken for a partial delivery.
    QTest::newRow("entrega negativa é nada") << -1.0 << 10.0 << NadaEntregue;
}

void TstParcelas::entregue() {
    QFETCH(double, entregue);
    QFETCH(double, comprada);
    QFETCH(int, estado);
    QCOMPARE(Entregue(entregue, comprada), estado);
}

// Runs with a QCoreApplication and no GUI, which is enough since nothing here creates a window.
QTEST_GUILESS_MAIN(TstParcelas)
#include "tst_parcelas.moc"
