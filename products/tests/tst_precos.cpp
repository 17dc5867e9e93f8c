// The price chain: the recomputation of the seven fields by the field typed (zero divisors
// skipped, the limits and the restore), a line's reference rates, the three line-wide pushes
// (rounded step by step, empty prices kept empty) and the cost of a product from its mix share
// and its components.
#include "core/BancoDados.h"
#include "core/Moeda.h"
#include "core/Precos.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>

using namespace produtos;
using comum::Moeda;

// Lets the seven values travel through the QVariant of a test column. Their order is fixed
// everywhere below: cost, loss, cost with loss, BDI, sale price, tax, price with tax. Even places
// hold money and odd places hold percentages, which is what the loops in steps of two and the
// tests on c % 2 rely on.
Q_DECLARE_METATYPE(produtos::ValoresPreco)

namespace {

// The tolerance is relative for values above 1 and absolute below, so an expected 0 can be
// compared too. At 138.6 it allows about 1.4e-7, far less than the fourth decimal of a price.
bool Iguais(const ValoresPreco& a, const ValoresPreco& b) {
    for (int i = 0; i < 7; ++i)
        if (std::fabs(a[i] - b[i]) > 1e-9 * std::max(1.0, std::fabs(b[i]))) return false;
    return true;
}

// Failure text only. Seventeen significant digits tell any two doubles apart, so a mismatch too
// small for the usual six digits still shows.
QByteArray Texto(const ValoresPreco& v) {
    QStringList l;
    for (double d : v)
        l << QString::number(d, 'g', 17);
    return l.join(QStringLiteral(" | ")).toUtf8();
}

// A set whose fields agree: 100 * 1.10 = 110, 110 * 1.20 = 132 and 132 * 1.05 = 138.6. It is the
// expected result of the plain cases and also the previous values that recalculo passes in for the
// restore.
const ValoresPreco Inicial{100, 10, 110, 20, 132, 5, 138.6};

// A column name cannot be bound as a parameter, so it is spliced into the text, and callers must
// pass a column name from the code, never data. The value comes back as stored: a price is a whole
// number of ten-thousandths, 1000000 for 100.
QVariant Preco(comum::BancoDados& b, qint64 codigo, const char* coluna) {
    return b.valor(QStringLiteral("SELECT %1 FROM Produtos WHERE CodigoProduto = ?").arg(QLatin1String(coluna)),
                   {codigo});
}

} // namespace

class TstPrecos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recalculo_data() {
        // campo is the place of the field just typed, and -1 means none. A typed price turns into
        // the rate before it, and then the prices are recomputed forward from the cost.
        QTest::addColumn<ValoresPreco>("atuais");
        QTest::addColumn<int>("campo");
        QTest::addColumn<ValoresPreco>("esperado");
        QTest::addColumn<bool>("extrapolou");
        QTest::newRow("cost typed: the chain forward")
            << ValoresPreco{100, 10, 0, 20, 0, 5, 0} << 0 << Inicial << false;
        // The 999 in the three derived prices must vanish: with no typed field they are results,
        // never sources.
        QTest::newRow("no field focused: forward only")
            << ValoresPreco{100, 10, 999, 20, 999, 5, 999} << -1 << Inicial << false;
        // 121 / 100 gives a loss of 21%. The BDI of 20 and the tax of 5 are kept, so the later
        // prices follow the new cost: 121 * 1.2 = 145.2 and 145.2 * 1.05 = 152.46.
        QTest::newRow("cost with loss typed sets the loss")
            << ValoresPreco{100, 10, 121, 20, 132, 5, 138.6} << 2 << ValoresPreco{100, 21, 121, 20, 145.2, 5, 152.46}
            << false;
        QTest::newRow("sale price typed sets the BDI") << ValoresPreco{100, 10, 110, 20, 143, 5, 138.6} << 4
                                                       << ValoresPreco{100, 10, 110, 30, 143, 5, 150.15} << false;
        // The tax is taken off first, 166.32 / 1.05 = 158.4, and the rest is set against the cost
        // with loss, 158.4 / 110 = 1.44, hence a BDI of 44. The loss and the tax stay as they
        // were.
        QTest::newRow("price with tax typed sets the BDI") << ValoresPreco{100, 10, 110, 20, 132, 5, 166.32} << 6
                                                           << ValoresPreco{100, 10, 110, 44, 158.4, 5, 166.32} << false;
        QTest::newRow("price with tax over a zero cost: BDI kept, price from the chain")
            << ValoresPreco{0, 10, 0, 20, 0, 5, 50} << 6 << ValoresPreco{0, 10, 0, 20, 0, 5, 0} << false;
        // A tax of -100 makes the divisor 1 + tax / 100 equal to 0, so no sale price can be worked
        // back from the typed 50. The BDI stays, and the forward chain replaces the 50 with 120 *
        // 0 = 0.
        QTest::newRow("price with tax over a tax of -100: BDI kept")
            << ValoresPreco{100, 0, 100, 20, 120, -100, 50} << 6 << ValoresPreco{100, 0, 100, 20, 120, -100, 0}
            << false;
        // With a cost of 0 no loss could explain the typed 50. The rate is kept, and the typed
        // price gives way to the chain.
        QTest::newRow("cost with loss over a zero cost: loss kept, cost back to 0")
            << ValoresPreco{0, 10, 50, 20, 0, 5, 0} << 2 << ValoresPreco{0, 10, 0, 20, 0, 5, 0} << false;
        QTest::newRow("sale price over a zero cost with loss: BDI kept")
            << ValoresPreco{0, 10, 0, 20, 40, 5, 0} << 4 << ValoresPreco{0, 10, 0, 20, 0, 5, 0} << false;
        // The entered values are each within their limits, but the loss derived from them, 1000 /
        // 1 - 1 = 99900%, is not. The result is the chain run forward over the entered cost and
        // rates, which gives 1 for each price, and not the previous set Inicial.
        QTest::newRow("a rate past 9999: saved values back, chain over them")
            << ValoresPreco{1, 0, 1000, 0, 1, 0, 1} << 2 << ValoresPreco{1, 0, 1, 0, 1, 0, 1} << true;
        // Here the typed value itself is out of range, so the entered set cannot serve as a base
        // and the previous values return whole.
        QTest::newRow("a typed value past the money limit: previous values back")
            << ValoresPreco{1e16, 10, 110, 20, 132, 5, 138.6} << 0 << Inicial << true;
        // 9e14 and 9000 are both allowed, but 9e14 * 91 = 8.19e16 is not. Running the chain again
        // over the entered values would overflow again, so the previous values come back.
        QTest::newRow("a price past the CURRENCY limit by the chain")
            << ValoresPreco{9e14, 9000, 0, 0, 0, 0, 0} << 1 << Inicial << true;
    }
    void recalculo() {
        QFETCH(ValoresPreco, atuais);
        QFETCH(int, campo);
        QFETCH(ValoresPreco, esperado);
        QFETCH(bool, extrapolou);
        const Recalculo r = RecalculaPrecos(atuais, campo, Inicial);
        QCOMPARE(r.extrapolou, extrapolou);
        QVERIFY2(Iguais(r.valores, esperado), Texto(r.valores).constData());
        // This must hold in the refused cases as well: whatever was typed, the fields handed back
        // can be stored.
        QVERIFY(DentroDosLimites(r.valores));
        // Running again on its own result changes nothing: the fields agree with each other.
        if (!extrapolou) QVERIFY(Iguais(RecalculaPrecos(r.valores, campo, r.anteriores).valores, r.valores));
    }

    void limites() {
        // Money is kept as a 64-bit count of ten-thousandths, which ends at 922337203685477.5807.
        // The first whole number fits and the next one does not. Rates stop at 9999 on either side
        // of 0.
        QVERIFY(DentroDoLimite(0, 922337203685477.0));
        QVERIFY(!DentroDoLimite(0, 922337203685478.0));
        QVERIFY(!DentroDoLimite(6, -1e15));
        QVERIFY(DentroDoLimite(1, -9999));
        QVERIFY(!DentroDoLimite(3, 9999.5));
        // A nan is neither above nor below a limit, so it has to be refused by a condition that
        // fails for it, not by one that looks for values too large.
        QVERIFY(!DentroDoLimite(5, std::numeric_limits<double>::quiet_NaN()));
    }

    void avisoDeLimite() {
        comum::teste::InstalaFalsos falsos;
        AvisaValorMuitoAlto();
        QCOMPARE(falsos.mensagens.ultima().texto,
                 QStringLiteral("Um campo extrapolou o valor máximo permitido.\rOs campos retornarão aos valores "
                                "anteriores."));
        QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Valor do Campo muito alto"));
        QCOMPARE(falsos.mensagens.ultima().icone(), int(comum::vb::Information));
    }

    // The chain as rows store it: each price rounded to four places, the next from the rounded one.
    void cadeiaGravada_data() {
        // Only the cost and the three rates of entrada are read. The places marked "-" are left at
        // 0 and take no part.
        QTest::addColumn<ValoresPreco>("entrada"); // cost, loss, -, BDI, -, tax, -
        QTest::addColumn<ValoresPreco>("esperado");
        QTest::newRow("plain product") << ValoresPreco{100, 10, 0, 20, 0, 5, 0}
                                       << ValoresPreco{100, 10, 110, 20, 132, 5, 138.6};
        QTest::newRow("empty BDI counts 0")
            << ValoresPreco{100, 10, 0, 0, 0, 5, 0} << ValoresPreco{100, 10, 110, 0, 110, 5, 115.5};
        QTest::newRow("empty loss counts 0")
            << ValoresPreco{100, 0, 0, 20, 0, 0, 0} << ValoresPreco{100, 0, 100, 20, 120, 0, 120};
        QTest::newRow("each step from the stored price")
            << ValoresPreco{3.3333, 10, 0, 10, 0, 0, 0} // 3.66663 stored 3.6666; 4.03326 stored 4.0333
            << ValoresPreco{3.3333, 10, 3.6666, 10, 4.0333, 0, 4.0333};
        // The first step is itself a tie: 0.0001 * 1.5 = 0.00015 goes to the even 0.0002, and
        // 0.0002 * 1.5 is then exactly 0.0003.
        QTest::newRow("rounded before the next step, not after all")
            // 0.00015 * 1.5 = 0.000225: from the stored 0.0002 the sale price is 0.0003, not 0.0002
            << ValoresPreco{0.0001, 50, 0, 50, 0, 0, 0} << ValoresPreco{0.0001, 50, 0.0002, 50, 0.0003, 0, 0.0003};
        // Half of 0.0001 is 0.00005, midway between 0.0000 and 0.0001. The even neighbour is 0,
        // and every later price stays 0 with it.
        QTest::newRow("a tie goes to even")
            << ValoresPreco{0.0001, -50, 0, 0, 0, 0, 0} << ValoresPreco{0.0001, -50, 0, 0, 0, 0, 0};
        QTest::newRow("negative rates lower the prices")
            << ValoresPreco{100, -10, 0, -20, 0, -5, 0} << ValoresPreco{100, -10, 90, -20, 72, -5, 68.4};
        // 50 * (1 - 1) = 0. A rate of -100 is a plain factor going forward; only working backwards
        // through it has no answer.
        QTest::newRow("a tax of -100 gives 0")
            << ValoresPreco{50, 0, 0, 0, 0, -100, 0} << ValoresPreco{50, 0, 50, 0, 50, -100, 0};
        QTest::newRow("an unrounded total: cost rounded, cost with loss from the total")
            // 62.00005 stored 62.0000 (tie to even); 62.00005 * 1.1 = 68.200055 stored 68.2001
            << ValoresPreco{62.00005, 10, 0, 0, 0, 0, 0} << ValoresPreco{62, 10, 68.2001, 0, 68.2001, 0, 68.2001};
    }
    void cadeiaGravada() {
        QFETCH(ValoresPreco, entrada);
        QFETCH(ValoresPreco, esperado);
        const ValoresPreco v = PrecosDoProduto(entrada[0], entrada[1], entrada[3], entrada[5]);
        // Steps of two visit the prices only. Comparing them as Moeda compares whole
        // ten-thousandths, with no tolerance to hide a wrong last digit.
        for (int i = 0; i < 7; i += 2)
            QCOMPARE(Moeda::deDouble(v[size_t(i)]), Moeda::deDouble(esperado[size_t(i)]));
        for (int i = 0; i < 7; i += 2) // exactly what the column holds
            QCOMPARE(v[size_t(i)], Moeda::deDouble(v[size_t(i)]).paraDouble());
        // The line push stores the same chain.
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("INSERT INTO Linhas (NomeLinha, Insumo) VALUES ('L', 0)");
        const qint64 linha = b->ultimoCodigo();
        // The loss and the derived prices are left out on purpose: the push below has to fill them
        // from the cost, the BDI and the tax stored here.
        b->executa("INSERT INTO Produtos (NomeProduto, CodigoLinha, PrecoCustoSemPerda, Lucro, Imposto) "
                   "VALUES ('P', ?, ?, ?, ?)",
                   {linha, Moeda::deDouble(entrada[0]).paraBanco(), entrada[3], entrada[5]});
        // The row with 62.00005 stops here. Its cost is stored as 62.0000, from which the push
        // would get 62 * 1.1 = 68.2, while PrecosDoProduto works from the unrounded total and
        // gives 68.2001.
        if (Moeda::deDouble(entrada[0]).paraDouble() != entrada[0]) return; // the push starts from the stored cost
        Atualiza_Perda(*b, linha, entrada[1]);
        // ultimoCodigo is asked after the push, so this holds only while Atualiza_Perda inserts no
        // row of its own.
        const qint64 p = b->ultimoCodigo();
        // Setting the loss must carry through to all three later prices, each equal to what
        // PrecosDoProduto gave for the same input.
        QCOMPARE(Moeda::doBanco(Preco(*b, p, "PrecoCustoComPerda")), Moeda::deDouble(esperado[2]));
        QCOMPARE(Moeda::doBanco(Preco(*b, p, "PrecoRezovEemImposto")), Moeda::deDouble(esperado[4]));
        QCOMPARE(Moeda::doBanco(Preco(*b, p, "PrecoVendaComImposto")), Moeda::deDouble(esperado[6]));
    }

    void achaLucro_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("inexistente");
        QTest::addColumn<double>("lucro");
        QTest::addColumn<double>("perda");
        QTest::newRow("product line of the name") << "Blocos"
                                                  << "Produto" << false << 30.0 << 2.0;
        // The name is shared with the product line, so the kind alone decides which is found. This
        // line's loss is Null and must read as 0.
        QTest::newRow("input line of the same name") << "Blocos"
                                                     << "Insumo" << false << 15.0 << 0.0;
        // A blank kind is an outcome of its own: nothing is looked up, the rates are 0 and the
        // line is not reported as missing.
        QTest::newRow("kind blank: no lookup") << "Blocos"
                                               << "" << false << 0.0 << 0.0;
        QTest::newRow("input line name with the product kind") << "Agregados"
                                                               << "Produto" << true << 0.0 << 0.0;
        // Placed in the SQL text, the apostrophe would end the literal and the statement would
        // fail. The expected answer is an ordinary "not found".
        QTest::newRow("apostrophe in the name is a value") << "Pe' d'água"
                                                           << "Produto" << true << 0.0 << 0.0;
    }
    void achaLucro() {
        QFETCH(QString, nome);
        QFETCH(QString, tipo);
        QFETCH(bool, inexistente);
        QFETCH(double, lucro);
        QFETCH(double, perda);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("INSERT INTO Linhas (NomeLinha, Insumo, LucroRef, Imposto, Perda) VALUES "
                   "('Blocos', 0, 30, 8, 2), ('Blocos', -1, 15, NULL, NULL)");
        const TaxasLinha t = AchaLucro(*b, nome, tipo);
        QCOMPARE(t.linhaInexistente, inexistente);
        QCOMPARE(t.lucro, lucro);
        QCOMPARE(t.perda, perda);
        // A line code comes back only when a lookup took place and found a line, so a code of 0
        // alone does not tell a blank kind from a missing line. linhaInexistente does.
        QCOMPARE(t.codigoLinha != 0, !inexistente && !tipo.isEmpty());
    }

    // The pushes on a line of three products and a neighbour of another line that must not move.
    void atualizaTaxa_data() {
        // passo picks the push: 1 loss, 2 BDI, 3 tax. In esperado '|' separates the products 101
        // to 103 and ':' their seven columns.
        QTest::addColumn<int>("passo");
        QTest::addColumn<double>("taxa");
        // cost without loss, loss, cost with loss, BDI, sale price, tax, price with tax, as stored after
        QTest::addColumn<QString>("esperado");
        // For the second product 3.3333 * 1.05 = 3.499965 is stored as 3.5, and the next steps
        // start from there: 3.5 * 1.2 = 4.2 and 4.2 * 1.1 = 4.62. The third has no cost, so its
        // prices stay Null although its loss is set.
        QTest::newRow("loss 5") << 1 << 5.0
                                << "100:5:105:20:126:10:138.6|3.3333:5:3.5:20:4.2:10:4.62|null:5:null:0:null:0:null";
        QTest::newRow("loss 10: each step from the rounded price")
            << 1 << 10.0
            << "100:10:110:20:132:10:145.2|3.3333:10:3.6666:20:4.3999:10:4.8399|null:10:null:0:null:0:null";
        // The first product starts from its stored cost with loss of 50, not from its cost of 100:
        // 50 * 1.25 = 62.5 and 62.5 * 1.1 = 68.75. The loss push would have replaced that 50.
        QTest::newRow("BDI 25, empty tax counts 0")
            << 2 << 25.0 << "100:0:50:25:62.5:10:68.75|3.3333:0:3.3333:25:4.1666:10:4.5833|null:0:null:25:null:0:null";
        QTest::newRow("tax 0: the price with tax equals the sale price")
            << 3 << 0.0 << "100:0:50:20:60:0:60|3.3333:0:3.3333:20:4:0:4|null:0:null:0:null:0:null";
    }
    void atualizaTaxa() {
        QFETCH(int, passo);
        QFETCH(double, taxa);
        QFETCH(QString, esperado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (40, 'Postes', 0), (41, 'Vigas', 0)");
        // Stored prices on purpose out of line with the rates: a push recomputes only from its step.
        b->executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, PrecoCustoSemPerda, Perda, "
                   "PrecoCustoComPerda, Lucro, PrecoRezovEemImposto, Imposto, PrecoVendaComImposto, Atualizado) VALUES "
                   "(101, 40, 'Poste A', 1000000, 0, 500000, 20, 600000, 10, 660000, -1), "
                   "(102, 40, 'Poste B', 33333, 0, 33333, 20, 40000, 10, 44000, -1), "
                   "(103, 40, 'Poste C', NULL, 0, NULL, NULL, NULL, NULL, NULL, -1), "
                   "(104, 41, 'Viga', 1000000, 0, 1000000, 0, 1000000, 0, 1000000, -1)");
        if (passo == 1) Atualiza_Perda(*b, 40, taxa);
        if (passo == 2) Atualiza_Lucro(*b, 40, taxa);
        if (passo == 3) Atualiza_Imposto(*b, 40, taxa);
        // The order must match the fields of esperado, prices at even places and rates at odd
        // ones, because the loop below chooses how to read a column by c % 2.
        const char* colunas[] = {"PrecoCustoSemPerda",   "Perda",   "PrecoCustoComPerda",  "Lucro",
                                 "PrecoRezovEemImposto", "Imposto", "PrecoVendaComImposto"};
        const QStringList produtos = esperado.split(QLatin1Char('|'));
        for (int p = 0; p < 3; ++p) {
            const QStringList v = produtos[p].split(QLatin1Char(':'));
            for (int c = 0; c < 7; ++c) {
                const QVariant lido = Preco(*b, 101 + p, colunas[c]);
                // Prices go through Moeda because they are stored as ten-thousandths, while rates
                // are plain doubles. Fifteen digits keep binary noise such as 138.60000000000002
                // out of the text.
                const QString texto = lido.isNull() ? QStringLiteral("null")
                                      : c % 2 == 0  ? QString::number(Moeda::doBanco(lido).paraDouble(), 'g', 15)
                                                    : QString::number(lido.toDouble(), 'g', 15);
                // An empty rate of the untouched steps reads as 0 here; only the prices must stay empty.
                const QString alvo = v[c];
                if (c % 2 == 1 && alvo == QLatin1String("0") && lido.isNull()) continue;
                QVERIFY2(texto == alvo, qPrintable(QStringLiteral("produto %1, %2: %3 em vez de %4")
                                                       .arg(101 + p)
                                                       .arg(QLatin1String(colunas[c]), texto, alvo)));
            }
        }
        QCOMPARE(Moeda::doBanco(Preco(*b, 104, "PrecoVendaComImposto")), Moeda::deInteiro(100));
        // The three products and the neighbour all keep the -1 they were inserted with: a push
        // changes rates and prices but leaves Atualizado alone.
        QCOMPARE(b->valor("SELECT COUNT(*) FROM Produtos WHERE Atualizado <> 0").toInt(), 4);
    }

    // Ties at the fourth place go to the even digit, as the money type rounds on screen and at save.
    void atualizaTaxaArredondaParaPar() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, PrecoCustoSemPerda) VALUES "
                   "(201, 40, 'A', 1), (202, 40, 'B', 5)");
        Atualiza_Perda(*b, 40, 50); // 0.00015 and 0.00075
        QCOMPARE(Preco(*b, 201, "PrecoCustoComPerda").toLongLong(), Moeda::deDouble(0.00015).dezMilesimos());
        QCOMPARE(Preco(*b, 201, "PrecoCustoComPerda").toLongLong(), 2);
        QCOMPARE(Preco(*b, 202, "PrecoCustoComPerda").toLongLong(), 8);
        // The push starts again from the cost without loss, so it does not build on the previous
        // result: 1 * 2.5 = 2.5 goes to 2 and 5 * 2.5 = 12.5 goes to 12. Rounding half up would
        // give 3 and 13.
        Atualiza_Perda(*b, 40, 150); // 0.00025 and 0.00125
        QCOMPARE(Preco(*b, 201, "PrecoCustoComPerda").toLongLong(), 2);
        QCOMPARE(Preco(*b, 202, "PrecoCustoComPerda").toLongLong(), 12);
        // Below zero the tie also goes to the even digit: -5 * 1.5 = -7.5 becomes -8.
        b->executa("UPDATE Produtos SET PrecoCustoSemPerda = -5");
        Atualiza_Perda(*b, 40, 50);
        QCOMPARE(Preco(*b, 202, "PrecoCustoComPerda").toLongLong(), -8);
    }

    void centroDeCustos_data() {
        QTest::addColumn<QString>("traco");
        QTest::addColumn<double>("volume");
        QTest::addColumn<bool>("comFantasma");
        QTest::addColumn<double>("custo");
        QTest::addColumn<double>("peso");
        // The variant with Plantao set supplies the share: 250 / 1000 * 200 = 50, plus two
        // components at 3.5, makes 57. The weight is 250 / 1000 * 2400 = 600 plus 2 * 1.2. The
        // other variant, at 150 and 2300, would give 44.5 and 577.4.
        QTest::newRow("concrete share and one component") << "Traço 20" << 250.0 << false << 57.0 << 602.4;
        QTest::newRow("a component no longer stored counts nothing") << "Traço 20" << 250.0 << true << 57.0 << 602.4;
        QTest::newRow("no volume: components only") << "Traço 20" << 0.0 << false << 7.0 << 2.4;
        // The only row of this mix has Plantao 0, so it adds neither cost nor weight even though a
        // volume is given. What remains is 2 * 3.5 = 7 and 2 * 1.2 = 2.4.
        QTest::newRow("mix not in use: components only") << "Traço Velho" << 250.0 << false << 7.0 << 2.4;
    }
    void centroDeCustos() {
        QFETCH(QString, traco);
        QFETCH(double, volume);
        QFETCH(bool, comFantasma);
        QFETCH(double, custo);
        QFETCH(double, peso);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        b->executa("INSERT INTO Deviro (NomeTraco, CodigoTraco, TracoVariante, Plantao, PrecoCustoComPerda, Peso) "
                   "VALUES ('Traço 20', 7, 0, 0, 1500000, 2300), ('Traço 20', 7, 1, -1, 2000000, 2400), "
                   "('Traço Velho', 8, 0, 0, 1000000, 2000)");
        b->executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, PrecoCustoComPerda, Peso) VALUES "
                   "(301, 'Estribo', 35000, 1.2)");
        std::vector<ComponenteCusto> componentes{{301, 2}};
        // The unknown code goes in front, so the test also shows that the search goes on after a
        // miss and still adds the component behind it.
        if (comFantasma) componentes.insert(componentes.begin(), {999, 3});
        // The last argument supplies only the rates at the odd places: loss 5, BDI 20 and tax 10.
        // The prices are worked out from the total.
        const CustoProduto r = CentroDeCustos(*b, traco, volume, componentes, {0, 5, 0, 20, 0, 10, 0});
        QCOMPARE(r.naoAchados, comFantasma ? 1 : 0);
        QCOMPARE(falsos.mensagens.textos(), comFantasma ? QStringList{"Nao achou produto"} : QStringList{});
        QVERIFY(qFuzzyCompare(r.precos[0], custo));
        QVERIFY(qFuzzyCompare(r.peso, peso));
        QVERIFY(qFuzzyCompare(r.precos[2], custo * 1.05));
        QVERIFY(qFuzzyCompare(r.precos[4], custo * 1.05 * 1.2));
        QVERIFY(qFuzzyCompare(r.precos[6], custo * 1.05 * 1.2 * 1.1));
        // The factors above repeat the formula, so this fixed number checks the end of the chain
        // by itself: 57 * 1.05 = 59.85, 59.85 * 1.2 = 71.82 and 71.82 * 1.1 = 79.002.
        if (custo == 57.0) QVERIFY(qFuzzyCompare(r.precos[6], 79.002));
    }

    void centroDeCustosVazio() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // The 9 in each price place is a marker: with no mix and no components the prices must
        // come back as 0, not as they were passed, while the three rates are kept. Iguais does the
        // comparison because qFuzzyCompare is of no use against 0.
        const CustoProduto r = CentroDeCustos(*b, QString(), 0, {}, {9, 5, 9, 20, 9, 10, 9});
        QVERIFY(Iguais(r.precos, {0, 5, 0, 20, 0, 10, 0}));
        QCOMPARE(r.peso, 0.0);
    }
};

// The tests run without a GUI application, so a message such as the one in avisoDeLimite has to
// land in the installed fakes and not in a window.
QTEST_GUILESS_MAIN(TstPrecos)
#include "tst_precos.moc"
