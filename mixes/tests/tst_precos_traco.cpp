// The proportion texts and the price of a cubic metre: unit prices per kg and per litre by the unit
// of sale, missing products, failures that leave no cost, the losses and names with apostrophes.
#include "core/Moeda.h"
#include "core/PrecosTraco.h"
#include "core/Trabalho.h"
#include "testing/Fixture.h"
#include <QTest>
#include <cmath>

using namespace tracos;

namespace {

// The tolerance is absolute and the comparison strict, so a NaN on either side returns false and
// the check that called it fails.
bool perto(double a, double b, double tolerancia = 1e-6) {
    return std::abs(a - b) < tolerancia;
}

// The mass example's cubic metre.
Trabalho exemplo() {
    // Mass figures are in kg and the litre figures are kg divided by the apparent mass, such as
    // 373.339 / 1.43 = 261.08 litres of cement. Both water figures are needed: the mass proportion
    // takes Agua and the volume proportion takes AguaAdic.
    Trabalho t;
    t.Cimento = 373.339;
    t.Areia = 746.677;
    t.Graudo = 1120.016;
    t.Agua = 198.879;
    t.CimentoLitros = 373.339 / 1.43;
    t.AreiaLitros = 746.677 / 1.20;
    t.GraudoLitros = 1120.016 / 1.38;
    t.AguaAdic = 156.767;
    return t;
}

// Each test builds its own one, so prices, units and deletions made by one test or data row do not
// reach the next.
class Fixture {
public:
    Fixture() : banco(dados.abre()) {}
    qint64 unidade(const QString& nome) {
        return banco->valor("SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = ?", {nome}).toLongLong();
    }
    // An empty unid or an invalid peso leaves that column as it stands, so this helper cannot
    // blank a weight; tests that need a NULL weight run the UPDATE themselves.
    void preco(const QString& nome, double preco, const QString& unid = {}, const QVariant& peso = {}) {
        // Exactly one row must carry the name, so call this before inserting a second product with
        // the same name. A failed QVERIFY returns only from this helper: the failure is recorded,
        // but the calling test carries on.
        QVERIFY(banco->executa("UPDATE Produtos SET PrecoCustoComPerda = ? WHERE NomeProduto = ?",
                               {comum::Moeda::deDouble(preco).paraBanco(), nome}) == 1);
        if (!unid.isEmpty())
            banco->executa("UPDATE Produtos SET Unidade = ? WHERE NomeProduto = ?", {unidade(unid), nome});
        if (peso.isValid()) banco->executa("UPDATE Produtos SET Peso = ? WHERE NomeProduto = ?", {peso, nome});
    }
    void produto(const QString& nome, double preco, const QString& unid, const QVariant& peso = {}) {
        banco->executa("INSERT INTO Produtos (NomeProduto, CodigoLinha, Unidade, Peso, PrecoCustoComPerda) "
                       "VALUES (?, 5, ?, ?, ?)",
                       {nome, unidade(unid), peso, comum::Moeda::deDouble(preco).paraBanco()});
    }
    // Must stay declared before banco: members are initialised in declaration order and the
    // constructor opens the database through dados. On destruction banco goes first, while dados
    // still exists.
    comum::teste::PastaDadosTeste dados;
    std::unique_ptr<comum::BancoDados> banco;
};

CamposPreco campos(const QString& cimento = "Cimento 32") {
    CamposPreco c;
    c.Cimento = cimento;
    // The order is fixed: specific then apparent mass of cement, of sand and of gravel, then the
    // moisture in percent. The sand's 1,50 and the gravel's 1,40 are the factors behind the
    // expected prices per litre in the tests below.
    c.Massas = {"3,10", "1,43", "2,61", "1,50", "2,72", "1,40", "6"};
    return c;
}

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per row,
// so the two must be renamed together.
class TstPrecosTraco : public QObject {
    Q_OBJECT
private slots:
    void proporcoesDoExemplo() {
        Trabalho t = exemplo();
        MontandoProporcoes(t);
        // By mass, 746.677 / 373.339 = 2,00, 1120.016 / 373.339 = 3,00 and 198.879 / 373.339 =
        // 0,53.
        QCOMPARE(t.PropMassa, QString("1:2,00:3,00:0,53"));
        // By volume, with 261.08 litres of cement: 622.23 gives 2,38, 811.61 gives 3,11 and the
        // 156.767 of added water gives 0,60.
        QCOMPARE(t.PropVolume, QString("1:2,38:3,11:0,60"));
        QCOMPARE(t.RelAgregCimento, QString("1:5,00"));
    }
    void semCimentoGuardaOsTextos() {
        Trabalho t;
        t.PropMassa = "1:2,00:3,00:0,53";
        t.PropVolume = "1:2,38:3,11:0,60";
        t.RelAgregCimento = "1:5,00";
        // Cement stays at zero while sand is present, so there is nothing to divide by and the
        // three earlier texts must survive.
        t.Areia = 700;
        t.AreiaLitros = 600;
        MontandoProporcoes(t);
        QCOMPARE(t.PropMassa, QString("1:2,00:3,00:0,53"));
        QCOMPARE(t.PropVolume, QString("1:2,38:3,11:0,60"));
        QCOMPARE(t.RelAgregCimento, QString("1:5,00"));
        // MontandoProporcoes writes nothing without cement, so clearing old texts is the job of
        // ZerandoVariaveis; the second call must not bring them back.
        ZerandoVariaveis(t);
        MontandoProporcoes(t);
        QVERIFY(t.PropMassa.isEmpty() && t.PropVolume.isEmpty() && t.RelAgregCimento.isEmpty());
    }
    void proporcaoQueTransbordaNaoApagaAsOutras() {
        Trabalho t = exemplo();
        t.PropMassa = "antes";
        t.Areia = 1e308;
        t.Graudo = 1e308; // the aggregate sum overflows
        // Dividing 1e308 by 1e-300 overflows too, so the mass text keeps "antes". The volume text
        // is built from the litres, which are untouched, and must still be written: one failed
        // text does not hold back the others.
        t.Cimento = 1e-300;
        MontandoProporcoes(t);
        QCOMPARE(t.PropMassa, QString("antes"));
        QCOMPARE(t.RelAgregCimento, QString());
        QCOMPARE(t.PropVolume, QString("1:2,38:3,11:0,60"));
    }

    void lerCamposDeMassa() {
        Fixture f;
        Trabalho t;
        // Besides pricing, the call reads the typed masses into the working values, which is why
        // the pricing tests set them in the fields and not in Trabalho.
        CalculandoPrecos(*f.banco, t, campos());
        QCOMPARE(t.EspeAgregados, 2.65);
        QCOMPARE(t.EspeCim, 3.10);
        QCOMPARE(t.AparCim, 1.43);
        QCOMPARE(t.EspeMiu, 2.61);
        QCOMPARE(t.AparMiu, 1.50);
        QCOMPARE(t.EspeGra, 2.72);
        QCOMPARE(t.AparGra, 1.40);
        // Typed as a percentage and kept as a fraction: "6" becomes 0.06.
        QCOMPARE(t.UmidadeAreia, 0.06);
    }

    // One material at a time, 1000 units of its quantity per m3: the cost is 1000 × the unit price.
    void precoUnitario_data() {
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<double>("preco");
        QTest::addColumn<int>("indice");
        QTest::addColumn<double>("porUnidade");
        // Cement is priced per kg through the weight of its sack: 25,00 / 50 kg = 0,50.
        QTest::newRow("cimento saco de 50 a 25,00") << "Cimento 32"
                                                    << "saco" << 25.0 << 0 << 0.5;
        // Sand and gravel quantities are in litres, so a price per m3 is divided by 1000: 60,00
        // becomes 0,06.
        QTest::newRow("areia fina por m3 a 60,00") << "Areia Fina"
                                                   << "m3" << 60.0 << 1 << 0.06;
        // A price by weight reaches the litre through the apparent mass: 40,00 a ton is 0,04 a kg,
        // and at 1,50 kg per litre that makes 0,06.
        QTest::newRow("areia fina por ton a 40,00") << "Areia Fina"
                                                    << "ton" << 40.0 << 1 << 0.04 / (1 / 1.5);
        QTest::newRow("areia fina por kg a 0,04") << "Areia Fina"
                                                  << "kg" << 0.04 << 1 << 0.06;
        QTest::newRow("areia grossa por litro") << "Areia Grossa"
                                                << "litro" << 0.05 << 2 << 0.05;
        // Gravel uses its own apparent mass, not the sand's: 0,05 × 1,40 = 0,07.
        QTest::newRow("brita 1 por kg a 0,05") << "Pedra 1"
                                               << "kg" << 0.05 << 3 << 0.07;
        QTest::newRow("brita 2 por m3") << "Pedra 2"
                                        << "m3" << 70.0 << 4 << 0.07;
        QTest::newRow("mao-de-obra por hora") << "Mão-de-Obra"
                                              << "HH" << 8.0 << 7 << 8.0;
    }
    void precoUnitario() {
        QFETCH(QString, produto);
        QFETCH(QString, unidade);
        QFETCH(double, preco);
        QFETCH(int, indice);
        QFETCH(double, porUnidade);
        Fixture f;
        // Index 0 marks the cement row, the one whose price depends on a weight; the other rows
        // leave Peso alone.
        f.preco(produto, preco, unidade, indice == 0 ? QVariant(50.0) : QVariant());
        Trabalho t;
        double* quantidades[] = {&t.Cimento,       &t.AreiaFinaLitros, &t.AreiaGrossaLitros, &t.Graudo1Litros,
                                 &t.Graudo2Litros, &t.AditivoQde1,     &t.AditivoQde2,       &t.MaodeObra};
        // Every quantity is filled, yet only the product under test has a price, so a total other
        // than 1000 × porUnidade means another material was charged.
        for (double* q : quantidades)
            *q = 1000;
        CamposPreco c = campos();
        c.Pedra1 = "Pedra 1";
        c.Pedra2 = "Pedra 2";
        const auto custo = CalculandoPrecos(*f.banco, t, c);
        QVERIFY(custo);
        QVERIFY2(perto(t.PrecoCustoSemPerda, 1000 * porUnidade, 1e-6),
                 qPrintable(QString::number(t.PrecoCustoSemPerda)));
        // No losses are typed here, so the returned cost and the cost without losses must agree.
        QVERIFY(perto(*custo, t.PrecoCustoSemPerda));
    }

    void cimentoDoExemploComPerdas() {
        Fixture f;
        f.preco("Cimento 32", 25.0);
        Trabalho t;
        t.Cimento = 373.339;
        CamposPreco c = campos();
        c.Perdas = "5";
        const auto custo = CalculandoPrecos(*f.banco, t, c);
        QVERIFY(custo);
        // 373.339 kg × 0,50 = 186.6695. The losses go into the returned cost only;
        // PrecoCustoSemPerda stays without them.
        QVERIFY(perto(t.PrecoCustoSemPerda, 186.6695));
        QVERIFY(perto(*custo, 186.6695 * 1.05));
    }

    void perdasDe5Sobre200() {
        Fixture f;
        f.preco("Mão-de-Obra", 10.0);
        Trabalho t;
        t.MaodeObra = 20;
        CamposPreco c = campos("");
        c.Perdas = "5";
        // 20 hours at 10,00 make 200, and 5 % more makes 210. The -1 stands for a call that
        // returned no cost, so that case fails the comparison instead of reading an empty
        // optional.
        QVERIFY(perto(CalculandoPrecos(*f.banco, t, c).value_or(-1), 210.0));
        // A decimal comma must be understood: 2,5 % of 200 is 5. The same Trabalho is reused, so
        // this also shows that a new call does not build on the previous cost.
        c.Perdas = "2,5";
        QVERIFY(perto(CalculandoPrecos(*f.banco, t, c).value_or(-1), 205.0));
        c.Perdas = "";
        QVERIFY(perto(CalculandoPrecos(*f.banco, t, c).value_or(-1), 200.0));
    }

    void tudoSomado() {
        Fixture f;
        f.preco("Cimento 32", 25.0);
        f.preco("Areia Fina", 60.0);
        f.preco("Areia Grossa", 50.0);
        f.preco("Pedra 1", 70.0);
        f.preco("Mão-de-Obra", 8.0);
        f.produto("Aditivo D'Água", 3.0, "litro");
        Trabalho t;
        t.Cimento = 300;
        t.AreiaFinaLitros = 400;
        t.AreiaGrossaLitros = 200;
        t.Graudo1Litros = 800;
        t.Graudo2Litros = 100; // field empty: not priced
        t.AditivoQde1 = 2;
        t.MaodeObra = 1.5;
        CamposPreco c = campos();
        c.Pedra1 = "Pedra 1";
        c.Aditivo1 = "Aditivo D'Água";
        // Adds up to 150 + 24 + 10 + 56 + 6 + 12 = 258.
        const double esperado = 0.5 * 300 + 0.06 * 400 + 0.05 * 200 + 0.07 * 800 + 3.0 * 2 + 8.0 * 1.5;
        QVERIFY(perto(CalculandoPrecos(*f.banco, t, c).value_or(-1), esperado));
    }

    void produtosQueFaltam_data() {
        QTest::addColumn<QString>("apagado");
        QTest::newRow("Areia Fina") << "Areia Fina";
        QTest::newRow("Areia Grossa") << "Areia Grossa";
        QTest::newRow("Mão-de-Obra") << "Mão-de-Obra";
        QTest::newRow("cimento do campo") << "Cimento 32";
    }
    void produtosQueFaltam() {
        QFETCH(QString, apagado);
        Fixture f;
        f.preco("Cimento 32", 25.0);
        f.preco("Areia Fina", 60.0);
        f.preco("Areia Grossa", 60.0);
        f.preco("Mão-de-Obra", 8.0);
        Trabalho t;
        t.Cimento = 100;
        t.AreiaFinaLitros = 100;
        t.AreiaGrossaLitros = 100;
        t.MaodeObra = 1;
        const auto todos = CalculandoPrecos(*f.banco, t, campos());
        f.banco->executa("DELETE FROM Produtos WHERE NomeProduto = ?", {apagado});
        // A deleted product takes away just its own share and does not fail the calculation: 100
        // kg of cement at 0,50, one hour at 8,00, or 100 litres of either sand at 0,06.
        const double parte = apagado == "Cimento 32" ? 50.0 : apagado == "Mão-de-Obra" ? 8.0 : 6.0;
        QVERIFY(perto(CalculandoPrecos(*f.banco, t, campos()).value_or(-1), *todos - parte));
    }

    void camposVaziosOuSemPreco() {
        Fixture f; // blank prices are Null
        Trabalho t;
        t.Cimento = t.AreiaFinaLitros = t.Graudo1Litros = t.AditivoQde1 = 100;
        CamposPreco c = campos();
        c.Pedra1 = "  ";
        c.Aditivo1 = "";
        // Quantities without a usable name or price add nothing, and the result is a cost of zero,
        // not a missing cost.
        QVERIFY(perto(CalculandoPrecos(*f.banco, t, c).value_or(-1), 0.0));
        f.banco->executa("UPDATE Produtos SET Peso = 0 WHERE NomeProduto = 'Cimento 32'");
        QVERIFY(CalculandoPrecos(*f.banco, t, c)); // a cement without price needs no weight
    }

    void falhasNaoDeixamCusto_data() {
        QTest::addColumn<QString>("caso");
        QTest::newRow("cimento de peso zero") << "peso0";
        QTest::newRow("cimento de peso nulo") << "pesoNulo";
        QTest::newRow("areia em unidade sem fator") << "areiaSaco";
        QTest::newRow("brita em unidade sem linha") << "britaSemUnidade";
        QTest::newRow("areia em kg sem massa aparente") << "areiaKgSemMassa";
    }
    void falhasNaoDeixamCusto() {
        QFETCH(QString, caso);
        Fixture f;
        // The prices come first because a product without price is skipped; its bad weight or unit
        // would then never be reached and no failure would occur.
        f.preco("Cimento 32", 25.0);
        f.preco("Areia Fina", 60.0);
        f.preco("Pedra 1", 60.0);
        CamposPreco c = campos();
        c.Pedra1 = "Pedra 1";
        if (caso == "peso0") f.banco->executa("UPDATE Produtos SET Peso = 0 WHERE NomeProduto = 'Cimento 32'");
        if (caso == "pesoNulo") f.banco->executa("UPDATE Produtos SET Peso = NULL WHERE NomeProduto = 'Cimento 32'");
        if (caso == "areiaSaco") f.preco("Areia Fina", 60.0, "saco");
        // Code 999 is meant to match no row of Unidades, unlike the sack case, where the unit
        // exists but has no conversion for sand.
        if (caso == "britaSemUnidade")
            f.banco->executa("UPDATE Produtos SET Unidade = 999 WHERE NomeProduto = 'Pedra 1'");
        if (caso == "areiaKgSemMassa") {
            f.preco("Areia Fina", 0.04, "kg");
            // Entry 3 is the sand's apparent mass, without which a price per kg cannot be turned
            // into a price per litre.
            c.Massas[3] = "";
        }
        Trabalho t;
        t.Cimento = t.AreiaFinaLitros = t.Graudo1Litros = 100;
        // A marker from an earlier calculation: a failure must return no cost and leave this
        // figure as it was, not a partial sum.
        t.PrecoCustoSemPerda = 123.45;
        QVERIFY(!CalculandoPrecos(*f.banco, t, c));
        QCOMPARE(t.PrecoCustoSemPerda, 123.45);
    }

    void nomeComApostrofoEhValor() {
        Fixture f;
        f.produto("Cimento D'Ouro", 30.0, "saco", 50.0);
        // Priced so that a wrong match would show: 1000 litres at 99,00 per m3 would add 99 to the
        // cement's 60.
        f.produto("Brita' OR '1'='1", 99.0, "m3");
        Trabalho t;
        t.Cimento = 100;
        t.Graudo1Litros = 1000;
        CamposPreco c = campos("Cimento D'Ouro");
        // 30,00 / 50 kg × 100 kg = 60; the apostrophe is part of the name looked up and must not
        // break the query.
        QVERIFY(perto(CalculandoPrecos(*f.banco, t, c).value_or(-1), 60.0));
        c.Pedra1 = "Pedra' OR '1'='1"; // no product of that name: no price
        QVERIFY(perto(CalculandoPrecos(*f.banco, t, c).value_or(-1), 60.0));
    }

    void primeiroProdutoDoNomeDecide() {
        Fixture f;
        f.preco("Cimento 32", 25.0);
        // Inserted after the preco call, which accepts one row per name. If this row were used,
        // the cost would be 200 and not 50.
        f.produto("Cimento 32", 100.0, "saco", 50.0); // a later row of the same name
        Trabalho t;
        t.Cimento = 100;
        QVERIFY(perto(CalculandoPrecos(*f.banco, t, campos()).value_or(-1), 50.0));
    }
};

// Generates a main with QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TstPrecosTraco)
#include "tst_precos_traco.moc"
