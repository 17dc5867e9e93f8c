// The wizard's dosage on the working values: the worked mix end to end, the statements that fail
// and keep their targets, the sand-share texts, and the bag-weight lookup with its refusals.
#include "core/BancoDados.h"
#include "core/Dosagem.h"
#include "core/Trabalho.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>

using namespace tracos;

namespace {

// Kept as text, in falling order. The worked slump of 30 lies between the last two, 50 and 20, and
// the tests expect "Plástica Seca" for it, so changing either limit can change that name.
const Consistencias Limites{"150", "90", "50", "20"};

// The worked mix: fck 20, by mass, class 32, crushed cubic gravel, slump 30, Pedra 1, ordinary use.
RespostasMago Exemplo() {
    // Only the answers for the first step are filled in. A test that goes on to
    // CalculandoQuantidades sets FaixaEscolhida itself, since the share is picked from the entries
    // the first step returns.
    RespostasMago r;
    r.NomeTraco = QStringLiteral("Mourão para Cerca");
    r.Resistencia = QStringLiteral("20");
    r.ClasseCimento = QStringLiteral("32");
    // Has no effect until Plastificante is set: the worked mix reports a FatorReducao of 0, and
    // the reducer test turns this same 20 into 0.2.
    r.Reducao = QStringLiteral("20");
    r.AgregadoGraudo = QStringLiteral("Pedra 1");
    r.Abatimento = QStringLiteral("030");
    r.Umidade = QStringLiteral("06");
    r.OpcaoForma = 0;
    r.OpcaoTextura = 1;
    r.Usos = {true, false, false, false};
    // Specific and apparent mass in pairs: cement 3,10 and 1,43, sand 2,61 and 1,20, gravel 2,72
    // and 1,38. The decimal comma is understood here, unlike in Resistencia, where it ends the
    // number.
    r.Massas = {QStringLiteral("3,10"), QStringLiteral("1,43"), QStringLiteral("2,61"),
                QStringLiteral("1,20"), QStringLiteral("2,72"), QStringLiteral("1,38")};
    return r;
}

} // namespace

// Each case starts from a fresh Trabalho, which carries the state between the steps:
// CalculandoDosagem fills strength, water, cement and the sand-share entries, ConfereCimento
// decides whether the cement and bag weight can be used, and CalculandoQuantidades turns them into
// amounts per bag and per cubic metre. The second step reads what the first one left, so the order
// matters.
class TestDosagem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dosagemDoExemplo() {
        Trabalho t;
        const FaixaAreia faixa = CalculandoDosagem(t, Exemplo(), Limites);
        QCOMPARE(t.NomeTraco, QStringLiteral("Mourão para Cerca"));
        QCOMPARE(t.Resistencia, 20);
        QCOMPARE(t.Dosagem, 0);
        QCOMPARE(t.DesvioPadrao, 4.0);
        QCOMPARE(t.DimensaoMaxima, 19.0);
        QCOMPARE(t.FatorTextura, 1.0);
        QCOMPARE(t.Abatimento, 30);
        QVERIFY(!t.ComRedutor);
        QCOMPARE(t.FatorReducao, 0.0);
        // 20 + 1.65 * 4.0 = 26.6, the strength wanted plus a margin taken from the standard
        // deviation checked above.
        QVERIFY(qAbs(t.ResistenciaDosagem - 26.6) < 1e-9);
        QVERIFY(qAbs(t.Agua - 180.2989) < 5e-5);
        QVERIFY(qAbs(t.RelAguaCimento - 0.590704) < 5e-7);
        // Water over the water/cement ratio: 180.2989 / 0.590704 = 305.2273. An error in either
        // value shows up here too.
        QVERIFY(qAbs(t.Cimento - 305.2273) < 5e-5);
        QCOMPARE(faixa.Uso, 0);
        // The rounded share stands in the middle with one point less and one more around it. The
        // leading blank is part of each text, and the second step is given the chosen entry in
        // this same form.
        QCOMPARE(faixa.Entradas, (std::array<QString, 3>{" 36.9", " 37.9", " 38.9"}));
        QCOMPARE(t.NomeComponente[0], QStringLiteral("Cimento 32"));
        QCOMPARE(t.NomeComponente[3], QStringLiteral("Pedra 1"));
        QCOMPARE(t.Consistencia, QStringLiteral("Plástica Seca"));
    }

    // The second step on the worked mix, with the middle share and a 50 kg bag.
    void quantidadesDoExemplo() {
        Trabalho t;
        // Set before the first step and still needed in the second, so CalculandoDosagem must
        // leave the labour figure alone.
        t.MaodeObra = 20;
        RespostasMago r = Exemplo();
        CalculandoDosagem(t, r, Limites);
        r.FaixaEscolhida[0] = QStringLiteral(" 37.9");
        // Asked between the two steps, as the amounts per bag depend on a positive cement figure
        // and a positive bag weight.
        QVERIFY(!ConfereCimento(t, 50).falta());
        CalculandoQuantidades(t, r, 50);
        const auto perto = [](double v, double esperado) { return qAbs(v - esperado) < 5e-4; };
        // What cement and water leave of 1000 litres, times the aggregate density of 2.65: (1000 -
        // 305.2273 / 3.10 - 180.2989) * 2.65 = 1911.288.
        QVERIFY2(perto(t.AgregadoTotal, 1911.288), qPrintable(QString::number(t.AgregadoTotal)));
        QVERIFY(perto(t.TracoCimento, 50));
        // Sand is weighed damp and corrected for its own density: 1911.288 * 0.379 * 2.61 / 2.65 *
        // 1.06 = 756.25 per cubic metre, and over 6.104545 bags that is 123.883.
        QVERIFY(perto(t.TracoAreia, 123.8832));
        QCOMPARE(t.TracoAreiaGrossa, t.TracoAreia);
        QVERIFY(perto(t.TracoGraudo, 199.5664));
        QCOMPARE(t.TracoGraudoQde1, t.TracoGraudo);
        QVERIFY(perto(t.DeviroPorMetro, 6.111883));
        // The second step replaces the first step's 305.2273 with the bag weight times the batches
        // per metre: 50 * 6.111883 = 305.594.
        QVERIFY(perto(t.Cimento, 305.5941));
        QVERIFY(perto(t.Areia, 757.1597));
        QVERIFY(perto(t.Graudo, 1219.7264));
        QVERIFY(perto(t.AguaAdic, 137.5950));
        QVERIFY(perto(t.TracoAguaAdic, 22.5127));
        // Labour is divided by the bags of the first step's cement, 305.2273 / 50 = 6.104545, and
        // not by the final DeviroPorMetro of 6.111883. Reading Cimento after it is replaced would
        // change this result.
        QVERIFY(perto(t.TracoMaodeObra, 20 / 6.104545));
        QCOMPARE(t.EspeAgregados, 2.65);
        QCOMPARE(t.UmidadeAreia, 0.06);
        // Fine sand and gravel 2 stay empty; litres follow the apparent masses.
        QCOMPARE(t.TracoAreiaFina, 0.0);
        QCOMPARE(t.Graudo2, 0.0);
        QVERIFY(perto(t.TracoCimentoLitros, 50 / 1.43));
        QVERIFY(perto(t.AreiaGrossaLitros, t.AreiaGrossa / 1.20));
        QVERIFY(perto(t.GraudoLitros, t.Graudo1 / 1.38));
        QVERIFY(perto(t.TracoAgua * t.DeviroPorMetro, t.Agua));
    }

    // No use option set: use 0 for the list, and a share of 0 makes all the aggregate gravel.
    void semUsoTudoPedra() {
        Trabalho t;
        // A leftover use, there to prove that the step writes 0 over it when no option is set.
        t.Destino = 2;
        RespostasMago r = Exemplo();
        r.Usos = {};
        r.FaixaEscolhida[0] = QStringLiteral(" 37.9");
        const FaixaAreia faixa = CalculandoDosagem(t, r, Limites);
        QCOMPARE(faixa.Uso, 0);
        QCOMPARE(t.Destino, 0);
        CalculandoQuantidades(t, r, 50);
        QCOMPARE(t.Areia, 0.0);
        QVERIFY(t.Graudo > 1900);
    }

    // The reducer cuts the water by a fifth and leaves the water/cement ratio as it was, so the
    // cement falls in the same proportion: 305.2273 becomes about 244.18.
    void redutorDeAgua() {
        Trabalho sem, com;
        CalculandoDosagem(sem, Exemplo(), Limites);
        RespostasMago r = Exemplo();
        r.Plastificante = true;
        CalculandoDosagem(com, r, Limites);
        QVERIFY(com.ComRedutor);
        QCOMPARE(com.FatorReducao, 0.2);
        QVERIFY(qAbs(com.Agua - 0.8 * sem.Agua) < 1e-9);
        QVERIFY(qAbs(com.Cimento - 0.8 * sem.Cimento) < 1e-9);
    }

    // Qt Test pairs this slot with resistenciaInteira by the _data suffix and runs that test once
    // per row. The dosing strength comes from the rounded integer, not from the text: 21.5 becomes
    // 22 and gives 22 + 6.6 = 28.6, not 28.1.
    void resistenciaInteira_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("resistencia");
        QTest::addColumn<double>("fcj");
        QTest::newRow("20.5 to even 20") << "20.5" << 20 << 26.6;
        QTest::newRow("21.5 to even 22") << "21.5" << 22 << 28.6;
        QTest::newRow("a decimal comma ends the number") << "20,5" << 20 << 26.6;
        QTest::newRow("blanks skipped") << " 2 5" << 25 << 31.6;
    }
    void resistenciaInteira() {
        QFETCH(QString, texto);
        QFETCH(int, resistencia);
        QFETCH(double, fcj);
        Trabalho t;
        RespostasMago r = Exemplo();
        r.Resistencia = texto;
        CalculandoDosagem(t, r, Limites);
        QCOMPARE(t.Resistencia, resistencia);
        QVERIFY(qAbs(t.ResistenciaDosagem - fcj) < 1e-9);
    }

    void classeDoCimento_data() {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<double>("relacao");
        // w/c = ln(114.3 kc / 26.6) / ln(11.8)
        QTest::newRow("25") << "25" << std::log(114.3 * 0.8 / 26.6) / std::log(11.8);
        QTest::newRow("32") << "32" << std::log(114.3 / 26.6) / std::log(11.8);
        QTest::newRow("40") << "40" << std::log(114.3 * 1.25 / 26.6) / std::log(11.8);
        // Only the factor is shared with class 40. The name stays "ARI" in Classe, as the last
        // check of the test requires.
        QTest::newRow("ARI as 40") << "ARI" << std::log(114.3 * 1.25 / 26.6) / std::log(11.8);
        QTest::newRow("trimmed") << " 32 " << std::log(114.3 / 26.6) / std::log(11.8);
    }
    void classeDoCimento() {
        QFETCH(QString, classe);
        QFETCH(double, relacao);
        Trabalho t;
        RespostasMago r = Exemplo();
        r.ClasseCimento = classe;
        CalculandoDosagem(t, r, Limites);
        QVERIFY(qAbs(t.RelAguaCimento - relacao) < 1e-12);
        QCOMPARE(t.Classe, classe.trimmed());
    }

    // A class none of the four fails the logarithm: w/c keeps its value and the cement follows it;
    // with a kept w/c of 0 the cement keeps its value too. Nothing stops the step.
    void falhaMantemAlvo() {
        Trabalho t;
        // A value no real class would give, so that finding it again shows the failed statement
        // left it untouched.
        t.RelAguaCimento = 0.5;
        RespostasMago r = Exemplo();
        r.ClasseCimento = QStringLiteral("45");
        const FaixaAreia faixa = CalculandoDosagem(t, r, Limites);
        QCOMPARE(t.RelAguaCimento, 0.5);
        QVERIFY(qAbs(t.Cimento - t.Agua / 0.5) < 1e-9);
        QCOMPARE(t.Consistencia, QStringLiteral("Plástica Seca")); // the later statements ran
        QCOMPARE(faixa.Entradas.size(), size_t(3));

        Trabalho zero;
        // With the ratio at 0 the division for the cement fails as well, so this marker has to
        // survive.
        zero.Cimento = 123;
        CalculandoDosagem(zero, r, Limites);
        QCOMPARE(zero.RelAguaCimento, 0.0);
        QCOMPARE(zero.Cimento, 123.0);

        // A strength too high for the class gives a negative ratio: dosed, then refused below.
        Trabalho alta;
        r = Exemplo();
        // The dosing strength becomes 106.6, above 114.3 * 0.8 = 91.44 for class 25. The logarithm
        // of a quotient below 1 is negative, so the ratio is about -0.062 and the cement takes its
        // sign.
        r.Resistencia = QStringLiteral("100");
        r.ClasseCimento = QStringLiteral("25");
        CalculandoDosagem(alta, r, Limites);
        QVERIFY(alta.Cimento < 0);
        QVERIFY(ConfereCimento(alta, 50).falta());
    }

    void textoDaFaixa_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("decimal") << 37.9 << " 37.9";
        QTest::newRow("whole, no trailing zeros") << 38.0 << " 38";
        QTest::newRow("one below, binary noise gone") << 37.9 - 1 << " 36.9";
        QTest::newRow("negative: no blank") << -1.5 << "-1.5";
        QTest::newRow("zero") << 0.0 << " 0";
    }
    void textoDaFaixa() {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(TextoFaixa(valor), texto);
    }

    // The sand share is rounded half away from zero to one decimal before the three entries.
    void faixaPorUso() {
        Trabalho t;
        RespostasMago r = Exemplo();
        r.Usos = {false, false, false, true};
        const FaixaAreia faixa = CalculandoDosagem(t, r, Limites);
        // The position of the option set in Usos is the use number, and it also picks the share:
        // 40.9 in the middle here, against 37.9 for use 0.
        QCOMPARE(faixa.Uso, 3);
        QCOMPARE(t.Destino, 3);
        QCOMPARE(faixa.Entradas, (std::array<QString, 3>{" 39.9", " 40.9", " 41.9"}));
    }

    void pesoDoSaco_data() {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<double>("peso");
        QTest::newRow("first by code among names containing it") << "32" << 42.5;
        QTest::newRow("letter case ignored") << "ari" << 50.0;
        // "Cimento [40]" contains 40 too, but the blank database's own product has the lower code,
        // so its 50 kg wins over 25.
        QTest::newRow("trimmed") << " 40 " << 50.0;
        QTest::newRow("star taken literally") << "3*" << 0.0;
        QTest::newRow("question mark taken literally") << "3?" << 0.0;
        QTest::newRow("hash taken literally") << "#2" << 0.0;
        // Finds only "Cimento [40]", which shows that the bracket is matched as an ordinary
        // character and does not open a set of characters.
        QTest::newRow("bracket taken literally") << "[4" << 25.0;
        QTest::newRow("apostrophe as a value") << "3'2" << 0.0;
        QTest::newRow("no product contains it") << "99" << 0.0;
        QTest::newRow("empty Peso reads 0") << "Nulo" << 0.0;
    }
    void pesoDoSaco() {
        QFETCH(QString, classe);
        QFETCH(double, peso);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        // "Cimento 32" (50 kg) of the blank database comes after a product of a lower code.
        banco->executa(QStringLiteral("UPDATE Produtos SET CodigoProduto = CodigoProduto + 100"));
        // Code 1 is free because the existing codes were moved up. This name contains 32 without
        // starting with "Cimento", so the expected 42.5 proves that the code order decides and not
        // the wording.
        banco->executa(QStringLiteral("INSERT INTO Produtos (CodigoProduto, NomeProduto, Peso) VALUES (1, ?, 42.5)"),
                       {QStringLiteral("Saco 32 kg")});
        banco->executa(QStringLiteral("INSERT INTO Produtos (NomeProduto, Peso) VALUES (?, 25)"),
                       {QStringLiteral("Cimento [40]")});
        banco->executa(QStringLiteral("INSERT INTO Produtos (NomeProduto, Peso) VALUES (?, NULL)"),
                       {QStringLiteral("Cimento Nulo")});
        QCOMPARE(PesoSacoCimento(*banco, classe), peso);
    }

    void confereCimento_data() {
        QTest::addColumn<double>("cimento");
        QTest::addColumn<double>("saco");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("bag found, cement above 0") << 305.0 << 50.0 << "";
        // 0 is what PesoSacoCimento returns when no product matches or Peso is empty, so a failed
        // lookup ends in this message.
        QTest::newRow("no bag weight") << 305.0 << 0.0 << "Não encontrei o peso do saco do cimento da classe 32.";
        QTest::newRow("negative bag weight")
            << 305.0 << -50.0 << "Não encontrei o peso do saco do cimento da classe 32.";
        QTest::newRow("no cement") << 0.0 << 50.0
                                   << "O consumo de cimento calculado não é positivo.\rConfira a resistência "
                                      "desejada e a classe do cimento.";
    }
    void confereCimento() {
        QFETCH(double, cimento);
        QFETCH(double, saco);
        QFETCH(QString, mensagem);
        Trabalho t;
        t.Classe = QStringLiteral("32");
        t.Cimento = cimento;
        const FaltaCimento f = ConfereCimento(t, saco);
        QCOMPARE(f.Mensagem, mensagem);
        // Title and message go together: both are empty when nothing is missing, and each refusal
        // carries the same title.
        QCOMPARE(f.Titulo, mensagem.isEmpty() ? QString() : QStringLiteral("Falta o Cimento"));
    }
};

// Builds a main around QCoreApplication, so the tests need no display. The .moc include below is
// required because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestDosagem)
#include "tst_dosagem.moc"
