// Saving a quote or order on plain data: the Venda row column by column, the numbers of a new
// document (and the next one when another PC took the shown one), the city, Quitado and Entregue,
// the payment lines and their cash-book entries, the items with their categories, an order's stock,
// the progress an edited order keeps, and every refusal or failure leaving nothing written.
#include "core/BancoDados.h"
#include "core/GravandoVenda.h"
#include "core/Parcelas.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "products/core/ArvoreComposicao.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QSqlRecord>
#include <QtTest>

using comum::BancoDados;
using comum::Moeda;
using comum::teste::PastaDadosTeste;
using namespace vendas;

// QtTest carries the data columns as QVariant, so addColumn needs both element types declared
// here. With that in place Qt handles QList<RegProd> and QList<RegPagto> by itself. The macro has
// to stay at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(vendas::RegProd)
Q_DECLARE_METATYPE(vendas::RegPagto)

namespace {

// The first four codes repeat the ones Fixture inserts. Code 8 is different: Fixture inserts no
// such product and only updates its stock, so the row has to be there already in the database that
// PastaDadosTeste opens.
constexpr qint64 Laje = 101, Viga = 102, Tela = 103, Bloco = 104, Cimento32 = 8;

// Lajes (6) and Vigas 6" (7) are product lines; an input line is also named Lajes (8). Laje H8 is
// made of 2 Tela Q92.
void Fixture(BancoDados& b) {
    // The order of these rows matters: the tests expect Ana Souza as code 1, Vera Vendas as 2 and
    // João D'Ávila as 3. Tipo 2 marks a seller and Tipo 0 a client, and the save refuses either
    // one used in the other's place.
    b.executa("INSERT INTO Clientes (Tipo, Nome) VALUES (0, 'Ana Souza'), (2, 'Vera Vendas'), (0, 'João D''Ávila')");
    // This city takes code 1, which is why a city added by a save is expected as code 2.
    b.executa("INSERT INTO Cidades (Nome, Estado) VALUES ('São Paulo', 'SP')");
    // Two lines share the name Lajes and differ in Insumo, so a line name alone cannot identify
    // the line. The kind of the item has to take part in the lookup: a product goes to 6, an input
    // to 8.
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (6, 'Lajes', 0), (7, 'Vigas 6\"', 0), "
              "(8, 'Lajes', -1)");
    // Costs are stored in ten-thousandths: 125000 is 12,50 and 15000 is 1,50. Each product starts
    // with 100 in stock and nothing reserved, so a test can read Reservado directly as the effect
    // of its own saves. Only Laje H8 has Composto set, which goes with its row in Composicao.
    b.executa(
        "INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, PrecoCustoComPerda, "
        "Fisico, Reservado, Disponivel, SemDono) VALUES "
        "(101, 'Laje H8', 6, 8, -1, 125000, 100, 0, 100, 100), (102, 'Viga 6\"', 7, 1, 0, 300000, 100, 0, 100, 0), "
        "(103, 'Tela Q92', 6, 8, 0, 20000, 100, 0, 100, 0), (104, 'Bloco', 8, 1, 0, 15000, 100, 0, 100, 0)");
    // Gives the existing product the same starting point as the inserted ones, so its expected
    // reservation also counts from 0.
    b.executa("UPDATE Produtos SET Fisico = 100, Reservado = 0, Disponivel = 100 WHERE CodigoProduto = 8");
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (101, 103, 2)");
    // The only account the payment tests refer to. It is looked up by Descricao, not by NomeBanco,
    // and is expected as code 1.
    b.executa("INSERT INTO BancosContas (NomeBanco, Descricao) VALUES ('Itaú', 'Conta Itaú')");
}

// Builds an item as the screen knows it, by names only. No product, line or unit code is set, so
// the codes a test finds in VendaProdutos come from the lookups of the save. ValorItem is quantity
// times price, so a Viga of 1,5 at 100 gives 150. Sequencia is left for Lista or for the test to
// fill.
RegProd Item(const QString& tipo, const QString& linha, const QString& produto, const QString& unidade, double qde,
             double preco) {
    RegProd p;
    p.TipoItem = tipo;
    p.NomeLinha = linha;
    p.NomeProduto = produto;
    p.NomeUnidade = unidade;
    p.QdeComprada = qde;
    p.PrecoUnit = Moeda::deDouble(preco);
    p.ValorItem = Moeda::deDouble(qde * preco);
    return p;
}
RegProd ItemLaje(double qde) {
    return Item(TipoProduto, "Lajes", "Laje H8", "m2", qde, 40);
}
RegProd ItemViga(double qde) {
    return Item(TipoProduto, "Vigas 6\"", "Viga 6\"", "unid", qde, 100);
}
RegProd ItemCimento(double qde) {
    return Item(TipoInsumo, "Cimentos", "Cimento 32", "saco", qde, 30);
}

// Builds a payment line. Dates are dd-mm-yyyy text as typed, so a test can pass an invalid or
// blank one, and an empty DataPagto means the line is still open. A cheque number is given only
// together with an account, which lets pagamentos check both a filled and a Null pair of columns.
RegPagto Linha(const QString& vencto, const QString& pagto, double valor, const QString& conta = {}) {
    RegPagto l;
    l.DataVencto = vencto;
    l.DataPagto = pagto;
    l.ContaBanco = conta;
    l.NumeroDup = "D1";
    l.NumeroCheque = conta.isEmpty() ? QString() : "1520";
    l.ValorPagto = Moeda::deDouble(valor);
    return l;
}

// Turns a plain list into the numbered list a document holds, for items and payment lines alike.
// The index is read before the record is added, so each record carries its own position. Positions
// start at 1, and tests later reach the first record as Prods[1] or Pagtos[1]. The loop copies
// each record because the source list is const.
template <class Linhas, class Reg> Linhas Lista(const QList<Reg>& regs) {
    Linhas l;
    for (Reg r : regs) {
        r.Sequencia = l.ProximoIndice();
        l.Adiciona(r);
    }
    return l;
}

// A new document of Ana Souza sold by Vera Vendas, with the numbers the screen proposes.
DocumentoEditado Novo(bool pedido, const QList<RegProd>& itens = {ItemLaje(2)}, const QList<RegPagto>& linhas = {}) {
    // The default document holds 2 Lajes at 40, so its total is 80 + 3 + 10 - 1 = 92. Payment
    // lines passed in must add up to the document total or the save refuses them; passing none
    // skips that check. With 2 Lajes and 1,5 Viga the items come to 230 and the total to 242, the
    // figures used in several tests.
    DocumentoEditado d;
    d.Novo = true;
    d.Pedido = pedido;
    d.NumeroDocumento = pedido ? "PAA0001" : "OAA0001";
    // An order points to the quote it came from, while a quote carries seven blanks here, not an
    // empty text. The tests compare the stored column with those blanks.
    d.NumeroDocOrigem = pedido ? "OAA0001" : "       ";
    d.DataDocumento = QDate(2009, 8, 31);
    d.NomeCliente = "Ana Souza";
    d.Historico = "Laje do sobrado";
    d.Endereco = "Rua das Flores, 10";
    d.Bairro = "Centro";
    d.LocalEntrega = 1;
    d.NomeCidade = "São Paulo";
    d.Estado = "SP";
    d.TempoEntrega = 15;
    d.DataValidade = QDate(2009, 9, 30);
    d.Encarregado = "Zé";
    d.FoneContato = "(011) 55 5555-1234";
    d.Prods = Lista<LinhasProd>(itens);
    // The items total is computed once here and does not follow later changes to Prods. A test
    // that swaps an item and also has payment lines must set ValorTotal again, or the schedule
    // would be checked against the old total.
    d.ValorTotal = d.Prods.Soma();
    d.Acrescimo = Moeda::deInteiro(3);
    d.Desconto = Moeda::deInteiro(1);
    d.Frete = Moeda::deInteiro(10);
    d.TaxaJuro = 2.5;
    d.Entrada = true;
    d.Parcela = {30, 60, 0, 0};
    d.TaxaParcela = {20, 40, 40, 0, 0};
    d.Fator = 1.0148;
    d.NomeVendedor = "Vera Vendas";
    // Set for orders as well, so that cabecalho can show an order being stored with Perdido at 0
    // even when the document says otherwise.
    d.Perdido = true;
    d.Pagtos = Lista<LinhasPagto>(linhas);
    return d;
}

// The saved document opened for editing, as the display would leave it.
DocumentoEditado Edicao(BancoDados& b, const DocumentoEditado& salvo, const ResultadoGravacao& r) {
    // Starts from what was saved and takes the code and both numbers from the result, since the
    // save may have given other numbers than the ones shown.
    DocumentoEditado d = salvo;
    d.Novo = false;
    d.Codigo = r.Codigo;
    d.NumeroDocumento = r.NumeroDocumento;
    d.NumeroDocOrigem = r.NumeroDocOrigem;
    // The print is taken from the database at this moment. Whatever a test changes in the stored
    // document before calling Edicao counts as already seen by the user; what it changes
    // afterwards looks like another PC's work and makes the save answer DocumentoAlterado. Tests
    // that simulate deliveries or production therefore run their SQL first.
    d.ImpressaoMostrada = ImpressaoDocumento(b, r.Codigo);
    // These copies are the lists as opened. Tests then change Pagtos and Prods only, so the two
    // versions differ exactly by the edit under test.
    d.PagtosAnterior = d.Pagtos;
    d.ProdsAnterior = d.Prods;
    return d;
}

// Reads the first row as a map from column name to value, so a check does not depend on column
// order. When no row matches, the map is empty and a lookup gives a null QVariant, which converts
// to 0 or to empty text.
QVariantMap Registro(BancoDados& b, const QString& sql, const QVariantList& p = {}) {
    QSqlQuery q = b.consulta(sql, p);
    QVariantMap m;
    if (!q.next()) return m;
    for (int i = 0; i < q.record().count(); ++i)
        m[q.record().fieldName(i)] = q.value(i);
    return m;
}

// Gives each row as one text with its columns joined by a bar, so a whole table can be compared in
// one QCOMPARE. Null is written as "null" to tell it from an empty text, which would otherwise
// look the same. The comparison is by position, so queries that return several rows need an ORDER
// BY.
QStringList Linhas(BancoDados& b, const QString& sql, const QVariantList& p = {}) {
    QStringList r;
    QSqlQuery q = b.consulta(sql, p);
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
        r << c.join('|');
    }
    return r;
}

// Every table a save may touch, for "nothing written".
QStringList Tudo(BancoDados& b) {
    // Produces one text per table, its name followed by its rows in rowid order. Two snapshots are
    // equal only if the listed tables hold the same values, Produtos included, so a stray stock
    // movement shows up too. A further table written by the save has to be added here, or the
    // tests would not notice a leftover row in it.
    QStringList r;
    for (const char* t : {"Venda", "VendaPagamentos", "VendaProdutos", "VendaEntregas", "Ordalim", "Cidades",
                          "DadosEmpresa", "NivelCategoria3", "NivelCategoria4", "Produtos"})
        r << QLatin1String(t) + QLatin1Char('\n') +
                 Linhas(b, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(t))).join('\n');
    return r;
}

double Reservado(BancoDados& b, qint64 produto) {
    return b.valor("SELECT Reservado FROM Produtos WHERE CodigoProduto = ?", {produto}).toDouble();
}

} // namespace

// QtTest runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Each database test opens its own folder and calls Fixture, so codes restart and no
// test depends on another. The database handle is declared after the folder object and is
// therefore destroyed before it.
class TstGravando : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each data row, not just once per slot, and cleanup runs after it even when a
    // check failed. Each row thus starts with newly installed fakes.
    void init() { falsos = std::make_unique<comum::teste::InstalaFalsos>(); }
    void cleanup() { falsos.reset(); }

    // Every column of the Venda row, for a quote and for an order.
    void cabecalho_data() {
        QTest::addColumn<bool>("pedido");
        QTest::newRow("orçamento") << false;
        QTest::newRow("pedido") << true;
    }
    void cabecalho() {
        QFETCH(bool, pedido);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        // The half unit of Viga gives a total that has a fractional quantity behind it: 2 x 40 +
        // 1,5 x 100 = 230.
        const DocumentoEditado d = Novo(pedido, {ItemLaje(2), ItemViga(1.5)});
        const ResultadoGravacao r = GravandoVenda(*b, d);
        QCOMPARE(r.situacao, SituacaoGravacao::Gravado);
        const QVariantMap v = Registro(*b, "SELECT * FROM Venda WHERE Codigo = ?", {r.Codigo});
        // True is stored as -1 and false as 0 in this table, here and in Entrada, Perdido, Quitado
        // and Entregue. A check against 1 would fail.
        QCOMPARE(v["Venda"].toInt(), pedido ? -1 : 0);
        QCOMPARE(v["DataDocumento"].toString(), "2009-08-31");
        QCOMPARE(v["NumeroDocumento"].toString(), pedido ? "PAA0001" : "OAA0001");
        QCOMPARE(v["NumeroDocOrigem"].toString(), pedido ? "OAA0001" : "       ");
        QCOMPARE(v["CodigoCliente"].toLongLong(), 1);
        QCOMPARE(v["Historico"].toString(), "Laje do sobrado");
        QCOMPARE(v["Endereco"].toString(), "Rua das Flores, 10");
        QCOMPARE(v["Bairro"].toString(), "Centro");
        QCOMPARE(v["LocalEntrega"].toInt(), 1);
        QCOMPARE(v["Cidade"].toLongLong(), 1);
        QCOMPARE(v["Estado"].toString(), "SP");
        QCOMPARE(v["TempoEntrega"].toInt(), 15);
        QCOMPARE(v["DataValidade"].toString(), "2009-09-30");
        QCOMPARE(v["Encarregado"].toString(), "Zé");
        QCOMPARE(v["FoneContato"].toString(), "(011) 55 5555-1234");
        // The items total (80 + 150), not the document total.
        QCOMPARE(Moeda::doBanco(v["ValorTotal"]), Moeda::deInteiro(230));
        QCOMPARE(Moeda::doBanco(v["Acrescimo"]), Moeda::deInteiro(3));
        QCOMPARE(Moeda::doBanco(v["Desconto"]), Moeda::deInteiro(1));
        QCOMPARE(Moeda::doBanco(v["Frete"]), Moeda::deInteiro(10));
        QCOMPARE(v["TaxaJuro"].toDouble(), 2.5);
        QCOMPARE(v["Entrada"].toInt(), -1);
        QCOMPARE(
            (QList<int>{v["Parcela1"].toInt(), v["Parcela2"].toInt(), v["Parcela3"].toInt(), v["Parcela4"].toInt()}),
            (QList<int>{30, 60, 0, 0}));
        QCOMPARE(
            (QList<double>{v["TaxaParcela1"].toDouble(), v["TaxaParcela2"].toDouble(), v["TaxaParcela3"].toDouble(),
                           v["TaxaParcela4"].toDouble(), v["TaxaParcela5"].toDouble()}),
            (QList<double>{20, 40, 40, 0, 0}));
        QCOMPARE(v["Fator"].toDouble(), 1.0148);
        QCOMPARE(v["CodigoVendedor"].toLongLong(), 2);
        // Both flags are computed by the save. A new document has delivered nothing, and this one
        // has no payment line, which by itself keeps Quitado at 0.
        QCOMPARE(v["Entregue"].toInt(), 0);
        QCOMPARE(v["Quitado"].toInt(), 0);
        // A lost quote stays lost; an order never is.
        QCOMPARE(v["Perdido"].toInt(), pedido ? 0 : -1);
        QCOMPARE(v["Marca"].toInt(), 0);
    }

    // Alteration rewrites the header only; no LocalEntrega option leaves the stored one; an empty
    // rate and an invalid validity date are Null.
    void alteracao() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const DocumentoEditado d = Novo(false);
        const ResultadoGravacao r = GravandoVenda(*b, d);
        DocumentoEditado e = Edicao(*b, d, r);
        e.LocalEntrega.reset();
        e.TaxaJuro.reset();
        e.DataValidade = QDate();
        e.Endereco = "Av. Brasil, 500";
        e.NomeCliente = "joão d'ávila"; // letter case aside
        const ResultadoGravacao r2 = GravandoVenda(*b, e);
        QCOMPARE(r2.situacao, SituacaoGravacao::Gravado);
        QCOMPARE(r2.Codigo, r.Codigo);
        // Still one row and the same code, so the second save updated the stored document instead
        // of inserting another.
        QCOMPARE(b->valor("SELECT COUNT(*) FROM Venda").toInt(), 1);
        const QVariantMap v = Registro(*b, "SELECT * FROM Venda WHERE Codigo = ?", {r.Codigo});
        QCOMPARE(v["LocalEntrega"].toInt(), 1);
        QVERIFY(v["TaxaJuro"].isNull());
        QVERIFY(v["DataValidade"].isNull());
        QCOMPARE(v["Endereco"].toString(), "Av. Brasil, 500");
        // Client 3 was found although the typed name differs in case in the accented letter as
        // well (Á and á) and contains an apostrophe, so the match has to fold non-ASCII letters
        // too.
        QCOMPARE(v["CodigoCliente"].toLongLong(), 3);
        QCOMPARE(v["NumeroDocumento"].toString(), "OAA0001");
        // Neither list was touched after opening, so the save reports that it wrote no payment
        // lines and no items.
        QVERIFY(!r2.PagtosGravados);
        QVERIFY(!r2.ProdsGravados);
    }

    // The numbers of a new document come from the counters inside the save; an edit takes none.
    void numeros_data() {
        QTest::addColumn<bool>("pedido");
        QTest::addColumn<bool>("novo");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("ultimoPedido");
        QTest::addColumn<QString>("ultimoOrcamento");
        QTest::addColumn<bool>("trocado");
        // The counters start at PAA0009 and OAB9999. A new order takes the next order number,
        // PAA0010, and also uses up a quote number for its origin. OAB9999 becomes OAC0000, which
        // shows the digits carrying into the letters. NumeroTrocado stays false although the
        // screen had OAA0001 as origin, so the flag speaks of the document's own number.
        QTest::newRow("novo pedido") << true << true << "PAA0010"
                                     << "PAA0010"
                                     << "OAC0000"
                                     << "PAA0010"
                                     << "OAC0000" << false;
        // A new quote moves only the quote counter; the order counter stays at PAA0009.
        QTest::newRow("novo orçamento") << false << true << "OAC0000"
                                        << "OAC0000"
                                        << "       "
                                        << "PAA0009"
                                        << "OAC0000" << false;
        // The screen shows PAA0009, but the counter says it is already taken. The save goes on
        // with PAA0010 and reports the change through NumeroTrocado instead of refusing.
        QTest::newRow("pedido: o número mostrado foi usado em outro PC") << true << true << "PAA0009"
                                                                         << "PAA0010"
                                                                         << "OAC0000"
                                                                         << "PAA0010"
                                                                         << "OAC0000" << true;
        // An edit keeps its own number, even one far behind the counter, and both counters stay
        // where they were.
        QTest::newRow("orçamento alterado") << false << false << "OAA0005"
                                            << "OAA0005"
                                            << "       "
                                            << "PAA0009"
                                            << "OAB9999" << false;
        QTest::newRow("pedido alterado") << true << false << "PAA0003"
                                         << "PAA0003"
                                         << "OAA0007"
                                         << "PAA0009"
                                         << "OAB9999" << false;
    }
    void numeros() {
        QFETCH(bool, pedido);
        QFETCH(bool, novo);
        QFETCH(QString, mostrado);
        QFETCH(QString, numero);
        QFETCH(QString, origem);
        QFETCH(QString, ultimoPedido);
        QFETCH(QString, ultimoOrcamento);
        QFETCH(bool, trocado);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        DocumentoEditado d = Novo(pedido);
        if (!novo) {
            // The stored document is inserted directly so that it can have any number, independent
            // of the counters. It has no items and no payment lines.
            b->executa("INSERT INTO Venda (NumeroDocumento, NumeroDocOrigem, CodigoCliente, Venda) VALUES (?, ?, 1, ?)",
                       {mostrado, origem, pedido ? -1 : 0});
            d.Novo = false;
            d.Codigo = b->ultimoCodigo();
            // Must come after the insert, because the save compares this print with the stored
            // document.
            d.ImpressaoMostrada = ImpressaoDocumento(*b, d.Codigo);
            d.NumeroDocOrigem = origem;
            // Both lists are emptied together to match the bare row. Leaving the default Laje in
            // either one would make the items look changed and have the save write them.
            d.ProdsAnterior = d.Prods = {};
        }
        // Set just before the save under test, so the expected numbers follow from these two
        // values alone. The shown number is set apart from them, which is how the row for another
        // PC gets a stale one.
        b->executa("UPDATE DadosEmpresa SET UltimoPedido = 'PAA0009', UltimoOrcamento = 'OAB9999'");
        d.NumeroDocumento = mostrado;
        const ResultadoGravacao r = GravandoVenda(*b, d);
        QCOMPARE(r.situacao, SituacaoGravacao::Gravado);
        QCOMPARE(r.NumeroDocumento, numero);
        QCOMPARE(r.NumeroDocOrigem, origem);
        QCOMPARE(r.NumeroTrocado, trocado);
        const QVariantMap v =
            Registro(*b, "SELECT NumeroDocumento, NumeroDocOrigem FROM Venda WHERE Codigo = ?", {r.Codigo});
        // The result and the stored row are checked separately, since the number given back to the
        // screen has to be the one written.
        QCOMPARE(v["NumeroDocumento"].toString(), numero);
        QCOMPARE(v["NumeroDocOrigem"].toString(), origem);
        const QVariantMap e = Registro(*b, "SELECT UltimoPedido, UltimoOrcamento FROM DadosEmpresa");
        QCOMPARE(e["UltimoPedido"].toString(), ultimoPedido);
        QCOMPARE(e["UltimoOrcamento"].toString(), ultimoOrcamento);
    }

    // The city by its name trimmed, letter case aside; a new one added once; an empty one is 0.
    void cidade_data() {
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QStringList>("novas");
        // The name matches São Paulo after trimming and case folding, so code 1 is used and no
        // city is reported as new.
        QTest::newRow("existente, com brancos e outra caixa") << "  são paulo " << qint64(1) << QStringList{};
        QTest::newRow("nova, com brancos") << " Campinas  " << qint64(2) << QStringList{"Campinas"};
        // The name holds both kinds of quote, so it must reach the SQL as a value and come back
        // unchanged.
        QTest::newRow("com aspas e apóstrofo")
            << "Santa Bárbara d'Oeste \"SP\"" << qint64(2) << QStringList{"Santa Bárbara d'Oeste \"SP\""};
        // Blanks alone count as no city: the document stores 0 and no nameless row is added.
        QTest::newRow("vazia") << "   " << qint64(0) << QStringList{};
    }
    void cidade() {
        QFETCH(QString, cidade);
        QFETCH(qint64, codigo);
        QFETCH(QStringList, novas);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        DocumentoEditado d = Novo(false);
        d.NomeCidade = cidade;
        const ResultadoGravacao r = GravandoVenda(*b, d);
        QCOMPARE(r.Cidade, codigo);
        QCOMPARE(r.cidadesNovas, novas);
        QCOMPARE(b->valor("SELECT Cidade FROM Venda").toLongLong(), codigo);
        // Saved again, the city is found: one row.
        const ResultadoGravacao r2 = GravandoVenda(*b, Edicao(*b, d, r));
        // Edicao keeps the name as typed, blanks and all, so the second save has to trim it again
        // to find the row the first one added.
        QCOMPARE(r2.Cidade, codigo);
        QVERIFY(r2.cidadesNovas.isEmpty());
        // One row is São Paulo from Fixture, the other, if present, is the city the first save
        // added. A second insert would make this one too many.
        QCOMPARE(b->valor("SELECT COUNT(*) FROM Cidades").toInt(), 1 + novas.size());
        if (!novas.isEmpty()) {
            const QVariantMap c = Registro(*b, "SELECT Nome, Estado FROM Cidades WHERE Codigo = 2");
            QCOMPARE(c["Nome"].toString(), novas[0]);
            // The new city is stored by name only. The document's Estado, SP, is not copied to it.
            QVERIFY(c["Estado"].isNull());
        }
    }

    // Items priced with tax keep sub-cent digits (230,0049 + 3 + 10 - 1 = 242,0049, shown 242,00):
    // both lines paid, 242,00 in all, settle the order.
    void quitadoComFracaoDeCentavo() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        DocumentoEditado d = Novo(true, {ItemLaje(2), ItemViga(1.5)},
                                  {Linha("31-08-2009", "31-08-2009", 142), Linha("30-09-2009", "30-09-2009", 100)});
        // Replaces the computed 230 by 230,0049 while the lines stay at 142 + 100. Measured
        // against the exact total, 242,0049, the lines would lack 0,0049 and the order would never
        // be settled, so the comparison has to use the total as shown, 242,00.
        d.ValorTotal = Moeda::deDezMilesimos(2300049);
        const ResultadoGravacao r = GravandoVenda(*b, d);
        QVERIFY(r.Quitado);
        QCOMPARE(b->valor("SELECT Quitado FROM Venda WHERE Codigo = ?", {r.Codigo}).toInt(), -1);
    }

    // Whatever moved the lines or the total, a schedule that misses the shown total to the cent is
    // never stored. The order is saved as 230 + 3 + 10 - 1 = 242 in lines of 142 and 100, `pagas` of
    // them paid; the edit then types a line, or moves the freight, the discount or a quantity with
    // the lines left as they were or with a free line taking the difference, or adds a line.
    void parcelasQueNaoSomam_data() {
        QTest::addColumn<int>("pagas");
        QTest::addColumn<int>("caso");
        QTest::addColumn<double>("falta"); // what the lines lack (negative: exceed); 0 saved
        // falta is the shown total after the edit minus the sum of the lines. Case 1 leaves 142 +
        // 59 = 201 against 242, so 41. Case 8 goes from 2 to 3 Lajes, raising the total to 282
        // against 242, so 40. Case 11 has 142 + 100 + 7 = 249 against 252, so 3. Case 6 lowers the
        // total to 237 against 242, so -5.
        const struct {
            int caso;
            const char* nome;
            double falta;
            bool livre; // needs an unpaid line
        } casos[] = {
            {0, "a line typed above the total", -10, false},
            {1, "a line typed below it", 41, false},
            {2, "lines typed to the total", 0, false},
            {3, "a line typed 0 (removed)", 100, false},
            {4, "freight raised, lines as they were", 10, false},
            {5, "freight raised, a free line takes it", 0, true},
            {6, "discount raised, lines as they were", -5, false},
            {7, "discount raised, a free line gives it", 0, true},
            {8, "a quantity raised, lines as they were", 40, false},
            {9, "a quantity lowered, a free line gives it", 0, true},
            {10, "freight raised, a line added for it", 0, false},
            {11, "freight raised, a line added short of it", 3, false},
            {12, "a cent over", -0.01, false},
        };
        for (int pagas : {0, 1, 2})
            for (const auto& c : casos) {
                // These cases let an open line absorb the difference, and with both lines paid
                // there is none. The other cases run for all three counts, so paid lines are held
                // to the same sum as open ones.
                if (c.livre && pagas == 2) continue;
                QTest::addRow("%d paid: %s", pagas, c.nome) << pagas << c.caso << c.falta;
            }
    }
    void parcelasQueNaoSomam() {
        QFETCH(int, pagas);
        QFETCH(int, caso);
        QFETCH(double, falta);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const DocumentoEditado salvo = Novo(true, {ItemLaje(2), ItemViga(1.5)},
                                            {Linha("31-08-2009", pagas >= 1 ? "31-08-2009" : "", 142),
                                             Linha("30-09-2009", pagas >= 2 ? "30-09-2009" : "", 100)});
        const ResultadoGravacao r0 = GravandoVenda(*b, salvo);
        QCOMPARE(r0.situacao, SituacaoGravacao::Gravado);
        DocumentoEditado e = Edicao(*b, salvo, r0);
        // Line 2 is unpaid whenever a line is: it takes what a rebuild moves.
        constexpr int livre = 2;
        // Changes the amount alone. The payment date stays, so a paid line remains paid with its
        // new value.
        const auto poe = [&e](int i, double v) { e.Pagtos[i].ValorPagto = Moeda::deDouble(v); };
        // Adds an open line with the next index, numbered before it is added, as Lista does.
        const auto acrescenta = [&e](double v) {
            RegPagto l = Linha("30-10-2009", "", v);
            l.Sequencia = e.Pagtos.ProximoIndice();
            e.Pagtos.Adiciona(l);
        };
        switch (caso) {
        case 0:
            poe(2, 110);
            break;
        case 1:
            poe(2, 59);
            break;
        case 2:
            // The amounts trade places and the sum stays 242. Changed lines are accepted as long
            // as they still reach the total.
            poe(1, 100), poe(2, 142);
            break;
        case 3:
            poe(2, 0);
            break;
        case 4:
            e.Frete += Moeda::deInteiro(10);
            break;
        case 5:
            e.Frete += Moeda::deInteiro(10), poe(livre, 110);
            break;
        case 6:
            e.Desconto += Moeda::deInteiro(5);
            break;
        case 7:
            e.Desconto += Moeda::deInteiro(5), poe(livre, 95);
            break;
        case 8:
            // The replacement comes without an index, so Sequencia is set again by hand, and the
            // items total is recomputed because it does not follow Prods.
            e.Prods[1] = ItemLaje(3);
            e.Prods[1].Sequencia = 1;
            e.ValorTotal = e.Prods.Soma();
            break;
        case 9:
            e.Prods[1] = ItemLaje(1);
            e.Prods[1].Sequencia = 1;
            e.ValorTotal = e.Prods.Soma();
            poe(livre, 60);
            break;
        case 10:
            e.Frete += Moeda::deInteiro(10), acrescenta(10);
            break;
        case 11:
            e.Frete += Moeda::deInteiro(10), acrescenta(7);
            break;
        case 12:
            poe(2, 100.01);
            break;
        }
        // Taken after the edit was prepared in memory, with no database change in between, so a
        // difference later can only come from the refused save.
        const QStringList antes = Tudo(*b);
        const ResultadoGravacao r = GravandoVenda(*b, e);
        // The exact comparison is fine because falta is a literal 0 from the table, not a computed
        // value. The stored lines must then add up to the total rounded to the cent.
        if (falta == 0) {
            QCOMPARE(r.situacao, SituacaoGravacao::Gravado);
            QCOMPARE(Moeda::doBanco(b->valor("SELECT SUM(ValorPagto) FROM VendaPagamentos")),
                     ValorMostrado(e.TotalDocumento()));
            return;
        }
        QCOMPARE(r.situacao, SituacaoGravacao::PagtosNaoSomam);
        QCOMPARE(r.DiferencaPagtos, Moeda::deDouble(falta));
        QCOMPARE(Tudo(*b), antes);
        // A refusal is returned as a result, not thrown, and it still has to close the transaction
        // it opened. An open level here would affect whatever the connection does next.
        QCOMPARE(b->nivelTransacao(), 0);
        const Moeda total = e.TotalDocumento();
        // The lines' sum is worked back from the gap: in case 1, 242 - 41 = 201. The text then has
        // to name that same gap without a sign, with "sobram" for a negative difference and
        // "faltam" for a positive one.
        const QString texto = TextoPagtosNaoSomam(ValorMostrado(total) - r.DiferencaPagtos, total);
        const QString lacuna = QStringLiteral(": %1 %2.\r")
                                   .arg(falta < 0 ? QStringLiteral("sobram") : QStringLiteral("faltam"),
                                        comum::Format(Moeda::deDouble(std::abs(falta)), QStringLiteral("##,##0.00")));
        QVERIFY2(texto.startsWith(QStringLiteral("A soma das parcelas (")) && texto.contains(lacuna),
                 qPrintable(texto));
    }

    // The message names the lines' sum, the total shown and the gap, as the clerk reads them.
    void textoDasParcelas() {
        QCOMPARE(TextoPagtosNaoSomam(Moeda::deInteiro(201), Moeda::deInteiro(242)),
                 "A soma das parcelas (201,00) não confere com o total do documento (242,00): faltam 41,00.\r"
                 "Ajuste as parcelas antes de gravar.");
        // A total with sub-cent digits is named as shown.
        QCOMPARE(TextoPagtosNaoSomam(Moeda::deCentavos(24201), Moeda::deDezMilesimos(2420049)),
                 "A soma das parcelas (242,01) não confere com o total do documento (242,00): sobram 0,01.\r"
                 "Ajuste as parcelas antes de gravar.");
        // Amounts above a thousand get the separator in all three places, and the gap is 2.052,47
        // - 2.038,31 = 14,16.
        QCOMPARE(TextoPagtosNaoSomam(Moeda::deCentavos(205247), Moeda::deCentavos(203831)),
                 "A soma das parcelas (2.052,47) não confere com o total do documento (2.038,31): sobram 14,16.\r"
                 "Ajuste as parcelas antes de gravar.");
        // No line at all: no schedule to check.
        QVERIFY(!ParcelasNaoConferem({}, Moeda::deInteiro(242)));
        // A single line of 242,00 matches a total of 242,0049, because the total is first reduced
        // to what is shown. No difference is reported as nullopt, not as zero.
        QCOMPARE(ParcelasNaoConferem({Moeda::deInteiro(242)}, Moeda::deDezMilesimos(2420049)), std::nullopt);
    }

    // Quitado: at least one line, every line paid, the paid sum reaching the document total (230 +
    // 3 + 10 - 1 = 242). Entregue: every item delivered at least in part. Quotes: always False.
    void quitadoEntregue_data() {
        QTest::addColumn<bool>("pedido");
        QTest::addColumn<QList<RegPagto>>("linhas");
        QTest::addColumn<double>("entregue"); // of the first item, stored before the edit
        QTest::addColumn<bool>("quitado");
        QTest::addColumn<bool>("todoEntregue");
        // These two lines add up to the 242 of the document, so when both are paid the order is
        // settled.
        const RegPagto a = Linha("31-08-2009", "31-08-2009", 142), c = Linha("30-09-2009", "30-09-2009", 100);
        // Two ways of being open: no payment date at all, and a date field holding just blanks,
        // which must not count as a payment.
        const RegPagto aberta = Linha("30-09-2009", "", 100), brancos = Linha("30-09-2009", "   ", 100);
        QTest::newRow("pedido pago por inteiro") << true << QList<RegPagto>{a, c} << 0.0 << true << false;
        QTest::newRow("pedido com parcela em aberto") << true << QList<RegPagto>{a, aberta} << 0.0 << false << false;
        QTest::newRow("data só de brancos") << true << QList<RegPagto>{a, brancos} << 0.0 << false << false;
        QTest::newRow("sem parcelas") << true << QList<RegPagto>{} << 0.0 << false << false;
        // Half of the 2 Lajes and all of the Viga are delivered. A partial delivery is enough for
        // the item to count, so Entregue is true. With no payment lines, Quitado stays false.
        QTest::newRow("itens entregues em parte e por inteiro") << true << QList<RegPagto>{} << 1.0 << false << true;
        // Fully paid and fully delivered, yet a quote keeps both flags false.
        QTest::newRow("orçamento pago e entregue") << false << QList<RegPagto>{a, c} << 2.0 << false << false;
    }
    void quitadoEntregue() {
        QFETCH(bool, pedido);
        QFETCH(QList<RegPagto>, linhas);
        QFETCH(double, entregue);
        QFETCH(bool, quitado);
        QFETCH(bool, todoEntregue);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const DocumentoEditado d = Novo(pedido, {ItemLaje(2), ItemViga(1.5)}, linhas);
        const ResultadoGravacao r = GravandoVenda(*b, d);
        QCOMPARE(r.Quitado, quitado);
        QVERIFY(!r.Entregue); // a new document has delivered nothing
        // Deliveries recorded meanwhile; the save of the edit follows them.
        b->executa("UPDATE VendaProdutos SET QdeEntregue = ?, Entregue = ? WHERE CodigoProduto = ?",
                   {entregue, entregue == 0 ? 0 : (entregue >= 2 ? 1 : 2), Laje});
        // The Viga is fully delivered in each row, so the outcome depends on the Laje alone. The
        // item's Entregue holds 0 for nothing delivered, 1 for all and 2 for part, unlike the -1
        // and 0 of the Venda row.
        b->executa("UPDATE VendaProdutos SET QdeEntregue = 1.5, Entregue = 1 WHERE CodigoProduto = ?", {Viga});
        // Opened after the two updates, so the print already includes the deliveries. Opened
        // before them, the save would be refused as a changed document.
        DocumentoEditado e = Edicao(*b, d, r);
        // Only the header changes, which shows that Entregue is worked out again from the stored
        // items even when the items themselves are not rewritten.
        e.Historico = "Outro";
        const ResultadoGravacao r2 = GravandoVenda(*b, e);
        QCOMPARE(r2.Quitado, quitado);
        QCOMPARE(r2.Entregue, todoEntregue);
        const QVariantMap v = Registro(*b, "SELECT Quitado, Entregue FROM Venda WHERE Codigo = ?", {r.Codigo});
        QCOMPARE(v["Quitado"].toInt(), quitado ? -1 : 0);
        QCOMPARE(v["Entregue"].toInt(), todoEntregue ? -1 : 0);
    }

    // Payment lines: a removed line and a zero line dropped, a paid line in the cash book under the
    // category of the sale's items, the account by its trimmed description, an invalid due date Null.
    void pagamentos_data() {
        // The expected category follows the kinds of item in the sale: code 1 as soon as there is
        // a product, or when there are no items, and code 2 when all of them are inputs.
        QTest::addColumn<QList<RegProd>>("itens");
        QTest::addColumn<qint64>("categoria");
        QTest::newRow("só produtos: Rezove Produtos") << QList<RegProd>{ItemLaje(2)} << qint64(1);
        QTest::newRow("produtos e insumos: Rezove Produtos")
            << QList<RegProd>{ItemLaje(2), ItemCimento(3)} << qint64(1);
        QTest::newRow("só insumos: Rezove Insumos") << QList<RegProd>{ItemCimento(3)} << qint64(2);
        QTest::newRow("sem itens: Rezove Produtos") << QList<RegProd>{} << qint64(1);
    }
    void pagamentos() {
        QFETCH(QList<RegProd>, itens);
        QFETCH(qint64, categoria);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        // Each line has its own purpose: the first is paid, with the account typed in other case
        // and with blanks; the second has an impossible due date and is open; the third is worth
        // 0; the fourth is removed below. Only the first two should be written.
        DocumentoEditado d = Novo(false, itens,
                                  {Linha("10-03-2009", "10-03-2009", 150, "  conta itaú "), Linha("xx-03-2009", "", 80),
                                   Linha("10-04-2009", "", 0), Linha("10-05-2009", "10-05-2009", 70)});
        d.Pagtos.Remove(4);
        // The freight brings the total to what the lines left add up to (150 + 80).
        d.Frete = Moeda::deInteiro(230) - d.ValorTotal - d.Acrescimo + d.Desconto;
        const ResultadoGravacao r = GravandoVenda(*b, d);
        QVERIFY(r.PagtosGravados);
        // VendaPagamentos keeps money in ten-thousandths, so 150 reads 1500000. The line without
        // an account has Null for both cheque and bank, and its invalid due date is Null instead
        // of stopping the save.
        QCOMPARE(Linhas(*b, "SELECT Codigo, DataVencto, DataPagto, Pagou, NumeroDup, ValorPagto, ValorMora, "
                            "NumeroCheque, CodigoBanco FROM VendaPagamentos ORDER BY rowid"),
                 (QStringList{QStringLiteral("%1|2009-03-10|2009-03-10|-1|D1|1500000|0|1520|1").arg(r.Codigo),
                              QStringLiteral("%1|null|null|0|D1|800000|0|null|null").arg(r.Codigo)}));
        // The open line makes no entry, so one row is expected. Ordalim keeps the value in whole
        // currency units, 150, and uses the client's name as Historico.
        QCOMPARE(Linhas(*b, "SELECT CodVendaCompra, Historico, Divisao, Valor, Data, Entrada, Categoria FROM Ordalim"),
                 QStringList{QStringLiteral("%1|Ana Souza|0|150|2009-03-10|-1|%2").arg(r.Codigo).arg(categoria)});
    }

    // Lines rewritten only when they changed; a purchase's entries under the same code never touched.
    void pagamentosAlterados() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        // The lines add up to 150 + 92 = 242, the document total, with the second still open.
        const DocumentoEditado d = Novo(true, {ItemLaje(2), ItemViga(1.5)},
                                        {Linha("10-03-2009", "10-03-2009", 150), Linha("10-04-2009", "", 92)});
        const ResultadoGravacao r = GravandoVenda(*b, d);
        // Has the code of the sale but Entrada 0, which marks it as a purchase's entry. Codes of
        // sales and purchases can coincide, so the code alone is not enough to select what a save
        // may replace.
        b->executa("INSERT INTO Ordalim (CodVendaCompra, Historico, Valor, Entrada) VALUES (?, 'Compra', 99, 0)",
                   {r.Codigo});
        // This one has the sale's code and Entrada -1, so it counts as an entry of the sale. It
        // survives a header edit and is gone once the lines are rewritten.
        b->executa(
            "INSERT INTO Ordalim (CodVendaCompra, Historico, Valor, Entrada) VALUES (?, 'Outro programa', 1, -1)",
            {r.Codigo});
        // The rowid is included so that entries deleted and inserted again with the same values
        // would still show as a difference.
        const QStringList antes = Linhas(*b, "SELECT rowid, * FROM Ordalim ORDER BY rowid");

        DocumentoEditado e = Edicao(*b, d, r);
        e.Historico = "Só o cabeçalho";
        ResultadoGravacao r2 = GravandoVenda(*b, e);
        QVERIFY(!r2.PagtosGravados);
        QCOMPARE(Linhas(*b, "SELECT rowid, * FROM Ordalim ORDER BY rowid"), antes);

        e = Edicao(*b, e, r2);
        // Paying the open line is a change to the lines, so all of them are written again. The
        // order also becomes settled, 150 + 92 reaching 242.
        e.Pagtos[2].DataPagto = "12-04-2009";
        r2 = GravandoVenda(*b, e);
        QVERIFY(r2.PagtosGravados);
        QVERIFY(r2.Quitado);
        // The purchase keeps its place, and the sale's entries come after it because they were
        // removed and inserted anew, one per paid line.
        QCOMPARE(Linhas(*b, "SELECT Historico, Valor, Entrada FROM Ordalim ORDER BY rowid"),
                 (QStringList{"Compra|99|0", "Ana Souza|150|-1", "Ana Souza|92|-1"}));
        QCOMPARE(b->valor("SELECT COUNT(*) FROM VendaPagamentos").toInt(), 2);

        // Every line removed: no payment row and no entry of the sale is left.
        e = Edicao(*b, e, r2);
        // The second call still uses index 2, so removing a line must not shift the others. With
        // no line left there is no schedule to compare with the total, and the save goes through.
        e.Pagtos.Remove(1);
        e.Pagtos.Remove(2);
        GravandoVenda(*b, e);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM VendaPagamentos").toInt(), 0);
        QCOMPARE(Linhas(*b, "SELECT Historico FROM Ordalim"), QStringList{"Compra"});
    }

    // Item rows, their category rows added once, the product looked up on the current tables, a
    // product or unit not found.
    void itens() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        // A product created after the window opened is found all the same.
        b->executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, PrecoCustoComPerda) "
                   "VALUES (105, 'Laje Nova', 6, 50000)");
        const RegProd nova = Item(TipoProduto, "Lajes", "Laje Nova", "m2", 1, 20);
        const RegProd bloco = Item(TipoInsumo, "Lajes", "Bloco", "Unidade não encontrada", 4, 2);
        // Neither its line nor its product exists and its kind is empty. It is still written, with
        // Null codes and cost 0, and it is filed as a product.
        const RegProd sumido = Item("", "Linha não encontrada", "Produto não encontrado", "unid", 1, 5);
        const DocumentoEditado d = Novo(false, {ItemLaje(2), ItemViga(1), nova, bloco, sumido});
        const ResultadoGravacao r = GravandoVenda(*b, d);
        QCOMPARE(r.avisos.size(), 1);
        QCOMPARE(r.avisos[0].texto, UnidadeNaoEncontrada);
        QCOMPARE(r.avisos[0].titulo, QString());
        const QString c = QString::number(r.Codigo);
        // The cost comes from the product table, not from the screen: 125000 becomes 12.5 and
        // 50000 becomes 5. The unit names resolve to 8 for m2 and 1 for unid.
        QCOMPARE(Linhas(*b,
                        "SELECT Codigo, CodigoUnidade, CodigoProduto, CodigoSetor, Produto, QdeComprada, PrecoUnit, "
                        "PrecoCusto, Entregue, Produzido, QdeProduzida, QdeEntregue FROM VendaProdutos ORDER BY rowid"),
                 (QStringList{c + "|8|101|6|-1|2|40|12.5|0|0|0|0", c + "|1|102|7|-1|1|100|30|0|0|0|0",
                              c + "|8|105|6|-1|1|20|5|0|0|0|0", c + "|null|104|8|-1|4|2|1.5|0|0|0|0",
                              c + "|1|null|null|-1|1|5|0|0|0|0|0"}));
        // Lajes under products (1) and under inputs (2) are two rows.
        QCOMPARE(Linhas(*b, "SELECT Codigo, CodigoCategoria2, Nome FROM NivelCategoria3 ORDER BY Codigo"),
                 (QStringList{"1|1|Lajes", "2|1|Vigas 6\"", "3|2|Lajes", "4|1|Linha não encontrada"}));
        // The first column points to the rows just checked: Laje H8 and Laje Nova share row 1,
        // while Bloco hangs from row 3, the Lajes of the inputs. The unknown product gets a row as
        // well, with a Null code.
        QCOMPARE(Linhas(*b, "SELECT CodigoCategoria3, Nome, CodigoProduto, Marca FROM NivelCategoria4 ORDER BY Codigo"),
                 (QStringList{"1|Laje H8|101|0", "2|Viga 6\"|102|0", "1|Laje Nova|105|0", "3|Bloco|104|0",
                              "4|Produto não encontrado|null|0"}));
        // Another document with the same products adds no category row.
        GravandoVenda(*b, Novo(false, {ItemLaje(1), ItemViga(3)}));
        QCOMPARE(b->valor("SELECT COUNT(*) FROM NivelCategoria3").toInt(), 4);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM NivelCategoria4").toInt(), 5);
    }

    // Items that differ only in kind, tax, delivery state or index count as unchanged.
    void itensIguais() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const DocumentoEditado d = Novo(true, {ItemLaje(2)});
        const ResultadoGravacao r = GravandoVenda(*b, d);
        DocumentoEditado e = Edicao(*b, d, r);
        // The three changes below are outside what the save compares, so the items are not
        // rewritten and the Entregue typed here does not reach the table. The reservation stays at
        // 2; reserving again without releasing would make it 4.
        e.Prods[1].Imposto = 12;
        e.Prods[1].Entregue = 1;
        e.Prods[1].TipoItem.clear();
        const QStringList antes = Tudo(*b);
        const ResultadoGravacao r2 = GravandoVenda(*b, e);
        QVERIFY(!r2.ProdsGravados);
        QCOMPARE(Tudo(*b), antes);
        QCOMPARE(Reservado(*b, Laje), 2.0);
    }

    // An order's stock: a new one reserves (down the composition), an edit releases the stored
    // items and reserves those on screen, a quote never moves it.
    void estoque_data() {
        QTest::addColumn<bool>("pedido");
        QTest::addColumn<QList<RegProd>>("depois");
        QTest::addColumn<QList<double>>("reservado"); // Laje, Tela, Viga, Cimento 32 after the edit
        // A quantity of 0 stands for a removed item in this table. Going from 2 to 3 Lajes takes
        // Tela from 4 to 6, two for each Laje. The Viga's reservation returns to 0 and the cement
        // gets its 5.
        QTest::newRow("pedido: 2 para 3 lajes, viga retirada, cimento novo")
            << true << QList<RegProd>{ItemLaje(3), ItemViga(0), ItemCimento(5)} << QList<double>{3, 6, 0, 5};
        QTest::newRow("pedido: itens iguais")
            << true << QList<RegProd>{ItemLaje(2), ItemViga(1)} << QList<double>{2, 4, 1, 0};
        QTest::newRow("orçamento") << false << QList<RegProd>{ItemLaje(3), ItemCimento(5)} << QList<double>{0, 0, 0, 0};
    }
    void estoque() {
        QFETCH(bool, pedido);
        QFETCH(QList<RegProd>, depois);
        QFETCH(QList<double>, reservado);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const DocumentoEditado d = Novo(pedido, {ItemLaje(2), ItemViga(1)});
        const ResultadoGravacao r = GravandoVenda(*b, d);
        QCOMPARE((QList<double>{Reservado(*b, Laje), Reservado(*b, Tela), Reservado(*b, Viga)}),
                 pedido ? QList<double>({2, 4, 1}) : QList<double>({0, 0, 0}));
        DocumentoEditado e = Edicao(*b, d, r);
        e.Prods = {};
        for (RegProd p : depois) {
            // A removed item is put in as it was stored and then removed, so the list has it the
            // way an edit would leave it. Adding the item with quantity 0 would not exercise
            // Remove. The stored Viga is item 2, the same position it takes here.
            const bool removido = p.QdeComprada == 0;
            p.Sequencia = e.Prods.ProximoIndice();
            e.Prods.Adiciona(removido ? d.Prods[2] : p);
            if (removido) e.Prods.Remove(p.Sequencia);
        }
        GravandoVenda(*b, e);
        QCOMPARE(
            (QList<double>{Reservado(*b, Laje), Reservado(*b, Tela), Reservado(*b, Viga), Reservado(*b, Cimento32)}),
            reservado);
        // Available stock moves opposite to the reservation: with 3 reserved, 97 of the 100
        // remain.
        QCOMPARE(b->valor("SELECT Disponivel FROM Produtos WHERE CodigoProduto = ?", {Laje}).toDouble(),
                 100 - reservado[0]);
    }

    // Items updated in place keep their production and delivery progress; a product that left goes,
    // a new one comes without progress.
    void progressoMantido() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const DocumentoEditado d = Novo(true, {ItemLaje(5), ItemViga(2)});
        const ResultadoGravacao r = GravandoVenda(*b, d);
        // Simulates an item wholly produced and delivered. It comes before Edicao so that the
        // print covers it.
        b->executa("UPDATE VendaProdutos SET QdeProduzida = 5, Produzido = -1, QdeEntregue = 5, Entregue = 1 "
                   "WHERE CodigoProduto = ?",
                   {Laje});
        b->executa("INSERT INTO VendaEntregas (Codigo, CodigoProduto, Produto, NumeroDocto, QdeEntregue) "
                   "VALUES (?, ?, -1, 'EAA0001', 5)",
                   {r.Codigo, Laje});
        DocumentoEditado e = Edicao(*b, d, r);
        // The quantity rises from 5 to 8 while the progress stays at 5. The flags must then change
        // although the amounts do not: delivery goes from all (1) to part (2), and produced from
        // -1 to 0.
        e.Prods[1] = ItemLaje(8);
        e.Prods[1].Sequencia = 1;
        e.Prods.Remove(2);
        RegProd cimento = ItemCimento(4);
        cimento.Sequencia = e.Prods.ProximoIndice();
        e.Prods.Adiciona(cimento);
        const ResultadoGravacao r2 = GravandoVenda(*b, e);
        QVERIFY(r2.ProdsGravados);
        // The cement has no delivery yet, and one undelivered item is enough to keep the sale from
        // being delivered.
        QVERIFY(!r2.Entregue);
        QCOMPARE(Linhas(*b, "SELECT CodigoProduto, QdeComprada, QdeProduzida, Produzido, QdeEntregue, Entregue "
                            "FROM VendaProdutos ORDER BY rowid"),
                 (QStringList{"101|8|5|0|5|2", "8|4|0|0|0|0"}));
        // The delivery document still refers to the item, so updating the item must leave this row
        // alone.
        QCOMPARE(Linhas(*b, "SELECT CodigoProduto, NumeroDocto, QdeEntregue FROM VendaEntregas"),
                 QStringList{"101|EAA0001|5"});
        // Back down to 5: all delivered again; produced only by what its orders made (none plans it).
        e = Edicao(*b, e, r2);
        e.Prods[1] = ItemLaje(5);
        e.Prods[1].Sequencia = 1;
        b->executa("UPDATE VendaProdutos SET Produzido = -1 WHERE CodigoProduto = ?", {Laje});
        // The flag was just changed in the database after Edicao had taken its print. Without a
        // new one the save would answer DocumentoAlterado.
        e.ImpressaoMostrada = ImpressaoDocumento(*b, r.Codigo);
        GravandoVenda(*b, e);
        // With 5 of 5 delivered the flag returns to 1. Produced falls to 0 although -1 was stored,
        // because the sale has no production order.
        QCOMPARE(Linhas(*b, "SELECT Produzido, Entregue FROM VendaProdutos WHERE CodigoProduto = ?", {Laje}),
                 QStringList{"0|1"});
    }

    // A save that writes the items gives each the produced flag production gives it: by what the
    // sale's orders planned and made, whatever the quantity on screen or the flag stored.
    void produzidoPelaRegra_data() {
        QTest::addColumn<double>("quantidade"); // the Laje on screen
        QTest::addColumn<QString>("ordens");    // "planned:made" per order of the sale, ";"-separated
        QTest::addColumn<QString>("guardado");  // the stored flag
        QTest::addColumn<QString>("esperado");
        // Planned 5 and made 5, so it is produced, even though the screen now asks for 8.
        QTest::newRow("feito o planejado, quantidade aumentada") << 8.0 << "5:5"
                                                                 << "0"
                                                                 << "-1";
        // 4 were made and the screen asks for 4, but the orders planned 3 + 2 = 5, so the stored
        // -1 is turned back to 0.
        QTest::newRow("produzido guardado, falta numa ordem") << 4.0 << "3:3;2:1"
                                                              << "-1"
                                                              << "0";
        // An order that planned nothing does not make the item produced, although nothing is
        // lacking from it.
        QTest::newRow("tudo servido do estoque: nada a fabricar") << 4.0 << "0:0"
                                                                  << "-1"
                                                                  << "0";
        QTest::newRow("sem ordem") << 4.0 << ""
                                   << "-1"
                                   << "0";
        QTest::newRow("feito a mais, quantidade baixada") << 4.0 << "4:6"
                                                          << "0"
                                                          << "-1";
    }
    void produzidoPelaRegra() {
        QFETCH(double, quantidade);
        QFETCH(QString, ordens);
        QFETCH(QString, guardado);
        QFETCH(QString, esperado);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const DocumentoEditado d = Novo(true, {ItemLaje(5)});
        const ResultadoGravacao r = GravandoVenda(*b, d);
        int n = 0;
        // An empty text has to give no order at all. Without SkipEmptyParts, split would return
        // one empty part and q[1] below would be out of range.
        for (const QString& o : ordens.split(';', Qt::SkipEmptyParts)) {
            const QStringList q = o.split(':');
            // The text number ties the order to what was made in VendaVedididu, while the plan in
            // VendaFabricar is tied by NumOrdem. Both must refer to the same order for the save to
            // compare them.
            const QString numero = QStringLiteral("FAA000%1").arg(++n);
            b->executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, Produzido) VALUES (?, ?, ?, 0)",
                       {n, r.Codigo, numero});
            b->executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar, QdeFalta) "
                       "VALUES (?, ?, ?, 0, 0)",
                       {n, Laje, q[0].toDouble()});
            if (q[1].toDouble() > 0)
                b->executa("INSERT INTO VendaVedididu (NumeroDocto, CodigoProduto, QdeVedididu) VALUES (?, ?, ?)",
                           {numero, Laje, q[1].toDouble()});
        }
        b->executa("UPDATE VendaProdutos SET Produzido = ? WHERE CodigoProduto = ?", {guardado.toInt(), Laje});
        DocumentoEditado e = Edicao(*b, d, r);
        // Each row uses a quantity other than the 5 first saved, so the items count as changed and
        // are written. With 5 they would be left alone and the stored flag would stay.
        e.Prods[1] = ItemLaje(quantidade);
        e.Prods[1].Sequencia = 1;
        QCOMPARE(GravandoVenda(*b, e).situacao, vendas::SituacaoGravacao::Gravado);
        QCOMPARE(b->valor("SELECT Produzido FROM VendaProdutos WHERE CodigoProduto = ?", {Laje}).toString(), esperado);
    }

    // An item sold at price 0 is an item like any other: written, reserved, and released when it
    // goes; only a removed item (quantity 0) is left out.
    void itemSemPreco() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const DocumentoEditado d = Novo(true, {ItemLaje(2), Item(TipoProduto, "Vigas 6\"", "Viga 6\"", "unid", 1, 0)});
        const ResultadoGravacao r = GravandoVenda(*b, d);
        QCOMPARE(Linhas(*b, "SELECT CodigoProduto, QdeComprada, PrecoUnit FROM VendaProdutos ORDER BY rowid"),
                 (QStringList{"101|2|40", "102|1|0"}));
        QCOMPARE(Reservado(*b, Viga), 1.0);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM NivelCategoria4 WHERE Nome = 'Viga 6\"'").toInt(), 1);

        DocumentoEditado e = Edicao(*b, d, r);
        // Only the quantity changes. At price 0 the value of the item stays 0, so the change has
        // to be recognised by quantity and not by value.
        e.Prods[2].QdeComprada = 3;
        GravandoVenda(*b, e);
        QCOMPARE(Linhas(*b, "SELECT CodigoProduto, QdeComprada FROM VendaProdutos ORDER BY rowid"),
                 (QStringList{"101|2", "102|3"}));
        QCOMPARE(Reservado(*b, Viga), 3.0);

        // The result of the first save can be used again, since an edit keeps the code and the
        // numbers. The print is read afresh in any case.
        e = Edicao(*b, e, r);
        e.Prods.Remove(2);
        GravandoVenda(*b, e);
        QCOMPARE(Linhas(*b, "SELECT CodigoProduto FROM VendaProdutos"), QStringList{"101"});
        QCOMPARE(Reservado(*b, Viga), 0.0);
        QCOMPARE(Reservado(*b, Laje), 2.0);
    }

    // Every refusal and failure leaves the database as it was.
    void nadaGravado_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<int>("erro"); // ErroBanco number, -1 composition cycle, 0 none
        const int gravado = int(SituacaoGravacao::Gravado);
        QTest::newRow("cliente não cadastrado") << 0 << int(SituacaoGravacao::ClienteNaoCadastrado) << 0;
        QTest::newRow("cliente é um vendedor") << 1 << int(SituacaoGravacao::ClienteNaoCadastrado) << 0;
        QTest::newRow("vendedor não cadastrado") << 2 << int(SituacaoGravacao::VendedorNaoCadastrado) << 0;
        QTest::newRow("prazo acima de 32767") << 3 << int(SituacaoGravacao::PrazoInvalido) << 0;
        QTest::newRow("prazo negativo") << 4 << int(SituacaoGravacao::PrazoInvalido) << 0;
        // In rows that expect an exception the situation column is just a filler: no result is
        // returned, and the test skips that comparison.
        QTest::newRow("texto longo demais") << 5 << gravado << 3163;
        QTest::newRow("composição circular") << 6 << gravado << -1;
        QTest::newRow("parcela paga em outro PC") << 7 << int(SituacaoGravacao::DocumentoAlterado) << 0;
        QTest::newRow("item entregue em outro PC") << 8 << int(SituacaoGravacao::DocumentoAlterado) << 0;
        QTest::newRow("documento excluído em outro PC") << 9 << int(SituacaoGravacao::DocumentoExcluido) << 0;
        QTest::newRow("texto longo numa parcela") << 10 << gravado << 3163;
        QTest::newRow("documento excluído, tela sem impressão") << 11 << int(SituacaoGravacao::DocumentoExcluido) << 0;
    }
    void nadaGravado() {
        QFETCH(int, caso);
        QFETCH(int, situacao);
        QFETCH(int, erro);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        // An order already stored, opened for editing, and a new one being entered.
        const DocumentoEditado salvo = Novo(true, {ItemLaje(2)}, {Linha("10-09-2009", "", 92)});
        // The save runs while the arguments are evaluated, so the order is stored by the time
        // Edicao reads its print.
        DocumentoEditado e = Edicao(*b, salvo, GravandoVenda(*b, salvo));
        // The edit touches both an item and a payment line, so a refusal that came too late would
        // leave a visible change. ValorTotal stays as it was, and the 92 of the line still matches
        // it.
        e.Prods[1] = ItemLaje(4);
        e.Prods[1].Sequencia = 1;
        e.Pagtos[1].DataPagto = "11-09-2009";
        // The lines fit the total, 40 + 200 + 12 = 252, so the schedule check does not hide the
        // failure each case is meant to cause.
        DocumentoEditado d = Novo(true, {ItemLaje(1), ItemViga(2)}, {Linha("10-09-2009", "10-09-2009", 252)});
        // A city that does not exist yet would add a row to Cidades, which makes a failure after
        // that insert visible in the snapshot.
        d.NomeCidade = "Cidade Nova";
        DocumentoEditado* doc = (caso >= 7 && caso <= 9) || caso == 11 ? &e : &d;
        switch (caso) {
        case 0:
            d.NomeCliente = "Ninguém";
            break;
        case 1:
            d.NomeCliente = "Vera Vendas";
            break;
        case 2:
            d.NomeVendedor = "Ana Souza";
            break;
        case 3:
            // One above 32767, the largest value a signed 16-bit column can hold.
            d.TempoEntrega = 32768;
            break;
        case 4:
            d.TempoEntrega = -1;
            break;
        case 5:
            d.Estado = "SPX";
            break;
        case 6:
            // Laje H8 already contains Tela, so making Tela contain Laje closes the circle. Tela
            // must also be marked as composite in the next statement, as the other composite
            // product is.
            b->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (103, 101, 1)");
            b->executa("UPDATE Produtos SET Composto = -1 WHERE CodigoProduto = 103");
            break;
        case 7:
            b->executa("UPDATE VendaPagamentos SET DataPagto = '2009-09-10', Pagou = -1");
            break;
        case 8:
            b->executa("UPDATE VendaProdutos SET QdeEntregue = 1, Entregue = 2");
            break;
        case 9:
            b->executa("DELETE FROM VendaProdutos");
            b->executa("DELETE FROM VendaPagamentos");
            b->executa("DELETE FROM Venda");
            break;
        case 10:
            // The header is valid here and the text that is too long sits in a payment line, so
            // what belongs to the document as a whole has to be undone, not just the line.
            d.Pagtos[1].NumeroDup = "12345678901234";
            break;
        case 11:
            b->executa("DELETE FROM VendaProdutos");
            b->executa("DELETE FROM VendaPagamentos");
            b->executa("DELETE FROM Venda");
            // With no print there is nothing to compare the stored document with, and the deletion
            // must still be noticed.
            e.ImpressaoMostrada.clear();
            break;
        }
        // Taken after the statements of the case itself, so those changes belong to the expected
        // state and only the save is judged.
        const QStringList antes = Tudo(*b);
        int numero = 0;
        ResultadoGravacao r;
        // Just the two expected exceptions are caught, each mapped to the number used in the
        // table. Another type would escape and fail the test.
        try {
            r = GravandoVenda(*b, *doc);
        } catch (const comum::ErroBanco& x) {
            numero = x.numero();
        } catch (const produtos::ErroComposicao&) {
            numero = -1;
        }
        QCOMPARE(numero, erro);
        if (erro == 0) QCOMPARE(int(r.situacao), situacao);
        QCOMPARE(Tudo(*b), antes);
        QCOMPARE(b->nivelTransacao(), 0);
    }

    // CategoriaDaVenda reads only the items that are written.
    void categoria() {
        // The input comes first on purpose: a product in second place still decides the category.
        // Once it is removed it no longer counts, although it was part of the list.
        LinhasProd l = Lista<LinhasProd>(QList<RegProd>{ItemCimento(1), ItemLaje(1)});
        QCOMPARE(CategoriaDaVenda(l), "Rezove Produtos");
        l.Remove(2);
        QCOMPARE(CategoriaDaVenda(l), "Rezove Insumos");
    }

private:
    std::unique_ptr<comum::teste::InstalaFalsos> falsos;
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include has to follow
// because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(TstGravando)
#include "tst_gravando.moc"
