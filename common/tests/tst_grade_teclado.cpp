// Typing into the grid as into a spreadsheet: a key typed on a cell replaces its value, F2 or a
// double click edits the value in place, Esc gives the value back, and a cell the program put in
// edit takes what is typed in place of what it shows. Letters and a second comma never reach a
// number cell.
#include "testing/Falsos.h"
#include "ui/Grade.h"

#include <QLineEdit>
#include <QTest>

using namespace comum;

namespace {

QLineEdit* editorAberto(Grade& g) {
    for (QLineEdit* e : g.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) return e;
    return nullptr;
}

// Keys as the user types them; "<F2>", "<Esc>", "<Enter>", "<CtrlA>", "<Dbl>" (a double click on
// the current cell) and "<Edit>" (the program opens the edit) stand for themselves.
QWidget* alvo(Grade& g) {
    if (QLineEdit* e = editorAberto(g)) return e;
    return &g;
}

void tecla(Grade& g, const QString& passo) {
    if (passo == QLatin1String("<F2>"))
        QTest::keyClick(alvo(g), Qt::Key_F2);
    else if (passo == QLatin1String("<Esc>"))
        QTest::keyClick(alvo(g), Qt::Key_Escape);
    else if (passo == QLatin1String("<Enter>"))
        QTest::keyClick(alvo(g), Qt::Key_Return);
    else if (passo == QLatin1String("<CtrlA>"))
        QTest::keyClick(alvo(g), Qt::Key_A, Qt::ControlModifier);
    else if (passo == QLatin1String("<Dbl>")) {
        const QRect r = g.visualRect(g.currentIndex());
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, r.center());
    } else if (passo == QLatin1String("<Edit>"))
        g.edit(g.currentIndex());
    else
        for (QChar c : passo) // one key at a time to whatever holds the keys now
            QTest::keyClick(alvo(g), c.toLatin1());
}

} // namespace

class TesteGradeTeclado : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void digitacao_data() {
        QTest::addColumn<bool>("numero");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<QString>("depois");

        const auto n = [](const char* nome, const char* antes, QStringList passos, const char* depois) {
            QTest::newRow(nome) << true << QString::fromUtf8(antes) << passos << QString::fromUtf8(depois);
        };
        n("celula nova", "0", {"120", "<Enter>"}, "120,00");
        n("digitar substitui", "1.200,00", {"120", "<Enter>"}, "120,00");
        n("ctrl+a e digitar", "1.200,00", {"<CtrlA>", "120", "<Enter>"}, "120,00");
        n("editada pelo programa", "100,00", {"<Edit>", "64,84", "<Enter>"}, "64,84");
        n("editada pelo programa, apaga e digita", "100,00", {"<Edit>", "9", "<Enter>"}, "9,00");
        n("f2 edita no lugar", "100,00", {"<F2>", "5", "<Enter>"}, "1.005,00");
        n("duplo clique edita no lugar", "100,00", {"<Dbl>", "5", "<Enter>"}, "1.005,00");
        n("esc devolve ao digitar", "1.200,00", {"120", "<Esc>"}, "1.200,00");
        n("esc devolve no f2", "1.200,00", {"<F2>", "7", "<Esc>"}, "1.200,00");
        n("esc devolve na edicao do programa", "100,00", {"<Edit>", "7", "<Esc>"}, "100,00");
        n("letras recusadas", "100,00", {"1a2b", "<Enter>"}, "12,00");
        n("segunda virgula recusada", "100,00", {"1,5,2", "<Enter>"}, "1,52");
        n("ponto vira virgula", "100,00", {"2.5", "<Enter>"}, "2,50");
        QTest::newRow("texto: digitar substitui") << false << "Areia" << QStringList{"Brita", "<Enter>"} << "Brita";
        QTest::newRow("texto: f2 acrescenta")
            << false << "Areia" << QStringList{"<F2>", " Fina", "<Enter>"} << "Areia Fina";
        QTest::newRow("texto: esc devolve") << false << "Areia" << QStringList{"Brita", "<Esc>"} << "Areia";
    }

    void digitacao() {
        QFETCH(bool, numero);
        QFETCH(QString, antes);
        QFETCH(QStringList, passos);
        QFETCH(QString, depois);
        teste::InstalaFalsos falsos;
        Grade g;
        g.DefineMaxCols(2);
        g.DefineMaxRows(3);
        g.DefineColuna(1, numero ? Grade::Coluna(Grade::Numero, 2, true) : Grade::Coluna(Grade::Texto));
        g.DefineColuna(2, {Grade::Numero});
        g.resize(400, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.activateWindow();
        g.SetText(1, 2, antes);
        g.DefineCelulaAtual(1, 2);
        g.setFocus();
        for (const QString& p : passos)
            tecla(g, p);
        QCOMPARE(g.GetText(1, 2), depois);
        // Nothing spilled into the neighbours.
        QCOMPARE(g.GetText(1, 1), QString());
        QCOMPARE(g.GetText(1, 3), QString());
    }

    // A locked cell takes no key at all.
    void celulaTravadaNaoEdita() {
        teste::InstalaFalsos falsos;
        Grade g;
        g.DefineMaxCols(1);
        g.DefineMaxRows(1);
        g.DefineColuna(1, {Grade::Numero});
        g.TravaColuna(1, true);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.SetText(1, 1, "100");
        g.DefineCelulaAtual(1, 1);
        g.setFocus();
        QTest::keyClicks(&g, "5");
        QTest::keyClick(&g, Qt::Key_F2);
        QVERIFY(!editorAberto(g));
        QCOMPARE(g.GetText(1, 1), QStringLiteral("100,00"));
    }
};

QTEST_MAIN(TesteGradeTeclado)
#include "tst_grade_teclado.moc"
