// The document as the display reads it: Null columns, a missing customer, seller, city, account,
// product, line and unit; the payment lines' load order; the fingerprint that tells a stored change
// apart from none, and a read that never mixes two saves of another PC; the save's change tests; the grid cells and their numbers; and the look-ups of
// an item's product and unit by name, with quotes, apostrophes, blanks and letter case.
#include "core/BancoDados.h"
#include "core/DocumentoVenda.h"
#include "core/Transacao.h"
#include "testing/DoisEscritores.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>
#include <stdexcept>

using comum::BancoDados;
using comum::Moeda;
using comum::teste::PastaDadosTeste;
using namespace vendas;

namespace {

// The code returned is the one ultimoCodigo() gives right after the insert, so no other insert may
// come between the two calls on this connection.
qint64 Insere(BancoDados& b, const QString& sql, const QVariantList& valores) {
    b.executa(sql, valores);
    return b.ultimoCodigo();
}

// Tipo 0 is a customer and 2 a seller. The document's names are looked up by code and kind
// together, as nomesDoTipoErradoESumido checks.
qint64 Pessoa(BancoDados& b, const QString& nome, int tipo) {
    return Insere(b, QStringLiteral("INSERT INTO Clientes (Tipo, Nome) VALUES (?, ?)"), {tipo, nome});
}

// Line names need not be unique: buscas stores two lines of one name that differ only in Insumo.
qint64 Linha(BancoDados& b, const QString& nome, bool insumo) {
    return Insere(b, QStringLiteral("INSERT INTO Linhas (NomeLinha, Insumo) VALUES (?, ?)"), {nome, insumo});
}

// The tax is a QVariant so that a caller can store Null, which a double could not carry. The
// line's code goes in unchecked, so a code such as 9999 makes a product whose line doesn't exist.
// The default cost is 1050 cents, that is 10.50.
qint64 Produto(BancoDados& b, const QString& nome, qint64 linha, QVariant imposto = 0.0,
               Moeda custo = Moeda::deCentavos(1050)) {
    return Insere(b,
                  QStringLiteral("INSERT INTO Produtos (NomeProduto, CodigoLinha, Imposto, PrecoCustoComPerda) "
                                 "VALUES (?, ?, ?, ?)"),
                  {nome, linha, imposto, custo.paraBanco()});
}

qint64 Unidade(BancoDados& b, const QString& nome) {
    return Insere(b, QStringLiteral("INSERT INTO Unidades (NomeUnidade) VALUES (?)"), {nome});
}

// Dates go in as ISO text or as Null, and come back from LeDocumento as dd-MM-yyyy text or as
// empty text. An account code that matches no row is accepted too. The cheque number is stored as
// empty text, not as Null.
void Pagto(BancoDados& b, qint64 venda, const QVariant& vencto, const QVariant& pagto, const QString& dup,
           const QVariant& banco, Moeda valor) {
    b.executa(QStringLiteral("INSERT INTO VendaPagamentos (Codigo, DataVencto, DataPagto, NumeroDup, CodigoBanco, "
                             "NumeroCheque, ValorPagto) VALUES (?, ?, ?, ?, ?, '', ?)"),
              {venda, vencto, pagto, dup, banco, valor.paraBanco()});
}

// Quantity, price and delivery state are QVariants so that an item can hold Null in all three; the
// reader must turn those into zeros.
void Item(BancoDados& b, qint64 venda, qint64 produto, qint64 unidade, const QVariant& qde, const QVariant& preco,
          const QVariant& entregue) {
    b.executa(QStringLiteral("INSERT INTO VendaProdutos (Codigo, CodigoProduto, CodigoUnidade, QdeComprada, PrecoUnit, "
                             "Entregue) VALUES (?, ?, ?, ?, ?, ?)"),
              {venda, produto, unidade, qde, preco, entregue});
}

// Each call stores the same numbers, date and total, so two documents made here can be told apart
// only by Codigo. The total is in ten-thousandths: 1234500 is 123.45. Truth is stored as -1. The
// columns left out of the list are the ones leDocumento expects to read as empty, zero or false.
qint64 Venda(BancoDados& b, qint64 cliente, qint64 vendedor, qint64 cidade) {
    return Insere(b,
                  QStringLiteral("INSERT INTO Venda (NumeroDocumento, NumeroDocOrigem, DataDocumento, CodigoCliente, "
                                 "Venda, CodigoVendedor, Cidade, ValorTotal, Fator) VALUES ('PAB0013', 'OAB0020', "
                                 "'2009-03-02', ?, -1, ?, ?, 1234500, 1.05)"),
                  {cliente, vendedor, cidade});
}

// A document with every kind of look-up that can fail, and a second one that must not leak in.
struct Documento {
    // The folder must be declared before the connection: banco is initialised from dados, and
    // since members are destroyed in reverse order, the connection closes before its folder goes
    // away.
    PastaDadosTeste dados;
    std::unique_ptr<BancoDados> banco = dados.abre();
    qint64 codigo = 0, outro = 0, insumos = 0, produtos = 0, bloco = 0, sumido = 0, semLinha = 0, unid = 0;

    Documento() {
        BancoDados& b = *banco;
        // The rows that others point to come first, since the header, payment lines and items
        // below need their codes.
        const qint64 cidade = Insere(b, QStringLiteral("INSERT INTO Cidades (Nome, Estado) VALUES ('Campinas', 'SP')"), {});
        const qint64 ana = Pessoa(b, QStringLiteral("Ana d'Ávila \"Obras\""), 0);
        const qint64 vera = Pessoa(b, QStringLiteral("Vera Vendas"), 2);
        codigo = Venda(b, ana, vera, cidade);
        // The second document has the same header values and gets its own payment line and item
        // below, so a read that forgot to filter by Codigo would show up in the counts and sums.
        outro = Venda(b, ana, vera, cidade);
        const qint64 conta =
            Insere(b, QStringLiteral("INSERT INTO BancosContas (Descricao) VALUES ('Itaú c/c 123')"), {});
        // Equal due dates come in duplicate order; a Null due date first.
        Pagto(b, codigo, QStringLiteral("2009-04-01"), QVariant(), QStringLiteral("B"), QVariant(), Moeda::deInteiro(10));
        // This line goes in after B but must load before it, because both fall due on 2009-04-01
        // and A sorts before B. It is also the one line with a payment date and an account that
        // exists.
        Pagto(b, codigo, QStringLiteral("2009-04-01"), QStringLiteral("2009-04-03"), QStringLiteral("A"), conta,
              Moeda::deCentavos(2050));
        // Account 9999 doesn't exist, so this line must load with an empty account name, just like
        // line B, whose account is Null.
        Pagto(b, codigo, QVariant(), QVariant(), QStringLiteral("C"), 9999, Moeda::deInteiro(5));
        // An earlier due date than the lines of the first document, so if it leaked in it would
        // also upset their order, not just their number.
        Pagto(b, outro, QStringLiteral("2009-01-01"), QVariant(), QStringLiteral("X"), QVariant(), Moeda::deInteiro(1));
        insumos = Linha(b, QStringLiteral("Blocos"), true);
        produtos = Linha(b, QStringLiteral("Lajes"), false);
        unid = Unidade(b, QStringLiteral("pç"));
        bloco = Produto(b, QStringLiteral("Bloco 14"), produtos, 10.0);
        // The tax is Null here, while the default of Produto would store 0.0.
        const qint64 semImposto = Produto(b, QStringLiteral("Areia"), insumos, QVariant());
        // This product must exist while its item is stored and is deleted at the end of the
        // constructor, which leaves an item pointing to nothing.
        sumido = Produto(b, QStringLiteral("Sumido"), produtos);
        semLinha = Produto(b, QStringLiteral("Órfão"), 9999);
        // The four items carry different delivery states: 1, 2, 0 and Null. The rows of
        // impressao_data pick out a single item by that value, so changing one here changes which
        // item their SQL touches.
        Item(b, codigo, bloco, unid, 2.5, 3.3333, 1);
        Item(b, codigo, sumido, unid, 1.0, 7.0, 2);
        Item(b, codigo, semLinha, 9999, 3.0, 1.0, 0);
        Item(b, codigo, semImposto, unid, QVariant(), QVariant(), QVariant());
        Item(b, outro, bloco, unid, 1.0, 1.0, 0);
        b.executa(QStringLiteral("DELETE FROM Produtos WHERE CodigoProduto = ?"), {sumido});
    }
};

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The tests that need a database build a fresh one in their own folder, so none relies
// on what another left behind.
class TstDocumento : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leDocumento() {
        Documento d;
        // One read fills the header, the payment lines, the items, the notices and the
        // fingerprint; the checks below go through them in that order.
        const DocumentoLido doc = LeDocumento(*d.banco, d.codigo);
        QVERIFY(doc.encontrado);
        const CabecalhoDocumento& c = doc.cabecalho;
        QCOMPARE(c.Codigo, d.codigo);
        QCOMPARE(c.NumeroDocumento, QStringLiteral("PAB0013"));
        QCOMPARE(c.NumeroDocOrigem, QStringLiteral("OAB0020"));
        QCOMPARE(c.DataDocumento, QDate(2009, 3, 2));
        QCOMPARE(c.NomeCliente, QStringLiteral("Ana d'Ávila \"Obras\""));
        QCOMPARE(c.NomeVendedor, QStringLiteral("Vera Vendas"));
        QCOMPARE(c.NomeCidade, QStringLiteral("Campinas"));
        QVERIFY(c.Venda);
        // The stored 1234500 ten-thousandths make 123.45, or 12345 cents.
        QCOMPARE(c.ValorTotal, Moeda::deCentavos(12345));
        QCOMPARE(c.Fator, 1.05);
        // Null columns.
        QVERIFY(!c.TempoEntrega && !c.LocalEntrega && !c.TaxaJuro);
        QVERIFY(!c.DataValidade.isValid());
        QVERIFY(c.Historico.isEmpty() && c.Endereco.isEmpty() && c.Estado.isEmpty());
        // The four instalment numbers must come out as zeros, not as leftover memory, when their
        // columns are Null.
        QVERIFY(c.Parcela == (std::array<int, 4>{}));
        QVERIFY(!c.Quitado && !c.Entregue && !c.Perdido);

        // Payment lines in load order, numbered as loaded; the other document's line stays out.
        QCOMPARE(doc.pagtos.UBound(), 3);
        // Lines count from 1 and UBound is the last index, so index 0 is a blank entry that
        // belongs to no payment. A loop over the lines starts at 1.
        QVERIFY(doc.pagtos[0] == RegPagto{});
        QStringList dups, contas, venctos, pagamentos;
        for (int k = 1; k <= 3; ++k) {
            QCOMPARE(doc.pagtos[k].Sequencia, k);
            dups << doc.pagtos[k].NumeroDup;
            contas << doc.pagtos[k].ContaBanco;
            venctos << doc.pagtos[k].DataVencto;
            pagamentos << doc.pagtos[k].DataPagto;
        }
        // Stored as B, A, C and loaded as C, A, B: the Null due date first, then the two equal
        // dates by duplicate number.
        QCOMPARE(dups, (QStringList{"C", "A", "B"}));
        QCOMPARE(contas, (QStringList{"", "Itaú c/c 123", ""}));
        QCOMPARE(venctos, (QStringList{"", "01-04-2009", "01-04-2009"}));
        QCOMPARE(pagamentos, (QStringList{"", "03-04-2009", ""}));
        // 5.00 + 20.50 + 10.00 = 35.50; the other document's 1.00 would make it 36.50.
        QCOMPARE(doc.pagtos.Soma(), Moeda::deCentavos(3550));

        // Items as stored.
        QCOMPARE(doc.prods.UBound(), 4);
        const RegProd& bloco = doc.prods[1];
        QCOMPARE(bloco.NomeProduto, QStringLiteral("Bloco 14"));
        QCOMPARE(bloco.NomeLinha, QStringLiteral("Lajes"));
        QCOMPARE(bloco.TipoItem, TipoProduto);
        QCOMPARE(bloco.NomeUnidade, QStringLiteral("pç"));
        // The quantity is kept twice, as the text shown with a decimal comma and as a number.
        QCOMPARE(bloco.QdeTexto, QStringLiteral("2,5"));
        QCOMPARE(bloco.QdeComprada, 2.5);
        QCOMPARE(bloco.PrecoUnit, Moeda::deDezMilesimos(33333));
        QCOMPARE(bloco.Imposto, 10.0);
        // 2.5 x 3.3333 x 1.1 = 9.166575, to four places ties to even.
        QCOMPARE(bloco.ValorItem, Moeda::deDezMilesimos(91666));
        QCOMPARE(bloco.Entregue, 1);
        const RegProd& sumido = doc.prods[2];
        // With the product gone, both its name and its line's name are replaced by fixed texts.
        // The kind stays empty and the tax counts as 0, so the item is still worth 1 x 7 = 7.
        QCOMPARE(sumido.NomeProduto, ProdutoNaoEncontrado);
        QCOMPARE(sumido.NomeLinha, LinhaNaoEncontrada);
        QVERIFY(sumido.TipoItem.isEmpty());
        QCOMPARE(sumido.Imposto, 0.0);
        QCOMPARE(sumido.ValorItem, Moeda::deInteiro(7));
        QCOMPARE(sumido.Entregue, 2);
        // Here only the line is missing. The product keeps its name and the line name stays empty
        // instead of taking the LinhaNaoEncontrada text, which appears just among the notices. The
        // missing unit does get its text in the item.
        const RegProd& orfao = doc.prods[3];
        QCOMPARE(orfao.NomeProduto, QStringLiteral("Órfão"));
        QVERIFY(orfao.NomeLinha.isEmpty());
        QVERIFY(orfao.TipoItem.isEmpty());
        QCOMPARE(orfao.NomeUnidade, UnidadeNaoEncontrada);
        // Null quantity, price, tax and delivery state all read as zero, and the quantity's text
        // is "0", not empty. The kind still comes from the product's line.
        const RegProd& nulo = doc.prods[4];
        QCOMPARE(nulo.TipoItem, TipoInsumo);
        QCOMPARE(nulo.QdeTexto, QStringLiteral("0"));
        QCOMPARE(nulo.ValorItem, Moeda());
        QCOMPARE(nulo.Entregue, 0);
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(doc.prods[k].Sequencia, k);
        // One notice per item that met a missing product or line, in item order; none for the unit.
        QCOMPARE(doc.avisos, (QStringList{ProdutoNaoEncontrado, LinhaNaoEncontrada}));
        // The fingerprint taken during the full read must equal the one computed alone, or a later
        // comparison would report a change where there was none.
        QCOMPARE(doc.impressao, ImpressaoDocumento(*d.banco, d.codigo));
    }

    // A header whose customer is no customer and whose seller is no seller shows no names; a row
    // that is gone reads as not found.
    void nomesDoTipoErradoESumido() {
        Documento d;
        // Ana becomes a seller, so the header's customer code still finds a row, but one of the
        // wrong kind, and the name must stay empty. Vera was a seller already and keeps hers.
        d.banco->executa(QStringLiteral("UPDATE Clientes SET Tipo = 2 WHERE Tipo = 0"));
        d.banco->executa(QStringLiteral("UPDATE Venda SET Cidade = NULL"));
        const DocumentoLido doc = LeDocumento(*d.banco, d.codigo);
        QVERIFY(doc.cabecalho.NomeCliente.isEmpty());
        QCOMPARE(doc.cabecalho.NomeVendedor, QStringLiteral("Vera Vendas"));
        QVERIFY(doc.cabecalho.NomeCidade.isEmpty());
        // Now everyone is a customer, and it is the seller's name that must disappear.
        d.banco->executa(QStringLiteral("UPDATE Clientes SET Tipo = 0"));
        QVERIFY(LeDocumento(*d.banco, d.codigo).cabecalho.NomeVendedor.isEmpty());
        // This statement removes just the header row. Without a header the read must give no
        // payment lines and no items either, and the fingerprint must be empty, which sets a
        // document that is gone apart from one that changed.
        d.banco->executa(QStringLiteral("DELETE FROM Venda WHERE Codigo = ?"), {d.codigo});
        const DocumentoLido nada = LeDocumento(*d.banco, d.codigo);
        QVERIFY(!nada.encontrado);
        QCOMPARE(nada.pagtos.UBound(), 0);
        QCOMPARE(nada.prods.UBound(), 0);
        QVERIFY(ImpressaoDocumento(*d.banco, d.codigo).isEmpty());
    }

    // Each row gives SQL to run on a fresh document and whether its fingerprint must change. :doc
    // and :outro stand for the codes of the two documents, and statements are parted by
    // semicolons.
    void impressao_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("muda");
        QTest::newRow("nothing") << QString() << false;
        // Marca is left out of the fingerprint, so marking a document in a search doesn't count as
        // a change to it.
        QTest::newRow("search mark") << "UPDATE Venda SET Marca = -1 WHERE Codigo = :doc" << false;
        QTest::newRow("another document") << "UPDATE Venda SET Quitado = -1 WHERE Codigo = :outro" << false;
        QTest::newRow("another document's line")
            << "UPDATE VendaPagamentos SET DataPagto = '2009-02-02' WHERE Codigo = :outro" << false;
        // The three payment lines are copied and the three oldest rows are then deleted, so the
        // same contents remain under new rowids. The fingerprint must therefore not depend on
        // rowid. The limit of 3 has to match the number of lines Documento stores.
        QTest::newRow("lines rewritten as they were")
            << "INSERT INTO VendaPagamentos SELECT * FROM VendaPagamentos WHERE Codigo = :doc; "
               "DELETE FROM VendaPagamentos WHERE rowid IN (SELECT rowid FROM VendaPagamentos WHERE Codigo = :doc "
               "ORDER BY rowid LIMIT 3)"
            << false;
        QTest::newRow("header column") << "UPDATE Venda SET Quitado = -1 WHERE Codigo = :doc" << true;
        // Null and empty text look the same on the screen but are different stored values, and the
        // fingerprint must tell them apart.
        QTest::newRow("Null to empty text") << "UPDATE Venda SET Bairro = '' WHERE Codigo = :doc" << true;
        QTest::newRow("payment date") << "UPDATE VendaPagamentos SET DataPagto = '2009-05-05' WHERE Codigo = :doc "
                                         "AND NumeroDup = 'B'"
                                      << true;
        QTest::newRow("payment line added")
            << "INSERT INTO VendaPagamentos (Codigo, NumeroDup, ValorPagto) VALUES (:doc, 'D', 0)" << true;
        QTest::newRow("delivered quantity")
            << "UPDATE VendaProdutos SET QdeEntregue = 1 WHERE Codigo = :doc AND Entregue = 1" << true;
        QTest::newRow("item deleted") << "DELETE FROM VendaProdutos WHERE Codigo = :doc AND Entregue = 2" << true;
        // A difference of 1e-9 is far below the four decimal places of Moeda, so a fingerprint
        // made from the converted price would miss it.
        QTest::newRow("price by a hair") << "UPDATE VendaProdutos SET PrecoUnit = PrecoUnit + 1e-9 WHERE Codigo = :doc "
                                            "AND Entregue = 1"
                                         << true;
    }
    void impressao() {
        QFETCH(QString, sql);
        QFETCH(bool, muda);
        Documento d;
        const QByteArray antes = LeDocumento(*d.banco, d.codigo).impressao;
        QVERIFY(!antes.isEmpty());
        // The text is cut at every semicolon, so no value inside a row's SQL may contain one.
        // Skipping empty parts makes the "nothing" row run no statement at all.
        for (const QString& s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            QString t = s;
            // The codes are put in as plain text, not bound, because a statement may use a mark
            // more than once or not at all.
            t.replace(QStringLiteral(":doc"), QString::number(d.codigo));
            t.replace(QStringLiteral(":outro"), QString::number(d.outro));
            d.banco->executa(t);
        }
        // The first fingerprint came from the full read and this one from the separate function,
        // so the comparison also relies on both agreeing. The last check repeats that agreement
        // after the change.
        const QByteArray depois = ImpressaoDocumento(*d.banco, d.codigo);
        QCOMPARE(depois != antes, muda);
        QCOMPARE(LeDocumento(*d.banco, d.codigo).impressao, depois);
    }

    // One PC saves the document over and over (header, payment lines and items rewritten in one
    // transaction, each save with its own count of items, their quantity and its total) while
    // another shows it: every read is one save whole, never the header of one with the lines of
    // another, and its fingerprint is that save's.
    void leituraNaoMisturaGravacoes() {
        // The same command runs on both sides and e.escritor picks the part: 0 saves, the other
        // reads. The document's code is fixed at 1, so the database prepared below must hold its
        // document as the first row of Venda.
        comum::teste::DoisEscritores escritores([](BancoDados& b, const comum::teste::Execucao& e) {
            const qint64 codigo = 1;
            constexpr int Parcelas = 24;
            if (e.escritor == 0) {
                comum::Transacao t(b);
                // The item count runs through 1 to 4, so saves that follow each other differ in
                // the number of rows too. With vez 5 it is 5 % 4 + 1 = 2.
                const int itens = e.vez % 4 + 1;
                // The header carries what a reader needs to check the rest. For vez 5 the total is
                // 24 x 6 = 144 and Historico is "2:5", meaning 2 items of quantity 5; the 24
                // payment lines below are worth 6 each and add up to the same 144.
                b.executa(QStringLiteral("UPDATE Venda SET ValorTotal = ?, Historico = ? WHERE Codigo = ?"),
                          {Moeda::deInteiro(Parcelas * (e.vez + 1)).paraBanco(),
                           QStringLiteral("%1:%2").arg(itens).arg(e.vez), codigo});
                b.executa(QStringLiteral("DELETE FROM VendaPagamentos WHERE Codigo = ?"), {codigo});
                // Each line names its own account: a look-up each, between reading the header and the items.
                for (int k = 0; k < Parcelas; ++k)
                    Pagto(b, codigo, QStringLiteral("2009-04-%1").arg(k + 1, 2, 10, QLatin1Char('0')), QVariant(),
                          e.etiqueta, k + 1, Moeda::deInteiro(e.vez + 1));
                b.executa(QStringLiteral("DELETE FROM VendaProdutos WHERE Codigo = ?"), {codigo});
                for (int k = 0; k < itens; ++k)
                    Item(b, codigo, 1, 1, double(e.vez), 1.0, 0);
                // Until this commit none of the save counts: a transaction that ends without
                // confirma() is undone, as leituraDentroEForaDeTransacao shows.
                t.confirma();
                return;
            }
            // Several displays a run, so a save lands between two of their statements often.
            for (int leitura = 0; leitura < 10; ++leitura) {
                const DocumentoLido doc = LeDocumento(b, codigo);
                const QStringList h = doc.cabecalho.Historico.split(QLatin1Char(':'));
                // A Historico not yet written is empty, and splitting it gives one part instead of
                // two.
                if (h.size() != 2) continue; // before the first save
                const int itens = h.at(0).toInt(), vez = h.at(1).toInt();
                // Each of the three conditions ties a different table to the header: the payment
                // sum and count to its total, and the item count to its Historico. The loop below
                // adds the quantities, which catch items of another save that happen to have the
                // same count.
                bool inteiro = doc.pagtos.Soma() == doc.cabecalho.ValorTotal && doc.prods.UBound() == itens &&
                               doc.pagtos.UBound() == Parcelas;
                for (int k = 1; k <= doc.prods.UBound(); ++k)
                    inteiro = inteiro && doc.prods[k].QdeComprada == vez;
                if (!inteiro) throw std::runtime_error("documento lido pela metade");
                // The document may rightly be saved again between the read and this second
                // fingerprint, so a difference alone proves nothing. Historico is read last: if it
                // still holds the text first read, no save with another vez came between, and the
                // two fingerprints should have matched. Reading it before the fingerprint would
                // leave a gap for a save.
                if (doc.impressao != ImpressaoDocumento(b, codigo) &&
                    b.valor(QStringLiteral("SELECT Historico FROM Venda WHERE Codigo = ?"), {codigo}).toString() ==
                        doc.cabecalho.Historico)
                    throw std::runtime_error("impressão de outra gravação");
            }
        });
        PastaDadosTeste dados;
        {
            // The block closes this connection before the two sides start on the same file. Seller
            // and city are 0 because their names play no part here.
            auto b = dados.abre();
            Venda(*b, Pessoa(*b, QStringLiteral("Ana"), 0), 0, 0);
        }
        // An empty text means success. The check demands at least one good run on each side, since
        // a test in which nobody saved or nobody read would prove nothing.
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados&, const QList<comum::teste::Execucao>& execucoes) {
                int gravacoes = 0, leituras = 0;
                // The conditional picks one of the two counters and the increment applies to the
                // one picked.
                for (const auto& e : execucoes)
                    if (e.ok) ++(e.escritor == 0 ? gravacoes : leituras);
                if (!gravacoes || !leituras) return QStringLiteral("um dos lados não rodou nenhuma vez");
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // The case number picks the edit made by the switch in mudancas, so the two must be kept in
    // step. The two flags are set apart because one edit can matter to the payments and not to the
    // items.
    void mudancas_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<bool>("pagtosDiferem");
        QTest::addColumn<bool>("prodsDiferem");
        QTest::newRow("as loaded") << 0 << false << false;
        QTest::newRow("a line added") << 1 << true << true;
        QTest::newRow("a line removed (amount 0)") << 2 << true << true;
        // The delivery state is edited in the same case but must not make the items differ; only
        // the payment date counts.
        QTest::newRow("payment date, delivery state") << 3 << true << false;
        // For items, neither the tax nor the way the quantity was typed counts as a change: "2,50"
        // and "2,5" are the same 2.5. For payments, a different account name does count.
        QTest::newRow("bank account, tax and quantity text only") << 4 << true << false;
        QTest::newRow("quantity") << 5 << false << true;
        QTest::newRow("line name") << 6 << false << true;
    }
    void mudancas() {
        QFETCH(int, caso);
        QFETCH(bool, pagtosDiferem);
        QFETCH(bool, prodsDiferem);
        Documento d;
        const DocumentoLido doc = LeDocumento(*d.banco, d.codigo);
        // The edits go to copies, so doc stays as loaded and serves as the other side of the
        // comparison. Case 0 has no branch and leaves both copies alone.
        LinhasPagto p = doc.pagtos;
        LinhasProd i = doc.prods;
        switch (caso) {
        case 1:
            p.Adiciona(p[1]);
            i.Adiciona(i[1]);
            break;
        case 2:
            p.Remove(2);
            i.Remove(2);
            break;
        case 3:
            p[1].DataPagto = QStringLiteral("01-01-2010");
            i[1].Entregue = 0;
            break;
        case 4:
            p[3].ContaBanco = QStringLiteral("Outra");
            i[1].Imposto = 99;
            i[1].QdeTexto = QStringLiteral("2,50");
            break;
        case 5:
            // This item's quantity was Null and read as 0, so even 1e-9 must count: the quantities
            // are compared without a tolerance.
            i[4].QdeComprada = 1e-9;
            break;
        case 6:
            // The third item's line doesn't exist and its name was read as empty, so this fills in
            // a blank name.
            i[3].NomeLinha = QStringLiteral("Lajes");
            break;
        }
        QCOMPARE(PagtosDiferem(p, doc.pagtos), pagtosDiferem);
        QCOMPARE(ProdsDiferem(i, doc.prods), prodsDiferem);
        // The payments are compared the other way round as well. With a line added, one side has
        // four lines and the other three, and a comparison that only walked its first argument
        // would miss the extra one in this order.
        QCOMPARE(PagtosDiferem(doc.pagtos, p), pagtosDiferem);
    }

    // The comma is the decimal mark and the dot groups thousands. For text that is no number the
    // result must be empty rather than 0, so valor goes unused in those rows.
    void celulas_data() {
        QTest::addColumn<QString>("celula");
        QTest::addColumn<bool>("numero");
        QTest::addColumn<double>("valor");
        QTest::newRow("plain") << "1234,5" << true << 1234.5;
        QTest::newRow("from an editor") << "1.234,50" << true << 1234.5;
        QTest::newRow("negative") << "-0,25" << true << -0.25;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("text") << "abc" << false << 0.0;
    }
    void celulas() {
        QFETCH(QString, celula);
        QFETCH(bool, numero);
        QFETCH(double, valor);
        const std::optional<double> lido = LeNumeroCelula(celula);
        QCOMPARE(lido.has_value(), numero);
        if (numero) QCOMPARE(*lido, valor);
    }

    // A cell's text reads back as the number it shows, and shows the same text again; money
    // exactly, past a double's reach.
    void numerosDeIdaEVolta() {
        // The texts are compared, not the doubles, because a value such as 0.1 + 0.2 may be shown
        // with fewer digits than it holds. What must hold is that reading a cell and writing it
        // again leaves it the same.
        for (double v : {0.0, 0.1 + 0.2, 1234.5, 1e-7, 2.0 / 3.0, -17.25, 123456789.123, 1e20}) {
            const QString texto = NumeroCelula(v);
            const std::optional<double> lido = LeNumeroCelula(texto);
            QVERIFY2(lido.has_value(), qPrintable(texto));
            QCOMPARE(NumeroCelula(*lido), texto);
        }
        // value_or(0) turns a failed read into an ordinary failed comparison instead of reading an
        // empty optional.
        QCOMPARE(LeNumeroCelula(NumeroCelula(-17.25)).value_or(0), -17.25);
        QCOMPARE(NumeroCelula(1234.5), QStringLiteral("1234,5"));
        QCOMPARE(NumeroCelula(Moeda::deDezMilesimos(12345)), QStringLiteral("1,2345"));
        QCOMPARE(NumeroCelula(Moeda::deDezMilesimos(922337203685477)), QStringLiteral("92233720368,5477"));
        QCOMPARE(NumeroCelula(Moeda::deInteiro(-3)), QStringLiteral("-3"));
    }

    void linhasDaGrade() {
        RegPagto p{QStringLiteral("01-04-2009"), QString(), QStringLiteral("12\t3"), QStringLiteral("Itaú"),
                   QStringLiteral("000123"), Moeda::deCentavos(12350), 4};
        // Tabs separate the cells, so the tab inside the duplicate number must become a blank or
        // each later cell would move one place. The empty payment date still takes up its cell,
        // the cheque number keeps its leading zeros, and 123.50 is written as 123,5.
        QCOMPARE(LinhaGradePagto(p), QStringLiteral("01-04-2009\t\t12 3\tItaú\t000123\t123,5\t4"));
        RegProd i;
        i.TipoItem = TipoInsumo;
        i.NomeProduto = QStringLiteral("Laje 12\" d'Água");
        i.NomeUnidade = QStringLiteral("m2");
        i.QdeComprada = 2.5;
        i.PrecoUnit = Moeda::deCentavos(1000);
        i.Imposto = 5;
        i.ValorItem = Moeda::deCentavos(2625);
        i.NomeLinha = QStringLiteral("Lajes");
        i.Entregue = 2;
        i.Sequencia = 7;
        // Eleven cells, with an empty one between the item's value and its delivery state. The
        // value is consistent with the rest: 2.5 x 10 x 1.05 = 26.25. Sequencia comes last and is
        // what IndiceDaLinha returns below. QdeTexto is still empty, so the quantity is written
        // from the number.
        const QString esperada = QStringLiteral("Laje 12\" d'Água\tm2\t2,5\t10\t5\t26,25\t\t2\tInsumo\tLajes\t7");
        QCOMPARE(LinhaGradeProd(i), esperada);
        // The quantity as the editor typed it wins over the number.
        i.QdeTexto = QStringLiteral("2,50");
        QCOMPARE(comum::CelulaDaLinha(LinhaGradeProd(i), 2), QStringLiteral("2,50"));
        QCOMPARE(comum::IndiceDaLinha(LinhaGradeProd(i)), 7);
        QCOMPARE(comum::CelulasDaLinha(LinhaGradeProd(i)).size(), 11);
    }

    void buscas_data() {
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("esperado"); // 0 none, 1 the product's, 2 the input's twin
        QTest::newRow("as stored") << "Laje 12\" d'Água" << "Lajes O'Neil" << "Produto" << 1;
        QTest::newRow("case and blanks") << "  LAJE 12\" D'ÁGUA " << " lajes o'neil" << "Produto" << 1;
        QTest::newRow("the input line of the same name") << "Laje 12\" d'Água" << "Lajes O'Neil" << "Insumo" << 2;
        QTest::newRow("kind empty is a product") << "Laje 12\" d'Água" << "Lajes O'Neil" << "" << 1;
        QTest::newRow("another line") << "Laje 12\" d'Água" << "Blocos" << "Produto" << 0;
        // The names must be compared as plain text: as a pattern, "Laje%" would match the stored
        // slab.
        QTest::newRow("wildcards are plain text") << "Laje%" << "Lajes%" << "Produto" << 0;
        QTest::newRow("unknown") << "Laje 13" << "Lajes O'Neil" << "Produto" << 0;
    }
    void buscas() {
        QFETCH(QString, produto);
        QFETCH(QString, linha);
        QFETCH(QString, tipo);
        QFETCH(int, esperado);
        PastaDadosTeste dados;
        auto b = dados.abre();
        // Two lines share one name and each holds a product of the same name, so the names alone
        // can't decide between them; only the kind can. Blocos exists but has no products, which
        // makes the "another line" row fail on the pairing and not on an unknown line.
        const qint64 lajes = Linha(*b, QStringLiteral("Lajes O'Neil"), false);
        const qint64 gemea = Linha(*b, QStringLiteral("Lajes O'Neil"), true);
        Linha(*b, QStringLiteral("Blocos"), false);
        const qint64 laje = Produto(*b, QStringLiteral("Laje 12\" d'Água"), lajes, 0.0, Moeda::deCentavos(4217));
        const qint64 gemeo = Produto(*b, QStringLiteral("Laje 12\" d'Água"), gemea, 0.0, Moeda());
        RegProd item;
        item.NomeProduto = produto;
        item.NomeLinha = linha;
        item.TipoItem = tipo;
        // This look-up takes the kind into account, and an empty kind counts as a product.
        const std::optional<qint64> estoque = ProdutoDoEstoque(*b, item);
        QCOMPARE(estoque.has_value(), esperado != 0);
        if (esperado) QCOMPARE(*estoque, esperado == 1 ? laje : gemeo);
        // By names the kind plays no part: inputs come first, as the catalogue lists them.
        const std::optional<ProdutoDoItem> p = ProdutoPorNomes(*b, produto, linha);
        QCOMPARE(p.has_value(), esperado != 0);
        if (p) {
            QCOMPARE(p->CodigoProduto, gemeo);
            QCOMPARE(p->CodigoLinha, gemea);
            QCOMPARE(p->PrecoCustoComPerda, 0.0);
        }
        // With the input's product gone, the same names must now find the other one, whose cost of
        // 4217 cents reads as 42.17. In the rows whose names match nothing the result is empty and
        // the check is skipped.
        b->executa(QStringLiteral("DELETE FROM Produtos WHERE CodigoProduto = ?"), {gemeo});
        if (const auto q = ProdutoPorNomes(*b, produto, linha); q) QCOMPARE(q->PrecoCustoComPerda, 42.17);
    }

    void unidades() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 pol = Unidade(*b, QStringLiteral("pol\" d'água"));
        // Blanks around the name are dropped and letter case is ignored, for the accented Á as
        // well. Comparing whole optionals means an empty result fails the check without being
        // read.
        QVERIFY(UnidadePorNome(*b, QStringLiteral(" POL\" D'ÁGUA ")) == std::optional<qint64>(pol));
        // The test doesn't insert this unit: a new database must already come with m3.
        const qint64 m3 = b->valor(QStringLiteral("SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = 'm3'")).toLongLong();
        QVERIFY(UnidadePorNome(*b, QStringLiteral("M3")) == std::optional<qint64>(m3));
        QVERIFY(!UnidadePorNome(*b, QStringLiteral("m%")));
        QVERIFY(!UnidadePorNome(*b, QString()));
    }

    // A read inside a command's transaction joins it; one outside leaves none open.
    void leituraDentroEForaDeTransacao() {
        Documento d;
        {
            // This transaction is never confirmed, so leaving the block undoes the update, as the
            // check after it shows. Inside it, the read must see the uncommitted value, and must
            // neither commit nor end the transaction it joined.
            comum::Transacao t(*d.banco);
            d.banco->executa(QStringLiteral("UPDATE Venda SET Quitado = -1 WHERE Codigo = ?"), {d.codigo});
            QVERIFY(LeDocumento(*d.banco, d.codigo).cabecalho.Quitado);
            QVERIFY(!ImpressaoDocumento(*d.banco, d.codigo).isEmpty());
        }
        QVERIFY(!LeDocumento(*d.banco, d.codigo).cabecalho.Quitado);
        // No read transaction left behind: another connection can write at once.
        auto outra = d.dados.abre();
        // With no waiting time, a lock still held by the first connection would fail the update at
        // once instead of being hidden by a wait.
        outra->defineTempoEspera(0);
        outra->executa(QStringLiteral("UPDATE Venda SET Perdido = -1 WHERE Codigo = ?"), {d.codigo});
        // The first connection must also see the other's change, which it wouldn't if it were
        // still reading from an old transaction.
        QVERIFY(LeDocumento(*d.banco, d.codigo).cabecalho.Perdido);
    }
};

// The guiless form starts a QCoreApplication, so no test here may use widgets. The moc file is
// included below because the class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TstDocumento)
#include "tst_documento.moc"
