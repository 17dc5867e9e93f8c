// The dosage formulas on tables of cases: water demand, sand share per use, consistency classes at
// their limits, presumed strength, reading a typed number, Dmax of the gravels and the reset.
#include "core/Trabalho.h"
#include "core/VB.h"
#include <QTest>
#include <cmath>

using namespace tracos;

// Checks the dosage functions by building a fresh Trabalho, filling only the fields a formula
// reads, calling the function and comparing both its result and what it leaves in the Trabalho.
// Most checks are table-driven: Qt Test runs the slot ending in _data first, then the slot of the
// same name once per row, so column names and types must match the QFETCH lines. Several functions
// return one value and write another back, such as Destino or DesvioPadrao, so those fields are
// often preset to show whether a call changed them.
class TstTrabalho : public QObject {
    Q_OBJECT
private slots:
    void consumoAgua_data() {
        QTest::addColumn<double>("k");
        QTest::addColumn<int>("abatimento");
        QTest::addColumn<double>("dmax");
        QTest::addColumn<double>("esperado");
        QTest::newRow("cubico 100mm Dmax 19") << 1.0 << 100 << 19.0 << 203.367;
        QTest::newRow("arredondado 80mm Dmax 25") << 0.9 << 80 << 25.0 << 170.364;
        // A Dmax of zero or less, or a slump of zero, must give a plain 0; only a negative slump
        // gives a result that is not finite.
        QTest::newRow("sem brita") << 1.0 << 100 << 0.0 << 0.0;
        QTest::newRow("Dmax negativo") << 1.0 << 100 << -4.8 << 0.0;
        QTest::newRow("abatimento zero") << 1.0 << 0 << 19.0 << 0.0;
    }
    void consumoAgua() {
        QFETCH(double, k);
        QFETCH(int, abatimento);
        QFETCH(double, dmax);
        QFETCH(double, esperado);
        Trabalho t;
        t.FatorTextura = k;
        t.Abatimento = abatimento;
        t.DimensaoMaxima = dmax;
        // The expected values are rounded to three decimals, so the tolerance is half a unit of
        // the last one.
        QVERIFY(std::abs(ConsumoAgua(t) - esperado) < 5e-4);
    }
    // Kept out of the table above because its tolerance test can never hold for a NaN or an
    // infinity.
    void consumoAguaAbatimentoNegativoNaoEFinito() {
        // The caller abandons the step on it; a silent 0 would dose a mix without water.
        Trabalho t;
        t.FatorTextura = 1;
        t.Abatimento = -10;
        t.DimensaoMaxima = 19;
        QVERIFY(!std::isfinite(ConsumoAgua(t)));
    }

    void percentualAreia_data() {
        QTest::addColumn<double>("cimento");
        QTest::addColumn<int>("uso"); // option set, -1 none
        QTest::addColumn<double>("esperado");
        QTest::addColumn<int>("destino");
        // At 350 the base share is 37, and the use adds its own points: none for use 0, one for
        // use 1 (38) and three for use 3 (40).
        QTest::newRow("350 corrente") << 350.0 << 0 << 37.0 << 0;
        QTest::newRow("350 bombeado") << 350.0 << 3 << 40.0 << 3;
        QTest::newRow("350 pecas delgadas") << 350.0 << 1 << 38.0 << 1;
        // Halfway between round cement contents the share is 36.5, half a point under the 37 at
        // 350, so it is interpolated and not stepped.
        QTest::newRow("entre pontos 375") << 375.0 << 0 << 36.5 << 0;
        // Outside the table the share stays at its end values, 40 on the low side and 32 on the
        // high side.
        QTest::newRow("abaixo da tabela 200") << 200.0 << 0 << 40.0 << 0;
        QTest::newRow("acima da tabela 600") << 600.0 << 0 << 32.0 << 0;
        QTest::newRow("nenhum uso: corrente, Destino mantido") << 350.0 << -1 << 37.0 << 2;
    }
    void percentualAreia() {
        QFETCH(double, cimento);
        QFETCH(int, uso);
        QFETCH(double, esperado);
        QFETCH(int, destino);
        Trabalho t;
        // Preset to a use that no table row marks, so the row with no use can show that Destino is
        // left alone while the others overwrite it.
        t.Destino = 2;
        std::array<bool, 4> usos{};
        // The row with -1 must leave all four flags false; using it as an index would write
        // outside the array.
        if (uso >= 0) usos[uso] = true;
        const double c = cimento;
        QVERIFY(std::abs(PercentualAreia(t, c, usos) - esperado) < 1e-9);
        QCOMPARE(t.Destino, destino);
        QCOMPARE(c, cimento);
    }
    // With uses 2 and 3 both marked, the lower index wins: 37 plus two points is 39, where use 3
    // would have given 40.
    void percentualAreiaPrimeiroUsoMarcadoDecide() {
        Trabalho t;
        QVERIFY(std::abs(PercentualAreia(t, 350, {false, false, true, true}) - 39) < 1e-9);
        QCOMPARE(t.Destino, 2);
    }

    void nomeConsistencia_data() {
        QTest::addColumn<QString>("abatimento");
        QTest::addColumn<QStringList>("limites");
        QTest::addColumn<QString>("esperado");
        // Limits run from the highest down. A slump must exceed a limit to enter the class above
        // it, so 150 is still Fluida and 151 is Líquida.
        const QStringList padrao{"150", "90", "50", "20"};
        QTest::newRow("151") << "151" << padrao << "Líquida";
        QTest::newRow("150 no limite e Fluida") << "150" << padrao << "Fluida";
        QTest::newRow("90 no limite e Plástica") << "90" << padrao << "Plástica";
        QTest::newRow("50 no limite e Plástica Seca") << "50" << padrao << "Plástica Seca";
        QTest::newRow("20 no limite e Seca") << "20" << padrao << "Seca";
        QTest::newRow("0") << "0" << padrao << "Seca";
        // Empty text counts as 0, which exceeds no limit and so falls through to the driest class.
        QTest::newRow("vazio le 0") << "" << padrao << "Seca";
        // Read as 12, not 12.5: with 12 as the last limit it stays dry.
        QTest::newRow("12,5 le 12") << "12,5" << QStringList{"150", "90", "50", "12"} << "Seca";
        // With a decimal point the fraction is read, and 12.5 exceeds 12, so the class moves up
        // one step from the comma case.
        QTest::newRow("12.5 le 12,5") << "12.5" << QStringList{"150", "90", "50", "12"} << "Plástica Seca";
        // An empty last limit counts as 0, so a slump of 5 exceeds it and Seca is not reached.
        QTest::newRow("limite vazio le 0") << "5" << QStringList{"150", "90", "50", ""} << "Plástica Seca";
    }
    void nomeConsistencia() {
        QFETCH(QString, abatimento);
        QFETCH(QStringList, limites);
        QFETCH(QString, esperado);
        Trabalho t;
        NomeConsistencia(t, abatimento, {limites[0], limites[1], limites[2], limites[3]});
        QCOMPARE(t.Consistencia, esperado);
    }

    void resistenciaPresumida_data() {
        QTest::addColumn<double>("relacao");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<int>("opcao");
        QTest::addColumn<double>("esperado");
        QTest::addColumn<double>("desvio");
        // The presumed strength is the dosage strength less 1.65 deviations: 33.274 - 1.65 * 4.0 =
        // 26.674. Options 1 and 2 change only the deviation, giving 33.274 - 9.075 = 24.199 and
        // 33.274 - 11.55 = 21.724.
        QTest::newRow("a/c 0,5 classe 32 massa") << 0.5 << "32" << 0 << 26.674 << 4.0;
        QTest::newRow("classe com brancos") << 0.5 << " 32 " << 0 << 26.674 << 4.0;
        QTest::newRow("volume com umidade") << 0.5 << "32" << 1 << 24.199 << 5.5;
        QTest::newRow("volume sem umidade") << 0.5 << "32" << 2 << 21.724 << 7.0;
        QTest::newRow("classe 25") << 0.5 << "25" << 0 << 20.019 << 4.0;
        // ARI scales as class 40: 33.274 * 40 / 32 = 41.5925, less 6.6 is 34.9925.
        QTest::newRow("ARI como 40") << 0.5 << "ARI" << 0 << 34.9925 << 4.0;
        QTest::newRow("a/c 2,0 da zero") << 2.0 << "32" << 0 << 0.0 << 4.0;
        // An unknown class gives strength 0, yet the deviation is still set from the option.
        // Blanks around a class are ignored, but letter case is not.
        QTest::newRow("classe desconhecida") << 0.5 << "30" << 0 << 0.0 << 4.0;
        QTest::newRow("ari minusculo nao e classe") << 0.5 << "ari" << 0 << 0.0 << 4.0;
        // Option -1 sets no deviation, so the 7.0 already in the Trabalho is used and the result
        // equals that of option 2.
        QTest::newRow("sem opcao: desvio anterior") << 0.5 << "32" << -1 << 21.724 << 7.0;
    }
    void resistenciaPresumida() {
        QFETCH(double, relacao);
        QFETCH(QString, classe);
        QFETCH(int, opcao);
        QFETCH(double, esperado);
        QFETCH(double, desvio);
        Trabalho t;
        t.DesvioPadrao = 7.0; // left by an earlier call
        t.RelAguaCimento = relacao;
        QVERIFY2(std::abs(ResistenciaPresumida(t, opcao, classe) - esperado) < 5e-3,
                 qPrintable(QString::number(ResistenciaPresumida(t, opcao, classe))));
        QCOMPARE(t.DesvioPadrao, desvio);
    }
    // The call also leaves the strength before the deviation is taken off: 33.274, which is 6.6
    // above the 26.674 it returns for the same input.
    void resistenciaDosagem() {
        Trabalho t;
        t.RelAguaCimento = 0.5;
        ResistenciaPresumida(t, 0, "32");
        QVERIFY(std::abs(t.ResistenciaDosagem - 33.274) < 5e-4);
    }

    void trocaVirgula_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<double>("valor");
        QTest::newRow("vazio") << ""
                               << "0" << 0.0;
        QTest::newRow("brancos") << "   "
                                 << "0" << 0.0;
        QTest::newRow("virgula decimal") << "12,5"
                                         << "12.5" << 12.5;
        // Only the first comma becomes a point, and reading stops at the second separator, so
        // "1,2,3" is worth 1.2.
        QTest::newRow("so a primeira virgula") << "1,2,3"
                                               << "1.2,3" << 1.2;
        // A thousands point is not removed: "1.234,5" turns into "1.234.5" and reads as 1.234, not
        // 1234.5.
        QTest::newRow("ponto de milhar") << "1.234,5"
                                         << "1.234.5" << 1.234;
        QTest::newRow("letras") << "abc"
                                << "abc" << 0.0;
        QTest::newRow("numero e letras") << "3,1 kg"
                                         << "3.1 kg" << 3.1;
    }
    void trocaVirgula() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QFETCH(double, valor);
        // TrocaVirgula rewrites the string it is given as well as returning it, so it works on a
        // copy and texto stays as typed for NumeroDigitado below.
        QString argumento = texto;
        QCOMPARE(TrocaVirgula(argumento), esperado);
        QCOMPARE(argumento, esperado);
        QCOMPARE(comum::Val(argumento), valor);
        QCOMPARE(NumeroDigitado(texto), valor);
    }

    void dimensaoMaxima_data() {
        QTest::addColumn<QString>("pedra1");
        QTest::addColumn<double>("qde1");
        QTest::addColumn<QString>("pedra2");
        QTest::addColumn<double>("qde2");
        QTest::addColumn<double>("dmax");
        QTest::newRow("Pedrisco") << "Pedrisco" << 10.0 << "" << 0.0 << 4.8;
        QTest::newRow("Pedra 0 so") << "Pedra 0" << 10.0 << "" << 0.0 << 9.5;
        QTest::newRow("Pedra 1") << "Pedra 1" << 10.0 << "" << 0.0 << 19.0;
        // The larger size among the gravels with a quantity wins, whichever position it is in; the
        // next row swaps the positions.
        QTest::newRow("Pedra 0 com Pedra 2") << "Pedra 0" << 10.0 << "Pedra 2" << 5.0 << 25.0;
        QTest::newRow("a maior na brita 1") << "Pedra 2" << 10.0 << "Pedrisco" << 5.0 << 25.0;
        QTest::newRow("nome aparado") << " Pedra 1 " << 10.0 << "" << 0.0 << 19.0;
        // Names must match exactly after trimming, including letter case. Any other name counts as
        // no gravel and gives 0, for which ConsumoAgua also returns 0.
        QTest::newRow("outro nome nao conta") << "Brita 1" << 10.0 << "" << 0.0 << 0.0;
        QTest::newRow("caixa diferente nao conta") << "pedra 1" << 10.0 << "" << 0.0 << 0.0;
        // Pedra 2 has no quantity, so its 25 is passed over and Pedra 0 decides with 9.5.
        QTest::newRow("quantidade zero nao conta") << "Pedra 2" << 0.0 << "Pedra 0" << 3.0 << 9.5;
        QTest::newRow("sem brita") << "" << 0.0 << "" << 0.0 << 0.0;
    }
    void dimensaoMaxima() {
        QFETCH(QString, pedra1);
        QFETCH(double, qde1);
        QFETCH(QString, pedra2);
        QFETCH(double, qde2);
        QFETCH(double, dmax);
        QCOMPARE(DimensaoMaximaPedras(pedra1, qde1, pedra2, qde2), dmax);
    }

    // The reset must clear computed results but keep the inputs and choices they came from. Every
    // field checked is first given a value other than its cleared one, so a missed reset shows up.
    void zerandoGuardaCaracteristicas() {
        Trabalho t;
        t.Classe = "32";
        t.Dosagem = 1;
        t.Destino = 3;
        t.FatorTextura = 1.05;
        t.DimensaoMaxima = 19;
        t.Abatimento = 80;
        t.EspeCim = 3.1;
        t.AparGra = 1.38;
        t.UmidadeAreia = 0.06;
        t.FatorReducao = 0.1;
        t.ComRedutor = true;
        t.VolumeTraco = 107.3;
        t.DeviroPorMetro = 7.4;
        t.RelAguaCimento = 0.53;
        t.PrecoCustoSemPerda = 250;
        t.PropMassa = t.PropVolume = t.RelAgregCimento = t.PesoTraco = t.Peso = "x";
        // Both functions return references, so the chained assignment fills the ten rows of the
        // batch and per-metre values for each setting of m; 1 + i keeps row 0 from being zero
        // beforehand.
        for (bool m : {true, false})
            for (int i = 0; i < 10; ++i)
                ValorTraco(t, i, m) = ValorMetro(t, i, m) = 1 + i;
        t.TracoAreia = t.TracoAreiaLitros = t.TracoGraudo = t.TracoGraudoLitros = 5;
        t.Areia = t.AreiaLitros = t.Graudo = t.GraudoLitros = 5;

        ZerandoVariaveis(t);

        QVERIFY(t.PropMassa.isEmpty() && t.PropVolume.isEmpty() && t.RelAgregCimento.isEmpty());
        QVERIFY(t.PesoTraco.isEmpty() && t.Peso.isEmpty());
        for (bool m : {true, false})
            for (int i = 0; i < 10; ++i) {
                // The fuzzy comparison of doubles is relative, so against 0.0 only an exact zero
                // passes.
                QCOMPARE(ValorTraco(t, i, m), 0.0);
                QCOMPARE(ValorMetro(t, i, m), 0.0);
            }
        QCOMPARE(t.TracoAreia + t.TracoAreiaLitros + t.TracoGraudo + t.TracoGraudoLitros, 0.0);
        QCOMPARE(t.Areia + t.AreiaLitros + t.Graudo + t.GraudoLitros, 0.0);
        // The reducer flag is cleared although FatorReducao, checked below, keeps its 0.1.
        QVERIFY(!t.ComRedutor);
        QCOMPARE(t.Classe, QString("32"));
        QCOMPARE(t.Dosagem, 1);
        QCOMPARE(t.Destino, 3);
        QCOMPARE(t.FatorTextura, 1.05);
        QCOMPARE(t.DimensaoMaxima, 19.0);
        QCOMPARE(t.Abatimento, 80);
        QCOMPARE(t.EspeCim, 3.1);
        QCOMPARE(t.AparGra, 1.38);
        QCOMPARE(t.UmidadeAreia, 0.06);
        QCOMPARE(t.FatorReducao, 0.1);
        QCOMPARE(t.VolumeTraco, 107.3);
        QCOMPARE(t.DeviroPorMetro, 7.4);
        QCOMPARE(t.RelAguaCimento, 0.53);
        QCOMPARE(t.PrecoCustoSemPerda, 250.0);
    }
};

// Starts only a QCoreApplication, so nothing in these tests may create a widget. The moc include
// after it is needed because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TstTrabalho)
#include "tst_trabalho.moc"
