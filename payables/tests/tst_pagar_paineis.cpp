// The item and delivery tabs of the payables window as the user works them: the item commands with
// their indexes, the pickers and the unit typed in, the amount and the key filter, the sales lock,
// the deliveries with their refusals, running missing quantity and item state, and "Entregar tudo"
// with its dialog.
#include "core/BancoDados.h"
#include "core/LinhasEditaveis.h"
#include "core/Visoes.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Modais.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/DataEntregas.h"
#include "ui/ListaLinhas.h"
#include "ui/PainelEntregas.h"
#include "ui/PainelItens.h"
#include "ui/Tela.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pagar;

namespace {

// A purchase (or sale) being altered, shown in both tabs, on the blank database plus the input
// line Parafusaria (Parafuso and Arruela in kg), the input line Vazia with no product and the
// product line Vigas (Viga in metro).
struct Cena {
    // The members are built in this order and destroyed in reverse: the fakes come before the
    // database, the database before the window state that refers to it, and that state before the
    // two tabs that refer to it. Moving a declaration would hand a later member something not yet
    // built.
    comum::teste::InstalaFalsos falsos;
    comum::teste::PastaDadosTeste dados;
    std::unique_ptr<comum::BancoDados> banco = dados.abre();
    Tela tela{*banco};
    PainelItens itens{tela};
    PainelEntregas entregas{tela};

    // Codes of the three products, filled by the constructor; the tests pass them to poeItem and
    // poeEntrega and compare them with what the tabs save.
    qint64 parafuso = 0, arruela = 0, viga = 0;

    // Order matters here: the catalogue rows go in first, then the document, the sale flag and the
    // account type are set on tela, and after that the tabs are linked and told to take on the
    // type. MudaTipo receives no argument, so the state has to be in place before it is called.
    explicit Cena(bool venda = false) {
        comum::BancoDados& b = *banco;
        // The new code is read back as the highest in the table, which is right as long as each
        // insert gets a larger code than the ones before.
        const auto linha = [&b](const QString& nome, int insumo) {
            b.executa(QStringLiteral("INSERT INTO Linhas (NomeLinha, Insumo) VALUES (?, ?)"), {nome, insumo});
            return b.valor(QStringLiteral("SELECT MAX(CodigoLinha) FROM Linhas")).toLongLong();
        };
        // The unit is looked up by name inside the insert. A name absent from Unidades inserts no
        // row and raises no complaint here, and the MAX then returns the product added before, so
        // use a unit the blank database has, such as kg or metro.
        const auto produto = [&b](qint64 l, const QString& nome, const QString& unidade) {
            b.executa(QStringLiteral("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade) SELECT ?, ?, "
                                     "CodigoUnidade FROM Unidades WHERE NomeUnidade = ?"),
                      {l, nome, unidade});
            return b.valor(QStringLiteral("SELECT MAX(CodigoProduto) FROM Produtos")).toLongLong();
        };
        // Insumo is a flag kept as -1 for true and 0 for false: Parafusaria and Vazia are input
        // lines, Vigas is a product line.
        const qint64 parafusaria = linha(QStringLiteral("Parafusaria"), -1);
        const qint64 vigas = linha(QStringLiteral("Vigas"), 0);
        linha(QStringLiteral("Vazia"), -1);
        parafuso = produto(parafusaria, QStringLiteral("Parafuso"), QStringLiteral("kg"));
        arruela = produto(parafusaria, QStringLiteral("Arruela"), QStringLiteral("kg"));
        viga = produto(vigas, QStringLiteral("Viga"), QStringLiteral("metro"));
        tela.doc = NovoDocumento(venda);
        // The same number 57 is written by poeItem, poeEntrega and the delivery order in
        // vendaSoContraOrdem; change them together or the rows no longer belong to this document.
        tela.doc.Cab.Codigo = 57;
        tela.ModoVenda = venda;
        tela.TipoConta = venda ? ContasReceber : ContasPagar;
        tela.EstaAlterando = true;
        // With the tabs linked, an item saved in one appears in the item picker of the other, and
        // a delivery updates the state shown in the item list.
        LigaPaineis(itens, entregas);
        itens.MudaTipo();
        entregas.MudaTipo();
        itens.DefineUnidades({QStringLiteral("kg"), QStringLiteral("metro")});
        itens.Habilita(true);
        entregas.Habilita(true);
    }

    // An item as the user enters it: the four pickers top down, then unit, quantity and price.
    void digitaItem(const QStringList& caminho, const QString& unidade, const QString& qde, const QString& preco,
                    bool entregue = false) {
        // The pickers go from level 1 down because setting one refills or empties those below it.
        // value(k) gives an empty text past the end of the list, so a short path blanks the
        // remaining pickers.
        for (int k = 0; k < 4; ++k)
            itens.Combo(k)->DefineTexto(caminho.value(k));
        // The unit comes after the pickers, since choosing a catalogue product puts in that
        // product's own unit and would overwrite one typed earlier.
        itens.ComboC()->DefineTexto(unidade);
        itens.QdeProd()->DefineTexto(qde);
        itens.CustoU()->DefineTexto(preco);
        itens.Entregue()->setChecked(entregue);
    }
    void novoItem(const QStringList& caminho, const QString& unidade, const QString& qde, const QString& preco,
                  bool entregue = false) {
        // The same button opens the item and, once it is open, saves it; its caption changes from
        // "Novo Item" to "Gravar Item" in between. If the save is refused the item is still open
        // when this returns.
        itens.BotaoMat(0)->click();
        digitaItem(caminho, unidade, qde, preco, entregue);
        itens.BotaoMat(0)->click();
    }
    // An item already in the document (as the display loads it).
    int poeItem(const QString& nome, double qde, bool produto, qint64 codigo, int entregue = 0) {
        LinhaItem l;
        l.NomeUnidade = QStringLiteral("kg");
        l.Quantidade = qde;
        l.PrecoUnit = 2;
        // The unit price is fixed at 2, so a quantity of 10 gives an amount of 20.
        l.Valor = comum::Moeda::deInteiro(2).vezes(qde);
        l.Entregue = entregue;
        // The path is that of Parafusaria whatever the name passed, even for Viga. A test that
        // depends on the levels, such as travaDeVenda, rewrites them afterwards.
        l.Nivel1 = QStringLiteral("Despesas Fornecedores");
        l.Nivel2 = QStringLiteral("Fornecedores Insumos");
        l.Nivel3 = QStringLiteral("Parafusaria");
        l.NomeItem = nome;
        l.Produto = produto;
        l.CodigoDocumento = 57;
        l.CodigoItem = codigo;
        // The index is asked for before the item is added, so that it equals the position the item
        // will take; the first item gets 1.
        l.Indice = tela.doc.ItensAtuais.ProximoIndice();
        // The returned position is what the tests use with ItensAtuais[...] and with EscolheItem.
        return tela.doc.ItensAtuais.Adiciona(l);
    }
    void poeEntrega(qint64 codigo, const QString& data, double qde, const QString& numero = QStringLiteral("NF1")) {
        LinhaEntrega e;
        e.CodigoDocumento = 57;
        // A delivery is tied to its item by the product code and the product flag, not by the
        // item's index. The item's own Entregue state is left as it was, so a test that needs it
        // to agree sets it by hand.
        e.CodigoProduto = codigo;
        e.DataEntrega = data;
        e.NumeroDocto = numero;
        e.QdeEntregue = qde;
        e.Produto = true;
        e.Indice = tela.doc.EntregasAtuais.ProximoIndice();
        tela.doc.EntregasAtuais.Adiciona(e);
    }
    // Needed after poeItem and poeEntrega, which write to the document alone; the lists show the
    // new rows once they are filled again from it.
    void mostra() {
        itens.Mostra();
        entregas.Mostra();
    }
    QStringList linhas(comum::ListaLinhas* l) const {
        QStringList r;
        for (int i = 0; i < l->ListCount(); ++i)
            r << l->List(i);
        return r;
    }
    // Rows count from 0, and ColList takes the column first and the row second.
    QStringList coluna(comum::ListaLinhas* l, int c) const {
        QStringList r;
        for (int i = 0; i < l->ListCount(); ++i)
            r << l->ColList(c, i);
        return r;
    }
    int conta(const QString& sql, const QVariantList& p = {}) { return banco->valor(sql, p).toInt(); }
    // Unlike the list rows, the entries of a picker count from 1 up to and including Quantidade().
    QStringList lista(comum::CaixaEntrada* c) const {
        QStringList r;
        for (int i = 1; i <= c->Quantidade(); ++i)
            r << c->Item(i);
        return r;
    }
    // Gives an empty text when no message was shown, so a test that expected one fails on the
    // comparison instead of reading the last entry of an empty list.
    QString ultimaMensagem() const {
        return falsos.mensagens.mostradas.isEmpty() ? QString() : falsos.mensagens.ultima().titulo;
    }
};

// Full paths of four levels, one per picker. This one ends in a product of the catalogue; Anuncio
// ends in an account, and its apostrophe and accent also check that such names get through the SQL
// and back unchanged.
const QStringList Parafuso = {QStringLiteral("Despesas Fornecedores"), QStringLiteral("Fornecedores Insumos"),
                              QStringLiteral("Parafusaria"), QStringLiteral("Parafuso")};
const QStringList Anuncio = {QStringLiteral("Despesas Comerciais"), QStringLiteral("Propaganda"),
                             QStringLiteral("Jornais d'Oeste"), QStringLiteral("Anúncio")};

} // namespace

// Qt Test runs the slots in the order they are declared, and a slot ending in _data supplies the
// rows for the one it is named after. Nearly all tests build their own Cena and so start from a
// new database, but the date and number behind DataEntregaGeral and DocumEntregaGeral outlive a
// test, so those that depend on them set them first.
class TstPagarPaineis : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void comandosDoItem();
    void itemRepetidoOuIncompleto_data();
    void itemRepetidoOuIncompleto();
    void itemDeGracaSoSaiPorExclusao();
    void valorSegueQuantidadeEPreco_data();
    void valorSegueQuantidadeEPreco();
    void filtroDeTeclas_data();
    void filtroDeTeclas();
    void cascataDosSeletores();
    void mensagensDosSeletores_data();
    void mensagensDosSeletores();
    void unidadeDigitada();
    void travaDeVenda();
    void entregueAoGravarItem();
    void entregas();
    void recusasDaEntrega_data();
    void recusasDaEntrega();
    void vendaSoContraOrdem();
    void entregarTudo();
    void dialogoRecusaDataInvalida();
    void entregarTudoSemItens();
    void aparencia();
};

// New, save, alter, cancel and delete: indexes are never reused, the chart rows are made once,
// the next item starts on the path of the last one, and the picker follows the item list.
void TstPagarPaineis::comandosDoItem() {
    Cena c;
    c.mostra();
    c.novoItem(Anuncio, QStringLiteral("metro"), QStringLiteral("3"), QStringLiteral("2,5"));
    QCOMPARE(c.itens.BotaoMat(0)->text(), QStringLiteral("Novo Item"));
    QCOMPARE(c.tela.doc.ItensAtuais.UBound(), 1);
    const LinhaItem a = c.tela.doc.ItensAtuais[1];
    // 3 × 2,5 = 7,50, which is 75000 in ten-thousandths.
    QCOMPARE(a.Valor, comum::Moeda::deDezMilesimos(75000));
    QVERIFY(!a.Produto);
    // For an account item, CodigoItem is the code of its level 4 row in the chart, which the save
    // created because the name was not there yet.
    QCOMPARE(c.conta(QStringLiteral("SELECT COUNT(*) FROM NivelCategoria4 WHERE Nome = ? AND Codigo = ?"),
                     {QStringLiteral("Anúncio"), a.CodigoItem}),
             1);
    QVERIFY(c.tela.ContaEscolhida > 0);
    QCOMPARE(c.coluna(c.entregas.ListaItem(), 0), QStringList{QStringLiteral("Anúncio")});

    // The next item starts on the same path; a product of the catalogue takes the product's code.
    c.itens.BotaoMat(0)->click();
    QCOMPARE(c.itens.Combo(2)->Texto(), QStringLiteral("Jornais d'Oeste"));
    // The delete button is hidden while an item is open.
    QVERIFY(c.itens.BotaoMat(2)->isHidden());
    c.digitaItem(Parafuso, QStringLiteral("kg"), QStringLiteral("10"), QStringLiteral("1"));
    c.itens.BotaoMat(0)->click();
    QCOMPARE(c.tela.doc.ItensAtuais.UBound(), 2);
    QVERIFY(c.tela.doc.ItensAtuais[2].Produto);
    QCOMPARE(c.tela.doc.ItensAtuais[2].CodigoItem, c.parafuso);
    QCOMPARE(c.coluna(c.itens.ListaProd(), 0), (QStringList{QStringLiteral("Anúncio"), QStringLiteral("Parafuso")}));
    // The picker on the delivery tab must have the same items in the same order as the item list.
    QCOMPARE(c.coluna(c.entregas.ListaItem(), 0), c.coluna(c.itens.ListaProd(), 0));
    QCOMPARE(c.itens.ListaProd()->ListIndex(), 1); // the saved row selected again after the sort

    // Alter keeps the index; cancel gives back the row.
    c.itens.ListaProd()->DefineListIndex(0);
    // Row 0 is Anúncio, the item at index 1. This button opens it for altering and then becomes
    // the cancel button.
    c.itens.BotaoMat(1)->click();
    QCOMPARE(c.itens.BotaoMat(1)->text(), QStringLiteral("Cancelar"));
    c.itens.QdeProd()->DefineTexto(QStringLiteral("4"));
    c.itens.BotaoMat(0)->click();
    QCOMPARE(c.tela.doc.ItensAtuais.UBound(), 2);
    QCOMPARE(c.tela.doc.ItensAtuais[1].Quantidade, 4.0);
    // The amount was worked out again from the new quantity: 4 × 2,5 = 10.
    QCOMPARE(c.tela.doc.ItensAtuais[1].Valor, comum::Moeda::deInteiro(10));
    c.itens.ListaProd()->DefineListIndex(1);
    c.itens.BotaoMat(1)->click();
    c.itens.QdeProd()->DefineTexto(QStringLiteral("99"));
    c.itens.BotaoMat(1)->click(); // Cancelar
    // The 99 typed before the cancel reached neither the document nor the box, which shows the
    // saved 10 again.
    QCOMPARE(c.tela.doc.ItensAtuais[2].Quantidade, 10.0);
    QCOMPARE(c.itens.QdeProd()->Texto(), QStringLiteral("10"));

    // Delete: the element stays, marked; the next new item takes index 3.
    c.itens.ListaProd()->DefineListIndex(0);
    // The fake message box takes its answer from this queue during the click, so the Yes has to be
    // there beforehand.
    c.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
    c.itens.BotaoMat(2)->click();
    QVERIFY(c.falsos.mensagens.ultima().texto.contains(QStringLiteral("Anúncio")));
    // A removed item keeps its place in the array, so the positions of the others, by which the
    // tests and lists refer to them, do not shift.
    QVERIFY(c.tela.doc.ItensAtuais[1].Removido);
    QCOMPARE(c.coluna(c.itens.ListaProd(), 0), QStringList{QStringLiteral("Parafuso")});
    QCOMPARE(c.coluna(c.entregas.ListaItem(), 0), QStringList{QStringLiteral("Parafuso")});
    // The path of the deleted item is accepted again: a removed item does not count as a
    // duplicate.
    c.novoItem(Anuncio, QStringLiteral("metro"), QStringLiteral("1"), QStringLiteral("5"));
    QCOMPARE(c.tela.doc.ItensAtuais.UBound(), 3);
    QCOMPARE(c.tela.doc.ItensAtuais[3].Indice, 3);
    // The same path again made no second chart row.
    QCOMPARE(
        c.conta(QStringLiteral("SELECT COUNT(*) FROM NivelCategoria4 WHERE Nome = ?"), {QStringLiteral("Anúncio")}), 1);
}

void TstPagarPaineis::itemRepetidoOuIncompleto_data() {
    QTest::addColumn<QStringList>("caminho");
    QTest::addColumn<QString>("preco");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("foco"); // 0..3 pickers, 5 unit price
    // This path is already in the document, so the save has to be refused although every box is
    // filled; -1 marks the case where the selected row is checked instead of the focus.
    QTest::newRow("same four names") << Parafuso << QStringLiteral("1") << QStringLiteral("Item já existente na Lista")
                                     << -1;
    // Arruela is not in the document yet, so the blank price is the reason for the refusal and not
    // a repeated name.
    QTest::newRow("price blank") << QStringList{Parafuso.mid(0, 3) << QStringLiteral("Arruela")} << QString()
                                 << QStringLiteral("Gravar ou Cancelar") << 5;
    // Blanks alone count as an empty picker: the focus goes to the third one, number 2, the
    // highest level that is missing.
    QTest::newRow("line blank") << QStringList{Parafuso[0], Parafuso[1], QStringLiteral("  "), QString()}
                                << QStringLiteral("1") << QStringLiteral("Gravar ou Cancelar") << 2;
}

// A refused save keeps the item open and adds nothing; a duplicate selects the row it repeats.
void TstPagarPaineis::itemRepetidoOuIncompleto() {
    QFETCH(QStringList, caminho);
    QFETCH(QString, preco);
    QFETCH(QString, titulo);
    QFETCH(int, foco);
    Cena c;
    // The tab is shown because the end of the test checks which box the refusal gave the focus to.
    c.itens.show();
    c.poeItem(QStringLiteral("Viga"), 1, true, c.viga);
    c.poeItem(QStringLiteral("Parafuso"), 2, true, c.parafuso);
    c.mostra();
    c.itens.BotaoMat(0)->click();
    c.digitaItem(caminho, QStringLiteral("kg"), QStringLiteral("1"), preco);
    c.itens.BotaoMat(0)->click();
    QCOMPARE(c.ultimaMensagem(), titulo);
    // The caption "Gravar Item" shows that the item is still open, and the upper bound of 2 that
    // nothing was added to the two items put in above.
    QCOMPARE(c.itens.BotaoMat(0)->text(), QStringLiteral("Gravar Item"));
    QCOMPARE(c.tela.doc.ItensAtuais.UBound(), 2);
    if (foco < 0)
        QCOMPARE(c.itens.ListaProd()->ColList(0, c.itens.ListaProd()->ListIndex()), QStringLiteral("Parafuso"));
    else if (foco == 5)
        QCOMPARE(c.itens.focusWidget(), c.itens.CustoU()->editor());
    else
        QCOMPARE(c.itens.focusWidget(), c.itens.Combo(foco)->editor());
}

// An item given away (price 0) stays an item: only "Excluir Item" removes it.
void TstPagarPaineis::itemDeGracaSoSaiPorExclusao() {
    Cena c;
    // The price is the text "0", not an empty box: zero is a valid price, while the blank one in
    // itemRepetidoOuIncompleto is refused.
    c.novoItem(Parafuso, QStringLiteral("kg"), QStringLiteral("5"), QStringLiteral("0"));
    QCOMPARE(c.tela.doc.ItensAtuais.UBound(), 1);
    QVERIFY(c.tela.doc.ItensAtuais[1].Valor.zero());
    // Vivas gives the indexes of the items not removed. An item with amount 0 must be among them,
    // so the amount cannot serve as the mark of a removed item.
    QCOMPARE(c.tela.doc.ItensAtuais.Vivas(), QList<int>{1});
    QCOMPARE(c.itens.ListaProd()->ListCount(), 1);
    c.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
    // No row is chosen first, because the save leaves the saved item selected.
    c.itens.BotaoMat(2)->click();
    QVERIFY(c.tela.doc.ItensAtuais.Vivas().isEmpty());
    QCOMPARE(c.itens.ListaProd()->ListCount(), 0);
}

void TstPagarPaineis::valorSegueQuantidadeEPreco_data() {
    QTest::addColumn<bool>("editando");
    QTest::addColumn<QString>("qde");
    QTest::addColumn<QString>("preco");
    QTest::addColumn<QString>("valor"); // "" when the amount stays as it was (10)
    QTest::newRow("altering") << true << QStringLiteral("3") << QStringLiteral("2,5") << QStringLiteral("7,50");
    // 0,5 × 3 = 1,50: the quantity may have decimals and is not rounded before it is multiplied.
    QTest::newRow("decimal quantity") << true << QStringLiteral("0,5") << QStringLiteral("3") << QStringLiteral("1,50");
    // With no quantity there is nothing to multiply, so the 10,00 stays instead of dropping to
    // 0,00.
    QTest::newRow("quantity blank") << true << QString() << QStringLiteral("4") << QStringLiteral("10,00");
    // The same figures as in the first row, but the document is not being altered, so viewing it
    // must not rewrite the stored amount.
    QTest::newRow("only viewed") << false << QStringLiteral("3") << QStringLiteral("2,5") << QStringLiteral("10,00");
}

void TstPagarPaineis::valorSegueQuantidadeEPreco() {
    QFETCH(bool, editando);
    QFETCH(QString, qde);
    QFETCH(QString, preco);
    QFETCH(QString, valor);
    Cena c;
    // Cena starts with altering switched on, so it is set again here. No item is opened: the
    // calculation depends on this flag and not on the item buttons.
    c.tela.EstaAlterando = editando;
    // The amount goes in before quantity and price; put in last, it would overwrite the result
    // under test.
    c.itens.Custo()->DefineTexto(QStringLiteral("10"));
    c.itens.QdeProd()->DefineTexto(qde);
    c.itens.CustoU()->DefineTexto(preco);
    QCOMPARE(c.itens.Custo()->Texto(), valor);
}

void TstPagarPaineis::filtroDeTeclas_data() {
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("texto");
    QTest::newRow("point becomes comma") << QStringLiteral("1.5") << QStringLiteral("1,5");
    // The first comma is kept; the point would become a second one and is dropped, as is the comma
    // after it, and the 2 is still accepted: 1,52.
    QTest::newRow("second separator dropped") << QStringLiteral("1,5.,2") << QStringLiteral("1,52");
    // The minus is dropped along with the letters, so a negative number cannot be typed; the 1 and
    // the 2 are left.
    QTest::newRow("letters and signs dropped") << QStringLiteral("a1-b2+") << QStringLiteral("12");
}

// The quantity and unit price keep a number text with at most one comma, in both tabs.
void TstPagarPaineis::filtroDeTeclas() {
    QFETCH(QString, teclas);
    QFETCH(QString, texto);
    Cena c;
    c.itens.show();
    c.entregas.show();
    c.itens.BotaoMat(0)->click();
    // Real key events go to the inner editor, since the filter works on keys as they are typed.
    for (QLineEdit* e : {c.itens.QdeProd()->editor(), c.itens.CustoU()->editor()}) {
        QTest::keyClicks(e, teclas);
        QCOMPARE(e->text(), texto);
        // Backspace must pass the filter and take off one character, for example 1,5 becomes 1,
        // with the comma left at the end.
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), texto.chopped(1));
    }
    c.poeItem(QStringLiteral("Parafuso"), 10, true, c.parafuso);
    c.mostra();
    c.entregas.BotaoEntr(0)->click();
    // Emptied first, so that the comparison sees the typed keys alone, whatever the new delivery
    // put in the box.
    c.entregas.QdEntregue()->DefineTexto(QString());
    QTest::keyClicks(c.entregas.QdEntregue()->editor(), teclas);
    QCOMPARE(c.entregas.QdEntregue()->Texto(), texto);
}

// Through the chart to a product of an input line, whose unit is put in and the focus on the
// quantity; an account group lists its accounts; outside an item edit nothing cascades.
void TstPagarPaineis::cascataDosSeletores() {
    Cena c;
    c.itens.show();
    c.itens.Combo(0)->DefineTexto(QStringLiteral("Despesas Fornecedores"));
    QCOMPARE(c.itens.Combo(1)->Quantidade(), 0); // no item open: nothing cascades

    // With an item open, giving the first picker the same text as before now fills the second.
    c.itens.BotaoMat(0)->click();
    c.itens.Combo(0)->DefineTexto(QStringLiteral("Despesas Fornecedores"));
    QCOMPARE(c.lista(c.itens.Combo(1)),
             (QStringList{QStringLiteral("Fornecedores Insumos"), QStringLiteral("Fornecedores Produtos"),
                          QStringLiteral("Outras")}));
    c.itens.Combo(1)->DefineTexto(QStringLiteral("Fornecedores Insumos"));
    // An input line is offered even when it has no product; the complaint about that comes when it
    // is chosen, as mensagensDosSeletores checks. Vigas is left out because its Insumo flag is 0.
    QVERIFY(c.lista(c.itens.Combo(2)).contains(QStringLiteral("Vazia")));
    QVERIFY(!c.lista(c.itens.Combo(2)).contains(QStringLiteral("Vigas")));
    c.itens.Combo(2)->DefineTexto(QStringLiteral("Parafusaria"));
    // Listed by name: Parafuso was inserted before Arruela but comes after it.
    QCOMPARE(c.lista(c.itens.Combo(3)), (QStringList{QStringLiteral("Arruela"), QStringLiteral("Parafuso")}));
    c.itens.Combo(3)->DefineTexto(QStringLiteral("Parafuso"));
    QCOMPARE(c.itens.NomeItem()->Texto(), QStringLiteral("Parafuso"));
    QCOMPARE(c.itens.ComboC()->Texto(), QStringLiteral("kg"));
    QCOMPARE(c.itens.focusWidget(), c.itens.QdeProd()->editor());

    // Another level 1 empties everything under it.
    c.itens.Combo(1)->DefineTexto(QStringLiteral("Fornecedores Produtos"));
    // The other branch lists the lines whose Insumo flag is 0, and Vigas is the sole one here. The
    // product chosen under the old line is cleared too, so no product can stay under a line it
    // does not belong to.
    QCOMPARE(c.lista(c.itens.Combo(2)), QStringList{QStringLiteral("Vigas")});
    QCOMPARE(c.itens.Combo(3)->Texto(), QString());
    c.itens.Combo(0)->DefineTexto(QStringLiteral("Despesas Comerciais"));
    QCOMPARE(c.itens.Combo(1)->Texto(), QString());
    QCOMPARE(c.itens.Combo(2)->Quantidade(), 0);
    QVERIFY(c.lista(c.itens.Combo(1)).contains(QStringLiteral("Propaganda")));
    // Emptying and refilling the lower pickers counts as no error, so the user sees no message
    // along the way.
    QVERIFY(c.falsos.mensagens.mostradas.isEmpty());
}

void TstPagarPaineis::mensagensDosSeletores_data() {
    QTest::addColumn<bool>("venda");
    QTest::addColumn<QStringList>("caminho");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("caixa");
    QTest::addColumn<QString>("fica"); // the text the picker holds afterwards
    // The path stops at level 2, where the sales program's own category is refused in a sale. The
    // text stays in the picker, but no lines are offered below it.
    QTest::newRow("sale of a product") << true
                                       << QStringList{QStringLiteral("Receitas Clientes"),
                                                      QStringLiteral("Rezove Produtos")}
                                       << QStringLiteral("Venda de Produto ou Insumo") << 1
                                       << QStringLiteral("Rezove Produtos");
    // The picker of the line is emptied after the message, so a line with nothing to choose from
    // cannot remain selected.
    QTest::newRow("line without products") << false << QStringList{Parafuso[0], Parafuso[1], QStringLiteral("Vazia")}
                                           << QStringLiteral("Não existem produtos nesta linha") << 2 << QString();
    // Prego is not in Parafusaria, and the picker falls back to the first product by name,
    // Arruela.
    QTest::newRow("product not in the line")
        << false << QStringList{Parafuso[0], Parafuso[1], Parafuso[2], QStringLiteral("Prego")}
        << QStringLiteral("Não existe este produto") << 3 << QStringLiteral("Arruela");
}

void TstPagarPaineis::mensagensDosSeletores() {
    QFETCH(bool, venda);
    QFETCH(QStringList, caminho);
    QFETCH(QString, titulo);
    QFETCH(int, caixa);
    QFETCH(QString, fica);
    Cena c(venda);
    c.itens.BotaoMat(0)->click();
    // Just the levels the row has are set, so the last one is the picker that brings up the
    // message.
    for (int k = 0; k < caminho.size(); ++k)
        c.itens.Combo(k)->DefineTexto(caminho[k]);
    QCOMPARE(c.ultimaMensagem(), titulo);
    QCOMPARE(c.itens.Combo(caixa)->Texto(), fica);
    if (caixa == 1) QCOMPARE(c.itens.Combo(2)->Quantidade(), 0);
}

// A unit typed with blanks is registered once, trimmed; a known one and blanks add nothing; one
// wider than the column is refused with a message and nothing written.
void TstPagarPaineis::unidadeDigitada() {
    Cena c;
    // The blank database already has units, so the test compares with this count and not with a
    // fixed number.
    const int unidades = c.conta(QStringLiteral("SELECT COUNT(*) FROM Unidades"));
    c.itens.BotaoMat(0)->click();
    // The unit is registered when the box loses the focus. The signal is sent by hand, so the test
    // needs no visible window or real change of focus.
    const auto sai = [&c](const QString& texto) {
        c.itens.ComboC()->DefineTexto(texto);
        Q_EMIT c.itens.ComboC()->perdeuFoco();
    };
    // Of the four texts that follow, this one alone adds a row. The second equals it once trimmed,
    // kg is already known, and the last is nothing but blanks, hence unidades + 1 below.
    sai(QStringLiteral("  caixa d'água "));
    sai(QStringLiteral("caixa d'água"));
    sai(QStringLiteral("kg "));
    sai(QStringLiteral("   "));
    QCOMPARE(c.conta(QStringLiteral("SELECT COUNT(*) FROM Unidades")), unidades + 1);
    QCOMPARE(c.conta(QStringLiteral("SELECT COUNT(*) FROM Unidades WHERE NomeUnidade = ?"),
                     {QStringLiteral("caixa d'água")}),
             1);
    QVERIFY(c.lista(c.itens.ComboC()).contains(QStringLiteral("caixa d'água")));
    QVERIFY(c.falsos.mensagens.mostradas.isEmpty());
    sai(QStringLiteral("unidade comprida demais"));
    QCOMPARE(c.falsos.mensagens.mostradas.size(), 1);
    QCOMPARE(c.conta(QStringLiteral("SELECT COUNT(*) FROM Unidades")), unidades + 1);
}

// An item the sales program sold cannot be started, altered or removed here; another item of the
// sale can be altered.
void TstPagarPaineis::travaDeVenda() {
    Cena c(true);
    // poeItem gives both items the purchase path, so levels 1 and 2 are replaced by those of a
    // sale. The sold item and the service share level 1 and differ in level 2 and in the product
    // flag.
    const int vendido = c.poeItem(QStringLiteral("Viga"), 2, true, c.viga);
    c.tela.doc.ItensAtuais[vendido].Nivel1 = QStringLiteral("Receitas Clientes");
    c.tela.doc.ItensAtuais[vendido].Nivel2 = QStringLiteral("Rezove Produtos");
    const int servico = c.poeItem(QStringLiteral("Montagem"), 1, false, 9);
    c.tela.doc.ItensAtuais[servico].Nivel1 = QStringLiteral("Receitas Clientes");
    c.tela.doc.ItensAtuais[servico].Nivel2 = QStringLiteral("Rezove de Serviços");
    c.mostra();
    // The row is searched for by name, because a row number in the list is not the item's index.
    const int linhaVendida = c.itens.ListaProd()->Procura(0, QStringLiteral("Viga"));
    // The buttons for new, alter and delete in turn, each time with the sold item selected.
    for (int botao : {0, 1, 2}) {
        c.itens.ListaProd()->DefineListIndex(linhaVendida);
        c.itens.EscolheItem(vendido);
        // Counting the messages proves that each click brings exactly one, the refusal. For the
        // delete button this means the question is not asked first, and no answer is queued for
        // it.
        const int antes = c.falsos.mensagens.mostradas.size();
        c.itens.BotaoMat(botao)->click();
        QCOMPARE(c.falsos.mensagens.mostradas.size(), antes + 1);
        QCOMPARE(c.ultimaMensagem(), QStringLiteral("Não é permitido alterações em Rezove"));
        QCOMPARE(c.itens.BotaoMat(0)->text(), QStringLiteral("Novo Item"));
    }
    QVERIFY(!c.tela.doc.ItensAtuais[vendido].Removido);
    // The lock belongs to the item and not to the whole sale: with the service selected, the alter
    // button opens it.
    c.itens.EscolheItem(servico);
    c.itens.BotaoMat(1)->click();
    QCOMPARE(c.itens.BotaoMat(0)->text(), QStringLiteral("Gravar Item"));
}

// Keeping an item marked delivered adds the quantity still missing, dated today; cleared, its
// deliveries go.
void TstPagarPaineis::entregueAoGravarItem() {
    Cena c;
    const int i = c.poeItem(QStringLiteral("Parafuso"), 10, true, c.parafuso);
    c.poeEntrega(c.parafuso, QStringLiteral("01-08-2009"), 4);
    c.mostra();
    c.itens.EscolheItem(i);
    c.itens.BotaoMat(1)->click();
    c.itens.Entregue()->setCheckState(Qt::Checked);
    c.itens.BotaoMat(0)->click();
    QCOMPARE(c.tela.doc.EntregasAtuais.Vivas(), (QList<int>{1, 2}));
    // Of the 10, 4 were already delivered, so the added delivery is for the remaining 6.
    QCOMPARE(c.tela.doc.EntregasAtuais[2].QdeEntregue, 6.0);
    // Today is the fixed date that the fakes supply, so the test does not depend on the clock of
    // the machine.
    QCOMPARE(c.tela.doc.EntregasAtuais[2].DataEntrega, QStringLiteral("31-08-2009"));
    QCOMPARE(c.entregas.ListaEntrega()->ListCount(), 2);

    // The item is still selected after the save, so it can be opened again directly.
    c.itens.BotaoMat(1)->click();
    c.itens.Entregue()->setCheckState(Qt::Unchecked);
    c.itens.BotaoMat(0)->click();
    // Clearing the mark removes both deliveries, the one of 4 that was there before as well as the
    // 6 added by the program.
    QVERIFY(c.tela.doc.EntregasAtuais.Vivas().isEmpty());
    QCOMPARE(c.entregas.ListaEntrega()->ListCount(), 0);
}

// Two deliveries of 10 listed by date with the quantity still missing after each; the item's state
// and picture follow; a delete keeps the other's index.
void TstPagarPaineis::entregas() {
    Cena c;
    const int i = c.poeItem(QStringLiteral("Parafuso"), 10, true, c.parafuso);
    c.poeItem(QStringLiteral("Arruela"), 5, true, c.arruela);
    c.mostra();
    c.entregas.EscolheItem(i);
    // One complete delivery: the first click opens it, the last saves it with the same button, and
    // the boxes are filled in between.
    const auto entrega = [&c](const QString& data, const QString& qde) {
        c.entregas.BotaoEntr(0)->click();
        c.entregas.DataEntr()->DefineTexto(data);
        c.entregas.DocumEntr()->DefineTexto(QStringLiteral("NF 9"));
        c.entregas.QdEntregue()->DefineTexto(qde);
        c.entregas.BotaoEntr(0)->click();
    };
    entrega(QStringLiteral("01-03-2009"), QStringLiteral("4"));
    // Column 13 of the item list holds the item's index as text, which finds the row whatever the
    // sort order; column 6 holds its delivery state.
    const int linhaItem = c.itens.ListaProd()->Procura(13, QString::number(i));
    // State 2 is part delivered: 4 of 10. State 1, further down, is fully delivered.
    QCOMPARE(c.itens.ListaProd()->ColList(6, linhaItem), QStringLiteral("2"));
    entrega(QStringLiteral("15-02-2009"), QStringLiteral("6"));
    // The second delivery is earlier and comes first. Compared as text, 01-03-2009 would precede
    // 15-02-2009, so the order must come from the dates themselves.
    QCOMPARE(c.coluna(c.entregas.ListaEntrega(), 0),
             (QStringList{QStringLiteral("15-02-2009"), QStringLiteral("01-03-2009")}));
    // The missing quantity runs down in list order: 10 - 6 = 4, then 4 - 4 = 0.
    QCOMPARE(c.coluna(c.entregas.ListaEntrega(), 3), (QStringList{QStringLiteral("4"), QStringLiteral("0")}));
    QCOMPARE(c.tela.doc.ItensAtuais[i].Entregue, 1);
    QCOMPARE(c.itens.ListaProd()->ColList(6, linhaItem), QStringLiteral("1"));
    QCOMPARE(c.entregas.BotaoEntregar()->isEnabled(), true);

    // Alter the first: the same record, rewritten.
    c.entregas.ListaEntrega()->DefineListIndex(0);
    // Row 0 is the delivery of 15-02-2009, which was entered second and so has index 2.
    c.entregas.BotaoEntr(1)->click();
    // While a delivery is open, "Entregar tudo" is disabled and the item list read-only, so the
    // selected item cannot change under the edit.
    QVERIFY(!c.entregas.BotaoEntregar()->isEnabled());
    QVERIFY(c.itens.ListaProd()->SomenteLeitura());
    c.entregas.QdEntregue()->DefineTexto(QStringLiteral("7"));
    c.entregas.BotaoEntr(0)->click();
    QCOMPARE(c.tela.doc.EntregasAtuais.UBound(), 2);
    QCOMPARE(c.tela.doc.EntregasAtuais[2].QdeEntregue, 7.0);
    // 10 - 7 = 3, then 3 - 4 = -1. More than was ordered is accepted and shown as a negative
    // remainder, and the item still counts as fully delivered.
    QCOMPARE(c.coluna(c.entregas.ListaEntrega(), 3), (QStringList{QStringLiteral("3"), QStringLiteral("-1")}));
    QCOMPARE(c.tela.doc.ItensAtuais[i].Entregue, 1);
    QVERIFY(!c.itens.ListaProd()->SomenteLeitura());

    // Delete the later one: part delivered, the record kept inactive.
    c.entregas.ListaEntrega()->DefineListIndex(1);
    c.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
    c.entregas.BotaoEntr(2)->click();
    QCOMPARE(c.falsos.mensagens.ultima().texto, QStringLiteral("Deseja excluir a entrega de 01-03-2009?"));
    QVERIFY(!c.tela.doc.EntregasAtuais[1].Ativo);
    // Column 5 holds the index of the delivery: the one left is still 2, not renumbered to 1.
    QCOMPARE(c.coluna(c.entregas.ListaEntrega(), 5), QStringList{QStringLiteral("2")});
    // With the 4 gone, 7 of 10 are delivered, so the state falls back from 1 to 2.
    QCOMPARE(c.tela.doc.ItensAtuais[i].Entregue, 2);
    QCOMPARE(c.itens.ListaProd()->ColList(6, linhaItem), QStringLiteral("2"));
    // The other item's deliveries are its own.
    c.entregas.EscolheItem(2);
    QCOMPARE(c.entregas.ListaEntrega()->ListCount(), 0);
}

void TstPagarPaineis::recusasDaEntrega_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("qde");
    // Day, month and year are each plausible, but February has no 31st, so the check has to use
    // the calendar and not just the format.
    QTest::newRow("not a date") << QStringLiteral("31-02-2009") << QStringLiteral("3");
    QTest::newRow("date blank") << QString() << QStringLiteral("3");
    QTest::newRow("quantity 0") << QStringLiteral("01-03-2009") << QStringLiteral("0");
}

// A purchase's delivery takes any number; it is refused for a date that is no date or a quantity
// of 0, and stays open with what was typed.
void TstPagarPaineis::recusasDaEntrega() {
    QFETCH(QString, data);
    QFETCH(QString, qde);
    Cena c;
    c.poeItem(QStringLiteral("Parafuso"), 10, true, c.parafuso);
    c.mostra();
    c.entregas.BotaoEntr(0)->click();
    c.entregas.DataEntr()->DefineTexto(data);
    c.entregas.QdEntregue()->DefineTexto(qde);
    c.entregas.BotaoEntr(0)->click();
    QCOMPARE(c.ultimaMensagem(), QStringLiteral("Gravar ou Cancelar"));
    QCOMPARE(c.falsos.mensagens.ultima().texto,
             QStringLiteral("Falta completar os dados aqui.\rÉ conveniente preenchê-los, ou\rcancelar a operação."));
    QCOMPARE(c.entregas.BotaoEntr(0)->text(), QStringLiteral("Gravar Entrega"));
    // The wrong date stays in the box for the user to correct; after the cancel below the box is
    // empty.
    QCOMPARE(c.entregas.DataEntr()->Texto(), data);
    QCOMPARE(c.tela.doc.EntregasAtuais.UBound(), 0);
    // The second button cancels while a delivery is open, and the first goes back to its "Nova
    // Entrega" caption.
    c.entregas.BotaoEntr(1)->click(); // Cancelar
    QCOMPARE(c.entregas.BotaoEntr(0)->text(), QStringLiteral("Nova Entrega"));
    QCOMPARE(c.entregas.DataEntr()->Texto(), QString());
}

// A sale's catalogue item is delivered only under one of its open delivery orders, whose quantity
// comes with the number; an account item needs none.
void TstPagarPaineis::vendaSoContraOrdem() {
    Cena c(true);
    // An order for 4 of the beams, for this document. Entregue 0 marks it as still open.
    c.banco->executa(QStringLiteral("INSERT INTO VendaEntregas (Codigo, CodigoProduto, Produto, NumeroDocto, "
                                    "QdeEntregue, Entregue) VALUES (57, ?, -1, 'E000001', 4, 0)"),
                     {c.viga});
    const int viga = c.poeItem(QStringLiteral("Viga"), 10, true, c.viga);
    const int servico = c.poeItem(QStringLiteral("Montagem"), 1, false, 9);
    c.mostra();
    c.entregas.EscolheItem(viga);
    c.entregas.BotaoEntr(0)->click();
    // Opening the delivery fills the number box with the open orders of the selected item.
    QCOMPARE(c.lista(c.entregas.DocumEntr()), QStringList{QStringLiteral("E000001")});
    c.entregas.DataEntr()->DefineTexto(QStringLiteral("01-03-2009"));
    // A number that matches no order is refused even though the date and the quantity are valid.
    c.entregas.DocumEntr()->DefineTexto(QStringLiteral("E999"));
    c.entregas.QdEntregue()->DefineTexto(QStringLiteral("4"));
    c.entregas.BotaoEntr(0)->click();
    QCOMPARE(c.ultimaMensagem(), QStringLiteral("Falta número da Ordem de Entrega"));
    QCOMPARE(c.tela.doc.EntregasAtuais.UBound(), 0);
    // The refusal picks the first order, whose quantity comes with it.
    QCOMPARE(c.entregas.DocumEntr()->Texto(), QStringLiteral("E000001"));
    QCOMPARE(c.entregas.QdEntregue()->Texto(), QStringLiteral("4"));
    // The date typed before the refusal is still there, so a second click is enough to save.
    c.entregas.BotaoEntr(0)->click();
    QCOMPARE(c.tela.doc.EntregasAtuais.UBound(), 1);
    QCOMPARE(c.tela.doc.EntregasAtuais[1].NumeroDocto, QStringLiteral("E000001"));
    // The order covers 4 of the 10, so the item is part delivered.
    QCOMPARE(c.tela.doc.ItensAtuais[viga].Entregue, 2);

    c.entregas.EscolheItem(servico);
    c.entregas.BotaoEntr(0)->click();
    c.entregas.DataEntr()->DefineTexto(QStringLiteral("01-03-2009"));
    // A free number with no order behind it is accepted for the service, which is an account item;
    // 1 of 1 completes it.
    c.entregas.DocumEntr()->DefineTexto(QStringLiteral("OS 12"));
    c.entregas.QdEntregue()->DefineTexto(QStringLiteral("1"));
    c.entregas.BotaoEntr(0)->click();
    QCOMPARE(c.tela.doc.EntregasAtuais.UBound(), 2);
    QCOMPARE(c.tela.doc.ItensAtuais[servico].Entregue, 1);

    // A settled sale with no open order for the product: the new delivery ends at once.
    c.tela.TipoConta = ContasRecebidas;
    // -1 marks every order as delivered, so none is left to offer.
    c.banco->executa(QStringLiteral("UPDATE VendaEntregas SET Entregue = -1"));
    c.entregas.EscolheItem(viga);
    c.entregas.BotaoEntr(0)->click();
    // The caption is "Nova Entrega" right after the click, so no edit was left open.
    QCOMPARE(c.entregas.BotaoEntr(0)->text(), QStringLiteral("Nova Entrega"));
}

// Items of 10, 5 and 2 with 4, 5 and nothing delivered: the first and third get what they miss,
// under the date and number of the dialog, which are proposed again next time.
void TstPagarPaineis::entregarTudo() {
    // These two values are shared by the whole program and survive a window. They are emptied so
    // that the first proposal does not depend on the tests run before.
    DataEntregaGeral().clear();
    DocumEntregaGeral().clear();
    Cena c;
    const int a = c.poeItem(QStringLiteral("Arruela"), 10, true, c.arruela);
    const int b = c.poeItem(QStringLiteral("Parafuso"), 5, true, c.parafuso);
    const int d = c.poeItem(QStringLiteral("Viga"), 2, true, c.viga);
    c.poeEntrega(c.arruela, QStringLiteral("01-02-2009"), 4);
    c.poeEntrega(c.parafuso, QStringLiteral("01-02-2009"), 5);
    // The states are set by hand to agree with the deliveries put in above: 4 of 10 is part
    // delivered (2), 5 of 5 is complete (1), and Viga keeps 0.
    c.tela.doc.ItensAtuais[a].Entregue = 2;
    c.tela.doc.ItensAtuais[b].Entregue = 1;
    c.mostra();

    QString proposta;
    // The handler is set before the click, because the click does not return until the modal
    // dialog has been closed.
    comum::teste::QuandoModal([&proposta](QWidget* w) {
        auto* dialogo = qobject_cast<DataEntregas*>(w);
        QVERIFY(dialogo);
        proposta = dialogo->DataEntr()->Texto() + u'|' + dialogo->DocumEntr()->Texto();
        // Typed without leading zeros on purpose: it is saved and later proposed as 01-03-2009.
        dialogo->DataEntr()->DefineTexto(QStringLiteral("1-3-2009"));
        dialogo->DocumEntr()->DefineTexto(QStringLiteral("123"));
        // Button 1 confirms the dialog; button 0, used further down, cancels it.
        dialogo->Botao(1)->click();
    });
    c.entregas.BotaoEntregar()->click();
    // With nothing remembered, today's date is proposed and the number is blank, hence nothing
    // after the bar.
    QCOMPARE(proposta, QStringLiteral("31-08-2009|"));
    // Two deliveries were there and two are added; the item already complete gets none.
    QCOMPARE(c.tela.doc.EntregasAtuais.UBound(), 4);
    // 10 - 4 = 6 for Arruela and 2 - 0 = 2 for Viga, 8 together. The sum is compared so that the
    // order in which they are added does not matter.
    QCOMPARE(c.tela.doc.EntregasAtuais[3].QdeEntregue + c.tela.doc.EntregasAtuais[4].QdeEntregue, 8.0);
    for (int e : {3, 4}) {
        QCOMPARE(c.tela.doc.EntregasAtuais[e].DataEntrega, QStringLiteral("01-03-2009"));
        QCOMPARE(c.tela.doc.EntregasAtuais[e].NumeroDocto, QStringLiteral("123"));
    }
    for (int i : {a, b, d}) {
        QCOMPARE(c.tela.doc.ItensAtuais[i].Entregue, 1);
        const int linha = c.itens.ListaProd()->Procura(13, QString::number(i));
        QCOMPARE(c.itens.ListaProd()->ColList(6, linha), QStringLiteral("1"));
    }

    // Cancelled: nothing added, the values kept and proposed.
    comum::teste::QuandoModal([&proposta](QWidget* w) {
        auto* dialogo = qobject_cast<DataEntregas*>(w);
        proposta = dialogo->DataEntr()->Texto() + u'|' + dialogo->DocumEntr()->Texto();
        dialogo->Botao(0)->click();
    });
    c.entregas.BotaoEntregar()->click();
    // The second dialog proposes what was confirmed in the first, with the date in its full form.
    QCOMPARE(proposta, QStringLiteral("01-03-2009|123"));
    QCOMPARE(c.tela.doc.EntregasAtuais.UBound(), 4);
    QCOMPARE(DataEntregaGeral(), QStringLiteral("01-03-2009"));
}

// A date that is no date is asked for again; the dialog stays until corrected or cancelled.
void TstPagarPaineis::dialogoRecusaDataInvalida() {
    // There is no Cena here, so the fakes are installed directly; they have to outlive the dialog,
    // which shows its messages through them.
    comum::teste::InstalaFalsos falsos;
    DataEntregaGeral() = QStringLiteral("01-03-2009");
    DataEntregas dialogo;
    // Opened with show() and not exec(), so that the test goes on and can press the buttons
    // itself.
    dialogo.show();
    dialogo.DataEntr()->DefineTexto(QStringLiteral("32-13-2009"));
    dialogo.Botao(1)->click();
    QVERIFY(dialogo.isVisible());
    QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Data inválida"));
    QCOMPARE(falsos.mensagens.ultima().texto,
             QStringLiteral("\"32-13-2009\" não é uma data válida. Digite a data no formato dd-mm-aaaa."));
    // The refused text must not replace the remembered date, which was set to a known value above
    // so that this can be seen.
    QCOMPARE(DataEntregaGeral(), QStringLiteral("01-03-2009"));
    // An empty box asks for the date.
    dialogo.DataEntr()->DefineTexto(QString());
    dialogo.Botao(1)->click();
    QVERIFY(dialogo.isVisible());
    QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Gravar ou Cancelar"));
    dialogo.Botao(0)->click();
    QVERIFY(!dialogo.isVisible());
    QCOMPARE(dialogo.result(), int(QDialog::Rejected));
}

void TstPagarPaineis::entregarTudoSemItens() {
    Cena c;
    c.mostra();
    // No modal handler is set, because with no items a message has to come up in place of the date
    // dialog.
    c.entregas.BotaoEntregar()->click();
    QCOMPARE(c.falsos.mensagens.ultima().texto, QStringLiteral("Nenhum item existente"));
    QCOMPARE(c.ultimaMensagem(), QStringLiteral("Nenhum item"));
}

// Both tabs as the user sees them, with a row open for editing.
void TstPagarPaineis::aparencia() {
    Cena c;
    // The three items have the states 2, 1 and 0, so each state picture appears in the list once.
    c.poeItem(QStringLiteral("Parafuso"), 10, true, c.parafuso, 2);
    c.poeItem(QStringLiteral("Arruela"), 4, true, c.arruela, 1);
    c.poeItem(QStringLiteral("Viga"), 2, true, c.viga, 0);
    c.poeEntrega(c.parafuso, QStringLiteral("01-02-2009"), 4);
    c.mostra();
    // The smallest size allowed is the hardest case for the layout, and the check at the end
    // relies on it.
    c.itens.resize(c.itens.minimumSize());
    c.entregas.resize(c.entregas.minimumSize());
    c.itens.show();
    c.entregas.show();
    c.itens.EscolheItem(1);
    c.entregas.EscolheItem(1);
    // save() returns false when the file cannot be written, so the test also needs a writable
    // /tmp.
    QVERIFY(c.itens.grab().save(QStringLiteral("/tmp/pagar_itens.png")));
    QVERIFY(c.entregas.grab().save(QStringLiteral("/tmp/pagar_entregas.png")));
    // Opened after the first two pictures, so that the third shows the tab with its boxes and
    // buttons in the editing state.
    c.itens.BotaoMat(1)->click();
    QVERIFY(c.itens.grab().save(QStringLiteral("/tmp/pagar_itens_aberto.png")));
    DataEntregas dialogo;
    dialogo.show();
    QVERIFY(dialogo.grab().save(QStringLiteral("/tmp/pagar_data_entregas.png")));
    // Only the visible direct children are checked, because geometry() is relative to a widget's
    // own parent and could not be compared with this rectangle for deeper ones. The list type is
    // spelled out since the two tabs are of different classes.
    for (QWidget* w : std::initializer_list<QWidget*>{&c.itens, &c.entregas})
        for (QWidget* filho : w->findChildren<QWidget*>())
            if (filho->parentWidget() == w && filho->isVisible())
                QVERIFY2(w->rect().contains(filho->geometry()), qPrintable(filho->metaObject()->className()));
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstPagarPaineis)
#include "tst_pagar_paineis.moc"
