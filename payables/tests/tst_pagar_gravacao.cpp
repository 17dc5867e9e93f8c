// The save of a purchase or a sales order: header, instalments with their cash-book rows, cheques
// and balances, items with their chart rows and kept progress, deliveries with the recount of each
// item, the settled and delivered flags, the stock; all or nothing.
#include "core/BancoDados.h"
#include "core/Documento.h"
#include "core/Gravacao.h"
#include "core/Moeda.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <cmath>

using comum::BancoDados;
using comum::Moeda;
using namespace pagar;

namespace {

// Supplier 1, buyer 2, customer 3, seller 4; accounts 1 (1000, last cheque 100) and 2 (500); the
// plain slab 101 (cost with losses 12,50; 20 reserved) and cement 102 of an input line; sale 1 of
// 1000 (shown 1030: freight 50, increase 10, discount 30) with 10 slabs, 4 of them produced, and two
// delivery orders of 4 and 6 slabs not yet confirmed.
void Base(BancoDados& b) {
    comum::Transacao t(b);
    b.executa("INSERT INTO Clientes (Codigo, Nome, Tipo) VALUES (1, 'Pedreira Sul', 1), (2, 'Beto Compras', 3), "
              "(3, 'Ana Souza', 0), (4, 'Vera Vendas', 2)");
    b.executa("INSERT INTO BancosContas (CodigoBanco, NomeBanco, Descricao, SaldoAtual, NumUltimoCheque) VALUES "
              "(1, 'Itaú', 'Itaú Centro', 1000, '100'), (2, 'Oeste', 'Banco d''Oeste', 500, '7')");
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (6, 'Lajes', 0), (7, 'Cimento', -1)");
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, Fisico, Reservado, "
              "Disponivel, PrecoCustoComPerda) VALUES (101, 'Laje H8', 6, 8, 0, 100, 20, 80, 125000), "
              "(102, 'Cimento CP2', 7, 6, 0, 50, 0, 50, 200000)");
    b.executa("INSERT INTO Venda (Codigo, NumeroDocumento, DataDocumento, CodigoCliente, CodigoVendedor, Venda, "
              "ValorTotal, Frete, Acrescimo, Desconto, Entregue, Quitado) VALUES "
              "(1, 'PAA0001', '2009-08-03', 3, 4, -1, 10000000, 500000, 100000, 300000, 0, 0)");
    b.executa("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, CodigoSetor, CodigoUnidade, PrecoUnit, "
              "PrecoCusto, QdeComprada, QdeEntregue, QdeProduzida, Produzido, Entregue) VALUES "
              "(1, -1, 101, 6, 8, 100, 12.5, 10, 0, 4, -1, 0)");
    b.executa("INSERT INTO VendaEntregas (Codigo, CodigoProduto, Produto, NumeroDocto, DataEntrega, DataEmissao, "
              "QdeEntregue, Entregue) VALUES (1, 101, -1, 'EAA0001', '2009-08-10', '2009-08-10', 4, 0), "
              "(1, 101, -1, 'EAA0002', '2009-08-20', '2009-08-20', 6, 0)");
    t.confirma();
}

LinhaPagto Pagto(const QString& vencto, const QString& pagto, double valor, const QString& banco = {},
                 const QString& cheque = {}) {
    LinhaPagto l;
    l.DataVencto = vencto;
    l.DataPagto = pagto;
    l.ValorPagto = Moeda::deDouble(valor);
    l.Banco = banco;
    l.NumeroCheque = cheque;
    return l;
}

// A catalogue item as the item tab keeps it: slab 101 or cement 102.
LinhaItem Item(bool venda, qint64 produto, double qde, double preco) {
    LinhaItem l;
    const bool insumo = produto == 102;
    l.Nivel1 = venda ? "Receitas Clientes" : "Despesas Fornecedores";
    l.Nivel2 = venda ? (insumo ? "Rezove Insumos" : "Rezove Produtos")
                     : (insumo ? "Fornecedores Insumos" : "Fornecedores Produtos");
    l.Nivel3 = insumo ? "Cimento" : "Lajes";
    l.NomeItem = insumo ? "Cimento CP2" : "Laje H8";
    l.NomeUnidade = insumo ? "kg " : "m2";
    l.Produto = true;
    l.CodigoItem = produto;
    l.Quantidade = qde;
    l.PrecoUnit = preco;
    l.Valor = Moeda::deDouble(qde * preco);
    return l;
}

LinhaEntrega Entrega(qint64 produto, const QString& numero, double qde, const QString& data = "31-08-2009") {
    LinhaEntrega e;
    e.CodigoProduto = produto;
    e.Produto = true;
    e.NumeroDocto = numero;
    e.QdeEntregue = qde;
    e.DataEntrega = data;
    return e;
}

void Adiciona(LinhasPagto& l, LinhaPagto p) {
    p.Indice = l.ProximoIndice();
    l.Adiciona(p);
}
void Adiciona(LinhasItem& l, LinhaItem i) {
    i.Indice = l.ProximoIndice();
    l.Adiciona(i);
}
void Adiciona(LinhasEntrega& l, LinhaEntrega e) {
    e.Indice = l.ProximoIndice();
    l.Adiciona(e);
}

Documento NovaCompra(double total) {
    Documento d;
    d.Venda = false;
    d.Encontrado = true;
    d.Cab.NumeroDocumento = "NF-123";
    d.Cab.DataDocumento = QDate(2009, 8, 31);
    d.Cab.CodigoParte = 1;
    d.Cab.CodigoResponsavel = 2;
    d.Cab.NomeParte = "Pedreira Sul";
    d.Cab.Historico = "Compra de cimento";
    d.Cab.ValorTotal = Moeda::deDouble(total);
    return d;
}

Documento NovaVenda(double total) {
    Documento d = NovaCompra(total);
    d.Venda = true;
    d.Cab.NumeroDocumento = "PAB-0012";
    d.Cab.CodigoParte = 3;
    d.Cab.CodigoResponsavel = 4;
    d.Cab.NomeParte = "Ana Souza";
    return d;
}

double Num(BancoDados& b, const QString& sql, const QVariantList& p = {}) {
    return b.valor(sql, p).toDouble();
}

// The rows of a query as text.
QString Linhas(BancoDados& b, const QString& sql) {
    QSqlQuery q = b.consulta(sql);
    QStringList linhas;
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << (q.value(i).isNull() ? QStringLiteral("<nulo>") : q.value(i).toString());
        linhas << c.join('|');
    }
    return linhas.join('\n');
}

// Every row of a table with its rowid: equal dumps mean nothing was deleted, rewritten or added.
QString Dump(BancoDados& b, const QString& tabela) {
    return Linhas(b, QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(tabela));
}

const QString Cheque101 = QStringLiteral("SELECT rowid, * FROM BancosControle WHERE NumCheque = '101'");

const QStringList TabelasGravadas{"Compra",          "CompraPagamentos", "CompraProdutos", "CompraEntregas",
                                  "Venda",           "VendaPagamentos",  "VendaProdutos",  "VendaEntregas",
                                  "Ordalim",         "BancosControle",   "BancosContas",   "NivelCategoria3",
                                  "NivelCategoria4", "Produtos"};

// A purchase of 2 instalments on account 1 (cheques 101 of 300 paid and 102 of 200 due), 10 bags of
// cement of which 4 delivered; saved, then read back as the window would show it.
Documento CompraGravada(BancoDados& b) {
    Documento d = NovaCompra(500);
    Adiciona(d.PagtosAtuais, Pagto("31-08-2009", "31-08-2009", 300, "Itaú Centro", "101"));
    Adiciona(d.PagtosAtuais, Pagto("30-09-2009", "", 200, "Itaú Centro", "102"));
    Adiciona(d.ItensAtuais, Item(false, 102, 10, 50));
    Adiciona(d.EntregasAtuais, Entrega(102, "NF-9", 4));
    const qint64 codigo = Gravando(b, d, 0).Codigo;
    return LeDocumento(b, false, codigo);
}

} // namespace

class TstPagarGravacao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        dados_ = std::make_unique<comum::teste::PastaDadosTeste>();
        banco_ = dados_->abre();
        Base(*banco_);
    }
    void cleanup() {
        banco_.reset();
        dados_.reset();
    }

    // What one instalment of a new document writes: instalment row, cash-book row, cheque, balance.
    void lancamentosPorParcela_data() {
        QTest::addColumn<bool>("venda");
        QTest::addColumn<QString>("pagto");
        QTest::addColumn<QString>("banco");
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("parcelas");
        QTest::addColumn<int>("caixa");
        QTest::addColumn<int>("cheques");
        QTest::addColumn<double>("saldo");
        QTest::addColumn<bool>("quitado");
        QTest::addColumn<bool>("bancoNaoEncontrado");
        const QString pago = "31-08-2009";
        QTest::newRow("compra a pagar sem conta") << false << ""
                                                  << "" << 300.0 << 1 << 0 << 0 << 1000.0 << false << false;
        QTest::newRow("compra a pagar na conta") << false << ""
                                                 << "Itaú Centro" << 300.0 << 1 << 0 << 1 << 700.0 << false << false;
        QTest::newRow("compra paga sem conta")
            << false << pago << "" << 300.0 << 1 << 1 << 0 << 1000.0 << true << false;
        QTest::newRow("compra paga na conta")
            << false << pago << " Itaú Centro " << 300.0 << 1 << 1 << 1 << 700.0 << true << false;
        QTest::newRow("compra em conta que sumiu")
            << false << pago << "Banco Sumido" << 300.0 << 1 << 1 << 0 << 1000.0 << true << true;
        QTest::newRow("parcela removida")
            << false << pago << "Itaú Centro" << 0.0 << 0 << 0 << 0 << 1000.0 << false << false;
        QTest::newRow("venda a receber na conta") << true << ""
                                                  << "Itaú Centro" << 300.0 << 1 << 0 << 0 << 1000.0 << false << false;
        QTest::newRow("venda recebida sem conta")
            << true << pago << "" << 300.0 << 1 << 1 << 0 << 1000.0 << true << false;
        QTest::newRow("venda recebida na conta")
            << true << pago << "Itaú Centro" << 300.0 << 1 << 1 << 0 << 1000.0 << true << false;
    }
    void lancamentosPorParcela() {
        QFETCH(bool, venda);
        QFETCH(QString, pagto);
        QFETCH(QString, banco);
        QFETCH(double, valor);
        BancoDados& b = *banco_;
        Documento d = venda ? NovaVenda(300) : NovaCompra(300);
        d.Cab.Historico = QString(150, 'h'); // wider than the register's history
        Adiciona(d.PagtosAtuais, Pagto("30-09-2009", pagto, valor, banco, "0105"));
        const ResultadoGravacao r = Gravando(b, d, 0);
        QVERIFY(r.Codigo > 0);

        const QString pagamentos = venda ? "VendaPagamentos" : "CompraPagamentos";
        QTEST(int(Num(b, QString("SELECT count(*) FROM %1 WHERE Codigo = ?").arg(pagamentos), {r.Codigo})), "parcelas");
        QTEST(int(Num(b,
                      "SELECT count(*) FROM Ordalim WHERE CodVendaCompra = ? AND Entrada = ? AND Valor = 300 AND "
                      "Categoria = ? AND Historico = ? AND Data = '2009-08-31'",
                      {r.Codigo, venda ? -1 : 0, venda ? 1 : 16, d.Cab.NomeParte})),
              "caixa");
        QTEST(int(Num(b,
                      "SELECT count(*) FROM BancosControle WHERE CodigoCompra = ? AND CodigoBanco = 1 AND "
                      "CodigoConta = 16 AND NumCheque = '0105' AND Valor = 300 AND Operacao = 0 AND "
                      "Favorecido = 'Pedreira Sul' AND Conciliado = 0 AND Nominal = -1 AND Cruzado = 0 AND "
                      "Cancelado = 0 AND DataEmissao = '2009-09-30' AND Historico = ? AND "
                      "DataPagamento IS ?",
                      {r.Codigo, QString(100, 'h'), pagto.isEmpty() ? QVariant() : QVariant("2009-08-31")})),
              "cheques");
        QTEST(Num(b, "SELECT SaldoAtual FROM BancosContas WHERE CodigoBanco = 1"), "saldo");
        if (valor > 0) {
            QSqlQuery q =
                b.consulta(QString("SELECT Pagou, CodigoBanco, ValorMora, ValorPagto FROM %1").arg(pagamentos));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), pagto.isEmpty() ? 0 : -1);
            QCOMPARE(q.value(1).toLongLong(), banco.contains("Itaú") ? 1 : 0);
            QCOMPARE(q.value(2).toInt(), 0);
            QCOMPARE(Moeda::doBanco(q.value(3)), Moeda::deInteiro(300));
        }
        const QString cab = venda ? "Venda" : "Compra";
        QTEST(b.valor(QString("SELECT Quitado FROM %1 WHERE Codigo = ?").arg(cab), {r.Codigo}).toInt() != 0, "quitado");
        QTEST(r.Avisos.contains(AvisoBancoNaoEncontrado()), "bancoNaoEncontrado");
    }

    // The new document's header: a sale's number without dashes cut to 7, a new sale is an order,
    // the stored total leaves out the order's freight, increase and discount.
    void cabecalho_data() {
        QTest::addColumn<bool>("venda");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("venda com traço") << true << " PAB-0012 "
                                         << "PAB0012";
        QTest::newRow("venda comprida") << true << "PAB-00123"
                                        << "PAB0012";
        QTest::newRow("compra como digitada") << false << "NF-123"
                                              << "NF-123";
    }
    void cabecalho() {
        QFETCH(bool, venda);
        QFETCH(QString, numero);
        BancoDados& b = *banco_;
        Documento d = venda ? NovaVenda(250) : NovaCompra(250);
        d.Cab.NumeroDocumento = numero;
        d.Cab.NumeroRequisicao = "R-7";
        const qint64 c = Gravando(b, d, 0).Codigo;
        const QString cab = venda ? "Venda" : "Compra";
        QSqlQuery q = b.consulta(QString("SELECT NumeroDocumento, ValorTotal, DataDocumento, Historico, Entregue, "
                                         "Quitado, %1 FROM %2 WHERE Codigo = ?")
                                     .arg(venda ? "Venda, CodigoCliente, CodigoVendedor"
                                                : "NumeroRequisicao, CodigoFornecedor, CodigoComprador",
                                          cab),
                                 {c});
        QVERIFY(q.next());
        QTEST(q.value(0).toString(), "gravado");
        QCOMPARE(Moeda::doBanco(q.value(1)), Moeda::deInteiro(250));
        QCOMPARE(q.value(2).toString(), QString("2009-08-31"));
        QCOMPARE(q.value(3).toString(), QString("Compra de cimento"));
        QCOMPARE(q.value(4).toInt(), 0);
        QCOMPARE(q.value(5).toInt(), 0);
        QCOMPARE(q.value(6).toString(), QString(venda ? "-1" : "R-7"));
        QCOMPARE(q.value(7).toLongLong(), venda ? 3 : 1);
        QCOMPARE(q.value(8).toLongLong(), venda ? 4 : 2);
    }

    // The order saved twice as shown (1030) keeps its 1000; an altered order gone meanwhile is
    // refused whole.
    void vendaGravadaDuasVezes() {
        BancoDados& b = *banco_;
        for (int vez = 0; vez < 2; ++vez) {
            Documento d = LeDocumento(b, true, 1);
            QCOMPARE(TotalMostrado(d.Cab), Moeda::deInteiro(1030));
            d.Cab.ValorTotal = TotalMostrado(d.Cab);
            Gravando(b, d, 0);
            QCOMPARE(Moeda::doBanco(b.valor("SELECT ValorTotal FROM Venda WHERE Codigo = 1")), Moeda::deInteiro(1000));
        }
        Documento d = LeDocumento(b, true, 1);
        d.Cab.ValorTotal = TotalMostrado(d.Cab);
        Adiciona(d.PagtosAtuais, Pagto("30-09-2009", "30-09-2009", 1030));
        b.executa("DELETE FROM Venda WHERE Codigo = 1");
        QCOMPARE(Gravando(b, d, 0).situacao, ResultadoGravacao::Excluido);
        QCOMPARE(Num(b, "SELECT count(*) FROM VendaPagamentos"), 0.0);
        QCOMPARE(Num(b, "SELECT count(*) FROM Ordalim"), 0.0);
    }

    // A cheque number typed by hand that this PC already gave to a cheque of the account: the
    // renumbering says the number was used here, not on another computer.
    void chequeComNumeroDestePC() {
        BancoDados& b = *banco_;
        Documento primeira = NovaCompra(300);
        Adiciona(primeira.PagtosAtuais, Pagto("31-08-2009", "", 300, "Itaú Centro", "101"));
        QVERIFY(Gravando(b, primeira, 0).Avisos.isEmpty());
        Documento d = NovaCompra(200);
        Adiciona(d.PagtosAtuais, Pagto("31-08-2009", "", 200, "Itaú Centro", "101"));
        const ResultadoGravacao r = Gravando(b, d, 0);
        QCOMPARE(r.Avisos.size(), 1);
        QCOMPARE(r.Avisos.first().texto, QStringLiteral("O número 101 já foi usado neste computador.\rEste documento "
                                                        "foi gravado com o número 102."));
        QCOMPARE(b.valor("SELECT NumCheque FROM BancosControle WHERE CodigoCompra = ?", {r.Codigo}).toString(), "102");
    }

    // A cheque number the bank register gave meanwhile to another cheque of the account is not
    // written twice: the instalment and the register take the next free number, the counter rises
    // to it, and the user is told. Altered later, the purchase keeps its own cheque's number.
    void chequeComNumeroTomado() {
        BancoDados& b = *banco_;
        b.executa("INSERT INTO BancosControle (CodigoBanco, NumCheque, Historico, Valor, Operacao, Favorecido) "
                  "VALUES (1, '101', 'outro PC', 5, 0, 'Areial')");
        Documento d = NovaCompra(300);
        Adiciona(d.PagtosAtuais, Pagto("31-08-2009", "", 300, "Itaú Centro", "101"));
        const ResultadoGravacao r = Gravando(b, d, 0);
        QCOMPARE(r.Avisos.size(), 1);
        QCOMPARE(r.Avisos.first().titulo, QStringLiteral("Número do cheque"));
        QCOMPARE(r.Avisos.first().texto,
                 QStringLiteral(
                     "O número 101 foi usado em outro computador.\rEste documento foi gravado com o número 102."));
        QCOMPARE(b.valor("SELECT NumeroCheque FROM CompraPagamentos WHERE Codigo = ?", {r.Codigo}).toString(), "102");
        QCOMPARE(b.valor("SELECT NumCheque FROM BancosControle WHERE CodigoCompra = ?", {r.Codigo}).toString(), "102");
        QCOMPARE(b.valor("SELECT NumUltimoCheque FROM BancosContas WHERE CodigoBanco = 1").toString(), "102");
        Documento c = LeDocumento(b, false, r.Codigo);
        c.PagtosAtuais[1].DataVencto = "15-09-2009";
        QVERIFY(Gravando(b, c, 0).Avisos.isEmpty());
        QCOMPARE(b.valor("SELECT NumCheque FROM BancosControle WHERE CodigoCompra = ?", {r.Codigo}).toString(), "102");
    }

    // An unchanged document writes its header and flags and nothing else; the stock passes cancel.
    void nadaMudou() {
        BancoDados& b = *banco_;
        Documento d = CompraGravada(b);
        QCOMPARE(Num(b, "SELECT Fisico FROM Produtos WHERE CodigoProduto = 102"), 54.0);
        QMap<QString, QString> antes;
        for (const QString& t : TabelasGravadas)
            antes[t] = Dump(b, t);
        d.Cab.Historico = "Outra descrição";
        Gravando(b, d, 0);
        for (const QString& t : TabelasGravadas) {
            if (t == "Compra") continue;
            QCOMPARE(Dump(b, t), antes[t]);
        }
        QCOMPARE(b.valor("SELECT Historico FROM Compra").toString(), QString("Outra descrição"));
    }

    // Instalments changed: the old cheques are removed with their amounts given back, each to its own
    // account, and the new ones charged; the credits of the purchase stay.
    void parcelasReescritas() {
        BancoDados& b = *banco_;
        Documento d = CompraGravada(b);
        QCOMPARE(Num(b, "SELECT SaldoAtual FROM BancosContas WHERE CodigoBanco = 1"), 500.0);
        QCOMPARE(b.valor("SELECT NumUltimoCheque FROM BancosContas WHERE CodigoBanco = 1").toString(), QString("102"));
        b.executa("INSERT INTO BancosControle (CodigoBanco, CodigoCompra, Valor, Operacao) VALUES (1, ?, 80, 3)",
                  {d.Cab.Codigo});
        d.PagtosAtuais[1].Banco = "Banco d'Oeste";
        d.PagtosAtuais[1].NumeroCheque = "8";
        d.PagtosAtuais.Remove(2);
        Adiciona(d.PagtosAtuais, Pagto("31-10-2009", "", 200));
        const ResultadoGravacao r = Gravando(b, d, 0);
        QVERIFY(r.Avisos.isEmpty());
        QCOMPARE(Num(b, "SELECT SaldoAtual FROM BancosContas WHERE CodigoBanco = 1"), 1000.0);
        QCOMPARE(Num(b, "SELECT SaldoAtual FROM BancosContas WHERE CodigoBanco = 2"), 200.0);
        QCOMPARE(Num(b, "SELECT count(*) FROM BancosControle WHERE Operacao = 0"), 1.0);
        QCOMPARE(
            Num(b, "SELECT count(*) FROM BancosControle WHERE Operacao = 0 AND CodigoBanco = 2 AND NumCheque = '8'"),
            1.0);
        QCOMPARE(Num(b, "SELECT count(*) FROM BancosControle WHERE Operacao = 3"), 1.0);
        QCOMPARE(Num(b, "SELECT count(*) FROM CompraPagamentos"), 2.0);
        QCOMPARE(Num(b, "SELECT count(*) FROM Ordalim WHERE Entrada = 0"), 1.0);
        // The account's counter is raised, never set back.
        QCOMPARE(b.valor("SELECT NumUltimoCheque FROM BancosContas WHERE CodigoBanco = 2").toString(), QString("8"));
        QCOMPARE(b.valor("SELECT NumUltimoCheque FROM BancosContas WHERE CodigoBanco = 1").toString(), QString("102"));
    }

    // A cheque the bank has taken over (reconciled, cancelled or archived) is never removed, written
    // again or given back; removing or changing its instalment warns "Cheques compensados" and the
    // rest is written.
    void chequesDoBanco_data() {
        QTest::addColumn<QString>("marca");
        QTest::addColumn<int>("mudanca"); // 0 the other instalment changes, 1 this one removed, 2 its amount
        QTest::addColumn<double>("saldo");
        QTest::addColumn<bool>("aviso");
        const char* marcas[] = {"UPDATE BancosControle SET Conciliado = -1 WHERE NumCheque = '101'",
                                "UPDATE BancosControle SET Cancelado = -1 WHERE NumCheque = '101'",
                                "DELETE FROM BancosControle WHERE NumCheque = '101'"};
        const char* nomes[] = {"conciliado", "cancelado", "arquivado"};
        for (int i = 0; i < 3; ++i) {
            // Start: 1000 - 300 - 200. The other instalment goes from 200 to 250.
            QTest::newRow(qPrintable(QString("%1, o outro muda").arg(nomes[i]))) << marcas[i] << 0 << 450.0 << false;
            QTest::newRow(qPrintable(QString("%1, removido").arg(nomes[i]))) << marcas[i] << 1 << 500.0 << true;
            QTest::newRow(qPrintable(QString("%1, valor mudado").arg(nomes[i]))) << marcas[i] << 2 << 500.0 << true;
        }
    }
    void chequesDoBanco() {
        QFETCH(QString, marca);
        QFETCH(int, mudanca);
        BancoDados& b = *banco_;
        Documento d = CompraGravada(b);
        b.executa(marca);
        const QString antes = Linhas(b, Cheque101);
        // The total follows the instalments, so the schedule adds up.
        if (mudanca == 0) {
            d.PagtosAtuais[2].ValorPagto = Moeda::deInteiro(250);
            d.Cab.ValorTotal = Moeda::deInteiro(550);
        } else {
            d.PagtosAtuais[2].ValorPagto = Moeda::deInteiro(200); // unchanged: written again as it was
            if (mudanca == 1)
                d.PagtosAtuais.Remove(1);
            else
                d.PagtosAtuais[1].ValorPagto = Moeda::deInteiro(280);
            d.Cab.ValorTotal = Moeda::deInteiro(mudanca == 1 ? 200 : 480);
        }
        const ResultadoGravacao r = Gravando(b, d, 0);
        QTEST(r.Avisos.contains(AvisoChequesCompensados()), "aviso");
        QCOMPARE(Linhas(b, Cheque101), antes);
        QTEST(Num(b, "SELECT SaldoAtual FROM BancosContas WHERE CodigoBanco = 1"), "saldo");
        QCOMPARE(Num(b, "SELECT count(*) FROM BancosControle WHERE NumCheque = '102'"), 1.0);
        QCOMPARE(Num(b, "SELECT count(*) FROM CompraPagamentos"), mudanca == 1 ? 1.0 : 2.0);
        // A second save of the same screen finds the taken-over cheque again and moves nothing.
        const Documento lido = LeDocumento(b, false, d.Cab.Codigo);
        Documento outra = lido;
        Adiciona(outra.PagtosAtuais, Pagto("30-11-2009", "", 10));
        outra.Cab.ValorTotal += Moeda::deInteiro(10);
        QCOMPARE(Gravando(b, outra, 0).situacao, ResultadoGravacao::Gravado);
        QCOMPARE(Linhas(b, Cheque101), antes);
    }

    // The group of the postings: the one the items name, else the window's, else the default.
    void codigoConta_data() {
        QTest::addColumn<bool>("venda");
        QTest::addColumn<QString>("nivel2");
        QTest::addColumn<qint64>("escolhida");
        QTest::addColumn<qint64>("grupo");
        QTest::newRow("compra sem itens") << false << "" << qint64(0) << qint64(16);
        QTest::newRow("venda sem itens") << true << "" << qint64(0) << qint64(1);
        QTest::newRow("escolhida") << false << "" << qint64(18) << qint64(18);
        QTest::newRow("do item") << false << "Fornecedores Produtos" << qint64(18) << qint64(17);
        QTest::newRow("item de grupo inexistente") << false << "Nenhum" << qint64(18) << qint64(18);
        QTest::newRow("grupo de venda numa compra") << false << "Rezove Produtos" << qint64(0) << qint64(16);
    }
    void codigoConta() {
        QFETCH(bool, venda);
        QFETCH(QString, nivel2);
        QFETCH(qint64, escolhida);
        Documento d = venda ? NovaVenda(0) : NovaCompra(0);
        if (!nivel2.isEmpty()) {
            LinhaItem i = Item(venda, 101, 1, 1);
            i.Nivel2 = nivel2;
            Adiciona(d.ItensAtuais, i);
        }
        QTEST(AchandoCodigoConta(*banco_, d, escolhida), "grupo");
    }

    // Items rewritten: codes looked up, the stored progress kept, the chart rows of a catalogue
    // item's path made once.
    void itensReescritos() {
        BancoDados& b = *banco_;
        // The sale's slab: 4 produced; the price changes, a cement bag comes in.
        Documento v = LeDocumento(b, true, 1);
        v.ItensAtuais[1].PrecoUnit = 110;
        v.ItensAtuais[1].Valor = Moeda::deInteiro(1100);
        Adiciona(v.ItensAtuais, Item(true, 102, 3, 40));
        Gravando(b, v, 0);
        QSqlQuery q = b.consulta("SELECT CodigoProduto, CodigoSetor, CodigoUnidade, PrecoUnit, PrecoCusto, "
                                 "QdeComprada, QdeProduzida, Produzido FROM VendaProdutos ORDER BY rowid");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 101);
        QCOMPARE(q.value(1).toLongLong(), 6);
        QCOMPARE(q.value(2).toLongLong(), 8);
        QCOMPARE(q.value(3).toDouble(), 110.0);
        QCOMPARE(q.value(4).toDouble(), 12.5); // the product's cost with losses
        QCOMPARE(q.value(6).toDouble(), 4.0);
        QCOMPARE(q.value(7).toInt(), -1);
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toLongLong(), 7);
        QCOMPARE(q.value(2).toLongLong(), 6); // "kg " found trimmed
        QCOMPARE(q.value(4).toDouble(), 20.0);
        QCOMPARE(q.value(6).toDouble(), 0.0);
        QVERIFY(!q.next());
        q.finish();

        // A purchase's cement, saved three times: one level-3 row under 16 and one level-4 row.
        Documento c = NovaCompra(500);
        Adiciona(c.ItensAtuais, Item(false, 102, 10, 50));
        Adiciona(c.EntregasAtuais, Entrega(102, "NF-9", 4));
        c = LeDocumento(b, false, Gravando(b, c, 0).Codigo);
        for (double preco : {55.0, 60.0}) {
            c.ItensAtuais[1].PrecoUnit = preco;
            c.ItensAtuais[1].Valor = Moeda::deDouble(10 * preco);
            Gravando(b, c, 0);
            c = LeDocumento(b, false, c.Cab.Codigo);
        }
        QCOMPARE(Num(b, "SELECT count(*) FROM NivelCategoria3 WHERE Nome = 'Cimento' AND CodigoCategoria2 = 16"), 1.0);
        QCOMPARE(Num(b, "SELECT count(*) FROM NivelCategoria4 WHERE Nome = 'Cimento CP2' AND CodigoProduto = 102 AND "
                        "CodigoCategoria3 = (SELECT Codigo FROM NivelCategoria3 WHERE Nome = 'Cimento')"),
                 1.0);
        QCOMPARE(Num(b, "SELECT count(*) FROM NivelCategoria3 WHERE Nome = 'Cimento' AND CodigoCategoria2 = 2"), 1.0);
        // The deliveries did not change: the purchase's row keeps its 4 delivered, state part.
        QCOMPARE(Num(b, "SELECT QdeEntregue FROM CompraProdutos WHERE Codigo = ?", {c.Cab.Codigo}), 4.0);
        QCOMPARE(Num(b, "SELECT Entregue FROM CompraProdutos WHERE Codigo = ?", {c.Cab.Codigo}), 2.0);
        QCOMPARE(Num(b, "SELECT PrecoCusto FROM CompraProdutos WHERE Codigo = ?", {c.Cab.Codigo}), 60.0);
        // An item kept at price 0 is written; a removed one is not.
        c.ItensAtuais[1].PrecoUnit = 0;
        c.ItensAtuais[1].Valor = Moeda();
        Adiciona(c.ItensAtuais, Item(false, 101, 2, 30));
        c.ItensAtuais.Remove(2);
        Gravando(b, c, 0);
        QCOMPARE(Num(b, "SELECT count(*) FROM CompraProdutos WHERE Codigo = ?", {c.Cab.Codigo}), 1.0);
    }

    // The item tab leaves a removed item's deliveries in the list. Kept at the save they would hold
    // stock that no item row accounts for (the delete gives back only what its item rows carry).
    // A delivered product that no live item names any more goes with its deliveries and its stock.
    void itemRemovidoLevaEntregas_data() {
        QTest::addColumn<bool>("venda");
        QTest::addColumn<int>("mudanca"); // 0 item removed, 1 item turned into another product
        QTest::newRow("compra, item removido") << false << 0;
        QTest::newRow("compra, outro produto") << false << 1;
        QTest::newRow("venda, item removido") << true << 0;
        QTest::newRow("venda, outro produto") << true << 1;
    }
    void itemRemovidoLevaEntregas() {
        QFETCH(bool, venda);
        QFETCH(int, mudanca);
        BancoDados& b = *banco_;
        Documento d;
        qint64 entregue = 0;
        double fisico = 0, reservado = 0;
        if (venda) {
            // The sale's slab: order EAA0001 of 4 confirmed.
            d = LeDocumento(b, true, 1);
            d.Cab.ValorTotal = TotalMostrado(d.Cab);
            Adiciona(d.EntregasAtuais, Entrega(101, "EAA0001", 4));
            Gravando(b, d, 0);
            entregue = 101;
            fisico = 100;
            reservado = 20;
        } else {
            d = CompraGravada(b); // 4 bags of cement delivered
            entregue = 102;
            fisico = 50;
        }
        const QString sql = QStringLiteral("SELECT Fisico FROM Produtos WHERE CodigoProduto = %1").arg(entregue);
        QCOMPARE(Num(b, sql), venda ? fisico - 4 : fisico + 4);
        d = LeDocumento(b, venda, venda ? 1 : d.Cab.Codigo);
        if (venda) d.Cab.ValorTotal = TotalMostrado(d.Cab);
        if (mudanca == 0) {
            d.ItensAtuais.Remove(1);
        } else {
            const LinhaItem outro = Item(venda, entregue == 101 ? 102 : 101, 10, 50);
            const int indice = d.ItensAtuais[1].Indice;
            d.ItensAtuais[1] = outro;
            d.ItensAtuais[1].Indice = indice;
        }
        Gravando(b, d, 0);
        QCOMPARE(Num(b, sql), fisico);
        QCOMPARE(Num(b, QStringLiteral("SELECT Reservado FROM Produtos WHERE CodigoProduto = %1").arg(entregue)),
                 venda ? reservado : 0.0);
        if (venda)
            QCOMPARE(Num(b, "SELECT count(*) FROM VendaEntregas WHERE Entregue <> 0"), 0.0);
        else
            QCOMPARE(Num(b, "SELECT count(*) FROM CompraEntregas"), 0.0);
        const Documento lido = LeDocumento(b, venda, venda ? 1 : d.Cab.Codigo);
        QVERIFY(lido.EntregasAtuais.Vivas().isEmpty());
        QCOMPARE(b.valor(venda ? "SELECT Entregue FROM Venda" : "SELECT Entregue FROM Compra").toInt(), 0);
    }

    // The recount of an item of 10 from its deliveries, with the header's delivered flag and the
    // stock: the cement's Fisico follows what is delivered.
    void estadoDoItem_data() {
        QTest::addColumn<QList<double>>("entregas");
        QTest::addColumn<int>("estado");
        QTest::newRow("nada") << QList<double>{} << 0;
        QTest::newRow("4 de 10") << QList<double>{4} << 2;
        QTest::newRow("10 de 10") << QList<double>{10} << 1;
        QTest::newRow("12 de 10") << QList<double>{12} << 1;
        QTest::newRow("3,3 + 6,7") << QList<double>{3.3, 6.7} << 1;
    }
    void estadoDoItem() {
        QFETCH(QList<double>, entregas);
        QFETCH(int, estado);
        BancoDados& b = *banco_;
        Documento d = NovaCompra(500);
        Adiciona(d.ItensAtuais, Item(false, 102, 10, 50));
        double soma = 0;
        for (double q : entregas) {
            Adiciona(d.EntregasAtuais, Entrega(102, "NF-9", q));
            soma += q;
        }
        // A removed delivery counts for nothing.
        Adiciona(d.EntregasAtuais, Entrega(102, "NF-X", 5));
        d.EntregasAtuais.Remove(d.EntregasAtuais.UBound());
        const qint64 c = Gravando(b, d, 0).Codigo;
        QCOMPARE(Num(b, "SELECT Entregue FROM CompraProdutos"), double(estado));
        QVERIFY(std::abs(Num(b, "SELECT QdeEntregue FROM CompraProdutos") - soma) < 1e-9);
        QCOMPARE(Num(b, "SELECT count(*) FROM CompraEntregas WHERE Entregue = -1 AND Codigo = ?", {c}),
                 double(entregas.size()));
        QCOMPARE(b.valor("SELECT Entregue FROM Compra").toInt() != 0, estado == 1);
        QVERIFY(std::abs(Num(b, "SELECT Fisico FROM Produtos WHERE CodigoProduto = 102") - (50 + soma)) < 1e-9);
        QVERIFY(std::abs(Num(b, "SELECT Disponivel FROM Produtos WHERE CodigoProduto = 102") - (50 + soma)) < 1e-9);

        // Every delivery removed again: nothing delivered, the stock back where it was.
        Documento lido = LeDocumento(b, false, c);
        for (int i = 1; i <= lido.EntregasAtuais.UBound(); ++i)
            lido.EntregasAtuais.Remove(i);
        Gravando(b, lido, 0);
        QCOMPARE(Num(b, "SELECT Entregue FROM CompraProdutos"), 0.0);
        QCOMPARE(Num(b, "SELECT count(*) FROM CompraEntregas"), 0.0);
        QVERIFY(std::abs(Num(b, "SELECT Fisico FROM Produtos WHERE CodigoProduto = 102") - 50) < 1e-9);
    }

    // Whatever moved the instalments or the total, a schedule that misses the shown total to the
    // cent is never stored: the purchase of 500 in 300 + 200 (`pagas` of them paid) has a line typed,
    // removed or added, or its total typed anew. No line at all is no schedule, and is saved.
    void parcelasQueNaoSomam_data() {
        QTest::addColumn<int>("pagas");
        QTest::addColumn<int>("caso");
        QTest::addColumn<double>("falta"); // what the lines lack (negative: exceed); 0 saved
        const struct {
            const char* nome;
            double falta;
        } casos[] = {
            {"a line typed above the total", -50},
            {"a line typed below it", 50},
            {"lines typed to the total", 0},
            {"the total typed higher", 50},
            {"the total typed lower", -100},
            {"the total higher, a line added for it", 0},
            {"a line removed", 200},
            {"a cent short", 0.01},
            {"every line removed", 0},
        };
        for (int pagas : {0, 1, 2})
            for (int i = 0; i < int(std::size(casos)); ++i)
                QTest::addRow("%d paid: %s", pagas, casos[i].nome) << pagas << i << casos[i].falta;
    }
    void parcelasQueNaoSomam() {
        QFETCH(int, pagas);
        QFETCH(int, caso);
        QFETCH(double, falta);
        BancoDados& b = *banco_;
        Documento d = NovaCompra(500);
        Adiciona(d.PagtosAtuais, Pagto("31-08-2009", pagas >= 1 ? "31-08-2009" : "", 300, "Itaú Centro", "101"));
        Adiciona(d.PagtosAtuais, Pagto("30-09-2009", pagas >= 2 ? "30-09-2009" : "", 200));
        Adiciona(d.ItensAtuais, Item(false, 102, 10, 50));
        const ResultadoGravacao r0 = Gravando(b, d, 0);
        QCOMPARE(r0.situacao, ResultadoGravacao::Gravado);
        Documento e = LeDocumento(b, false, r0.Codigo);
        const auto poe = [&e](int i, double v) { e.PagtosAtuais[i].ValorPagto = Moeda::deDouble(v); };
        switch (caso) {
        case 0:
            poe(2, 250);
            break;
        case 1:
            poe(2, 150);
            break;
        case 2:
            poe(1, 250), poe(2, 250);
            break;
        case 3:
            e.Cab.ValorTotal = Moeda::deInteiro(550);
            break;
        case 4:
            e.Cab.ValorTotal = Moeda::deInteiro(400);
            break;
        case 5:
            e.Cab.ValorTotal = Moeda::deInteiro(550);
            Adiciona(e.PagtosAtuais, Pagto("31-10-2009", "", 50));
            break;
        case 6:
            e.PagtosAtuais.Remove(2);
            break;
        case 7:
            poe(2, 199.99);
            break;
        case 8:
            e.PagtosAtuais.Remove(1);
            e.PagtosAtuais.Remove(2);
            break;
        }
        QMap<QString, QString> antes;
        for (const QString& t : TabelasGravadas)
            antes[t] = Dump(b, t);
        const ResultadoGravacao r = Gravando(b, e, 0);
        if (falta == 0) {
            QCOMPARE(r.situacao, ResultadoGravacao::Gravado);
            QCOMPARE(Moeda::doBanco(b.valor("SELECT coalesce(sum(ValorPagto), 0) FROM CompraPagamentos")),
                     caso == 8 ? Moeda() : e.Cab.ValorTotal);
            return;
        }
        QCOMPARE(r.situacao, ResultadoGravacao::PagtosNaoSomam);
        QCOMPARE(r.DiferencaPagtos, Moeda::deDouble(falta));
        QCOMPARE(r.Codigo, 0);
        for (const QString& t : TabelasGravadas)
            QCOMPARE(Dump(b, t), antes[t]);
        QCOMPARE(b.nivelTransacao(), 0);
    }

    // A sale opened here is shown with the sales program's freight, increase and discount (1000 +
    // 50 + 10 - 30): its instalments must reach that total, not the stored 1000.
    void parcelasDaVenda() {
        BancoDados& b = *banco_;
        Documento d = LeDocumento(b, true, 1);
        d.Cab.ValorTotal = TotalMostrado(d.Cab);
        Adiciona(d.PagtosAtuais, Pagto("31-08-2009", "31-08-2009", 1000));
        QMap<QString, QString> antes;
        for (const QString& t : TabelasGravadas)
            antes[t] = Dump(b, t);
        const ResultadoGravacao r = Gravando(b, d, 0);
        QCOMPARE(r.situacao, ResultadoGravacao::PagtosNaoSomam);
        QCOMPARE(r.DiferencaPagtos, Moeda::deInteiro(30));
        for (const QString& t : TabelasGravadas)
            QCOMPARE(Dump(b, t), antes[t]);
        Adiciona(d.PagtosAtuais, Pagto("30-09-2009", "30-09-2009", 30));
        QCOMPARE(Gravando(b, d, 0).situacao, ResultadoGravacao::Gravado);
        QCOMPARE(b.valor("SELECT Quitado FROM Venda WHERE Codigo = 1").toInt(), -1);
    }

    // Settled: at least one instalment, all paid, reaching the total (instalments that miss it are
    // never saved: parcelasQueNaoSomam); delivered: every item all delivered (an empty list is neither).
    void situacao_data() {
        QTest::addColumn<QStringList>("pagos"); // payment date of each instalment of 100
        QTest::addColumn<double>("total");
        QTest::addColumn<QList<int>>("estados"); // the items' states, each made by its deliveries
        QTest::addColumn<bool>("quitado");
        QTest::addColumn<bool>("entregue");
        const QString d = "31-08-2009";
        QTest::newRow("vazia de total 0") << QStringList{} << 0.0 << QList<int>{} << false << false;
        QTest::newRow("paga e entregue") << QStringList{d, d} << 200.0 << QList<int>{1, 1} << true << true;
        QTest::newRow("uma sem pagamento") << QStringList{d, ""} << 200.0 << QList<int>{1, 2} << false << false;
        QTest::newRow("nada entregue") << QStringList{d, d} << 200.0 << QList<int>{1, 0} << true << false;
        QTest::newRow("entregue em parte") << QStringList{d} << 100.0 << QList<int>{2} << true << false;
    }
    void situacao() {
        QFETCH(QStringList, pagos);
        QFETCH(double, total);
        QFETCH(QList<int>, estados);
        BancoDados& b = *banco_;
        Documento doc = NovaCompra(total);
        for (const QString& p : pagos)
            Adiciona(doc.PagtosAtuais, Pagto("31-08-2009", p, 100));
        qint64 produto = 100;
        for (int e : estados) {
            // Items 101 and 102 of 10, delivered 10 (state 1), 4 (state 2) or nothing (state 0).
            ++produto;
            Adiciona(doc.ItensAtuais, Item(false, produto, 10, 1));
            if (e != 0) Adiciona(doc.EntregasAtuais, Entrega(produto, "NF", e == 1 ? 10 : 4));
        }
        const qint64 c = Gravando(b, doc, 0).Codigo;
        QSqlQuery q = b.consulta("SELECT Quitado, Entregue FROM Compra WHERE Codigo = ?", {c});
        QVERIFY(q.next());
        QTEST(q.value(0).toInt() == -1, "quitado");
        QTEST(q.value(1).toInt() == -1, "entregue");
    }

    // A sale's deliveries confirm its delivery-order rows, with the order's quantity; taking one off
    // the list reopens its row; Fisico and Reservado follow.
    void entregasDaVenda() {
        BancoDados& b = *banco_;
        Documento d = LeDocumento(b, true, 1);
        d.Cab.ValorTotal = TotalMostrado(d.Cab);
        Adiciona(d.EntregasAtuais, Entrega(101, "EAA0001", 99)); // typed quantity: the order's counts
        Gravando(b, d, 0);
        QCOMPARE(b.valor("SELECT group_concat(Entregue) FROM (SELECT Entregue FROM VendaEntregas ORDER BY rowid)")
                     .toString(),
                 QString("-1,0"));
        QCOMPARE(Num(b, "SELECT QdeEntregue FROM VendaProdutos"), 4.0);
        QCOMPARE(Num(b, "SELECT Entregue FROM VendaProdutos"), 2.0);
        QCOMPARE(Num(b, "SELECT QdeProduzida FROM VendaProdutos"), 4.0);
        QCOMPARE(Num(b, "SELECT Fisico FROM Produtos WHERE CodigoProduto = 101"), 96.0);
        QCOMPARE(Num(b, "SELECT Reservado FROM Produtos WHERE CodigoProduto = 101"), 16.0);
        QCOMPARE(b.valor("SELECT Entregue FROM Venda").toInt(), 0);

        d = LeDocumento(b, true, 1);
        d.Cab.ValorTotal = TotalMostrado(d.Cab);
        Adiciona(d.EntregasAtuais, Entrega(101, "EAA0002", 6));
        Gravando(b, d, 0);
        QCOMPARE(Num(b, "SELECT Entregue FROM VendaProdutos"), 1.0);
        QCOMPARE(b.valor("SELECT Entregue FROM Venda").toInt(), -1);
        QCOMPARE(Num(b, "SELECT Fisico FROM Produtos WHERE CodigoProduto = 101"), 90.0);
        QCOMPARE(Num(b, "SELECT Disponivel FROM Produtos WHERE CodigoProduto = 101"), 80.0);

        d = LeDocumento(b, true, 1);
        d.Cab.ValorTotal = TotalMostrado(d.Cab);
        d.EntregasAtuais.Remove(1); // EAA0001
        Gravando(b, d, 0);
        QCOMPARE(b.valor("SELECT group_concat(Entregue) FROM (SELECT Entregue FROM VendaEntregas ORDER BY rowid)")
                     .toString(),
                 QString("0,-1"));
        QCOMPARE(Num(b, "SELECT count(*) FROM VendaEntregas"), 2.0);
        QCOMPARE(Num(b, "SELECT QdeEntregue FROM VendaProdutos"), 6.0);
        QCOMPARE(Num(b, "SELECT Fisico FROM Produtos WHERE CodigoProduto = 101"), 94.0);
        QCOMPARE(Num(b, "SELECT Reservado FROM Produtos WHERE CodigoProduto = 101"), 14.0);
        QCOMPARE(Moeda::doBanco(b.valor("SELECT ValorTotal FROM Venda")), Moeda::deInteiro(1000));
    }

    // A write that fails half-way (the last table the save touches refuses it) leaves the file as it
    // was, byte for byte.
    void falhaNoMeio_data() {
        QTest::addColumn<QString>("gatilho");
        QTest::newRow("entregas") << "CREATE TRIGGER falha BEFORE INSERT ON CompraEntregas BEGIN "
                                     "SELECT RAISE(ABORT, 'falha'); END";
        QTest::newRow("estoque") << "CREATE TRIGGER falha BEFORE UPDATE ON Produtos BEGIN "
                                    "SELECT RAISE(ABORT, 'falha'); END";
        QTest::newRow("histórico largo demais") << "";
    }
    void falhaNoMeio() {
        QFETCH(QString, gatilho);
        BancoDados& b = *banco_;
        Documento d = CompraGravada(b);
        if (!gatilho.isEmpty()) b.executa(gatilho);
        d.Cab.Historico = gatilho.isEmpty() ? QString(300, 'x') : QString("nova");
        d.PagtosAtuais[2].DataPagto = "30-09-2009";
        d.PagtosAtuais[2].Banco = "Banco d'Oeste";
        d.ItensAtuais[1].Quantidade = 12;
        Adiciona(d.EntregasAtuais, Entrega(102, "NF-10", 6));
        QFile arquivo(dados_->arquivoBanco());
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QByteArray antes = arquivo.readAll();
        arquivo.close();
        QVERIFY(comum::teste::NumeroDoErro([&] { Gravando(b, d, 0); }) != 0);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QVERIFY(arquivo.readAll() == antes);
        QCOMPARE(b.nivelTransacao(), 0);
    }

    // Killed at any write step, the save of an altered purchase leaves it as before or as after.
    void queda() {
        const auto r = comum::teste::VerificaQueda(
            [](BancoDados& b) {
                Base(b);
                CompraGravada(b);
            },
            [](BancoDados& b) {
                Documento d = LeDocumento(b, false, 1);
                d.PagtosAtuais[1].ValorPagto = Moeda::deInteiro(250);
                d.Cab.ValorTotal = Moeda::deInteiro(450);
                d.PagtosAtuais[2].Banco = "Banco d'Oeste";
                d.ItensAtuais[1].Quantidade = 12;
                Adiciona(d.ItensAtuais, Item(false, 101, 2, 30));
                Adiciona(d.EntregasAtuais, Entrega(102, "NF-10", 6));
                Adiciona(d.EntregasAtuais, Entrega(101, "NF-10", 2));
                Gravando(b, d, 0);
            },
            TabelasGravadas, {60, 30000});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // Two PCs saving purchases at once on the same account and the same product: every balance and
    // stock change of a saved purchase is there, none of a failed one.
    void doisEscritores() {
        comum::teste::DoisEscritores escritores([](BancoDados& b, const comum::teste::Execucao& e) {
            Documento d = NovaCompra(10);
            d.Cab.Historico = e.etiqueta;
            Adiciona(d.PagtosAtuais, Pagto("31-08-2009", "31-08-2009", 10, "Itaú Centro", "1"));
            Adiciona(d.ItensAtuais, Item(false, 102, 1, 10));
            Adiciona(d.EntregasAtuais, Entrega(102, e.etiqueta, 1));
            Gravando(b, d, 0);
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            Base(*b);
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const auto& execucoes) {
            int salvos = 0;
            for (const comum::teste::Execucao& e : execucoes) {
                const int n = b.valor("SELECT count(*) FROM Compra WHERE Historico = ?", {e.etiqueta}).toInt();
                if (n != (e.ok ? 1 : 0)) return QString("%1: %2 compras (ok = %3)").arg(e.etiqueta).arg(n).arg(e.ok);
                salvos += n;
            }
            if (salvos < 2) return QString("só %1 compras gravadas").arg(salvos);
            const struct {
                const char* sql;
                double esperado;
            } somas[] = {{"SELECT SaldoAtual FROM BancosContas WHERE CodigoBanco = 1", 1000.0 - 10 * salvos},
                         {"SELECT Fisico FROM Produtos WHERE CodigoProduto = 102", 50.0 + salvos},
                         {"SELECT Disponivel FROM Produtos WHERE CodigoProduto = 102", 50.0 + salvos},
                         {"SELECT count(*) FROM BancosControle", double(salvos)},
                         {"SELECT count(*) FROM Ordalim", double(salvos)},
                         {"SELECT count(*) FROM NivelCategoria4 WHERE Nome = 'Cimento CP2'", 1.0}};
            for (const auto& s : somas) {
                const double v = b.valor(QString::fromLatin1(s.sql)).toDouble();
                if (std::abs(v - s.esperado) > 1e-6)
                    return QString("%1: %2, esperado %3").arg(QLatin1String(s.sql)).arg(v).arg(s.esperado);
            }
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

private:
    std::unique_ptr<comum::teste::PastaDadosTeste> dados_;
    std::unique_ptr<BancoDados> banco_;
};

QTEST_MAIN(TstPagarGravacao)
#include "tst_pagar_gravacao.moc"
