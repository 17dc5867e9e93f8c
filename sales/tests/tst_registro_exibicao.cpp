// The record on the sales window: the display of an order and of a quote (header, condition,
// totals, both grids sorted, the delivery icons, the notices of a missing product or line once
// the screen is whole), the row chosen before and past the end, the empty list, the tools; a new
// document's proposed numbers, state and focus; the alteration of the record shown.
#include "core/DocumentoVenda.h"
#include "core/ListaVendas.h"
#include "tst_vendform_janela.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/ItensVendaUi.h"
#include "ui/ListaLinhas.h"
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using comum::Moeda;
using teste::JanelaVendas;

namespace {

// Codes of DadosPadrao: quotes 1 (Bruno), 2 (Ana, shown first), 3; orders 4 (Bruno, shown first), 5.
constexpr qint64 PrimeiroOrcamento = 2, PrimeiroPedido = 4;

// Inserts one row and returns the code the database gave it, read straight after the INSERT.
// Callers use the returned code as a foreign key in the next rows, so no other insert may come
// between the two calls.
qint64 Insere(comum::BancoDados& b, const QString& sql, const QVariantList& valores = {}) {
    b.executa(sql, valores);
    return b.ultimoCodigo();
}

// Three payment lines (loaded A, B, C by due date and duplicate; the grid puts the same due date
// in payment date order: B, A, C) and five items on a
// document: a product of an input line, one that is gone, one whose line is gone, one whose unit
// is gone and one delivered in a state no icon has.
void Linhas(comum::BancoDados& b, qint64 venda) {
    // Rows are built parents first: the account, line and products must exist before the payments
    // and items that carry their codes. The unit 'unid' is looked up and not inserted, so the
    // standard data must already be loaded.
    const qint64 conta = Insere(b, QStringLiteral("INSERT INTO BancosContas (Descricao) VALUES ('Itaú c/c 123')"));
    // A null date pointer becomes an invalid QVariant and so is stored as NULL, which is how an
    // unpaid line is written. The account comes as a QVariant so that a line can have NULL, 0 or a
    // real code.
    const auto pagto = [&](const char* vencto, const char* pago, const char* dup, QVariant banco, qint64 centavos) {
        b.executa(QStringLiteral("INSERT INTO VendaPagamentos (Codigo, DataVencto, DataPagto, NumeroDup, CodigoBanco, "
                                 "NumeroCheque, ValorPagto) VALUES (?, ?, ?, ?, ?, '77', ?)"),
                  {venda, vencto ? QVariant(QString::fromLatin1(vencto)) : QVariant(),
                   pago ? QVariant(QString::fromLatin1(pago)) : QVariant(), QString::fromLatin1(dup), banco,
                   Moeda::deCentavos(centavos).paraBanco()});
    };
    // The insertion order C, A, B differs on purpose from both the load order (A, B, C) and the
    // grid order (B, A, C), so a reader that forgets to sort is caught. The three also cover the
    // account cases: NULL, a real code and 0. They add up to 30.00 + 45.20 + 40.00 = 115.20.
    pagto("2009-05-01", nullptr, "C", QVariant(), 3000);
    pagto("2009-04-01", "2009-04-10", "A", conta, 4520);
    pagto("2009-04-01", "2009-04-02", "B", 0, 4000);
    const qint64 linha = Insere(b, QStringLiteral("INSERT INTO Linhas (NomeLinha, Insumo) VALUES ('Lajes', -1)"));
    // The tax is a QVariant because NULL is a case of its own: an item of such a product must be
    // valued as if the tax were 0.
    const auto produto = [&](const char* nome, qint64 l, QVariant imposto) {
        return Insere(b, QStringLiteral("INSERT INTO Produtos (NomeProduto, CodigoLinha, Imposto) VALUES (?, ?, ?)"),
                      {QString::fromUtf8(nome), l, imposto});
    };
    const qint64 laje = produto("Laje 12\" d'Água", linha, 10.0);
    const qint64 viga = produto("Viga", linha, QVariant());
    // This product is deleted further down, once its item exists, which leaves the item with a
    // code that leads nowhere.
    const qint64 sumido = produto("Sumido", linha, 0.0);
    // No row of Linhas is inserted here with the code 9999; the same number serves below as the
    // unit that is gone.
    const qint64 orfao = produto("Bloco órfão", 9999, 0.0);
    const qint64 unid = b.valor(QStringLiteral("SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = 'unid'")).toLongLong();
    // The unit price goes in as a plain number, unlike the money columns of Venda set further
    // down, which hold ten-thousandths.
    const auto item = [&](qint64 p, qint64 u, double qde, double preco, int entregue) {
        b.executa(QStringLiteral("INSERT INTO VendaProdutos (Codigo, CodigoProduto, CodigoUnidade, QdeComprada, "
                                 "PrecoUnit, Entregue) VALUES (?, ?, ?, ?, ?, ?)"),
                  {venda, p, u, qde, preco, entregue});
    };
    // Worth 2 x 50 = 100, as the tax of this product is NULL. It is inserted first but sorts near
    // the end by name, so load number and grid row differ.
    item(viga, unid, 2, 50, 1);
    // Worth 1.5 x 20 = 30, and 33 with the product's 10% tax: the one item here whose value shows
    // whether tax was added.
    item(laje, unid, 1.5, 20, 0);
    item(sumido, unid, 1, 5, 2);
    item(orfao, 9999, 3, 1, 0);
    // The same product as the first item, so two rows tie on the name and the grid has to keep
    // them in load order. Its state, 7, is the one without an icon.
    item(viga, unid, 1, 1, 7);
    b.executa(QStringLiteral("DELETE FROM Produtos WHERE CodigoProduto = ?"), {sumido});
    // Money here is in ten-thousandths: 1000000 is 100.00, 50000 is 5.00, 20000 is 2.00 and 100000
    // is 10.00. The parts 40, 30 and 30 belong to a down payment and two instalments at 30 and 60
    // days, and make 100%. ValorTotal is deliberately not the sum of the items, which is 142.
    b.executa(QStringLiteral("UPDATE Venda SET TaxaJuro = 2.5, Entrada = -1, Parcela1 = 30, Parcela2 = 60, "
                             "TaxaParcela1 = 40, TaxaParcela2 = 30, TaxaParcela3 = 30, Acrescimo = 50000, "
                             "Desconto = 20000, Frete = 100000, ValorTotal = 1000000, Fator = 1.02, LocalEntrega = 1, "
                             "TempoEntrega = 15, Perdido = -1, NumeroDocOrigem = 'OAB0007' WHERE Codigo = ?"),
              {venda});
}

// Gives lines to the documents the window shows first in each mode. Each call of Linhas adds its
// own account, line and products, so the two documents share none of these rows, and the deletion
// in one call leaves the other's items alone.
void ComLinhas(comum::BancoDados& b) {
    teste::DadosPadrao(b);
    Linhas(b, PrimeiroPedido);
    Linhas(b, PrimeiroOrcamento);
}

// Reads one grid column from top to bottom as text, so that a whole column, and with it the sort
// order, is checked in one comparison. ColList takes the column first and the row second.
QStringList Coluna(comum::ListaLinhas* l, int coluna) {
    QStringList r;
    for (int i = 0; i < l->ListCount(); ++i)
        r << l->ColList(coluna, i);
    return r;
}

// Sets the last numbers used, from which a new document's proposals are derived. There is no
// WHERE: every row of DadosEmpresa gets the same pair.
void Contadores(comum::BancoDados& b, const QString& pedido, const QString& orcamento) {
    b.executa(QStringLiteral("UPDATE DadosEmpresa SET UltimoPedido = ?, UltimoOrcamento = ?"), {pedido, orcamento});
}

// A picture to be looked at by eye; no check reads it and the result of the save is not tested.
// The file name must differ for each data row and tab, or a later picture replaces an earlier one.
void Grava(QWidget* w, const QString& nome) {
    w->grab().save(QStringLiteral("/tmp/") + nome + QStringLiteral(".png"));
}

} // namespace

// Each test builds its own JanelaVendas, whose set-up function fills the database before the
// window reads its first list. Tests then act through menu ids or call the record object directly,
// and compare the fields, the vectors behind the grids and the messages caught by the fake message
// box. The window opens on quotes; a test that needs orders clicks ID_Pedidos first.
class TstRegistroExibicao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected texts use the decimal comma, as in "2,5", so the locale is fixed here and the
    // outcome does not depend on the PC's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void exibe_data() {
        QTest::addColumn<bool>("pedido");
        QTest::newRow("order") << true;
        QTest::newRow("quote") << false;
    }
    // Shows the same lines once as an order and once as a quote. Every expectation is shared but
    // two, which follow the mode: the mark of a lost quote and the delivery icons.
    void exibe() {
        QFETCH(bool, pedido);
        JanelaVendas j(ComLinhas);
        vendas::VendForm& v = *j.janela;
        if (pedido) QVERIFY(j.clica("ID_Pedidos"));
        // Opening the window or changing the mode has already displayed a record with missing
        // rows. The messages are dropped so that the list checked below belongs to the one display
        // that follows.
        j.falsos.mensagens.mostradas.clear();
        v.registro()->MostrandoRegistro();
        const qint64 codigo = pedido ? PrimeiroPedido : PrimeiroOrcamento;
        vendas::RegistroVenda& r = *v.registro();
        QCOMPARE(v.CodigoAtual, codigo);
        // The fingerprint kept with the display must equal one computed now from the database, as
        // nothing was written in between.
        QCOMPARE(r.ImpressaoMostrada, vendas::ImpressaoDocumento(j.banco, codigo));

        // Header, condition and totals.
        QCOMPARE(v.TextoC(8)->Texto(), QStringLiteral("15"));
        QCOMPARE(v.TaxaDoJuro()->Texto(), QStringLiteral("2,5"));
        QVERIFY(v.FormaPagto(4)->isChecked());
        QVERIFY(v.Entrada(4)->isChecked());
        QStringList dias, partes;
        // The day fields are numbered from 41 and the instalment parts from 1. There is one part
        // more than there are days, because the down payment has a part but no day. Values not set
        // must read "0", not blank.
        for (int i = 41; i <= 44; ++i)
            dias << v.Dias(i)->Texto();
        for (int i = 1; i <= 5; ++i)
            partes << v.Parcela(i)->Texto();
        QCOMPARE(dias, (QStringList{"30", "60", "0", "0"}));
        QCOMPARE(partes, (QStringList{"40", "30", "30", "0", "0"}));
        // The products' total comes from the stored ValorTotal: the items listed below would add
        // up to 100 + 33 + 5 + 3 + 1 = 142.
        QCOMPARE(v.Custo(2)->ValorMoeda(), Moeda::deInteiro(100));
        QCOMPARE(v.Custo(4)->ValorMoeda(), Moeda::deInteiro(113)); // 100 + 5 + 10 - 2
        // The sum of the three payment lines, 45.20 + 40.00 + 30.00.
        QCOMPARE(v.Custo(5)->ValorMoeda(), Moeda::deCentavos(11520));
        QVERIFY(v.OpcaoEntrega(1)->isChecked() && !v.OpcaoEntrega(0)->isChecked());
        QCOMPARE(r.FatorK, 1.02);
        QCOMPARE(r.NumeroOrigem, QStringLiteral("OAB0007"));
        QCOMPARE(v.OrcPerdido()->isChecked(), !pedido); // a lost quote; never on an order

        // Payment lines by due date; each row leads back to its line by load order.
        comum::ListaLinhas* lista = v.Lista();
        QCOMPARE(Coluna(lista, 0), (QStringList{"01-04-2009", "01-04-2009", "01-05-2009"}));
        // Two lines are due on the same day, so the payment date decides: the 2nd comes before the
        // 10th. The unpaid line shows an empty cell.
        QCOMPARE(Coluna(lista, 1), (QStringList{"02-04-2009", "10-04-2009", ""}));
        // Account 0 and a NULL account both show as empty, without a substitute text.
        QCOMPARE(Coluna(lista, 3), (QStringList{"", "Itaú c/c 123", ""}));
        // This column holds each row's position in VetorPagto. Row 0 shows "2" because line B was
        // loaded second; code that goes from a chosen row to its line must pass through this
        // number and not use the row index.
        QCOMPARE(Coluna(lista, 6), (QStringList{"2", "1", "3"}));
        QCOMPARE(r.VetorPagto.UBound(), 3);
        QCOMPARE(r.VetorPagto[1].NumeroDup, QStringLiteral("A"));
        // The "Anterior" vectors hold the document as it was loaded and are what a save compares
        // with, so right after a display each pair must be equal.
        QVERIFY(r.VetorPagto == r.VetorPagtoAnterior);
        QVERIFY(r.VetorProd == r.VetorProdAnterior);
        // Lines are counted from 1. Element 0 is a blank record that belongs to no line, so
        // UBound() is also the number of lines.
        QVERIFY(r.VetorPagto[0] == vendas::RegPagto{});
        // The last line loaded stays in the buffer.
        QCOMPARE(r.LanctoAtual.NumeroDup, QStringLiteral("C"));
        // The first row in the entry fields.
        QCOMPARE(lista->ListIndex(), 0);
        QCOMPARE(v.TextoV(0)->Texto(), QStringLiteral("01-04-2009"));
        QCOMPARE(v.TextoV(1)->Texto(), QStringLiteral("02-04-2009"));
        QCOMPARE(v.TextoV(2)->Texto(), QStringLiteral("B"));
        QCOMPARE(v.TextoV(3)->Texto(), QStringLiteral("77"));
        QCOMPARE(v.VrPagto()->ValorMoeda(), Moeda::deInteiro(40));

        // Items by product name; the missing ones by their substitutes.
        comum::ListaLinhas* prods = v.ListaProd();
        QCOMPARE(Coluna(prods, 0), (QStringList{"Bloco órfão", "Laje 12\" d'Água", "Produto não encontrado", "Viga",
                                                "Viga"}));
        // The unit that is gone is replaced by a text in the grid and, as the message check below
        // shows, raises no notice.
        QCOMPARE(Coluna(prods, 1), (QStringList{"Unidade não encontrada", "unid", "unid", "unid", "unid"}));
        // An item whose product is gone gets the substitute for the line as well. A product that
        // exists but whose line is gone shows an empty cell here.
        QCOMPARE(Coluna(prods, 9), (QStringList{"", "Lajes", "Linha não encontrada", "Lajes", "Lajes"}));
        QCOMPARE(Coluna(prods, 8), (QStringList{"", "Insumo", "", "Insumo", "Insumo"}));
        // Values with tax, in row order: 3 x 1; 1.5 x 20 plus 10% = 33; 1 x 5; 2 x 50; 1 x 1.
        QCOMPARE(Coluna(prods, 5), (QStringList{"3", "33", "5", "100", "1"}));
        // The load positions again, this time into VetorProd. The two equal names keep their
        // order, 1 before 5.
        QCOMPARE(Coluna(prods, 10), (QStringList{"4", "2", "3", "1", "5"}));
        // Icons of the delivery state in order mode only; a state without one gets none.
        const QList<bool> icones = {true, true, true, true, false};
        for (int i = 0; i < prods->ListCount(); ++i) {
            const QVariant figura = prods->model()->index(i, 6).data(Qt::DecorationRole);
            QCOMPARE(figura.isValid() && !figura.isNull(), pedido && icones.at(i));
        }
        QCOMPARE(prods->ListIndex(), 0);
        QCOMPARE(v.Combo(2)->Texto(), QStringLiteral("Bloco órfão"));
        QCOMPARE(v.UnidProd()->Texto(), QStringLiteral("Unidade não encontrada"));
        QCOMPARE(v.QdeProd()->Valor(), 3.0);

        // The notices, once per item, after the screen was filled: no icon, the program's title.
        QCOMPARE(j.mensagens(), (QStringList{"Produto não encontrado", "Linha não encontrada"}));
        for (const auto& m : j.falsos.mensagens.mostradas) {
            QCOMPARE(m.estilo, int(comum::vb::OKOnly));
            QVERIFY(m.titulo.isEmpty());
        }
        v.resize(800, 600);
        v.show();
        // One picture per tab, named after the mode and the tab.
        for (int aba : {0, 1, 2, 3}) {
            v.Pasta()->DefineAtual(aba);
            Grava(&v, QStringLiteral("A_exibe_%1_%2").arg(pedido ? "pedido" : "orcamento").arg(aba));
        }
    }

    // The rows chosen before the move are shown again when the document has them, else the first.
    void linhaEscolhida_data() {
        QTest::addColumn<int>("linhaPagto");
        QTest::addColumn<int>("linhaProd");
        QTest::addColumn<int>("pagtoMostrado");
        QTest::addColumn<int>("prodMostrado");
        QTest::newRow("none chosen") << 0 << 0 << 0 << 0;
        QTest::newRow("inside both") << 2 << 3 << 2 << 3;
        QTest::newRow("last rows") << 2 << 4 << 2 << 4;
        QTest::newRow("past the end") << 3 << 5 << 0 << 0;
        QTest::newRow("far past the end") << 40 << 99 << 0 << 0;
    }
    // Rows are counted from 0, so with three payments and five items the last valid choices are 2
    // and 4, and 3 and 5 are the first ones past the end. The entry fields must follow the row
    // really selected, not the one asked for.
    void linhaEscolhida() {
        QFETCH(int, linhaPagto);
        QFETCH(int, linhaProd);
        QFETCH(int, pagtoMostrado);
        QFETCH(int, prodMostrado);
        JanelaVendas j(ComLinhas);
        vendas::VendForm& v = *j.janela;
        v.LinhaPagto = linhaPagto;
        v.LinhaProd = linhaProd;
        v.registro()->MostrandoRegistro();
        QCOMPARE(v.Lista()->ListIndex(), pagtoMostrado);
        QCOMPARE(v.TextoV(0)->Texto(), v.Lista()->ColList(0, pagtoMostrado));
        QCOMPARE(v.ListaProd()->ListIndex(), prodMostrado);
        QCOMPARE(v.Combo(2)->Texto(), v.ListaProd()->ColList(0, prodMostrado));
        // The item's value field is compared as a number, because the cell holds formatted text.
        // The result of LeNumeroCelula is dereferenced, so the cell must contain a readable
        // number.
        QCOMPARE(v.Custo(1)->Valor(), *vendas::LeNumeroCelula(v.ListaProd()->ColList(5, prodMostrado)));
        // Past the end the procedures change nothing.
        const QString antes = v.TextoV(0)->Texto();
        // 3 and 5 are the row counts, each one past its last row. The fields must keep the row
        // shown before instead of being cleared.
        v.registro()->MostrarPagto(3);
        v.registro()->MostrarProd(5);
        QCOMPARE(v.TextoV(0)->Texto(), antes);
        QCOMPARE(v.Combo(2)->Texto(), v.ListaProd()->ColList(0, prodMostrado));
    }

    // A document without lines: empty entry fields, the sum 0, no icons; the previous record's
    // entry fields do not linger.
    void semLinhas() {
        JanelaVendas j(ComLinhas);
        vendas::VendForm& v = *j.janela;
        QVERIFY(j.clica("ID_Pedidos"));
        // Makes sure that the first order did fill the entry fields; without this the checks for
        // empty fields could pass with nothing ever shown.
        QVERIFY(!v.TextoV(0)->Texto().isEmpty());
        v.Movimento_Click(4); // the second order has no lines
        QCOMPARE(v.Lista()->ListCount(), 0);
        QCOMPARE(v.ListaProd()->ListCount(), 0);
        QVERIFY(v.TextoV(0)->Texto().isEmpty() && v.VrPagto()->EstaVazio() && v.ComboBanco()->Texto().isEmpty());
        QVERIFY(v.Combo(2)->Texto().isEmpty() && v.QdeProd()->EstaVazio());
        QCOMPARE(v.Custo(5)->ValorMoeda(), Moeda());
        QCOMPARE(v.Custo(4)->ValorMoeda(), Moeda::deDezMilesimos(100)); // the total as stored, nothing added
        QCOMPARE(v.registro()->VetorPagto.UBound(), 0);
        QCOMPARE(v.registro()->VetorProd.UBound(), 0);
        // Neither option is marked: the choice the first order made, LocalEntrega 1, must not
        // carry over to this one.
        QVERIFY(!v.OpcaoEntrega(0)->isChecked() && !v.OpcaoEntrega(1)->isChecked());
    }

    // An empty list clears the screen and closes the record tools; the lines stay as they were.
    void listaVazia_data() {
        QTest::addColumn<bool>("pedido");
        QTest::newRow("orders") << true;
        QTest::newRow("quotes") << false;
    }
    void listaVazia() {
        QFETCH(bool, pedido);
        // The rows go before the window opens, so one mode is empty from the start while the other
        // still has its documents. Orders carry a value other than 0 in the Venda column, quotes
        // carry 0.
        JanelaVendas j([pedido](comum::BancoDados& b) {
            ComLinhas(b);
            b.executa(pedido ? QStringLiteral("DELETE FROM Venda WHERE Venda <> 0")
                             : QStringLiteral("DELETE FROM Venda WHERE Venda = 0"));
        });
        vendas::VendForm& v = *j.janela;
        // A document with lines must be on screen before the empty list is reached. With the
        // orders deleted, the window already opens on a quote; with the quotes deleted, it opens
        // empty and has to be taken to the orders first.
        if (!pedido) QVERIFY(j.clica("ID_Pedidos"));
        const int linhas = v.registro()->VetorPagto.UBound();
        QCOMPARE(linhas, 3);
        QVERIFY(j.clica(pedido ? "ID_Pedidos" : "ID_Orcamentos"));
        QCOMPARE(v.Lista()->ListCount(), 0);
        QCOMPARE(v.ListaProd()->ListCount(), 0);
        QVERIFY(v.TextoC(2)->Texto().isEmpty() && v.TaxaDoJuro()->Texto() != QStringLiteral("2,5"));
        QVERIFY(v.Custo(2)->EstaVazio());
        QCOMPARE(v.CodigoAtual, 0);
        QCOMPARE(v.registro()->VetorPagto.UBound(), linhas);
        // Both transfer tools close whichever list is empty, but of the two pairs of Faz tools
        // just the pair of the current mode does.
        const QStringList fechadas =
            QStringList{"ID_Alterar", "ID_Excluir", "ID_Transf_em_Pedido", "ID_Transf_em_Orcamento", "ID_Filtrar"} +
            (pedido ? QStringList{"ID_FazPedEditor", "ID_FazPedForm"} : QStringList{"ID_FazOrcEditor", "ID_FazOrcForm"});
        for (const QString& id : fechadas)
            QVERIFY2(!j.menu().Habilitada(id), qPrintable(id));
        QVERIFY(j.habilitada("ID_Incluir"));
    }

    // A document deleted by another PC after the list was read shows nothing and offers nothing.
    void registroSumido() {
        JanelaVendas j(ComLinhas);
        vendas::VendForm& v = *j.janela;
        // The window read its list when it opened, so code 1 is still in it and the move below
        // lands on a row that no longer exists.
        j.banco.executa(QStringLiteral("DELETE FROM Venda WHERE Codigo = 1"));
        j.falsos.mensagens.mostradas.clear();
        v.Movimento_Click(4);
        QCOMPARE(v.CodigoAtual, 0);
        QVERIFY(v.TextoC(2)->Texto().isEmpty());
        QCOMPARE(v.Lista()->ListCount(), 0);
        // Unlike the empty list, a vanished document also empties the vectors: the three lines of
        // the quote shown before must not be taken for its own.
        QCOMPARE(v.registro()->VetorPagto.UBound(), 0);
        QVERIFY(!j.habilitada("ID_Alterar"));
        QVERIFY(j.mensagens().isEmpty());
    }

    // The record tools a display leaves, over tools that were all on, then all off: e enabled,
    // d disabled, k kept. In the order of Ferramentas.
    void ferramentas_data() {
        QTest::addColumn<bool>("pedido");
        QTest::addColumn<bool>("vazia");
        QTest::addColumn<bool>("morto");
        QTest::addColumn<QString>("esperado");
        // Read letter by letter against Ferramentas: the first k says that ID_Incluir is left as
        // it was, the next four e that ID_Alterar, ID_Excluir, ID_Filtrar and ID_Cliente are
        // enabled.
        QTest::newRow("order") << true << false << false << "keeeekkeeekk";
        QTest::newRow("quote") << false << false << false << "keeeekekkkee";
        QTest::newRow("order, archive loaded") << true << false << true << "dddeddddeekk";
        QTest::newRow("quote, archive loaded") << false << false << true << "dddeddddkkee";
        QTest::newRow("empty list of orders") << true << true << false << "kdddkkddddkk";
        QTest::newRow("empty list of quotes") << false << true << false << "kdddkkddkkdd";
        // The same letters as for an empty list of orders: when the list is empty, the loaded
        // archive makes no difference.
        QTest::newRow("empty list, archive loaded") << true << true << true << "kdddkkddddkk";
    }
    void ferramentas() {
        QFETCH(bool, pedido);
        QFETCH(bool, vazia);
        QFETCH(bool, morto);
        QFETCH(QString, esperado);
        const QStringList Ferramentas = {"ID_Incluir",      "ID_Alterar",          "ID_Excluir",
                                         "ID_Filtrar",      "ID_Cliente",          "ID_Vendedor",
                                         "ID_Transf_em_Pedido", "ID_Transf_em_Orcamento", "ID_FazPedEditor",
                                         "ID_FazPedForm",   "ID_FazOrcEditor",     "ID_FazOrcForm"};
        JanelaVendas j([&](comum::BancoDados& b) {
            ComLinhas(b);
            if (vazia) b.executa(QStringLiteral("DELETE FROM Venda WHERE Venda = ?"), {pedido ? -1 : 0});
        });
        vendas::VendForm& v = *j.janela;
        if (pedido) QVERIFY(j.clica("ID_Pedidos"));
        // Confirms that the set-up gave the case the row describes, before the flags are judged.
        QCOMPARE(v.TotalRegistros == 0, vazia);
        v.MortoCarregado = morto;
        // Two passes are needed to tell "kept" from "set". A tool that the display always enables
        // would pass as kept if all had been on before; starting from all off exposes it.
        for (bool antes : {true, false}) {
            for (const QString& id : Ferramentas)
                j.menu().Habilita(id, antes);
            v.registro()->MostrandoRegistro();
            for (int i = 0; i < Ferramentas.size(); ++i) {
                const QChar e = esperado.at(i);
                const bool ligada = e == u'k' ? antes : e == u'e';
                QVERIFY2(j.menu().Habilitada(Ferramentas.at(i)) == ligada,
                         qPrintable(Ferramentas.at(i) + (antes ? QStringLiteral(" (all on before)")
                                                               : QStringLiteral(" (all off before)"))));
            }
        }
    }

    // Items the display loaded, opened with "Alterar Item" and saved untouched, stay as loaded, so
    // the save sees no change and moves no stock; names with quotes and apostrophes pick their own
    // catalogue entries on the way.
    void itemRegravado() {
        // The items are chosen to break a careless round trip: quotes and apostrophes in names of
        // products and lines, a NULL tax, a very large quantity at a very small price, and a price
        // with five decimals.
        JanelaVendas j([](comum::BancoDados& b) {
            teste::DadosPadrao(b);
            const qint64 un = Insere(b, QStringLiteral("INSERT INTO Unidades (NomeUnidade) VALUES ('m³')"));
            const qint64 lajes = Insere(b, QStringLiteral("INSERT INTO Linhas (NomeLinha, Insumo) VALUES (?, 0)"),
                                        {QStringLiteral("Pré-moldados d'Oeste")});
            const qint64 areias = Insere(b, QStringLiteral("INSERT INTO Linhas (NomeLinha, Insumo) VALUES (?, -1)"),
                                         {QStringLiteral("Areias \"finas\"")});
            // The catalogue price 999 matches no item's price. If opening or saving an item took
            // the price from the catalogue, the comparison at the end would fail.
            const auto produto = [&](const QString& nome, qint64 linha, const QVariant& imposto) {
                return Insere(b,
                              QStringLiteral("INSERT INTO Produtos (NomeProduto, CodigoLinha, Unidade, "
                                             "PrecoRezovEemImposto, Imposto) VALUES (?, ?, ?, 999, ?)"),
                              {nome, linha, un, imposto});
            };
            const auto item = [&](qint64 p, double qde, double preco, int entregue) {
                b.executa(QStringLiteral("INSERT INTO VendaProdutos (Codigo, CodigoProduto, CodigoUnidade, "
                                         "QdeComprada, PrecoUnit, Entregue) VALUES (?, ?, ?, ?, ?, ?)"),
                          {PrimeiroPedido, p, un, qde, preco, entregue});
            };
            item(produto(QStringLiteral("Laje 12\" d'Água"), lajes, 10.0), 2.5, 3.3333, 1);
            item(produto(QStringLiteral("Areia \"média\""), areias, QVariant()), 41.15, 30, 0);
            item(produto(QStringLiteral("Viga"), lajes, 7.5), 1234567, 0.0001, 2);
            item(produto(QStringLiteral("Pilar d'angulo"), lajes, 0.0), 0.125, 12.34567, 0);
        });
        vendas::VendForm& v = *j.janela;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QVERIFY(j.clica("ID_Pedidos"));
        QCOMPARE(v.CodigoAtual, PrimeiroPedido);
        vendas::RegistroVenda& r = *v.registro();
        // Four items, so the loops below have something to check; the standard data adds none to
        // this order.
        QCOMPARE(r.VetorProd.UBound(), 4);
        QVERIFY(j.clica("ID_Alterar"));
        j.falsos.mensagens.mostradas.clear();
        comum::ListaLinhas* prods = v.ListaProd();
        // Goes through the steps of a user for each row: select it, fill the entry fields, open it
        // with button 1 and save it with button 0. The selection alone is not relied on to fill
        // the fields, hence the call to MostrarProd.
        for (int linha = 0; linha < prods->ListCount(); ++linha) {
            prods->DefineListIndex(linha);
            r.MostrarProd(linha);
            v.BotaoProd(1)->click();
            QCOMPARE(v.BotaoProd(0)->text(), QStringLiteral("Gravar Item"));
            v.BotaoProd(0)->click();
            // If a save is refused the item stays open, and the product's name tells which one it
            // was.
            QVERIFY2(!r.itens().Aberto(), qPrintable(prods->ColList(0, linha)));
        }
        QCOMPARE(j.mensagens(), QStringList{});
        // Compares field by field from element 1, the first real item, so that a failure names the
        // product. QdeTexto is levelled first, as it is a matter of form and not of value.
        for (int k = 1; k <= 4; ++k) {
            vendas::RegProd agora = r.VetorProd[k];
            agora.QdeTexto = r.VetorProdAnterior[k].QdeTexto; // the grid's text form may differ
            QVERIFY2(agora == r.VetorProdAnterior[k], qPrintable(agora.NomeProduto));
        }
        // The comparison is repeated with the vectors untouched, QdeTexto included, through the
        // function that decides whether the items differ.
        QVERIFY(!vendas::ProdsDiferem(r.VetorProd, r.VetorProdAnterior));
        QCOMPARE(v.Custo(2)->ValorMoeda(), r.VetorProdAnterior.Soma());
    }

    void inserindo_data() {
        QTest::addColumn<bool>("pedido");
        QTest::addColumn<QString>("ultimoPedido");
        QTest::addColumn<QString>("ultimoOrcamento");
        QTest::addColumn<bool>("vazia");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("registro");
        // PAA0009 gives PAA0010. After OAB9999 the digits start again and the letter moves on:
        // OAC0000. With two orders in the list, the new one is shown as 3 of 3.
        QTest::newRow("order") << true << "PAA0009" << "OAB9999" << false << "PAA0010" << "OAC0000" << "Registro 3/3";
        // A quote has no document of origin, so seven blanks are expected, the width of a number.
        // Three quotes exist, hence 4/4.
        QTest::newRow("quote") << false << "PAA0009" << "OAB9999" << false << "OAC0000" << "       "
                               << "Registro 4/4";
        // The carry passes through both letters: PAZ9999 gives PBA0000, and OZZ9999 goes round to
        // OAA0000. The first letter is the document's kind and never changes.
        QTest::newRow("order, series turns") << true << "PAZ9999" << "OZZ9999" << false << "PBA0000" << "OAA0000"
                                             << "Registro 3/3";
        QTest::newRow("empty list") << false << "PAA0000" << "OAA0000" << true << "OAA0001" << "       "
                                    << "Registro 1/1";
    }
    void inserindo() {
        QFETCH(bool, pedido);
        QFETCH(QString, ultimoPedido);
        QFETCH(QString, ultimoOrcamento);
        QFETCH(bool, vazia);
        QFETCH(QString, numero);
        QFETCH(QString, origem);
        QFETCH(QString, registro);
        JanelaVendas j([&](comum::BancoDados& b) {
            ComLinhas(b);
            Contadores(b, ultimoPedido, ultimoOrcamento);
            if (vazia) b.executa(QStringLiteral("DELETE FROM Venda"));
        });
        vendas::VendForm& v = *j.janela;
        v.show();
        // Keyboard focus is given to an active window, so the test waits for that before it checks
        // where the focus goes.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        if (pedido) QVERIFY(j.clica("ID_Pedidos"));
        // Starts away from tab 0 and with a remembered type, so that the checks below prove that
        // the insertion itself changes the tab and forgets the type.
        v.Pasta()->DefineAtual(2);
        const int documentos = j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM Venda")).toInt();
        vendas::RegistroVenda& r = *v.registro();
        r.UltimoTipo = QStringLiteral("Insumo");
        QVERIFY(j.clica("ID_Incluir"));

        QCOMPARE(r.NumeroAtual, numero);
        QCOMPARE(r.NumeroOrigem, origem);
        QCOMPARE(v.NumeroDocumento()->Texto(), vendas::NumeroNaMascara(numero));
        // Proposals only: no counter moves and no row is added until the save.
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT UltimoPedido FROM DadosEmpresa")).toString(), ultimoPedido);
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT UltimoOrcamento FROM DadosEmpresa")).toString(), ultimoOrcamento);
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM Venda")).toInt(), documentos);
        // A new document has no code yet. 0 also stands for "nothing shown" elsewhere in these
        // tests, so the mode is told by EstaInserindo and not by the code.
        QCOMPARE(v.CodigoAtual, 0);
        QVERIFY(r.ImpressaoMostrada.isEmpty());
        // All four vectors must be empty, the "Anterior" pair too; otherwise the lines of the
        // document shown before would count as the old state of the new one.
        QCOMPARE(r.VetorPagto.UBound() + r.VetorPagtoAnterior.UBound() + r.VetorProd.UBound() +
                     r.VetorProdAnterior.UBound(),
                 0);
        QCOMPARE(v.Lista()->ListCount() + v.ListaProd()->ListCount(), 0);
        QVERIFY(v.TextoC(2)->Texto().isEmpty() && v.Custo(2)->EstaVazio());
        QVERIFY(r.UltimoTipo.isEmpty() && r.UltimaLinha.isEmpty());
        QVERIFY(r.DadosCorretos);

        QVERIFY(comum::programa().EstaInserindo && !comum::programa().EstaAlterando);
        QCOMPARE(j.status(3), registro);
        QCOMPARE(j.status(1), QStringLiteral("Inserindo novo registro"));
        QVERIFY(!v.NavegacaoVisivel());
        QVERIFY(!j.menu().BarraVisivel(QStringLiteral("Barra1")));
        QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra2")));
        QVERIFY(j.habilitada("ID_Gravar") && !j.habilitada("ID_Pedidos"));
        // Tab 0, the focus on the date, dated today.
        QCOMPARE(v.Pasta()->Atual(), 0);
        // Focus can arrive after the click has returned, so the check is repeated until it holds
        // or times out. The focus sits on the inner editor, not on the field around it.
        QTRY_COMPARE(v.focusWidget(), v.TextoC(0)->editor());
        // The expected date is a constant, so the program's "today" has to come from the test
        // set-up and not from the PC's clock.
        QCOMPARE(v.TextoC(0)->Texto(), QStringLiteral("31-08-2009"));
        Grava(&v, QStringLiteral("A_inserindo_%1").arg(QTest::currentDataTag()).replace(' ', '_'));

        // Cancelled, it took no number: the next new document is offered the same ones.
        QVERIFY(j.clica("ID_Cancelar"));
        QVERIFY(!comum::programa().Editando());
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT UltimoPedido FROM DadosEmpresa")).toString(), ultimoPedido);
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT UltimoOrcamento FROM DadosEmpresa")).toString(), ultimoOrcamento);
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM Venda")).toInt(), documentos);
        // The second insertion also shows that cancelling gave the tool back and left the window
        // able to start again.
        QVERIFY(j.clica("ID_Incluir"));
        QCOMPARE(r.NumeroAtual, numero);
        QCOMPARE(r.NumeroOrigem, origem);
    }

    void alterando_data() {
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("foco"); // object name of the control that takes the focus
        QTest::newRow("customer tab") << 0 << "TextoC0";
        QTest::newRow("payment condition tab") << 1 << "TaxaDoJuro";
        QTest::newRow("items tab") << 2 << "BotaoProd0";
        QTest::newRow("payment dates tab") << 3 << "BotaoLista0";
    }
    // Run once per tab: the alteration must stay on the tab the user was on and put the focus on a
    // control of that tab, unlike a new document, which goes to tab 0.
    void alterando() {
        QFETCH(int, aba);
        QFETCH(QString, foco);
        JanelaVendas j(ComLinhas);
        vendas::VendForm& v = *j.janela;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QVERIFY(j.clica("ID_Pedidos"));
        vendas::RegistroVenda& r = *v.registro();
        // Taken before the UPDATE below, so the later comparison asks for the value held since the
        // display.
        const QByteArray impressao = r.ImpressaoMostrada;
        // A paid and delivered order is altered like any other.
        j.banco.executa(QStringLiteral("UPDATE Venda SET Quitado = -1, Entregue = -1 WHERE Codigo = ?"),
                        {PrimeiroPedido});
        v.Pasta()->DefineAtual(aba);
        // A row other than the first, and a remembered line below, are set so that the checks can
        // tell "kept" from "reset": the chosen row must survive and UltimaLinha must be forgotten.
        v.Lista()->DefineListIndex(1);
        r.UltimaLinha = QStringLiteral("Lajes");
        QVERIFY(j.clica("ID_Alterar"));

        QVERIFY(comum::programa().EstaAlterando && !comum::programa().EstaInserindo);
        QVERIFY(r.DadosCorretos);
        QCOMPARE(v.CodigoAtual, PrimeiroPedido);
        QCOMPARE(r.NumeroAtual, QStringLiteral("PED0001"));
        QCOMPARE(r.NumeroOrigem, QStringLiteral("OAB0007"));
        QCOMPARE(r.ImpressaoMostrada, impressao); // the document as shown, for the save's check
        QCOMPARE(v.ComboCli()->Texto(), QStringLiteral("Bruno Lima"));
        // The combos of the edit mode must start with what the plain text fields showed; a combo
        // left empty would lose the city or the state.
        QCOMPARE(v.ComboCidade()->Texto(), v.TextoC(6)->Texto());
        QCOMPARE(v.ComboEst()->Texto(), v.TextoC(7)->Texto());
        QVERIFY(r.UltimaLinha.isEmpty());
        QCOMPARE(j.status(1), QStringLiteral("Alterando Registro"));
        QVERIFY(!v.NavegacaoVisivel());
        QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra2")));
        QVERIFY(j.habilitada("ID_Gravar"));
        QCOMPARE(v.Lista()->ListIndex(), 1);
        QVERIFY(v.Lista()->Selected(1));
        QCOMPARE(v.Pasta()->Atual(), aba);
        QTRY_VERIFY(QApplication::focusWidget());
        // The widget with the focus may be an unnamed editor inside a field, so the search climbs
        // to the nearest parent with an object name and compares that one. It ends with null if no
        // parent has a name.
        QWidget* f = QApplication::focusWidget();
        while (f && f->objectName().isEmpty())
            f = f->parentWidget();
        QVERIFY(f);
        QCOMPARE(f->objectName(), foco);
        // Starting the edit writes nothing.
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM VendaPagamentos WHERE Codigo = ?"), {PrimeiroPedido})
                     .toInt(),
                 3);
        QCOMPARE(r.VetorPagto.UBound(), 3);
        if (aba == 3) Grava(&v, QStringLiteral("A_alterando"));
    }

    // Calls the procedure directly because an empty list leaves ID_Alterar disabled. It must
    // refuse by itself, with one message, and leave the program out of edit mode with the
    // navigation still visible.
    void alterarSemRegistro() {
        JanelaVendas j([](comum::BancoDados& b) {
            teste::DadosPadrao(b);
            b.executa(QStringLiteral("DELETE FROM Venda"));
        });
        j.janela->registro()->AlterandoVenda();
        QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Não tem nenhum registro")});
        // This message carries a title and an icon of its own, unlike the notices of a display,
        // whose title is left empty.
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Alterar"));
        QCOMPARE(j.falsos.mensagens.ultima().icone(), int(comum::vb::Information));
        QVERIFY(!comum::programa().Editando());
        QVERIFY(j.janela->NavegacaoVisivel());
    }
};

QTEST_MAIN(TstRegistroExibicao)
#include "tst_registro_exibicao.moc"
