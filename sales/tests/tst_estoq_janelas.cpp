// The stock windows as the user meets them: the grid grouped under blue headings with zeros left
// empty, the hints, the double click that opens the orders reserving a product (read when asked),
// Localizar's way down the list, the commands, and printing with the dialog's copies and the
// header, footer and margins of each window.
#include "tst_vendform_janela.h"

#include "core/BancoDados.h"
#include "core/Programa.h"
#include "core/Reserva.h"
#include "core/Transacao.h"
#include "reports/Documento.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/EstoqProd.h"
#include "ui/EstoqRese.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/ImpressaoGrade.h"
#include "ui/Localizar.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

using comum::BancoDados;
using comum::Grade;

namespace {

// These codes repeat literals in Estoque's SQL and in the expected grid texts ("302,00" in the
// sixth column), so a change to one has to be made in all three places.
constexpr qint64 Poste7 = 301, Poste9 = 302, LajeA = 303, LajeT = 304;

// Lines Lajes and Postes with two products each, one with no stock at all; an input line; two
// orders and a quote of "Poste 9 m", nothing sold of the others.
void Estoque(BancoDados& b) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (50, 'Postes', 0), (51, 'Lajes', 0)");
    // The four products cover the cases the grid must show: nothing in stock, a fractional
    // quantity with thousands, a zero among other figures, and a negative available stock. The
    // doubled quote is SQL escaping for "Laje d'água". Lajes gets the higher line code and still
    // appears first, which shows that the grid sorts by name and not by code.
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Fisico, Reservado, Disponivel) "
              "VALUES (301, 'Poste 7 m', 50, 1, 0, 0, 0), (302, 'Poste 9 m', 50, 1, 1234.5, 30, 1204.5), "
              "(303, 'Laje d''água', 51, 9, 2, 0, 2), (304, 'Laje treliçada', 51, 9, 0, 4, -4)");
    b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome) VALUES (1, 0, 'Ana Souza'), (2, 0, 'Bruno Lima')");
    // The delivery date expected later is DataDocumento plus TempoEntrega in days: 28 January plus
    // 5 gives 02-02-2009, and 1 March plus 10 gives 11-03-2009. Sale 3 has Venda = 0, which makes
    // it the quote.
    b.executa("INSERT INTO Venda (Codigo, CodigoCliente, Venda, DataDocumento, TempoEntrega) VALUES "
              "(1, 1, -1, '2009-01-28', 5), (2, 2, -1, '2009-03-01', 10), (3, 1, 0, '2009-03-01', 10)");
    // The reserved list carries a running total of ordered minus delivered: 10 - 4 = 6, then 6 +
    // 10 = 16. The quote's 99 is large on purpose, since letting it in would turn the total into
    // 115.
    b.executa("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, QdeComprada, QdeEntregue) VALUES "
              "(1, -1, 302, 10, 4), (2, -1, 302, 10, 0), (3, -1, 302, 99, 0)");
}

// Flattens the grid to one string per row, with cells joined by "|". Rows and columns count from 1
// here, because row 0 holds the column titles. Hidden columns are included, and empty cells keep
// their separators, so a heading in the six-column grid reads "Lajes|||||".
QStringList Linhas(const Grade& g) {
    QStringList r;
    for (int row = 1; row <= g.MaxRows(); ++row) {
        QStringList celulas;
        for (int col = 1; col <= g.MaxCols(); ++col)
            celulas << g.GetText(col, row);
        r << celulas.join(u'|');
    }
    return r;
}

// What a modal window showed: its class, title and grid rows; closed by its own Voltar.
struct Modal {
    // These stay empty when no window opens, and the tests rely on that to tell "opened nothing"
    // from "opened with this title and these rows".
    QString classe, titulo;
    QStringList linhas;
    bool olhando = true;         // cleared by the test when it no longer expects a window
    std::function<void()> aoVer; // runs while the window is up
};

// Records the next modal window that opens and closes it; gives up after a second.
void AoAbrirModal(const std::shared_ptr<Modal>& visto, int tentativas = 200) {
    // Must be called before the action that opens the window: a modal window holds up its caller,
    // so the look has to come from a timer running in that window's own event loop. Each miss arms
    // a new 5 ms timer with one attempt less. The shared pointer keeps the record alive for a
    // timer that fires after the test function has ended.
    QTimer::singleShot(5, [visto, tentativas] {
        // A late timer stops here, before it can close a window that belongs to another step or
        // run aoVer with references to variables that no longer exist.
        if (!visto->olhando) return;
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) {
            if (tentativas > 0) AoAbrirModal(visto, tentativas - 1);
            return;
        }
        visto->olhando = false;
        visto->classe = QString::fromLatin1(w->metaObject()->className());
        visto->titulo = w->windowTitle();
        // Runs before the window is closed, so the callback can read state that lasts just as long
        // as the window does.
        if (visto->aoVer) visto->aoVer();
        if (auto* r = qobject_cast<vendas::EstoqRese*>(w)) {
            visto->linhas = Linhas(*r->Tabela());
            // Closing through the menu action tests that Voltar works on the reserved list.
            // Without a close on either branch, the call that opened the modal window would not
            // return.
            r->Menu()->Acao(QStringLiteral("ID_Fechar"))->trigger();
        } else {
            w->close();
        }
    });
}

// Collects what the printer output function received. The counter lets a test prove that nothing
// was printed, which an empty document alone would not show.
struct Impressao {
    int vezes = 0;
    comum::Documento documento;
    comum::ImpressaoGrade opcoes;
};

} // namespace

// Each test builds its own fakes, data folder and database before the window, in that order.
// Locals are destroyed in reverse, so the window, which was given a reference to the database,
// goes first. Keep this order when adding a test.
class TstEstoqJanelas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, even a failed one. It matters
    // for imprime, whose output function captures a local by reference and must not outlive it.
    void cleanup() { comum::DefineSaidaImpressora({}); }

    void gradeAgrupada() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Estoque(*b);
        vendas::EstoqProd janela(*b);
        Grade& g = *janela.Tabela();
        QCOMPARE(janela.windowTitle(), QStringLiteral("Estoque de Produtos"));
        QCOMPARE(g.MaxCols(), 6);
        QStringList titulos;
        for (int col = 1; col <= 6; ++col)
            titulos << g.GetText(col, 0);
        QCOMPARE(titulos, QStringList({"Nome do Produto", "Unid.", "Estoque Físico", "Estoque Reservado",
                                       "Estoque Disponível", "Numero Registro"}));
        QVERIFY(g.ColunaOculta(6));
        // A zero shows as an empty cell, so "Poste 7 m" has three empty quantities in a row while
        // "Laje treliçada" loses just its physical stock. The last field is the product code from
        // the hidden column, formatted like the quantities.
        QCOMPARE(Linhas(g), QStringList({"Lajes|||||", "Laje d'água|m3|2,00||2,00|303,00",
                                         "Laje treliçada|m3||4,00|-4,00|304,00", "Postes|||||",
                                         "Poste 7 m|unid||||301,00", "Poste 9 m|unid|1.234,50|30,00|1.204,50|302,00"}));
        // Headings in blue, centred; products in black, names at the left, units centred.
        for (int row : {1, 4}) {
            // item() counts rows and columns from 0, while GetText and the row numbers in this
            // test count from 1, hence row - 1.
            QCOMPARE(g.item(row - 1, 0)->foreground().color(), QColor(0, 0, 255));
            QCOMPARE(int(g.item(row - 1, 0)->textAlignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignHCenter));
        }
        QCOMPARE(g.item(1, 0)->foreground().style(), Qt::NoBrush);
        for (int col = 1; col <= 6; ++col)
            QVERIFY(g.Travada(col, 2));
        QCOMPARE(g.editTriggers(), QAbstractItemView::NoEditTriggers);
        // Widths from w = (inner width - 340) / 6 twips: 2.5 w, 0.5 w, w ...
        const int w = (janela.width() * 15 - 340) / 6;
        QCOMPARE(g.columnWidth(0), w * 5 / 2 / 15);
        QCOMPARE(g.columnWidth(1), w / 2 / 15);
        QCOMPARE(g.columnWidth(2), w / 15);

        QCOMPARE(janela.Status()->texto(1), comum::BarraStatus::TextoPadrao());
        janela.show();
        // The double-click hint replaces the default text when the window becomes active, so being
        // merely visible is not enough for the next check.
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        QCOMPARE(janela.Status()->texto(1), QStringLiteral("Duplo Clique em um produto, mostra reservados"));
        // The menu's signals are emitted directly instead of moving a mouse. Entering a command
        // shows its hint, and leaving it must bring back the window's own hint, not the default
        // text seen before the window was shown.
        Q_EMIT janela.Menu()->entrou(QStringLiteral("ID_Localizar"),
                                     janela.Menu()->TextoStatus(QStringLiteral("ID_Localizar")));
        QCOMPARE(janela.Status()->texto(1), QStringLiteral("Localizar produto"));
        Q_EMIT janela.Menu()->saiu(QStringLiteral("ID_Localizar"));
        QCOMPARE(janela.Status()->texto(1), QStringLiteral("Duplo Clique em um produto, mostra reservados"));
    }

    void semProdutos() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        vendas::EstoqProd janela(*b);
        // The database is opened without calling Estoque, so there are no finished products and
        // not even a heading row may appear.
        QCOMPARE(janela.Tabela()->MaxRows(), 0);
    }

    void duploClique_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("aberta");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("nome"); // the title kept for the reserved list
        // Row numbers follow the sorted grid: 1 Lajes, 2 and 3 its products, 4 Postes, 5 "Poste 7
        // m", 6 "Poste 9 m". A heading reports code 0 and leaves the kept name as it was, here
        // still empty.
        QTest::newRow("a heading opens nothing") << 4 << "Linha: Postes   0" << QString() << QStringList() << QString();
        QTest::newRow("a product nobody ordered opens nothing")
            << 5 << "Produto: Poste 7 m   301" << QString() << QStringList() << "Poste 7 m";
        // The quote stays out; the order written after the window opened is there.
        QTest::newRow("a product on orders lists them")
            << 6 << "Produto: Poste 9 m   302"
            << "Poste 9 m"
            << QStringList({"Ana Souza|02-02-2009|10,00|4,00|6,00", "Bruno Lima|11-03-2009|10,00|0,00|16,00",
                            "Bruno Lima|15-09-2009|2,50|0,00|18,50"})
            << "Poste 9 m";
    }
    void duploClique() {
        QFETCH(int, row);
        QFETCH(QString, status);
        QFETCH(QString, aberta);
        QFETCH(QStringList, linhas);
        QFETCH(QString, nome);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Estoque(*b);
        vendas::EstoqProd janela(*b);
        // The grid was already filled when this order is written. Its appearance in the list
        // proves that the double click queries the database again instead of using data loaded
        // with the window.
        b->executa("INSERT INTO Venda (Codigo, CodigoCliente, Venda, DataDocumento, TempoEntrega) VALUES "
                   "(4, 2, -1, '2009-09-05', 10)");
        b->executa("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, QdeComprada, QdeEntregue) VALUES "
                   "(4, -1, 302, 2.5, 0)");
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        Grade& g = *janela.Tabela();
        auto visto = std::make_shared<Modal>();
        QString statusAoAbrir;
        // The status has to be read while the reserved list is open, because the stock window puts
        // its default hint back once it is active again.
        visto->aoVer = [&] { statusAoAbrir = janela.Status()->texto(1); };
        AoAbrirModal(visto);
        // The user's double click on the name; a window it opens is modal, so it has come and gone
        // (and the activation that follows puts the default hint back).
        const QPoint ponto = g.visualRect(g.model()->index(row - 1, 0)).center();
        // The events go to the viewport because visualRect gives its coordinates in viewport
        // terms.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, ponto);
        // Ends the polling for the rows that open nothing. A timer still pending would otherwise
        // go on looking and later run aoVer, which refers to this function's locals.
        visto->olhando = false;
        QCOMPARE(aberta.isEmpty() ? janela.Status()->texto(1) : statusAoAbrir, status);
        QCOMPARE(g.LinhaAtual(), row);
        QCOMPARE(g.ColunaAtual(), 1);
        QCOMPARE(visto->classe, aberta.isEmpty() ? QString() : QStringLiteral("vendas::EstoqRese"));
        QCOMPARE(visto->titulo, aberta);
        QCOMPARE(visto->linhas, linhas);
        QCOMPARE(janela.NomeProduto, nome);
    }

    // A double click on a heading keeps the name of the last product for the next list.
    void tituloMantemNome() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Estoque(*b);
        vendas::EstoqProd janela(*b);
        // The arguments are column, then row. Row 5 is "Poste 7 m", which has no orders, so the
        // call returns at once without a modal window to close.
        janela.DuploClique(1, 5);
        janela.DuploClique(1, 1);
        QCOMPARE(janela.NomeProduto, QStringLiteral("Poste 7 m"));
        janela.DuploClique(0, 5); // row titles do nothing
        // Had column 0 been handled like the others, the status would now name "Poste 7 m". The
        // heading's text from the previous call must still be there.
        QCOMPARE(janela.Status()->texto(1), QStringLiteral("Linha: Lajes   0"));
    }

    void reservadosLayout() {
        comum::teste::InstalaFalsos falsos;
        vendas::LinhaReservada l;
        // The name is padded with blanks to 42 characters, as ListaReservados delivers it. The
        // padding must not count as text to fit, since the width checked below is still the normal
        // one.
        l.Cliente = QStringLiteral("Ana Souza").leftJustified(42);
        l.Entrega = QStringLiteral("02-02-2009");
        l.Comprado = 10;
        l.Entregue = 4;
        l.Reservado = 6;
        vendas::EstoqRese janela({l, l}, QStringLiteral("Poste 9 m"));
        const Grade& g = *janela.Tabela();
        QCOMPARE(janela.windowTitle(), QStringLiteral("Poste 9 m"));
        QStringList titulos;
        for (int col = 1; col <= g.MaxCols(); ++col)
            titulos << g.GetText(col, 0);
        QCOMPARE(titulos, QStringList({"Cliente", "Entrega", "Comprado", "Entregue", "Reservado"}));
        QCOMPARE(g.MaxRows(), 2);
        QCOMPARE(janela.width(), 6975 / 15);
        // The name column takes 2.6 shares and the other four one each, 6.6 in all. With 6975 / 15
        // = 465 pixels, w = (6975 - 340) * 10 / 66 = 1005 twips, so the name gets 1005 * 26 / 10 /
        // 15 = 174 pixels and the last column 67.
        const int w = (janela.width() * 15 - 340) * 10 / 66;
        QCOMPARE(g.columnWidth(0), w * 26 / 10 / 15);
        QCOMPARE(g.columnWidth(4), w / 15);
        QStringList menu;
        for (QAction* a : janela.Menu()->Menu(QStringLiteral("ID_Arquivo"))->actions())
            if (!a->isSeparator()) menu << a->text() + QLatin1Char('=') + a->toolTip();
        QCOMPARE(menu, QStringList({"&Imprimir=Imprimir resultado da pesquisa", "Voltar=Fecha janela"}));

        // A customer name of the full 42 characters shows whole: the window widens, in the same
        // proportions, until it fits.
        vendas::LinhaReservada longa = l;
        // The name has 41 characters and is filled with an M rather than a blank, so trimmed()
        // removes nothing and the full 42 characters are measured.
        longa.Cliente = QStringLiteral("Construtora Mãos Mágicas Wagner & Willems").leftJustified(42, u'M');
        vendas::EstoqRese larga({l, longa}, QStringLiteral("Poste 9 m"));
        const Grade& gl = *larga.Tabela();
        QVERIFY(larga.width() > 6975 / 15);
        // The text width depends on the font in use, so the test measures it and checks a minimum,
        // with 8 pixels to spare, instead of expecting a fixed number.
        QVERIFY(gl.columnWidth(0) >= QFontMetrics(gl.font()).horizontalAdvance(longa.Cliente.trimmed()) + 8);
        const int wl = (larga.width() * 15 - 340) * 10 / 66;
        QCOMPARE(gl.columnWidth(0), wl * 26 / 10 / 15);
        QCOMPARE(gl.columnWidth(1), wl / 15);
    }

    void localizar_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("inteira");
        QTest::addColumn<bool>("maiusculas");
        // Rows found by successive clicks; 0: "Final da lista." and back to the top.
        QTest::addColumn<QList<int>>("achadas");
        // The final 0 and 1 show the wrap: after the message the current row is 0, and the next
        // click finds the first match again instead of repeating the message.
        QTest::newRow("partial: anywhere in the cell, headings included")
            << "laje" << false << false << QList<int>{1, 2, 3, 0, 1};
        QTest::newRow("partial in the middle") << "água" << false << false << QList<int>{2, 0, 2};
        QTest::newRow("whole cell") << "Poste 9 m" << true << false << QList<int>{6, 0};
        QTest::newRow("whole cell ignoring case") << "poste 9 M" << true << false << QList<int>{6, 0};
        // Ignoring case has to work for accented letters too, with "Á" matching "á", and the
        // apostrophe must be taken as plain text.
        QTest::newRow("whole cell with an apostrophe, ignoring case")
            << "laje D'ÁGUA" << true << false << QList<int>{2, 0};
        QTest::newRow("whole cell never a part") << "Poste" << true << false << QList<int>{0};
        QTest::newRow("match case") << "laje" << false << true << QList<int>{0};
        QTest::newRow("match case found") << "Laje" << false << true << QList<int>{1, 2, 3, 0};
    }
    void localizar() {
        QFETCH(QString, texto);
        QFETCH(bool, inteira);
        QFETCH(bool, maiusculas);
        QFETCH(QList<int>, achadas);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Estoque(*b);
        vendas::EstoqProd janela(*b);
        Grade& g = *janela.Tabela();
        // Puts the current cell on row 5 so that the check for row 0 below proves the dialog's
        // constructor moved it. Starting from row 5, the search would miss the Lajes rows.
        g.DefineCelulaAtual(1, 5); // the dialog starts from the top whatever was current
        vendas::Localizar l(g, &janela);
        QCOMPARE(l.windowTitle(), QStringLiteral("Localizar"));
        QCOMPARE(g.LinhaAtual(), 0);
        l.TextoL()->setText(texto);
        if (inteira) l.Checar(0)->click();
        if (maiusculas) l.Checar(1)->click();
        l.Opta(0)->click(); // "Acima" is shown, the way is down all the same
        int mensagens = 0;
        for (int esperada : achadas) {
            l.Botao(0)->click();
            if (esperada == 0) {
                // The counter goes up by one for each expected end of list, and the other branch
                // checks that it has not moved, so a message shown along with a match would fail.
                QCOMPARE(falsos.mensagens.mostradas.size(), ++mensagens);
                const auto& m = falsos.mensagens.ultima();
                QCOMPARE(m.texto, QStringLiteral("Final da lista."));
                QCOMPARE(m.titulo, QStringLiteral("Final de Busca"));
                QCOMPARE(m.icone(), int(comum::vb::Information));
                QCOMPARE(g.LinhaAtual(), 0);
            } else {
                QCOMPARE(falsos.mensagens.mostradas.size(), mensagens);
                QCOMPARE(g.LinhaAtual(), esperada);
                QCOMPARE(g.ColunaAtual(), 1);
                QVERIFY(g.item(esperada - 1, 0)->isSelected());
            }
        }
    }

    // The commands with their click sound: Localizar opens its dialog, Voltar and Esc close.
    void comandos() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        BancoDados& b = dados.usaNoPrograma();
        // Four bytes are enough for each sound file, because the fakes record the path that was
        // asked for and the test checks just that name.
        for (const char* som : {"mousemov.wav", "mousecli.wav"}) {
            QFile f(dados.pasta() + QStringLiteral("Sons/") + QLatin1String(som));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("RIFF");
        }
        Estoque(b);
        vendas::EstoqProd janela(b);
        QStringList menu;
        for (QAction* a : janela.Menu()->Menu(QStringLiteral("ID_Arquivo"))->actions())
            if (!a->isSeparator()) menu << a->text() + QLatin1Char('=') + a->toolTip();
        QCOMPARE(menu, QStringList({"&Imprimir=Imprimir resultado da pesquisa", "&Localizar...=Localizar produto",
                                    "Voltar=Fecha janela"}));
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        auto visto = std::make_shared<Modal>();
        AoAbrirModal(visto);
        janela.Menu()->Acao(QStringLiteral("ID_Localizar"))->trigger();
        // The helper has closed the search dialog by the time trigger() returns. Clearing the flag
        // also covers the case where no dialog came up, so no timer is left to close a later
        // window.
        visto->olhando = false;
        QCOMPARE(visto->classe, QStringLiteral("vendas::Localizar"));
        QCOMPARE(falsos.sons.tocados.size(), 1);
        QVERIFY(falsos.sons.tocados.first().endsWith(QStringLiteral("mousecli.wav")));
        janela.Menu()->Acao(QStringLiteral("ID_Fechar"))->trigger();
        QVERIFY(!janela.isVisible());
        QCOMPARE(falsos.sons.tocados.size(), 2);
        // Voltar hides the window without destroying it, so the same object can be shown again to
        // try Esc. The key is sent to the grid, so it also shows that the grid does not keep Esc
        // from closing the window.
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QTest::keyClick(janela.Tabela(), Qt::Key_Escape);
        QVERIFY(!janela.isVisible());
    }

    void imprime_data() {
        QTest::addColumn<bool>("reservados");
        QTest::addColumn<QString>("trabalho");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("celula");
        QTest::newRow("stock") << false << "Estoque de Produtos"
                               << "Estoque de Produtos"
                               << "Laje treliçada";
        QTest::newRow("reserved") << true << "Estoque Reservado de Produtos"
                                  << "Estoque Reservado"
                                  << "Bruno Lima";
    }
    void imprime() {
        QFETCH(bool, reservados);
        QFETCH(QString, trabalho);
        QFETCH(QString, titulo);
        QFETCH(QString, celula);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Estoque(*b);
        vendas::EstoqProd estoque(*b);
        std::unique_ptr<vendas::EstoqRese> rese;
        // The reserved list is built straight from its query, without a double click, so its
        // printing is tested apart from the stock window.
        if (reservados) rese = std::make_unique<vendas::EstoqRese>(vendas::ListaReservados(*b, Poste9), "Poste 9 m");
        comum::BarraComandos& menu = reservados ? *rese->Menu() : *estoque.Menu();
        Impressao impressa;
        // Takes the place of the real printer output and keeps copies of the document and options
        // for the checks below. Returning true reports the printing as done.
        comum::DefineSaidaImpressora([&](const comum::Documento& d, const comum::ImpressaoGrade& o) {
            ++impressa.vezes;
            impressa.documento = d;
            impressa.opcoes = o;
            return true;
        });

        // Cancelling the printer dialog ends the command without a word.
        menu.Acao(QStringLiteral("ID_Imprimir"))->trigger();
        QCOMPARE(falsos.impressao.pedidos.size(), 1);
        QCOMPARE(impressa.vezes, 0);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());

        falsos.impressao.aceita = true;
        // Acts as the user's choices in the dialog. Three copies and landscape must come back in
        // the options, which proves they are read from the printer after the dialog is accepted.
        falsos.impressao.prepara = [](QPrinter& p) {
            p.setCopyCount(3);
            p.setPageOrientation(QPageLayout::Landscape);
        };
        menu.Acao(QStringLiteral("ID_Imprimir"))->trigger();
        QCOMPARE(impressa.vezes, 1);
        const comum::ImpressaoGrade& o = impressa.opcoes;
        QCOMPARE(o.titulo, trabalho);
        QCOMPARE(o.copias, 3);
        QCOMPARE(o.orientacao, comum::Orientacao::Paisagem);
        QCOMPARE(o.textoCancelar, QStringLiteral("Imprimindo - Clique Cancelar para sair"));
        QCOMPARE(o.cabecalhoEsquerdo, titulo);
        QCOMPARE(o.fonteEsquerda.nome, QStringLiteral("Arial"));
        QCOMPARE(o.fonteEsquerda.tamanho, 14.0);
        QVERIFY(o.fonteEsquerda.negrito);
        // The expected date is a constant, so this check depends on the fakes fixing the current
        // day.
        QCOMPARE(o.cabecalhoDireito, QStringLiteral("Impresso: segunda-feira, 31 de agosto de 2009"));
        QCOMPARE(o.fonteDireita.tamanho, 10.0);
        QVERIFY(!o.fonteDireita.negrito);
        QCOMPARE(o.linhasAposCabecalho, 2);
        QCOMPARE(std::tuple(o.margemSuperior, o.margemInferior, o.margemEsquerda, o.margemDireita),
                 std::tuple(1440.0, 1440.0, 720.0, 720.0));
        QVERIFY(o.bordas && o.titulosColunas && o.titulosLinhas && o.cores && o.linhasGrade);
        const QStringList pagina = impressa.documento.textos(0);
        for (const QString& t : {titulo, o.cabecalhoDireito, QStringLiteral("Página 1"), celula})
            QVERIFY2(pagina.contains(t), qPrintable(t));
        // The product code column is hidden in the stock grid and must stay off the paper too,
        // although its cells still hold text.
        QVERIFY(!pagina.contains(QStringLiteral("Numero Registro")));
        QVERIFY(falsos.mensagens.mostradas.isEmpty());

        // The pages go to the printer chosen in the dialog (here a PDF file), not the default one.
        comum::DefineSaidaImpressora({});
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("estoque.pdf"));
        falsos.impressao.prepara = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(arquivo);
        };
        menu.Acao(QStringLiteral("ID_Imprimir"))->trigger();
        // QFileInfo gives size 0 for a file that does not exist, so this one check covers both a
        // missing and an empty PDF.
        QVERIFY(QFileInfo(arquivo).size() > 0);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }
    // The chain as the user walks it: two orders reserved by the engine, the sales window's stock
    // command, the product's row with what the engine wrote (its input left out), the double
    // click to the orders behind it, and Voltar back to the sales window.
    void doMenuDeVendas() {
        teste::JanelaVendas j([](BancoDados& b) {
            teste::DadosPadrao(b);
            b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (50, 'Postes', 0), (52, 'Aços', -1)");
            // "Poste 9 m" is a composed product that uses 2 of "Aço CA-50" per piece. Reservado
            // and Disponivel are left out of the insert because the reservation calls below must
            // fill them.
            b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, Fisico) VALUES "
                      "(302, 'Poste 9 m', 50, 1, -1, 3), (310, 'Aço CA-50', 52, 1, 0, 100)");
            b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (302, 310, 2)");
            // PED0001 of Bruno Lima and PED0002 of Ana Souza, in the fixture's order.
            const QVariantList pedidos = {b.valor("SELECT Codigo FROM Venda WHERE NumeroDocumento = 'PED0001'"),
                                          b.valor("SELECT Codigo FROM Venda WHERE NumeroDocumento = 'PED0002'")};
            // With 5 days, Ana's delivery is expected on 10-03-2009, which rests on the fixture
            // dating PED0002 5 March.
            b.executa("UPDATE Venda SET TempoEntrega = 5 WHERE Codigo = ?", {pedidos[1]});
            comum::Transacao t(b);
            for (int k = 0; k < 2; ++k) {
                const double qde = k ? 4 : 2.5;
                b.executa("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, QdeComprada, QdeEntregue) "
                          "VALUES (?, -1, 302, ?, ?)",
                          {pedidos[k], qde, k ? 1.0 : 0.0});
                // An empty result means the reservation went through. A failed QVERIFY returns
                // from this lambda alone, before confirma, so the transaction is not confirmed.
                // The whole ordered quantity is reserved, including the piece that Ana's item
                // records as delivered.
                QVERIFY(vendas::ReservandoEstoque(b, 302, qde, false).isEmpty());
            }
            t.confirma();
        });
        QVERIFY(j.carregou);
        // The sales window takes ownership of the real Janelas, so its stock command opens the
        // actual stock window. The fixture's own pointer is cleared with the exchange, so that
        // nothing goes through it afterwards.
        j.janela->DefineJanelas(std::make_unique<vendas::Janelas>());
        j.janelas = nullptr;
        QStringList grade, reservados;
        QString titulo;
        teste::QuandoModal([&](QWidget* w) {
            auto* estoque = qobject_cast<vendas::EstoqProd*>(w);
            // The callback may get no window or a different one. Closing the different one lets
            // the command return, and the comparisons below then fail instead of the test hanging.
            if (!estoque) {
                if (w) w->close();
                return;
            }
            grade = Linhas(*estoque->Tabela());
            auto visto = std::make_shared<Modal>();
            // No events may be processed between this call and the double click. The stock window
            // is itself modal, so a timer firing too early would record and close it instead of
            // the reserved list.
            AoAbrirModal(visto);
            // Row 2 is "Poste 9 m", because the Aços line is an input line and adds no rows to the
            // grid.
            estoque->DuploClique(1, 2);
            visto->olhando = false;
            titulo = visto->titulo;
            reservados = visto->linhas;
            estoque->Menu()->Acao(QStringLiteral("ID_Fechar"))->trigger();
        });
        QVERIFY(j.clica("ID_EstoqueProdutos"));
        // Reserved is 2.5 + 4 = 6.5 and available is 3 - 6.5 = -3.5, a shortage that the grid
        // shows as a negative number.
        QCOMPARE(grade, QStringList({"Postes|||||", "Poste 9 m|unid|3,00|6,50|-3,50|302,00"}));
        QCOMPARE(titulo, QStringLiteral("Poste 9 m"));
        // The list counts what is still to deliver: 2.5, then 2.5 + (4 - 1) = 5.5. It is one less
        // than the grid's 6.50 because of the piece already delivered to Ana.
        QCOMPARE(reservados,
                 QStringList({"Bruno Lima|01-03-2009|2,50|0,00|2,50", "Ana Souza|10-03-2009|4,00|1,00|5,50"}));
        QVERIFY(!QApplication::activeModalWidget());
        // The reservation reached the component as well: 6.5 posts at 2 each make 13, although the
        // input never appears in the stock window.
        QCOMPARE(j.banco.valor("SELECT Reservado FROM Produtos WHERE CodigoProduto = 310").toDouble(), 13.0);
    }
};

// The windows need a full QApplication, which this macro creates. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstEstoqJanelas)
#include "tst_estoq_janelas.moc"
