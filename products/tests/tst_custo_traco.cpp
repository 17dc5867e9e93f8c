// The cost of a cubic metre of every mix variant: the eight terms in the mass and volume branches,
// every unit factor, inputs missing, unpriced or named twice, and the rows that cannot be priced
// (no weight, apparent mass or unit factor where a priced input has a quantity), which keep what
// they had.
#include "core/BancoDados.h"
#include "core/CustoTraco.h"
#include "testing/Fixture.h"
#include "tst_atualizando.h"
#include <QtTest>

using namespace produtos;
using namespace teste;

namespace {

// Handed to CustoM3 as the current day, so the stored quotation date does not depend on when the
// tests run.
const QDate Hoje(2024, 3, 15);

// "Nome=preço[;unidade[;peso]]": the input's cost with loss, its unit by name ("-": none, "#": a
// code no unit has) and its weight ("-": empty). An input the blank database lacks is created.
void DefineInsumo(comum::BancoDados& b, const QString& texto) {
    // "Cimento 32=25;saco;-" gives the name Cimento 32, price 25, unit saco and an empty weight.
    // The parts go by position, so a weight can be given only after a unit.
    const QString nome = texto.section(QLatin1Char('='), 0, 0);
    const QStringList partes = texto.section(QLatin1Char('='), 1).split(QLatin1Char(';'));
    qint64 codigo = Codigo(b, nome);
    if (!codigo) codigo = Insere(b, QStringLiteral("Produtos"), {{"NomeProduto", nome}, {"CodigoLinha", 1}});
    // "-" stores an empty cost, which is not the same as a price of 0. Numbers are read with a
    // decimal point, as in 0.05.
    DefineCusto(b, codigo, partes[0] == QLatin1String("-") ? QVariant() : QVariant(partes[0].toDouble()));
    // A part that is not given leaves the column alone, so "Cimento 32=25" keeps the unit and
    // weight the product already has.
    if (partes.size() > 1) {
        // Stays invalid for "-", which is stored as NULL.
        QVariant unidade;
        if (partes[1] == QLatin1String("#"))
            unidade = 999;
        else if (partes[1] != QLatin1String("-"))
            unidade = CodigoUnidade(b, partes[1]);
        b.executa("UPDATE Produtos SET Unidade = ? WHERE CodigoProduto = ?", {unidade, codigo});
    }
    // "-" empties the weight while "0" stores a zero; the table has a case for each.
    if (partes.size() > 2)
        b.executa("UPDATE Produtos SET Peso = ? WHERE CodigoProduto = ?",
                  {partes[2] == QLatin1String("-") ? QVariant() : QVariant(partes[2].toDouble()), codigo});
}

// Deviro columns; a text value "@Nome" stands for that product's code.
QVariantMap Resolve(comum::BancoDados& b, QVariantMap colunas) {
    // The table rows are built before any database is open, so they can only name a product; its
    // code is put in here. The map is a copy, and the row's own data keeps the name. A misspelt
    // name would give code 0, which the calculation takes as no input, so the case would fail on
    // its cost and not here.
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        if (it.value().typeId() == QMetaType::QString && it.value().toString().startsWith(QLatin1Char('@')))
            it.value() = Codigo(b, it.value().toString().mid(1));
    return colunas;
}

} // namespace

// Each test opens its own data folder. The exact counts of priced rows rest on the database
// holding no mixes besides those the test adds.
class TstCustoTraco : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void custo_data() {
        QTest::addColumn<QStringList>("insumos");
        QTest::addColumn<QVariantMap>("colunas");
        // A null here sends custo down its other path, where the row must stay untouched.
        QTest::addColumn<QVariant>("semPerda"); // Null: the row cannot be priced
        QTest::addColumn<QVariant>("comPerda");
        const QVariant nulo;
        // 300 kg / 50 kg = 6 bags, x 25 = 150; a loss of 5% makes 157.50. The 50 kg are the weight
        // the cement already has in the blank database.
        QTest::newRow("cement by mass: bag of 50 kg at 25.00")
            << QStringList{"Cimento 32=25"}
            << QVariantMap{{"TracoCimentoCod", "@Cimento 32"}, {"Cimento", 300}, {"Perda", 5}} << QVariant(150.0)
            << QVariant(157.5);
        // 200 litres x 1.5 = 300 kg, again 6 bags and 150. No loss is given, so both costs agree.
        QTest::newRow("cement by volume: litres times the apparent mass")
            << QStringList{"Cimento 32=25"}
            << QVariantMap{{"Volumetrico", 1}, {"TracoCimentoCod", "@Cimento 32"}, {"Cimento", 200}, {"AparCim", 1.5}}
            << QVariant(150.0) << QVariant(150.0);
        // 800 kg / 1.6 = 500 litres, or 0.5 m3, x 60 = 30.
        QTest::newRow("fine sand per m3, mass mix")
            << QStringList{"Areia Fina=60"} << QVariantMap{{"AreiaFina", 800}, {"AparMiu", 1.6}} << QVariant(30.0)
            << QVariant(30.0);
        // The quantity is already in litres: 500 / 1000 x 60 = 30, with no apparent mass needed.
        QTest::newRow("fine sand per m3, volume mix")
            << QStringList{"Areia Fina=60"} << QVariantMap{{"Volumetrico", 1}, {"AreiaFina", 500}} << QVariant(30.0)
            << QVariant(30.0);
        // A Volumetrico of 2 is priced by volume just as 1 is: 400 litres x 0.05 = 20.
        QTest::newRow("coarse sand per litre, volume without moisture control")
            << QStringList{"Areia Grossa=0.05;litro"} << QVariantMap{{"Volumetrico", 2}, {"AreiaGrossa", 400}}
            << QVariant(20.0) << QVariant(20.0);
        // 1400 kg are 1.4 t, x 40 = 56.
        QTest::newRow("gravel per ton, mass mix")
            << QStringList{"Pedra 1=40;ton"}
            << QVariantMap{{"TracoGraudoCod1", "@Pedra 1"}, {"Graudo1", 1400}, {"AparGra", 1.4}} << QVariant(56.0)
            << QVariant(56.0);
        // 500 litres x 1.5 = 750 kg, x 0.03 = 22.50.
        QTest::newRow("second gravel per kg, volume mix")
            << QStringList{"Pedra 2=0.03;kg"}
            << QVariantMap{{"Volumetrico", 1}, {"TracoGraudoCod2", "@Pedra 2"}, {"Graudo2", 500}, {"AparGra", 1.5}}
            << QVariant(22.5) << QVariant(22.5);
        // One product in both admixture places is charged for each: 2 x 5 + 1 x 5 + 3 x 10 = 45.
        QTest::newRow("admixtures and labour at their unit of sale")
            << QStringList{"Aditivo Plastificante=5;litro", "Mão-de-Obra=10"}
            << QVariantMap{{"TracoAditivoCod1", "@Aditivo Plastificante"},
                           {"AditivoQde1", 2},
                           {"TracoAditivoCod2", "@Aditivo Plastificante"},
                           {"AditivoQde2", 1},
                           {"MaodeObra", 3}}
            << QVariant(45.0) << QVariant(45.0);
        // 150 of cement, 30 of sand, 56 of gravel and 15 of labour make 251; the loss applies to
        // the sum, 251 x 1.1 = 276.10.
        QTest::newRow("every term summed")
            << QStringList{"Cimento 32=25", "Areia Fina=60", "Pedra 1=40;ton", "Mão-de-Obra=10"}
            << QVariantMap{{"TracoCimentoCod", "@Cimento 32"},
                           {"Cimento", 300},
                           {"AreiaFina", 800},
                           {"AparMiu", 1.6},
                           {"TracoGraudoCod1", "@Pedra 1"},
                           {"Graudo1", 1400},
                           {"AparGra", 1.4},
                           {"MaodeObra", 1.5},
                           {"Perda", 10}}
            << QVariant(251.0) << QVariant(276.1);
        QTest::newRow("codes of no product and code 0 add nothing")
            << QStringList{"Mão-de-Obra=10"}
            << QVariantMap{{"TracoCimentoCod", 99999}, {"Cimento", 300}, {"TracoGraudoCod1", 0},
                           {"Graudo1", 1000},          {"AparGra", 1.4}, {"MaodeObra", 1}}
            << QVariant(10.0) << QVariant(10.0);
        // A missing price is not treated like a missing weight: the term is 0, and the row still
        // counts as priced.
        QTest::newRow("an unpriced input adds nothing")
            << QStringList{"Cimento 32=-"} << QVariantMap{{"TracoCimentoCod", "@Cimento 32"}, {"Cimento", 300}}
            << QVariant(0.0) << QVariant(0.0);
        // Stores NULL on purpose, where the other cases simply leave the column out.
        QTest::newRow("an empty loss counts 0")
            << QStringList{"Mão-de-Obra=10"} << QVariantMap{{"MaodeObra", 2}, {"Perda", nulo}} << QVariant(20.0)
            << QVariant(20.0);
        // 20 x 0.9 = 18; the loss is not held at 0 or above.
        QTest::newRow("a negative loss lowers the cost")
            << QStringList{"Mão-de-Obra=10"} << QVariantMap{{"MaodeObra", 2}, {"Perda", -10}} << QVariant(20.0)
            << QVariant(18.0);
        QTest::newRow("an empty quantity counts 0")
            << QStringList{"Cimento 32=25", "Mão-de-Obra=10"}
            << QVariantMap{{"TracoCimentoCod", "@Cimento 32"}, {"Cimento", nulo}, {"MaodeObra", 1}} << QVariant(10.0)
            << QVariant(10.0);
        // There is no weight to divide by, but with a quantity of 0 the term is settled without
        // it. The same cement with 300 kg, further down, leaves the row unpriced.
        QTest::newRow("cement without weight and no quantity: the term is 0")
            << QStringList{"Cimento 32=25;saco;-"} << QVariantMap{{"TracoCimentoCod", "@Cimento 32"}, {"Cimento", 0}}
            << QVariant(0.0) << QVariant(0.0);
        QTest::newRow("sand in bags and no quantity: the term is 0")
            << QStringList{"Areia Fina=60;saco"} << QVariantMap{{"AreiaFina", 0}, {"AparMiu", 1.6}} << QVariant(0.0)
            << QVariant(0.0);
        QTest::newRow("cement without weight")
            << QStringList{"Cimento 32=25;saco;-"} << QVariantMap{{"TracoCimentoCod", "@Cimento 32"}, {"Cimento", 300}}
            << nulo << nulo;
        // A zero weight has to be caught like an empty one, as the number of bags is a division by
        // it.
        QTest::newRow("cement of weight 0")
            << QStringList{"Cimento 32=25;saco;0"} << QVariantMap{{"TracoCimentoCod", "@Cimento 32"}, {"Cimento", 300}}
            << nulo << nulo;
        // Without the apparent mass the 200 litres cannot be turned into kilograms, and so not
        // into bags.
        QTest::newRow("volume mix without the cement's apparent mass")
            << QStringList{"Cimento 32=25"}
            << QVariantMap{{"Volumetrico", 1}, {"TracoCimentoCod", "@Cimento 32"}, {"Cimento", 200}} << nulo << nulo;
        QTest::newRow("sand in a unit without factor")
            << QStringList{"Areia Fina=60;saco"} << QVariantMap{{"AreiaFina", 800}, {"AparMiu", 1.6}} << nulo << nulo;
        // A price per ton needs the mass of the 500 litres; per m3 the same mix is priced without
        // it.
        QTest::newRow("sand per ton without apparent mass")
            << QStringList{"Areia Fina=60;ton"} << QVariantMap{{"Volumetrico", 1}, {"AreiaFina", 500}} << nulo << nulo;
        // Going from 800 kg to a volume would divide by 0.
        QTest::newRow("mass mix with an apparent mass of 0")
            << QStringList{"Areia Fina=60"} << QVariantMap{{"AreiaFina", 800}, {"AparMiu", 0}} << nulo << nulo;
        QTest::newRow("sand without unit")
            << QStringList{"Areia Fina=60;-"} << QVariantMap{{"Volumetrico", 1}, {"AreiaFina", 500}} << nulo << nulo;
        // The product has a unit code, 999, but no unit row answers to it; in the case above the
        // code itself is empty.
        QTest::newRow("sand whose unit is gone")
            << QStringList{"Areia Fina=60;#"} << QVariantMap{{"Volumetrico", 1}, {"AreiaFina", 500}} << nulo << nulo;
        // custo adds a unit named M3 first, so the unit is found and it is only its name that
        // fails to match m3.
        QTest::newRow("a unit name in another case has no factor")
            << QStringList{"Areia Fina=60;M3"} << QVariantMap{{"Volumetrico", 1}, {"AreiaFina", 500}} << nulo << nulo;
    }
    void custo() {
        QFETCH(QStringList, insumos);
        QFETCH(QVariantMap, colunas);
        QFETCH(QVariant, semPerda);
        QFETCH(QVariant, comPerda);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // The unit must exist before DefineInsumo looks up its code.
        if (insumos.join(' ').contains(QLatin1String(";M3"))) Insere(*b, "Unidades", {{"NomeUnidade", "M3"}});
        for (const QString& i : insumos)
            DefineInsumo(*b, i);
        // Has to follow DefineInsumo, which may only now have created the products that the "@"
        // names refer to.
        QVariantMap linha = Resolve(*b, colunas);
        // Both costs and the date start with values that no priced case expects, so a row left
        // alone can be told from one written again.
        linha.insert(QStringLiteral("PrecoCustoSemPerda"), Dinheiro(1));
        linha.insert(QStringLiteral("PrecoCustoComPerda"), Dinheiro(2));
        linha.insert(QStringLiteral("DataCotacao"), QDate(2020, 1, 2));
        const qint64 traco = Traco(*b, 7, true, linha);

        const ResultadoCustoM3 r = CustoM3(*b, Hoje);
        if (semPerda.isNull()) {
            // Kept as it was, not marked, and named with its variant and why.
            QCOMPARE(r.precificados, 0);
            QCOMPARE(r.naoPrecificados, QList<qint64>{traco});
            // Only the start of the reason is compared, as its end differs from case to case;
            // umaLinhaRuimNaoParaAsOutras checks a whole one.
            QCOMPARE(r.motivos.size(), 1);
            QVERIFY2(r.motivos[0].startsWith(QStringLiteral("Traço Concreto 7, variante 0: ")),
                     qPrintable(r.motivos[0]));
            QCOMPARE(CustoTraco(*b, traco, "PrecoCustoSemPerda"), QVariant(1.0));
            QCOMPARE(CustoTraco(*b, traco, "PrecoCustoComPerda"), QVariant(2.0));
            QCOMPARE(Coluna(*b, "Deviro", "Codigo", traco, "DataCotacao").toDate(), QDate(2020, 1, 2));
            QCOMPARE(Coluna(*b, "Deviro", "Codigo", traco, "Atualizado").toInt(), 0);
            return;
        }
        QCOMPARE(r.precificados, 1);
        QVERIFY2(r.motivos.isEmpty(), qPrintable(r.motivos.join('|')));
        // The costs are compared as doubles within a tolerance, since products such as 251 x 1.1
        // need not be exact in binary.
        QVERIFY(std::fabs(CustoTraco(*b, traco, "PrecoCustoSemPerda").toDouble() - semPerda.toDouble()) < 1e-9);
        QVERIFY(std::fabs(CustoTraco(*b, traco, "PrecoCustoComPerda").toDouble() - comPerda.toDouble()) < 1e-9);
        // Stored as a date, today, and marked.
        QCOMPARE(Coluna(*b, "Deviro", "Codigo", traco, "DataCotacao").toString(), QStringLiteral("2024-03-15"));
        // The mark is stored as -1 for true; an unpriced row keeps its 0.
        QCOMPARE(Coluna(*b, "Deviro", "Codigo", traco, "Atualizado").toInt(), -1);
    }

    // Money kept to four places: the cost without loss rounded by the column, the cost with loss
    // from the unrounded total (ties to even).
    void arredondamento() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        DefineInsumo(*b, QStringLiteral("Mão-de-Obra=0.0001"));
        // 0.00005 a m3: stored 0.0000 (a tie, to even); with a loss of 200 0.00015, stored 0.0002.
        const qint64 traco = Traco(*b, 1, true, {{"MaodeObra", 0.5}, {"Perda", 200}});
        CustoM3(*b, Hoje);
        // Read raw, the column is a whole number of ten-thousandths. The exact cost is half of
        // one, which rounding halves upwards would store as 1.
        QCOMPARE(Coluna(*b, "Deviro", "Codigo", traco, "PrecoCustoSemPerda").toLongLong(), 0);
        // 0.00005 x 3 is 1.5 ten-thousandths, stored as 2. Worked out from the cost already
        // rounded to 0, it would be 0.
        QCOMPARE(Coluna(*b, "Deviro", "Codigo", traco, "PrecoCustoComPerda").toLongLong(), 2);
    }

    // The fixed names: the first product by code, letter case aside; every variant, in use or not,
    // priced; a second run the same.
    void nomesFixosEVariantes() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // The product that comes with the database has to go, or its lower code would win over the
        // two added here.
        b->executa("DELETE FROM Produtos WHERE NomeProduto = 'Areia Fina'");
        const qint64 primeira = Insere(
            *b, "Produtos", {{"NomeProduto", "areia fina"}, {"CodigoLinha", 1}, {"Unidade", CodigoUnidade(*b, "m3")}});
        const qint64 segunda = Insere(
            *b, "Produtos", {{"NomeProduto", "Areia Fina"}, {"CodigoLinha", 1}, {"Unidade", CodigoUnidade(*b, "m3")}});
        // The two prices show which product was taken: 500 litres cost 30 at 60 a cubic metre, but
        // would cost 45 at 90.
        DefineCusto(*b, primeira, 60.0);
        DefineCusto(*b, segunda, 90.0);
        const qint64 emUso = Traco(*b, 3, true, {{"Volumetrico", 1}, {"AreiaFina", 500}});
        // Not in use, yet priced: 1000 litres are 1 m3, so 60, and 66 with the loss of 10%.
        const qint64 outra = Traco(*b, 3, false, {{"Volumetrico", 1}, {"AreiaFina", 1000}, {"Perda", 10}});
        // The second run is a day later. The costs must not build on those stored by the first,
        // and rows already marked must be priced again, so that only the date moves.
        for (int vez = 0; vez < 2; ++vez) {
            const ResultadoCustoM3 r = CustoM3(*b, Hoje.addDays(vez));
            QCOMPARE(r.precificados, 2);
            QCOMPARE(CustoTraco(*b, emUso, "PrecoCustoSemPerda"), QVariant(30.0));
            QCOMPARE(CustoTraco(*b, outra, "PrecoCustoSemPerda"), QVariant(60.0));
            QCOMPARE(CustoTraco(*b, outra, "PrecoCustoComPerda"), QVariant(66.0));
            QCOMPARE(Coluna(*b, "Deviro", "Codigo", outra, "DataCotacao").toDate(), Hoje.addDays(vez));
        }
    }

    // One row that cannot be priced does not stop the others.
    void umaLinhaRuimNaoParaAsOutras() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        DefineInsumo(*b, QStringLiteral("Cimento 32=25;saco;-"));
        DefineInsumo(*b, QStringLiteral("Mão-de-Obra=10"));
        const qint64 boa1 = Traco(*b, 1, true, {{"MaodeObra", 1}});
        // Placed between two good rows, so that a run stopping at it would leave boa2 unpriced.
        // Its labour could be priced by itself, but a row is priced whole or not at all.
        const qint64 ruim = Traco(*b, 2, true,
                                  {{"NomeTraco", "Fck 20"},
                                   {"TracoVariante", 3},
                                   {"TracoCimentoCod", Codigo(*b, "Cimento 32")},
                                   {"Cimento", 300},
                                   {"MaodeObra", 1}});
        const qint64 boa2 = Traco(*b, 3, true, {{"MaodeObra", 2}});
        const ResultadoCustoM3 r = CustoM3(*b, Hoje);
        QCOMPARE(r.precificados, 2);
        QCOMPARE(r.naoPrecificados, QList<qint64>{ruim});
        QCOMPARE(r.motivos, QStringList{"Traço Fck 20, variante 3: o cimento Cimento 32 não tem peso"});
        QCOMPARE(CustoTraco(*b, boa1, "PrecoCustoComPerda"), QVariant(10.0));
        QCOMPARE(CustoTraco(*b, boa2, "PrecoCustoComPerda"), QVariant(20.0));
        // The row was added without a cost and nothing may be written to it, not even the 10 of
        // its labour.
        QVERIFY(CustoTraco(*b, ruim, "PrecoCustoComPerda").isNull());
    }
};

// These tests draw no pages, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TstCustoTraco)
#include "tst_custo_traco.moc"
