// What hangs on an order, and the three commands that deal with it: a quote becoming an order, an
// order going back to a quote with its events reversed, and the deletion of a document. Each case
// runs on a small catalogue with composed, combined, plain and input products, next to another
// order whose paid line, cash-book entry, fabrication order and production line must survive.
#include "core/BancoDados.h"
#include "core/EventosVenda.h"
#include "core/Reserva.h"
#include "products/core/ArvoreComposicao.h"
#include "testing/Fixture.h"
#include <QSqlRecord>
#include <QtTest>
#include <cmath>
#include <functional>

using comum::BancoDados;
using namespace vendas;

namespace {

using Prepara = std::function<void(BancoDados&, qint64)>;

// Stock expected after a command, as the change from the stock before the order was reserved.
struct Delta {
    // Zero works as a placeholder here, since the stock check compares this field with the codes
    // in ProdutosVistos, none of which is 0.
    qint64 produto = 0;
    // Both figures are measured from before Reserva ran, so a zero delta means the order's own
    // reservation was released in full as well. Disponivel has no field because the test derives
    // it from the other two.
    double fisico = 0, reservado = 0;
};
using Deltas = QList<Delta>;

// One item serves two uses: the code goes into the VendaProdutos row, while the type and names go
// into the on-screen list. They must describe the same product, or the command and the expected
// stock would speak of different things.
struct Item {
    QString tipo, produto, linha;
    double qde;
    qint64 codigo; // 0: no such product
};

// The order under test: a plain product (with an inch sign), a composed one, a combined one and an input.
const QList<Item> ItensPadrao = {{TipoProduto, "Bloco 14\"", "Pré-moldados", 10, 104},
                                 {TipoProduto, "Painel A", "Pré-moldados", 2, 101},
                                 {TipoProduto, "Laje Combinada", "Pré-moldados", 2, 105},
                                 {TipoInsumo, "Cimento 25", "Cimentos", 5, 7}};

// These are the products whose stock is compared before and after a command. Poste (106) is not in
// the order under test, so a change to it shows that a command touched stock outside the items. A
// product added to Base escapes these checks until its code is added here.
const QList<qint64> ProdutosVistos = {7, 101, 102, 103, 104, 105, 106};

// Painel A (101) = 2 Viga B + 4 Estribo C; Viga B (102) = 3 Estribo C; Laje Combinada (105,
// combined) = 2 Estribo C + 0,5 Viga B; Bloco (104) and Poste (106) plain. Another order (code 1)
// with a paid line and its cash-book entry, fabrication order FAA0002 and a production line in
// report 1.
void Base(BancoDados& b) {
    // The line name must match the one in ItensPadrao letter for letter, since the item list
    // carries names and not codes.
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (6, 'Pré-moldados', 0)");
    // Stock starts out consistent: Disponivel equals Fisico with nothing reserved, and SemDono
    // equals Disponivel for the composed products (101, 102, 105) but is 0 for the plain ones. The
    // event cases check this same pattern again after the command, so new products must follow it.
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, Combinado, Fisico, "
              "Reservado, Disponivel, SemDono) VALUES "
              "(101, 'Painel A', 6, 1, -1, 0, 10, 0, 10, 10), (102, 'Viga B', 6, 1, -1, 0, 20, 0, 20, 20), "
              "(103, 'Estribo C', 6, 1, 0, 0, 100, 0, 100, 0), (104, 'Bloco 14\"', 6, 1, 0, 0, 50, 0, 50, 0), "
              "(105, 'Laje Combinada', 6, 1, -1, -1, 5, 0, 5, 5), (106, 'Poste', 6, 1, 0, 0, 7, 0, 7, 0)");
    // Product 7 is updated, not inserted, so the database must already hold it when Base runs.
    b.executa("UPDATE Produtos SET Fisico = 30, Reservado = 0, Disponivel = 30 WHERE CodigoProduto = 7");
    // The expected figures in the tests are worked out by hand from these quantities. Changing one
    // means recalculating the reservations in orcamentoEmPedido, the deltas in Casos and the 8 in
    // duasLinhasDoMesmoProduto.
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES "
              "(101, 102, 2), (101, 103, 4), (102, 103, 3), (105, 103, 2), (105, 102, 0.5)");
    b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome) VALUES (1, 0, 'Ana')");
    // These counters settle the numbers the tests expect: the next new order is PAA0042 and the
    // next new quote is OAA0101. A command that reuses an old number must leave them as they are.
    b.executa("UPDATE DadosEmpresa SET UltimoPedido = 'PAA0041', UltimoOrcamento = 'OAA0100'");
    // Taking code 1 here makes the document under test code 2, which the rows of verificacoes
    // write out literally.
    b.executa("INSERT INTO Venda (Codigo, NumeroDocumento, NumeroDocOrigem, CodigoCliente, Venda, Perdido) "
              "VALUES (1, 'PAA0030', 'OAA0050', 1, -1, 0)");
    b.executa("INSERT INTO VendaPagamentos (Codigo, DataVencto, DataPagto, ValorPagto, Pagou) "
              "VALUES (1, '2009-03-01', '2009-03-02', 1000000, -1)");
    b.executa("INSERT INTO Ordalim (CodVendaCompra, Entrada, Valor, Data) VALUES (1, -1, 100, '2009-03-02')");
    // This order uses NumOrdem 2 because the helpers below give NumOrdem 1 to the order under
    // test. VendaFabricar rows are tied to an order by that number alone, so the two must stay
    // apart.
    b.executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto) VALUES (2, 1, 'FAA0002')");
    b.executa("INSERT INTO VendaOrdemProd (NumRelatorio, NumeroDocto) VALUES (1, 'MAA0001')");
    // The production line names its fabrication order by document number, not by sale code. Report
    // 1 can therefore hold lines of several orders, which the shared report case relies on.
    b.executa("INSERT INTO VendaVedididu (NumRelatorio, CodigoProduto, NumeroDocto, QdeVedididu) "
              "VALUES (1, 106, 'FAA0002', 1)");
}

// An order starts with Quitado and Entregue set along with Venda, so the later checks that a
// reversal cleared them prove something. No stock is reserved here; a test that needs it calls
// Reserva afterwards.
qint64 Documento(BancoDados& b, const QString& numero, const QString& origem, bool pedido, bool perdido = false) {
    b.executa("INSERT INTO Venda (NumeroDocumento, NumeroDocOrigem, CodigoCliente, Venda, Quitado, Entregue, Perdido, "
              "Historico) VALUES (?, ?, 1, ?, ?, ?, ?, 'obra')",
              {numero, origem, pedido, pedido, pedido, perdido});
    // The highest code is the new row's, as codes grow with each insert and nothing else writes to
    // this database in between.
    return b.valor("SELECT MAX(Codigo) FROM Venda").toLongLong();
}

// The item rows, and the list the screen shows of them.
LinhasProd Itens(BancoDados& b, qint64 codigo, const QList<Item>& itens) {
    LinhasProd lista;
    for (const Item& i : itens) {
        // An item with code 0 gets no row but still enters the list below. That is how a product
        // deleted after the quote was shown looks to the command: present on screen, absent from
        // the tables.
        if (i.codigo)
            b.executa("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, QdeComprada, QdeEntregue, "
                      "QdeProduzida, Produzido, Entregue) VALUES (?, ?, ?, ?, 0, 0, 0, 0)",
                      {codigo, i.tipo == TipoProduto, i.codigo, i.qde});
        RegProd r;
        // The list entry gets the type, the names, the quantity and a price, but no product code,
        // as ItensPadrao is the only place where name and code are paired.
        r.TipoItem = i.tipo;
        r.NomeProduto = i.produto;
        r.NomeLinha = i.linha;
        r.QdeComprada = i.qde;
        r.ValorItem = comum::Moeda::deDouble(1);
        lista.Adiciona(r);
    }
    return lista;
}

// What the order's save reserved.
void Reserva(BancoDados& b, const QList<Item>& itens) {
    for (const Item& i : itens)
        if (i.codigo) ReservandoEstoque(b, i.codigo, i.qde, false);
}

// The zeros are also what LeEstoque returns for a product without a row, so a missing product
// reads as one with empty stock. A test that expects zeros cannot tell the two apart.
struct Estoque {
    double fisico = 0, reservado = 0, disponivel = 0, semDono = 0;
};

Estoque LeEstoque(BancoDados& b, qint64 produto) {
    QSqlQuery q =
        b.consulta("SELECT Fisico, Reservado, Disponivel, SemDono FROM Produtos WHERE CodigoProduto = ?", {produto});
    Estoque e;
    if (q.next()) e = {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
    return e;
}

// Taken before Reserva, the snapshot is the state a full release must return to. Taken after it,
// it is the state a repeated conversion must reach again.
QMap<qint64, Estoque> Fotografia(BancoDados& b) {
    QMap<qint64, Estoque> m;
    for (qint64 p : ProdutosVistos)
        m[p] = LeEstoque(b, p);
    return m;
}

// Every row of the tables, for "nothing was written".
const QStringList TabelasEvento = {"VendaPagamentos", "VendaEntregas", "VendaOrdemFabrica",
                                   "VendaFabricar",   "VendaVedididu", "VendaOrdemProd",
                                   "Ordalim"};

// Dumps the rows as text so that two states can be compared with one QCOMPARE. By default this
// covers the header, items, stock, number counters and event tables. NULL and empty text both come
// out as nothing between the bars, so a change from one to the other does not show.
QString Conteudo(BancoDados& b,
                 const QStringList& tabelas = QStringList{"Venda", "VendaProdutos", "Produtos", "DadosEmpresa"} +
                                              TabelasEvento) {
    QString t;
    for (const QString& tabela : tabelas) {
        // The table name is put in with arg because SQL cannot bind an identifier as a parameter.
        // Ordering by rowid keeps the text stable between two dumps of unchanged data.
        QSqlQuery q = b.consulta(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabela));
        t += tabela + QLatin1Char('\n');
        while (q.next()) {
            // The column count comes from the record, so a column added to a table is compared
            // without a change here.
            for (int i = 0; i < q.record().count(); ++i)
                t += q.value(i).toString() + QLatin1Char('|');
            t += QLatin1Char('\n');
        }
    }
    return t;
}

qint64 Conta(BancoDados& b, const QString& sql, const QVariantList& p = {}) {
    return b.valor(sql, p).toLongLong();
}

QString Texto(BancoDados& b, const QString& sql, const QVariantList& p = {}) {
    return b.valor(sql, p).toString();
}

// Quantities such as 0.5 per unit are summed along several branches of the tree, so results are
// compared within a tolerance and not bit for bit.
bool Igual(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

// ---- The kinds of event an order may carry, set up on the order `c` ----

void Pagamento(BancoDados& b, qint64 c) {
    // One line is paid and one is open, so a reversal has to clear the first and leave the second
    // in place. The test later expects both to be kept, unpaid and with no payment date.
    b.executa("INSERT INTO VendaPagamentos (Codigo, DataVencto, DataPagto, ValorPagto, Pagou) VALUES "
              "(?, '2009-03-10', '2009-03-10', 1500000, -1), (?, '2009-04-10', NULL, 1500000, 0)",
              {c, c});
    b.executa("INSERT INTO Ordalim (CodVendaCompra, Entrada, Valor, Data) VALUES (?, -1, 150, '2009-03-10')", {c});
    // A purchase's entry under the same number: money out, never the sale's.
    b.executa("INSERT INTO Ordalim (CodVendaCompra, Entrada, Valor, Data) VALUES (?, 0, 80, '2009-03-11')", {c});
}

// Delivery took the delivered units out of stock and out of the reservation.
void EntregaSimples(BancoDados& b, qint64 c) {
    // Disponivel is left alone because both sides drop by the same 4: with 10 reserved it was 50 -
    // 10 = 40, and after delivery it is 46 - 6 = 40.
    b.executa("UPDATE Produtos SET Fisico = Fisico - 4, Reservado = Reservado - 4 WHERE CodigoProduto = 104");
    b.executa("UPDATE VendaProdutos SET QdeEntregue = 4, Entregue = 2 WHERE Codigo = ? AND CodigoProduto = 104", {c});
    // Two lines of 2 make up the item's 4. A reversal that gave back the item's total once per
    // line would return 8 and leave Fisico at 54 where 50 is expected.
    b.executa("INSERT INTO VendaEntregas (Codigo, CodigoProduto, Produto, NumeroDocto, QdeEntregue, Entregue) VALUES "
              "(?, 104, -1, 'EAA0001', 2, -1), (?, 104, -1, 'EAA0002', 2, -1)",
              {c, c});
}

void EntregaComposta(BancoDados& b, qint64 c) {
    // The stock side goes through the reservation code instead of plain updates, as a composed
    // product involves its components. The case expects no delta, so the reversal has to put back
    // exactly what this call moved. Only 1 of the 2 ordered units is delivered.
    ReservandoComposicao(b, 101, 1, true);
    b.executa("UPDATE VendaProdutos SET QdeEntregue = 1, Entregue = 2 WHERE Codigo = ? AND CodigoProduto = 101", {c});
    b.executa("INSERT INTO VendaEntregas (Codigo, CodigoProduto, Produto, NumeroDocto, QdeEntregue, Entregue) VALUES "
              "(?, 101, -1, 'EAA0001', 1, -1)",
              {c});
}

void OrdemEntrega(BancoDados& b, qint64 c) {
    // With QdeEntregue 0 the row counts as a delivery order but not as a delivery, so this is the
    // one helper that sets oEntrega without entregue.
    b.executa("INSERT INTO VendaEntregas (Codigo, CodigoProduto, Produto, NumeroDocto, QdeEntregue, Entregue) VALUES "
              "(?, 104, -1, 'EAA0001', 0, 0)",
              {c});
}

// A fabrication order whose line took 2 Poste from unowned stock.
void OrdemFabricacao(BancoDados& b, qint64 c) {
    b.executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto) VALUES (1, ?, 'FAA0001')", {c});
    // The row has no sale code and hangs on the order only through NumOrdem, so a reversal has to
    // find it by way of VendaOrdemFabrica before that row is gone. The helper moves no stock for
    // the 2 reserved units.
    b.executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar) VALUES (1, 106, 3, 2)");
}

// Produced `q` of `produto` under fabrication order FAA0001, recorded in report `relatorio`.
void Producao(BancoDados& b, qint64 c, qint64 produto, double q, int relatorio) {
    // This inserts fabrication order 1 itself, so it cannot be combined with OrdemFabricacao on
    // the same order without writing that number twice. Only the records of production are set up;
    // no stock is moved.
    b.executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto) VALUES (1, ?, 'FAA0001')", {c});
    // Report 1 already exists from Base, where it carries a line of the other order. Passing 1
    // therefore adds this order's line to a shared report, while another number creates a report
    // of its own.
    if (relatorio != 1)
        b.executa("INSERT INTO VendaOrdemProd (NumRelatorio, NumeroDocto) VALUES (?, ?)",
                  {relatorio, QStringLiteral("MAA000%1").arg(relatorio)});
    b.executa("INSERT INTO VendaVedididu (NumRelatorio, CodigoProduto, NumeroDocto, QdeVedididu) "
              "VALUES (?, ?, 'FAA0001', ?)",
              {relatorio, produto, q});
    b.executa("UPDATE VendaProdutos SET QdeProduzida = ?, Produzido = -1 WHERE Codigo = ? AND CodigoProduto = ?",
              {q, c, produto});
}

// One kind of event: how to set it up after the order is reserved, and which products end up with
// stock different from the start. A product left out of the deltas is expected to return exactly
// to its first figures.
struct Caso {
    const char* nome;
    Prepara prepara;
    Deltas deltas;
};

// The stock after a reversal or a deletion is the same: both undo the events with the same steps
// and release the items.
const QList<Caso>& Casos() {
    // Positions matter here. The test takes index 0 as the case without events and index 1 as the
    // payment case, so new cases belong after those two. Being static, the list also outlives the
    // reference the test keeps to its case. One unit of Painel A leaves 2 Viga B reserved, and 4 +
    // 2 x 3 = 10 Estribo C. Two Laje Combinada return 2 x 2 = 4 Estribo C to stock.
    static const QList<Caso> casos = {
        {"sem eventos", {}, {}},
        {"pagamento", Pagamento, {}},
        {"entrega de produto simples em duas linhas", EntregaSimples, {}},
        {"entrega de composto", EntregaComposta, {}},
        {"ordem de entrega sem entrega", OrdemEntrega, {}},
        {"ordem de fabricação", OrdemFabricacao, {}},
        {"produção de produto simples", [](BancoDados& b, qint64 c) { Producao(b, c, 104, 3, 2); }, {}},
        // The produced unit's components stay reserved: production took them out.
        {"produção de composto",
         [](BancoDados& b, qint64 c) { Producao(b, c, 101, 1, 2); },
         {{102, 0, 2}, {103, 0, 10}}},
        // Taken apart: the combined product's stock down, the plain component's up, the composed
        // component's reservation down.
        {"produção de combinado",
         [](BancoDados& b, qint64 c) { Producao(b, c, 105, 2, 2); },
         {{105, -2, 0}, {103, 4, 7}}},
        {"relatório de produção compartilhado", [](BancoDados& b, qint64 c) { Producao(b, c, 104, 3, 1); }, {}},
        {"todos os eventos",
         [](BancoDados& b, qint64 c) {
             // The events fall on different products, delivery on 104 and production on 101, so
             // their effects do not mix and the deltas equal those of the composed production case
             // alone.
             Pagamento(b, c);
             EntregaSimples(b, c);
             Producao(b, c, 101, 1, 2);
             // Written out here because Producao has already created fabrication order 1; calling
             // OrdemFabricacao would insert that order again.
             b.executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar) "
                       "VALUES (1, 106, 3, 2)");
         },
         {{102, 0, 2}, {103, 0, 10}}},
    };
    return casos;
}

} // namespace

// Qt Test calls a slot once for each row that its namesake ending in _data adds, passing the
// values through QFETCH. Each run opens its own database, so no case depends on the order in which
// the others ran.
class TstEventos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verificacoes_data() {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QString>("esperado"); // quitado, fabricado, produzido, entregue, ordem de entrega
        // The header of this order is marked Quitado and Entregue by Documento, yet no event is
        // expected. The flags must come from the payment, item and fabrication rows, not from the
        // header.
        QTest::newRow("nada") << QStringList() << qint64(2) << QString("00000");
        QTest::newRow("código sem documento") << QStringList() << qint64(999) << QString("00000");
        // A payment date without the Pagou mark does not count as paid, and neither does the paid
        // line that Base gives to order 1. The next row is the reverse: the mark alone, with no
        // date, is enough.
        QTest::newRow("pago, do outro pedido só")
            << QStringList{"INSERT INTO VendaPagamentos (Codigo, DataPagto, Pagou) VALUES (2, '2009-03-02', 0)"}
            << qint64(2) << QString("00000");
        QTest::newRow("pago pela marca")
            << QStringList{"INSERT INTO VendaPagamentos (Codigo, DataPagto, Pagou) VALUES (2, NULL, -1)"} << qint64(2)
            << QString("10000");
        QTest::newRow("ordem de entrega sem entrega")
            << QStringList{"INSERT INTO VendaEntregas (Codigo, CodigoProduto, QdeEntregue) VALUES (2, 104, 0)"}
            << qint64(2) << QString("00001");
        // Half a unit is enough: a delivered quantity above zero counts, not only a finished item.
        // No VendaEntregas row is written, so the flag for delivery orders stays off.
        QTest::newRow("entregue")
            << QStringList{"UPDATE VendaProdutos SET QdeEntregue = 0.5 WHERE Codigo = 2 AND CodigoProduto = 104"}
            << qint64(2) << QString("00010");
        QTest::newRow("ordem de fabricação sem produção")
            << QStringList{"INSERT INTO VendaOrdemFabrica (Codigo, NumeroDocto) VALUES (2, 'FAA0001')"} << qint64(2)
            << QString("01000");
        QTest::newRow("produzido")
            << QStringList{"UPDATE VendaProdutos SET QdeProduzida = 1 WHERE Codigo = 2 AND CodigoProduto = 101"}
            << qint64(2) << QString("00100");
    }
    void verificacoes() {
        QFETCH(QStringList, sql);
        QFETCH(qint64, codigo);
        QFETCH(QString, esperado);
        // The folder object is declared before the database so that it outlives it, as locals are
        // destroyed in reverse order. The other tests keep the same order.
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Base(*b);
        const qint64 c = Documento(*b, "PAA0042", "OAA0100", true);
        // The SQL in the data rows names code 2 directly, so a change in Base that shifted the
        // codes must stop the test here.
        QCOMPARE(c, qint64(2));
        Itens(*b, c, ItensPadrao);
        for (const QString& s : sql)
            b->executa(s);
        const EventosPedido e = VerificandoEventos(*b, codigo);
        QString obtido;
        // The order of this list fixes the meaning of each digit in the expected text; for example
        // 00010 means that only entregue is set.
        for (bool v : {e.quitado, e.fabricado, e.produzido, e.entregue, e.oEntrega})
            obtido += v ? '1' : '0';
        QCOMPARE(obtido, esperado);
        // The two single checks must agree with the combined one for the same code, including code
        // 999, which has no document.
        QCOMPARE(EstaQuitado(*b, codigo), e.quitado);
        QCOMPARE(EstaOEntrega(*b, codigo), e.oEntrega);
    }

    // The conversion lists deliveries before delivery orders, the deletion after them.
    void textos() {
        EventosPedido todos{true, true, true, true, true};
        QCOMPARE(TextoEventosConversao(todos),
                 QString("Eventos verificados neste pedido:\r\r- Cliente efetuou pagamentos.\r"
                         "- Fábrica emitiu Ordem de Fabricação.\r- Já foram fabricados produtos.\r"
                         "- Já foram entregues produtos ao cliente.\r- Fábrica emitiu Ordem de Entrega.\r\r"
                         "Deseja estornar estes eventos e\rtransformar o pedido em orçamento?"));
        QCOMPARE(TextoEventosExclusao(todos),
                 QString("Eventos verificados neste pedido:\r\r- Cliente efetuou pagamentos.\r"
                         "- Fábrica emitiu Ordem de Fabricação.\r- Já foram fabricados produtos.\r"
                         "- Fábrica emitiu Ordem de Entrega.\r- Já foram entregues produtos ao cliente.\r\r"
                         "Mesmo assim deseja excluir este pedido?"));
        // With a single event the text keeps its opening and question, and the absent events leave
        // no blank lines behind.
        EventosPedido um;
        um.entregue = true;
        QCOMPARE(TextoEventosExclusao(um), QString("Eventos verificados neste pedido:\r\r"
                                                   "- Já foram entregues produtos ao cliente.\r\r"
                                                   "Mesmo assim deseja excluir este pedido?"));
    }

    void orcamentoEmPedido_data() {
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("ultimo");
        // Seven blanks fill the width of a number and stand for a document without an origin; the
        // next row expects a null to work the same way. Both draw a new number, so the counter
        // moves from PAA0041 to PAA0042.
        QTest::newRow("número novo, orçamento perdido")
            << QString("       ") << QString("PAA0042") << QString("PAA0042");
        QTest::newRow("origem nula") << QString() << QString("PAA0042") << QString("PAA0042");
        // A quote that was once an order takes that number back, so the counter must stay at
        // PAA0041 instead of using up a number.
        QTest::newRow("volta ao número de pedido que tinha")
            << QString("PAA0007") << QString("PAA0007") << QString("PAA0041");
    }
    void orcamentoEmPedido() {
        QFETCH(QString, origem);
        QFETCH(QString, numero);
        QFETCH(QString, ultimo);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Base(*b);
        const qint64 c = Documento(*b, "OAA0005", origem, false, true);
        // An item whose product was deleted since is passed over.
        QList<Item> itens = ItensPadrao;
        // This item has a list entry but no table row. The conversion must go on without it and
        // without a warning, as the empty avisos check below requires.
        itens.append({TipoProduto, "Produto Sumido", "Pré-moldados", 3, 0});
        const LinhasProd lista = Itens(*b, c, itens);
        const QString eventos = Conteudo(*b, TabelasEvento);

        // The fingerprint is taken right before the call, so nothing can have changed in between
        // and a refusal here would be wrong.
        const ResultadoEvento r = TransformandoOrcPed(*b, c, ImpressaoDocumento(*b, c), lista);
        QVERIFY(!r.alterado);
        QCOMPARE(r.numero, numero);
        QCOMPARE(r.origem, QString("OAA0005"));
        QVERIFY(r.avisos.isEmpty());
        QSqlQuery q =
            b->consulta("SELECT NumeroDocumento, NumeroDocOrigem, Venda, Perdido FROM Venda WHERE Codigo = ?", {c});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), numero);
        // The quote's number moves into the origin field, whatever stood there before, which is
        // what lets a later reversal restore it.
        QCOMPARE(q.value(1).toString(), QString("OAA0005"));
        QCOMPARE(q.value(2).toInt(), -1);
        QCOMPARE(q.value(3).toInt(), 0);
        QCOMPARE(Texto(*b, "SELECT UltimoPedido FROM DadosEmpresa"), ultimo);
        // Each item reserved down its tree, inputs like products.
        const QList<QPair<qint64, double>> reservados = {{104, 10}, {7, 5}, {101, 2}, {102, 5}, {105, 2}, {103, 27}};
        // Viga B gets 2 x 2 from Painel A and 2 x 0.5 from Laje Combinada, 5 in all. Estribo C
        // gets 2 x 4 and 4 x 3 through Painel A, then 2 x 2 and 1 x 3 through Laje Combinada: 8 +
        // 12 + 4 + 3 = 27. Inside the loop, r is the expected quantity and hides the command's
        // result.
        for (const auto& [p, r] : reservados) {
            const Estoque e = LeEstoque(*b, p);
            QVERIFY2(Igual(e.reservado, r), qPrintable(QString("produto %1: %2").arg(p).arg(e.reservado)));
            QVERIFY(Igual(e.disponivel, e.fisico - e.reservado));
        }
        QCOMPARE(LeEstoque(*b, 106).reservado, 0.0);
        // Nothing but the document and the stock changed.
        QCOMPARE(Conteudo(*b, TabelasEvento), eventos);
    }

    // Order PAA0042 from quote OAA0100 goes back to OAA0100 and then becomes PAA0042 again; an order
    // without a quote number takes the next one rather than none.
    void numerosTrocados_data() {
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("orcamento");
        QTest::addColumn<QString>("ultimoOrcamento");
        QTest::newRow("com número de orçamento") << QString("OAA0100") << QString("OAA0100") << QString("OAA0100");
        // Quote OAA0100 is the last one issued, so an order without an origin gets OAA0101 and the
        // counter advances with it.
        QTest::newRow("sem número de orçamento") << QString("       ") << QString("OAA0101") << QString("OAA0101");
    }
    void numerosTrocados() {
        QFETCH(QString, origem);
        QFETCH(QString, orcamento);
        QFETCH(QString, ultimoOrcamento);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Base(*b);
        const QMap<qint64, Estoque> antes = Fotografia(*b);
        const qint64 c = Documento(*b, "PAA0042", origem, true);
        const LinhasProd lista = Itens(*b, c, ItensPadrao);
        Reserva(*b, ItensPadrao);
        // This second snapshot holds the reserved state, which the conversion back into an order
        // has to reproduce product by product.
        const QMap<qint64, Estoque> reservado = Fotografia(*b);

        // An empty set of events is passed because none was set up; the stock change expected is
        // only the release of the items.
        ResultadoEvento r = TransformandoPedOrc(*b, c, ImpressaoDocumento(*b, c), {}, lista);
        QVERIFY(!r.alterado);
        QCOMPARE(r.numero, orcamento);
        QCOMPARE(r.origem, QString("PAA0042"));
        QCOMPARE(Texto(*b, "SELECT NumeroDocumento FROM Venda WHERE Codigo = ?", {c}), orcamento);
        QCOMPARE(Texto(*b, "SELECT NumeroDocOrigem FROM Venda WHERE Codigo = ?", {c}), QString("PAA0042"));
        QCOMPARE(Texto(*b, "SELECT UltimoOrcamento FROM DadosEmpresa"), ultimoOrcamento);
        QCOMPARE(Conta(*b,
                       "SELECT COUNT(*) FROM Venda WHERE Codigo = ? AND Venda = 0 AND Quitado = 0 AND "
                       "Entregue = 0 AND Perdido = 0",
                       {c}),
                 qint64(1));
        for (qint64 p : ProdutosVistos)
            QVERIFY2(Igual(LeEstoque(*b, p).reservado, antes[p].reservado), qPrintable(QString::number(p)));

        // The fingerprint is taken afresh, since the first conversion changed the header and the
        // old one would make this call report the document as altered.
        r = TransformandoOrcPed(*b, c, ImpressaoDocumento(*b, c), lista);
        QCOMPARE(r.numero, QString("PAA0042"));
        QCOMPARE(r.origem, orcamento);
        // The number comes back from the origin field and not from the counter. Documento wrote
        // PAA0042 directly, so the counter still stands where Base left it.
        QCOMPARE(Texto(*b, "SELECT UltimoPedido FROM DadosEmpresa"), QString("PAA0041"));
        for (qint64 p : ProdutosVistos)
            QVERIFY2(Igual(LeEstoque(*b, p).reservado, reservado[p].reservado), qPrintable(QString::number(p)));
    }

    // Each kind of event, reversed (0) or deleted with the order (1).
    void eventos_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<bool>("exclui");
        // The row carries the index of the case and not the case itself, which holds a function
        // and is not a type registered for test data.
        for (int i = 0; i < Casos().size(); ++i) {
            QTest::addRow("estorno: %s", Casos()[i].nome) << i << false;
            QTest::addRow("exclusão: %s", Casos()[i].nome) << i << true;
        }
    }
    void eventos() {
        QFETCH(int, caso);
        QFETCH(bool, exclui);
        const Caso& k = Casos()[caso];
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Base(*b);
        const QMap<qint64, Estoque> antes = Fotografia(*b);
        const qint64 c = Documento(*b, "PAA0042", "OAA0100", true);
        const LinhasProd lista = Itens(*b, c, ItensPadrao);
        Reserva(*b, ItensPadrao);
        // The case without events has an empty function, and calling an empty std::function
        // throws. The setup runs after Reserva because the delivery helpers take units out of an
        // existing reservation.
        if (k.prepara) k.prepara(*b, c);
        const EventosPedido eventos = VerificandoEventos(*b, c);
        QCOMPARE(eventos.algum(), caso != 0);
        // Counted before the command, this gives the number of payment lines a reversal must keep:
        // 2 where Pagamento ran, 0 elsewhere.
        const qint64 pagtos = Conta(*b, "SELECT COUNT(*) FROM VendaPagamentos WHERE Codigo = ?", {c});

        // The fingerprint has to follow the setup of the events. Taken earlier, it would not match
        // the tables and the command would refuse to run.
        const QByteArray impressao = ImpressaoDocumento(*b, c);
        const ResultadoEvento r = exclui ? ExcluindoDocumento(*b, c, true, impressao, eventos, lista)
                                         : TransformandoPedOrc(*b, c, impressao, eventos, lista);
        QVERIFY(!r.alterado);
        QVERIFY(r.avisos.isEmpty());

        // Stock as before the order, but for what the case says; Disponivel always Fisico - Reservado.
        for (qint64 p : ProdutosVistos) {
            // The delta starts as no change for this product and is replaced only if the case
            // lists it, so unlisted products are checked as strictly as listed ones.
            Delta d{p};
            for (const Delta& x : k.deltas)
                if (x.produto == p) d = x;
            const Estoque e = LeEstoque(*b, p);
            QVERIFY2(Igual(e.fisico, antes[p].fisico + d.fisico) &&
                         Igual(e.reservado, antes[p].reservado + d.reservado),
                     qPrintable(QString("produto %1: físico %2 reservado %3").arg(p).arg(e.fisico).arg(e.reservado)));
            QVERIFY2(Igual(e.disponivel, e.fisico - e.reservado), qPrintable(QString::number(p)));
            // Free stock by the one rule: what a fabrication order served from stock is not given
            // back on top of the released reservation.
            const bool composto = p == 101 || p == 102 || p == 105;
            QVERIFY2(Igual(e.semDono, vendas::SemDonoPelaRegra(composto, e.disponivel)),
                     qPrintable(QString("produto %1: sem dono %2").arg(p).arg(e.semDono)));
        }
        // Poste is plain, so its free stock stays 0. Giving back the 2 units of QdeReservar would
        // show up here.
        QCOMPARE(LeEstoque(*b, 106).semDono, 0.0);

        // Nothing of the order's fabrication, production or delivery is left; a shared report keeps
        // the other order's line.
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM VendaOrdemFabrica WHERE Codigo = ?", {c}), qint64(0));
        // No filter by order is needed, as Base writes nothing to this table and what remains
        // could only come from the order under test.
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM VendaFabricar"), qint64(0));
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM VendaVedididu WHERE NumeroDocto = 'FAA0001'"), qint64(0));
        // Report 2 must go once its only line is removed. In the shared case it was never created,
        // and the check on report 1 further down carries the weight.
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM VendaOrdemProd WHERE NumRelatorio = 2"), qint64(0));
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM VendaEntregas WHERE Codigo = ?", {c}), qint64(0));
        // The sale's cash-book entries go; the purchase's stay.
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Ordalim WHERE CodVendaCompra = ? AND Entrada <> 0", {c}), qint64(0));
        // Only Pagamento writes a purchase entry, so one is expected in the payment case and in
        // the case with all events. The second is recognised by its name, so renaming it in Casos
        // means changing the text here too.
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Ordalim WHERE CodVendaCompra = ? AND Entrada = 0", {c}),
                 qint64(caso == 1 || k.nome == QByteArray("todos os eventos") ? 1 : 0));
        // The other order keeps everything.
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM VendaPagamentos WHERE Codigo = 1 AND Pagou <> 0"), qint64(1));
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Ordalim WHERE CodVendaCompra = 1"), qint64(1));
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM VendaOrdemFabrica WHERE Codigo = 1"), qint64(1));
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM VendaVedididu WHERE NumeroDocto = 'FAA0002'"), qint64(1));
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM VendaOrdemProd WHERE NumRelatorio = 1"), qint64(1));

        if (exclui) {
            // Deleting the document must also remove its child rows; the checks after this block
            // apply only to a reversal, which keeps them.
            for (const char* t : {"Venda", "VendaProdutos", "VendaPagamentos"})
                QCOMPARE(Conta(*b, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Codigo = ?").arg(t), {c}), qint64(0));
            return;
        }
        // The reversal keeps the items and the payment lines, with no progress and nothing paid.
        QCOMPARE(VerificandoEventos(*b, c), EventosPedido());
        QCOMPARE(Conta(*b,
                       "SELECT COUNT(*) FROM VendaProdutos WHERE Codigo = ? AND QdeEntregue = 0 AND "
                       "QdeProduzida = 0 AND Entregue = 0 AND Produzido = 0",
                       {c}),
                 qint64(ItensPadrao.size()));
        // Equality with the earlier count shows that the paid line was reopened instead of
        // deleted, and that the open one is still there.
        QCOMPARE(
            Conta(*b, "SELECT COUNT(*) FROM VendaPagamentos WHERE Codigo = ? AND Pagou = 0 AND DataPagto IS NULL", {c}),
            pagtos);
        QCOMPARE(Conta(*b,
                       "SELECT COUNT(*) FROM Venda WHERE Codigo = ? AND Venda = 0 AND Quitado = 0 AND "
                       "Entregue = 0 AND NumeroDocumento = 'OAA0100' AND NumeroDocOrigem = 'PAA0042'",
                       {c}),
                 qint64(1));
    }

    // Two item rows of one product: each row's production is reserved again down the tree.
    void duasLinhasDoMesmoProduto() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Base(*b);
        const qint64 c = Documento(*b, "PAA0042", "OAA0100", true);
        const QList<Item> itens = {{TipoProduto, "Painel A", "Pré-moldados", 10, 101},
                                   {TipoProduto, "Painel A", "Pré-moldados", 5, 101}};
        Itens(*b, c, itens);
        // One update sets 2 produced on both rows. No stock was reserved beforehand, so the
        // reservations read below come from ExcluindoSequelas alone.
        b->executa("UPDATE VendaProdutos SET QdeProduzida = 2 WHERE Codigo = ?", {c});
        ExcluindoSequelas(*b, c, true);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM VendaProdutos WHERE Codigo = ? AND QdeProduzida = 0", {c}), qint64(2));
        // Viga B: 2 per Painel A, for 2 + 2 produced.
        QCOMPARE(LeEstoque(*b, 102).reservado, 8.0);
        // Only the components are reserved again at this step. The product's own reservation
        // belongs to the release of the items, which is not called here.
        QCOMPARE(LeEstoque(*b, 101).reservado, 0.0);
    }

    // A quote goes with its rows alone: no stock moves, and its cash-book entries stay.
    void exclusaoDeOrcamento() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Base(*b);
        const qint64 c = Documento(*b, "OAA0005", "       ", false);
        const LinhasProd lista = Itens(*b, c, ItensPadrao);
        // The quote gets payment lines and cash-book entries so that the test can tell them apart:
        // the lines go with the document, while both entries stay.
        Pagamento(*b, c);
        const QMap<qint64, Estoque> antes = Fotografia(*b);
        const ResultadoEvento r = ExcluindoDocumento(*b, c, false, ImpressaoDocumento(*b, c), {}, lista);
        QVERIFY(!r.alterado);
        for (const char* t : {"Venda", "VendaProdutos", "VendaPagamentos"})
            QCOMPARE(Conta(*b, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Codigo = ?").arg(t), {c}), qint64(0));
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Ordalim WHERE CodVendaCompra = ?", {c}), qint64(2));
        for (qint64 p : ProdutosVistos)
            QVERIFY(Igual(LeEstoque(*b, p).reservado, antes[p].reservado));
        // The one document left is the order Base created, so the deletion did not reach beyond
        // the given code.
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Venda"), qint64(1));
    }

    // Another PC changed the document, or its events, after it was shown: nothing is written.
    void documentoAlterado_data() {
        QTest::addColumn<int>("comando"); // 0 quote to order, 1 order to quote, 2 deletion
        QTest::addColumn<QString>("mudanca");
        // The flag decides whether the change comes before or after the fingerprint. Afterwards,
        // the fingerprint no longer matches; before, it matches, and the command must refuse
        // because the document is not of the kind it handles. The same SQL serves both situations
        // for a quote that is already an order.
        QTest::addColumn<bool>("mostrado"); // the change was already on screen: the command meets the wrong kind
        const QString cabecalho = "UPDATE Venda SET Historico = 'outra obra' WHERE Codigo = ?";
        const QString pago = "UPDATE VendaPagamentos SET Pagou = -1, DataPagto = '2009-04-10' WHERE Codigo = ?";
        const QString fabrica = "INSERT INTO VendaOrdemFabrica (Codigo, NumeroDocto) VALUES (?, 'FAA0009')";
        const QString excluido = "DELETE FROM Venda WHERE Codigo = ?";
        QTest::newRow("orçamento: cabeçalho") << 0 << cabecalho << false;
        QTest::newRow("orçamento: convertido em outro PC")
            << 0 << QString("UPDATE Venda SET Venda = -1 WHERE Codigo = ?") << false;
        QTest::newRow("orçamento: excluído") << 0 << excluido << false;
        // The change touches only a payment line and not the header, so these rows require the
        // check to cover the events as well as the document itself.
        QTest::newRow("pedido em orçamento: parcela paga") << 1 << pago << false;
        QTest::newRow("pedido em orçamento: ordem de fabricação nova") << 1 << fabrica << false;
        QTest::newRow("exclusão: parcela paga") << 2 << pago << false;
        QTest::newRow("exclusão: ordem de fabricação nova") << 2 << fabrica << false;
        QTest::newRow("exclusão: excluído") << 2 << excluido << false;
        QTest::newRow("orçamento que já é pedido")
            << 0 << QString("UPDATE Venda SET Venda = -1 WHERE Codigo = ?") << true;
        QTest::newRow("pedido que já é orçamento")
            << 1 << QString("UPDATE Venda SET Venda = 0 WHERE Codigo = ?") << true;
        QTest::newRow("exclusão de pedido que é orçamento")
            << 2 << QString("UPDATE Venda SET Venda = 0 WHERE Codigo = ?") << true;
    }
    void documentoAlterado() {
        QFETCH(int, comando);
        QFETCH(QString, mudanca);
        QFETCH(bool, mostrado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Base(*b);
        const bool pedido = comando != 0;
        const qint64 c = Documento(*b, pedido ? "PAA0042" : "OAA0005", pedido ? "OAA0100" : "       ", pedido);
        const LinhasProd lista = Itens(*b, c, ItensPadrao);
        if (pedido) Reserva(*b, ItensPadrao);
        // An open instalment has to exist for the payment change to act on; without it that update
        // would affect no row and the command would rightly go ahead.
        b->executa("INSERT INTO VendaPagamentos (Codigo, DataVencto, ValorPagto, Pagou) VALUES (?, '2009-04-10', "
                   "1500000, 0)",
                   {c});
        // Exactly one of the two updates runs, on either side of the fingerprint and the event
        // check, which together stand for the moment the user saw the document.
        if (mostrado) b->executa(mudanca, {c});
        const QByteArray impressao = ImpressaoDocumento(*b, c);
        const EventosPedido eventos = VerificandoEventos(*b, c);
        if (!mostrado) b->executa(mudanca, {c});
        // The dump is taken after the other PC's change, so the final comparison measures only
        // what the command itself wrote.
        const QString antes = Conteudo(*b);
        const ResultadoEvento r = comando == 0   ? TransformandoOrcPed(*b, c, impressao, lista)
                                  : comando == 1 ? TransformandoPedOrc(*b, c, impressao, eventos, lista)
                                                 : ExcluindoDocumento(*b, c, true, impressao, eventos, lista);
        QVERIFY(r.alterado);
        // A refusal must leave the data as the other PC left it, including the counters in
        // DadosEmpresa and the stock.
        QCOMPARE(Conteudo(*b), antes);
    }

    // A composition cycle stops the walk: the whole command is undone, number counter included.
    void ciclo_data() {
        QTest::addColumn<int>("comando");
        QTest::newRow("orçamento em pedido") << 0;
        QTest::newRow("pedido em orçamento") << 1;
        QTest::newRow("exclusão de pedido com eventos") << 2;
    }
    void ciclo() {
        QFETCH(int, comando);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Base(*b);
        const bool pedido = comando != 0;
        const qint64 c = Documento(*b, pedido ? "PAA0042" : "OAA0005", pedido ? "OAA0100" : "       ", pedido);
        const LinhasProd lista = Itens(*b, c, ItensPadrao);
        // The order carries a payment and a delivery, so the commands have events to undo as well
        // as items to release. The quote needs neither, as its conversion walks the tree to
        // reserve.
        if (pedido) {
            Reserva(*b, ItensPadrao);
            Pagamento(*b, c);
            EntregaSimples(*b, c);
        }
        // Estribo C becomes composed and gets Painel A as a component, while Painel A already
        // contains Estribo C, which closes the loop. This comes after Reserva, since that call
        // walks the same tree and would meet the cycle during setup.
        b->executa("UPDATE Produtos SET Composto = -1 WHERE CodigoProduto = 103");
        b->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (103, 101, 1)");
        const QByteArray impressao = ImpressaoDocumento(*b, c);
        const EventosPedido eventos = VerificandoEventos(*b, c);
        const QString antes = Conteudo(*b);
        bool recusado = false;
        try {
            if (comando == 0)
                TransformandoOrcPed(*b, c, impressao, lista);
            else if (comando == 1)
                TransformandoPedOrc(*b, c, impressao, eventos, lista);
            else
                ExcluindoDocumento(*b, c, true, impressao, eventos, lista);
        } catch (const produtos::ErroComposicao&) {
            recusado = true;
        }
        QVERIFY(recusado);
        QCOMPARE(Conteudo(*b), antes);
        // Level 0 means the command closed its transaction while the exception passed through. One
        // left open would hold whatever is written next on this connection.
        QCOMPARE(b->nivelTransacao(), 0);
    }

    void limpandoCombinado_data() {
        QTest::addColumn<QString>("composicao");
        QTest::addColumn<qint64>("produto");
        QTest::addColumn<QString>("esperado"); // "codigo:fisico/reservado/disponivel/semdono" ...
        QTest::addColumn<int>("avisos");
        // P (201) composed: 2 of C1 (202, plain), 0,5 of C2 (203, composed, itself made of C3 204).
        const QString exemplo = "(201, 202, 2), (201, 203, 0.5), (203, 204, 1)";
        // Ten units of P are taken apart. P drops from 30 to 20. C1 is plain and gains 10 x 2 in
        // stock, from 5 to 25. C2 is composed, so its stock stays at 8 and its reservation falls
        // by 10 x 0.5, from 6 to 1. C3 lies one level below and does not change.
        QTest::newRow("exemplo: composto, componente simples e composto")
            << exemplo << qint64(201) << QString("201:20/10/10/10 202:25/0/25/0 203:8/1/7/7 204:40/0/40/0") << 0;
        // Product 202 has no components and is flagged neither composed nor combined; here its
        // stock goes up, 5 + 10 = 15, instead of down.
        QTest::newRow("combinado sem composição") << QString() << qint64(202) << QString("202:15/0/15/0") << 0;
        // Both rows for C1 count: 5 + 10 x 2 + 10 x 1 = 35.
        QTest::newRow("componente repetido")
            << exemplo + ", (201, 202, 1)" << qint64(201) << QString("202:35/0/35/0") << 0;
        // The unknown component yields one warning, and the other two still receive their share as
        // in the first row.
        QTest::newRow("componente que não existe")
            << exemplo + ", (201, 299, 1)" << qint64(201) << QString("202:25/0/25/0 203:8/1/7/7") << 1;
        // An unknown product yields one warning and leaves P at its starting figures.
        QTest::newRow("produto que não existe") << exemplo << qint64(299) << QString("201:30/10/20/20") << 1;
        // Stock may go below zero: 8 - 10 = -2, and with 6 reserved Disponivel becomes -8. Free
        // stock stops at 0 and does not follow it down.
        QTest::newRow("disponível negativo") << exemplo << qint64(203) << QString("203:-2/6/-8/0") << 0;
    }
    void limpandoCombinado() {
        QFETCH(QString, composicao);
        QFETCH(qint64, produto);
        QFETCH(QString, esperado);
        QFETCH(int, avisos);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // These products are independent of Base, which is not called here, so the expected
        // figures rest only on this statement and on the composition of the row.
        b->executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Composto, Combinado, Fisico, "
                   "Reservado, Disponivel, SemDono) VALUES (201, 'P', 1, -1, -1, 30, 10, 20, 20), "
                   "(202, 'C1', 1, 0, 0, 5, 0, 5, 0), (203, 'C2', 1, -1, 0, 8, 6, 2, 2), (204, 'C3', 1, 0, 0, 40, 0, "
                   "40, 0)");
        // With no composition the statement would end at VALUES, which is not valid SQL, so the
        // insert is skipped.
        if (!composicao.isEmpty())
            b->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES " + composicao);
        const AvisosReserva a = LimpandoCombinado(*b, produto, 10);
        QCOMPARE(a.size(), avisos);
        for (const AvisoReserva& x : a)
            QCOMPARE(x.texto, QString("Produto não encontrado"));
        // Each entry is a product code followed by its four stock figures. Only the products named
        // are checked, so a row may leave out those it has nothing to say about.
        for (const QString& e : esperado.split(' ')) {
            const qint64 p = e.section(':', 0, 0).toLongLong();
            const QStringList v = e.section(':', 1).split('/');
            const Estoque s = LeEstoque(*b, p);
            QVERIFY2(
                Igual(s.fisico, v[0].toDouble()) && Igual(s.reservado, v[1].toDouble()) &&
                    Igual(s.disponivel, v[2].toDouble()) && Igual(s.semDono, v[3].toDouble()),
                qPrintable(
                    QString("%1: %2/%3/%4/%5").arg(p).arg(s.fisico).arg(s.reservado).arg(s.disponivel).arg(s.semDono)));
        }
    }
};

// The tests need no window, so this main sets up only a core application and can run without a
// display. The moc include after it is required because the class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TstEventos)
#include "tst_eventos.moc"
