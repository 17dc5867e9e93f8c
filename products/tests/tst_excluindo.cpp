// Deleting products and lines: each rule in its order with its message, every outside reference
// that keeps a product (account items never counting), the deletes themselves; and the two
// checks that guard the fixed lines and essential products.
#include "core/BancoDados.h"
#include "core/ExcluindoProduto.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>

using namespace produtos;
using comum::BancoDados;

namespace {

// Line 40 "Blocos": 700, 701 (made of 700) and 702. Line 41 "Muros": 710, plain. Product 720 is
// an additive of line 5. Codes in the other tables never collide with these by chance.
void Catalogo(BancoDados& b) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (40, 'Blocos', 0), (41, 'Muros', 0)");
    // True is stored as -1, so 701 is the one composite product here.
    b.executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, Composto, Essencial) VALUES "
              "(700, 40, 'Bloco A', 0, 0), (701, 40, 'Bloco B', -1, 0), (702, 40, 'Bloco C', 0, 0), "
              "(710, 41, 'Muro', 0, 0), (720, 5, 'Aditivo X', 0, 0)");
    // Gives 701 two rows, 700 twice and 11 once. The tests rely on that count of 2 to see whether
    // a composition was kept or removed.
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (701, 700, 2), (701, 11, 1)");
}

// Shared by the product and line tests. A line refusal appends "\rProduto: " and the product's
// name, so the text must not end in a line break of its own.
const QString Referencia = "Este produto é utilizado em compras, fabricação, produção, entregas, traços ou contas.\r"
                           "Não pode ser excluido!";

int Conta(BancoDados& b, const QString& sql) {
    return b.valor(sql).toInt();
}

} // namespace

// A test that deletes starts from a fresh folder with Catalogo and queues the answer to the
// confirmation before the call that asks for it. The rows of one table therefore cannot affect
// each other, and a fixture only has to add what its own case needs.
class TstExcluindo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void produto_data() {
        // SQL run after Catalogo, to add the one reference under test. Empty means that the
        // catalogue alone makes the case.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QString>("texto"); // empty: deleted
        QTest::addColumn<QString>("titulo");
        QTest::newRow("free product") << "" << qint64(702) << ""
                                      << "";
        QTest::newRow("essential input") << "" << qint64(1)
                                         << "Este Insumo é utilizado na composição\rde concreto. Não pode ser excluido!"
                                         << "Não pode ser excluído";
        QTest::newRow("additive named by a mix")
            << "INSERT INTO Deviro (NomeTraco, TracoAditivoCod2) VALUES ('T', 720)" << qint64(720)
            << "Este Insumo é um aditivo sendo\rutilizado na composição de concreto\rNão pode ser excluido!"
            << "Não pode ser excluído";
        QTest::newRow("component of a product of its own line")
            << "" << qint64(700)
            << "Este produto é componente de outro produto!\rPara você excluí-lo, deve primeiro excluir os produtos\r"
               "que contém este produto como componente!"
            << "Como Excluir";
        QTest::newRow("quote item") << "INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto) VALUES (1, -1, 702)"
                                    << qint64(702)
                                    << "Este produto consta na lista produtos orçados ou\rvendidos. Este produto não "
                                       "pode ser excluido!"
                                    << "Não pode ser excluido no momento";
        // The same code 702 with Produto at 0 marks an account item, whose code is not a product
        // code, so it must not hold back the product. The row above differs from it only in the
        // -1.
        QTest::newRow("account item of a quote with that code")
            << "INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto) VALUES (1, 0, 702)" << qint64(702) << ""
            << "";
        // Each entry adds a single reference to 702 in one table or column, and they share one
        // message and one title. A new place that can refer to a product needs an entry here.
        const char* refs[][2] = {
            {"purchase item", "INSERT INTO CompraProdutos (Codigo, Produto, CodigoProduto) VALUES (1, -1, 702)"},
            {"purchase delivery", "INSERT INTO CompraEntregas (Codigo, Produto, CodigoProduto) VALUES (1, -1, 702)"},
            {"sale delivery", "INSERT INTO VendaEntregas (Codigo, Produto, CodigoProduto) VALUES (1, -1, 702)"},
            {"fabrication order", "INSERT INTO VendaFabricar (NumOrdem, CodigoProduto) VALUES (1, 702)"},
            {"production record", "INSERT INTO VendaVedididu (NumRelatorio, CodigoProduto) VALUES (1, 702)"},
            {"account chart item", "INSERT INTO NivelCategoria4 (Nome, CodigoProduto) VALUES ('Blocos', 702)"},
            {"mix cement", "INSERT INTO Deviro (NomeTraco, TracoCimentoCod) VALUES ('T', 702)"},
            {"mix gravel 1", "INSERT INTO Deviro (NomeTraco, TracoGraudoCod1) VALUES ('T', 702)"},
            {"mix gravel 2", "INSERT INTO Deviro (NomeTraco, TracoGraudoCod2) VALUES ('T', 702)"},
            {"mix additive of a product line", "INSERT INTO Deviro (NomeTraco, TracoAditivoCod1) VALUES ('T', 702)"},
        };
        for (const auto& r : refs)
            QTest::newRow(r[0]) << QString::fromUtf8(r[1]) << qint64(702) << Referencia
                                << "Não pode ser excluido no momento";
        // Counterparts of the purchase and delivery entries above, with Produto at 0 instead of
        // -1; here the deletion must go through.
        const char* contas[][2] = {
            {"account item of a purchase",
             "INSERT INTO CompraProdutos (Codigo, Produto, CodigoProduto) VALUES (1, 0, 702)"},
            {"account delivery of a purchase",
             "INSERT INTO CompraEntregas (Codigo, Produto, CodigoProduto) VALUES (1, 0, 702)"},
            {"account delivery of a sale",
             "INSERT INTO VendaEntregas (Codigo, Produto, CodigoProduto) VALUES (1, 0, 702)"},
        };
        for (const auto& r : contas)
            QTest::newRow(r[0]) << QString::fromUtf8(r[1]) << qint64(702) << ""
                                << "";
    }
    void produto() {
        QFETCH(QString, fixture);
        QFETCH(qint64, codigo);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        comum::teste::InstalaFalsos falsos;
        falsos.mensagens.respostas << comum::vb::Yes;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Catalogo(*b);
        if (!fixture.isEmpty()) b->executa(fixture);
        // The word goes into the question, so it has to suit the product: 1 and 720 are asked
        // about as "Insumo", 700 and 702 as "Produto".
        const QString tipo = codigo < 700 || codigo == 720 ? "Insumo" : "Produto";
        const Exclusao r = ExcluindoProduto(*b, codigo, tipo, 20);
        // The question is the first message even when the deletion is then refused, so the rules
        // are checked only after the user says yes.
        QCOMPARE(falsos.mensagens.mostradas.first().texto, "Exclui este " + tipo + "?");
        QCOMPARE(falsos.mensagens.mostradas.first().titulo, QStringLiteral("Excluir"));
        const int existe = b->valor("SELECT COUNT(*) FROM Produtos WHERE CodigoProduto = ?", {codigo}).toInt();
        if (texto.isEmpty()) {
            QCOMPARE(r, Exclusao::Excluido);
            QCOMPARE(existe, 0);
            // The single message is the question: a successful deletion shows nothing more.
            QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        } else {
            QCOMPARE(r, Exclusao::Recusado);
            QCOMPARE(existe, 1);
            QCOMPARE(falsos.mensagens.ultima().texto, texto);
            QCOMPARE(falsos.mensagens.ultima().titulo, titulo);
            QCOMPARE(falsos.mensagens.ultima().estilo, comum::vb::OKOnly | comum::vb::Information);
        }
        // No row of the table deletes 701, so its two components must remain whatever the outcome.
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Composicao WHERE CodigoProduto = 701"), 2);
    }

    void produtoComposto() {
        comum::teste::InstalaFalsos falsos;
        falsos.mensagens.respostas << comum::vb::Yes;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Catalogo(*b);
        // A composition belonging to another product, there to show that only the rows of 701 go:
        // of three rows, one is left.
        b->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (710, 11, 4)");
        QCOMPARE(ExcluindoProduto(*b, 701, "Produto", 20), Exclusao::Excluido);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Composicao WHERE CodigoProduto = 701"), 0);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Composicao"), 1);
        // Deleting a composite product leaves its components and its line in place.
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Produtos WHERE CodigoProduto = 700"), 1);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Linhas WHERE CodigoLinha = 40"), 1);
    }

    void semRegistrosOuNao() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Catalogo(*b);
        // A count of 0 ends the call before the question: the one message is the notice, and no
        // answer had to be queued.
        QCOMPARE(ExcluindoProduto(*b, 702, "Produto", 0), Exclusao::Desistiu);
        QCOMPARE(falsos.mensagens.textos(), QStringList{"Não existe Registros"});
        QCOMPARE(falsos.mensagens.ultima().estilo, int(comum::vb::OKOnly));
        falsos.mensagens.respostas << comum::vb::No;
        QCOMPARE(ExcluindoLinha(*b, 40, "Blocos", "Produto", 7), Exclusao::Desistiu);
        QCOMPARE(falsos.mensagens.ultima().texto, QStringLiteral("Exclui esta Linha de Produtos?"));
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Produtos WHERE CodigoLinha = 40"), 3);
    }

    void linha_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<qint64>("linha");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("line with a composition inside it only") << "" << qint64(40) << ""
                                                                << "";
        // The test passes the name with a trailing blank. The message shows it trimmed before the
        // comma, while the title keeps the blank.
        QTest::newRow("fixed line") << "" << qint64(3) << "A linha Ferragens, não pode ser excluída!"
                                    << "Linha: Ferragens ";
        // Product 999 is not in the catalogue, so only the line code in CodigoSetor can cause this
        // refusal.
        QTest::newRow("quote item of the line")
            << "INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, CodigoSetor) VALUES (1, -1, 999, 40)"
            << qint64(40)
            << "Produtos desta linha têm orçamentos ou vendas\rrealizadas. Consulte os Orçamentos e Pedidos!"
            << "Linha não pode ser excluida no momento";
        QTest::newRow("account item with the line's code")
            << "INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, CodigoSetor) VALUES (1, 0, 999, 40)"
            << qint64(40) << ""
            << "";
        QTest::newRow("item of one of its products filed under another line")
            << "INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, CodigoSetor) VALUES (1, -1, 702, 41)"
            << qint64(40)
            << "Produtos desta linha têm orçamentos ou vendas\rrealizadas. Consulte os Orçamentos e "
               "Pedidos!\rProduto: Bloco C"
            << "Linha não pode ser excluida no momento";
        QTest::newRow("product of another line made of one of its products")
            << "INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (710, 702, 1)" << qint64(40)
            << "Existem produtos, não desta linha, que utiliza\rprodutos desta linha em sua composição.\r"
               "Produto: Bloco C, componente de Muro"
            << "A linha Blocos não pode ser excluída";
        QTest::newRow("one of its products bought")
            << "INSERT INTO CompraProdutos (Codigo, Produto, CodigoProduto) VALUES (1, -1, 702)" << qint64(40)
            << Referencia + "\rProduto: Bloco C"
            << "Não pode ser excluido no momento";
        QTest::newRow("one of its products in a mix")
            << "INSERT INTO Deviro (NomeTraco, TracoGraudoCod2) VALUES ('T', 700)" << qint64(40)
            << Referencia + "\rProduto: Bloco A"
            << "Não pode ser excluido no momento";
    }
    void linha() {
        QFETCH(QString, fixture);
        QFETCH(qint64, linha);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        comum::teste::InstalaFalsos falsos;
        falsos.mensagens.respostas << comum::vb::Yes;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Catalogo(*b);
        if (!fixture.isEmpty()) b->executa(fixture);
        const QString nome = linha == 3 ? "Ferragens " : "Blocos";
        // Counted before the call, so the checks below do not depend on how many products and
        // compositions the database starts with.
        const int produtos = Conta(*b, "SELECT COUNT(*) FROM Produtos");
        const int composicao = Conta(*b, "SELECT COUNT(*) FROM Composicao");
        const Exclusao r = ExcluindoLinha(*b, linha, nome, "Produto", 7);
        const int existe = b->valor("SELECT COUNT(*) FROM Linhas WHERE CodigoLinha = ?", {linha}).toInt();
        if (texto.isEmpty()) {
            QCOMPARE(r, Exclusao::Excluido);
            QCOMPARE(existe, 0);
            QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Produtos WHERE CodigoLinha = 40"), 0);
            QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Produtos"), produtos - 3);
            QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Composicao WHERE CodigoProduto = 701"), 0);
            QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Produtos WHERE CodigoProduto = 710"), 1);
        } else {
            QCOMPARE(r, Exclusao::Recusado);
            QCOMPARE(existe, 1);
            QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Produtos"), produtos);
            // A refused deletion must leave the compositions as complete as the products, not just
            // keep the line.
            QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Composicao"), composicao);
            QCOMPARE(falsos.mensagens.ultima().texto, texto);
            QCOMPARE(falsos.mensagens.ultima().titulo, titulo);
        }
    }

    // A delete that fails at its last statement keeps everything it deleted before: the
    // composition rows and, for a line, its products. The error goes to the error reporter.
    void falhaNoMeio_data() {
        QTest::addColumn<QString>("gatilho");
        // The WHEN clause lets other products be deleted and stops only 701, whose composition
        // rows have gone by then.
        QTest::newRow("product row refused") << "BEFORE DELETE ON Produtos WHEN OLD.CodigoProduto = 701";
        QTest::newRow("line row refused") << "BEFORE DELETE ON Linhas";
    }
    void falhaNoMeio() {
        QFETCH(QString, gatilho);
        comum::teste::InstalaFalsos falsos;
        falsos.mensagens.respostas << comum::vb::Yes;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Catalogo(*b);
        // RAISE(ABORT) undoes only the statement that fired the trigger and leaves the transaction
        // open. The earlier deletes come back only if the code under test rolls them back.
        b->executa("CREATE TRIGGER falha " + gatilho + " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
        // The trigger text also picks the call: one on Linhas needs the line deletion, the other
        // the deletion of 701.
        const Exclusao r = gatilho.contains("Linhas") ? ExcluindoLinha(*b, 40, "Blocos", "Produto", 7)
                                                      : ExcluindoProduto(*b, 701, "Produto", 20);
        // An error in the database gives the same result as a broken rule; only the message tells
        // them apart.
        QCOMPARE(r, Exclusao::Recusado);
        QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Tratamento de Erros"));
        QVERIFY(
            falsos.mensagens.ultima().texto.contains(QStringLiteral("Rotina em que houve o erro: Erro ao Excluir")));
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Linhas WHERE CodigoLinha = 40"), 1);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Produtos WHERE CodigoLinha = 40"), 3);
        // These are the counts Catalogo created: one line, three products and the two components
        // of 701.
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM Composicao WHERE CodigoProduto = 701"), 2);
        // A level left above 0 would mean that the failure path returned with its transaction
        // still open.
        QCOMPARE(b->nivelTransacao(), 0);
    }

    // The expected number tells the reason: 1 for an essential product, 2 for another product of
    // the cement line, 3 for an additive that a mix uses, and 0 when none of these applies.
    void podeMexerProduto_data() {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<int>("esperado");
        QTest::newRow("essential aggregate") << qint64(1) << 1;
        QTest::newRow("essential cement") << qint64(7) << 1;
        QTest::newRow("non-essential of the cement line") << qint64(730) << 2;
        QTest::newRow("additive in a mix") << qint64(720) << 3;
        QTest::newRow("aggregate not in a mix") << qint64(731) << 0;
        QTest::newRow("steel") << qint64(11) << 0;
        QTest::newRow("user line") << qint64(702) << 0;
        // 732 is marked essential but has NULL as its line, and still gives 0: the essential mark
        // counts only together with a line.
        QTest::newRow("no line, though essential") << qint64(732) << 0;
        QTest::newRow("not stored") << qint64(9999) << 0;
    }
    void podeMexerProduto() {
        QFETCH(qint64, codigo);
        QFETCH(int, esperado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Catalogo(*b);
        b->executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, Essencial) VALUES "
                   "(730, 2, 'Cimento Novo', 0), (731, 1, 'Areia Rosa', 0), (732, NULL, 'Solto', -1)");
        b->executa("INSERT INTO Deviro (NomeTraco, TracoAditivoCod1) VALUES ('T', 720)");
        QCOMPARE(PodeMexerProduto(*b, codigo), esperado);
    }

    void verificaOpcao_data() {
        QTest::addColumn<bool>("incluindo");
        QTest::addColumn<bool>("alterando");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<int>("podeMexer");
        QTest::addColumn<bool>("esperado");
        // The blanks around the name must not get it past the comparison with the fixed line.
        QTest::newRow("new in cement line, blanks around") << true << false << " Cimentos " << 0 << false;
        QTest::newRow("new in Ferragens") << true << false << "Ferragens" << 0 << true;
        QTest::newRow("new in a user line") << true << false << "Blocos" << 0 << true;
        QTest::newRow("altered in Mãos-de-Obra") << false << true << "Mãos-de-Obra" << 0 << false;
        QTest::newRow("altered essential") << false << true << "Ferragens" << 1 << false;
        // The line name is not a fixed one here, so the 2 alone causes the refusal.
        QTest::newRow("altered of line 2") << false << true << "Outra" << 2 << false;
        // An additive in use blocks deletion but not alteration, so 3 is let through where 1 and 2
        // are not.
        QTest::newRow("altered additive in use") << false << true << "Blocos" << 3 << true;
        // With neither flag set nothing is being changed, so even a fixed line and an essential
        // product pass.
        QTest::newRow("browsing") << false << false << "Cimentos" << 1 << true;
    }
    void verificaOpcao() {
        QFETCH(bool, incluindo);
        QFETCH(bool, alterando);
        QFETCH(QString, linha);
        QFETCH(int, podeMexer);
        QFETCH(bool, esperado);
        // The result depends on the arguments alone, so no database is opened. One name serves as
        // both line arguments.
        QCOMPARE(VerificaOpcao(incluindo, alterando, linha, linha, podeMexer), esperado);
    }
};

// No window is opened in these tests, as the fakes answer the messages, so an application object
// without a GUI is enough.
QTEST_GUILESS_MAIN(TstExcluindo)
#include "tst_excluindo.moc"
