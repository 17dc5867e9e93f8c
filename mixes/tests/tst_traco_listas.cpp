// The mix window's list boxes: each opens with F4 or Alt+Down and holds its list (product lists
// ending in "* Nenhum *", the water reduction "00" to "40"); only the name takes typing; a new mix
// starts its water reduction at "00"; and an edit starts from this mix's working values, never
// from the previous mix's.
#include "core/Cursor.h"
#include "core/Trabalho.h"
#include "tst_traco_janela.h"
#include "ui/CaixaEntrada.h"
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using teste::JanelaTraco;

namespace {

void Materiais(comum::BancoDados& b) {
    teste::Produto(b, 2, "Cimento 32");
    teste::Produto(b, 2, "Saco de cal"); // a cement line product that is no cement
    teste::Produto(b, 1, "Pedra Britada");
    teste::Produto(b, 1, "Areia Lavada"); // an aggregate that is no gravel
    teste::Produto(b, 5, "Aditivo Plast");
}

const QStringList Reducoes{"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12",
                           "13", "14", "15", "16", "17", "18", "19", "20", "22", "25", "30", "35", "40"};

} // namespace

class TstTracoListas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listas_data() {
        QTest::addColumn<int>("combo");
        QTest::addColumn<QStringList>("tem");
        QTest::addColumn<QStringList>("naoTem");
        QTest::addColumn<QString>("ultimo"); // empty: not checked
        QTest::newRow("consistência") << 1 << QStringList{"Líquida", "Fluida", "Plástica", "Plástica Seca", "Seca"}
                                      << QStringList{} << "Seca";
        QTest::newRow("cimento") << 2 << QStringList{"Cimento 32"} << QStringList{"Saco de cal", "* Nenhum *"} << "";
        for (int c : {3, 4})
            QTest::newRow(qPrintable(QStringLiteral("brita %1").arg(c - 2)))
                << c << QStringList{"Pedra Britada"} << QStringList{"Areia Lavada"} << "* Nenhum *";
        for (int c : {5, 6})
            QTest::newRow(qPrintable(QStringLiteral("aditivo %1").arg(c - 4)))
                << c << QStringList{"Aditivo Plast"} << QStringList{"Pedra Britada"} << "* Nenhum *";
        QTest::newRow("abatimento") << 7 << QStringList{"055", "070", "090"} << QStringList{} << "";
        QTest::newRow("redução de água") << 8 << Reducoes << QStringList{"21", "45"} << "40";
    }
    void listas() {
        QFETCH(int, combo);
        QFETCH(QStringList, tem);
        QFETCH(QStringList, naoTem);
        QFETCH(QString, ultimo);
        JanelaTraco j(Materiais);
        QVERIFY(j.carregou);
        j.janela->show();
        QVERIFY(j.clica("ID_Incluir"));
        comum::CaixaEntrada* c = j.janela->Combo(combo);
        QCOMPARE(c->estilo(), comum::CaixaEntrada::Lista);
        const QStringList itens = teste::Itens(c);
        for (const QString& t : tem)
            QVERIFY2(itens.contains(t), qPrintable(t + " in " + itens.join('|')));
        for (const QString& t : naoTem)
            QVERIFY2(!itens.contains(t), qPrintable(t));
        if (!ultimo.isEmpty()) QCOMPARE(itens.last(), ultimo);
        if (combo == 8) QCOMPARE(itens, Reducoes);
        // F4 and Alt+Down open the list, and close it again.
        QTest::keyClick(c->editor(), Qt::Key_F4);
        QVERIFY(c->ListaAberta());
        c->FechaLista();
        QTest::keyClick(c->editor(), Qt::Key_Down, Qt::AltModifier);
        QVERIFY(c->ListaAberta());
        QTest::keyClick(c->editor(), Qt::Key_Down, Qt::AltModifier);
        QVERIFY(!c->ListaAberta());
        QVERIFY(j.clica("ID_Cancelar"));
    }

    // A typed name that no entry has never reaches a material box; a key picks the entry it starts.
    // The mix name alone takes typing, for new names.
    void soONomeEDigitado() {
        JanelaTraco j(Materiais);
        j.janela->show();
        QVERIFY(j.clica("ID_Incluir"));
        for (int i = 1; i <= 8; ++i)
            QVERIFY2(!j.janela->Combo(i)->PermiteDigitar(), qPrintable(QString::number(i)));
        comum::CaixaEntrada* brita = j.janela->Combo(3);
        brita->DefineTexto(QString());
        QTest::keyClicks(brita->editor(), "Pedra Britadx");
        QCOMPARE(brita->Texto(), QStringLiteral("Pedra Britada"));
        QCOMPARE(j.janela->CompT(3)->text(), QStringLiteral("Pedra Britada"));
        comum::CaixaEntrada* nome = j.janela->Combo(0);
        QVERIFY(nome->PermiteDigitar());
        QTest::keyClicks(nome->editor(), "Novo");
        QCOMPARE(nome->Texto(), QStringLiteral("Novo"));
        QVERIFY(j.clica("ID_Cancelar"));
    }

    // A new mix starts at "00", shown and stored so.
    void novoTracoSemReducao() {
        JanelaTraco j(Materiais);
        QVERIFY(j.clica("ID_Incluir"));
        QCOMPARE(j.janela->Combo(8)->Texto(), QStringLiteral("00"));
        QCOMPARE(j.janela->Combo(8)->Selecionado(), 1);
        QCOMPARE(j.janela->TextoC(5)->Texto(), QStringLiteral("00"));
        QVERIFY(!tracos::estado().trabalho().ComRedutor);
        j.janela->Combo(0)->DefineTexto("Novo");
        j.janela->TextoC(0)->DefineTexto("Novo");
        QVERIFY(j.clica("ID_Gravar"));
        QVERIFY2(!comum::programa().Editando(), qPrintable(j.mensagens().join(" | ")));
        QCOMPARE(j.banco.valor("SELECT ReducaoAgua FROM Deviro WHERE NomeTraco = 'Novo'").toString(),
                 QStringLiteral("00"));
    }

    // Editing a mix whose masses are missing after a complete one: the steps that cannot run
    // leave 0, never the first mix's volumes, batches per m3 or mass quantities.
    void alterandoComecaDoTraco() {
        JanelaTraco j([](comum::BancoDados& b) {
            teste::Mistura(b, "A", 0, true, 1);
            teste::Mistura(b, "B", 0, true, 2);
            b.executa("UPDATE Deviro SET Volumetrico = 0, Dosagem = 0, TracoCimento = 50, Cimento = 200, "
                      "TracoAreiaFina = 80, AreiaFina = 320, TracoGraudoQde1 = 120, EspeCim = 3.1, AparCim = 1.4, "
                      "EspeMiu = 2.6, AparMiu = 1.5, EspeGra = 2.7, AparGra = 1.4 WHERE NomeTraco = 'A'");
            b.executa("UPDATE Deviro SET Volumetrico = 1, Dosagem = 1, TracoCimento = 0, Cimento = 0, "
                      "TracoAreiaFina = 30, AreiaFina = 0 WHERE NomeTraco = 'B'");
        });
        tracos::Trabalho& t = tracos::estado().trabalho();
        QVERIFY(j.clica("ID_Alterar"));
        QCOMPARE(tracos::ValorTraco(t, 1, true), 80.0);
        QVERIFY(t.VolumeTraco > 0);
        QVERIFY(t.DeviroPorMetro > 1);
        QVERIFY(j.clica("ID_Cancelar"));
        j.janela->DadoTraco().MoveLast();
        tracos::estado().RegistroAtual = 2;
        j.janela->MostraNumero();
        QCOMPARE(j.janela->TextoC(0)->Texto(), QStringLiteral("B"));
        QVERIFY(j.clica("ID_Alterar"));
        QVERIFY(comum::programa().EstaAlterando);
        QVERIFY(j.janela->OpcaoForma(1)->isChecked());
        QCOMPARE(tracos::ValorTraco(t, 1, false), 30.0);
        QCOMPARE(tracos::ValorTraco(t, 1, true), 0.0);
        QCOMPARE(tracos::ValorTraco(t, 3, true), 0.0);
        QCOMPARE(t.VolumeTraco, 0.0);
        QCOMPARE(t.DeviroPorMetro, 1.0); // the recalculation's own value for no volume
        QVERIFY(j.clica("ID_Cancelar"));
    }
};

QTEST_MAIN(TstTracoListas)
#include "tst_traco_listas.moc"
