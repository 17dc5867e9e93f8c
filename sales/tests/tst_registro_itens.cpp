// The item editor of the sales window as the user works it: the button states, the duplicate and
// completeness checks, an order's checks against its fabrication and delivery orders, removal and
// re-adding, the items total with the surcharge and the document total, the catalogue picks, the
// grid re-sorted after a save, and the keys that move between the fields.
#include "core/VB.h"
#include "tst_vendform_janela.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/ItensVendaUi.h"
#include "ui/ListaLinhas.h"
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

using comum::Moeda;
using teste::JanelaVendas;

namespace {

// The usual fixture and a catalogue: product lines Vigas and Lajes (both with a "Viga 6m" of
// their own price), the input line Areias; PED0001's fabrication orders hold 4 + 2 of Vigas'
// Viga 6m and its deliveries 3 + 2 of Laje P; the stand-alone orders (code 0) hold 213 of that
// Viga 6m and another sale's 50.
void Catalogo(comum::BancoDados& b) {
    // PED0001, looked up further down, is not inserted by this function, so the standard data has
    // to be in before anything here refers to it.
    teste::DadosPadrao(b);
    b.executa(QStringLiteral("INSERT INTO Unidades (NomeUnidade) VALUES ('m'), ('pç'), ('kg')"));
    const auto unidade = [&b](const char* nome) {
        return b.valor(QStringLiteral("SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = ?"),
                       {QString::fromUtf8(nome)});
    };
    // Returns the code of the line just inserted by reading the highest one, which holds as long
    // as codes grow with each insert and nothing else writes in between.
    const auto linha = [&b](const QString& nome, int insumo) {
        b.executa(QStringLiteral("INSERT INTO Linhas (NomeLinha, Insumo) VALUES (?, ?)"), {nome, insumo});
        return b.valor(QStringLiteral("SELECT MAX(CodigoLinha) FROM Linhas")).toLongLong();
    };
    // Unit, price and tax travel as QVariant so that an invalid one is stored as Null: that is how
    // the fixture gets a product without a price and one without a tax.
    const auto produto = [&b](qint64 l, const QString& nome, const QVariant& un, const QVariant& preco,
                              const QVariant& imposto) {
        b.executa(
            QStringLiteral("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, PrecoRezovEemImposto, Imposto) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {l, nome, un, preco, imposto});
        return b.valor(QStringLiteral("SELECT MAX(CodigoProduto) FROM Produtos")).toLongLong();
    };
    const qint64 vigas = linha(QStringLiteral("Vigas"), 0);
    const qint64 lajes = linha(QStringLiteral("Lajes"), 0);
    // The -1 marks the line as an input line: the editor offers it under the kind "Insumo", and
    // the lines stored with 0 under "Produto".
    const qint64 agregados = linha(QStringLiteral("Areias"), -1);
    const qint64 viga =
        produto(vigas, QStringLiteral("Viga 6m"), unidade("m"), QVariant::fromValue(Moeda::deInteiro(100)), 10.0);
    produto(vigas, QStringLiteral("Pilar"), unidade("pç"), QVariant::fromValue(Moeda::deInteiro(10)), 10.0);
    const qint64 laje =
        produto(lajes, QStringLiteral("Laje P"), unidade("m"), QVariant::fromValue(Moeda::deInteiro(50)), 0.0);
    // Same name as the product of Vigas, with price 80 instead of 100 and a Null tax. A lookup by
    // name alone would bring the wrong price, and a duplicate check by name alone would refuse it.
    produto(lajes, QStringLiteral("Viga 6m"), unidade("m"), QVariant::fromValue(Moeda::deInteiro(80)), QVariant());
    produto(agregados, QStringLiteral("Areia"), unidade("kg"), QVariant::fromValue(Moeda::deInteiro(30)), 0.0);
    // A Null price beside a tax of 18 shows that the tax is still taken from a product that has no
    // price.
    produto(agregados, QStringLiteral("Sem preço"), unidade("kg"), QVariant(), 18.0);

    const qint64 pedido =
        b.valor(QStringLiteral("SELECT Codigo FROM Venda WHERE NumeroDocumento = 'PED0001'")).toLongLong();
    // Two orders instead of one, so that the quantities have to be added: 5,5 is above either of
    // them but below their sum of 6, and pedido() expects it to be refused.
    for (double q : {4.0, 2.0}) {
        b.executa(QStringLiteral("INSERT INTO VendaOrdemFabrica (Codigo, NumeroDocto) VALUES (?, 'PED0001')"),
                  {pedido});
        // MAX(NumOrdem) ties the product to the order inserted just before, so the two inserts
        // have to stay paired and in this sequence.
        b.executa(QStringLiteral("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar) "
                                 "VALUES ((SELECT MAX(NumOrdem) FROM VendaOrdemFabrica), ?, ?, 0)"),
                  {viga, q});
    }
    // Code 0 is also what CodigoAtual holds for an order not yet saved. A check that searched by
    // that code would find 200 + 13 = 213 pieces and refuse a valid change. The code pedido + 1000
    // stands for a different sale.
    for (const auto& [venda, q] : {std::pair<qint64, double>{0, 200.0}, {0, 13.0}, {pedido + 1000, 50.0}}) {
        b.executa(QStringLiteral("INSERT INTO VendaOrdemFabrica (Codigo, NumeroDocto) VALUES (?, '')"), {venda});
        b.executa(QStringLiteral("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar) "
                                 "VALUES ((SELECT MAX(NumOrdem) FROM VendaOrdemFabrica), ?, ?, 0)"),
                  {viga, q});
    }
    // Again two rows to be added: 4 is more than either delivery but less than 3 + 2 = 5, so
    // lowering Laje P to 4 has to fail while 5 passes.
    for (double q : {3.0, 2.0})
        b.executa(QStringLiteral("INSERT INTO VendaEntregas (Codigo, CodigoProduto, NumeroDocto, QdeEntregue) "
                                 "VALUES (?, ?, 'PED0001', ?)"),
                  {pedido, laje, q});
}

// The record seam with the instalment rebuild counted instead of run.
class RegistroItens : public teste::RegistroGravado {
public:
    using teste::RegistroGravado::RegistroGravado;
    // Counts the rebuilds asked for. Adding items in the setup raises it too, so a test sets it to
    // 0 just before the step it measures.
    int calculos = 0;
    // Replaces the real rebuild, so no instalments are produced here; the tests can tell when and
    // how often one was asked for, not what it would yield.
    void CalculoPagto() override { ++calculos; }
};

// The background a field is painted with, read from its picture (a style sheet sets it, not the palette).
QColor Fundo(QWidget* w) {
    // The widget is rendered to an image and one pixel is read at half its width, 3 pixels from
    // the top. A border thicker than that, or text reaching that point, would be read in place of
    // the background.
    const QImage imagem = w->grab().toImage();
    return imagem.pixelColor(imagem.width() / 2, 3);
}

// Some fields are composite and give the focus to an inner editor, so a focused descendant counts
// as well. With no focused widget in the application the answer is false.
bool Focado(QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

// The window shown and active with a document in editing: a new quote, or PED0001 altered in order mode.
struct Tela {
    // Declared before v because members are initialised in declaration order and v refers to the
    // window that j holds.
    JanelaVendas j{Catalogo};
    vendas::VendForm& v = *j.janela;
    // Not owned: DefineRegistro takes the record over, and this pointer is good for as long as the
    // window keeps that record.
    RegistroItens* r = nullptr;

    // Builds the window up to the point where the item buttons can be used. The sequence matters:
    // the counting record goes in first, the screen is cleared next, and only then do editing,
    // mode and document code get their values.
    explicit Tela(bool pedido = false) {
        v.show();
        // A window that is not active gives a warning and the test goes on; the checks that wait
        // for the focus are the ones that depend on it.
        if (!QTest::qWaitForWindowActive(&v)) qWarning("the window did not become active");
        auto novo = std::make_unique<RegistroItens>(v);
        // Taken before the move below, which leaves novo empty.
        r = novo.get();
        v.DefineRegistro(std::move(novo));
        // A clean screen, as a new document starts (the record shown was loaded into it).
        v.LimpandoCampos();
        v.LimpandoListas();
        // True starts a new document, false alters an existing one.
        r->Edita(!pedido);
        v.ModoPedido = pedido;
        // This code decides whose fabrication and delivery orders the item checks look at; 0
        // stands for a document not yet saved.
        v.CodigoAtual =
            pedido ? j.banco.valor(QStringLiteral("SELECT Codigo FROM Venda WHERE NumeroDocumento = 'PED0001'"))
                         .toLongLong()
                   : 0;
        // Tab 2 holds the item fields and the grid. It has to be the one shown, since the tests
        // click in the grid and expect fields to take the focus.
        v.Pasta()->DefineAtual(2);
    }
    vendas::ItensVendaUi& itens() const { return r->itens(); }
    comum::ListaLinhas* lista() const { return v.ListaProd(); }
    void clica(int botao) const { v.BotaoProd(botao)->click(); }
    // Has to go from kind to quantity: picking a kind empties the line, the product and the
    // quantity, and picking another line empties the product. A quantity written first would be
    // lost.
    void preenche(const QString& tipo, const QString& linha, const QString& produto, const QString& qde) const {
        v.Combo(0)->DefineTexto(tipo);
        v.Combo(1)->DefineTexto(linha);
        v.Combo(2)->DefineTexto(produto);
        v.QdeProd()->DefineTexto(qde);
    }
    // "Novo Item", the fields, "Gravar Item".
    void item(const QString& tipo, const QString& linha, const QString& produto, const QString& qde) const {
        // The same button serves twice: it opens the item here and, having become "Gravar Item",
        // saves it below. The editor must be closed on entry, otherwise this first click would
        // save the open item.
        clica(0);
        preenche(tipo, linha, produto, qde);
        clica(0);
    }
    // Column 0 is the product and column 9 its line. Without a line name the first row with that
    // product wins, so the line has to be given when "Viga 6m" may be there twice. The result is
    // -1 when no row matches.
    int linhaDe(const QString& produto, const QString& nomeLinha = {}) const {
        for (int i = 0; i < lista()->ListCount(); ++i)
            if (lista()->ColList(0, i) == produto && (nomeLinha.isEmpty() || lista()->ColList(9, i) == nomeLinha))
                return i;
        return -1;
    }
    // A click on the row, as the user chooses it.
    void escolhe(int linha) const {
        // A real click on the viewport, so that the grid's own selection handling runs. The row
        // must exist and be in view, because the click goes to the centre of its first cell.
        const QRect celula = lista()->visualRect(lista()->model()->index(linha, 0));
        QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {}, celula.center());
    }
    // Titles of the messages shown since the window was built, oldest first. A comparison with the
    // whole list therefore also proves that no other message appeared.
    QStringList titulos() const {
        QStringList t;
        for (const auto& m : j.falsos.mensagens.mostradas)
            t << m.titulo;
        return t;
    }
    // The entries of a combo count from 1, unlike the rows of the grid, which count from 0.
    QStringList lista(comum::CaixaEntrada* c) const {
        QStringList l;
        for (int i = 1; i <= c->Quantidade(); ++i)
            l << c->Item(i);
        return l;
    }
};

} // namespace

// Each slot, and each data row of a slot, builds its own Tela, so items, messages and the rebuild
// count do not carry over. The flags in comum::programa() are reached through a global function,
// so a test that changes one puts it back.
class TstRegistroItens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void estados();
    void duplicado_data();
    void duplicado();
    void campoEmBranco_data();
    void campoEmBranco();
    void pedido_data();
    void pedido();
    void exclusaoEReinclusao();
    void totais_data();
    void totais();
    void totalForaDaEdicao();
    void escolhas();
    void gradeReordenada();
    void teclas_data();
    void teclas();
};

// Walks one window through idle, new item, cancel, saved row and double click. The steps build on
// one another: the row saved half way is the one that the selection and double-click checks use.
void TstRegistroItens::estados() {
    Tela t;
    vendas::VendForm& v = t.v;
    // The idle state in one place, to be checked after every way back to it. A failed check
    // returns from the lambda only, so the slot itself carries on with its next step.
    const auto ocioso = [&] {
        QCOMPARE(v.BotaoProd(0)->text(), QStringLiteral("Novo Item"));
        QCOMPARE(v.BotaoProd(1)->text(), QStringLiteral("Alterar Item"));
        QVERIFY(!v.BotaoProd(2)->isHidden());
        QVERIFY(!t.itens().Aberto());
        QVERIFY(!t.lista()->SomenteLeitura());
        // Custo(1), the item value, is not in this list; the colour check below does include it.
        for (QWidget* w : std::initializer_list<QWidget*>{v.Combo(0), v.Combo(1), v.Combo(2), v.UnidProd(),
                                                          v.ImpostoDireto(), v.QdeProd(), v.Custo(0)})
            QVERIFY(!w->isEnabled());
        // Idle fields take the button colour and open ones the base colour. For the tax, the inner
        // editor is read, because that is the part that paints the background.
        for (QWidget* w :
             std::initializer_list<QWidget*>{v.Custo(0), v.Custo(1), v.QdeProd(), v.ImpostoDireto()->editor()})
            QCOMPARE(Fundo(w), QApplication::palette().color(QPalette::Button));
    };
    QCOMPARE(v.BotaoProd(0)->toolTip(), QStringLiteral("Inserir lançamento"));
    QCOMPARE(v.BotaoProd(1)->toolTip(), QStringLiteral("Alterar lançamento selecionado"));
    QCOMPARE(v.BotaoProd(2)->toolTip(), QStringLiteral("Excluir lançamento(s) selecionado(s)"));
    ocioso();

    // An empty grid: altering and removing do nothing.
    t.clica(1);
    t.clica(2);
    ocioso();
    QVERIFY(t.j.mensagens().isEmpty());

    // "Novo Item" opens the fields, locks the grid and offers the units as they stand.
    t.clica(0);
    QCOMPARE(v.BotaoProd(0)->text(), QStringLiteral("Gravar Item"));
    QCOMPARE(v.BotaoProd(1)->text(), QStringLiteral("Cancelar"));
    QVERIFY(v.BotaoProd(2)->isHidden());
    QVERIFY(t.itens().Aberto());
    // Tells a new item from an altered one; it is checked to be false after a save and again when
    // a double click opens an existing row.
    QVERIFY(v.NovoItem);
    QVERIFY(t.lista()->SomenteLeitura());
    QVERIFY(v.Custo(0)->isEnabled() && v.ImpostoDireto()->isEnabled() && v.Combo(2)->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{v.Custo(0), v.Custo(1), v.QdeProd(), v.ImpostoDireto()->editor()})
        QCOMPARE(Fundo(w), QApplication::palette().color(QPalette::Base));
    QVERIFY(t.lista(v.UnidProd()).contains(QStringLiteral("pç")));
    // The focus may arrive through the event loop after the click returns, so it is waited for
    // instead of read once.
    QTRY_VERIFY(Focado(v.Combo(0)));

    // Cancelling the new item on an empty grid empties the fields.
    t.preenche(QStringLiteral("Produto"), QStringLiteral("Vigas"), QStringLiteral("Viga 6m"), QStringLiteral("2"));
    // Button 1 reads "Cancelar" while an item is open, so this drops what was just typed.
    t.clica(1);
    ocioso();
    for (comum::CaixaEntrada* c : {v.Combo(1), v.Combo(2), v.UnidProd()})
        QCOMPARE(c->Texto(), QString());
    QVERIFY(v.QdeProd()->EstaVazio() && v.Custo(0)->EstaVazio() && v.Custo(1)->EstaVazio());
    QCOMPARE(t.lista()->ListCount(), 0);

    // With a row but none selected, "Alterar Item" stays idle.
    t.item(QStringLiteral("Produto"), QStringLiteral("Vigas"), QStringLiteral("Viga 6m"), QStringLiteral("2"));
    QCOMPARE(t.lista()->ListCount(), 1);
    QVERIFY(!v.NovoItem);
    // Saving leaves the saved row selected, as gradeReordenada() checks, so the selection has to
    // be cleared to reach this case.
    t.lista()->LimpaSelecao();
    t.clica(1);
    ocioso();

    // A double click opens the row only while the document is edited; a click records the row chosen.
    const QRect celula = t.lista()->visualRect(t.lista()->model()->index(0, 0));
    // Set to a value that no row has, so that the 0 read after the click can only come from the
    // click.
    v.LinhaProd = -1;
    t.escolhe(0);
    QCOMPARE(v.LinhaProd, 0);
    // This flag says whether the document is being edited. With it off, the same double click on
    // the same row must leave the editor idle.
    comum::programa().EstaInserindo = false;
    QTest::mouseDClick(t.lista()->viewport(), Qt::LeftButton, {}, celula.center());
    ocioso();
    // Restored before the second double click, which has to open the row, and so that the flag is
    // not left off for the tests that follow.
    comum::programa().EstaInserindo = true;
    QTest::mouseDClick(t.lista()->viewport(), Qt::LeftButton, {}, celula.center());
    QCOMPARE(v.BotaoProd(1)->text(), QStringLiteral("Cancelar"));
    QVERIFY(!v.NovoItem);
    QCOMPARE(v.Combo(2)->Texto(), QStringLiteral("Viga 6m"));
    QCOMPARE(v.QdeProd()->Valor(), 2.0);
}

// The grid starts with Viga 6m of Vigas and Laje P of Lajes. An item counts as a duplicate when
// product and line both match another row; the quantity plays no part.
void TstRegistroItens::duplicado_data() {
    QTest::addColumn<QString>("altera");   // the row opened with "Alterar Item"; empty for "Novo Item"
    QTest::addColumn<QStringList>("item"); // kind, line, product, quantity
    QTest::addColumn<bool>("recusado");
    QTest::addColumn<int>("linhas");

    QTest::newRow("a new item already in the grid")
        << QString() << QStringList{"Produto", "Vigas", "Viga 6m", "5"} << true << 2;
    // Accepted as a third row, since the line differs although the name is the same.
    QTest::newRow("the same product name in another line")
        << QString() << QStringList{"Produto", "Lajes", "Viga 6m", "5"} << false << 3;
    // The row being altered must not be taken for a duplicate of itself, or no item could be saved
    // under its own name.
    QTest::newRow("an altered item under its own names")
        << "Laje P" << QStringList{"Produto", "Lajes", "Laje P", "7"} << false << 2;
    QTest::newRow("an altered item renamed to another row's")
        << "Laje P" << QStringList{"Produto", "Vigas", "Viga 6m", "7"} << true << 2;
}

void TstRegistroItens::duplicado() {
    QFETCH(QString, altera);
    QFETCH(QStringList, item);
    QFETCH(bool, recusado);
    QFETCH(int, linhas);
    Tela t;
    vendas::VendForm& v = t.v;
    t.item(QStringLiteral("Produto"), QStringLiteral("Vigas"), QStringLiteral("Viga 6m"), QStringLiteral("1"));
    t.item(QStringLiteral("Produto"), QStringLiteral("Lajes"), QStringLiteral("Laje P"), QStringLiteral("2"));
    // Copy of the rows before the attempt; a refused save must leave them exactly so, quantities
    // included.
    const QStringList antes = t.itens().editor().Linhas();
    if (altera.isEmpty()) {
        // Nothing selected before: the cancelled item shows the row selected then, the duplicate.
        t.lista()->LimpaSelecao();
        t.clica(0);
    } else {
        // The grid is sorted, so the row is looked up by product instead of assumed from the order
        // in which the items were added.
        t.escolhe(t.linhaDe(altera));
        t.clica(1);
    }
    t.preenche(item[0], item[1], item[2], item[3]);
    t.clica(0);

    // Closed in both outcomes: a duplicate ends the editing, unlike a missing field or a failed
    // order check, which keep the item open.
    QVERIFY(!t.itens().Aberto());
    QCOMPARE(t.lista()->ListCount(), linhas);
    if (recusado) {
        QCOMPARE(t.titulos(), QStringList{"Item já existente"});
        QCOMPARE(t.j.mensagens().value(0),
                 QStringLiteral("Este item já se encontra cadastrado.\r\nRecomenda alterar o item existente. "));
        QCOMPARE(t.itens().editor().Linhas(), antes);
        QVERIFY(!t.lista()->SomenteLeitura());
        if (altera.isEmpty()) {
            // After the refusal the existing item is selected and shown, ready for the user to
            // alter it as the message recommends.
            QVERIFY(t.lista()->Selected(t.linhaDe(QStringLiteral("Viga 6m"), QStringLiteral("Vigas"))));
            QCOMPARE(v.Combo(2)->Texto(), QStringLiteral("Viga 6m"));
            QCOMPARE(v.Combo(1)->Texto(), QStringLiteral("Vigas"));
        }
    } else {
        QVERIFY(t.j.mensagens().isEmpty());
        // Product and line are both needed here, because after the accepted new item two rows are
        // called "Viga 6m".
        const int r = t.linhaDe(item[2], item[1]);
        QVERIFY(r >= 0);
        QCOMPARE(t.lista()->ColList(2, r), item[3]);
    }
}

// The expected field is the position of the first blank one in the order kind, line, product,
// unit, quantity, unit price, counted from 0. Unit and price come with the product, so they are
// blank only when a row blanks them on purpose.
void TstRegistroItens::campoEmBranco_data() {
    QTest::addColumn<int>("preenchidos"); // kind, line, product and quantity typed, in that order
    QTest::addColumn<QStringList>("brancos");
    QTest::addColumn<int>("campo"); // -1: the item is saved
    QTest::newRow("nothing typed") << 0 << QStringList{} << 0;
    QTest::newRow("kind only") << 1 << QStringList{} << 1;
    QTest::newRow("kind and line") << 2 << QStringList{} << 2;
    QTest::newRow("unit blanked") << 4 << QStringList{"unidade"} << 3;
    QTest::newRow("quantity not typed") << 3 << QStringList{} << 4;
    QTest::newRow("unit price blanked") << 4 << QStringList{"preco"} << 5;
    // Positions 4 and 5 are both missing and the lower one is reported, which fixes the order of
    // the checks.
    QTest::newRow("quantity and price blank: the quantity first") << 3 << QStringList{"preco"} << 4;
    // A typed 0 is a value and not a blank, so the item is saved.
    QTest::newRow("quantity 0 is a quantity") << 4 << QStringList{"zero"} << -1;
    // Spaces alone count as blank.
    QTest::newRow("a unit of blanks") << 4 << QStringList{"unidade-espacos"} << 3;
}

void TstRegistroItens::campoEmBranco() {
    QFETCH(int, preenchidos);
    QFETCH(QStringList, brancos);
    QFETCH(int, campo);
    Tela t;
    vendas::VendForm& v = t.v;
    t.clica(0);
    const QStringList textos = {"Produto", "Vigas", "Viga 6m"};
    // Capped at 3 because a count of 4 stands for the quantity too, which is written separately
    // below.
    for (int i = 0; i < qMin(preenchidos, 3); ++i)
        v.Combo(i)->DefineTexto(textos[i]);
    if (preenchidos >= 4)
        v.QdeProd()->DefineTexto(brancos.contains("zero") ? QStringLiteral("0") : QStringLiteral("3"));
    // The blanking has to come after the product is chosen, since that choice fills in the unit
    // and the price.
    if (brancos.contains("unidade")) v.UnidProd()->DefineTexto(QString());
    if (brancos.contains("unidade-espacos")) v.UnidProd()->DefineTexto(QStringLiteral("   "));
    if (brancos.contains("preco")) v.Custo(0)->Limpa();
    // The check is asked directly first, for its bare answer; the button further down then has to
    // act on the same answer.
    QCOMPARE(t.itens().PodeGravarProd(), campo);

    // Leaves the item tab on purpose: a refused save has to bring tab 2 back before it can put the
    // focus in the missing field.
    v.Pasta()->DefineAtual(0);
    t.clica(0);
    if (campo < 0) {
        QVERIFY(t.j.mensagens().isEmpty());
        QCOMPARE(t.lista()->ListCount(), 1);
        QVERIFY(!t.itens().Aberto());
        return;
    }
    QCOMPARE(t.titulos(), QStringList{"Gravar ou Cancelar"});
    QCOMPARE(t.j.mensagens().value(0),
             QStringLiteral("Falta completar os dados aqui.\rÉ conveniente preenchê-los, ou\rcancelar a operação."));
    QCOMPARE(t.j.falsos.mensagens.ultima().icone(), int(comum::vb::Information));
    QVERIFY(t.itens().Aberto());
    QCOMPARE(t.lista()->ListCount(), 0);
    QCOMPARE(v.Pasta()->Atual(), 2);
    // Same order as the positions returned by PodeGravarProd(), so campo picks the control
    // directly; the two must change together.
    QWidget* const campos[] = {v.Combo(0), v.Combo(1), v.Combo(2), v.UnidProd(), v.QdeProd(), v.Custo(0)};
    QTRY_VERIFY(Focado(campos[campo]));
    // What was typed stays.
    if (preenchidos >= 3) QCOMPARE(v.Combo(2)->Texto(), QStringLiteral("Viga 6m"));
}

// For PED0001 the limits are 4 + 2 = 6 for Viga 6m and 3 + 2 = 5 for Laje P. The rows test the
// limit itself, which passes, and a value below it, which does not.
void TstRegistroItens::pedido_data() {
    QTest::addColumn<bool>("pedido");
    QTest::addColumn<bool>("novo");       // an order not yet saved (no code) instead of PED0001
    QTest::addColumn<QString>("produto"); // a row of the grid (Viga 6m and Pilar of Vigas, Laje P of Lajes)
    QTest::addColumn<QString>("qde");     // the new quantity; empty: the row is removed
    QTest::addColumn<QString>("titulo");  // the message shown
    QTest::addColumn<bool>("feito");

    const QString fabMaior = QStringLiteral("Existência de Ordem de Fabr. à maior");
    const QString entMaior = QStringLiteral("Existência de Ordem de Entrega à maior");
    QTest::newRow("lowered to what the fabrication orders hold") << true << false << "Viga 6m"
                                                                 << "6" << QString() << true;
    QTest::newRow("lowered below the fabrication orders") << true << false << "Viga 6m"
                                                          << "5,5" << fabMaior << false;
    QTest::newRow("raised above them") << true << false << "Viga 6m"
                                       << "12" << QString() << true;
    QTest::newRow("lowered to what the delivery orders hold") << true << false << "Laje P"
                                                              << "5" << QString() << true;
    QTest::newRow("lowered below the delivery orders") << true << false << "Laje P"
                                                       << "4" << entMaior << false;
    // The quantity 1 is far below the 6 in the fabrication orders, and it passes because a quote
    // is not held to them.
    QTest::newRow("a quote checks nothing") << false << false << "Viga 6m"
                                            << "1" << QString() << true;
    QTest::newRow("removing a product of a fabrication order")
        << true << false << "Viga 6m" << QString() << QStringLiteral("Produto existente em Ord. de Fabricação")
        << false;
    QTest::newRow("removing a product of a delivery order")
        << true << false << "Laje P" << QString() << QStringLiteral("Produto existente em Ord. de Entrega") << false;
    // A new order has no orders of its own: the stand-alone ones and another sale's never count.
    QTest::newRow("a new order: lowered below what the other orders hold") << true << true << "Viga 6m"
                                                                           << "2" << QString() << true;
    QTest::newRow("a new order: a product delivered elsewhere") << true << true << "Laje P"
                                                                << "1" << QString() << true;
    // "Exclusão" is the title of the question before a removal. No answer is queued for it here,
    // and the reply of the fake message box lets the removal go ahead.
    QTest::newRow("a new order: removing a product of other orders")
        << true << true << "Viga 6m" << QString() << QStringLiteral("Exclusão") << true;
    QTest::newRow("removing a product in no order")
        << true << false << "Pilar" << QString() << QStringLiteral("Exclusão") << true;
    QTest::newRow("removing from a quote")
        << false << false << "Viga 6m" << QString() << QStringLiteral("Exclusão") << true;
}

void TstRegistroItens::pedido() {
    QFETCH(bool, pedido);
    QFETCH(bool, novo);
    QFETCH(QString, produto);
    QFETCH(QString, qde);
    QFETCH(QString, titulo);
    QFETCH(bool, feito);
    // Order mode and PED0001's code are set for the quote rows as well. Those rows switch only
    // ModoPedido later on, so it is the mode, and not a missing code, that keeps the checks from
    // running.
    Tela t(true);
    vendas::VendForm& v = t.v;
    // Done before any item goes in, so that the whole case runs as an unsaved order.
    if (novo) v.CodigoAtual = 0;
    // The items go in under the checks too: 10 of each is more than the orders hold.
    t.item(QStringLiteral("Produto"), QStringLiteral("Vigas"), QStringLiteral("Viga 6m"), QStringLiteral("10"));
    t.item(QStringLiteral("Produto"), QStringLiteral("Lajes"), QStringLiteral("Laje P"), QStringLiteral("10"));
    t.item(QStringLiteral("Produto"), QStringLiteral("Vigas"), QStringLiteral("Pilar"), QStringLiteral("1"));
    QVERIFY(t.j.mensagens().isEmpty());
    QCOMPARE(t.lista()->ListCount(), 3);
    // Switched after the three items are in place, so every case starts from the same grid.
    v.ModoPedido = pedido;
    const int r = t.linhaDe(produto);
    // The row carries its index into VetorProd, which differs from its position in the grid.
    // Sorted by name, Viga 6m is in row 2, but as the first item added it has index 1.
    const int k = comum::IndiceDaLinha(t.lista()->List(r));
    const double antes = t.r->VetorProd[k].QdeComprada;
    t.escolhe(r);

    if (qde.isEmpty()) {
        t.clica(2);
        QCOMPARE(t.titulos(), QStringList{titulo});
        QCOMPARE(t.lista()->ListCount(), feito ? 2 : 3);
        QCOMPARE(t.r->VetorProd[k].QdeComprada, feito ? 0.0 : antes);
        // The upper bound stays at 3 even after a removal: the element is kept with quantity 0 so
        // that the indices written in the other rows remain valid.
        QCOMPARE(t.r->VetorProd.UBound(), 3);
        return;
    }
    t.clica(1);
    v.QdeProd()->DefineTexto(qde);
    t.clica(0);
    // An empty title in the data means that no message at all may appear.
    QCOMPARE(t.titulos(), titulo.isEmpty() ? QStringList{} : QStringList{titulo});
    QCOMPARE(t.itens().Aberto(), !feito);
    // The typed text uses a decimal comma, so it is converted before the comparison; after a
    // refusal the stored quantity must be the earlier one.
    QCOMPARE(t.r->VetorProd[k].QdeComprada, feito ? comum::NumeroBR(qde) : antes);
    if (!feito) QCOMPARE(v.QdeProd()->Texto(), qde); // the open item keeps what was typed
}

void TstRegistroItens::exclusaoEReinclusao() {
    Tela t;
    vendas::VendForm& v = t.v;
    // With a factor of 1,1 the surcharge is 10 % of the items total, so it can be seen to follow
    // each removal.
    t.r->FatorK = 1.1;
    t.item(QStringLiteral("Produto"), QStringLiteral("Vigas"), QStringLiteral("Viga 6m"), QStringLiteral("1"));
    t.item(QStringLiteral("Produto"), QStringLiteral("Lajes"), QStringLiteral("Laje P"), QStringLiteral("2"));
    // Viga 6m gives 1 x 100 plus 10 % = 110, and Laje P gives 2 x 50 without tax = 100.
    QCOMPARE(v.Custo(2)->ValorMoeda(), Moeda::deInteiro(210));

    // Answered No: nothing changes.
    t.j.falsos.mensagens.respostas.enqueue(comum::vb::No);
    t.escolhe(t.linhaDe(QStringLiteral("Viga 6m")));
    t.clica(2);
    QCOMPARE(t.j.mensagens(), QStringList{"Deseja excluir o lançamento de Viga 6m?"});
    QCOMPARE(t.j.falsos.mensagens.ultima().estilo,
             int(comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton1));
    QCOMPARE(t.lista()->ListCount(), 2);

    // Yes: the element stays with 0, the first remaining row is shown, the total follows.
    t.escolhe(t.linhaDe(QStringLiteral("Viga 6m")));
    t.clica(2);
    QCOMPARE(t.lista()->ListCount(), 1);
    QCOMPARE(t.r->VetorProd.UBound(), 2);
    QCOMPARE(t.r->VetorProd[1].QdeComprada, 0.0);
    QVERIFY(t.r->VetorProd[1].ValorItem.zero());
    QCOMPARE(t.r->VetorProd[1].NomeProduto, QStringLiteral("Viga 6m"));
    QCOMPARE(v.Custo(2)->ValorMoeda(), Moeda::deInteiro(100));
    // Ten per cent of the 100 that remain.
    QCOMPARE(v.Acrescimo()->ValorMoeda(), Moeda::deInteiro(10));
    QVERIFY(t.lista()->Selected(0));
    QCOMPARE(v.Combo(2)->Texto(), QStringLiteral("Laje P"));

    // Added again, the product takes the next index; the removed element is not reused.
    t.item(QStringLiteral("Produto"), QStringLiteral("Vigas"), QStringLiteral("Viga 6m"), QStringLiteral("3"));
    QCOMPARE(t.r->VetorProd.UBound(), 3);
    QCOMPARE(comum::IndiceDaLinha(t.lista()->List(t.linhaDe(QStringLiteral("Viga 6m")))), 3);
    // Vivas() leaves out element 1, which is still stored but has been removed.
    QCOMPARE(t.r->VetorProd.Vivas(), (QList<int>{2, 3}));
    // 3 x 100 plus 10 % = 330, and the 100 of Laje P.
    QCOMPARE(v.Custo(2)->ValorMoeda(), Moeda::deInteiro(430));

    // The last rows removed: an empty grid, the fields and the kind blank, the sums 0.
    for (int i = 0; i < 2; ++i) {
        t.escolhe(0);
        t.clica(2);
    }
    QCOMPARE(t.lista()->ListCount(), 0);
    QCOMPARE(v.Combo(0)->Texto(), QString());
    QCOMPARE(v.Combo(2)->Texto(), QString());
    QVERIFY(v.QdeProd()->EstaVazio());
    // The sum has to show a zero and not go blank, which is why both the value and the emptiness
    // are checked.
    QVERIFY(v.Custo(2)->ValorMoeda().zero() && !v.Custo(2)->EstaVazio());
    QVERIFY(v.Acrescimo()->ValorMoeda().zero());
    QCOMPARE(t.r->VetorProd.UBound(), 3);
}

// The document total is items + surcharge + freight - discount. With a factor K other than 0 the
// surcharge is items x (K - 1) and overwrites the preset 3; with K 0 the preset stays.
void TstRegistroItens::totais_data() {
    QTest::addColumn<double>("fatorK");
    QTest::addColumn<bool>("remove"); // the only item removed afterwards
    QTest::addColumn<qint64>("soma"); // in cents, as the next two
    QTest::addColumn<qint64>("acrescimo");
    QTest::addColumn<qint64>("total");
    // Presets: surcharge 3, freight 10, discount 5; the item is 2 x 100 with 10 % tax.
    QTest::newRow("K 1,05: the surcharge follows the sum")
        << 1.05 << false << qint64(22000) << qint64(1100) << qint64(23600);
    // 220 x 0,0333 = 7,326, rounded to 7,33 before it is added: 220 + 7,33 + 10 - 5 = 232,33.
    QTest::newRow("K 1,0333: the surcharge in whole cents")
        << 1.0333 << false << qint64(22000) << qint64(733) << qint64(23233);
    QTest::newRow("K 0: the surcharge stays") << 0.0 << false << qint64(22000) << qint64(300) << qint64(22800);
    // Nothing is left of items and surcharge, so the total is freight less discount, 10 - 5 = 5.
    QTest::newRow("K 1,05, the only item removed") << 1.05 << true << qint64(0) << qint64(0) << qint64(500);
    QTest::newRow("K 0, the only item removed") << 0.0 << true << qint64(0) << qint64(300) << qint64(800);
}

void TstRegistroItens::totais() {
    QFETCH(double, fatorK);
    QFETCH(bool, remove);
    QFETCH(qint64, soma);
    QFETCH(qint64, acrescimo);
    QFETCH(qint64, total);
    Tela t;
    vendas::VendForm& v = t.v;
    // Set before the first item, since the surcharge is worked out when the items total changes.
    t.r->FatorK = fatorK;
    v.Acrescimo()->DefineValor(Moeda::deInteiro(3));
    v.Frete()->DefineValor(Moeda::deInteiro(10));
    v.Custo(3)->DefineValor(Moeda::deInteiro(5));
    // 3 + 10 - 5: the total follows the surcharge, freight and discount fields even before there
    // is an item.
    QCOMPARE(v.Custo(4)->ValorMoeda(), Moeda::deInteiro(8));
    t.item(QStringLiteral("Produto"), QStringLiteral("Vigas"), QStringLiteral("Viga 6m"), QStringLiteral("2"));
    if (remove) {
        t.escolhe(0);
        t.clica(2);
    }
    // The presets and the first item have already asked for rebuilds; from here on, only the steps
    // below are counted.
    t.r->calculos = 0;
    // Re-saving the item unchanged moves no total and rebuilds nothing.
    if (!remove) {
        t.escolhe(0);
        t.clica(1);
        t.clica(0);
        QCOMPARE(t.r->calculos, 0);
    }
    QCOMPARE(v.Custo(2)->ValorMoeda(), Moeda::deCentavos(soma));
    QCOMPARE(v.Acrescimo()->ValorMoeda(), Moeda::deCentavos(acrescimo));
    QCOMPARE(v.Custo(4)->ValorMoeda(), Moeda::deCentavos(total));

    // Another item: the new total rebuilds the instalments once, with sum and surcharge both in.
    t.item(QStringLiteral("Produto"), QStringLiteral("Lajes"), QStringLiteral("Laje P"), QStringLiteral("1"));
    // A new item changes the sum and, when K is not 0, the surcharge as well. Together they may
    // cause a single rebuild, made when both values are in.
    QCOMPARE(t.r->calculos, 1);
    const Moeda novaSoma = Moeda::deCentavos(soma) + Moeda::deInteiro(50);
    // The expected surcharge is worked out afresh from the new sum. For K 1,0333 the sum is 220 +
    // 50 = 270, and 270 x 0,0333 = 8,991 gives 8,99. The final 5 in the check below is freight
    // less discount.
    const Moeda novoAcrescimo =
        fatorK != 0 ? novaSoma.vezes(fatorK - 1).arredondadoCentavos() : Moeda::deCentavos(acrescimo);
    QCOMPARE(v.Custo(4)->ValorMoeda(), novaSoma + novoAcrescimo + Moeda::deInteiro(5));
}

// The total follows its fields while the document is in editing. Outside it, values written into
// the fields, as when a record is shown, must neither change the total nor ask for a rebuild.
void TstRegistroItens::totalForaDaEdicao() {
    Tela t;
    vendas::VendForm& v = t.v;
    t.item(QStringLiteral("Produto"), QStringLiteral("Vigas"), QStringLiteral("Viga 6m"), QStringLiteral("1"));
    QCOMPARE(v.Custo(4)->ValorMoeda(), Moeda::deInteiro(110));
    // Ends the editing; the four fields written next must leave the total at 110.
    t.r->Gravando(1);
    t.r->calculos = 0;
    for (comum::CampoNumero* c : {v.Custo(3), v.Frete(), v.Acrescimo(), v.Custo(2)})
        c->DefineValor(Moeda::deInteiro(7));
    QCOMPARE(v.Custo(4)->ValorMoeda(), Moeda::deInteiro(110));
    QCOMPARE(t.r->calculos, 0);

    t.r->Edita(false);
    // Back in editing, one changed field is enough to work out the total again from all four,
    // including the values of 7 written while it was not followed: 7 + 7 + 7 - 20 = 1. The 20 has
    // to differ from the 7 already there, or nothing would change.
    v.Custo(3)->DefineValor(Moeda::deInteiro(20));
    QCOMPARE(v.Custo(4)->ValorMoeda(), Moeda::deInteiro(7 + 7 + 7 - 20));
    QCOMPARE(t.r->calculos, 1);
    // Written with the value it holds: no change, no rebuild.
    v.Custo(3)->DefineValor(Moeda::deInteiro(20));
    QCOMPARE(t.r->calculos, 1);
}

// Follows the three dependent picks on one open item: the kind fills the list of lines, the line
// fills the list of products, and the product brings unit, price and tax. Each check relies on the
// choices made before it.
void TstRegistroItens::escolhas() {
    Tela t;
    vendas::VendForm& v = t.v;
    t.clica(0);

    v.Combo(0)->DefineTexto(QStringLiteral("Produto"));
    // Sorted by name, not in the order of insertion, and without the input line.
    QCOMPARE(t.lista(v.Combo(1)), (QStringList{"Lajes", "Vigas"}));
    QCOMPARE(v.Combo(2)->Quantidade(), 0);
    v.Combo(1)->DefineTexto(QStringLiteral("Lajes"));
    QCOMPARE(t.lista(v.Combo(2)), (QStringList{"Laje P", "Viga 6m"}));
    // One product name in two lines: the chosen line's, a Null tax as 0.
    v.Combo(2)->DefineTexto(QStringLiteral("Viga 6m"));
    QCOMPARE(v.Custo(0)->ValorMoeda(), Moeda::deInteiro(80));
    QCOMPARE(v.ImpostoDireto()->Texto(), QStringLiteral("0"));
    QCOMPARE(v.UnidProd()->Texto(), QStringLiteral("m"));
    // Changing the line drops the product and what came with it, even though the new line has a
    // product of the same name.
    v.Combo(1)->DefineTexto(QStringLiteral("Vigas"));
    QCOMPARE(v.Combo(2)->Texto(), QString());
    QVERIFY(v.Custo(0)->EstaVazio());
    QCOMPARE(v.UnidProd()->Texto(), QString());
    QCOMPARE(t.lista(v.Combo(2)), (QStringList{"Pilar", "Viga 6m"}));
    v.Combo(2)->DefineTexto(QStringLiteral("Viga 6m"));
    QCOMPARE(v.Custo(0)->ValorMoeda(), Moeda::deInteiro(100));
    QCOMPARE(v.ImpostoDireto()->Texto(), QStringLiteral("10"));
    // A product typed that the line does not list brings nothing.
    v.Combo(2)->DefineTexto(QStringLiteral("Laje P"));
    // The price is still that of the last product found, because the unknown name leaves the
    // fields as they were.
    QCOMPARE(v.Custo(0)->ValorMoeda(), Moeda::deInteiro(100));

    // 2,5 x 10 with 10 % tax is 27,50; the tax alone changes nothing; no quantity gives 0.
    v.Combo(2)->DefineTexto(QStringLiteral("Pilar"));
    v.QdeProd()->DefineTexto(QStringLiteral("2,5"));
    QCOMPARE(v.Custo(1)->ValorMoeda(), Moeda::deCentavos(2750));
    QCOMPARE(v.Custo(1)->Texto(), QStringLiteral("27,50"));
    // The new tax is not applied at once; it enters with the next change of price or quantity.
    // Below, a price of 20 gives 2,5 x 20 = 50 plus 50 % = 75.
    v.ImpostoDireto()->DefineTexto(QStringLiteral("50"));
    QCOMPARE(v.Custo(1)->ValorMoeda(), Moeda::deCentavos(2750));
    v.Custo(0)->DefineValor(Moeda::deInteiro(20));
    QCOMPARE(v.Custo(1)->ValorMoeda(), Moeda::deInteiro(75));
    v.QdeProd()->Limpa();
    QVERIFY(v.Custo(1)->ValorMoeda().zero());

    // Picking a kind empties the line and product lists and every field but the kind.
    v.QdeProd()->DefineTexto(QStringLiteral("4"));
    v.Combo(0)->DefineTexto(QStringLiteral("Insumo"));
    // Tests for single names instead of the whole list, so other input lines may be present.
    QVERIFY(t.lista(v.Combo(1)).contains(QStringLiteral("Areias")));
    QVERIFY(!t.lista(v.Combo(1)).contains(QStringLiteral("Vigas")));
    QCOMPARE(v.Combo(2)->Quantidade(), 0);
    for (comum::CaixaEntrada* c : {v.Combo(1), v.Combo(2), v.UnidProd(), v.ImpostoDireto()})
        QCOMPARE(c->Texto(), QString());
    QVERIFY(v.QdeProd()->EstaVazio() && v.Custo(0)->EstaVazio());
    // No price: unit price 0, and the product's tax all the same.
    v.Combo(1)->DefineTexto(QStringLiteral("Areias"));
    v.Combo(2)->DefineTexto(QStringLiteral("Sem preço"));
    // The field holds an explicit 0 and is not blank, a difference that the completeness check
    // goes by.
    QVERIFY(!v.Custo(0)->EstaVazio());
    QVERIFY(v.Custo(0)->ValorMoeda().zero());
    QCOMPARE(v.ImpostoDireto()->Texto(), QStringLiteral("18"));
    QCOMPARE(v.UnidProd()->Texto(), QStringLiteral("kg"));
    QCOMPARE(t.itens().LinhaEscolhida(),
             t.j.banco.valor(QStringLiteral("SELECT CodigoLinha FROM Linhas WHERE NomeLinha = 'Areias'")).toLongLong());
}

// Runs as PED0001 in order mode, so the quantities of Viga 6m, 10 and later 12, have to stay above
// the 6 in its fabrication orders.
void TstRegistroItens::gradeReordenada() {
    Tela t(true);
    vendas::VendForm& v = t.v;
    t.item(QStringLiteral("Produto"), QStringLiteral("Vigas"), QStringLiteral("Viga 6m"), QStringLiteral("10"));
    // 41,15 kg of sand at 30,00: 1.234,50, grouped and with two decimals as the editor writes it.
    t.item(QStringLiteral("Insumo"), QStringLiteral("Areias"), QStringLiteral("Areia"), QStringLiteral("41,15"));
    // Columns are separated by tabs: product, unit, quantity, unit price, tax and item value come
    // first; column 7 is the delivery state, followed by kind, line and the index into VetorProd.
    QCOMPARE(t.lista()->List(0), QStringLiteral("Areia\tkg\t41,15\t30,00\t0\t1.234,50\t\t0\tInsumo\tAreias\t2"));
    // Areia was added second but sorts first, and the selection follows it to its new row.
    QCOMPARE(t.lista()->ListIndex(), 0);
    QVERIFY(t.lista()->Selected(0));
    // The reference is used only up to the next item added; the index 2 comes from the order of
    // adding, not from the row.
    const vendas::RegProd& areia = t.r->VetorProd[2];
    QCOMPARE(areia.ValorItem, Moeda::deCentavos(123450));
    QCOMPARE(areia.QdeComprada, 41.15);
    QCOMPARE(areia.Sequencia, 2);
    QCOMPARE(areia.TipoItem, QStringLiteral("Insumo"));

    // The next new item is offered the last kind and line.
    t.clica(0);
    QCOMPARE(v.Combo(0)->Texto(), QStringLiteral("Insumo"));
    QCOMPARE(v.Combo(1)->Texto(), QStringLiteral("Areias"));
    // The item has to be cancelled before t.item() is called again, whose first click would
    // otherwise save it.
    t.clica(1);

    t.item(QStringLiteral("Produto"), QStringLiteral("Vigas"), QStringLiteral("Pilar"), QStringLiteral("1"));
    QCOMPARE(t.lista()->ColList(0, 0), QStringLiteral("Areia"));
    QCOMPARE(t.lista()->ColList(0, 1), QStringLiteral("Pilar"));
    QCOMPARE(t.lista()->ColList(0, 2), QStringLiteral("Viga 6m"));
    // The saved Pilar lands between the other two, and the current row is its new position and not
    // the last one.
    QCOMPARE(t.lista()->ListIndex(), 1);

    // An altered row is written back in place, keeping its delivery state and index.
    t.lista()->DefineColList(7, 2, QStringLiteral("2"));
    t.escolhe(2);
    t.clica(1);
    v.QdeProd()->DefineTexto(QStringLiteral("12"));
    t.clica(0);
    // 12 x 100 plus 10 % = 1.320. The 2 in column 7 and the index 1 at the end have come through
    // the save.
    QCOMPARE(t.lista()->List(2), QStringLiteral("Viga 6m\tm\t12\t100,00\t10\t1.320,00\t\t2\tProduto\tVigas\t1"));
    QCOMPARE(t.r->VetorProd[1].Entregue, 2);
    QCOMPARE(t.r->VetorProd.UBound(), 3);

    // The two pictures are for looking at; no check reads them, and the results of mkpath and save
    // are not tested.
    QDir().mkpath(QStringLiteral("/tmp/itens"));
    v.Pasta()->widget(2)->grab().save(QStringLiteral("/tmp/itens/aba_produtos.png"));
    // Row 1 is Pilar, opened so that the second picture shows the fields of an item in editing.
    t.escolhe(1);
    t.clica(1);
    v.Pasta()->widget(2)->grab().save(QStringLiteral("/tmp/itens/item_aberto.png"));
}

void TstRegistroItens::teclas_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("aba");      // the tab shown afterwards
    QTest::addColumn<QString>("foco"); // the control focused afterwards; "adiante": not the field any more
    QTest::newRow("Enter in the quantity goes to the new-item button") << "QdeProd" << 2 << "BotaoProd0";
    // The one case that changes tabs: the focus goes on to a control on tab 3, so that tab has to
    // be shown as well.
    QTest::newRow("Enter in the freight goes to the payment lines") << "Frete" << 3 << "BotaoLista0";
    QTest::newRow("Enter in the item value moves on") << "Custo1" << 2 << "adiante";
    QTest::newRow("Enter in the discount moves on") << "Custo3" << 2 << "adiante";
    QTest::newRow("Enter on an item button presses it") << "BotaoProd0" << 2 << "Combo0";
}

void TstRegistroItens::teclas() {
    QFETCH(QString, campo);
    QFETCH(int, aba);
    QFETCH(QString, foco);
    Tela t;
    vendas::VendForm& v = t.v;
    // The quantity is disabled until an item is open, and a disabled field cannot take the focus.
    if (campo == QLatin1String("QdeProd")) t.clica(0);
    // The names in the data are Qt object names, so renaming a control in the window means
    // changing them here too.
    auto* w = v.findChild<QWidget*>(campo);
    QVERIFY(w);
    w->setFocus();
    // Waits until the field really has the focus; otherwise the check that the focus has left it
    // could pass without the key doing anything.
    QTRY_VERIFY(Focado(w));
    QTest::keyClick(w, Qt::Key_Return);
    QCOMPARE(v.Pasta()->Atual(), aba);
    if (foco == QLatin1String("adiante"))
        QTRY_VERIFY(!Focado(w));
    else
        QTRY_VERIFY(Focado(v.findChild<QWidget*>(foco)));
    // Reaching Combo0 is not enough: the Enter must have pressed the button and opened a new item.
    if (campo == QLatin1String("BotaoProd0")) QVERIFY(t.itens().Aberto());
}

// Supplies main() with the application object that widgets need. The .moc file follows because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstRegistroItens)
#include "tst_registro_itens.moc"
