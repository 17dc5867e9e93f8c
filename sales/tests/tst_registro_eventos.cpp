// The two conversions and the deletion as the user meets them on the sales window: their
// questions (texts, titles, default buttons), a No that changes nothing, the list position and the
// document shown after a deletion, the switch of mode after a conversion, an empty list, and a
// document changed on another PC meanwhile.
#include "tst_vendform_janela.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoMascara.h"
#include <QPlainTextEdit>
#include <QSqlRecord>

using teste::JanelaVendas;

namespace {

// The fake message boxes hand back queued answers as plain ints, so the tests queue this value
// wherever the user presses Yes.
constexpr int Sim = comum::vb::Yes;
// Default button Yes: the first question of both conversions. The styles are compared as whole
// numbers, so a changed icon or default button fails a row just as a wrong title does.
constexpr int PerguntaSim = comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton1;
// Default button No: both questions of a deletion, and the second question of a conversion to
// quote, asked when the order has events such as a payment.
constexpr int PerguntaNao = comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton2;

// Codes of the documents of the fixture.
struct Codigos {
    // Zero until Dados has run. A data function can run before the first window exists, so its
    // rows carry a bool or an index and the test body turns that into a code.
    qint64 orc1 = 0, orc2 = 0, orc3 = 0, ped1 = 0, ped2 = 0;
};
// Shared by every test and written again by Dados for each window. Read it after the JanelaVendas
// is built, never before.
Codigos codigos;

// Three quotes (the second with 2 Bloco), and two orders of 3 Bloco each, reserved: the first with
// a paid line.
void Dados(comum::BancoDados& b) {
    // Ana and Bruno each own a quote and an order, while Carlos has just a quote. The three quotes
    // thus show three different client names, which posicaoAposExcluir relies on.
    const qint64 sp = teste::Cidade(b, QStringLiteral("São Paulo"), QStringLiteral("SP"));
    const qint64 ana = teste::Pessoa(b, QStringLiteral("Ana Souza"), 0, sp);
    const qint64 bruno = teste::Pessoa(b, QStringLiteral("Bruno Lima"), 0, sp);
    const qint64 carlos = teste::Pessoa(b, QStringLiteral("Carlos Dias"), 0, sp);
    const qint64 vera = teste::Pessoa(b, QStringLiteral("Vera Vendas"), 2);
    b.executa(QStringLiteral("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (6, 'Pré-moldados', 0)"));
    // The stock figures must agree with the documents below: Reservado 6 is 3 Bloco for each of
    // the two orders, and Disponivel 44 is 50 - 6. Changing a quantity below means changing these
    // and the 3.0 and 8.0 expected by the tests.
    b.executa(QStringLiteral("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, "
                             "Fisico, Reservado, Disponivel, SemDono) VALUES (104, 'Bloco', 6, 1, 0, 50, 6, 44, 0)"));
    // The dates rise in the order of creation and the expected positions fit them: quote 2 (20
    // January) made an order comes before both orders, 1/3, and order 1 (1 March) made a quote
    // comes after the three quotes, 4/4.
    codigos.orc1 = teste::Documento(b, QStringLiteral("OAA0001"), QDate(2009, 1, 10), ana, false, vera);
    codigos.orc2 = teste::Documento(b, QStringLiteral("OAA0002"), QDate(2009, 1, 20), bruno, false, vera);
    codigos.orc3 = teste::Documento(b, QStringLiteral("OAA0003"), QDate(2009, 2, 1), carlos, false, vera);
    codigos.ped1 = teste::Documento(b, QStringLiteral("PAA0001"), QDate(2009, 3, 1), bruno, true, vera);
    codigos.ped2 = teste::Documento(b, QStringLiteral("PAA0002"), QDate(2009, 3, 5), ana, true, vera);
    // Quotes start with a blank origin of seven spaces, the width of a document number.
    // orcamentoEmPedido later finds the old quote number written there.
    b.executa(QStringLiteral("UPDATE Venda SET NumeroDocOrigem = '       ' WHERE Venda = 0"));
    // The quote number the order had before. pedidoEmOrcamento expects the document to take it
    // back, shown as OAA-0010, and not to get a new one.
    b.executa(QStringLiteral("UPDATE Venda SET NumeroDocOrigem = 'OAA0010' WHERE Codigo = ?"), {codigos.ped1});
    b.executa(QStringLiteral("UPDATE Venda SET NumeroDocOrigem = 'OAA0011' WHERE Codigo = ?"), {codigos.ped2});
    // The counters match the highest numbers in use, counting the origins of the orders. The next
    // order is therefore PAA0003, the number expected after a conversion.
    b.executa(QStringLiteral("UPDATE DadosEmpresa SET UltimoPedido = 'PAA0002', UltimoOrcamento = 'OAA0011'"));
    // Quotes 1 and 3 get no product line. A test that needs a quote with stock to reserve or lines
    // to delete has to use quote 2.
    for (const auto& [c, q] :
         {std::pair{codigos.orc2, 2.0}, std::pair{codigos.ped1, 3.0}, std::pair{codigos.ped2, 3.0}})
        b.executa(QStringLiteral("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, CodigoUnidade, PrecoUnit, "
                                 "QdeComprada, QdeEntregue, QdeProduzida, Produzido, Entregue) "
                                 "VALUES (?, -1, 104, 1, 10, ?, 0, 0, 0, 0)"),
                  {c, q});
    // This paid line is what brings up the second question for order 1. Order 2 has no payment.
    // Pagou holds -1 for true, and going back to a quote must turn it into 0 and clear DataPagto.
    b.executa(QStringLiteral("INSERT INTO VendaPagamentos (Codigo, DataVencto, DataPagto, CodigoBanco, ValorPagto, "
                             "Pagou) VALUES (?, '2009-03-10', '2009-03-10', 0, 300000, -1)"),
              {codigos.ped1});
}

// The orders stay in the database, but the window opens on the quotes, so its list is empty. The
// rows are removed after Dados because Dados fills the quotes and orders together.
void SemOrcamentos(comum::BancoDados& b) {
    Dados(b);
    b.executa(QStringLiteral("DELETE FROM Venda WHERE Venda = 0"));
}

// Joins six tables into one text, so a single comparison before and after a command shows whether
// anything was written. A null and an empty text give the same result here, and a table outside
// the list, such as Composicao, is not watched.
QString Conteudo(comum::BancoDados& b) {
    QString t;
    for (const char* tabela : {"Venda", "VendaProdutos", "VendaPagamentos", "Produtos", "DadosEmpresa", "Ordalim"}) {
        // A table name cannot be a bound value, so it is put into the text of the query. The order
        // by rowid keeps two readings of unchanged tables equal.
        QSqlQuery q = b.consulta(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(tabela)));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                t += q.value(i).toString() + QLatin1Char('|');
    }
    return t;
}

// Positions count from 1 and the window must be on the first document, as it is after opening.
// Position 1 clicks nothing, and position 3 clicks twice.
void VaiPara(JanelaVendas& j, int posicao) {
    for (int i = 1; i < posicao; ++i)
        j.janela->Movimento_Click(4);
}

// The stock held for orders, 6 in the fixture. It drops to 3 when an order is deleted or made a
// quote, and rises to 8 when the quote with 2 Bloco becomes an order.
double Reservado(comum::BancoDados& b) {
    return b.valor(QStringLiteral("SELECT Reservado FROM Produtos WHERE CodigoProduto = 104")).toDouble();
}

} // namespace

// Each test builds its own window and database, queues the answers before the click, and then
// compares the messages, the tables and what the window shows. The answers must be queued first
// because the questions are asked during the click itself.
class TstRegistroEventos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each question answered No (or the first Yes and then No) leaves everything as it was.
    void respostaNao_data() {
        QTest::addColumn<bool>("pedidos");
        QTest::addColumn<QString>("id");
        // Answers in the order of the questions. A question whose default is Yes gets an explicit
        // No, while one whose default is No is left without an answer and must still change
        // nothing.
        QTest::addColumn<QList<int>>("respostas");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QList<int>>("estilos");
        QTest::newRow("excluir orçamento") << false << QStringLiteral("ID_Excluir") << QList<int>()
                                           << QStringList{"Excluir"} << QList<int>{PerguntaNao};
        // One queued Yes for two questions: the first passes and the second, about the payment, is
        // left unanswered. This shows that nothing is deleted between the two.
        QTest::newRow("excluir pedido com eventos")
            << true << QStringLiteral("ID_Excluir") << QList<int>{Sim}
            << QStringList{"Excluir", "Excluir - Restrições existentes neste Pedido"}
            << QList<int>{PerguntaNao, PerguntaNao};
        QTest::newRow("transformar em pedido")
            << false << QStringLiteral("ID_Transf_em_Pedido") << QList<int>{comum::vb::No}
            << QStringList{"Confirma mudança de Orçamento para Pedido?"} << QList<int>{PerguntaSim};
        QTest::newRow("transformar em orçamento")
            << true << QStringLiteral("ID_Transf_em_Orcamento") << QList<int>{comum::vb::No}
            << QStringList{"Confirma mudança de Pedido para Orçamento?"} << QList<int>{PerguntaSim};
        QTest::newRow("transformar em orçamento com eventos")
            << true << QStringLiteral("ID_Transf_em_Orcamento") << QList<int>{Sim}
            << QStringList{"Confirma mudança de Pedido para Orçamento?", "Restrições existentes neste Pedido"}
            << QList<int>{PerguntaSim, PerguntaNao};
    }
    void respostaNao() {
        QFETCH(bool, pedidos);
        QFETCH(QString, id);
        QFETCH(QList<int>, respostas);
        QFETCH(QStringList, titulos);
        QFETCH(QList<int>, estilos);
        JanelaVendas j(Dados);
        QVERIFY(j.carregou);
        if (pedidos) QVERIFY(j.clica("ID_Pedidos"));
        const qint64 codigo = j.janela->CodigoAtual;
        // The window opens on the first quote and the click on the orders goes to the first order,
        // the one with the paid line, which the rows "com eventos" need.
        QCOMPARE(codigo, pedidos ? codigos.ped1 : codigos.orc1);
        const QString antes = Conteudo(j.banco);
        const QString status = j.status(3);
        // Forgets whatever was shown while opening or changing list, so that the count below
        // covers the questions of this command alone.
        j.falsos.mensagens.mostradas.clear();
        for (int r : respostas)
            j.falsos.mensagens.respostas.enqueue(r);
        QVERIFY(j.clica(id));
        QCOMPARE(j.falsos.mensagens.mostradas.size(), titulos.size());
        for (int i = 0; i < titulos.size(); ++i) {
            QCOMPARE(j.falsos.mensagens.mostradas[i].titulo, titulos[i]);
            QCOMPARE(j.falsos.mensagens.mostradas[i].estilo, estilos[i]);
        }
        // Rows with two titles are those that reach the question about events. Its text must list
        // the payment found, before whatever else the message goes on to say.
        if (titulos.size() == 2)
            QVERIFY(j.falsos.mensagens.mostradas[1].texto.startsWith(
                QStringLiteral("Eventos verificados neste pedido:\r\r- Cliente efetuou pagamentos.\r\r")));
        QCOMPARE(Conteudo(j.banco), antes);
        QCOMPARE(j.janela->ModoPedido, pedidos);
        QCOMPARE(j.janela->CodigoAtual, codigo);
        QCOMPARE(j.status(3), status);
        // A null override cursor means the wait pointer was taken off again, also on the path
        // where the user gives up.
        QVERIFY(!QApplication::overrideCursor());
    }

    // After a deletion the list shows the next document, or the new last one.
    void posicaoAposExcluir_data() {
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("status");
        // The index refers to the three quotes before the deletion, not to the list that is left.
        QTest::addColumn<int>("mostrado"); // 0, 1, 2: first, second, third quote; -1 none
        // Without quote 1, quote 2 moves up into its place: position 1 of 2, index 1.
        QTest::newRow("primeiro de três") << 1 << QStringLiteral("Registro 1/2") << 1;
        QTest::newRow("segundo de três") << 2 << QStringLiteral("Registro 2/2") << 2;
        // There is no next document after the third, so the list steps back to the new last one:
        // quote 2, at position 2 of 2.
        QTest::newRow("último de três") << 3 << QStringLiteral("Registro 2/2") << 1;
    }
    void posicaoAposExcluir() {
        QFETCH(int, posicao);
        QFETCH(QString, status);
        QFETCH(int, mostrado);
        JanelaVendas j(Dados);
        // Copied once the window exists, since building it is what fills the codes.
        const qint64 orcs[] = {codigos.orc1, codigos.orc2, codigos.orc3};
        const double reservado = Reservado(j.banco);
        VaiPara(j, posicao);
        QCOMPARE(j.janela->CodigoAtual, orcs[posicao - 1]);
        j.falsos.mensagens.respostas.enqueue(Sim);
        QVERIFY(j.clica("ID_Excluir"));
        QCOMPARE(
            j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM Venda WHERE Codigo = ?"), {orcs[posicao - 1]}).toInt(),
            0);
        QCOMPARE(j.status(3), status);
        QCOMPARE(j.janela->CodigoAtual, orcs[mostrado]);
        // Compares the client's name on the screen with the one stored for the expected document.
        // A right code alone would not show that the fields were loaded again after the deletion.
        QCOMPARE(j.janela->TextoC(2)->Texto(), j.banco
                                                   .valor(QStringLiteral("SELECT Nome FROM Clientes c INNER JOIN "
                                                                         "Venda v ON v.CodigoCliente = c.Codigo "
                                                                         "WHERE v.Codigo = ?"),
                                                          {orcs[mostrado]})
                                                   .toString());
        // A quote holds no stock.
        QCOMPARE(Reservado(j.banco), reservado);
        QVERIFY(!QApplication::overrideCursor());
    }

    void excluiOUnico() {
        // Dados must run first, because the deletion keeps quote 2 by the code that Dados has just
        // written. Quote 2 is the one with a product line, so the test can also see its lines go
        // with it.
        JanelaVendas j([](comum::BancoDados& b) {
            Dados(b);
            b.executa(QStringLiteral("DELETE FROM Venda WHERE Venda = 0 AND Codigo <> ?"), {codigos.orc2});
        });
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/1"));
        j.falsos.mensagens.respostas.enqueue(Sim);
        QVERIFY(j.clica("ID_Excluir"));
        // With nothing left, the position, the total and the current code all fall to zero, and
        // the command is disabled so that it cannot be chosen on an empty list.
        QCOMPARE(j.status(3), QStringLiteral("Registro 0/0"));
        QCOMPARE(j.janela->TotalRegistros, 0);
        QCOMPARE(j.janela->CodigoAtual, qint64(0));
        QVERIFY(!j.habilitada("ID_Excluir"));
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM VendaProdutos WHERE Codigo = ?"), {codigos.orc2})
                     .toInt(),
                 0);
    }

    // An order with a paid line, deleted after both questions: its stock released, and the order
    // list shows the next order.
    void excluiPedidoComEventos() {
        JanelaVendas j(Dados);
        QVERIFY(j.clica("ID_Pedidos"));
        // One Yes for the deletion and one for the payment found. With just the first, nothing
        // would be deleted, as respostaNao shows.
        j.falsos.mensagens.respostas << Sim << Sim;
        QVERIFY(j.clica("ID_Excluir"));
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM Venda WHERE Codigo = ?"), {codigos.ped1}).toInt(),
                 0);
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM VendaPagamentos WHERE Codigo = ?"), {codigos.ped1})
                     .toInt(),
                 0);
        // 6 reserved less the 3 of the deleted order; the other 3 belong to order 2.
        QCOMPARE(Reservado(j.banco), 3.0);
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/1"));
        QCOMPARE(j.janela->CodigoAtual, codigos.ped2);
    }

    // The quote becomes an order: the window turns to the orders, on it, with the reminder about
    // its date, and the focus on the date.
    void orcamentoEmPedido() {
        JanelaVendas j(Dados);
        // The window has to be on the screen, as the focus on the date is read at the end.
        j.janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.janela.get()));
        // Quote 2 is the one with Bloco, so its conversion has stock to reserve.
        VaiPara(j, 2);
        QCOMPARE(j.janela->CodigoAtual, codigos.orc2);
        j.falsos.mensagens.mostradas.clear();
        j.falsos.mensagens.respostas.enqueue(Sim);
        QVERIFY(j.clica("ID_Transf_em_Pedido"));
        QVERIFY(j.janela->ModoPedido);
        QVERIFY(j.menu().Estado(QStringLiteral("ID_Pedidos")));
        // The document keeps its code and changes its kind and number, so the same code is
        // expected in the list of orders.
        QCOMPARE(j.janela->CodigoAtual, codigos.orc2);
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/3"));
        // The screen shows the number with a hyphen, while the database holds PAA0003 without it.
        QCOMPARE(j.janela->NumeroDocumento()->Texto(), QStringLiteral("PAA-0003"));
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT UltimoPedido FROM DadosEmpresa")).toString(),
                 QStringLiteral("PAA0003"));
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT NumeroDocOrigem FROM Venda WHERE Codigo = ?"), {codigos.orc2})
                     .toString(),
                 QStringLiteral("OAA0002"));
        // The 6 of the two orders plus the 2 of this quote, now reserved.
        QCOMPARE(Reservado(j.banco), 8.0);
        const comum::teste::MensagemMostrada& m = j.falsos.mensagens.ultima();
        QCOMPARE(m.titulo, QStringLiteral("Mudança de Data do Pedido"));
        QCOMPARE(m.texto, QStringLiteral("Não esqueça de alterar as data de emissão deste\r"
                                         "pedido para a data de hoje, caso necessário,\r"
                                         "havendo assim, mudança nas datas de pagamentos."));
        QCOMPARE(m.estilo, int(comum::vb::OKOnly | comum::vb::Information));
        // The focus may lie on the date box itself or on an editor inside it, and either is
        // accepted.
        QVERIFY(j.janela->TextoC(0)->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == j.janela->TextoC(0));
        QVERIFY(!QApplication::overrideCursor());
        // The result of the save is not looked at, so a folder that cannot be written does not
        // fail the test.
        j.janela->grab().save(QStringLiteral("/tmp/registro_eventos_pedido.png"));
    }

    // The order with a paid line goes back to a quote after both questions: the window turns to
    // the quotes, on it, under its quote number.
    void pedidoEmOrcamento() {
        JanelaVendas j(Dados);
        QVERIFY(j.clica("ID_Pedidos"));
        QCOMPARE(j.janela->CodigoAtual, codigos.ped1);
        j.falsos.mensagens.mostradas.clear();
        j.falsos.mensagens.respostas << Sim << Sim;
        QVERIFY(j.clica("ID_Transf_em_Orcamento"));
        QCOMPARE(j.falsos.mensagens.mostradas.size(), 2);
        QVERIFY(!j.janela->ModoPedido);
        QVERIFY(j.menu().Estado(QStringLiteral("ID_Orcamentos")));
        QCOMPARE(j.janela->CodigoAtual, codigos.ped1);
        // Three quotes and this one make four. It comes last, as its date of 1 March is later than
        // theirs.
        QCOMPARE(j.status(3), QStringLiteral("Registro 4/4"));
        QCOMPARE(j.janela->NumeroDocumento()->Texto(), QStringLiteral("OAA-0010"));
        // The instalment survives the conversion, but no longer as paid: its mark is 0 and its
        // payment date null.
        QCOMPARE(j.banco
                     .valor(QStringLiteral("SELECT COUNT(*) FROM VendaPagamentos WHERE Codigo = ? AND Pagou = 0 AND "
                                           "DataPagto IS NULL"),
                            {codigos.ped1})
                     .toInt(),
                 1);
        // The 3 Bloco of this order are released, since a quote holds no stock: 6 - 3 = 3.
        QCOMPARE(Reservado(j.banco), 3.0);
        QVERIFY(!QApplication::overrideCursor());
    }

    void listaVazia_data() {
        QTest::addColumn<int>("comando");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("excluir") << 0 << QStringLiteral("Excluir");
        QTest::newRow("transformar em pedido") << 1 << QStringLiteral("Transformar em Pedido");
        QTest::newRow("transformar em orçamento") << 2 << QStringLiteral("Transformar em Orçamento");
    }
    void listaVazia() {
        QFETCH(int, comando);
        QFETCH(QString, titulo);
        JanelaVendas j(SemOrcamentos);
        QCOMPARE(j.status(3), QStringLiteral("Registro 0/0"));
        const QString antes = Conteudo(j.banco);
        j.falsos.mensagens.mostradas.clear();
        // The routines are called directly, not through the menu, where the deletion at least is
        // disabled on an empty list. This tests the check each routine makes for itself.
        vendas::RegistroVenda* r = j.janela->registro();
        if (comando == 0) r->ExcluindoRegistro();
        if (comando == 1) r->Transformar_Orc_Ped();
        if (comando == 2) r->Transformar_Ped_Orc();
        QCOMPARE(j.mensagens(), QStringList{"Não tem nenhum registro"});
        QCOMPARE(j.falsos.mensagens.ultima().titulo, titulo);
        QCOMPARE(j.falsos.mensagens.ultima().estilo, int(comum::vb::OKOnly | comum::vb::Information));
        QCOMPARE(Conteudo(j.banco), antes);
    }

    // Changed on another PC since it was shown: nothing is written and the stored document is shown.
    void documentoAlterado_data() {
        QTest::addColumn<bool>("pedidos");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QList<int>>("respostas");
        QTest::newRow("excluir") << false << QStringLiteral("ID_Excluir") << QList<int>{Sim};
        QTest::newRow("transformar em pedido") << false << QStringLiteral("ID_Transf_em_Pedido") << QList<int>{Sim};
        // Two answers, as order 1 has the paid line and asks twice. The change must still be
        // noticed after both questions.
        QTest::newRow("transformar em orçamento")
            << true << QStringLiteral("ID_Transf_em_Orcamento") << QList<int>{Sim, Sim};
    }
    void documentoAlterado() {
        QFETCH(bool, pedidos);
        QFETCH(QString, id);
        QFETCH(QList<int>, respostas);
        JanelaVendas j(Dados);
        if (pedidos) QVERIFY(j.clica("ID_Pedidos"));
        const qint64 codigo = pedidos ? codigos.ped1 : codigos.orc1;
        QCOMPARE(j.janela->CodigoAtual, codigo);
        // Written straight to the database after the window has loaded the document, so the window
        // still holds the old text, as when another PC saves meanwhile.
        j.banco.executa(QStringLiteral("UPDATE Venda SET Historico = 'Obra nova' WHERE Codigo = ?"), {codigo});
        // Taken after the outside change, so the comparison expects that change to be kept and
        // nothing else to be written.
        const QString antes = Conteudo(j.banco);
        for (int r : respostas)
            j.falsos.mensagens.respostas.enqueue(r);
        QVERIFY(j.clica(id));
        QCOMPARE(Conteudo(j.banco), antes);
        const comum::teste::MensagemMostrada& m = j.falsos.mensagens.ultima();
        QCOMPARE(m.titulo, QStringLiteral("Documento alterado"));
        QCOMPARE(m.texto, QStringLiteral("Este documento foi alterado em outro computador ou programa.\r"
                                         "As alterações não foram gravadas."));
        QCOMPARE(j.janela->ModoPedido, pedidos);
        QCOMPARE(j.janela->CodigoAtual, codigo);
        // The window has loaded the document again: the new text is shown without the user moving
        // in the list.
        QCOMPARE(j.janela->Descricao()->toPlainText(), QStringLiteral("Obra nova"));
        QCOMPARE(j.status(3), pedidos ? QStringLiteral("Registro 1/2") : QStringLiteral("Registro 1/3"));
        QVERIFY(!QApplication::overrideCursor());
    }

    // A failure midway undoes the whole command; it is shown once the pointer is normal, under the
    // command's routine (a composition cycle with its own message), and the window stays as it was.
    void falha_data() {
        QTest::addColumn<bool>("pedidos");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QList<int>>("respostas");
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto"); // part of the message
        // The trigger makes the chosen operation on Venda fail. ABORT undoes just the failing
        // statement and leaves the transaction open, so earlier writes of the command go away only
        // if the command itself rolls back.
        const QString erroNaVenda = "CREATE TRIGGER falha BEFORE %1 ON Venda BEGIN SELECT RAISE(ABORT, 'falha'); END";
        QTest::newRow("excluir orçamento")
            << false << QStringLiteral("ID_Excluir") << QList<int>{Sim} << QStringList{erroNaVenda.arg("DELETE")}
            << QStringLiteral("Tratamento de Erros")
            << QStringLiteral("Rotina em que houve o erro: Excluindo Registro\r");
        QTest::newRow("excluir pedido com eventos")
            << true << QStringLiteral("ID_Excluir") << QList<int>{Sim, Sim} << QStringList{erroNaVenda.arg("DELETE")}
            << QStringLiteral("Tratamento de Erros")
            << QStringLiteral("Rotina em que houve o erro: Excluindo Registro\r");
        QTest::newRow("transformar em orçamento")
            << true << QStringLiteral("ID_Transf_em_Orcamento") << QList<int>{Sim, Sim}
            << QStringList{erroNaVenda.arg("UPDATE")} << QStringLiteral("Tratamento de Erros")
            << QStringLiteral("Rotina em que houve o erro: Transformar_Ped_Orc\r");
        // Bloco becomes a composite product that contains itself, the shortest possible cycle.
        // This row needs no trigger: the failure comes from the data, and the message must name
        // the product.
        QTest::newRow("transformar em pedido: composição circular")
            << false << QStringLiteral("ID_Transf_em_Pedido") << QList<int>{Sim}
            << QStringList{"UPDATE Produtos SET Composto = -1 WHERE CodigoProduto = 104",
                           "INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (104, 104, 1)"}
            << QStringLiteral("Composição circular") << QStringLiteral("Bloco");
    }
    void falha() {
        QFETCH(bool, pedidos);
        QFETCH(QString, id);
        QFETCH(QList<int>, respostas);
        QFETCH(QStringList, sql);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        JanelaVendas j(Dados);
        if (pedidos)
            QVERIFY(j.clica("ID_Pedidos"));
        else
            VaiPara(j, 2);
        const qint64 codigo = pedidos ? codigos.ped1 : codigos.orc2;
        QCOMPARE(j.janela->CodigoAtual, codigo);
        // The failure is prepared after the window has loaded and before the snapshot, so that
        // changes such as Composto = -1 count as part of the state to be kept.
        for (const QString& s : sql)
            j.banco.executa(s);
        const QString antes = Conteudo(j.banco);
        const QString status = j.status(3);
        j.falsos.mensagens.mostradas.clear();
        for (int r : respostas)
            j.falsos.mensagens.respostas.enqueue(r);
        QVERIFY(j.clica(id));
        QCOMPARE(Conteudo(j.banco), antes);
        // One message for each question answered Yes, plus the error: 2 for a quote, 3 for the
        // order with a payment. A second report of the same error would fail here.
        QCOMPARE(j.falsos.mensagens.mostradas.size(), respostas.size() + 1);
        const comum::teste::MensagemMostrada& m = j.falsos.mensagens.ultima();
        QCOMPARE(m.titulo, titulo);
        QVERIFY2(m.texto.contains(texto), qPrintable(m.texto));
        QCOMPARE(j.janela->ModoPedido, pedidos);
        QCOMPARE(j.janela->CodigoAtual, codigo);
        QCOMPARE(j.status(3), status);
        // No transaction may stay open after the failure, or later writes on this connection would
        // fall inside it.
        QCOMPARE(j.banco.nivelTransacao(), 0);
        QVERIFY(!QApplication::overrideCursor());
    }
};

// Supplies the main function with a QApplication, which the widgets need. The moc file is included
// after it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TstRegistroEventos)
#include "tst_registro_eventos.moc"
