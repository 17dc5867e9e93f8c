// The instalment schedule (due dates in calendar days moved off weekends, the remainder on the
// last line, cents half away from zero, what rebuilds nothing), the condition's lines, and the
// two status rules: an order settled and an item's delivery state.
#include "core/Parcelas.h"

#include <QtTest>

using namespace vendas;
using comum::Moeda;

namespace {

QDate D(const QString& texto) {
    return QDate::fromString(texto, QStringLiteral("dd-MM-yyyy"));
}

QList<ParcelaCondicao> Linhas(const QStringList& descricoes, const QList<double>& fracoes) {
    QList<ParcelaCondicao> l;
    for (int i = 0; i < descricoes.size(); ++i)
        l.append({descricoes[i], fracoes.value(i)});
    return l;
}

} // namespace

Q_DECLARE_METATYPE(vendas::Recalculo)

class TstParcelas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cronograma_data();
    void cronograma();
    void somaSempreOValor();
    void naoRecalcula_data();
    void naoRecalcula();
    void listaParcelas();
    void daCondicao();
    void quitado_data();
    void quitado();
    void entregue_data();
    void entregue();
};

void TstParcelas::cronograma_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<qlonglong>("centavos");
    QTest::addColumn<QStringList>("descricoes");
    QTest::addColumn<QList<double>>("fracoes");
    QTest::addColumn<QStringList>("vencimentos");
    QTest::addColumn<QList<qlonglong>>("valores"); // cents

    const double terco = 1.0 / 3;
    QTest::newRow("30/60/90 do fim de agosto, domingo vai a segunda")
        << "31-08-2009" << 300000LL << QStringList{"30 dias", "60 dias", "90 dias"}
        << QList<double>{terco, terco, terco} << QStringList{"30-09-2009", "30-10-2009", "30-11-2009"}
        << QList<qlonglong>{100000, 100000, 100000};
    QTest::newRow("5 dias num sábado vai a segunda")
        << "31-08-2009" << 10000LL << QStringList{"5 dias"} << QList<double>{1.0} << QStringList{"07-09-2009"}
        << QList<qlonglong>{10000};
    QTest::newRow("no pedido num sábado fica no sábado")
        << "05-09-2009" << 10000LL << QStringList{"No Pedido", "30 dias"} << QList<double>{0.5, 0.5}
        << QStringList{"05-09-2009", "05-10-2009"} << QList<qlonglong>{5000, 5000};
    QTest::newRow("dias corridos, não meses") << "31-01-2009" << 10000LL << QStringList{"30 dias"} << QList<double>{1.0}
                                              << QStringList{"02-03-2009"} << QList<qlonglong>{10000};
    QTest::newRow("virada do ano num domingo")
        << "02-12-2011" << 10000LL << QStringList{"30 dias"} << QList<double>{1.0} << QStringList{"02-01-2012"}
        << QList<qlonglong>{10000};
    QTest::newRow("meio centavo para cima na primeira")
        << "31-08-2009" << 100001LL << QStringList{"30 dias", "60 dias"} << QList<double>{0.5, 0.5}
        << QStringList{"30-09-2009", "30-10-2009"} << QList<qlonglong>{50001, 50000};
    QTest::newRow("a última leva o resto, não a sua fração")
        << "31-08-2009" << 10000LL << QStringList{"30 dias", "60 dias", "90 dias"} << QList<double>{0.33, 0.33, 0.33}
        << QStringList{"30-09-2009", "30-10-2009", "30-11-2009"} << QList<qlonglong>{3300, 3300, 3400};
    QTest::newRow("terços") << "31-08-2009" << 10000LL << QStringList{"No Pedido", "30 dias", "60 dias"}
                            << QList<double>{terco, terco, terco}
                            << QStringList{"31-08-2009", "30-09-2009", "30-10-2009"}
                            << QList<qlonglong>{3333, 3333, 3334};
    QTest::newRow("frações abaixo de 100%: o resto na última")
        << "31-08-2009" << 10000LL << QStringList{"30 dias", "60 dias"} << QList<double>{0.2, 0.2}
        << QStringList{"30-09-2009", "30-10-2009"} << QList<qlonglong>{2000, 8000};
    QTest::newRow("uma linha de 100%") << "31-08-2009" << 123456LL << QStringList{"30 dias"} << QList<double>{1.0}
                                       << QStringList{"30-09-2009"} << QList<qlonglong>{123456};
    QTest::newRow("uma linha sozinha leva só a sua fração")
        << "31-08-2009" << 123456LL << QStringList{"30 dias"} << QList<double>{0.5} << QStringList{"30-09-2009"}
        << QList<qlonglong>{61728};
    QTest::newRow("negativo: meio centavo para longe do zero")
        << "31-08-2009" << -100001LL << QStringList{"30 dias", "60 dias"} << QList<double>{0.5, 0.5}
        << QStringList{"30-09-2009", "30-10-2009"} << QList<qlonglong>{-50001, -50000};
    QTest::newRow("dias com zero à esquerda")
        << "31-08-2009" << 10000LL << QStringList{"030 dias"} << QList<double>{1.0} << QStringList{"30-09-2009"}
        << QList<qlonglong>{10000};
}

void TstParcelas::cronograma() {
    QFETCH(QString, data);
    QFETCH(qlonglong, centavos);
    QFETCH(QStringList, descricoes);
    QFETCH(QList<double>, fracoes);
    QFETCH(QStringList, vencimentos);
    QFETCH(QList<qlonglong>, valores);

    const Cronograma c = CalculoPagto(D(data), Moeda::deCentavos(centavos), Linhas(descricoes, fracoes));
    QCOMPARE(c.resultado, Recalculo::Recalculado);
    QCOMPARE(c.parcelas.size(), vencimentos.size());
    for (int i = 0; i < c.parcelas.size(); ++i) {
        QCOMPARE(c.parcelas[i].TextoVencto(), vencimentos[i]);
        QCOMPARE(c.parcelas[i].ValorPagto, Moeda::deCentavos(valores[i]));
        QCOMPARE(c.parcelas[i].Sequencia, i + 1);
    }
}

// Whatever the shares, the amounts add up to the value to the cent and every one is whole cents.
void TstParcelas::somaSempreOValor() {
    const QList<ParcelaCondicao> linhas =
        Linhas({"No Pedido", "30 dias", "45 dias", "60 dias", "90 dias"}, {0.17, 0.2333333, 0.2, 0.19, 0.07});
    for (qlonglong centavos : {1LL, 7LL, 99999LL, 100001LL, 3333333LL, -4567LL}) {
        const Cronograma c = CalculoPagto(D("31-08-2009"), Moeda::deCentavos(centavos), linhas);
        QCOMPARE(c.resultado, Recalculo::Recalculado);
        Moeda soma;
        for (const Parcela& p : c.parcelas) {
            QCOMPARE(p.ValorPagto, p.ValorPagto.arredondadoCentavos());
            soma += p.ValorPagto;
        }
        QCOMPARE(soma, Moeda::deCentavos(centavos));
    }
}

void TstParcelas::naoRecalcula_data() {
    QTest::addColumn<QDate>("data");
    QTest::addColumn<qlonglong>("centavos");
    QTest::addColumn<QStringList>("descricoes");
    QTest::addColumn<QStringList>("pagamentos"); // payment dates of the lines on screen
    QTest::addColumn<Recalculo>("resultado");

    const QDate d = D("31-08-2009");
    const QStringList umaLinha{"30 dias"};
    QTest::newRow("valor zero") << d << 0LL << umaLinha << QStringList{} << Recalculo::ValorZero;
    QTest::newRow("condição sem linhas") << d << 10000LL << QStringList{} << QStringList{} << Recalculo::SemParcelas;
    QTest::newRow("data do documento que não é data")
        << QDate() << 10000LL << umaLinha << QStringList{} << Recalculo::DataInvalida;
    QTest::newRow("vencimento depois de 9999")
        << D("20-12-9999") << 10000LL << umaLinha << QStringList{} << Recalculo::DataInvalida;
    QTest::newRow("uma linha paga entre outras")
        << d << 10000LL << umaLinha << QStringList{"", "15-09-2009", ""} << Recalculo::ParcelasPagas;
    QTest::newRow("data de pagamento meio digitada conta")
        << d << 10000LL << umaLinha << QStringList{"15-09"} << Recalculo::ParcelasPagas;
    QTest::newRow("datas em branco não contam")
        << d << 10000LL << umaLinha << QStringList{"", "  "} << Recalculo::Recalculado;
    QTest::newRow("valor zero mesmo com linha paga")
        << d << 0LL << umaLinha << QStringList{"15-09-2009"} << Recalculo::ValorZero;
}

void TstParcelas::naoRecalcula() {
    QFETCH(QDate, data);
    QFETCH(qlonglong, centavos);
    QFETCH(QStringList, descricoes);
    QFETCH(QStringList, pagamentos);
    QFETCH(Recalculo, resultado);

    QList<double> fracoes(descricoes.size(), 1.0 / qMax<qsizetype>(1, descricoes.size()));
    const Cronograma c = CalculoPagto(data, Moeda::deCentavos(centavos), Linhas(descricoes, fracoes), pagamentos);
    QCOMPARE(c.resultado, resultado);
    QCOMPARE(c.parcelas.isEmpty(), resultado != Recalculo::Recalculado);
}

void TstParcelas::listaParcelas() {
    CondicaoPagamento c;
    c.Entrada = true;
    c.Dias = {30, 60, 0, 0};
    c.Percentuais = {40, 30, 30, 0, 0};
    QCOMPARE(ListaParcelas(c, 1.02), (QList<ParcelaCondicao>{{"No Pedido", 0.4}, {"30 dias", 0.3}, {"60 dias", 0.3}}));

    // A gap in the days: each instalment keeps its own percentage field.
    c.Entrada = false;
    c.Dias = {30, 0, 60, 0};
    c.Percentuais = {0, 45, 0, 55, 0};
    QCOMPARE(ListaParcelas(c, 1.0), (QList<ParcelaCondicao>{{"30 dias", 0.45}, {"60 dias", 0.55}}));

    // K undefined, or no line: the window keeps what it had.
    QVERIFY(!ListaParcelas(c, std::nullopt));
    QVERIFY(!ListaParcelas(CondicaoPagamento{}, 1.0));
}

void TstParcelas::daCondicao() {
    CondicaoPagamento c;
    c.Entrada = true;
    c.Dias = {5, 0, 0, 0};
    c.Percentuais = {50, 50, 0, 0, 0};
    const Cronograma feito = CalculoPagto(D("31-08-2009"), Moeda::deCentavos(100001), c, 1.01);
    QCOMPARE(feito.resultado, Recalculo::Recalculado);
    QCOMPARE(feito.parcelas, (QList<Parcela>{{D("31-08-2009"), Moeda::deCentavos(50001), 1},
                                             {D("07-09-2009"), Moeda::deCentavos(50000), 2}}));

    const Cronograma semK = CalculoPagto(D("31-08-2009"), Moeda::deCentavos(100001), c, std::nullopt);
    QCOMPARE(semK.resultado, Recalculo::SemParcelas);
    QVERIFY(semK.parcelas.isEmpty());
}

void TstParcelas::quitado_data() {
    QTest::addColumn<QStringList>("datas");
    QTest::addColumn<QList<qlonglong>>("valores"); // cents
    QTest::addColumn<qlonglong>("total");
    QTest::addColumn<bool>("esperado");

    QTest::newRow("sem linhas, total zero") << QStringList{} << QList<qlonglong>{} << 0LL << false;
    QTest::newRow("todas pagas, soma igual")
        << QStringList{"01-09-2009", "01-10-2009"} << QList<qlonglong>{5000, 5000} << 10000LL << true;
    QTest::newRow("todas pagas, soma acima") << QStringList{"01-09-2009"} << QList<qlonglong>{10001} << 10000LL << true;
    QTest::newRow("todas pagas, soma abaixo")
        << QStringList{"01-09-2009", "01-10-2009"} << QList<qlonglong>{5000, 4999} << 10000LL << false;
    QTest::newRow("uma sem data") << QStringList{"01-09-2009", ""} << QList<qlonglong>{5000, 5000} << 10000LL << false;
    QTest::newRow("data só de brancos") << QStringList{"01-09-2009", "   "} << QList<qlonglong>{5000, 5000} << 10000LL
                                        << false;
    QTest::newRow("data meio digitada") << QStringList{"01-09-2009", "01-10"} << QList<qlonglong>{5000, 5000} << 10000LL
                                        << false;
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
    QCOMPARE(Quitado(linhas, Moeda::deCentavos(total)), esperado);
}

void TstParcelas::entregue_data() {
    QTest::addColumn<double>("entregue");
    QTest::addColumn<double>("comprada");
    QTest::addColumn<int>("estado");

    QTest::newRow("nada") << 0.0 << 10.0 << NadaEntregue;
    QTest::newRow("parte") << 4.0 << 10.0 << ParteEntregue;
    QTest::newRow("tudo") << 10.0 << 10.0 << TudoEntregue;
    QTest::newRow("mais que o pedido") << 12.0 << 10.0 << TudoEntregue;
    QTest::newRow("soma de entregas um fio abaixo") << 0.1 + 0.2 << 0.3 << TudoEntregue;
    QTest::newRow("abaixo da sexta casa conta como tudo") << 9.9999996 << 10.0 << TudoEntregue;
    QTest::newRow("na sexta casa ainda falta") << 9.999999 << 10.0 << ParteEntregue;
    QTest::newRow("entrega abaixo da sexta casa é nada") << 0.0000004 << 10.0 << NadaEntregue;
    QTest::newRow("item de quantidade zero") << 0.0 << 0.0 << TudoEntregue;
    QTest::newRow("entrega negativa é nada") << -1.0 << 10.0 << NadaEntregue;
}

void TstParcelas::entregue() {
    QFETCH(double, entregue);
    QFETCH(double, comprada);
    QFETCH(int, estado);
    QCOMPARE(Entregue(entregue, comprada), estado);
}

QTEST_GUILESS_MAIN(TstParcelas)
#include "tst_parcelas.moc"
