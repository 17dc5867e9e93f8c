// The two choice dialogs over a loaded sales window: the grid as filled (current product rows, not
// the window's start-up list), typing with a decimal comma, negatives and caps, the check boxes,
// "Selecionar todos" / "Desmarcar todos", OK refused and accepted, Cancelar, Esc and the close box
// leaving Confirmado false, the choice handed to the order, and the delivery weights.
#include "tst_vendform_janela.h"
#include "ui/Grade.h"
#include "ui/SelecEntregas.h"
#include "ui/SelecFabricar.h"
#include <QLineEdit>
#include <QPushButton>

using teste::JanelaVendas;
using vendas::SelecEntregas;
using vendas::SelecFabricar;

namespace {

constexpr qint64 Viga = 101, Laje = 102, Cimento = 103;

qint64 CodigoPedido(comum::BancoDados& b) {
    return b.valor(QStringLiteral("SELECT Codigo FROM Venda WHERE NumeroDocumento = 'PED0001'")).toLongLong();
}

// PED0001: Viga 10 (3 already planned, 4 delivered; 2 free in stock), Laje 2,5 (nothing free,
// no weight) and the input Cimento 8.
void Pedido(comum::BancoDados& b) {
    teste::DadosPadrao(b);
    b.executa(QStringLiteral("INSERT INTO Unidades (CodigoUnidade, NomeUnidade) VALUES (101, 'peça'), (102, 'm3')"));
    const QString produto = QStringLiteral(
        "INSERT INTO Produtos (CodigoProduto, NomeProduto, Unidade, SemDono, Peso) VALUES (?, ?, ?, ?, ?)");
    b.executa(produto, {Viga, QStringLiteral("Viga 20x30"), 101, 2.0, 120.5});
    b.executa(produto, {Laje, QStringLiteral("Laje"), 102, 0.0, QVariant()});
    b.executa(produto, {Cimento, QStringLiteral("Cimento"), 101, 40.0, 50.0});
    const qint64 venda = CodigoPedido(b);
    const QString item =
        QStringLiteral("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, QdeComprada) VALUES (?, ?, ?, ?)");
    b.executa(item, {venda, true, Viga, 10.0});
    b.executa(item, {venda, true, Laje, 2.5});
    b.executa(item, {venda, false, Cimento, 8.0});
    b.executa(QStringLiteral("INSERT INTO VendaOrdemFabrica (Codigo, NumeroDocto) VALUES (?, 'FAA0001')"), {venda});
    b.executa(QStringLiteral("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar) "
                             "VALUES ((SELECT MAX(NumOrdem) FROM VendaOrdemFabrica), ?, 3, 0)"),
              {Viga});
    b.executa(QStringLiteral("INSERT INTO VendaEntregas (Codigo, CodigoProduto, NumeroDocto, QdeEntregue) "
                             "VALUES (?, ?, 'EAA0001', 4)"),
              {venda, Viga});
}

// The window on PED0001, the product renamed after the window loaded its product list.
struct Janela : JanelaVendas {
    Janela() : JanelaVendas(Pedido) {
        banco.executa(QStringLiteral("UPDATE Produtos SET NomeProduto = 'Viga \"T\" 20x30' WHERE CodigoProduto = ?"),
                      {Viga});
        janela->CodigoAtual = CodigoPedido(banco);
    }
};

// Types `texto` into a cell as the user does and ends it with Enter.
void Digita(comum::Grade& g, int col, int row, const QString& texto) {
    g.setCurrentCell(row - 1, col - 1);
    g.edit(g.model()->index(row - 1, col - 1));
    QLineEdit* e = nullptr;
    for (QLineEdit* l : g.viewport()->findChildren<QLineEdit*>())
        if (l->isVisible()) e = l;
    QVERIFY2(e, "the cell opened no editor");
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
}

void ClicaCaixa(comum::Grade& g, int row) {
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(row - 1, 1)).center());
}

QStringList Linha(const comum::Grade& g, int row, int colunas) {
    QStringList l;
    for (int col = 1; col <= colunas; ++col)
        l << g.GetText(col, row);
    return l;
}

} // namespace

class TstSelecEscolha : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fabricarPreenchida();
    void fabricarEdicao();
    void botoes_data();
    void botoes();
    void fabricarEscolhaERefeita();
    void mostraModal();
    void entregarPreenchida();
    void entregarEdicaoEPesos();
};

void TstSelecEscolha::fabricarPreenchida() {
    Janela j;
    SelecFabricar& d = SelecFabricar::Unica(*j.janela);
    QCOMPARE(&SelecFabricar::Unica(*j.janela), &d);
    QCOMPARE(d.windowTitle(), QStringLiteral("Escolher produtos e qde. para fabricar"));
    d.PreenchendoFabricar();
    comum::Grade& g = *d.Tabela();
    QCOMPARE(g.MaxRows(), 2); // the input is no product to make
    QCOMPARE(Linha(g, 1, 10),
             (QStringList{"001", "0", "Viga \"T\" 20x30", "peça", "2,00", "7,00", "", "", "101", "2,00"}));
    QCOMPARE(Linha(g, 2, 10), (QStringList{"002", "0", "Laje", "m3", "0,00", "2,50", "", "", "102", "0,00"}));
    QVERIFY(g.ColunaOculta(9) && g.ColunaOculta(10));
    for (int col : {1, 3, 4, 5, 6})
        QVERIFY2(g.Travada(col, 1), qPrintable(QString::number(col)));
    QVERIFY(!g.Travada(7, 1) && !g.Travada(8, 1));
    QCOMPARE(g.Tipo(2, 1), comum::Grade::Caixa);
    // Striped: odd rows in the window colour, even ones in the button face, text black.
    QCOMPARE(g.item(0, 2)->background().color(), QApplication::palette().color(QPalette::Base));
    QCOMPARE(g.item(1, 2)->background().color(), QApplication::palette().color(QPalette::Button));
    QCOMPARE(g.item(1, 2)->foreground().color(), QColor(Qt::black));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(d.BotaoEscolha(i)->text(),
                 (QStringList{"OK", "Cancelar", "Selecionar todos", "Desmarcar todos"}).at(i));
}

// What the user types and clicks, through the grid's own editor and mouse.
void TstSelecEscolha::fabricarEdicao() {
    Janela j;
    SelecFabricar& d = SelecFabricar::Unica(*j.janela);
    d.PreenchendoFabricar();
    d.show();
    comum::Grade& g = *d.Tabela();

    Digita(g, 8, 1, QStringLiteral("2,5")); // decimal comma
    QCOMPARE(Linha(g, 1, 8).mid(1), (QStringList{"2", "Viga \"T\" 20x30", "peça", "2,00", "7,00", "", "2,50"}));
    Digita(g, 8, 1, QStringLiteral("-1")); // refused as typed, nothing lost
    QCOMPARE(j.falsos.mensagens.ultima().texto, QStringLiteral("O valor deve estar entre 0,00 e 999.999.999,99."));
    QCOMPARE(g.GetText(8, 1), QStringLiteral("2,50"));
    Digita(g, 8, 1, QStringLiteral("12"));
    QCOMPARE(g.GetText(8, 1), QStringLiteral("7,00")); // capped at what is left
    QCOMPARE(g.GetText(2, 1), QStringLiteral("1"));

    Digita(g, 7, 1, QStringLiteral("1,5")); // within the free stock: the rest is made
    QCOMPARE(g.GetText(7, 1), QStringLiteral("1,50"));
    QCOMPARE(g.GetText(8, 1), QStringLiteral("5,50"));
    Digita(g, 7, 1, QStringLiteral("6")); // above the free stock (2): takes it all, to make 0
    QCOMPARE(g.GetText(7, 1), QStringLiteral("2,00"));
    QCOMPARE(g.GetText(8, 1), QStringLiteral("0,00"));
    Digita(g, 7, 2, QStringLiteral("1")); // Laje has no free stock
    QCOMPARE(g.GetText(7, 2), QStringLiteral("0,00"));
    QCOMPARE(g.GetText(8, 2), QStringLiteral("0,00"));
    QCOMPARE(g.GetText(2, 2), QStringLiteral("0"));

    ClicaCaixa(g, 1); // ticked row cleared: to make emptied, stock kept
    QCOMPARE(g.GetText(2, 1), QStringLiteral("0"));
    QCOMPARE(g.GetText(7, 1), QStringLiteral("2,00"));
    QCOMPARE(g.GetText(8, 1), QString());
    ClicaCaixa(g, 1); // ticked: all made, stock cleared
    QCOMPARE(g.GetText(2, 1), QStringLiteral("1"));
    QCOMPARE(g.GetText(7, 1), QString());
    QCOMPARE(g.GetText(8, 1), QStringLiteral("7,00"));
    QVERIFY(!d.Ocupado);
}

// Each button clears Confirmado first; only OK with a quantity to make (0 included) sets it.
// Esc and the close box are Cancelar.
void TstSelecEscolha::botoes_data() {
    QTest::addColumn<QString>("acao");
    QTest::addColumn<bool>("confirmado");
    QTest::addColumn<bool>("visivel");
    QTest::addColumn<QString>("mensagem");
    const QString nada = QStringLiteral("Nenhum produto foi quantificado para fabricar.");
    QTest::newRow("OK with nothing") << "ok" << false << true << nada;
    QTest::newRow("OK with stock only") << "estoque ok" << false << true << nada;
    QTest::newRow("OK with a zero to make") << "zero ok" << true << false << QString();
    QTest::newRow("OK after select all") << "todos ok" << true << false << QString();
    QTest::newRow("OK after deselect all") << "todos nenhum ok" << false << true << nada;
    QTest::newRow("Cancelar") << "cancelar" << false << false << QString();
    QTest::newRow("close box") << "fechar" << false << false << QString();
    QTest::newRow("Esc") << "esc" << false << false << QString();
}

void TstSelecEscolha::botoes() {
    QFETCH(QString, acao);
    QFETCH(bool, confirmado);
    QFETCH(bool, visivel);
    QFETCH(QString, mensagem);
    Janela j;
    SelecFabricar& d = SelecFabricar::Unica(*j.janela);
    d.PreenchendoFabricar();
    d.show();
    comum::Grade& g = *d.Tabela();
    j.janela->Confirmado = true; // left set by an earlier dialog
    for (const QString& passo : acao.split(QLatin1Char(' '))) {
        if (passo == QLatin1String("ok")) d.BotaoEscolha(0)->click();
        if (passo == QLatin1String("cancelar")) d.BotaoEscolha(1)->click();
        if (passo == QLatin1String("todos")) d.BotaoEscolha(2)->click();
        if (passo == QLatin1String("nenhum")) d.BotaoEscolha(3)->click();
        if (passo == QLatin1String("fechar")) d.close();
        if (passo == QLatin1String("esc")) QTest::keyClick(&d, Qt::Key_Escape);
        if (passo == QLatin1String("estoque")) { // 1 from stock, then the box cleared: nothing to make
            Digita(g, 7, 1, QStringLiteral("1"));
            ClicaCaixa(g, 1);
        }
        if (passo == QLatin1String("zero")) Digita(g, 7, 1, QStringLiteral("5")); // all free stock, 0 to make
    }
    QCOMPARE(j.janela->Confirmado, confirmado);
    QCOMPARE(d.isVisible(), visivel);
    if (mensagem.isEmpty()) {
        QVERIFY(j.falsos.mensagens.mostradas.isEmpty());
    } else {
        QCOMPARE(j.falsos.mensagens.ultima().texto, mensagem);
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Nenhum produto escolhido"));
        QCOMPARE(j.falsos.mensagens.ultima().icone(), int(comum::vb::Information));
    }
}

// The order reads every row, values in full; a second fill forgets the first choice and shows the
// free stock as it is now.
void TstSelecEscolha::fabricarEscolhaERefeita() {
    Janela j;
    SelecFabricar& d = SelecFabricar::Unica(*j.janela);
    d.PreenchendoFabricar();
    d.show();
    comum::Grade& g = *d.Tabela();
    j.banco.executa(QStringLiteral("UPDATE VendaFabricar SET QdeFabricar = 3 - 1.0 / 3"));
    d.PreenchendoFabricar(); // 10 - 2,666... left
    Digita(g, 7, 1, QStringLiteral("1,25"));
    QList<vendas::LinhaFabricar> e = d.Escolha();
    QCOMPARE(e.size(), 2);
    QCOMPARE(e.at(0).CodigoProduto, Viga);
    QCOMPARE(e.at(0).Produto, QStringLiteral("Viga \"T\" 20x30"));
    QCOMPARE(e.at(0).Unidade, QStringLiteral("peça"));
    QCOMPARE(e.at(0).Restante, QStringLiteral("7,333333"));
    QCOMPARE(e.at(0).Reservar, QStringLiteral("1,25"));
    QCOMPARE(e.at(0).Fabricar, QStringLiteral("6,083333")); // shown as 6,08, handed over in full
    QCOMPARE(e.at(1).CodigoProduto, Laje);
    QCOMPARE(e.at(1).Reservar, QString()); // an empty cell stays empty
    QCOMPARE(e.at(1).Fabricar, QString());

    j.banco.executa(QStringLiteral("UPDATE Produtos SET SemDono = 5 WHERE CodigoProduto = ?"), {Viga});
    d.PreenchendoFabricar();
    QCOMPARE(Linha(g, 1, 10).mid(1),
             (QStringList{"0", "Viga \"T\" 20x30", "peça", "5,00", "7,33", "", "", "101", "5,00"}));
    QCOMPARE(g.GetText(2, 2), QStringLiteral("0"));
    // A sale with everything planned: an empty grid, and OK says so.
    j.banco.executa(QStringLiteral("UPDATE VendaFabricar SET QdeFabricar = 100"));
    j.banco.executa(QStringLiteral("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar) "
                                   "VALUES ((SELECT MAX(NumOrdem) FROM VendaOrdemFabrica), ?, 9)"),
                    {Laje});
    d.PreenchendoFabricar();
    QCOMPARE(g.MaxRows(), 0);
    d.BotaoEscolha(0)->click();
    QCOMPARE(j.falsos.mensagens.ultima().texto, QStringLiteral("Nenhum produto foi quantificado para fabricar."));
    QVERIFY(d.Escolha().isEmpty());
}

// Shown modally as the issue flow shows it: Mostra returns when a button hides the dialog.
void TstSelecEscolha::mostraModal() {
    Janela j;
    j.janela->Confirmado = true;
    SelecFabricar& f = SelecFabricar::Unica(*j.janela);
    f.PreenchendoFabricar();
    teste::QuandoModal([](QWidget* w) { w->close(); });
    f.Mostra();
    QVERIFY(!j.janela->Confirmado);
    QVERIFY(!f.isVisible());
    teste::QuandoModal([&f](QWidget* w) {
        QCOMPARE(w, &f);
        f.BotaoEscolha(2)->click();
        f.BotaoEscolha(0)->click();
    });
    f.Mostra();
    QVERIFY(j.janela->Confirmado);

    SelecEntregas& e = SelecEntregas::Unica(*j.janela);
    e.PreenchendoEntregas();
    teste::QuandoModal([&e](QWidget* w) {
        QCOMPARE(w, &e);
        e.BotaoEscolha(0)->click(); // nothing chosen: stays
        QVERIFY(e.isVisible());
        e.BotaoEscolha(1)->click();
    });
    e.Mostra();
    QVERIFY(!j.janela->Confirmado);
    QCOMPARE(j.falsos.mensagens.ultima().texto, QStringLiteral("Nenhum produto foi quantificado para entregar."));
}

void TstSelecEscolha::entregarPreenchida() {
    Janela j;
    SelecEntregas& d = SelecEntregas::Unica(*j.janela);
    QCOMPARE(d.windowTitle(), QStringLiteral("Escolher produtos e qde. para entregar"));
    d.PreenchendoEntregas();
    comum::Grade& g = *d.Tabela();
    QCOMPARE(g.MaxRows(), 4); // three items, the input included, and the total
    QCOMPARE(Linha(g, 1, 9),
             (QStringList{"001", "0", "Viga \"T\" 20x30", "120,50", "peça", "6,00", "", "0,00", "101"}));
    QCOMPARE(Linha(g, 2, 9), (QStringList{"002", "0", "Laje", "0,00", "m3", "2,50", "", "0,00", "102"}));
    QCOMPARE(Linha(g, 3, 9), (QStringList{"003", "0", "Cimento", "50,00", "peça", "8,00", "", "0,00", "103"}));
    QCOMPARE(Linha(g, 4, 9), (QStringList{"", "", "Peso Total", "", "", "", "", "0,00", ""}));
    QVERIFY(g.ColunaOculta(9));
    QCOMPARE(g.Tipo(2, 4), comum::Grade::Texto);
    QVERIFY(g.Travada(2, 4) && g.Travada(7, 4));
    for (int col : {1, 3, 4, 5, 6, 8})
        QVERIFY2(g.Travada(col, 1), qPrintable(QString::number(col)));
    QCOMPARE(g.item(0, 2)->background().color(), QColor(Qt::white));
    QCOMPARE(g.item(1, 2)->background().color(), QApplication::palette().color(QPalette::Button));
}

void TstSelecEscolha::entregarEdicaoEPesos() {
    Janela j;
    SelecEntregas& d = SelecEntregas::Unica(*j.janela);
    d.PreenchendoEntregas();
    d.show();
    comum::Grade& g = *d.Tabela();

    Digita(g, 7, 1, QStringLiteral("2,5"));
    QCOMPARE(g.GetText(2, 1), QStringLiteral("2"));
    QCOMPARE(g.GetText(8, 1), QStringLiteral("301,25"));
    QCOMPARE(g.GetText(8, 4), QStringLiteral("301,25"));
    Digita(g, 7, 3, QStringLiteral("9")); // capped at what is left
    QCOMPARE(g.GetText(7, 3), QStringLiteral("8,00"));
    QCOMPARE(g.GetText(2, 3), QStringLiteral("1"));
    QCOMPARE(d.PesoTotal(), 701.25);
    Digita(g, 7, 3, QStringLiteral("-2"));
    QCOMPARE(g.GetText(7, 3), QStringLiteral("8,00"));
    Digita(g, 7, 3, QStringLiteral("0")); // 0 empties it
    QCOMPARE(g.GetText(7, 3), QString());
    QCOMPARE(g.GetText(2, 3), QStringLiteral("0"));
    QCOMPARE(g.GetText(8, 4), QStringLiteral("301,25"));
    ClicaCaixa(g, 4); // the total row ticks nothing
    QCOMPARE(g.GetText(2, 4), QString());
    ClicaCaixa(g, 2); // Laje weighs nothing
    QCOMPARE(g.GetText(7, 2), QStringLiteral("2,50"));
    QCOMPARE(g.GetText(8, 2), QStringLiteral("0,00"));

    QList<vendas::LinhaEntregar> e = d.Escolha();
    QCOMPARE(e.size(), 3); // the total row is not an item
    QCOMPARE(e.at(0).Entregar, QStringLiteral("2,5"));
    QCOMPARE(e.at(0).Peso, 301.25);
    QCOMPARE(e.at(0).Unidade, QStringLiteral("peça"));
    QCOMPARE(e.at(1).Entregar, QStringLiteral("2,5"));
    QCOMPARE(e.at(2).CodigoProduto, Cimento);
    QCOMPARE(e.at(2).Entregar, QString());
    QCOMPARE(e.at(2).Peso, 0.0);

    d.BotaoEscolha(2)->click();
    QCOMPARE(Linha(g, 1, 8).mid(1), (QStringList{"1", "Viga \"T\" 20x30", "120,50", "peça", "6,00", "6,00", "723,00"}));
    QCOMPARE(g.GetText(8, 4), QStringLiteral("1.123,00"));
    d.BotaoEscolha(3)->click();
    QCOMPARE(g.GetText(8, 4), QStringLiteral("0,00"));
    QCOMPARE(g.GetText(7, 2), QString());
    QCOMPARE(g.GetText(2, 2), QStringLiteral("0"));
    d.BotaoEscolha(0)->click();
    QVERIFY(d.isVisible());
    Digita(g, 7, 2, QStringLiteral("1"));
    d.BotaoEscolha(0)->click();
    QVERIFY(j.janela->Confirmado);
    QVERIFY(!d.isVisible());
}

QTEST_MAIN(TstSelecEscolha)
#include "tst_selec_escolha.moc"
