// Spreadsheet grid addressed from 1, typed cells, tri-state check boxes, locks and the user's
// edits; the tab control's current tab.
#include "testing/Falsos.h"
#include "ui/Abas.h"
#include "ui/CampoNumero.h"
#include "ui/Grade.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace comum;

namespace {
// The choosing grid of a fabrication order: check box, name, remainder, quantities, hidden code.
void monta(Grade& g) {
    // The sizes set the bounds the tests probe: columns 1 to 10 and rows 1 to 3 exist, while
    // column 11 and row 4 fall outside.
    g.DefineMaxCols(10);
    g.DefineMaxRows(3);
    g.DefineColuna(2, {Grade::Caixa});
    // A numeric column shows two decimals with grouped thousands, so 1234,5 reads back as
    // 1.234,50.
    g.DefineColuna(6, {Grade::Numero, 2, true});
    // Columns 7 and 8 also carry a lowest and a highest value, checked when the user finishes
    // typing.
    g.DefineColuna(7, {Grade::Numero, 2, true, 0.0, 999999999.99});
    g.DefineColuna(8, {Grade::Numero, 2, true, 0.0, 999999999.99});
    // Columns 2, 7 and 8 stay unlocked among the visible ones; several tests rely on which side of
    // this list their column is.
    for (int c : {1, 3, 4, 5, 6})
        g.TravaColuna(c, true);
    g.OcultaColuna(9, true);
    g.OcultaColuna(10, true);
}

// The model counts from 0, so both addresses lose one. The point is in viewport coordinates, which
// is why the clicks are sent to g.viewport() and not to the grid.
QPoint centro(const Grade& g, int col, int row) {
    return g.visualRect(g.model()->index(row - 1, col - 1)).center();
}

// Opens the cell's editor as a double click would; nullptr when the cell takes no editing.
QWidget* editor(Grade& g, int col, int row) {
    // Qt takes the row first and counts from 0, the reverse of the grid's own column-then-row
    // addresses.
    g.setCurrentCell(row - 1, col - 1);
    g.edit(g.model()->index(row - 1, col - 1));
    // A widget counts as visible only when its window is shown, so a test must call g.show()
    // before it expects an editor from here.
    for (QLineEdit* e : g.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) return e; // closed editors are hidden until deleted
    return nullptr;
}
} // namespace

// QtTest runs each private slot as a test and feeds a slot from the one of the same name ending in
// _data. Each test builds its own grid or tab control, so none depends on what another left
// behind.
class TesteGrade : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enderecosAPartirDeUm() {
        Grade g;
        monta(g);
        QCOMPARE(g.MaxRows(), 3);
        QCOMPARE(g.MaxCols(), 10);
        g.SetText(3, 2, QStringLiteral("Laje 20x20"));
        QCOMPARE(g.GetText(3, 2), QStringLiteral("Laje 20x20"));
        QCOMPARE(g.item(1, 2)->text(), QStringLiteral("Laje 20x20")); // Qt's own row 1, column 2
        // Row 0 addresses the column titles, so (3, 0) is Qt's header item 2. Column 0 does the
        // same for a row's title.
        g.SetText(3, 0, QStringLiteral("Produto"));
        QCOMPARE(g.horizontalHeaderItem(2)->text(), QStringLiteral("Produto"));
        QCOMPARE(g.GetText(3, 0), QStringLiteral("Produto"));
        g.SetText(0, 1, QStringLiteral("1"));
        QCOMPARE(g.GetText(0, 1), QStringLiteral("1"));
        g.SetText(11, 1, QStringLiteral("fora")); // outside the grid: nothing
        g.SetText(1, 4, QStringLiteral("fora"));
        // Reading outside the grid gives an empty text, just as writing there is ignored.
        QCOMPARE(g.GetText(11, 1), QString());
        QCOMPARE(g.GetText(1, 4), QString());
        QVERIFY(g.ColunaOculta(9));
    }

    void celulasNumericas_data() {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("lido");
        QTest::addColumn<bool>("temValor");
        QTest::addColumn<double>("valor");
        QTest::newRow("agrupada") << "1234,5"
                                  << "1.234,50" << true << 1234.5;
        // The shown text is rounded to two decimals but the value keeps its third, so GetFloat
        // must not be derived from the text on display.
        QTest::newRow("com pontos") << "1.234.567,891"
                                    << "1.234.567,89" << true << 1234567.891;
        QTest::newRow("negativa") << "-0,5"
                                  << "-0,50" << true << -0.5;
        // An empty cell has no value at all, which is different from holding zero; the next row
        // checks the other side.
        QTest::newRow("vazia") << ""
                               << "" << false << 0.0;
        QTest::newRow("zero nao e vazio") << "0"
                                          << "0,00" << true << 0.0;
        // A text that is no number stays as written in a numeric column and gives no value.
        QTest::newRow("texto mantido") << "n/d"
                                       << "n/d" << false << 0.0;
    }
    void celulasNumericas() {
        QFETCH(QString, escrito);
        QFETCH(QString, lido);
        QFETCH(bool, temValor);
        QFETCH(double, valor);
        Grade g;
        monta(g);
        // monta locks column 6, yet the write goes through: locks bind the user, not the program.
        g.SetText(6, 1, escrito);
        QCOMPARE(g.GetText(6, 1), lido);
        QCOMPARE(g.GetFloat(6, 1).has_value(), temValor);
        // The value is read only when one is expected, since dereferencing an empty optional is
        // undefined.
        if (temValor) QCOMPARE(*g.GetFloat(6, 1), valor);
    }

    void caixaComTresEstados() {
        Grade g;
        monta(g);
        // The clicks need a shown grid with the box column inside its viewport.
        g.resize(900, 300);
        g.show();
        QCOMPARE(g.GetText(2, 1), QStringLiteral("0")); // never written
        QSignalSpy clicada(&g, &Grade::caixaClicada);
        g.SetText(2, 1, QStringLiteral("2"));
        QCOMPARE(g.GetText(2, 1), QStringLiteral("2"));
        QCOMPARE(clicada.count(), 0); // the program's write raises nothing
        // A click on state 2 gives 1 and a click on 1 gives 0, so the user never gets back to the
        // partial state in this sequence; here it comes from the program's write.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centro(g, 2, 1));
        QCOMPARE(g.GetText(2, 1), QStringLiteral("1")); // partly chosen, then ticked
        QCOMPARE(clicada.count(), 1);
        // The signal carries column, row and new state, in that order.
        QCOMPARE(clicada.at(0), (QList<QVariant>{2, 1, 1}));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centro(g, 2, 1));
        QCOMPARE(g.GetText(2, 1), QStringLiteral("0"));
        QCOMPARE(clicada.last().at(2).toInt(), 0);
        // A locked box does not change.
        g.TravaCelula(2, 3, true);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centro(g, 2, 3));
        QCOMPARE(g.GetText(2, 3), QStringLiteral("0"));
        // The count stays at the two earlier clicks, so a click on a locked box is silent too.
        QCOMPARE(clicada.count(), 2);
        // A cell of another kind in the check-box column holds plain text.
        g.DefineTipoCelula(2, 3, Grade::Texto);
        g.SetText(2, 3, QStringLiteral("Peso Total"));
        QCOMPARE(g.GetText(2, 3), QStringLiteral("Peso Total"));
    }

    void travadasNaoSeEditam_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("editavel");
        QTest::newRow("coluna travada") << 3 << 1 << false;
        // A check box opens no editor although it is not locked: clicks change it, not typing.
        QTest::newRow("caixa") << 2 << 1 << false;
        QTest::newRow("quantidade") << 8 << 1 << true;
        QTest::newRow("celula travada em coluna livre") << 7 << 3 << false;
        QTest::newRow("celula liberada em coluna travada") << 1 << 2 << true;
    }
    void travadasNaoSeEditam() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(bool, editavel);
        Grade g;
        monta(g);
        // These two cells go against their columns: 7 is free and 1 is locked. The lock of a cell
        // wins over that of its column in both directions.
        g.TravaCelula(7, 3, true);
        g.TravaCelula(1, 2, false);
        g.show();
        // A cell without editing must be locked unless it is a check box. For (3, 1) this expects
        // true; for the box at (2, 1) and the editable (8, 1) it expects false.
        QCOMPARE(g.Travada(col, row), !editavel && g.Tipo(col, row) != Grade::Caixa);
        QCOMPARE(editor(g, col, row) != nullptr, editavel);
    }

    void edicaoDoUsuarioAvisaEAvanca() {
        Grade g;
        monta(g);
        g.show();
        QSignalSpy mudou(&g, &Grade::mudou);
        QWidget* e = editor(g, 8, 1);
        QVERIFY(qobject_cast<CampoNumero*>(e));
        // The point is typed as the decimal mark and the cell shows a comma: 12.5 becomes 12,50.
        QTest::keyClicks(e, QStringLiteral("12.5"));
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(g.GetText(8, 1), QStringLiteral("12,50"));
        QCOMPARE(mudou.count(), 1);
        QCOMPARE(mudou.at(0), (QList<QVariant>{8, 1}));
        // Enter moved on to the next visible cell: columns 9 and 10 are hidden.
        QCOMPARE(g.LinhaAtual(), 2);
        // Column 1 is locked by monta, so Enter skips hidden columns but not locked ones.
        QCOMPARE(g.ColunaAtual(), 1);
        g.SetText(8, 1, QStringLiteral("3")); // the program's write raises nothing
        QCOMPARE(mudou.count(), 1);
    }

    void edicaoForaDoLimiteRecusada() {
        // Set up before the edit, so that the refusal's message lands in falsos.mensagens, where
        // the test reads it.
        teste::InstalaFalsos falsos;
        Grade g;
        monta(g);
        g.show();
        g.SetText(7, 2, QStringLiteral("5"));
        QSignalSpy mudou(&g, &Grade::mudou);
        QWidget* e = editor(g, 7, 2);
        QVERIFY(e);
        // The editor opens on a cell that already holds 5, so the old text is selected for the
        // typing to replace it.
        qobject_cast<QLineEdit*>(e)->selectAll();
        // One cent above the highest value, 999.999.999,99.
        QTest::keyClicks(e, QStringLiteral("1000000000"));
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(falsos.mensagens.ultima().texto, QStringLiteral("O valor deve estar entre 0,00 e 999.999.999,99."));
        // A refused edit leaves the old value in place and does not raise mudou.
        QCOMPARE(g.GetText(7, 2), QStringLiteral("5,00"));
        QCOMPARE(mudou.count(), 0);
    }

    void edicaoDeTexto() {
        Grade g;
        monta(g);
        // monta locks column 3; without this the cell would take no editor.
        g.TravaColuna(3, false);
        g.show();
        QSignalSpy mudou(&g, &Grade::mudou);
        QWidget* e = editor(g, 3, 3);
        QVERIFY(e);
        QTest::keyClicks(e, QStringLiteral("Viga"));
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(g.GetText(3, 3), QStringLiteral("Viga"));
        QCOMPARE(mudou.count(), 1);
    }

    void formulaDaColunaSegueALinha() {
        Grade g;
        g.DefineMaxCols(5);
        g.DefineMaxRows(2);
        g.DefineColuna(3, {Grade::Numero});
        g.DefineColuna(4, {Grade::Numero});
        // Weight of the row: unit weight x quantity; empty while either is missing.
        g.DefineFormula(5, [&g](int row) -> std::optional<double> {
            // The formula reads its operands through GetFloat, so an empty cell arrives as a
            // missing value and not as zero. A missing result shows as an empty text, not as 0,00.
            const auto peso = g.GetFloat(3, row), qde = g.GetFloat(4, row);
            if (!peso || !qde) return std::nullopt;
            return *peso * *qde;
        });
        QCOMPARE(g.GetText(5, 1), QString());
        g.SetText(3, 1, QStringLiteral("2,5"));
        g.SetText(4, 1, QStringLiteral("4"));
        // 2,5 x 4 gives 10, with two decimals although the column was given no kind.
        QCOMPARE(g.GetText(5, 1), QStringLiteral("10,00"));
        QCOMPARE(g.GetText(5, 2), QString());
        // Emptying one operand must empty the result as well; no earlier 10,00 may linger.
        g.SetText(4, 1, QString());
        QCOMPARE(g.GetText(5, 1), QString());
        g.show();
        QCOMPARE(editor(g, 5, 1), nullptr); // a computed column is not typed into
    }

    void procuraNumaColuna() {
        Grade g;
        monta(g);
        g.SetText(9, 1, QStringLiteral("17"));
        g.SetText(9, 3, QStringLiteral("42"));
        // The search works in a hidden column and returns the row counted from 1, or -1 when
        // nothing matches.
        QCOMPARE(g.Procura(9, QStringLiteral("42")), 3);
        // The whole cell must match: 4 does not find 42.
        QCOMPARE(g.Procura(9, QStringLiteral("4")), -1);
        QCOMPARE(g.Procura(3, QStringLiteral("42")), -1);
    }

    void limpaMantemTiposETravas() {
        Grade g;
        monta(g);
        g.SetText(2, 1, QStringLiteral("1"));
        g.SetText(6, 1, QStringLiteral("3"));
        g.TravaCelula(8, 1, true);
        g.Limpa();
        // A cleared check box goes back to unticked, not to an empty text.
        QCOMPARE(g.GetText(2, 1), QStringLiteral("0"));
        QCOMPARE(g.GetText(6, 1), QString());
        QVERIFY(g.Travada(8, 1));
        // Writing again shows that the column kept its numeric kind, since 3 comes back as 3,00.
        g.SetText(6, 1, QStringLiteral("3"));
        QCOMPARE(g.GetText(6, 1), QStringLiteral("3,00"));
    }

    // ---- tabs ----

    void abaAtualDeZero() {
        Abas a;
        for (const char* t : {"&Cliente e Dados", "F&orma de Pagto.", "&Produtos e Valores"})
            a.addTab(new QWidget, QString::fromUtf8(t));
        // Tabs count from 0, unlike the grid's cells. The first tab added is current at once, so
        // the spy is created only afterwards.
        QCOMPARE(a.Atual(), 0);
        QSignalSpy mudou(&a, &Abas::mudouAba);
        a.DefineAtual(2);
        QCOMPARE(a.Atual(), 2);
        QCOMPARE(mudou.count(), 1);
        // The signal gives the new tab first and the one left behind second.
        QCOMPARE(mudou.at(0), (QList<QVariant>{2, 0}));
        // Choosing the tab that is already current raises nothing.
        a.DefineAtual(2);
        QCOMPARE(mudou.count(), 1);
        a.DefineAtual(1);
        QCOMPARE(mudou.last(), (QList<QVariant>{1, 2}));
    }
};

// Creates the application object that widgets need and runs the tests. The moc file is included
// after it because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TesteGrade)
#include "tst_controles_grade.moc"
