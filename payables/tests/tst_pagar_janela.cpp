// The payables window: its load, the record counter and buttons per view and position, the modes,
// the view switch, Esc and the close while editing, and one purchase driven by the commands from
// its entry through save and alteration to its delete.
#include "core/BancoDados.h"
#include "core/Moeda.h"
#include "core/Programa.h"
#include "core/VB.h"
#include "testing/JanelaTeste.h"
#include "testing/Modais.h"
#include "testing/Tabulacao.h"
#include "ui/Abas.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/Imagens.h"
#include "ui/NovoForne.h"
#include "ui/PainelEntregas.h"
#include "ui/PainelItens.h"
#include "ui/PainelPagtos.h"
#include "ui/Principal.h"
#include "ui/Tela.h"
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QtTest>

using comum::BancoDados;
using pagar::Principal;

namespace {

// People of each kind, the account the purchases pay from, a product of the cement line.
void Base(BancoDados& b) {
    // Tipo is 0 for a client, 1 for a supplier, 2 for a seller and 3 for a buyer, the same numbers
    // Parte takes in listasLidasAoAbrir. carga counts two suppliers and one client in the boxes,
    // so a person added here changes what it expects.
    const QList<QPair<int, QString>> pessoas = {{1, QStringLiteral("Fornecedor A")},
                                                {3, QStringLiteral("Comprador B")},
                                                {0, QStringLiteral("Cliente C")},
                                                {2, QStringLiteral("Vendedor D")},
                                                {1, QStringLiteral("Fornecedor O'Neil")}};
    // Names go in as bound values, so the apostrophe of Fornecedor O'Neil needs no doubling here.
    for (const auto& [tipo, nome] : pessoas)
        b.executa(QStringLiteral("INSERT INTO Clientes (Tipo, Nome) VALUES (?, ?)"), {tipo, nome});
    // The balance of 1000 is what percurso follows down to 700 and back, and what a refused save
    // in parcelasQueNaoSomam must leave as it was. It is a plain amount, not scaled like the
    // totals in Compra and Venda.
    b.executa(QStringLiteral("INSERT INTO BancosContas (NomeBanco, Descricao, NumUltimoCheque, SaldoAtual) "
                             "VALUES ('Banco', 'Conta Azul', '000100', 1000)"));
    // The line and the unit are found by name, and nothing here inserts them, so a new database
    // has to hold 'Cimentos' and 'ton' already; otherwise the subselects give NULL. The stock
    // starts at 0, which lets percurso read 10 after the delivery and 0 after the delete.
    b.executa(
        QStringLiteral("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Composto, Fisico, Reservado, "
                       "Disponivel) VALUES ((SELECT CodigoLinha FROM Linhas WHERE NomeLinha = 'Cimentos'), "
                       "'Cimento Teste', (SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = 'ton'), 0, 0, 0, 0)"));
}

// Works once Base has run, where each name occurs a single time. The name is read as UTF-8 so that
// an accented literal would match the stored text too.
qint64 Pessoa(BancoDados& b, const char* nome) {
    return b.valor(QStringLiteral("SELECT Codigo FROM Clientes WHERE Nome = ?"), {QString::fromUtf8(nome)})
        .toLongLong();
}

// n open purchases of Fornecedor A, on consecutive days, numbered NF1..NFn.
void Compras(BancoDados& b, int n, bool quitadas = false) {
    // ValorTotal counts ten-thousandths: for i = 1 it is 1000000, shown as 100. The day is padded
    // to two digits, so n can reach 31 and still give August dates, and 0 inserts nothing. A
    // second call starts again at NF1. Flags are stored as -1 for true.
    for (int i = 1; i <= n; ++i)
        b.executa(
            QStringLiteral("INSERT INTO Compra (NumeroDocumento, DataDocumento, CodigoFornecedor, CodigoComprador, "
                           "ValorTotal, Quitado, Entregue) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("NF%1").arg(i), QStringLiteral("2009-08-%1").arg(i, 2, 10, QLatin1Char('0')),
             Pessoa(b, "Fornecedor A"), Pessoa(b, "Comprador B"), i * 100 * 10000, quitadas ? -1 : 0,
             quitadas ? -1 : 0});
}

// One order of Cliente C, open or received.
void Venda(BancoDados& b, bool recebida) {
    // The amounts are ten-thousandths: total 1000, freight 50, increase 10, discount 30. visoes
    // expects 1000 + 50 + 10 - 30 = 1030 on the screen, and the stored PAA0001 shown as PAA-0001.
    // Settled and delivered change together, which puts the order among the received ones or the
    // open ones.
    b.executa(QStringLiteral("INSERT INTO Venda (NumeroDocumento, DataDocumento, CodigoCliente, CodigoVendedor, Venda, "
                             "ValorTotal, Frete, Acrescimo, Desconto, Quitado, Entregue) "
                             "VALUES ('PAA0001', '2009-08-10', ?, ?, -1, 10000000, 500000, 100000, 300000, ?, ?)"),
              {Pessoa(b, "Cliente C"), Pessoa(b, "Vendedor D"), recebida ? -1 : 0, recebida ? -1 : 0});
}

// The window under test with its own database, filled by prepara before the load reads it. A
// prepara passed in replaces Base instead of adding to it, so the tests' lambdas call Base
// themselves, and before Compras or Venda, which look people up by name.
struct Janela : comum::teste::JanelaTeste<Principal> {
    explicit Janela(const Prepara& prepara = Base) : JanelaTeste("Tesmira", "Ajuda\\Tesmira.chm", prepara, true) {}
    Principal& j() const { return *janela; }
    // Reads the buttons in index order: 0 is first, 1 previous, 4 next and 5 last, with 0 to 2
    // enabled when one can go back and 3 to 5 when one can go forward. The result lines up with a
    // mask given to Bits.
    QList<bool> movimento() const {
        QList<bool> l;
        for (int i = 0; i < 6; ++i)
            l << j().Movimento(i)->isEnabled();
        return l;
    }
    // The text goes to the database as it stands, with no bound values, so an apostrophe inside a
    // literal has to be doubled, as in 'Novo O''Brien'.
    int conta(const char* sql) const { return banco.valor(QString::fromUtf8(sql)).toInt(); }
    // For balances and stock, which are compared as doubles. QCOMPARE allows a tiny relative
    // difference there, so an expected 0.0 is met only by an exact zero.
    double real(const char* sql) const { return banco.valor(QString::fromUtf8(sql)).toDouble(); }
    // The key goes to the window itself, whichever box holds the focus.
    void esc() const { QTest::keyClick(janela.get(), Qt::Key_Escape); }
};

// Turns a mask such as "000111" into the list movimento returns. A character other than '1' counts
// as off, and a mask of another length than six fails the comparison by its size.
QList<bool> Bits(const char* mascara) {
    QList<bool> l;
    for (const char* c = mascara; *c; ++c)
        l << (*c == '1');
    return l;
}

} // namespace

// QtTest runs a slot once for each row of the slot with the same name plus _data. Each test builds
// its own Janela, so rows and edits of one do not reach the next; the state behind
// comum::programa() is the part that lies outside the window object. QFETCH needs the column's
// exact name and type.
class TestePagarJanela : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Tab in browse, insert and alter reaches only boxes one sees and can type in.
    void paradasVisiveis() {
        Janela j;
        // The helper returns the wrong stops as a list, so a failure prints them together and not
        // just the first.
        const QStringList ruins = comum::teste::ParadasDosEstados(j.j(), *j.j().Menu());
        QVERIFY2(ruins.isEmpty(), qPrintable(ruins.join('\n')));
    }

    // The cheque's bank list, the item's unit list and the people lists are read when they open: an
    // account opened in the bank program, a unit registered in the products program and a person
    // registered in the people program after the window loaded are offered without a restart.
    void listasLidasAoAbrir() {
        Janela j;
        j.banco.executa("INSERT INTO BancosContas (Descricao) VALUES ('Banco Novo - c/c 9')");
        j.banco.executa("INSERT INTO Unidades (NomeUnidade) VALUES ('placa')");
        comum::CaixaEntrada* banco = j.j().Pagtos()->ComboBanco();
        comum::CaixaEntrada* unidade = j.j().Itens()->ComboC();
        // Procura gives 0 for a name that is not listed and a position from 1 upwards for one that
        // is. The 0 before the opening matters: it shows the list read at the load lacks the
        // account, so the later hit can only come from AbreLista.
        QCOMPARE(banco->Procura("Banco Novo - c/c 9"), 0);
        banco->AbreLista();
        QVERIFY(banco->Procura("Banco Novo - c/c 9") > 0);
        banco->FechaLista();
        unidade->AbreLista();
        QVERIFY(unidade->Procura("placa") > 0);
        unidade->FechaLista();
        // The people lists, each of its kind, from another PC; opened again unchanged, not read again.
        auto outro = j.dados.abre();
        // The kind goes both into the new row's Tipo and into Parte, so each of the four boxes is
        // tested with a person of its own kind.
        for (int tipo = 0; tipo < 4; ++tipo) {
            const QString nome = QStringLiteral("Pessoa Nova %1").arg(tipo);
            outro->executa("INSERT INTO Clientes (Tipo, Nome, Marca) VALUES (?, ?, 0)", {tipo, nome});
            comum::CaixaEntrada* parte = j.j().Parte(tipo);
            // Still missing although the row is already stored: the insert alone does not refresh
            // a box, its opening does.
            QCOMPARE(parte->Procura(nome), 0);
            parte->AbreLista();
            QVERIFY2(parte->Procura(nome) > 0, qPrintable(nome));
            parte->FechaLista();
            // Taken after the opening that had to read. The next opening finds the table
            // unchanged, so the count must stay equal; a box that read at each opening would raise
            // it.
            const int leituras = parte->Leituras();
            parte->AbreLista();
            parte->FechaLista();
            QCOMPARE(parte->Leituras(), leituras);
        }
    }

    void carga_data() {
        // Both rows load the same three purchases. Only DadosEmpresa.Morto differs, and it shows
        // in the title and in the insert and delete commands.
        QTest::addColumn<bool>("morto");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("arquivo vivo") << false << QStringLiteral("Contas a Pagar e Receber");
        QTest::newRow("meses mortos carregados")
            << true << QStringLiteral("Contas a Pagar e Receber   [Arq. Mortos Carregados]");
    }
    // The load ends on the open payables with the first purchase shown and the program's own
    // module entry out of reach; archive months loaded take the editing commands away.
    void carga() {
        QFETCH(bool, morto);
        QFETCH(QString, titulo);
        // The order counts: Base gives the people Compras looks up. The UPDATE inserts nothing, so
        // it relies on DadosEmpresa already having its row in a new database.
        Janela t([morto](BancoDados& b) {
            Base(b);
            Compras(b, 3);
            b.executa(QStringLiteral("UPDATE DadosEmpresa SET Morto = ?"), {morto ? -1 : 0});
        });
        QVERIFY(t.carregou);
        QCOMPARE(t.j().windowTitle(), titulo);
        // TipoConta numbers the views: 1 open receivables, 2 received, 3 open payables, 4 paid.
        // ModoVenda holds for 1 and 2, as visoes checks.
        QCOMPARE(t.j().tela().TipoConta, 3);
        QVERIFY(!t.j().tela().ModoVenda);
        // isHidden reads the widget's own flag and so answers even though this test never shows
        // the window; isVisible would need the window on the screen. Picture 2 belongs to the
        // payables and picture 0 to the receivables.
        QVERIFY(!t.j().Imagem(2)->isHidden());
        QVERIFY(t.j().Imagem(0)->isHidden());
        QCOMPARE(t.status(3), QStringLiteral("Registro 1/3"));
        QCOMPARE(t.status(4), QStringLiteral("Usuário: "));
        QCOMPARE(t.j().Numero()->Texto(), QStringLiteral("NF1"));
        QCOMPARE(t.j().Texto(0)->Texto(), QStringLiteral("Fornecedor A"));
        QCOMPARE(t.j().VrTotal()->ValorMoeda(), comum::Moeda::deInteiro(100));
        QVERIFY(!t.menu().Disponivel(QStringLiteral("ID_Modulo4")));
        // Barra1 is the bar of browsing; the esc test expects it back once an entry is cancelled.
        QVERIFY(t.menu().BarraVisivel(QStringLiteral("Barra1")));
        QVERIFY(!t.menu().BarraVisivel(QStringLiteral("Barra2")));
        QCOMPARE(t.menu().Disponivel(QStringLiteral("ID_Incluir")), !morto);
        QCOMPARE(t.menu().Disponivel(QStringLiteral("ID_Excluir")), !morto);
        // Off in both rows: saving depends on a document being edited, not on the archive months.
        QVERIFY(!t.menu().Disponivel(QStringLiteral("ID_Gravar")));
        // The boxes take one kind each: the two suppliers of Base here, its single client in the
        // next check.
        QCOMPARE(t.j().ComboForne()->Quantidade(), 2);
        QCOMPARE(t.j().ComboCliente()->Quantidade(), 1);
    }

    // A person without a name is damaged data: the program ends with its message.
    void cargaDanificada() {
        Janela t([](BancoDados& b) {
            Base(b);
            // Base's own rows are sound, so the NULL name is the one cause for the load to fail.
            // It sits on a buyer, whose box is filled like the others.
            b.executa(QStringLiteral("INSERT INTO Clientes (Tipo, Nome) VALUES (3, NULL)"));
        });
        QVERIFY(!t.carregou);
        // falsos.mensagens takes the place of the message boxes: it keeps the text and title of
        // each one shown and answers questions from its queue, so a test never waits for a person.
        QCOMPARE(t.falsos.mensagens.ultima().texto,
                 QStringLiteral("Existe erro no banco de dados.\rSolicite ajuda do Adm.Sistema."));
        QCOMPARE(t.falsos.mensagens.ultima().titulo, QStringLiteral("Erro no Arquivo de Dados"));
        QVERIFY(!comum::programa().PrincipalCarregado);
    }

    void numerando_data() {
        QTest::addColumn<int>("compras");
        // The indexes are kept as text and turned into numbers at the click. They follow
        // movimento's order.
        QTest::addColumn<QStringList>("cliques"); // Movimento buttons, by index
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("botoes"); // the six enabled, 1 on
        QTest::addColumn<int>("foco");       // the button with the focus, -1 none of them
        // With no record, and likewise with one, there is nowhere to move: the six buttons are
        // off, none can hold the focus, and -1 skips the focus check.
        QTest::newRow("vista vazia") << 0 << QStringList{} << QStringLiteral("Registro 0/0") << QStringLiteral("000000")
                                     << -1;
        QTest::newRow("um registro") << 1 << QStringList{} << QStringLiteral("Registro 1/1") << QStringLiteral("000000")
                                     << -1;
        // On the first record the backward buttons are off, and the focus is expected on 4, the
        // next one, without a click having been made.
        QTest::newRow("primeiro") << 3 << QStringList{} << QStringLiteral("Registro 1/3") << QStringLiteral("000111")
                                  << 4;
        QTest::newRow("meio") << 3 << QStringList{QStringLiteral("4")} << QStringLiteral("Registro 2/3")
                              << QStringLiteral("111111") << 4;
        // The clicked button 5 goes off on reaching the end, so the focus cannot stay there and is
        // expected on 1, the previous one.
        QTest::newRow("último") << 3 << QStringList{QStringLiteral("5")} << QStringLiteral("Registro 3/3")
                                << QStringLiteral("111000") << 1;
        // Button 4 is off on the last record, so this row tests that the handler itself stops at
        // the end.
        QTest::newRow("próximo no último fica") << 3 << QStringList{QStringLiteral("5"), QStringLiteral("4")}
                                                << QStringLiteral("Registro 3/3") << QStringLiteral("111000") << 1;
        // From 1/3 the clicks lead to 3/3, then 2/3, then 1/3.
        QTest::newRow("anterior e primeiro")
            << 3 << QStringList{QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("0")}
            << QStringLiteral("Registro 1/3") << QStringLiteral("000111") << 4;
    }
    // Position text, the buttons a position allows and the document shown.
    void numerando() {
        QFETCH(int, compras);
        QFETCH(QStringList, cliques);
        QFETCH(QString, texto);
        QFETCH(QString, botoes);
        QFETCH(int, foco);
        Janela t([compras](BancoDados& b) {
            Base(b);
            Compras(b, compras);
        });
        t.j().show();
        // Without an active window QApplication::focusWidget gives null, so the focus check needs
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&t.j()));
        // The handler is called directly; a mouse click on a disabled button would never reach it,
        // and the row that goes past the end would prove nothing.
        for (const QString& c : cliques)
            t.j().Movimento_Click(c.toInt());
        QCOMPARE(t.status(3), texto);
        QCOMPARE(t.movimento(), Bits(botoes.toLatin1().constData()));
        // Compares the button itself, so the focus must be on it and not merely within its group.
        if (foco >= 0) QCOMPARE(QApplication::focusWidget(), t.j().Movimento(foco));
        // Takes the position out of the text: "Registro 2/3" gives "2/3", then 2, and so NF2. This
        // works because Compras numbers by ascending date, the order of the view. "Registro 0/0"
        // gives 0, for which the number box must be empty.
        const int posicao = texto.section(QLatin1Char(' '), 1).section(QLatin1Char('/'), 0, 0).toInt();
        QCOMPARE(t.j().Numero()->Texto(), posicao ? QStringLiteral("NF%1").arg(posicao) : QString());
    }

    // The filter mode's counter names the marked records and the position in the whole view.
    void numerandoFiltro() {
        Janela t([](BancoDados& b) {
            Base(b);
            Compras(b, 3);
        });
        // Switches the filter's buttons on before the state below is set by hand; no filter is run
        // here.
        t.j().MoveFiltroVer(t.j().Pasta(), true);
        t.j().Encontrados = 1;
        t.j().PosicaoFiltro = 1;
        // The one found record stands second in the view. The three fields have to be set before
        // NumerandoRegistro, which builds the text and the buttons from them: 1 found, then
        // position 2 of 3.
        t.j().RegistroAtual = 2;
        t.j().NumerandoRegistro();
        QCOMPARE(t.status(3), QStringLiteral("1 Registro 2/3"));
        // With the only marked record already reached there is no further one, so button 3 is off
        // while 2 stays on.
        QVERIFY(t.j().MoveFiltro(2)->isEnabled());
        QVERIFY(!t.j().MoveFiltro(3)->isEnabled());
    }

    void habilitaModo_data() {
        QTest::addColumn<QString>("visao");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("comboForne");
        QTest::addColumn<bool>("comboCliente");
        QTest::addColumn<bool>("cabecalhoEditavel");
        QTest::addColumn<bool>("gravar");
        // The command names are spelled out once and also serve as what is clicked to reach the
        // view.
        const QString pagar = QStringLiteral("ID_ContasPagar"), receber = QStringLiteral("ID_ContasReceber"),
                      recebidas = QStringLiteral("ID_ContasRecebidas"), pagas = QStringLiteral("ID_ContasPagas");
        QTest::newRow("pagar visualizar") << pagar << QStringLiteral("Visualizar") << false << false << false << false;
        QTest::newRow("pagar inserir") << pagar << QStringLiteral("Inserir") << true << false << true << true;
        QTest::newRow("pagas alterar") << pagas << QStringLiteral("Alterar") << true << false << true << true;
        QTest::newRow("receber alterar") << receber << QStringLiteral("Alterar") << false << true << true << true;
        // The received view is the mixed case: client and seller can be chosen and the save is
        // offered, yet number, total and date stay locked.
        QTest::newRow("recebidas alterar") << recebidas << QStringLiteral("Alterar") << false << true << false << true;
        // Mode names are matched with their exact letters. "inserir" is no known mode, so the
        // window stays as it was when browsing.
        QTest::newRow("letra trocada nada muda")
            << pagar << QStringLiteral("inserir") << false << false << false << false;
    }
    // Which header fields a mode opens in each view: an open receivable's header is edited like a
    // purchase's, a received one's stays locked.
    void habilitaModo() {
        QFETCH(QString, visao);
        QFETCH(QString, modo);
        QFETCH(bool, comboForne);
        QFETCH(bool, comboCliente);
        QFETCH(bool, cabecalhoEditavel);
        QFETCH(bool, gravar);
        Janela t([](BancoDados& b) {
            Base(b);
            Compras(b, 1);
            Venda(b, false);
        });
        // The load already ends on the payables, so only another view needs its click. The paid
        // and received views are empty with this data; that does no harm, because HabilitaModo is
        // called directly and not through a command on a record.
        if (visao != QLatin1String("ID_ContasPagar")) QVERIFY(t.clica(visao));
        t.j().HabilitaModo(modo);
        // The boxes come in pairs: supplier with buyer, client with seller. Texto(0), which shows
        // the name while browsing, gives way to whichever pair is open.
        QCOMPARE(!t.j().ComboForne()->isHidden(), comboForne);
        QCOMPARE(!t.j().ComboComprador()->isHidden(), comboForne);
        QCOMPARE(!t.j().ComboCliente()->isHidden(), comboCliente);
        QCOMPARE(!t.j().ComboVendedor()->isHidden(), comboCliente);
        QCOMPARE(t.j().Texto(0)->isHidden(), comboForne || comboCliente);
        QCOMPARE(!t.j().Numero()->isReadOnly(), cabecalhoEditavel);
        QCOMPARE(!t.j().VrTotal()->isReadOnly(), cabecalhoEditavel);
        QCOMPARE(!t.j().DataDocumento()->Travada(), cabecalhoEditavel);
        QCOMPARE(t.menu().Disponivel(QStringLiteral("ID_Gravar")), gravar);
        QCOMPARE(t.menu().Disponivel(QStringLiteral("ID_Cancelar")), gravar);
        // Browsing and editing commands exclude each other: Visualizar and Editar are on exactly
        // when Gravar and Cancelar are off.
        QCOMPARE(t.menu().Habilitada(QStringLiteral("ID_Visualizar")), !gravar);
        QCOMPARE(t.menu().Habilitada(QStringLiteral("ID_Editar")), !gravar);
    }

    void visoes_data() {
        QTest::addColumn<QString>("visao");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("aba0");
        QTest::addColumn<QString>("muda0");
        QTest::addColumn<QString>("muda1");
        QTest::addColumn<bool>("requisicao");
        // One character for each command, '1' for available. The mask holds for the view and not
        // for its records: the received and paid rows expect Alterar although their views are
        // empty here.
        QTest::addColumn<QString>("comandos"); // Incluir, Alterar, Excluir
        QTest::addColumn<QString>("numero");
        // The only row with a record, the open order, so it alone has a number and a total to
        // check. A receivable can be entered and altered here but not deleted.
        QTest::newRow("a receber") << QStringLiteral("ID_ContasReceber") << 1
                                   << QStringLiteral("Cliente e &Forma de Pagamento") << QStringLiteral("Cliente")
                                   << QStringLiteral("Nº do Pedido") << false << QStringLiteral("110")
                                   << QStringLiteral("PAA-0001");
        QTest::newRow("recebidas") << QStringLiteral("ID_ContasRecebidas") << 2
                                   << QStringLiteral("Cliente e &Forma de Pagamento") << QStringLiteral("Cliente")
                                   << QStringLiteral("Nº do Pedido") << false << QStringLiteral("010") << QString();
        // The requisition caption and box belong to purchases and must be shown again in this
        // view.
        QTest::newRow("pagas") << QStringLiteral("ID_ContasPagas") << 4
                               << QStringLiteral("Fornecedor e &Forma de Pagamento") << QStringLiteral("Fornecedor")
                               << QStringLiteral("N.F. ou Docum.") << true << QStringLiteral("011") << QString();
    }
    // The view switch relabels the window for a sale or a purchase and sets what each view allows.
    void visoes() {
        QFETCH(QString, visao);
        QFETCH(int, tipo);
        QFETCH(QString, aba0);
        QFETCH(QString, muda0);
        QFETCH(QString, muda1);
        QFETCH(bool, requisicao);
        QFETCH(QString, comandos);
        QFETCH(QString, numero);
        Janela t([](BancoDados& b) {
            Base(b);
            Compras(b, 1);
            Venda(b, false);
        });
        // The switch goes through the command, so the loading of the view is tested together with
        // the captions.
        QVERIFY(t.clica(visao));
        QCOMPARE(t.j().tela().TipoConta, tipo);
        // Holds for the sale views 1 and 2 and fails for the purchase views 3 and 4.
        QCOMPARE(t.j().tela().ModoVenda, tipo <= 2);
        QCOMPARE(t.j().Pasta()->tabText(0), aba0);
        QCOMPARE(t.j().Muda(0)->text(), muda0);
        QCOMPARE(t.j().Muda(1)->text(), muda1);
        // Caption and box are checked together, since one left without the other would confuse the
        // reader of the window.
        QCOMPARE(!t.j().Muda(3)->isHidden(), requisicao);
        QCOMPARE(!t.j().Texto(5)->isHidden(), requisicao);
        QCOMPARE(t.menu().Disponivel(QStringLiteral("ID_Incluir")), comandos[0] == QLatin1Char('1'));
        QCOMPARE(t.menu().Disponivel(QStringLiteral("ID_Alterar")), comandos[1] == QLatin1Char('1'));
        QCOMPARE(t.menu().Disponivel(QStringLiteral("ID_Excluir")), comandos[2] == QLatin1Char('1'));
        QCOMPARE(t.j().Numero()->Texto(), numero);
        if (tipo == 1) // shown with freight and increase, less the discount
            QCOMPARE(t.j().VrTotal()->ValorMoeda(), comum::Moeda::deInteiro(1030));
    }

    // The picture: hover gives its highlighted look and hint once; a click swaps to the other side.
    void imagem() {
        // There is no purchase, so the payables open empty; the 1/1 at the end can only come from
        // the order reached through the click.
        Janela t([](BancoDados& b) {
            Base(b);
            Venda(b, false);
        });
        t.j().LimpaBotao();
        // The signal is emitted directly, with no mouse to move. Picture 3 is the highlighted look
        // of picture 2, and exactly one of them may be shown.
        Q_EMIT t.j().Imagem(2)->passou();
        QVERIFY(!t.j().Imagem(3)->isHidden());
        QVERIFY(t.j().Imagem(2)->isHidden());
        QCOMPARE(t.status(1), QStringLiteral("Se clicar este botão você mudará para Contas à Receber"));
        // Counted after the first hover. The second one, over the already highlighted picture,
        // must add nothing.
        const int sons = static_cast<int>(t.sons().size());
        Q_EMIT t.j().Imagem(3)->passou();
        QCOMPARE(t.sons().size(), sons); // no second hover sound
        // The click goes to picture 3 because that is the one under the pointer after a hover. The
        // switched window then shows picture 0, the plain look for the receivables.
        Q_EMIT t.j().Imagem(3)->apertou(Qt::LeftButton);
        QCOMPARE(t.j().tela().TipoConta, 1);
        QVERIFY(!t.j().Imagem(0)->isHidden());
        QCOMPARE(t.status(3), QStringLiteral("Registro 1/1"));
    }

    // Esc cancels an entry and the program stays; while browsing it closes at once, asking nothing.
    void esc() {
        Janela t([](BancoDados& b) {
            Base(b);
            Compras(b, 2);
        });
        QVERIFY(t.clica("ID_Incluir"));
        // The entry counts as one more position after the two stored purchases, before anything is
        // written.
        QCOMPARE(t.status(3), QStringLiteral("Registro 3/3"));
        QCOMPARE(t.status(1), QStringLiteral("Inserindo novo registro"));
        t.esc();
        QVERIFY(!t.j().tela().Editando());
        // The editing state is held both by the window's tela() and by the global programa(); a
        // cancel has to reset the two, or the next step would still take the window for inserting.
        QVERIFY(!comum::programa().EstaInserindo);
        QCOMPARE(t.status(3), QStringLiteral("Registro 1/2"));
        QVERIFY(t.menu().BarraVisivel(QStringLiteral("Barra1")));
        QVERIFY(comum::programa().PrincipalCarregado);
        // Counted after the cancel, so the comparison below covers the second Esc alone: the same
        // key, now while browsing, closes with no question.
        const int mensagens = static_cast<int>(t.mensagens().size());
        t.esc();
        QCOMPARE(t.mensagens().size(), mensagens);
        QVERIFY(!comum::programa().PrincipalCarregado);
    }

    void fechandoEditando_data() {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("fecha");
        QTest::newRow("não: continua editando") << int(comum::vb::No) << false;
        QTest::newRow("sim: sai sem gravar") << int(comum::vb::Yes) << true;
    }
    // Closing while a document is entered asks first; nothing of it is ever written.
    void fechandoEditando() {
        QFETCH(int, resposta);
        QFETCH(bool, fecha);
        Janela t([](BancoDados& b) {
            Base(b);
            Compras(b, 1);
        });
        QVERIFY(t.clica("ID_Incluir"));
        t.j().ComboForne()->DefineTexto(QStringLiteral("Fornecedor A"));
        // The answer must wait in the queue before close(), because the question is asked and
        // answered inside that call.
        t.falsos.mensagens.respostas.enqueue(resposta);
        // close() returns whether the window accepted to close, so it has to agree with the answer
        // given.
        QCOMPARE(t.j().close(), fecha);
        QCOMPARE(t.falsos.mensagens.ultima().texto, QStringLiteral("Quer sair do programa?"));
        QCOMPARE(t.falsos.mensagens.ultima().titulo, QStringLiteral("Finalizando"));
        QCOMPARE(t.j().tela().Editando(), !fecha);
        QCOMPARE(comum::programa().PrincipalCarregado, !fecha);
        // The one row is the purchase put in by Compras; the entry with its typed supplier must
        // not be counted.
        if (!fecha) QCOMPARE(t.conta("SELECT COUNT(*) FROM Compra"), 1);
    }

    void verificaDados_data() {
        QTest::addColumn<QString>("forne");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("comprador");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("foco");
        const QString f = QStringLiteral("Fornecedor A"), c = QStringLiteral("Comprador B");
        // With everything blank the supplier is reported first. The later rows fill in one more
        // field at a time, which fixes the order: number, then value, then buyer.
        QTest::newRow("sem fornecedor, e o resto") << QString() << QString() << QString() << QString() << QString()
                                                   << QStringLiteral("Nome em Branco") << QStringLiteral("ComboForne");
        // Two spaces count as no number. The value is blank as well, which shows that the number
        // is looked at before it.
        QTest::newRow("sem número") << f << QStringLiteral("  ") << QStringLiteral("01-09-2009") << QString() << c
                                    << QStringLiteral("Número documento em branco") << QStringLiteral("TextoF1");
        // A date box holding no date comes first, whatever else is missing.
        QTest::newRow("sem número, 31 de fevereiro")
            << f << QStringLiteral("  ") << QStringLiteral("31-02-2009") << QString() << c
            << QStringLiteral("Data inválida") << QStringLiteral("TextoF2");
        QTest::newRow("31 de fevereiro") << f << QStringLiteral("N1") << QStringLiteral("31-02-2009") << QString()
                                         << QString() << QStringLiteral("Data inválida") << QStringLiteral("TextoF2");
        QTest::newRow("sem valor: foco nas observações")
            << f << QStringLiteral("N1") << QStringLiteral("01-09-2009") << QString() << QString()
            << QStringLiteral("Valor incorreto") << QStringLiteral("TextoF3");
        // The value "0" gets past the value check here, so the missing buyer is what is left to
        // report.
        QTest::newRow("sem comprador") << f << QStringLiteral("N1") << QStringLiteral("01-09-2009")
                                       << QStringLiteral("0") << QString()
                                       << QStringLiteral("Nome do Comprador em branco")
                                       << QStringLiteral("ComboComprador");
        // A blank value is refused but a typed zero is accepted; the check is for something
        // entered, not for an amount above zero.
        QTest::newRow("valor zero passa") << f << QStringLiteral("N1") << QStringLiteral("01-09-2009")
                                          << QStringLiteral("0") << c << QString() << QString();
    }
    // The checks before a save run in their order and stop at the first, which keeps the focus.
    void verificaDados() {
        QFETCH(QString, forne);
        QFETCH(QString, numero);
        QFETCH(QString, data);
        QFETCH(QString, valor);
        QFETCH(QString, comprador);
        QFETCH(QString, titulo);
        QFETCH(QString, foco);
        Janela t;
        t.j().show();
        QVERIFY(QTest::qWaitForWindowActive(&t.j()));
        // The insert command comes before the texts: it opens the header's boxes, and what is
        // typed next belongs to the new document.
        QVERIFY(t.clica("ID_Incluir"));
        t.j().ComboForne()->DefineTexto(forne);
        t.j().Numero()->DefineTexto(numero);
        t.j().DataDocumento()->DefineTexto(data);
        t.j().VrTotal()->DefineTexto(valor);
        t.j().ComboComprador()->DefineTexto(comprador);
        // Starts on another tab on purpose. A refusal must bring tab 0 to the front, where the
        // header is, while a pass must leave tab 2 as it was.
        t.j().Pasta()->DefineAtual(2);
        const int antes = static_cast<int>(t.mensagens().size());
        QCOMPARE(t.j().VerificaDados(), titulo.isEmpty());
        if (titulo.isEmpty()) {
            QCOMPARE(t.mensagens().size(), antes);
            QCOMPARE(t.j().Pasta()->Atual(), 2);
            return;
        }
        // Exactly one more message, even in rows where several fields are missing: the checks end
        // at the first failure.
        QCOMPARE(t.mensagens().size(), antes + 1);
        QCOMPARE(t.falsos.mensagens.ultima().titulo, titulo);
        QCOMPARE(t.j().Pasta()->Atual(), 0);
        // The focus may lie in an editor inside the named box, so the search climbs from the
        // focused widget through its parents. It ends at the box called foco, or at null when the
        // focus is somewhere else, and then the check fails with the expected name.
        QWidget* focado = QApplication::focusWidget();
        while (focado && focado->objectName() != foco)
            focado = focado->parentWidget();
        QVERIFY2(focado, qPrintable(foco));
    }

    // A new purchase's number already entered for its supplier is pointed out on leaving the
    // number; a name with an apostrophe is just a name.
    void duplicado_data() {
        QTest::addColumn<QString>("forne");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("avisa");
        QTest::newRow("mesmo fornecedor e número") << QStringLiteral("Fornecedor A") << QStringLiteral("NF2") << true;
        QTest::newRow("outro fornecedor") << QStringLiteral("Fornecedor O'Neil") << QStringLiteral("NF2") << false;
        QTest::newRow("outro número") << QStringLiteral("Fornecedor A") << QStringLiteral("NF9") << false;
    }
    void duplicado() {
        QFETCH(QString, forne);
        QFETCH(QString, numero);
        QFETCH(bool, avisa);
        Janela t([](BancoDados& b) {
            Base(b);
            // The stored purchases are settled, so they are not among the open payables on the
            // screen. The warning therefore has to come from the table and not from the records in
            // view.
            Compras(b, 2, true);
        });
        QVERIFY(t.clica("ID_Incluir"));
        t.j().ComboForne()->DefineTexto(forne);
        t.j().Numero()->DefineTexto(numero);
        const int antes = static_cast<int>(t.mensagens().size());
        // The check hangs on leaving the number box, so the supplier must be filled in before this
        // signal.
        Q_EMIT t.j().Numero()->perdeuFoco();
        QCOMPARE(t.mensagens().size(), antes + (avisa ? 1 : 0));
        if (avisa) {
            QCOMPARE(t.falsos.mensagens.ultima().texto, QStringLiteral("Fornecedor e número de documento já lançados"));
            QCOMPARE(t.falsos.mensagens.ultima().titulo, QStringLiteral("Operação já Lançada"));
        }
    }

    // A party name not in its list opens the quick entry for it: cancelled, the box keeps the focus
    // and a save naming nobody registered never happens; confirmed, the person is there and listed.
    void parteDesconhecida() {
        Janela t;
        QVERIFY(t.clica("ID_Incluir"));
        QString titulo;
        // Set up before the signal, since the dialog runs modally inside it and the lines after it
        // wait until it is closed. If no dialog appears the title stays empty and the comparison
        // below fails.
        comum::teste::QuandoModal([&titulo](QWidget* w) {
            titulo = w ? w->windowTitle() : QString();
            if (w) w->close();
        });
        t.j().ComboForne()->DefineTexto(QStringLiteral("Ninguém"));
        Q_EMIT t.j().ComboForne()->perdeuFoco();
        QCOMPARE(titulo, QStringLiteral("Inserir Fornecedor"));
        QCOMPARE(t.conta("SELECT COUNT(*) FROM Clientes WHERE Nome = 'Ninguém'"), 0);
        // Cancelling neither registers the person nor clears the typed name.
        QCOMPARE(t.j().ComboForne()->Texto(), QStringLiteral("Ninguém"));
        comum::teste::QuandoModal([](QWidget* w) {
            // The cast keeps the click to the quick entry dialog; another modal window would be
            // left alone. Button 0 confirms it.
            if (auto* d = qobject_cast<pagar::NovoForne*>(w)) d->BotaoLinha(0)->click();
        });
        t.j().ComboForne()->DefineTexto(QStringLiteral("Novo O'Brien"));
        Q_EMIT t.j().ComboForne()->perdeuFoco();
        // The kind is 1 because the supplier box opened the dialog. The apostrophe has to survive
        // the insert unchanged.
        QCOMPARE(t.conta("SELECT COUNT(*) FROM Clientes WHERE Nome = 'Novo O''Brien' AND Tipo = 1"), 1);
        QCOMPARE(t.j().ComboForne()->Texto(), QStringLiteral("Novo O'Brien"));
        // The confirmation flag is global, so it must be down again after use; left up, it could
        // be taken for the answer of a later dialog.
        QVERIFY(!comum::programa().FoiConfirmado);
        QStringList lista;
        // Items count from 1 up to and including Quantidade.
        for (int i = 1; i <= t.j().ComboForne()->Quantidade(); ++i)
            lista << t.j().ComboForne()->Item(i);
        QVERIFY(lista.contains(QStringLiteral("Novo O'Brien")));
        // Case and the space at the end are ignored when the name is looked up, and the box takes
        // the registered spelling. No modal answer is set up here, as no dialog is expected.
        t.j().ComboForne()->DefineTexto(QStringLiteral("fornecedor a "));
        Q_EMIT t.j().ComboForne()->perdeuFoco();
        QCOMPARE(t.j().ComboForne()->Texto(), QStringLiteral("Fornecedor A"));
        t.j().Numero()->DefineTexto(QStringLiteral("x1"));
        QCOMPARE(t.j().Numero()->Texto(), QStringLiteral("X1"));
        t.j().DataDocumento()->DefineTexto(QStringLiteral("01-09-2009"));
        t.j().VrTotal()->DefineTexto(QStringLiteral("10"));
        // The buyer box is never left, so the quick entry does not open for it; the save has to
        // find the unknown name itself. The other fields are valid, which lets the save get as far
        // as that check.
        t.j().ComboComprador()->DefineTexto(QStringLiteral("Comprador Sumido"));
        // True means the command ran, not that the document was saved; the lines below tell the
        // refusal.
        QVERIFY(t.clica("ID_Gravar"));
        QCOMPARE(t.falsos.mensagens.ultima().titulo, QStringLiteral("Nome não cadastrado"));
        QVERIFY(t.j().tela().EstaInserindo);
        QCOMPARE(t.conta("SELECT COUNT(*) FROM Compra"), 0);
    }

    // One purchase from its entry to its delete, driven by the commands and the tabs' own controls,
    // with every table it touches read back at each step.
    void percurso() {
        Janela t([](BancoDados& b) {
            Base(b);
            Compras(b, 1);
        });
        QVERIFY(t.clica("ID_Incluir"));
        t.j().ComboForne()->DefineTexto(QStringLiteral("Fornecedor A"));
        t.j().Numero()->DefineTexto(QStringLiteral("NF-10"));
        // Entering the empty date box fills in the current date, which in these tests is
        // 31-08-2009. The saved DataDocumento is compared with it further down.
        Q_EMIT t.j().DataDocumento()->ganhouFoco();
        QCOMPARE(t.j().DataDocumento()->Texto(), QStringLiteral("31-08-2009")); // today, while editing
        t.j().VrTotal()->DefineTexto(QStringLiteral("300"));
        t.j().Texto(3)->DefineTexto(QStringLiteral("compra de cimento"));
        t.j().ComboComprador()->DefineTexto(QStringLiteral("Comprador B"));

        pagar::PainelPagtos* p = t.j().Pagtos();
        // The first click opens an instalment line and the second, after the fields are filled,
        // closes and accepts it. The items panel works the same way. If a field is refused the
        // line stays open, so the check after it prints the messages.
        p->Clique(0);
        Q_EMIT p->TextoV(0)->ganhouFoco();
        // Field 0 is the due date, 1 the date paid and 3 the cheque number. The date paid is what
        // makes this instalment a payment, with a movement in the bank account.
        p->TextoV(0)->DefineTexto(QStringLiteral("10-09-2009"));
        p->TextoV(1)->DefineTexto(QStringLiteral("31-08-2009"));
        p->ComboBanco()->DefineTexto(QStringLiteral("Conta Azul"));
        p->TextoV(3)->DefineTexto(QStringLiteral("000101"));
        // Equal to the total, so the sum of the instalments agrees and the purchase counts as
        // settled.
        p->VrPagto()->DefineTexto(QStringLiteral("300"));
        p->Clique(0);
        QVERIFY2(!p->LinhaAberta(), qPrintable(t.mensagens().join(QLatin1Char('|'))));

        pagar::PainelItens* i = t.j().Itens();
        t.j().Pasta()->DefineAtual(1);
        i->Clique(0);
        i->Combo(0)->DefineTexto(QStringLiteral("Despesas Fornecedores"));
        i->Combo(1)->DefineTexto(QStringLiteral("Fornecedores Insumos"));
        i->Combo(2)->DefineTexto(QStringLiteral("Cimentos"));
        i->Combo(3)->DefineTexto(QStringLiteral("Cimento Teste"));
        i->ComboC()->DefineTexto(QStringLiteral("ton"));
        // 10 units at 30 each give 300, the same as the total and the instalment.
        i->QdeProd()->DefineTexto(QStringLiteral("10"));
        i->CustoU()->DefineTexto(QStringLiteral("30"));
        i->Entregue()->setCheckState(Qt::Checked); // all delivered: the missing delivery comes with it
        i->Clique(0);
        QVERIFY2(!i->LinhaAberta(), qPrintable(t.mensagens().join(QLatin1Char('|'))));
        // One delivery, made by accepting the line with its box checked; no delivery was typed.
        QCOMPARE(t.j().tela().doc.EntregasAtuais.UBound(), 1);

        // Remembers how many messages there were, so a failed save prints only its own.
        const int antes = static_cast<int>(t.mensagens().size());
        QVERIFY(t.clica("ID_Gravar"));
        QVERIFY2(!t.j().tela().Editando(), qPrintable(t.mensagens().mid(antes).join(QLatin1Char('|'))));
        // The code is kept because the delete check searches the other tables by it when the
        // purchase itself is gone.
        const qint64 codigo =
            t.banco.valor(QStringLiteral("SELECT Codigo FROM Compra WHERE NumeroDocumento = 'NF-10'")).toLongLong();
        QVERIFY(codigo > 0);
        // The total is stored as 3000000 ten-thousandths, while Ordalim and BancosControle below
        // hold the same amount as 300. Nobody typed the two flags: the save sets them from an
        // instalment paid in full and an item delivered in full.
        QCOMPARE(
            t.conta("SELECT COUNT(*) FROM Compra WHERE NumeroDocumento = 'NF-10' AND Quitado <> 0 AND Entregue <> 0 "
                    "AND ValorTotal = 3000000 AND DataDocumento = '2009-08-31' AND Historico = 'compra de cimento'"),
            1);
        QCOMPARE(
            t.conta("SELECT COUNT(*) FROM CompraPagamentos WHERE ValorPagto = 3000000 AND NumeroCheque = '000101'"), 1);
        QCOMPARE(t.conta("SELECT COUNT(*) FROM Ordalim WHERE Entrada = 0 AND Valor = 300"), 1);
        QCOMPARE(t.conta("SELECT COUNT(*) FROM BancosControle WHERE Valor = 300"), 1);
        // 1000 less the 300 paid.
        QCOMPARE(t.real("SELECT SaldoAtual FROM BancosContas"), 700.0);
        QCOMPARE(
            t.conta("SELECT COUNT(*) FROM CompraProdutos WHERE QdeComprada = 10 AND QdeEntregue = 10 AND Entregue = 1"),
            1);
        QCOMPARE(t.conta("SELECT COUNT(*) FROM CompraEntregas WHERE QdeEntregue = 10"), 1);
        QCOMPARE(t.real("SELECT Fisico FROM Produtos WHERE NomeProduto = 'Cimento Teste'"), 10.0);
        // Settled and delivered: it left the open payables, which show their first purchase again.
        QCOMPARE(t.status(3), QStringLiteral("Registro 1/1"));

        QVERIFY(t.clica("ID_ContasPagas"));
        // Paid purchases have a view of their own, and NF-10 is the only one there, as NF1 is
        // still open.
        QCOMPARE(t.j().Numero()->Texto(), QStringLiteral("NF-10"));
        QVERIFY(t.clica("ID_Alterar"));
        QCOMPARE(t.status(1), QStringLiteral("Alterando Registro"));
        QCOMPARE(t.j().ComboForne()->Texto(), QStringLiteral("Fornecedor A"));
        t.j().Texto(3)->DefineTexto(QStringLiteral("alterada"));
        QVERIFY(t.clica("ID_Gravar"));
        QVERIFY(!t.j().tela().Editando());
        QCOMPARE(t.conta("SELECT COUNT(*) FROM Compra WHERE Historico = 'alterada'"), 1);
        // Only the notes changed, so the save must not book the payment or the delivery again: one
        // bank movement, still 700 and 10, not 400 and 20.
        QCOMPARE(t.conta("SELECT COUNT(*) FROM BancosControle"), 1);
        QCOMPARE(t.real("SELECT SaldoAtual FROM BancosContas"), 700.0);
        QCOMPARE(t.real("SELECT Fisico FROM Produtos WHERE NomeProduto = 'Cimento Teste'"), 10.0);

        t.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
        QVERIFY(t.clica("ID_Excluir"));
        // The delete shows two messages: the question, now last but one, and then the notice that
        // the view has become empty.
        QCOMPARE(t.falsos.mensagens.mostradas.at(t.mensagens().size() - 2).texto,
                 QStringLiteral("Apaga este Registro?"));
        QCOMPARE(t.falsos.mensagens.ultima().titulo, QStringLiteral("Último Registro"));
        QCOMPARE(t.status(3), QStringLiteral("Registro 0/0"));
        // BancosControle refers to the purchase by CodigoCompra and the other three tables by
        // Codigo. qstrcmp gives 0 for equal texts, so the first choice is taken for every name
        // except BancosControle. Names of tables and columns cannot be bound, so they are put into
        // the text.
        for (const char* tabela : {"CompraPagamentos", "CompraProdutos", "CompraEntregas", "BancosControle"})
            QCOMPARE(t.banco
                         .valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                    .arg(QLatin1String(tabela),
                                         QLatin1String(qstrcmp(tabela, "BancosControle") ? "Codigo" : "CodigoCompra")),
                                {codigo})
                         .toInt(),
                     0);
        QCOMPARE(t.conta("SELECT COUNT(*) FROM Compra WHERE NumeroDocumento = 'NF-10'"), 0);
        QCOMPARE(t.conta("SELECT COUNT(*) FROM Ordalim"), 0);
        // The delete reverses what the save booked: 700 + 300 in the account, and 10 - 10 in stock
        // on the next line.
        QCOMPARE(t.real("SELECT SaldoAtual FROM BancosContas"), 1000.0);
        QCOMPARE(t.real("SELECT Fisico FROM Produtos WHERE NomeProduto = 'Cimento Teste'"), 0.0);
    }

    // Instalments that miss the typed total are never saved: typed above it, below it, or the total
    // typed anew over paid instalments, the save is refused on the instalment tab with the
    // difference named, the focus on its first button, nothing written; put right, it saves.
    void parcelasQueNaoSomam_data() {
        QTest::addColumn<QString>("segunda"); // the second instalment, the first being 200 paid
        QTest::addColumn<QString>("total");   // typed after the instalments
        QTest::addColumn<QString>("lacuna");
        // 200 + 150 = 350 against a total of 300, 50 too much.
        QTest::newRow("typed above") << "150"
                                     << "300"
                                     << "sobram 50,00";
        // 200 + 99,99 = 299,99, one cent short; the comparison may not round such a gap away.
        QTest::newRow("typed below") << "99,99"
                                     << "300"
                                     << "faltam 0,01";
        // 200 + 100 agrees with the 300 typed first; only the later change to 320 opens a gap of
        // 20.
        QTest::newRow("the total typed anew") << "100"
                                              << "320"
                                              << "faltam 20,00";
    }
    void parcelasQueNaoSomam() {
        QFETCH(QString, segunda);
        QFETCH(QString, total);
        QFETCH(QString, lacuna);
        Janela t;
        t.j().show();
        QVERIFY(QTest::qWaitForWindowActive(&t.j()));
        QVERIFY(t.clica("ID_Incluir"));
        t.j().ComboForne()->DefineTexto(QStringLiteral("Fornecedor A"));
        t.j().Numero()->DefineTexto(QStringLiteral("NF-11"));
        t.j().DataDocumento()->DefineTexto(QStringLiteral("31-08-2009"));
        t.j().VrTotal()->DefineTexto(QStringLiteral("300"));
        t.j().ComboComprador()->DefineTexto(QStringLiteral("Comprador B"));
        pagar::PainelPagtos* p = t.j().Pagtos();
        // Opens a line, fills in due date, payment date and amount, and accepts it with the second
        // click. An empty payment date leaves the instalment unpaid.
        const auto parcela = [p](const char* vencto, const char* pago, const QString& valor) {
            p->Clique(0);
            p->TextoV(0)->DefineTexto(QString::fromUtf8(vencto));
            p->TextoV(1)->DefineTexto(QString::fromUtf8(pago));
            p->VrPagto()->DefineTexto(valor);
            p->Clique(0);
        };
        parcela("10-09-2009", "31-08-2009", QStringLiteral("200"));
        parcela("10-10-2009", "", segunda);
        // The lines are accepted even where the sum is already wrong. The sum is tested at the
        // save, since the total can still change after them.
        QVERIFY2(!p->LinhaAberta(), qPrintable(t.mensagens().join(QLatin1Char('|'))));
        t.j().VrTotal()->DefineTexto(total);

        const int contas = t.conta("SELECT COUNT(*) FROM Compra");
        // Leaves the instalment tab, so its return below is the work of the refused save.
        t.j().Pasta()->DefineAtual(1);
        const qsizetype vistas = t.mensagens().size();
        QVERIFY(t.clica("ID_Gravar"));
        QCOMPARE(t.mensagens().size(), vistas + 1);
        QCOMPARE(t.falsos.mensagens.ultima().titulo, QStringLiteral("Parcelas não conferem"));
        const QString texto = t.falsos.mensagens.ultima().texto;
        // The start and the gap are compared and not the whole text, which lets one check serve
        // the three rows.
        QVERIFY2(texto.startsWith(QStringLiteral("A soma das parcelas (")) && texto.contains(lacuna),
                 qPrintable(texto));
        QVERIFY(t.j().tela().EstaInserindo);
        QCOMPARE(t.j().Pasta()->Atual(), 0);
        QCOMPARE(QApplication::focusWidget(), p->BotaoLista(0));
        // The refusal must leave nothing half written: no header without instalments, and no entry
        // in the bank tables for the instalment already marked as paid.
        QCOMPARE(t.conta("SELECT COUNT(*) FROM Compra"), contas);
        QCOMPARE(t.conta("SELECT COUNT(*) FROM CompraPagamentos"), 0);
        QCOMPARE(t.conta("SELECT COUNT(*) FROM Ordalim"), 0);
        QCOMPARE(t.conta("SELECT COUNT(*) FROM BancosControle"), 0);
        QCOMPARE(t.real("SELECT SaldoAtual FROM BancosContas"), 1000.0);

        // The total typed to what the instalments hold: saved as typed.
        t.j().VrTotal()->DefineValor(comum::Moeda::deInteiro(200) + comum::Moeda::deDouble(comum::NumeroBR(segunda)));
        // The total now set is 350, 299,99 or 300, by row. The same entry is still open, so it can
        // be saved without being typed again.
        QVERIFY(t.clica("ID_Gravar"));
        QVERIFY2(!t.j().tela().Editando(), qPrintable(t.mensagens().join(QLatin1Char('|'))));
        // Both instalments are stored, the unpaid one too.
        QCOMPARE(t.conta("SELECT COUNT(*) FROM CompraPagamentos"), 2);
    }

    // Deleting from the middle shows the purchase that followed it, also when the view was shown
    // from its first dates and the one deleted was their last.
    void excluindoNoMeio() {
        // 200 is more than the five dates there are, so the whole view is shown; with 3 it ends at
        // NF3, the very purchase deleted below.
        for (const int primeiros : {200, 3}) {
            Janela t([](BancoDados& b) {
                Base(b);
                Compras(b, 5);
            });
            t.j().PrimeirosDaVisao = primeiros;
            // The window has already loaded with its own limit, so the view has to be built again
            // for the new one to count.
            t.j().OrdenarVisao();
            t.j().Movimento_Click(4);
            // Two steps forward from NF1 reach NF3. Once it is deleted NF1, NF2, NF4 and NF5
            // remain, so position 3 of 4 is NF4, with either limit.
            t.j().Movimento_Click(4);
            t.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
            QVERIFY(t.clica("ID_Excluir"));
            QCOMPARE(t.status(3), QStringLiteral("Registro 3/4"));
            QCOMPARE(t.j().Numero()->Texto(), QStringLiteral("NF4"));
            // A No must leave the four purchases alone.
            t.falsos.mensagens.respostas.enqueue(comum::vb::No);
            QVERIFY(t.clica("ID_Excluir"));
            QCOMPARE(t.conta("SELECT COUNT(*) FROM Compra"), 4);
        }
    }

    // An item whose chart row another program deleted is named when its purchase is shown.
    void itemSemConta() {
        Janela t([](BancoDados& b) {
            Base(b);
            Compras(b, 1);
            // The code 999999 matches no existing row. The SELECT runs over Compra, so the item is
            // tied to the single purchase that Compras made, whatever its code.
            b.executa(QStringLiteral("INSERT INTO CompraProdutos (Codigo, Produto, CodigoProduto, QdeComprada) "
                                     "SELECT Codigo, 0, 999999, 1 FROM Compra"));
        });
        // The missing item is reported but does not stop the load, unlike the nameless person in
        // cargaDanificada.
        QVERIFY(t.carregou);
        QVERIFY2(t.mensagens().contains(QStringLiteral("não encontrei item")),
                 qPrintable(t.mensagens().join(QLatin1Char('|'))));
    }

    // A purchase deleted on another PC while it was being altered: the save says so, writes nothing
    // and leaves the edit for the view as it is now.
    void alteradaApagadaPorOutro() {
        Janela t([](BancoDados& b) {
            Base(b);
            Compras(b, 2);
        });
        QVERIFY(t.clica("ID_Alterar"));
        // Run on the test's own connection while the window holds NF1 in editing; the window
        // learns of it only when it saves.
        t.banco.executa(QStringLiteral("DELETE FROM Compra WHERE NumeroDocumento = 'NF1'"));
        t.j().Texto(3)->DefineTexto(QStringLiteral("alterada"));
        QVERIFY(t.clica("ID_Gravar"));
        QCOMPARE(t.falsos.mensagens.ultima().texto, QStringLiteral("Este documento foi excluído em outro computador.\r"
                                                                   "As alterações não foram gravadas."));
        QVERIFY(!t.j().tela().Editando());
        // NF2 is now the only purchase left, so it is shown first. The text typed for NF1 must
        // neither bring that row back nor end up in NF2.
        QCOMPARE(t.status(3), QStringLiteral("Registro 1/1"));
        QCOMPARE(t.j().Numero()->Texto(), QStringLiteral("NF2"));
        QCOMPARE(t.conta("SELECT COUNT(*) FROM Compra"), 1);
        QCOMPARE(t.conta("SELECT COUNT(*) FROM Compra WHERE Historico = 'alterada'"), 0);
    }

    // A purchase another PC saved while it was being altered here (an instalment paid there): the save
    // is refused, nothing of this screen is written, and the purchase is shown as stored now.
    void alteradaPorOutro() {
        Janela t([](BancoDados& b) {
            Base(b);
            Compras(b, 2);
        });
        QVERIFY(t.clica("ID_Alterar"));
        // Changes the same column that is edited here, so the check on Texto(3) tells clearly
        // which of the two texts is shown and stored.
        t.banco.executa(QStringLiteral("UPDATE Compra SET Historico = 'do outro PC' WHERE NumeroDocumento = 'NF1'"));
        t.j().Texto(3)->DefineTexto(QStringLiteral("alterada"));
        QVERIFY(t.clica("ID_Gravar"));
        QCOMPARE(t.falsos.mensagens.ultima().texto,
                 QStringLiteral("Este documento foi alterado em outro computador ou programa.\r"
                                "As alterações não foram gravadas."));
        QVERIFY(!t.j().tela().Editando());
        QCOMPARE(t.j().Numero()->Texto(), QStringLiteral("NF1"));
        QCOMPARE(t.j().Texto(3)->Texto(), QStringLiteral("do outro PC"));
        QCOMPARE(t.conta("SELECT COUNT(*) FROM Compra WHERE Historico = 'alterada'"), 0);
    }

    // The header's boxes take no more than their columns hold: a purchase's number and requisition 13,
    // its notes 255; an order's notes are a memo of any length.
    void limitesDoCabecalho() {
        Janela t([](BancoDados& b) {
            Base(b);
            Venda(b, false);
        });
        // Longer than both limits, 13 and 255, so a cut shows in the length.
        const QString longo(300, QLatin1Char('X'));
        QVERIFY(t.clica("ID_Incluir"));
        t.j().Texto(3)->editor()->insert(longo);
        t.j().Texto(5)->editor()->insert(longo);
        t.j().Numero()->insert(longo);
        QCOMPARE(t.j().Texto(3)->Texto().size(), 255);
        QCOMPARE(t.j().Texto(5)->Texto().size(), 13);
        QCOMPARE(t.j().Numero()->Texto().size(), 13);
        // The entry has to be cancelled before the view is switched.
        QVERIFY(t.clica("ID_Cancelar"));
        QVERIFY(t.clica("ID_ContasReceber"));
        QVERIFY(t.clica("ID_Incluir"));
        t.j().Texto(3)->editor()->insert(longo);
        // The same box as before, now without its limit: the length allowed depends on the view
        // and has to be set again when it changes.
        QCOMPARE(t.j().Texto(3)->Texto().size(), 300);
    }

    // A caption's pop-up menu is the browsing one, as over the free area.
    void menuDosRotulos() {
        Janela t;
        t.j().show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.j()));
        // One caption that the view switch rewrites and one found by its object name, so the menu
        // is tested on both sorts.
        for (QLabel* rotulo : {t.j().Muda(0), t.j().findChild<QLabel*>(QStringLiteral("Label1_2"))}) {
            auto entradas = std::make_shared<QStringList>();
            // Set up before the click, since the menu opens while the click is handled. The list
            // is shared with the helper, which fills it as the menu appears.
            comum::teste::QuandoPopup(QString(), entradas);
            QTest::mouseClick(rotulo, Qt::RightButton);
            QVERIFY2(entradas->contains(QStringLiteral("&Incluir")), qPrintable(entradas->join(QLatin1Char('|'))));
        }
    }

    // The window as a user sees it, in every view, browsing and editing, on each tab: nothing cut
    // or overlapping at 1024 x 768 nor at full HD.
    void telas_data() {
        QTest::addColumn<QSize>("tamanho");
        QTest::addColumn<QString>("visao");
        QTest::addColumn<QString>("edicao");
        // Each view is paired with an editing command it allows: received ones cannot be entered,
        // and paid ones only altered or deleted, as visoes checks.
        const QList<QPair<QString, QString>> visoes = {
            {QStringLiteral("ID_ContasPagar"), QStringLiteral("ID_Incluir")},
            {QStringLiteral("ID_ContasReceber"), QStringLiteral("ID_Incluir")},
            {QStringLiteral("ID_ContasRecebidas"), QStringLiteral("ID_Alterar")},
            {QStringLiteral("ID_ContasPagas"), QStringLiteral("ID_Alterar")}};
        // The heights are 30 pixels less than the 768 and 1080 of the screens. Two sizes by four
        // views give eight rows.
        for (const QSize& tamanho : {QSize(1024, 738), QSize(1920, 1050)})
            for (const auto& [visao, edicao] : visoes)
                QTest::newRow(
                    qPrintable(QStringLiteral("%1x%2 %3").arg(tamanho.width()).arg(tamanho.height()).arg(visao)))
                    << tamanho << visao << edicao;
    }
    void telas() {
        QFETCH(QSize, tamanho);
        QFETCH(QString, visao);
        QFETCH(QString, edicao);
        // Gives each view at least one record, since the editing commands and the position check
        // need one: two open purchases, one settled, one open order and one received.
        Janela t([](BancoDados& b) {
            Base(b);
            Compras(b, 2);
            Compras(b, 1, true);
            Venda(b, false);
            Venda(b, true);
        });
        t.j().resize(tamanho);
        t.j().show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.j()));
        if (visao != QLatin1String("ID_ContasPagar")) QVERIFY(t.clica(visao));
        QVERIFY(t.status(3).startsWith(QStringLiteral("Registro 1/")));
        const QString base = QStringLiteral("/tmp/pagar_janela_%1_%2").arg(tamanho.width()).arg(visao.mid(3));
        // Browsing goes first and the editing command second, because the entry stays open for the
        // rest of the test.
        for (const QString& modo : {QString(), edicao}) {
            if (!modo.isEmpty()) QVERIFY(t.clica(modo));
            for (int aba = 0; aba < 3; ++aba) {
                t.j().Pasta()->DefineAtual(aba);
                // Lets the layout finish after the change of tab; measured earlier, the positions
                // could still be the old ones.
                QApplication::processEvents();
                const QString onde = QStringLiteral(" aba %1 %2").arg(aba).arg(modo);
                const QRect fundo = t.j().centralWidget()->rect();
                const QRect pasta = t.j().Pasta()->geometry();
                // The tab widget's geometry is compared with the central widget's own rectangle,
                // which starts at 0,0.
                QVERIFY(fundo.contains(pasta));
                QVERIFY(fundo.contains(t.j().Imagem(2)->geometry()));
                QVERIFY(!t.j().Imagem(2)->geometry().intersects(pasta));
                for (int i = 0; i < 6; ++i)
                    if (t.j().Movimento(i)->isVisible()) QVERIFY(fundo.contains(t.j().Movimento(i)->geometry()));
                // Tab captions whole.
                QTabBar* abas = t.j().Pasta()->tabBar();
                // The & only marks the shortcut letter and takes no width, so it is removed before
                // measuring.
                for (int i = 0; i < abas->count(); ++i)
                    QVERIFY2(abas->tabRect(i).width() >=
                                 abas->fontMetrics().horizontalAdvance(abas->tabText(i).remove(QLatin1Char('&'))),
                             qPrintable(abas->tabText(i) + onde));
                // Every caption and button of the window shows its whole text.
                for (QWidget* w : t.j().centralWidget()->findChildren<QWidget*>()) {
                    // Widgets on the other tabs are not visible and may not be laid out yet, so
                    // their sizes say nothing.
                    if (!w->isVisible()) continue;
                    QString texto;
                    if (auto* l = qobject_cast<QLabel*>(w)) texto = l->text();
                    if (auto* b = qobject_cast<QPushButton*>(w)) texto = b->text();
                    // Only labels and push buttons with text are measured; for other widgets the
                    // text stays empty.
                    if (texto.isEmpty() || !w->sizeHint().isValid()) continue;
                    QVERIFY2(w->width() >= w->minimumSizeHint().width(),
                             qPrintable(w->objectName() + QStringLiteral(" \"") + texto + QStringLiteral("\" cortado") +
                                        onde));
                }
                // The header's fields and captions each have their own place, above the instalments.
                if (aba == 0) {
                    QList<QWidget*> cabecalho;
                    // Direct children only: their geometries share one coordinate system, while a
                    // part inside a composite box is placed relative to that box. The instalment
                    // panel is left out here and compared separately.
                    for (QWidget* w : t.j().Pasta()->widget(0)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                        if (w->isVisible() && w != t.j().Pagtos()) cabecalho << w;
                    const QRect pagtos = t.j().Pagtos()->geometry();
                    for (int i = 0; i < cabecalho.size(); ++i) {
                        QVERIFY2(!cabecalho[i]->geometry().intersects(pagtos),
                                 qPrintable(cabecalho[i]->objectName() + onde));
                        // Starting at i + 1 compares each pair once and never a widget with
                        // itself.
                        for (int k = i + 1; k < cabecalho.size(); ++k)
                            QVERIFY2(!cabecalho[i]->geometry().intersects(cabecalho[k]->geometry()),
                                     qPrintable(cabecalho[i]->objectName() + QLatin1Char('/') +
                                                cabecalho[k]->objectName() + onde));
                    }
                }
                // Keeps a picture of each state, such as /tmp/pagar_janela_1024_ContasPagar_0.png
                // for browsing and the same with _ed_0 for editing.
                t.j().grab().save(base + QStringLiteral("_%1%2.png").arg(modo.isEmpty() ? "" : "ed_").arg(aba));
            }
        }
    }
};

// Supplies main with a QApplication, which the widgets need. The class is declared in a .cpp, so
// its generated moc code has to be included after it.
QTEST_MAIN(TestePagarJanela)
#include "tst_pagar_janela.moc"
