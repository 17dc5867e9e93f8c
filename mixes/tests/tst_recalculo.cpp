// The recalculation of the mix on screen: the worked mass example value by value with the texts
// the editor shows, a volume mix against the invariants of the working values, the Dmax rules,
// the water reducer, the row being typed, the labour, and inputs that must neither stop nor crash
// it (no quantities, a zero mass, no cement, a slump that is no number).
#include "core/ReCalculo.h"
#include "core/Trabalho.h"
#include "testing/Fixture.h"
#include <QRegularExpression>
#include <QTest>
#include <cmath>

using namespace tracos;

namespace {

bool perto(double a, double b, double tolerancia) {
    return std::abs(a - b) < tolerancia;
}

// The editor's fields of the worked example: 50 kg cement, 60 fine sand, 40 coarse sand, 150 of
// "Pedra 1"; cubic shape; slump 80; moisture 6 %; no reducer.
CamposTraco camposExemplo() {
    CamposTraco c;
    c.EmInclusao = true;
    c.OpcaoForma = 0;
    c.OpcaoTextura = 1;
    c.TextoT = {"50,0", "60,0", "40,0", "150,0", "", "", "", "", "", ""};
    c.Cimento = "Cimento 32";
    c.Pedra1 = "Pedra 1";
    c.Abatimento = "80";
    c.Classe = "32";
    c.Massas = {"3,10", "1,43", "2,61", "1,20", "2,72", "1,38", "6"};
    return c;
}

// The working values as the editor's handlers left them for those fields.
Trabalho trabalhoExemplo() {
    Trabalho t;
    t.EspeCim = 3.10;
    t.AparCim = 1.43;
    t.EspeMiu = 2.61;
    t.AparMiu = 1.20;
    t.EspeGra = 2.72;
    t.AparGra = 1.38;
    t.UmidadeAreia = 0.06;
    t.TracoCimento = 50;
    t.TracoAreiaFina = 60;
    t.TracoAreiaGrossa = 40;
    t.TracoGraudoQde1 = 150;
    return t;
}

bool todosFinitos(Trabalho& t) {
    for (bool m : {true, false})
        for (int i = 0; i < 10; ++i)
            if (!std::isfinite(ValorTraco(t, i, m)) || !std::isfinite(ValorMetro(t, i, m))) return false;
    return std::isfinite(t.VolumeTraco) && std::isfinite(t.DeviroPorMetro) && std::isfinite(t.RelAguaCimento) &&
           std::isfinite(t.Agua) && std::isfinite(t.PrecoCustoSemPerda);
}

bool textosLimpos(const TelaTraco& tela) {
    QStringList todos;
    for (const auto& s : tela.TextoT)
        todos << s;
    for (const auto& s : tela.TextoM)
        todos << s;
    for (const auto& s : tela.TextoI)
        todos << s;
    for (const QString& s : todos)
        if (s.contains("nan", Qt::CaseInsensitive) || s.contains("inf", Qt::CaseInsensitive)) return false;
    return true;
}

} // namespace

class TstReCalculo : public QObject {
    Q_OBJECT
    comum::teste::PastaDadosTeste dados;
    std::unique_ptr<comum::BancoDados> banco;

private slots:
    void initTestCase() {
        banco = dados.abre();
        banco->executa("UPDATE Produtos SET PrecoCustoComPerda = 250000 WHERE NomeProduto = 'Cimento 32'");
    }

    void exemploEmMassa() {
        Trabalho t = trabalhoExemplo();
        CamposTraco c = camposExemplo();
        c.Perdas = "10";
        const TelaTraco tela = ReCalculo(*banco, t, c);
        QVERIFY(tela.Calculou);
        QCOMPARE(t.DimensaoMaxima, 19.0);
        QCOMPARE(t.FatorTextura, 1.0);
        QCOMPARE(t.Abatimento, 80);
        QVERIFY(perto(t.Agua, 198.879, 5e-4));
        QVERIFY(perto(t.VolumeTraco, 107.291, 5e-4));
        QVERIFY(perto(t.DeviroPorMetro, 7.46677, 5e-6));
        QVERIFY(perto(t.Cimento, 373.339, 5e-4));
        QVERIFY(perto(t.Areia, 746.677, 5e-4));
        QVERIFY(perto(t.Graudo, 1120.016, 5e-4));
        QVERIFY(perto(t.AguaAdic, 156.767, 5e-4));
        QVERIFY(perto(t.TracoAgua, 26.635, 5e-4));
        QVERIFY(perto(t.TracoAguaAdic, 20.995, 5e-4));
        QVERIFY(perto(t.RelAguaCimento, 0.5327, 5e-5));
        QCOMPARE(t.FatorReducao, 0.0);
        // Kilograms and litres of each material go through its apparent mass.
        QVERIFY(perto(t.TracoCimentoLitros, 50 / 1.43, 1e-9));
        QVERIFY(perto(t.AreiaFinaLitros, t.AreiaFina / 1.20, 1e-9));
        QVERIFY(perto(t.Graudo1Litros, t.Graudo1 / 1.38, 1e-9));
        QVERIFY(perto(t.AreiaLitros, t.AreiaFinaLitros + t.AreiaGrossaLitros, 1e-9));

        // Weights: the unrounded double as text with a decimal comma, up to 15 digits.
        QVERIFY2(t.PesoTraco.startsWith("320,99"), qPrintable(t.PesoTraco));
        QVERIFY2(t.Peso.startsWith("2396,79") || t.Peso.startsWith("2396,8"), qPrintable(t.Peso));
        for (const QString& p : {t.PesoTraco, t.Peso}) {
            QVERIFY(!p.contains('.'));
            QVERIFY(p.size() > 8); // not rounded to a few decimals
            QVERIFY(p.count(QRegularExpression("[0-9]")) <= 15);
        }
        QVERIFY(perto(p2d(t.PesoTraco), t.TracoCimento + t.TracoAreia + t.TracoGraudo + t.TracoAguaAdic, 1e-9));

        QCOMPARE(t.PropMassa, QString("1:2,00:3,00:0,53"));
        QCOMPARE(t.PropVolume, QString("1:2,38:3,11:0,60"));
        QCOMPARE(t.RelAgregCimento, QString("1:5,00"));
        QCOMPARE(t.Resistencia, 24);

        QCOMPARE(tela.TextoI,
                 (std::array<QString, 6>{t.Peso, "1:5,00", t.PesoTraco, "1:2,00:3,00:0,53", "1:2,38:3,11:0,60", "24"}));
        QCOMPARE(tela.TextoM[0], QString("373,3"));
        QCOMPARE(tela.TextoM[1], QString("448,0"));
        QCOMPARE(tela.TextoM[2], QString("298,7"));
        QCOMPARE(tela.TextoM[3], QString("1120,0"));
        QCOMPARE(tela.TextoM[4], QString()); // no gravel 2: empty, not "0,0"
        QCOMPARE(tela.TextoM[7], QString("156,8"));
        QCOMPARE(tela.TextoM[8], QString("198,9"));
        QCOMPARE(tela.TextoT[0], QString("50,0"));
        QCOMPARE(tela.TextoT[3], QString("150,0"));
        QCOMPARE(tela.TextoT[7], QString("21,0"));
        QCOMPARE(tela.TextoT[8], QString("26,6"));
        QCOMPARE(tela.TextoT[9], QString());
        for (bool escreve : tela.EscreveT)
            QVERIFY(escreve);

        // Cement "Cimento 32" at 25,00 a 50 kg bag; losses 10 %.
        QVERIFY(perto(tela.Custo0, 0.5 * t.Cimento, 1e-9));
        QVERIFY(tela.Custo2);
        QVERIFY(perto(*tela.Custo2, 1.1 * 0.5 * t.Cimento, 1e-9));
        QVERIFY(!t.Calculando);
        QCOMPARE(t.LinhaEditada, 100);
    }

    void semEdicaoNadaAcontece() {
        Trabalho t = trabalhoExemplo();
        CamposTraco c = camposExemplo();
        c.EmInclusao = false;
        const TelaTraco tela = ReCalculo(*banco, t, c);
        QVERIFY(!tela.Calculou);
        QCOMPARE(t.Agua, 0.0);
        QCOMPARE(t.Cimento, 0.0);
        c.EmAlteracao = true;
        QVERIFY(ReCalculo(*banco, t, c).Calculou);
    }

    // A copy into the editor writes the masses with Calculando set and the editor not yet
    // inserting: the recalculation each write asks for must leave the copy's guard on. A full run
    // ends with it off whoever set it.
    void calculandoSoMudaQuandoCalcula() {
        for (bool antes : {true, false}) {
            Trabalho t = trabalhoExemplo();
            t.Calculando = antes;
            t.LinhaEditada = 4;
            CamposTraco c = camposExemplo();
            c.EmInclusao = false;
            QVERIFY(!ReCalculo(*banco, t, c).Calculou);
            QCOMPARE(t.Calculando, antes);
            QCOMPARE(t.LinhaEditada, 100); // a mark left from browsing does not reach the next edit
            c.EmInclusao = true;
            t.Calculando = antes;
            QVERIFY(ReCalculo(*banco, t, c).Calculou);
            QVERIFY(!t.Calculando);
        }
    }

    // The presumed strength is shown and kept as a whole number rounded half to even. With no
    // gravel the water, and so the water/cement ratio, is 0, fcj is kc * 114.3 and, with no
    // measurement option set, the standard deviation is the one left from before: the test picks
    // it so that the presumed strength lands exactly on (or just beside) the half.
    void resistenciaArredondaMetadeAoPar_data() {
        QTest::addColumn<double>("alvo");
        QTest::addColumn<int>("lado"); // 0 exactly on alvo, +1 just above it, -1 just below
        QTest::addColumn<int>("esperada");
        QTest::newRow("24,5 desce ao par") << 24.5 << 0 << 24;
        QTest::newRow("25,5 sobe ao par") << 25.5 << 0 << 26;
        QTest::newRow("10,5 desce ao par") << 10.5 << 0 << 10;
        QTest::newRow("11,5 sobe ao par") << 11.5 << 0 << 12;
        QTest::newRow("logo acima de 24,5") << 24.5 << 1 << 25;
        QTest::newRow("logo abaixo de 25,5") << 25.5 << -1 << 25;
    }
    void resistenciaArredondaMetadeAoPar() {
        QFETCH(double, alvo);
        QFETCH(int, lado);
        QFETCH(int, esperada);
        auto presumida = [](double sd) { return 114.3 / std::pow(11.8, 0.0) - sd * 1.65; };
        auto serve = [&](double p) {
            return lado == 0 ? p == alvo : lado > 0 ? p > alvo && p - alvo < 1e-9 : p < alvo && alvo - p < 1e-9;
        };
        double desvio = std::nan("");
        const double inicio = (114.3 - alvo) / 1.65;
        for (double para : {0.0, 1000.0}) {
            double sd = inicio;
            for (int passo = 0; passo < 400 && std::isnan(desvio); ++passo, sd = std::nextafter(sd, para))
                if (serve(presumida(sd))) desvio = sd;
        }
        QVERIFY2(!std::isnan(desvio), "no standard deviation gives that strength");

        Trabalho t = trabalhoExemplo();
        t.TracoCimentoLitros = 35;
        t.TracoAreiaFinaLitros = 80;
        t.DesvioPadrao = desvio;
        CamposTraco c = camposExemplo();
        c.OpcaoForma = -1; // no measurement option: the deviation above is kept
        c.TextoT[3] = "";  // no gravel: Dmax 0, no water
        const TelaTraco tela = ReCalculo(*banco, t, c);
        QCOMPARE(t.RelAguaCimento, 0.0);
        QCOMPARE(t.DesvioPadrao, desvio);
        QVERIFY(serve(t.ResistenciaDosagem - t.DesvioPadrao * 1.65));
        QCOMPARE(t.Resistencia, esperada);
        QCOMPARE(tela.TextoI[5], QString::number(esperada));
    }

    void tracoEmVolume() {
        Trabalho t = trabalhoExemplo();
        t.TracoCimento = t.TracoAreiaFina = t.TracoAreiaGrossa = t.TracoGraudoQde1 = 0;
        t.TracoCimentoLitros = 36;
        t.TracoAreiaFinaLitros = 50;
        t.TracoAreiaGrossaLitros = 30;
        t.TracoGraudo1Litros = 80;
        t.TracoGraudo2Litros = 30;
        t.TracoAditivoQde1 = 0.5;
        CamposTraco c = camposExemplo();
        c.OpcaoForma = 1;
        c.TextoT = {"36,0", "50,0", "30,0", "80,0", "30,0", "0,5", "", "", "", ""};
        c.Pedra2 = "Pedra 2";
        const TelaTraco tela = ReCalculo(*banco, t, c);
        QCOMPARE(t.DimensaoMaxima, 25.0);
        const double n = t.DeviroPorMetro;
        QVERIFY(n > 1);
        QVERIFY(perto(n, (1000 - t.Agua) / t.VolumeTraco, 1e-9));
        const double porLitro[] = {t.AparCim, t.AparMiu, t.AparMiu, t.AparGra, t.AparGra};
        for (int i = 0; i < 5; ++i) {
            QVERIFY(perto(ValorMetro(t, i, false), n * ValorTraco(t, i, false), 1e-9));
            QVERIFY(perto(ValorTraco(t, i, true), ValorTraco(t, i, false) * porLitro[i], 1e-9));
            QVERIFY(perto(ValorMetro(t, i, true), ValorMetro(t, i, false) * porLitro[i], 1e-9));
            // The grids show litres for a volume mix.
            QCOMPARE(tela.TextoM[i], TextoGrade(ValorMetro(t, i, false)));
        }
        QVERIFY(perto(t.TracoAreiaLitros, 80, 1e-9));
        QVERIFY(perto(t.TracoGraudoLitros, 110, 1e-9));
        QVERIFY(perto(t.Areia, t.AreiaFina + t.AreiaGrossa, 1e-9));
        QVERIFY(perto(t.TracoGraudo, t.TracoGraudoQde1 + t.TracoGraudoQde2, 1e-9));
        QVERIFY(perto(t.GraudoLitros, t.Graudo1Litros + t.Graudo2Litros, 1e-9));
        QVERIFY(perto(t.AditivoQde1, n * 0.5, 1e-9));
        QVERIFY(perto(t.TracoAgua * n, t.Agua, 1e-9));
        QVERIFY(perto(t.TracoAguaAdic * n, t.AguaAdic, 1e-9));
        // The absolute volume of a litre of loose material is apparent / specific mass.
        QVERIFY(perto(t.VolumeCimento, 36 * 1.43 / 3.10, 1e-9));
        QCOMPARE(tela.TextoT[0], QString("36,0"));
    }

    void dimensaoMaxima_data() {
        QTest::addColumn<QString>("pedra1");
        QTest::addColumn<QString>("qde1");
        QTest::addColumn<QString>("pedra2");
        QTest::addColumn<QString>("qde2");
        QTest::addColumn<double>("dmax");
        QTest::newRow("Pedra 0 so") << "Pedra 0"
                                    << "150,0"
                                    << ""
                                    << "" << 9.5;
        QTest::newRow("Pedra 0 com Pedra 2") << "Pedra 0"
                                             << "100,0"
                                             << "Pedra 2"
                                             << "50,0" << 25.0;
        QTest::newRow("outro nome") << "Brita"
                                    << "150,0"
                                    << ""
                                    << "" << 0.0;
        QTest::newRow("Pedra 2 sem quantidade") << "Pedra 0"
                                                << "150,0"
                                                << "Pedra 2"
                                                << "" << 9.5;
        QTest::newRow("sem brita") << ""
                                   << ""
                                   << ""
                                   << "" << 0.0;
    }
    void dimensaoMaxima() {
        QFETCH(QString, pedra1);
        QFETCH(QString, qde1);
        QFETCH(QString, pedra2);
        QFETCH(QString, qde2);
        QFETCH(double, dmax);
        Trabalho t = trabalhoExemplo();
        t.DimensaoMaxima = 99;
        CamposTraco c = camposExemplo();
        c.Pedra1 = pedra1;
        c.Pedra2 = pedra2;
        c.TextoT[3] = qde1;
        c.TextoT[4] = qde2;
        ReCalculo(*banco, t, c);
        QCOMPARE(t.DimensaoMaxima, dmax);
        if (dmax == 0)
            QCOMPARE(t.Agua, 0.0);
        else
            QVERIFY(t.Agua > 0);
    }

    void semQuantidades() {
        Trabalho t = trabalhoExemplo();
        t.TracoCimento = t.TracoAreiaFina = t.TracoAreiaGrossa = t.TracoGraudoQde1 = 0;
        CamposTraco c = camposExemplo();
        c.TextoT = {};
        const TelaTraco tela = ReCalculo(*banco, t, c);
        QCOMPARE(t.VolumeTraco, 0.0);
        QCOMPARE(t.DeviroPorMetro, 1.0);
        QCOMPARE(t.Agua, 0.0); // no gravel counted: no Dmax, no water
        for (int i = 0; i < 10; ++i)
            QCOMPARE(ValorMetro(t, i, true), ValorTraco(t, i, true));
        QVERIFY(textosLimpos(tela));
    }

    void redutorDeAgua_data() {
        QTest::addColumn<bool>("comRedutor");
        QTest::addColumn<QString>("reducao");
        QTest::addColumn<double>("fator");
        QTest::newRow("10 %") << true << "10" << 0.1;
        QTest::newRow("12,5 le 12") << true << "12,5" << 0.12;
        QTest::newRow("sem redutor") << false << "10" << 0.0;
    }
    void redutorDeAgua() {
        QFETCH(bool, comRedutor);
        QFETCH(QString, reducao);
        QFETCH(double, fator);
        Trabalho t = trabalhoExemplo();
        t.ComRedutor = comRedutor;
        CamposTraco c = camposExemplo();
        c.Reducao = reducao;
        ReCalculo(*banco, t, c);
        QCOMPARE(t.FatorReducao, fator);
        QVERIFY(perto(t.Agua, 198.879 * (1 - fator), 5e-4));
    }

    void abatimento_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("esperado");
        QTest::newRow("80,5 vira 80") << "80,5" << 80;
        QTest::newRow("100") << "100" << 100;
        QTest::newRow("letras: mantem") << "abc" << 55;
        QTest::newRow("vazio: mantem") << "" << 55;
        QTest::newRow("grande demais: mantem") << "99999999" << 55;
    }
    void abatimento() {
        QFETCH(QString, texto);
        QFETCH(int, esperado);
        Trabalho t = trabalhoExemplo();
        t.Abatimento = 55;
        CamposTraco c = camposExemplo();
        c.Abatimento = texto;
        ReCalculo(*banco, t, c);
        QCOMPARE(t.Abatimento, esperado);
    }

    void abatimentoNegativoGuardaAAgua() {
        Trabalho t = trabalhoExemplo();
        t.Agua = 180;
        CamposTraco c = camposExemplo();
        c.Abatimento = "-10";
        const TelaTraco tela = ReCalculo(*banco, t, c);
        QCOMPARE(t.Abatimento, -10);
        QCOMPARE(t.Agua, 180.0); // the power of a negative slump failed: the step was abandoned
        QVERIFY(todosFinitos(t));
        QVERIFY(textosLimpos(tela));
    }

    void linhaDigitadaFicaComoEsta_data() {
        QTest::addColumn<int>("linha");
        QTest::newRow("agua adicional") << 7;
        QTest::newRow("agua total") << 8;
        QTest::newRow("cimento") << 0;
        QTest::newRow("linha por m3 reescreve tudo") << 18;
    }
    void linhaDigitadaFicaComoEsta() {
        QFETCH(int, linha);
        Trabalho t = trabalhoExemplo();
        t.TracoAguaAdic = 999; // typed: not used, the water comes from the demand
        t.TracoAgua = 999;
        t.LinhaEditada = linha;
        const TelaTraco tela = ReCalculo(*banco, t, camposExemplo());
        for (int i = 0; i < 10; ++i)
            QCOMPARE(tela.EscreveT[i], i != linha);
        QVERIFY(perto(t.TracoAgua, 26.635, 5e-4));
        QVERIFY(perto(t.TracoAguaAdic, 20.995, 5e-4));
        QCOMPARE(tela.TextoM[8], QString("198,9"));
        QCOMPARE(t.LinhaEditada, 100);
        QVERIFY(!t.Calculando);
    }

    void maoDeObra() {
        // Typed per batch (row 9): the cubic metre follows.
        Trabalho t = trabalhoExemplo();
        t.TracoMaodeObra = 2;
        t.MaodeObra = 50;
        t.LinhaEditada = 9;
        TelaTraco tela = ReCalculo(*banco, t, camposExemplo());
        QVERIFY(perto(t.MaodeObra, 2 * t.DeviroPorMetro, 1e-9));
        QVERIFY(!tela.EscreveT[9]);
        // Any other edit keeps the cubic metre and recomputes the batch.
        for (int linha : {0, 19, 100}) {
            t.MaodeObra = 10;
            t.TracoMaodeObra = 2;
            t.LinhaEditada = linha;
            tela = ReCalculo(*banco, t, camposExemplo());
            QCOMPARE(t.MaodeObra, 10.0);
            QVERIFY(perto(t.TracoMaodeObra, 10 / t.DeviroPorMetro, 1e-9));
            QCOMPARE(tela.TextoM[9], QString("10,0"));
        }
    }

    void massaZeroNaoParaNemQuebra_data() {
        QTest::addColumn<int>("massa"); // index of the working mass made 0
        QTest::newRow("especifica do cimento") << 0;
        QTest::newRow("aparente do cimento") << 1;
        QTest::newRow("especifica da areia") << 2;
        QTest::newRow("aparente da areia") << 3;
        QTest::newRow("aparente da brita") << 5;
    }
    void massaZeroNaoParaNemQuebra() {
        QFETCH(int, massa);
        for (int forma : {0, 1}) {
            Trabalho t = trabalhoExemplo();
            t.TracoCimentoLitros = 35;
            t.TracoAreiaFinaLitros = 80;
            t.TracoGraudo1Litros = 110;
            double* massas[] = {&t.EspeCim, &t.AparCim, &t.EspeMiu, &t.AparMiu, &t.EspeGra, &t.AparGra};
            *massas[massa] = 0;
            CamposTraco c = camposExemplo();
            c.OpcaoForma = forma;
            c.Massas[massa] = "0";
            t.LinhaEditada = 3;
            const TelaTraco tela = ReCalculo(*banco, t, c);
            QVERIFY(tela.Calculou);
            QVERIFY(todosFinitos(t));
            QVERIFY(textosLimpos(tela));
            QVERIFY(!t.Calculando);
            QCOMPARE(t.LinhaEditada, 100);
            QVERIFY(perto(t.Agua, 198.879, 5e-4)); // steps before and after still ran
            QCOMPARE(tela.TextoI[5], QString::number(t.Resistencia));
        }
    }

    // Litres go material by material: a cement without apparent mass leaves only the cement's
    // litres as they were; the sands and gravels still get theirs and are priced by them.
    void cimentoSemMassaAparenteNaoAtrasaOsAgregados() {
        banco->executa(
            "UPDATE Produtos SET PrecoCustoComPerda = 600000, Unidade = "
            "(SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = 'm3') WHERE NomeProduto = 'Areia Fina'");
        Trabalho t = trabalhoExemplo();
        t.AparCim = 0;
        t.CimentoLitros = 9;
        t.AreiaFinaLitros = 1; // litres of an earlier run
        CamposTraco c = camposExemplo();
        c.Massas[1] = "0";
        const TelaTraco tela = ReCalculo(*banco, t, c);
        QCOMPARE(t.CimentoLitros, 9.0);
        QVERIFY(perto(t.AreiaFinaLitros, t.AreiaFina / 1.20, 1e-9));
        QVERIFY(perto(t.AreiaGrossaLitros, t.AreiaGrossa / 1.20, 1e-9));
        QVERIFY(perto(t.Graudo1Litros, t.Graudo1 / 1.38, 1e-9));
        QVERIFY(tela.Custo2);
        // Cement 0,50 a kg and fine sand 60,00 a cubic metre, 0,06 a litre.
        QVERIFY(perto(tela.Custo0, 0.5 * t.Cimento + 0.06 * t.AreiaFinaLitros, 1e-6));
        banco->executa("UPDATE Produtos SET PrecoCustoComPerda = NULL WHERE NomeProduto = 'Areia Fina'");
    }

    // A figure that is already no number (one the recalculation does not write) must not make
    // every step look failed and freeze the mix on screen.
    void valorRuimAnteriorNaoCongelaOCalculo() {
        Trabalho t = trabalhoExemplo();
        t.AgregadoTotal = std::nan("");
        const TelaTraco tela = ReCalculo(*banco, t, camposExemplo());
        QVERIFY(perto(t.Cimento, 373.339, 5e-4));
        QCOMPARE(tela.TextoM[0], QString("373,3"));
        QCOMPARE(t.Resistencia, 24);
    }

    void semCimentoNaoParaNemQuebra() {
        Trabalho t = trabalhoExemplo();
        t.TracoCimento = 0;
        t.RelAguaCimento = 0.6;
        t.PropMassa = "1:2,00:3,00:0,53";
        CamposTraco c = camposExemplo();
        c.TextoT[0] = "";
        const TelaTraco tela = ReCalculo(*banco, t, c);
        QCOMPARE(t.RelAguaCimento, 0.6); // water over no cement: abandoned
        QCOMPARE(t.PropMassa, QString("1:2,00:3,00:0,53"));
        QVERIFY(tela.TextoM[0].isEmpty());
        QVERIFY(t.Areia > 0 && t.Graudo > 0);
        QVERIFY(todosFinitos(t));
        QVERIFY(textosLimpos(tela));
        QVERIFY(!t.Calculando);
    }

    void custoQueFalhaFicaVazio() {
        Trabalho t = trabalhoExemplo();
        t.PrecoCustoSemPerda = 77;
        CamposTraco c = camposExemplo();
        c.Cimento = "Cimento 40";
        banco->executa("UPDATE Produtos SET PrecoCustoComPerda = 300000, Peso = 0 WHERE NomeProduto = 'Cimento 40'");
        const TelaTraco tela = ReCalculo(*banco, t, c);
        QVERIFY(!tela.Custo2);
        QCOMPARE(tela.Custo0, 77.0);
        QCOMPARE(t.PrecoCustoSemPerda, 77.0);
        QCOMPARE(t.Resistencia, 24); // the steps after the cost still ran
    }

private:
    static double p2d(QString s) { return s.replace(',', '.').toDouble(); }
};

QTEST_GUILESS_MAIN(TstReCalculo)
#include "tst_recalculo.moc"
