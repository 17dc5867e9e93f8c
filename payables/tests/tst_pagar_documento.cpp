// The payables document as the display reads it (header, parties, totals, instalments in their
// order with the bank names, items with their category paths, confirmed deliveries, one delivered
// total per product), the list row texts, and the four views: which documents each holds and in
// what order, what each lets the user do, and the record counter's texts.
#include "core/BancoDados.h"
#include "core/Documento.h"
#include "core/Transacao.h"
#include "core/Visoes.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include <QtTest>
#include <stdexcept>

using comum::BancoDados;
using comum::Moeda;
using comum::teste::PastaDadosTeste;
using namespace pagar;

namespace {

// The code is asked for right after the insert because it belongs to the connection's latest one;
// another insert in between would return the wrong row's code.
qint64 Insere(BancoDados& b, const QString& sql, const QVariantList& valores = {}) {
    b.executa(sql, valores);
    return b.ultimoCodigo();
}

// The fixtures use tipo 0 for a customer, 1 for a supplier, 2 for a seller and 3 for a buyer. The
// views depend on it: a sale to a tipo 2 person or a purchase from a tipo 0 person is expected to
// be left out.
qint64 Pessoa(BancoDados& b, const QString& nome, int tipo) {
    return Insere(b, QStringLiteral("INSERT INTO Clientes (Tipo, Nome) VALUES (?, ?)"), {tipo, nome});
}

// Total, history and requisition are fixed, so cabecalho() can expect 250.75 and R-77. The two
// flags are variants, which lets a caller store any database value in them; the tests pass 0 or
// -1.
qint64 Compra(BancoDados& b, const QString& numero, const QString& data, qint64 fornecedor, qint64 comprador,
              const QVariant& quitado, const QVariant& entregue) {
    return Insere(b,
                  QStringLiteral("INSERT INTO Compra (NumeroDocumento, DataDocumento, CodigoFornecedor, "
                                 "CodigoComprador, ValorTotal, Historico, NumeroRequisicao, Quitado, Entregue) "
                                 "VALUES (?, ?, ?, ?, ?, '  cimento e blocos ', 'R-77', ?, ?)"),
                  {numero, data, fornecedor, comprador, Moeda::deCentavos(25075).paraBanco(), quitado, entregue});
}

// The stored total is 1000 and the extras are fixed at freight 50, increase 10 and discount 30, so
// the shown total is 1000 + 50 + 10 - 30 = 1030. Passing venda = false stores a row that the sale
// views must not list. The flags are variants so that null can be stored too.
qint64 Venda(BancoDados& b, const QString& numero, const QString& data, qint64 cliente, qint64 vendedor,
             const QVariant& quitado, const QVariant& entregue, bool venda = true) {
    return Insere(b,
                  QStringLiteral("INSERT INTO Venda (NumeroDocumento, DataDocumento, CodigoCliente, CodigoVendedor, "
                                 "Venda, ValorTotal, Frete, Acrescimo, Desconto, Quitado, Entregue) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {numero, data, cliente, vendedor, venda, Moeda::deInteiro(1000).paraBanco(),
                   Moeda::deInteiro(50).paraBanco(), Moeda::deInteiro(10).paraBanco(), Moeda::deInteiro(30).paraBanco(),
                   quitado, entregue});
}

// The table name is put into the text because SQL cannot bind it; the values stay bound. The
// produto flag says whether codigo is a product or a level 4 account. The insertion order matters
// to the callers, since the expected rows are found by their position in the document.
void Item(BancoDados& b, const QString& tabela, qint64 doc, qint64 codigo, bool produto, qint64 unidade, double qde,
          double preco, int entregue, double qdeEntregue) {
    b.executa(QStringLiteral("INSERT INTO %1 (Codigo, CodigoProduto, Produto, CodigoUnidade, QdeComprada, PrecoUnit, "
                             "Entregue, QdeEntregue) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(tabela),
              {doc, codigo, produto, unidade, qde, preco, entregue, qdeEntregue});
}

// The pair (produto, ehProduto) must match that of an item for the delivery to belong to it: a
// product's code stored with ehProduto = false points at an account instead. Callers pass dates as
// ISO text.
void Entrega(BancoDados& b, const QString& tabela, qint64 doc, qint64 produto, bool ehProduto, const QString& data,
             const QString& numero, double qde, bool confirmada) {
    b.executa(QStringLiteral("INSERT INTO %1 (Codigo, CodigoProduto, Produto, DataEntrega, NumeroDocto, QdeEntregue, "
                             "Entregue) VALUES (?, ?, ?, ?, ?, ?, ?)")
                  .arg(tabela),
              {doc, produto, ehProduto, data, numero, qde, confirmada});
}

// The level picks both the table and its parent column: nivel 3 inserts into NivelCategoria3 and
// stores pai in CodigoCategoria2. pai is not checked here, which is how the fixture makes accounts
// whose parent does not exist.
qint64 Conta(BancoDados& b, int nivel, qint64 pai, const QString& nome) {
    return Insere(b,
                  QStringLiteral("INSERT INTO NivelCategoria%1 (CodigoCategoria%2, Nome) VALUES (?, ?)")
                      .arg(nivel)
                      .arg(nivel - 1),
                  {pai, nome});
}

// A null result turns into code 0, so a caller must look for something it knows is there.
qint64 Codigo(BancoDados& b, const QString& sql, const QVariantList& valores) {
    return b.valor(sql, valores).toLongLong();
}

// A purchase and a sale with every kind of item: catalogue products of a plain and of an input line,
// an account item with its four levels, account items each missing one level, an unknown unit, an
// account item without account, a product listed twice and a product deleted since.
struct Loja {
    // The folder must be declared before the database: banco is opened from it during
    // initialisation, and members are destroyed in reverse order, so the connection goes before
    // the folder does.
    PastaDadosTeste dados;
    std::unique_ptr<BancoDados> banco = dados.abre();
    qint64 compra = 0, venda = 0, bloco = 0, cimento = 0, spot = 0, contaA = 0;
    QMap<QString, qint64> codigos; // by the name used in the tables below

    // The rows go in following their references: people before documents, lines before products,
    // parents before children. The order of the items is part of the fixture, as the tests address
    // them by position, from 1 to 11 in the purchase.
    Loja() {
        BancoDados& b = *banco;
        const qint64 pedreira = Pessoa(b, QStringLiteral("Pedreira d'Ouro"), 1);
        const qint64 beto = Pessoa(b, QStringLiteral("Beto Compras"), 3);
        const qint64 ana = Pessoa(b, QStringLiteral("Ana"), 0);
        const qint64 vera = Pessoa(b, QStringLiteral("Vera Vendas"), 2);
        compra = Compra(b, QStringLiteral("NF 123"), QStringLiteral("2009-03-02"), pedreira, beto, 0, 0);
        // The sale keeps vera's code after her row is deleted below, so its header must still
        // load, with an empty NomeResponsavel.
        venda = Venda(b, QStringLiteral("PAA0001"), QStringLiteral("2009-03-02"), ana, vera, 0, 0);
        b.executa(QStringLiteral("DELETE FROM Clientes WHERE Codigo = ?"), {vera}); // seller gone

        const qint64 pc = Insere(b, QStringLiteral("INSERT INTO Unidades (NomeUnidade) VALUES ('pç')"));
        const qint64 blocos = Insere(b, QStringLiteral("INSERT INTO Linhas (NomeLinha, Insumo) VALUES ('Blocos', 0)"));
        // Insumo is set with -1, not 1, so the reader must take a nonzero value as true; the rows
        // expected for cimento say Insumos rather than Produtos. The doubled quote is SQL for a
        // single apostrophe.
        const qint64 cimentos =
            Insere(b, QStringLiteral("INSERT INTO Linhas (NomeLinha, Insumo) VALUES ('Cimentos d''Água', -1)"));
        bloco = Insere(b, QStringLiteral("INSERT INTO Produtos (NomeProduto, CodigoLinha) VALUES ('Bloco 14', ?)"),
                       {blocos});
        cimento = Insere(b, QStringLiteral("INSERT INTO Produtos (NomeProduto, CodigoLinha) VALUES ('Cimento CP2', ?)"),
                         {cimentos});
        // No product is inserted with this code, so looking it up fails just as it would after a
        // deletion.
        const qint64 sumido = 900001;

        // The chart: Despesas / Despesas Comerciais / Propaganda come with a blank database.
        const qint64 propaganda = Codigo(b, QStringLiteral("SELECT Codigo FROM NivelCategoria2 WHERE Nome = ?"),
                                         {QStringLiteral("Propaganda")});
        // Rádio and Spot 30s complete the one unbroken chain, from level 4 up to the level 1 entry
        // Despesas Comerciais.
        const qint64 radio = Conta(b, 3, propaganda, QStringLiteral("Rádio"));
        spot = Conta(b, 4, radio, QStringLiteral("Spot 30s"));
        // The four broken chains each lose their parent one level higher than the one before: here
        // level 3 is missing, then level 2, then level 1, and for semCategoria the root above
        // level 1. Nested calls run from the inside out, as a child needs the code of its parent.
        const qint64 semConta = Conta(b, 4, 800001, QStringLiteral("Sem conta"));
        const qint64 semGrupo =
            Conta(b, 4, Conta(b, 3, 800002, QStringLiteral("Conta sem grupo")), QStringLiteral("Sem grupo"));
        const qint64 semSetor =
            Conta(b, 4, Conta(b, 3, Conta(b, 2, 800003, QStringLiteral("Grupo sem setor")), QStringLiteral("Conta x")),
                  QStringLiteral("Sem setor"));
        const qint64 semCategoria = Conta(
            b, 4,
            Conta(b, 3,
                  Conta(b, 2, Conta(b, 1, 800004, QStringLiteral("Setor sem categoria")), QStringLiteral("Grupo y")),
                  QStringLiteral("Conta y")),
            QStringLiteral("Sem categoria"));
        // The codes are known only at run time, so the data rows name an item by key and
        // itensECaminhos() looks it up here. semItem is 800009, a code with no account row behind
        // it.
        codigos = {{"bloco", bloco},       {"cimento", cimento},   {"spot", spot},
                   {"sumido", sumido},     {"semItem", 800009},    {"semConta", semConta},
                   {"semGrupo", semGrupo}, {"semSetor", semSetor}, {"semCategoria", semCategoria}};

        const QString cp = QStringLiteral("CompraProdutos");
        // Read the last four numbers as quantity, price, delivery state and delivered quantity: 10
        // at 2.5, state 2, 4 delivered. The expected text of this item shows 25 as its value and 2
        // as its state.
        Item(b, cp, compra, bloco, true, pc, 10, 2.5, 2, 4);
        Item(b, cp, compra, cimento, true, 9999, 1.5, 30, 0, 0); // unit gone
        Item(b, cp, compra, spot, false, pc, 1, 100, 1, 0);
        Item(b, cp, compra, 800009, false, pc, 1, 1, 0, 0);
        Item(b, cp, compra, semConta, false, pc, 1, 1, 0, 0);
        Item(b, cp, compra, semGrupo, false, pc, 1, 1, 0, 0);
        Item(b, cp, compra, semSetor, false, pc, 1, 1, 0, 0);
        Item(b, cp, compra, semCategoria, false, pc, 1, 1, 0, 0);
        // This one takes position 9 even though it is no live line, so the repeated product after
        // it is item 10, not 9.
        Item(b, cp, compra, 0, false, pc, 1, 1, 0, 0);    // account item without an account
        Item(b, cp, compra, bloco, true, pc, 5, 0, 2, 9); // the same product again, at no cost
        Item(b, cp, compra, sumido, true, pc, 2, 3, 0, 0);

        const QString ce = QStringLiteral("CompraEntregas");
        // NF2 goes in before NF1 although it is dated later, so a reader that kept the insertion
        // order would be caught. NF9 is unconfirmed and must not show.
        Entrega(b, ce, compra, bloco, true, QStringLiteral("2009-03-05"), QStringLiteral("NF2"), 3, true);
        Entrega(b, ce, compra, bloco, true, QStringLiteral("2009-03-01"), QStringLiteral("NF1"), 1, true);
        Entrega(b, ce, compra, bloco, true, QStringLiteral("2009-03-02"), QStringLiteral("NF9"), 7, false);
        Entrega(b, ce, compra, bloco, false, QStringLiteral("2009-03-02"), QStringLiteral("NF8"), 7,
                true); // no such item
        // Code 0 with ehProduto = false matches the item without an account, so this delivery does
        // have an owner. The next one belongs to another document code and must not leak into the
        // cimento total, which stays 0.
        Entrega(b, ce, compra, 0, false, QStringLiteral("2009-03-03"), QStringLiteral("NF3"), 1, true);
        Entrega(b, ce, compra + 1, cimento, true, QStringLiteral("2009-03-03"), QStringLiteral("NF4"), 1, true);

        const QString vp = QStringLiteral("VendaProdutos");
        Item(b, vp, venda, bloco, true, pc, 4, 12.25, 1, 4);
        Item(b, vp, venda, cimento, true, pc, 2, 1, 0, 0);
        const QString ve = QStringLiteral("VendaEntregas");
        Entrega(b, ve, venda, bloco, true, QStringLiteral("2009-03-04"), QStringLiteral("EAA0002"), 4, true);
        // Not confirmed, so the sale shows one delivery and a delivered total of 0 for cimento.
        Entrega(b, ve, venda, cimento, true, QStringLiteral("2009-03-04"), QStringLiteral("EAA0003"), 2, false);

        contaA = Insere(b, QStringLiteral("INSERT INTO BancosContas (Descricao) VALUES ('Banco A - c/c 1')"));
        const QString pg = QStringLiteral("INSERT INTO CompraPagamentos (Codigo, DataVencto, DataPagto, NumeroDup, "
                                          "CodigoBanco, NumeroCheque, ValorPagto) VALUES (?, ?, ?, ?, ?, ?, ?)");
        // The instalments go in out of order, and those of this purchase add up to its total: 100
        // + 150.50 + 0.25 + 0 = 250.75. Two share the due date 2009-04-10, so the duplicate number
        // has to decide between them.
        b.executa(pg, {compra, "2009-04-10", QVariant(), "2", contaA, "000123", Moeda::deCentavos(10000).paraBanco()});
        // No bank has code 999, so the name must come out empty, as it does for the null bank in
        // the next insert.
        b.executa(pg, {compra, "2009-03-10", "2009-03-09", "1", 999, "7", Moeda::deCentavos(15050).paraBanco()});
        b.executa(pg,
                  {compra, "2009-04-10", QVariant(), "1", QVariant(), QVariant(), Moeda::deCentavos(25).paraBanco()});
        b.executa(pg, {compra, QVariant(), QVariant(), "0", contaA, "", Moeda().paraBanco()});
        // An instalment of another document code; if the reader did not filter by purchase it
        // would turn up as a fifth row.
        b.executa(pg, {compra + 1, "2009-01-01", QVariant(), "9", contaA, "", Moeda::deCentavos(1).paraBanco()});
    }
};

// texto is taken by value, so the replacements change a copy and the row from the data table stays
// as it was.
QString ComCodigos(QString texto, qint64 doc, qint64 item) {
    return texto.replace(QStringLiteral("{doc}"), QString::number(doc))
        .replace(QStringLiteral("{item}"), QString::number(item));
}

// The flags a view turns on, in one line: "Pasta Movimento ... ItensBotoes=0 Raiz=2".
QString Descreve(const ComandosVisao& c) {
    QStringList r;
    // The order of this table, and of the one for the optional flags, is the order of the words in
    // the result; the texts in comandos_data() have to follow it.
    const std::pair<const char*, bool> sim[] = {{"Pasta", c.Pasta},
                                                {"Movimento", c.Movimento},
                                                {"Incluir", c.Incluir},
                                                {"Alterar", c.Alterar},
                                                {"Excluir", c.Excluir},
                                                {"Filtrar", c.Filtrar},
                                                {"PessoasCompra", c.PessoasCompra},
                                                {"PessoasVenda", c.PessoasVenda},
                                                {"Relatorios", c.Relatorios}};
    for (const auto& [nome, ligado] : sim)
        if (ligado) r << QLatin1String(nome);
    // An optional flag without a value prints nothing, while false prints =0. The two must stay
    // apart: the sale views leave PartesCompra unset, whereas the paid purchases set it to false.
    const std::pair<const char*, std::optional<bool>> opcionais[] = {{"ItensBotoes", c.ItensBotoes},
                                                                     {"Entregar", c.Entregar},
                                                                     {"PartesCompra", c.PartesCompra},
                                                                     {"ModoVenda", c.ModoVenda}};
    for (const auto& [nome, valor] : opcionais)
        if (valor) r << QStringLiteral("%1=%2").arg(QLatin1String(nome)).arg(*valor ? 1 : 0);
    if (c.CategoriaRaiz != 0) r << QStringLiteral("Raiz=%1").arg(c.CategoriaRaiz);
    return r.join(QLatin1Char(' '));
}

} // namespace

class TstPagarDocumento : public QObject {
    Q_OBJECT

    // Read only, built at first use (not in the writer processes): every test that changes it makes its own.
    std::unique_ptr<Loja> loja_;
    // Building the fixture takes many inserts, so the tests that only read share one. It is handed
    // out as const, and callers hold a reference that stays valid as long as the test object
    // lives.
    const Loja& loja() {
        if (!loja_) loja_ = std::make_unique<Loja>();
        return *loja_;
    }

private Q_SLOTS:
    // QtTest pairs a slot with the one of the same name plus _data and runs it once per row, so
    // the two names have to change together.
    void cabecalho_data();
    void cabecalho();
    void numeroMostrado_data();
    void numeroMostrado();
    void parcelasEmOrdem();
    void itensECaminhos_data();
    void itensECaminhos();
    void entregasETotais();
    void documentoSumido();
    void leituraNaoMisturaGravacoes();
    void linhasRemovidas();
    void visoes_data();
    void visoes();
    void posicaoNaVisao();
    void comandos_data();
    void comandos();
    void numerando_data();
    void numerando();
    void categoriasNivel1();
};

void TstPagarDocumento::cabecalho_data() {
    QTest::addColumn<bool>("venda");
    QTest::addColumn<QString>("parte");
    QTest::addColumn<QString>("responsavel");
    QTest::addColumn<Moeda>("mostrado");
    QTest::addColumn<QString>("requisicao");
    // A sale shows its total with freight and increase, less the discount; a purchase as stored.
    QTest::newRow("compra") << false << "Pedreira d'Ouro"
                            << "Beto Compras" << Moeda::deCentavos(25075) << "R-77";
    // 1030 comes from the amounts fixed in Venda(): 1000 + 50 + 10 - 30. The requisition is empty
    // because the sale fixture stores none.
    QTest::newRow("venda, vendedor apagado") << true << "Ana"
                                             << "" << Moeda::deInteiro(1030) << "";
}

void TstPagarDocumento::cabecalho() {
    QFETCH(bool, venda);
    // The local name hides the method of the same name, so the call needs this->.
    const Loja& loja = this->loja();
    const Documento d = LeDocumento(*loja.banco, venda, venda ? loja.venda : loja.compra);
    QVERIFY(d.Encontrado);
    QCOMPARE(d.Venda, venda);
    QCOMPARE(d.Cab.Codigo, venda ? loja.venda : loja.compra);
    QCOMPARE(d.Cab.DataDocumento, QDate(2009, 3, 2));
    QTEST(d.Cab.NomeParte, "parte");
    QTEST(d.Cab.NomeResponsavel, "responsavel");
    QTEST(TotalMostrado(d.Cab), "mostrado");
    QTEST(d.Cab.NumeroRequisicao, "requisicao");
    // Saving the shown total unchanged gives the stored ValorTotal back.
    QCOMPARE(TotalGravado(d.Cab, TotalMostrado(d.Cab)), d.Cab.ValorTotal);
    // Pins the stored total on its own. The round trip above compares ValorTotal with a value
    // derived from the same header, so it could pass even if the total had been read wrongly.
    QCOMPARE(d.Cab.ValorTotal, venda ? Moeda::deInteiro(1000) : Moeda::deCentavos(25075));
}

// A sale number gets a hyphen after its three letters, PAA0001 becoming PAA-0001. One that already
// has it must not get a second, and an empty number must not turn into a lone hyphen. A purchase
// number is shown as stored, even when it looks like a sale number.
void TstPagarDocumento::numeroMostrado_data() {
    QTest::addColumn<bool>("venda");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("venda sem traço") << true << "PAA0001"
                                     << "PAA-0001";
    QTest::newRow("venda com traço") << true << "PAA-0001"
                                     << "PAA-0001";
    QTest::newRow("venda vazia") << true << ""
                                 << "";
    QTest::newRow("compra sem traço") << false << "PAA0001"
                                      << "PAA0001";
    QTest::newRow("compra qualquer") << false << "NF 123/9"
                                     << "NF 123/9";
}

void TstPagarDocumento::numeroMostrado() {
    QFETCH(bool, venda);
    QFETCH(QString, guardado);
    QTEST(NumeroMostrado(venda, guardado), "mostrado");
}

// The fields are due date, payment date, duplicate, bank, cheque, amount and position. Amounts
// drop trailing zeros, so 150.50 reads 150,5 and 100.00 reads 100. The zero instalment without a
// due date is still listed, in first place, although it was inserted fourth.
void TstPagarDocumento::parcelasEmOrdem() {
    const Loja& loja = this->loja();
    const Documento d = LeDocumento(*loja.banco, false, loja.compra);
    // Due date (none first), duplicate, bank, cheque; a bank gone or none shows empty.
    const QStringList esperadas = {
        "\t\t0\tBanco A - c/c 1\t\t0\t1",
        "10-03-2009\t09-03-2009\t1\t\t7\t150,5\t2",
        "10-04-2009\t\t1\t\t\t0,25\t3",
        "10-04-2009\t\t2\tBanco A - c/c 1\t000123\t100\t4",
    };
    QStringList linhas;
    // Lines are numbered from 1 and UBound() is the last valid index, hence the <=; an empty list
    // gives 0 and the loop does not run.
    for (int i = 1; i <= d.PagtosAtuais.UBound(); ++i)
        linhas << LinhaDoPagto(d.PagtosAtuais[i]);
    QCOMPARE(linhas, esperadas);
    // Straight after a read the copy as loaded and the current one must be equal, or an untouched
    // document would look edited.
    QCOMPARE(d.PagtosLidos, d.PagtosAtuais);
}

// The long text holds name, unit, quantity, price, value, an empty field, delivery state, three
// path levels, the product flag, document code, item code and position. The picker shows only
// name, quantity and the last path level. For an account item the path is levels 1 to 3, as level
// 4 is the name itself; for a product the third level is the product line.
void TstPagarDocumento::itensECaminhos_data() {
    QTest::addColumn<bool>("venda");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("linha"); // {doc} and {item} stand for the codes
    QTest::addColumn<QString>("picker");
    QTest::newRow("compra: produto") << false << 1 << "bloco"
                                     << "Bloco 14\tpç\t10\t2,5\t25\t\t2\tDespesas Fornecedores\tFornecedores "
                                        "Produtos\tBlocos\tTrue\t{doc}\t{item}\t1"
                                     << "Bloco 14\t10\tBlocos";
    QTest::newRow("compra: insumo, unidade sumida")
        << false << 2 << "cimento"
        << "Cimento CP2\t???\t1,5\t30\t45\t\t0\tDespesas Fornecedores\tFornecedores Insumos\tCimentos "
           "d'Água\tTrue\t{doc}\t{item}\t2"
        << "Cimento CP2\t1,5\tCimentos d'Água";
    QTest::newRow("compra: conta com os quatro níveis")
        << false << 3 << "spot"
        << "Spot 30s\tpç\t1\t100\t100\t\t1\tDespesas Comerciais\tPropaganda\tRádio\tFalse\t{doc}\t{item}\t3"
        << "Spot 30s\t1\tRádio";
    // From here to the missing category the path is filled from the bottom up and stops at the
    // break: no item leaves even the name empty, no account leaves three levels blank, no group
    // two and no sector one.
    QTest::newRow("compra: item sumido") << false << 4 << "semItem"
                                         << "\tpç\t1\t1\t1\t\t0\t\t\t\tFalse\t{doc}\t{item}\t4"
                                         << "\t1\t";
    QTest::newRow("compra: conta sumida") << false << 5 << "semConta"
                                          << "Sem conta\tpç\t1\t1\t1\t\t0\t\t\t\tFalse\t{doc}\t{item}\t5"
                                          << "Sem conta\t1\t";
    QTest::newRow("compra: grupo sumido") << false << 6 << "semGrupo"
                                          << "Sem grupo\tpç\t1\t1\t1\t\t0\t\t\tConta sem grupo\tFalse\t{doc}\t{item}\t6"
                                          << "Sem grupo\t1\tConta sem grupo";
    QTest::newRow("compra: setor sumido")
        << false << 7 << "semSetor"
        << "Sem setor\tpç\t1\t1\t1\t\t0\t\tGrupo sem setor\tConta x\tFalse\t{doc}\t{item}\t7"
        << "Sem setor\t1\tConta x";
    // The missing parent lies above the three levels shown, so the row is complete and the gap is
    // visible only in the messages.
    QTest::newRow("compra: categoria sumida")
        << false << 8 << "semCategoria"
        << "Sem categoria\tpç\t1\t1\t1\t\t0\tSetor sem categoria\tGrupo y\tConta y\tFalse\t{doc}\t{item}\t8"
        << "Sem categoria\t1\tConta y";
    // Index 9 is skipped here because that item is not a live line; itensECaminhos() checks it
    // separately. A price of 0 gives a value of 0 and the line still counts.
    QTest::newRow("compra: produto de novo, preço 0")
        << false << 10 << "bloco"
        << "Bloco 14\tpç\t5\t0\t0\t\t2\tDespesas Fornecedores\tFornecedores Produtos\tBlocos\tTrue\t{doc}\t{item}\t10"
        << "Bloco 14\t5\tBlocos";
    // Without the product there is no product line either, so the third level is empty and the
    // second falls back to the Produtos text. Quantity, price and value come from the item itself:
    // 2 at 3 gives 6.
    QTest::newRow("compra: produto apagado") << false << 11 << "sumido"
                                             << "Produto não encontrado\tpç\t2\t3\t6\t\t0\tDespesas "
                                                "Fornecedores\tFornecedores Produtos\t\tTrue\t{doc}\t{item}\t11"
                                             << "Produto não encontrado\t2\t";
    QTest::newRow("venda: produto")
        << true << 1 << "bloco"
        << "Bloco 14\tpç\t4\t12,25\t49\t\t1\tReceitas Clientes\tRezove Produtos\tBlocos\tTrue\t{doc}\t{item}\t1"
        << "Bloco 14\t4\tBlocos";
    QTest::newRow("venda: insumo")
        << true << 2 << "cimento"
        << "Cimento CP2\tpç\t2\t1\t2\t\t0\tReceitas Clientes\tRezove Insumos\tCimentos d'Água\tTrue\t{doc}\t{item}\t2"
        << "Cimento CP2\t2\tCimentos d'Água";
}

// Of the purchase's messages, five come from items 4 to 8, one for each broken level, and the last
// from the deleted product. The unit missing on item 2 and the empty account on item 9 raise none.
void TstPagarDocumento::itensECaminhos() {
    QFETCH(bool, venda);
    QFETCH(int, indice);
    QFETCH(QString, item);
    QFETCH(QString, linha);
    QFETCH(QString, picker);
    const Loja& loja = this->loja();
    const qint64 doc = venda ? loja.venda : loja.compra;
    const Documento d = LeDocumento(*loja.banco, venda, doc);
    // The count includes the item that is not live: UBound() is 11 for the purchase, while Vivas()
    // holds 10.
    QCOMPARE(d.ItensAtuais.UBound(), venda ? 2 : 11);
    QVERIFY(d.ItensAtuais.Existe(indice));
    const LinhaItem& l = d.ItensAtuais[indice];
    QVERIFY(LinhaViva(l));
    QCOMPARE(LinhaDoItem(l), ComCodigos(linha, doc, loja.codigos.value(item)));
    QCOMPARE(LinhaDoPicker(l), picker);
    QCOMPARE(d.ItensLidos, d.ItensAtuais);
    // One message per item the display could not place, in reading order.
    QCOMPARE(d.Avisos, venda
                           ? QStringList{}
                           : (QStringList{"não encontrei item", "não encontrei conta", "não encontrei grupo",
                                          "não encontrei setor", "não encontrei categoria", "Produto não encontrado"}));
    if (!venda) {
        // The account item without an account keeps its number but is no line to show or save.
        QVERIFY(!LinhaViva(d.ItensAtuais[9]));
        QCOMPARE(d.ItensAtuais.Vivas().size(), 10);
    }
}

// Deliveries are grouped by item before date counts: NF3 of 3 March comes after NF2 of 5 March
// because it belongs to a later item. The product code and flag are put in front of each text,
// since the text itself does not tell whose delivery it is.
void TstPagarDocumento::entregasETotais() {
    const Loja& loja = this->loja();
    // Purchase: confirmed deliveries only, in date order, the product listed twice has them once;
    // the account item without account still has its own; one delivered total per product.
    const Documento c = LeDocumento(*loja.banco, false, loja.compra);
    QStringList linhas;
    for (int i = 1; i <= c.EntregasAtuais.UBound(); ++i) {
        const LinhaEntrega& e = c.EntregasAtuais[i];
        QVERIFY(e.Ativo);
        QCOMPARE(e.CodigoDocumento, loja.compra);
        linhas << QStringLiteral("%1 %2 ").arg(e.CodigoProduto).arg(e.Produto) + LinhaDaEntrega(e, "");
    }
    const QString b = QString::number(loja.bloco);
    QCOMPARE(linhas, (QStringList{b + " 1 01-03-2009\tNF1\t1\t\tTrue\t1", b + " 1 05-03-2009\tNF2\t3\t\tTrue\t2",
                                  "0 0 03-03-2009\tNF3\t1\t\tTrue\t3"}));
    QCOMPARE(c.EntregasLidas, c.EntregasAtuais);
    // bloco has 4, its confirmed deliveries 1 + 3, and appears once although it is listed twice;
    // the 9 stored on its second item is not added. A deleted product keeps its entry, and account
    // items get none.
    const QList<TotalEntregue> totais = {{loja.bloco, 4}, {loja.cimento, 0}, {900001, 0}};
    QCOMPARE(c.EntreguesAtuais, totais);
    QCOMPARE(c.EntreguesLidos, totais);

    // Sale: only the confirmed order rows.
    const Documento v = LeDocumento(*loja.banco, true, loja.venda);
    QCOMPARE(v.EntregasAtuais.UBound(), 1);
    QCOMPARE(LinhaDaEntrega(v.EntregasAtuais[1], "0"), QStringLiteral("04-03-2009\tEAA0002\t4\t0\tTrue\t1"));
    QCOMPARE(v.EntreguesAtuais, (QList<TotalEntregue>{{loja.bloco, 4}, {loja.cimento, 0}}));
}

// Deletes the headers, so it builds its own fixture instead of using the shared one. The child
// rows are left in place on purpose: a reader that loaded them before checking the header would
// return lines here.
void TstPagarDocumento::documentoSumido() {
    Loja loja;
    for (const bool venda : {false, true}) {
        const qint64 codigo = venda ? loja.venda : loja.compra;
        // Gone on another PC: nothing of its lines, which may still be there, is read.
        loja.banco->executa(QStringLiteral("DELETE FROM %1 WHERE Codigo = ?").arg(venda ? "Venda" : "Compra"),
                            {codigo});
        const Documento d = LeDocumento(*loja.banco, venda, codigo);
        QVERIFY(!d.Encontrado);
        QCOMPARE(d.PagtosAtuais.UBound(), 0);
        QCOMPARE(d.ItensAtuais.UBound(), 0);
        QCOMPARE(d.EntregasAtuais.UBound(), 0);
        QVERIFY(d.EntreguesAtuais.isEmpty());
    }
    // A new document counts as found although it has no row; its code 0 is what tells it from a
    // stored one.
    const Documento novo = NovoDocumento(true);
    QVERIFY(novo.Encontrado);
    QVERIFY(novo.Venda);
    QCOMPARE(novo.Cab.Codigo, 0);
    QCOMPARE(novo.ItensAtuais.UBound(), 0);
}

// One PC saves a purchase over and over (header, instalments, items and deliveries rewritten in one
// transaction, each save with its own count of lines) while another shows it: every read is one save
// whole, never the header of one with the lines of another.
void TstPagarDocumento::leituraNaoMisturaGravacoes() {
    // The same lambda serves both sides: escritor 0 saves, the other reads. Code 1 is the single
    // purchase inserted below into a fresh database.
    comum::teste::DoisEscritores escritores([](BancoDados& b, const comum::teste::Execucao& e) {
        const qint64 codigo = 1;
        if (e.escritor == 0) {
            comum::Transacao t(b);
            // Runs through 1 to 5, so consecutive saves differ in size: vez 7 gives 7 % 5 + 1 = 3.
            // That one number is then written everywhere, as total, history, line count and
            // quantities, which lets the reader check a save against itself.
            const int n = e.vez % 5 + 1;
            b.executa(QStringLiteral("UPDATE Compra SET ValorTotal = ?, Historico = ? WHERE Codigo = ?"),
                      {Moeda::deInteiro(n).paraBanco(), QString::number(n), codigo});
            // The lines are deleted and inserted again rather than updated, so without the
            // transaction a reader could catch the purchase with no lines or just some of them.
            for (const char* tabela : {"CompraPagamentos", "CompraProdutos", "CompraEntregas"})
                b.executa(QStringLiteral("DELETE FROM %1 WHERE Codigo = ?").arg(QLatin1String(tabela)), {codigo});
            for (int k = 0; k < n; ++k) {
                b.executa(
                    QStringLiteral("INSERT INTO CompraPagamentos (Codigo, NumeroDup, ValorPagto) VALUES (?, ?, ?)"),
                    {codigo, QString::number(k), Moeda::deInteiro(1).paraBanco()});
                // Every line gets its own product code, 1000 + k, so there must be n delivered
                // totals as well. Instalments are 1 each and add up to the header's n.
                Item(b, QStringLiteral("CompraProdutos"), codigo, 1000 + k, true, 1, n, 1, 1, n);
                Entrega(b, QStringLiteral("CompraEntregas"), codigo, 1000 + k, true, QStringLiteral("2009-03-01"),
                        e.etiqueta, n, true);
            }
            t.confirma();
            return;
        }
        for (int leitura = 0; leitura < 10; ++leitura) {
            const Documento d = LeDocumento(b, false, codigo);
            // The history tells which save was read. toInt() gives 0 for text that is not a
            // number, as with the history Compra() writes.
            const int n = d.Cab.Historico.toInt();
            if (n == 0) continue; // before the first save
            bool inteiro = d.PagtosAtuais.Soma() == d.Cab.ValorTotal && d.PagtosAtuais.UBound() == n &&
                           d.ItensAtuais.UBound() == n && d.EntregasAtuais.UBound() == n &&
                           d.EntreguesAtuais.size() == n;
            // The loop stops at the first mismatch, and inteiro also guards the indexing: if the
            // counts above did not match n, no line is touched.
            for (int k = 1; inteiro && k <= n; ++k)
                inteiro = d.ItensAtuais[k].Quantidade == n && d.EntregasAtuais[k].QdeEntregue == n;
            // The lambda returns nothing, so an exception is how it signals a mixed read.
            if (!inteiro) throw std::runtime_error("documento lido pela metade");
        }
    });
    escritores.duracaoMs = 800;
    PastaDadosTeste dados;
    {
        // The inner block closes this connection before the two sides start working on the same
        // file.
        auto b = dados.abre();
        Compra(*b, QStringLiteral("NF 1"), QStringLiteral("2009-03-01"), Pessoa(*b, QStringLiteral("Pedra"), 1), 0, 0,
               0);
    }
    const QString falha =
        escritores.roda(dados.arquivoBanco(), [](BancoDados&, const QList<comum::teste::Execucao>& execucoes) {
            // Both sides must have finished at least one run, otherwise the test would pass
            // without a read ever having met a save. An empty text means success, which is what
            // the QVERIFY2 below looks for.
            int gravacoes = 0, leituras = 0;
            for (const auto& e : execucoes)
                if (e.ok) ++(e.escritor == 0 ? gravacoes : leituras);
            if (!gravacoes || !leituras) return QStringLiteral("um dos lados não rodou nenhuma vez");
            return QString();
        });
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
}

// Items and deliveries are live until they are removed, whatever they are worth, whereas an
// instalment without an amount is not live to begin with.
void TstPagarDocumento::linhasRemovidas() {
    // An item that costs nothing is still an item; only the removed mark takes it out of the save.
    LinhasItem itens;
    LinhaItem gratis;
    gratis.NomeItem = QStringLiteral("Brinde");
    gratis.Quantidade = 3;
    const int i = itens.Adiciona(gratis);
    LinhaItem pago = gratis;
    pago.Valor = Moeda::deInteiro(7);
    const int j = itens.Adiciona(pago);
    QCOMPARE(itens.Vivas(), (QList<int>{i, j}));
    // Removing leaves the other indexes alone: i is still valid afterwards. The removed line also
    // drops out of the sum, which goes from 7 to 0.
    QVERIFY(itens.Remove(j));
    QCOMPARE(itens.Vivas(), QList<int>{i});
    QCOMPARE(itens.Soma(), Moeda());

    LinhasEntrega entregas;
    entregas.Adiciona(LinhaEntrega{});
    QCOMPARE(entregas.Vivas().size(), 1);
    entregas.Remove(1);
    QVERIFY(entregas.Vivas().isEmpty());

    // Instalments keep the amount rule.
    LinhasPagto pagtos;
    // A default instalment has no amount, so it is not live even though nobody removed it.
    pagtos.Adiciona(LinhaPagto{});
    QVERIFY(pagtos.Vivas().isEmpty());
}

void TstPagarDocumento::visoes_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("esperados");
    // Date, then the person's name as the schema compares it (case and accents aside), then number.
    QTest::newRow("a receber") << int(ContasReceber) << QStringList{"alvaro", "bia nula", "bia quitada", "ana"};
    QTest::newRow("recebidas") << int(ContasRecebidas) << QStringList{"ana fechada"};
    // areia sorts before Pedra despite the lower case. It is delivered but not settled, so it
    // still belongs to the open view.
    QTest::newRow("a pagar") << int(ContasPagar) << QStringList{"areia entregue", "pedra aberta"};
    QTest::newRow("pagas") << int(ContasPagas) << QStringList{"pedra fechada"};
    QTest::newRow("nenhuma") << int(SemVisao) << QStringList{};
}

// Each document is labelled by its case, so a failure names the wrong one. The rows go in out of
// the expected order, and some must appear in no view: a quote, a person of the wrong type, and a
// customer that does not exist.
void TstPagarDocumento::visoes() {
    QFETCH(int, tipo);
    QFETCH(QStringList, esperados);
    PastaDadosTeste dados;
    auto banco = dados.abre();
    BancoDados& b = *banco;
    const qint64 ana = Pessoa(b, QStringLiteral("ana"), 0), bia = Pessoa(b, QStringLiteral("Bia"), 0),
                 alvaro = Pessoa(b, QStringLiteral("Álvaro"), 0), pedra = Pessoa(b, QStringLiteral("Pedra"), 1),
                 areia = Pessoa(b, QStringLiteral("areia"), 1), vendedor = Pessoa(b, QStringLiteral("Vê"), 2);
    QMap<qint64, QString> nomes, compras;
    const QString d1 = QStringLiteral("2009-01-15"), d2 = QStringLiteral("2009-02-01");
    nomes[Venda(b, "PAA0005", d2, ana, 0, 0, 0)] = "ana";
    nomes[Venda(b, "PAA0002", d1, bia, 0, -1, 0)] = "bia quitada";
    nomes[Venda(b, "PAA0003", d1, ana, 0, -1, -1)] = "ana fechada";
    nomes[Venda(b, "PAA0004", d1, ana, 0, 0, 0, false)] = "orçamento";
    nomes[Venda(b, "PAA0006", d1, vendedor, 0, 0, 0)] = "vendedor como cliente";
    nomes[Venda(b, "PAA0007", d1, 99999, 0, 0, 0)] = "cliente sumido";
    nomes[Venda(b, "PAA0001", d1, bia, 0, QVariant(), QVariant())] = "bia nula";
    nomes[Venda(b, "PAA0009", d1, alvaro, 0, 0, 0)] = "alvaro";
    compras[Compra(b, "NF 2", d2, pedra, 0, 0, 0)] = "pedra aberta";
    compras[Compra(b, "NF 1", d2, pedra, 0, -1, -1)] = "pedra fechada";
    compras[Compra(b, "NF 3", d2, ana, 0, 0, 0)] = "cliente como fornecedor";
    compras[Compra(b, "NF 9", d2, areia, 0, 0, -1)] = "areia entregue";
    QStringList achados;
    // Sales and purchases are numbered separately, so the same code can occur in both tables and
    // the view decides which map to use. A code in neither map shows as ? and fails the
    // comparison.
    for (const qint64 c : CodigosDaVisao(b, tipo))
        achados << (VisaoDeVenda(tipo) ? nomes : compras).value(c, QStringLiteral("?"));
    QCOMPARE(achados, esperados);
}

// Positions count from 1, which leaves 0 to mean not found. The codes are deliberately unsorted:
// 13 is third by place, although second by value.
void TstPagarDocumento::posicaoNaVisao() {
    const QList<qint64> codigos = {40, 7, 13};
    QCOMPARE(PosicaoNaVisao(codigos, 40), 1);
    QCOMPARE(PosicaoNaVisao(codigos, 13), 3);
    QCOMPARE(PosicaoNaVisao(codigos, 8), 0);
    QCOMPARE(PosicaoNaVisao({}, 40), 0);
    QCOMPARE(RotuloVisao(ContasPagar), QStringLiteral("Ordenar Contas a Pagar"));
    QCOMPARE(RotuloVisao(ContasRecebidas), QStringLiteral("Ordenar Contas Recebidas"));
}

// Each row spells out the whole set of flags, so one turned on by mistake fails as surely as one
// missing. Raiz is 1 for the sale views and 2 for the purchase views.
void TstPagarDocumento::comandos_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("morto");
    QTest::addColumn<QString>("ligados");
    const QString comuns = QStringLiteral("Pasta Movimento ");
    // With no view, not even Pasta and Movimento are on; the empty text also proves that no
    // optional flag has a value and that the root is 0.
    QTest::newRow("nenhuma") << 0 << false << "";
    QTest::newRow("a receber")
        << 1 << false
        << comuns + "Incluir Alterar Filtrar PessoasVenda Relatorios ItensBotoes=0 Entregar=0 ModoVenda=1 Raiz=1";
    QTest::newRow("recebidas")
        << 2 << false << comuns + "Alterar Filtrar PessoasVenda Relatorios ItensBotoes=0 Entregar=0 ModoVenda=1 Raiz=1";
    QTest::newRow("a pagar") << 3 << false
                             << comuns + "Incluir Alterar Excluir Filtrar PessoasCompra Relatorios ItensBotoes=1 "
                                         "Entregar=1 PartesCompra=1 ModoVenda=0 Raiz=2";
    QTest::newRow("pagas") << 4 << false
                           << comuns + "Alterar Excluir Filtrar PessoasCompra Relatorios ItensBotoes=0 Entregar=0 "
                                       "PartesCompra=0 ModoVenda=0 Raiz=2";
    // Archive months loaded: nothing added, altered or deleted in any view.
    QTest::newRow("a receber, morto")
        << 1 << true << comuns + "Filtrar PessoasVenda Relatorios ItensBotoes=0 Entregar=0 ModoVenda=1 Raiz=1";
    // Compared with the plain row, only Incluir, Alterar and Excluir go away; the optional flags
    // and the root keep the values of the view.
    QTest::newRow("a pagar, morto") << 3 << true
                                    << comuns + "Filtrar PessoasCompra Relatorios ItensBotoes=1 Entregar=1 "
                                                "PartesCompra=1 ModoVenda=0 Raiz=2";
    QTest::newRow("pagas, morto") << 4 << true
                                  << comuns +
                                         "Filtrar PessoasCompra Relatorios ItensBotoes=0 Entregar=0 PartesCompra=0 "
                                         "ModoVenda=0 Raiz=2";
    QTest::newRow("nenhuma, morto") << 0 << true << "";
}

void TstPagarDocumento::comandos() {
    QFETCH(int, tipo);
    QFETCH(bool, morto);
    QTEST(Descreve(ComandosDaVisao(tipo, morto)), "ligados");
}

// The position is held between 1 and the total: 0 of 5 reads 1/5 and 6 of 5 reads 5/5. An empty
// view is the exception and reads 0/0. While inserting, the caller passes a total that already
// counts the new record.
void TstPagarDocumento::numerando_data() {
    QTest::addColumn<int>("achados"); // -1: normal browsing
    QTest::addColumn<int>("atual");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("texto");
    QTest::newRow("meio") << -1 << 3 << 17 << "Registro 3/17";
    QTest::newRow("vazia") << -1 << 0 << 0 << "Registro 0/0";
    QTest::newRow("um") << -1 << 1 << 1 << "Registro 1/1";
    QTest::newRow("antes do primeiro") << -1 << 0 << 5 << "Registro 1/5";
    QTest::newRow("depois do último") << -1 << 6 << 5 << "Registro 5/5";
    QTest::newRow("inserindo") << -1 << 18 << 18 << "Registro 18/18";
    QTest::newRow("filtro, vários") << 5 << 8 << 17 << "5 Registros 8/17";
    QTest::newRow("filtro, um") << 1 << 8 << 17 << "1 Registro 8/17";
}

// The -1 in achados picks the function under test; a filter row passes the number found, which
// decides between Registro and Registros.
void TstPagarDocumento::numerando() {
    QFETCH(int, achados);
    QFETCH(int, atual);
    QFETCH(int, total);
    QTEST(achados < 0 ? NumerandoRegistro(atual, total) : NumerandoFiltro(achados, atual, total), "texto");
}

// Adds a category, so it opens its own database. The lower-case name under root 1 has to come
// first: ordering by character code would put it after the capitals. The other five income names
// and the ten expense ones come with a blank database.
void TstPagarDocumento::categoriasNivel1() {
    PastaDadosTeste dados;
    auto banco = dados.abre();
    banco->executa(QStringLiteral("INSERT INTO NivelCategoria1 (CodigoCategoria0, Nome) VALUES (1, 'aluguéis')"));
    const QStringList receitas = CategoriasNivel1(*banco, true);
    QCOMPARE(receitas, (QStringList{"aluguéis", "Operações Financeiras", "Receitas Clientes", "Receitas Diversas",
                                    "Receitas Financeiras", "Receitas Patrimoniais"}));
    const QStringList despesas = CategoriasNivel1(*banco, false);
    QCOMPARE(despesas.size(), 10);
    QVERIFY(despesas.contains(QStringLiteral("Despesas Fornecedores")));
    QVERIFY(!despesas.contains(QStringLiteral("Receitas Clientes")));
}

// The class is declared in a .cpp, so its moc output has to be included here, after the class, for
// the slots to be found and linked.
QTEST_MAIN(TstPagarDocumento)
#include "tst_pagar_documento.moc"
