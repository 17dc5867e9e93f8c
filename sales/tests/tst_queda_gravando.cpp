// Saving a quote or order under the crash harness: a new order (its numbers, a new city, a paid
// line in the cash book, category rows, the stock of a composed item) and an altered order (items
// updated in place, one gone and one new, the stock released and reserved again, the payment lines
// and cash-book entries rewritten) leave the database as before or as after, wherever it dies.
#include "core/BancoDados.h"
#include "core/GravandoVenda.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>

using comum::BancoDados;
using comum::Moeda;
using namespace vendas;

namespace {

// Laje H8 (101) is made of 2 Tela Q92 (103); Viga (102) is plain; all in the product line Lajes.
void Fixture(BancoDados& b) {
    b.executa("INSERT INTO Clientes (Tipo, Nome) VALUES (0, 'Ana Souza'), (2, 'Vera Vendas')");
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (6, 'Lajes', 0)");
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Composto, PrecoCustoComPerda, Fisico, "
              "Reservado, Disponivel, SemDono) VALUES (101, 'Laje H8', 6, -1, 125000, 100, 0, 100, 100), "
              "(102, 'Viga', 6, 0, 300000, 100, 0, 100, 0), (103, 'Tela Q92', 6, 0, 20000, 100, 0, 100, 0)");
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (101, 103, 2)");
}

RegProd Item(const QString& produto, double qde, double preco) {
    RegProd p;
    p.TipoItem = TipoProduto;
    p.NomeLinha = "Lajes";
    p.NomeProduto = produto;
    p.NomeUnidade = "m2";
    p.QdeComprada = qde;
    p.PrecoUnit = Moeda::deDouble(preco);
    p.ValorItem = Moeda::deDouble(qde * preco);
    return p;
}

RegPagto Linha(const QString& vencto, const QString& pagto, double valor) {
    RegPagto l;
    l.DataVencto = vencto;
    l.DataPagto = pagto;
    l.ValorPagto = Moeda::deDouble(valor);
    return l;
}

DocumentoEditado NovoPedido() {
    DocumentoEditado d;
    d.Novo = true;
    d.Pedido = true;
    d.NumeroDocumento = "PAA0001";
    d.NumeroDocOrigem = "OAA0001";
    d.DataDocumento = QDate(2009, 8, 31);
    d.NomeCliente = "Ana Souza";
    d.NomeVendedor = "Vera Vendas";
    d.Endereco = "Rua das Flores, 10";
    d.NomeCidade = "Campinas";
    d.Estado = "SP";
    for (const RegProd& p : {Item("Laje H8", 5, 40), Item("Viga", 2, 100)}) {
        RegProd q = p;
        q.Sequencia = d.Prods.ProximoIndice();
        d.Prods.Adiciona(q);
    }
    d.ValorTotal = d.Prods.Soma();
    for (const RegPagto& l : {Linha("31-08-2009", "31-08-2009", 200), Linha("30-09-2009", "", 200)}) {
        RegPagto m = l;
        m.Sequencia = d.Pagtos.ProximoIndice();
        d.Pagtos.Adiciona(m);
    }
    return d;
}

// The order saved by NovoPedido, opened for editing: the slab grows, the beam goes, a mesh comes
// in, the second instalment is paid for what is left of the new total (320 + 30 - 200).
DocumentoEditado Alteracao(BancoDados& b) {
    DocumentoEditado e = NovoPedido();
    e.Novo = false;
    e.Codigo = 1;
    e.ImpressaoMostrada = ImpressaoDocumento(b, 1);
    e.PagtosAnterior = e.Pagtos;
    e.ProdsAnterior = e.Prods;
    e.Prods[1] = Item("Laje H8", 8, 40);
    e.Prods[1].Sequencia = 1;
    e.Prods.Remove(2);
    RegProd tela = Item("Tela Q92", 10, 3);
    tela.Sequencia = 3;
    e.Prods.Adiciona(tela);
    e.ValorTotal = e.Prods.Soma();
    e.Pagtos[2].DataPagto = "01-09-2009";
    e.Pagtos[2].ValorPagto = Moeda::deInteiro(150);
    return e;
}

const QStringList Tabelas{"Venda",   "VendaPagamentos", "VendaProdutos",   "VendaEntregas",   "Ordalim",
                          "Cidades", "DadosEmpresa",    "NivelCategoria3", "NivelCategoria4", "Produtos"};

} // namespace

class TstQuedaGravando : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void novoPedido() {
        const auto r = comum::teste::VerificaQueda(
            Fixture, [](BancoDados& b) { GravandoVenda(b, NovoPedido()); }, Tabelas);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    void pedidoAlterado() {
        const auto r = comum::teste::VerificaQueda(
            [](BancoDados& b) {
                Fixture(b);
                GravandoVenda(b, NovoPedido());
                // Progress recorded on the slab, which the edit must keep.
                b.executa("UPDATE VendaProdutos SET QdeProduzida = 5, Produzido = -1 WHERE CodigoProduto = 101");
            },
            [](BancoDados& b) { GravandoVenda(b, Alteracao(b)); }, Tabelas);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_GUILESS_MAIN(TstQuedaGravando)
#include "tst_queda_gravando.moc"
