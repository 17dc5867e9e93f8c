// Row list: rows as tab-separated texts, cells, search, typed sorting, selection and the lock.
#include "ui/ListaLinhas.h"

#include <QCollator>
#include <QHeaderView>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <numeric>

using namespace comum;

namespace {
// Payment lines as the sales screen writes them: due date, value, paid mark, own index.
const QStringList Parcelas = {
    QStringLiteral("05-01-2010\t1.500,00\tNão\t0"),
    QStringLiteral("31-12-2009\t250,10\tSim\t1"),
    QStringLiteral("\t99,90\tNão\t2"),
    QStringLiteral("15-11-2009\t10,00\tSim\t3"),
};

// Rows are appended one by one, so each line of Parcelas lands at the row named in its last
// column. Tests that sort or move rows use that column to tell where each one went.
void preenche(ListaLinhas& l, const QStringList& linhas) {
    for (const QString& t : linhas)
        l.InsertRow(t);
}

// Model rows and list rows both count from 0 here, so nothing is shifted. The point is relative to
// the viewport, and column 0 must be visible for it to exist.
QPoint centroDaLinha(const ListaLinhas& l, int linha) {
    return l.visualRect(l.model()->index(linha, 0)).center();
}
} // namespace

// Each test builds its own list, so selections, modes and pictures do not carry over. Slots ending
// in _data only supply rows to the test of the same name.
class TesteLista : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textosECelulasIdaEVolta_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("simples") << "a\tb\tc";
        // Three trailing tabs mean four cells, the last three empty. They must survive the round
        // trip, so a row cannot be rebuilt from its filled cells alone.
        QTest::newRow("celulas vazias no fim") << "Tubo 30cm\t\t\t";
        QTest::newRow("uma celula") << "só uma";
        // An empty text still splits into one empty cell, so the loop over the cells runs once.
        QTest::newRow("vazia") << "";
        QTest::newRow("acentos e espacos") << "  Ação \tR$ 1.234,56\t-";
    }
    void textosECelulasIdaEVolta() {
        QFETCH(QString, texto);
        ListaLinhas l;
        // This row makes the list six columns wide. The narrower row after it must come back
        // without padding to that width.
        l.InsertRow(QStringLiteral("1\t2\t3\t4\t5\t6")); // a wider row before
        const int linha = l.InsertRow(texto);
        QCOMPARE(linha, 1);
        QCOMPARE(l.List(linha), texto);
        const QStringList celulas = texto.split(QLatin1Char('\t'));
        for (int c = 0; c < celulas.size(); ++c)
            QCOMPARE(l.ColList(c, linha), celulas.at(c));
        // Reading past the row's cells gives an empty text, both inside the list's width (column 4
        // for the single-cell row) and beyond it (column 6 for a row of three cells).
        QCOMPARE(l.ColList(celulas.size() + 3, linha), QString());
        // Row 0 had six cells; none of the old ones may remain behind a shorter text.
        l.DefineList(0, texto); // replacing a row
        QCOMPARE(l.List(0), texto);
    }

    void insereRemoveELimpa() {
        ListaLinhas l;
        preenche(l, {QStringLiteral("a"), QStringLiteral("c")});
        // InsertRow returns the position the row took. With a position it pushes later rows down;
        // with -1 it appends, hence 3 for the fourth row.
        QCOMPARE(l.InsertRow(QStringLiteral("b"), 1), 1);
        QCOMPARE(l.InsertRow(QStringLiteral("d"), -1), 3);
        QCOMPARE(l.ListCount(), 4);
        QCOMPARE(l.List(1), QStringLiteral("b"));
        l.RemoveRow(0);
        QCOMPARE(l.List(0), QStringLiteral("b"));
        l.RemoveRow(10); // no such row
        QCOMPARE(l.ListCount(), 3);
        l.Limpa();
        QCOMPARE(l.ListCount(), 0);
        QCOMPARE(l.ListIndex(), -1);
        // Reading a row that does not exist gives an empty text, even in an empty list.
        QCOMPARE(l.List(0), QString());
    }

    void celulaPorColunaELinha() {
        ListaLinhas l;
        preenche(l, Parcelas);
        // Column comes first, then row: this changes the third cell of the second row.
        l.DefineColList(2, 1, QStringLiteral("Não"));
        QCOMPARE(l.List(1), QStringLiteral("31-12-2009\t250,10\tNão\t1"));
        // The row has cells 0 to 3, so writing cell 5 also creates an empty cell 4. That is why
        // two tabs separate the 0 from the x.
        l.DefineColList(5, 0, QStringLiteral("x"));
        QCOMPARE(l.List(0), QStringLiteral("05-01-2010\t1.500,00\tNão\t0\t\tx"));
    }

    void procuraNumaColuna_data() {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linha");
        QTest::newRow("indice") << 3 << "2" << 2;
        QTest::newRow("primeira ocorrencia") << 2 << "Sim" << 1;
        // An empty text is a legitimate search: it finds the first row whose cell is empty, here
        // the line without a due date.
        QTest::newRow("data vazia") << 0 << "" << 2;
        QTest::newRow("outra coluna nao conta") << 0 << "Sim" << -1;
        // Only a whole cell counts, so 250 does not find 250,10.
        QTest::newRow("parte do texto") << 1 << "250" << -1;
        QTest::newRow("ausente") << 3 << "9" << -1;
        QTest::newRow("coluna inexistente") << 9 << "x" << -1;
    }
    void procuraNumaColuna() {
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        QFETCH(int, linha);
        ListaLinhas l;
        preenche(l, Parcelas);
        QCOMPARE(l.Procura(coluna, texto), linha);
    }

    void procuraEmListaVazia() {
        ListaLinhas l;
        // Cells that do not exist read as empty, but they must not match a search for an empty
        // text; with no rows the answer is -1.
        QCOMPARE(l.Procura(0, QString()), -1);
    }

    void ordenaPorChavesTipadas_data() {
        QTest::addColumn<QList<ListaLinhas::Chave>>("chaves");
        QTest::addColumn<QStringList>("indices"); // the rows' own index column after the sort
        using C = ListaLinhas::Chave;
        // A row with no date sorts before all dated ones. The others go 15-11-2009, 31-12-2009,
        // 05-01-2010, whereas plain text order would put 05-01-2010 ahead of the other two.
        QTest::newRow("data crescente") << QList<C>{{0, ListaLinhas::Data, false}} << QStringList{"2", "3", "1", "0"};
        QTest::newRow("data decrescente") << QList<C>{{0, ListaLinhas::Data, true}} << QStringList{"0", "1", "3", "2"};
        // Read as numbers the values are 10, 99.9, 250.1 and 1500, which is the insertion order
        // reversed.
        QTest::newRow("valor como numero")
            << QList<C>{{1, ListaLinhas::Numero, false}} << QStringList{"3", "2", "1", "0"};
        // The same column compared as text puts 1.500,00 before 10,00 and 99,90 last, so the key's
        // kind decides the result.
        QTest::newRow("valor como texto")
            << QList<C>{{1, ListaLinhas::Texto, false}} << QStringList{"0", "3", "1", "2"};
        // The second key only orders rows that tie on the first. Não holds rows 0 and 2, Sim holds
        // 1 and 3; within each, the later date comes first and the empty date last.
        QTest::newRow("pago e depois data") << QList<C>{{2, ListaLinhas::Texto, false}, {0, ListaLinhas::Data, true}}
                                            << QStringList{"0", "2", "1", "3"};
    }
    void ordenaPorChavesTipadas() {
        QFETCH(QList<ListaLinhas::Chave>, chaves);
        QFETCH(QStringList, indices);
        ListaLinhas l;
        preenche(l, Parcelas);
        l.Ordena(chaves);
        QStringList obtidos;
        for (int r = 0; r < l.ListCount(); ++r) {
            obtidos << l.ColList(3, r);
            // A row keeps its whole text: only its position changes.
            QCOMPARE(l.List(r), Parcelas.at(l.ColList(3, r).toInt()));
        }
        QCOMPARE(obtidos, indices);
    }

    void ordenarLevaSelecaoEFigura() {
        ListaLinhas l;
        preenche(l, Parcelas);
        QPixmap figura(8, 8);
        figura.fill(Qt::red);
        // DefineFigura takes the row first and then the column, the opposite of ColList and
        // DefineColList.
        l.DefineFigura(0, 2, figura);
        l.DefineListIndex(0);
        l.Ordena({{0, ListaLinhas::Data, false}});
        // Row 0 has the latest date, so the ascending sort moves it to the end. It is found again
        // by its own index, not by position.
        const int agora = l.Procura(3, QStringLiteral("0"));
        QCOMPARE(agora, 3);
        QCOMPARE(l.ListIndex(), agora);
        QVERIFY(l.Selected(agora));
        QVERIFY(!l.model()->index(agora, 2).data(Qt::DecorationRole).isNull());
        // The picture must leave position 0 when its row does; the undated row that is there now
        // never had one.
        QVERIFY(l.model()->index(0, 2).data(Qt::DecorationRole).isNull());
        l.DefineList(agora, Parcelas.at(0)); // rewriting the row keeps its picture
        QVERIFY(!l.model()->index(agora, 2).data(Qt::DecorationRole).isNull());
    }

    void selecaoELinhaAtual() {
        ListaLinhas l;
        preenche(l, Parcelas);
        QCOMPARE(l.ListIndex(), -1);
        l.DefineListIndex(2);
        QCOMPARE(l.ListIndex(), 2);
        QVERIFY(l.Selected(2));
        l.DefineListIndex(1);
        QVERIFY(!l.Selected(2)); // one row at a time
        // Clearing drops the current row along with the selection, so ListIndex goes back to -1.
        l.LimpaSelecao();
        QCOMPARE(l.ListIndex(), -1);
        for (int r = 0; r < l.ListCount(); ++r)
            QVERIFY(!l.Selected(r));
        // From here on several rows can be selected together; before this, choosing row 1
        // unselected row 2.
        l.DefineMultipla(true);
        l.DefineSelected(0, true);
        l.DefineSelected(3, true);
        QVERIFY(l.Selected(0) && l.Selected(3) && !l.Selected(1));
        l.DefineSelected(0, false);
        QVERIFY(!l.Selected(0) && l.Selected(3));
        // Asking about a row outside the list answers false.
        QVERIFY(!l.Selected(-1) && !l.Selected(99));
        // picked out of order and one twice: row order, each once
        l.DefineSelected(2, true);
        l.DefineSelected(1, true);
        // Row 3 is still selected from above, so this repeats it; the result must list it once.
        l.DefineSelected(3, true);
        QCOMPARE(l.LinhasSelecionadas(), (QList<int>{1, 2, 3}));
    }

    void modoAdicaoPorShiftF8() {
        ListaLinhas l;
        preenche(l, Parcelas);
        l.DefineMultipla(true);
        // Shift+F8 switches the adding mode on, and the same keys switch it off again.
        QTest::keyClick(&l, Qt::Key_F8, Qt::ShiftModifier);
        QVERIFY(l.ModoAdicao());
        // In Qt's MultiSelection a plain click toggles one row and leaves the others, while
        // ExtendedSelection needs Ctrl or Shift to keep them.
        QCOMPARE(l.selectionMode(), QAbstractItemView::MultiSelection);
        QTest::keyClick(&l, Qt::Key_F8, Qt::ShiftModifier);
        QVERIFY(!l.ModoAdicao());
        QCOMPARE(l.selectionMode(), QAbstractItemView::ExtendedSelection);
        l.DefineCoresSelecao(QColor(0, 128, 0), Qt::white);
        QCOMPARE(l.CorFundoSelecao(), QColor(0, 128, 0));
        // The inactive palette group is checked because Qt paints with it when the window is not
        // active; the chosen colours must hold there too.
        QCOMPARE(l.palette().color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::white));
    }

    void linhasDuplasEmBlocos() {
        ListaLinhas l;
        l.resize(700, 300);
        // Measured before the layout is set, to compare with the height of a two-line row.
        const int altura = l.verticalHeader()->defaultSectionSize();
        // A block has a title, a width and its fields, each given as column, line, left edge and
        // width. In the left block both lines fill the 315: 105 + 105 + 105 above and 105 + 65 +
        // 145 below.
        l.DefineDuasLinhas(
            {{QStringLiteral("Esquerdo"),
              315,
              {{0, 0, 0, 105}, {1, 0, 105, 105}, {2, 0, 210, 105}, {4, 1, 0, 105}, {5, 1, 105, 65}, {6, 1, 170, 145}}},
             {QStringLiteral("Direito"), 315, {{3, 0, 0, 315}, {7, 1, 0, 315}}}});
        // Thirteen cells, numbered 0 to 12. The layout places only 0 to 7; the rest are not drawn
        // but must stay readable.
        const QString movimento = QStringLiteral("Cheque\t000123\t05-01-2010\tJoão da Silva\t10-01-2010\t\t1.500,00\t"
                                                 "Pagamento de areia\t0\t-1\t0\t77\t1024");
        l.InsertRow(movimento);
        QPixmap figura(11, 11);
        figura.fill(Qt::green);
        // Column 5 has an empty text in this row, so its field on the second line has only the
        // picture to show.
        l.DefineFigura(0, 5, figura);
        QCOMPARE(l.List(0), movimento); // columns keep their numbers
        QCOMPARE(l.ColList(12, 0), QStringLiteral("1024"));
        // Each block is drawn in the column of its first field, 0 and 3, which takes the block's
        // title and width. The other columns are hidden, yet keep their cells.
        for (int c = 0; c < l.columnCount(); ++c)
            QCOMPARE(l.isColumnHidden(c), c != 0 && c != 3);
        QCOMPARE(l.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Direito"));
        QCOMPARE(l.columnWidth(0), 315);
        QVERIFY(l.rowHeight(0) > altura);
        // Selected before the grab so that the painting also meets a highlighted row.
        l.DefineListIndex(0);
        // grab renders the widget into a pixmap without a window on screen, which is enough to run
        // the painting code.
        QVERIFY(!l.grab().isNull()); // the two-line painting runs
    }

    void travadaNaoDeixaEscolherOutraLinha() {
        ListaLinhas l;
        l.resize(400, 300);
        preenche(l, Parcelas);
        l.show();
        // The choice is made before the lock, and the spies come after both, so they count only
        // what the user's clicks and keys cause.
        l.DefineListIndex(1);
        l.DefineSomenteLeitura(true);
        QSignalSpy escolheu(&l, &ListaLinhas::escolheu);
        QSignalSpy apertou(&l, &ListaLinhas::apertouMouse);
        QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, centroDaLinha(l, 0));
        QTest::keyClick(&l, Qt::Key_Down);
        // Neither the click on row 0 nor the Down key may move the choice away from row 1.
        QCOMPARE(l.ListIndex(), 1);
        QVERIFY(!l.Selected(0));
        QCOMPARE(escolheu.count(), 0);
        QCOMPARE(apertou.count(), 1); // the window still hears the mouse (its pop-up menu)
        l.DefineSomenteLeitura(false);
        // The same click and key are repeated unlocked, which shows that the lock alone held them
        // back.
        QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, centroDaLinha(l, 0));
        QCOMPARE(l.ListIndex(), 0);
        QCOMPARE(escolheu.count(), 1);
        QCOMPARE(escolheu.at(0).at(0).toInt(), 0);
        QTest::keyClick(&l, Qt::Key_Down);
        // Moving by keyboard announces the choice just as a click does, with the new row as
        // argument.
        QCOMPARE(escolheu.count(), 2);
        QCOMPARE(escolheu.at(1).at(0).toInt(), 1);
    }

    void eventosDeMouseETeclado() {
        ListaLinhas l;
        l.resize(400, 300);
        preenche(l, Parcelas);
        l.show();
        QSignalSpy duplo(&l, &ListaLinhas::duploClique);
        QSignalSpy soltou(&l, &ListaLinhas::soltouMouse);
        QTest::mouseDClick(l.viewport(), Qt::LeftButton, {}, centroDaLinha(l, 2));
        QCOMPARE(duplo.count(), 1);
        QCOMPARE(duplo.at(0).at(0).toInt(), 2);
        QTest::mouseRelease(l.viewport(), Qt::RightButton, Qt::ShiftModifier, centroDaLinha(l, 1));
        // The double click before this also releases the button, so the spy's last record is the
        // one to look at.
        QCOMPARE(soltou.last().at(0).value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(soltou.last().at(1).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));
        int codigo = -1;
        // The signal passes the key code by reference, so a listener can change it. The lambda
        // only copies it out.
        connect(&l, &ListaLinhas::teclaPressionada, [&](int& c) { codigo = c; });
        QTest::keyClick(&l, Qt::Key_Return);
        // Return arrives as 13, the carriage return code, and not as Qt's own key value.
        QCOMPARE(codigo, 13);
    }

    void colunasComFormatoEOcultas() {
        ListaLinhas l;
        // A column is given as title, width, alignment, format, hidden mark and name; trailing
        // parts may be left out.
        l.DefineColunas({{QStringLiteral("Vencimento"), 90},
                         {QStringLiteral("Valor"), 80, Qt::AlignRight, QStringLiteral("##,##0.00")},
                         {QStringLiteral("Pago"), 40},
                         {QStringLiteral("Índice"), 0, Qt::AlignLeft, {}, true, QStringLiteral("Indice")}});
        l.InsertRow(QStringLiteral("05-01-2010\t1234,5\tNão\t7"));
        QCOMPARE(l.ColList(1, 0), QStringLiteral("1234,5"));        // the cell as written
        QCOMPARE(l.model()->index(0, 1).data().toString(), QStringLiteral("1.234,50")); // shown through the format
        QVERIFY(l.isColumnHidden(3));
        // The lookup uses the column's name, Indice, and not its accented title. It works for a
        // hidden column and gives -1 for an unknown name.
        QCOMPARE(l.ColList(l.ColunaDe(QStringLiteral("Indice")), 0), QStringLiteral("7"));
        QCOMPARE(l.ColunaDe(QStringLiteral("Nada")), -1);
        QCOMPARE(l.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Valor"));
        // The numeric format cannot apply to this text, so the cell shows it unchanged.
        l.InsertRow(QStringLiteral("\tnão é número\t\t8"));
        QCOMPARE(l.model()->index(1, 1).data().toString(), QStringLiteral("não é número"));
    }

    // A whole fill is one reset and reads back as rows inserted one by one.
    void preencheDeUmaVez() {
        ListaLinhas uma, outra;
        preenche(uma, Parcelas);
        // The second list starts with other rows and a selection, so the fill has something to
        // replace.
        preenche(outra, {QStringLiteral("velha"), QStringLiteral("linha")});
        outra.DefineListIndex(1);
        QSignalSpy reset(outra.model(), &QAbstractItemModel::modelReset);
        QSignalSpy inseridas(outra.model(), &QAbstractItemModel::rowsInserted);
        outra.DefineLinhas(Parcelas);
        // One reset and no insertions: views are told once, however many rows arrive.
        QCOMPARE(reset.count(), 1);
        QCOMPARE(inseridas.count(), 0);
        QCOMPARE(outra.ListCount(), uma.ListCount());
        QCOMPARE(outra.columnCount(), uma.columnCount());
        for (int r = 0; r < uma.ListCount(); ++r) {
            QCOMPARE(outra.List(r), uma.List(r));
            for (int c = 0; c < uma.columnCount(); ++c)
                QCOMPARE(outra.model()->index(r, c).data(), uma.model()->index(r, c).data());
        }
        QCOMPARE(outra.ListIndex(), -1); // the old rows' selection went with them
        QVERIFY(!outra.Selected(1));
        // Filling with nothing empties the list.
        outra.DefineLinhas({});
        QCOMPARE(outra.ListCount(), 0);
        QCOMPARE(outra.List(0), QString());
    }

    // Under a two-line layout the columns a fill adds stay hidden, as those InsertRow adds.
    void preencheMaisLargoEmDuasLinhas() {
        ListaLinhas l;
        // The layout knows only columns 0 and 1, while the row below brings five. Columns 2 to 4
        // are created by the fill and would show up beside the block if they were not hidden.
        l.DefineDuasLinhas({{QStringLiteral("Bloco"), 200, {{0, 0, 0, 100}, {1, 1, 0, 100}}}});
        l.DefineLinhas({QStringLiteral("a\tb\tc\td\te")});
        QCOMPARE(l.columnCount(), 5);
        // Only column 0, where the block is drawn, stays visible.
        for (int c = 0; c < l.columnCount(); ++c)
            QCOMPARE(l.isColumnHidden(c), c != 0);
        QCOMPARE(l.ColList(4, 0), QStringLiteral("e"));
    }

    void figurasDeUmaVez() {
        ListaLinhas l;
        l.DefineLinhas(Parcelas);
        QPixmap sim(8, 8), nao(8, 8);
        sim.fill(Qt::green);
        nao.fill(Qt::white);
        QSignalSpy mudou(l.model(), &QAbstractItemModel::dataChanged);
        // Pictures go to rows 0, 1, 2 and so on in list order. The rows have four columns, so
        // using column 5 widens the list to six.
        l.DefineFiguras(5, {sim, nao, QPixmap(), sim, nao}); // one more than the rows: ignored
        QCOMPARE(mudou.count(), 1);
        QCOMPARE(l.columnCount(), 6);
        auto figura = [&](int r) { return l.model()->index(r, 5).data(Qt::DecorationRole).value<QPixmap>(); };
        QCOMPARE(figura(0).toImage(), sim.toImage());
        QCOMPARE(figura(1).toImage(), nao.toImage());
        // A null pixmap means no picture: the cell then has no decoration at all, not an empty
        // one.
        QVERIFY(!l.model()->index(2, 5).data(Qt::DecorationRole).isValid());
        QCOMPARE(l.List(0), Parcelas.at(0)); // pictures are no cells
        // A list shorter than the rows touches only the rows it reaches: row 0 loses its picture
        // and row 1 keeps its own.
        l.DefineFiguras(5, {QPixmap()});
        QVERIFY(!l.model()->index(0, 5).data(Qt::DecorationRole).isValid());
        QCOMPARE(figura(1).toImage(), nao.toImage());
    }

    void reordenaPorOrdemDada_data() {
        QTest::addColumn<QList<int>>("ordem");
        QTest::addColumn<QStringList>("indices"); // the rows' own index column afterwards
        QTest::addColumn<bool>("aceita");
        const QStringList mesma{"0", "1", "2", "3"};
        QTest::newRow("inversa") << QList<int>{3, 2, 1, 0} << QStringList{"3", "2", "1", "0"} << true;
        QTest::newRow("mesma") << QList<int>{0, 1, 2, 3} << mesma << true;
        // An order must name each row exactly once. Too few entries, a repeated one or one outside
        // 0 to 3 gets the whole order refused, and the rows stay as they were.
        QTest::newRow("curta demais") << QList<int>{1, 0} << mesma << false;
        QTest::newRow("repetida") << QList<int>{0, 0, 2, 3} << mesma << false;
        QTest::newRow("fora da lista") << QList<int>{0, 1, 2, 4} << mesma << false;
        QTest::newRow("negativa") << QList<int>{-1, 1, 2, 3} << mesma << false;
    }
    void reordenaPorOrdemDada() {
        QFETCH(QList<int>, ordem);
        QFETCH(QStringList, indices);
        QFETCH(bool, aceita);
        ListaLinhas l;
        l.DefineLinhas(Parcelas);
        QPixmap figura(8, 8);
        figura.fill(Qt::red);
        l.DefineFigura(3, 2, figura);
        // The move is announced as a layout change.
        QSignalSpy movidas(l.model(), &QAbstractItemModel::layoutChanged);
        l.Reordena(ordem);
        // An order that changes nothing is still accepted and announced once.
        QCOMPARE(movidas.count(), aceita ? 1 : 0); // one move of the rows, none for an order refused
        QStringList obtidos;
        for (int r = 0; r < l.ListCount(); ++r) {
            obtidos << l.ColList(3, r);
            QCOMPARE(l.List(r), Parcelas.at(l.ColList(3, r).toInt()));
            // the picture goes with its row
            QCOMPARE(l.model()->index(r, 2).data(Qt::DecorationRole).isValid(), l.ColList(3, r) == QStringLiteral("3"));
        }
        QCOMPARE(obtidos, indices);
    }

    // Names that differ in case or accent only: the sort by the rows' keys gives the order, ties
    // kept as they were, that comparing the texts two by two gives.
    void ordenaTextoComoComparacao() {
        const QStringList nomes = {"banco", "Ábaco", "BANCO", "abaco", "Zé", "ze", "Banco", "  aço ",
                                   "Aco",   "",      "éter",  "Eter",  "1",  "10", "9",     "ábaco"};
        QStringList linhas;
        // The second cell holds each name's place in the input, which tells apart names that
        // compare as equal.
        for (int i = 0; i < nomes.size(); ++i)
            linhas << nomes.at(i) + QLatin1Char('\t') + QString::number(i);
        for (bool decrescente : {false, true}) {
            ListaLinhas l;
            l.DefineLinhas(linhas);
            l.Ordena({{0, ListaLinhas::Texto, decrescente}});
            // The expected order is worked out separately on indices 0 to 15, with a stable sort
            // and a Brazilian Portuguese collator that ignores case. Blanks around a name do not
            // count, so the padded aço sorts as aço.
            QList<int> esperada(nomes.size());
            std::iota(esperada.begin(), esperada.end(), 0);
            QCollator colador(QLocale(QLocale::Portuguese, QLocale::Brazil));
            colador.setCaseSensitivity(Qt::CaseInsensitive);
            std::stable_sort(esperada.begin(), esperada.end(), [&](int a, int b) {
                const int r = colador.compare(nomes.at(a).trimmed(), nomes.at(b).trimmed());
                // Descending turns the comparison round instead of reversing the finished list, so
                // ties keep their input order: banco, BANCO and Banco stay as 0, 2, 6 in both
                // directions.
                return decrescente ? r > 0 : r < 0;
            });
            QList<int> obtida;
            for (int r = 0; r < l.ListCount(); ++r)
                obtida << l.ColList(1, r).toInt();
            QCOMPARE(obtida, esperada);
        }
    }

    // Many rows picked, in runs and alone: each stays picked at its row's new place.
    void ordenarLevaVariasSelecionadas() {
        QStringList linhas;
        // The key repeats every seven rows, so forty rows share the keys 0 to 6 and the sort
        // scatters neighbours that were picked together.
        for (int i = 0; i < 40; ++i)
            linhas << QString::number(i % 7) + QLatin1Char('\t') + QString::number(i);
        ListaLinhas l;
        l.DefineLinhas(linhas);
        l.DefineMultipla(true);
        const QSet<int> escolhidas = {0, 1, 2, 3, 9, 20, 21, 39};
        for (int i : escolhidas)
            l.DefineSelected(i, true);
        // Row 21 is already picked; making it current must not drop the other picked rows.
        l.DefineListIndex(21);
        l.Ordena({{0, ListaLinhas::Numero, true}});
        QSet<int> depois;
        // Positions are turned back into the rows' own numbers, so the comparison holds wherever
        // the sort put them.
        for (int r : l.LinhasSelecionadas())
            depois << l.ColList(1, r).toInt();
        QCOMPARE(depois, escolhidas);
        QCOMPARE(l.ColList(1, l.ListIndex()), QStringLiteral("21"));
        // With ties allowed, each key must be no smaller than the one after it.
        for (int r = 1; r < l.ListCount(); ++r)
            QVERIFY(l.ColList(0, r - 1).toInt() >= l.ColList(0, r).toInt());
    }
};

// Supplies the main function with the application object that the widgets need; the moc output for
// the test class follows it.
QTEST_MAIN(TesteLista)
#include "tst_controles_lista.moc"
