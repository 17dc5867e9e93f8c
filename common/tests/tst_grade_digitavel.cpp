// The grid's typed-over formula column and its refusal of entries that are no number: a typed
// value stays until a column the formula reads changes in that row, an emptied one gives the
// formula back, and pasted letters leave the cell as it was.
#include "testing/Falsos.h"
#include "ui/Grade.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace comum;

namespace {

// Cost, loss and the cost with loss computed from them, typed over when the user wants.
void monta(Grade& g) {
    g.DefineMaxCols(4);
    g.DefineMaxRows(2);
    for (int c = 1; c <= 4; ++c)
        g.DefineColuna(c, {Grade::Numero});
    g.DefineFormulaDigitavel(3,
                             [&g](int row) -> std::optional<double> {
                                 return g.GetFloat(1, row).value_or(0) * (1 + g.GetFloat(2, row).value_or(0) / 100);
                             },
                             {1, 2});
}

// Pastes the text into the cell's editor and presses Enter; false when the cell takes no editing.
bool digita(Grade& g, int col, int row, const QString& texto) {
    g.setCurrentCell(row - 1, col - 1);
    g.edit(g.model()->index(row - 1, col - 1));
    for (QLineEdit* e : g.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) {
            e->setText(texto);
            QTest::keyClick(e, Qt::Key_Return);
            return true;
        }
    return false;
}

} // namespace

class TesteGradeDigitavel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valorDigitadoFicaAteADependenciaMudar() {
        teste::InstalaFalsos falsos;
        Grade g;
        monta(g);
        g.show();
        g.SetText(1, 1, "100");
        g.SetText(2, 1, "10");
        QCOMPARE(g.GetText(3, 1), QStringLiteral("110,00"));
        QVERIFY(digita(g, 3, 1, "115"));
        QVERIFY(g.Digitada(3, 1));
        QCOMPARE(g.GetText(3, 1), QStringLiteral("115,00"));
        g.SetText(4, 1, "7"); // a column the formula does not read
        QCOMPARE(g.GetText(3, 1), QStringLiteral("115,00"));
        g.SetText(2, 1, "10"); // the same value: nothing changed
        QCOMPARE(g.GetText(3, 1), QStringLiteral("115,00"));
        QVERIFY(digita(g, 2, 1, "20"));
        QVERIFY(!g.Digitada(3, 1));
        QCOMPARE(g.GetText(3, 1), QStringLiteral("120,00"));
        // Typed again, then emptied: the formula is back at once.
        QVERIFY(digita(g, 3, 1, "1"));
        QVERIFY(digita(g, 3, 1, ""));
        QVERIFY(!g.Digitada(3, 1));
        QCOMPARE(g.GetText(3, 1), QStringLiteral("120,00"));
        // The other row never followed.
        QCOMPARE(g.GetText(3, 2), QStringLiteral("0,00"));
        // A plain formula column stays closed to typing.
        g.DefineFormula(3, [](int) { return std::optional<double>(1); });
        QVERIFY(!digita(g, 3, 1, "5"));
    }

    void letrasColadasRecusadas() {
        teste::InstalaFalsos falsos;
        Grade g;
        monta(g);
        g.show();
        g.SetText(4, 1, "5");
        QSignalSpy mudou(&g, &Grade::mudou);
        QVERIFY(digita(g, 4, 1, "12abc"));
        QCOMPARE(g.GetText(4, 1), QStringLiteral("5,00"));
        QCOMPARE(mudou.count(), 0);
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(falsos.mensagens.ultima().texto, QStringLiteral("O valor digitado não é um número."));
        // Emptying is still an entry of its own.
        QVERIFY(digita(g, 4, 1, ""));
        QCOMPARE(g.GetText(4, 1), QString());
        QCOMPARE(mudou.count(), 1);
    }

    void confirmaEdicaoAberta() {
        Grade g;
        monta(g);
        g.show();
        g.setCurrentCell(0, 3);
        g.edit(g.model()->index(0, 3));
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : g.viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        QVERIFY(editor);
        editor->setText("8");
        g.ConfirmaEdicao();
        QCOMPARE(g.GetText(4, 1), QStringLiteral("8,00"));
    }
};

QTEST_MAIN(TesteGradeDigitavel)
#include "tst_grade_digitavel.moc"
