// The stand-alone fabrication order window on a loaded sales window: the load with no, one and
// several orders (counter, navigation buttons, tools), moving through the orders, the command table
// with its texts and sounds, the modes and what each opens, the item entry (kind, line, product and
// unit picks, save, cancel, alter and delete of a line, sorting, last kind and line, the focus and
// today's date), saves with and without item changes, refused saves, deletion and its refusals, a
// cancel that takes no number, the close question, the archive months, the layout, and one pass
// through the commands from the minimum-stock proposal to its save and printout.
#include "core/Numeracao.h"
#include "reports/Documento.h"
#include "tst_vendform_janela.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/EditorLinhas.h"
#include "ui/ListaLinhas.h"
#include "ui/OFAvulsa.h"
#include "ui/Visualiza.h"
#include "ui/VisualizaVisor.h"
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>

using vendas::OFAvulsa;

namespace {

// The codes match the rows that Fixture inserts into Produtos, so a change here must be made in
// its INSERT too. Several tests also spell these codes inside SQL or in the texts of
// itensGravados, such as "102 20 20".
constexpr qint64 Bloco14 = 101, Bloco19 = 102, VigaT = 103, VigaL = 104;

// Product lines 10 "Vigas" and 11 "Blocos" beside the blank database's input lines. Bloco 14
// (unid) is 70 below its minimum, Bloco 19 at it, Viga T (metro) 15 below (free stock -5), Viga L
// 2 below with a unit that does not exist; the input Cimento 25 is below its minimum too.
// `ordens` open stand-alone orders FAA0001..3 (items in storage order: Viga T 10 and Bloco 14 5;
// Bloco 19 8; Viga L 4), then a produced one and one of a sale, which the window never shows.
void Fixture(comum::BancoDados& b, int ordens) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (10, 'Vigas', 0), (11, 'Blocos', 0)");
    // What a product lacks is counted from Disponivel and not from Fisico, and Viga T is there to
    // tell the two apart. Its Fisico of 0 less 5 reserved gives Disponivel -5, so it lacks 10 -
    // (-5) = 15, where Fisico alone would give 10. Unit 99 of Viga L has no row, which gives the
    // text for an unknown unit.
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, Fisico, Reservado, "
              "Disponivel, SemDono, Minimo) VALUES (101, 'Bloco 14', 11, 1, 0, 30, 0, 30, 0, 100), "
              "(102, 'Bloco 19', 11, 1, 0, 50, 0, 50, 0, 50), (103, 'Viga T', 10, 7, 0, 0, 5, -5, 0, 10), "
              "(104, 'Viga L', 10, 99, 0, 0, 0, 0, 0, 2)");
    // This puts an input below its minimum, so that a proposal which forgot to keep to product
    // lines would show one line too many.
    b.executa("UPDATE Produtos SET Minimo = 100 WHERE NomeProduto = 'Cimento 25'");
    // One inner list per order, read below as itens[i - 1], so `ordens` can be at most 3 unless a
    // list is added here.
    const QList<QList<QPair<qint64, double>>> itens = {{{VigaT, 10}, {Bloco14, 5}}, {{Bloco19, 8}}, {{VigaL, 4}}};
    // Inserts one order and returns its key, which the item rows need as NumOrdem. `codigo` 0
    // marks a stand-alone order and another value an order of a sale; Produzido is stored as -1
    // for true. The day falls in August 2009, so order 1 shows the date 01-08-2009.
    const auto ordem = [&b](const QString& numero, int dia, int codigo, bool produzido) {
        b.executa("INSERT INTO VendaOrdemFabrica (Codigo, NumeroDocto, DataEmissao, Produzido) VALUES (?, ?, ?, ?)",
                  {codigo, numero, QDate(2009, 8, dia), produzido ? -1 : 0});
        return b.ultimoCodigo();
    };
    for (int i = 1; i <= ordens; ++i) {
        const qint64 num = ordem(QStringLiteral("FAA000%1").arg(i), i, 0, false);
        // The items are written without raising Reservado in Produtos. Tests that release them
        // therefore compare with the amount read beforehand: deleting order 1 takes Bloco 14 from
        // 0 to -5.
        for (const auto& [produto, qde] : itens[i - 1])
            b.executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar, QdeFalta) "
                      "VALUES (?, ?, ?, 0, ?)",
                      {num, produto, qde, qde});
    }
    // Each of these two orders fails just one condition of the window's list: FAA0009 has Codigo 0
    // but is produced, FAA0008 is not produced but has Codigo 7. They go in last, so the listed
    // orders get the first keys, and producaoRecusa relies on NumOrdem 1 being FAA0001.
    ordem(QStringLiteral("FAA0009"), 20, 0, true);
    ordem(QStringLiteral("FAA0008"), 21, 7, false);
    // The counter holds the last number taken, so each new order in these tests is proposed as
    // FAA-0010, whatever `ordens` is.
    b.executa("UPDATE DadosEmpresa SET UltimaOrdemFabricacao = 'FAA0009'");
}

// One test's whole stage: the sales window on its own database and the order window on top of it.
// OFAvulsa is built on *j.janela, so `j` must stay declared before `o`; members are built in that
// order and destroyed in the reverse one. The helpers drive the window through its buttons and
// commands, and read results both from the screen and from the database.
struct Cena {
    teste::JanelaVendas j;
    std::unique_ptr<OFAvulsa> o;

    // `morto` loads the sales window as an archive month. `mostra` is for tests of focus,
    // visibility or geometry, which need a window really on screen. DadosPadrao runs before
    // Fixture, whose UPDATE statements would change nothing if their rows were not there yet.
    explicit Cena(int ordens = 3, bool morto = false, bool mostra = false)
        : j([ordens](comum::BancoDados& b) {
              teste::DadosPadrao(b);
              Fixture(b, ordens);
          }) {
        // Set before the order window is built and loaded, so that the load already sees the
        // archive month when it decides which commands to open.
        j.janela->MortoCarregado = morto;
        o = std::make_unique<OFAvulsa>(*j.janela);
        o->Carrega();
        // A window that does not become active gives only a warning here; the focus checks of the
        // test itself then decide whether it passes.
        if (mostra) {
            o->show();
            if (!QTest::qWaitForWindowActive(o.get())) qWarning("window not active");
        }
    }
    ~Cena() { o.reset(); }

    comum::BancoDados& banco() const { return j.banco; }
    comum::BarraComandos& menu() const { return *o->Menu(); }
    // A click on a tool the user can reach now; false when it is not.
    bool clica(const char* id) const {
        // Asking Disponivel first keeps a test from starting a command that the user could not
        // reach. Tests that want to reach a closed command on purpose call CliqueFerramenta
        // instead. True means only that the command was started: a save that is refused with a
        // message still returns true.
        const QString i = QString::fromUtf8(id);
        if (!menu().Disponivel(i)) return false;
        menu().Acao(i)->trigger();
        return true;
    }
    // Panel 1 holds the mode or the hint of the command under the mouse, panel 2 the record
    // counter.
    QString status(int painel) const { return o->Status()->texto(painel); }
    // A row is name, unit, quantity, kind, product line and the item's position in VetorProd,
    // separated by tabs. Positions start at 1 because element 0 of VetorProd holds no item. The
    // rows are sorted by product while the positions follow entry, so "Bloco 14 ... 2" can stand
    // above "Viga T ... 1".
    QStringList linhas() const { return o->editor().Linhas(); }
    // "1" enabled, "0" not, per navigation button.
    QString navegacao() const {
        // The digits stand for first, previous, next and last, in that order. At the first of
        // several orders the result is "0011", in the middle "1111" and at the last "1100".
        QString r;
        for (int i = 0; i < 4; ++i)
            r += o->Movimento(i)->isEnabled() ? u'1' : u'0';
        return r;
    }
    int contaLinhas(const char* sql) const { return banco().valor(QString::fromUtf8(sql)).toInt(); }
    // The stored form has no hyphen: FAA0009 here is FAA-0009 on the screen.
    QString contador() const {
        return banco().valor(QStringLiteral("SELECT UltimaOrdemFabricacao FROM DadosEmpresa")).toString();
    }
    // This is the product's total over all orders, so tests read it before an action and check the
    // difference.
    double reservado(qint64 produto) const {
        return banco()
            .valor(QStringLiteral("SELECT Reservado FROM Produtos WHERE CodigoProduto = ?"), {produto})
            .toDouble();
    }
    // Null when no message was shown. The pointer goes into the list of messages, so use it before
    // another message is added or the list is cleared. Tests that dereference it compare
    // ultimoTexto first, which ends the test if there is no message.
    const comum::teste::MensagemMostrada* ultima() const {
        return j.falsos.mensagens.mostradas.isEmpty() ? nullptr : &j.falsos.mensagens.mostradas.last();
    }
    QString ultimoTexto() const { return ultima() ? ultima()->texto : QString(); }
    QString ultimoTitulo() const { return ultima() ? ultima()->titulo : QString(); }

    // A pick of the list entry as the user makes it (the arrow key onto it).
    void escolhe(comum::CaixaEntrada* c, const QString& texto) const {
        // Procura gives a position counted from 1. Selecting the entry before it and pressing Down
        // lands on the wanted one through the keyboard path, so the box reacts as to a user's
        // pick. For "Bloco 19" at position 2, entry 1 is selected first; for position 1 the
        // selection is set to 0.
        const int p = c->Procura(texto);
        QVERIFY2(p > 0, qPrintable(texto));
        c->DefineSelecionado(p - 1);
        QTest::keyClick(c->editor(), Qt::Key_Down);
        QCOMPARE(c->Texto(), texto);
    }
    // "Novo Item", the picks, the quantity and "Gravar Item".
    void novaLinha(const QString& tipo, const QString& linha, const QString& produto, const QString& qde) const {
        // Button 0 opens a line on the first click and saves it on the last, so no line may be
        // open when this is called. The picks must go kind, line, product, because each one fills
        // the list of the next.
        o->BotaoProd(0)->click();
        escolhe(o->Combo(0), tipo);
        escolhe(o->Combo(1), linha);
        escolhe(o->Combo(2), produto);
        o->QdeProd()->DefineTexto(qde);
        o->BotaoProd(0)->click();
    }
    // Ordered by rowid, so the result shows the order in which the save wrote the lines and not
    // the sorted order of the screen. A null QdeFalta becomes "-", which keeps it apart from a
    // stored 0.
    QStringList itensGravados(qint64 NumOrdem) const {
        QStringList r;
        QSqlQuery q = banco().consulta(QStringLiteral("SELECT CodigoProduto, QdeFabricar, QdeFalta FROM VendaFabricar "
                                                      "WHERE NumOrdem = ? ORDER BY rowid"),
                                       {NumOrdem});
        while (q.next())
            r << QStringLiteral("%1 %2 %3")
                     .arg(q.value(0).toString(), q.value(1).toString(),
                          q.value(2).isNull() ? QStringLiteral("-") : q.value(2).toString());
        return r;
    }
};

// The box counts its entries from 1, hence the loop bounds.
QStringList Entradas(const comum::CaixaEntrada* c) {
    QStringList r;
    for (int i = 1; i <= c->Quantidade(); ++i)
        r << c->Item(i);
    return r;
}

// Separators become "-", so that a comparison also fixes where the groups of a menu or tool bar
// are divided.
QStringList Acoes(QWidget* w) {
    QStringList r;
    for (QAction* a : w->actions())
        r << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return r;
}

} // namespace

// Qt Test runs the private slots in the order declared, and each X_data gives the rows for which X
// is repeated. Every test builds its own Cena, so what one writes to the database does not reach
// the next. The longer tests are chains in which a step starts from the state left by the one
// before, so steps can't be moved or dropped freely.
class TstOFAvulsa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void carga_data();
    void carga();
    void navegacao();
    void comandos_data();
    void comandos();
    void bandasEMenus();
    void modos_data();
    void modos();
    void entradaDeItens();
    void focoEData();
    void gravaSemMudarItens();
    void gravaComItemMudado();
    void numeroTomadoPorOutro();
    void recusas_data();
    void recusas();
    void exclusao_data();
    void exclusao();
    void producaoRecusa();
    void semRegistro();
    void fechamento_data();
    void fechamento();
    void pelaJanelaDeVendas();
    void arquivoMorto_data();
    void arquivoMorto();
    void tela();
    void percursoDoEstoqueMinimoAImpressao();
};

// ---- load

void TstOFAvulsa::carga_data() {
    QTest::addColumn<int>("ordens");
    QTest::addColumn<QString>("contador");
    QTest::addColumn<QString>("navegacao");
    QTest::addColumn<bool>("alterar");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QString>("produto"); // the item fields show the first row
    QTest::addRow("nenhuma ordem") << 0 << "Registro 0/0"
                                   << "0000" << false << ""
                                   << "" << QStringList() << "";
    // Fixture stores Viga T first and Bloco 14 second. The screen sorts by name, so the rows
    // change places while their last column keeps 2 and 1.
    const QStringList primeira = {"Bloco 14\tunid\t5\tProduto\tBlocos\t2", "Viga T\tmetro\t10\tProduto\tVigas\t1"};
    // With a single order there is nowhere to move to, so all four buttons are off, just as with
    // none.
    QTest::addRow("uma ordem") << 1 << "Registro 1/1"
                               << "0000" << true << "FAA-0001"
                               << "01-08-2009" << primeira << "Bloco 14";
    QTest::addRow("três ordens") << 3 << "Registro 1/3"
                                 << "0011" << true << "FAA-0001"
                                 << "01-08-2009" << primeira << "Bloco 14";
}

void TstOFAvulsa::carga() {
    QFETCH(int, ordens);
    Cena c(ordens);
    OFAvulsa& o = *c.o;
    QCOMPARE(o.windowTitle(), QStringLiteral("Ordem de Fabricação Avulsa"));
    // The produced order and the sale's order are never listed.
    QCOMPARE(o.TotalRegistros, ordens);
    // QTEST compares the value with the data column of that name, so these names must stay equal
    // to those in carga_data.
    QTEST(c.status(2), "contador");
    QTEST(c.navegacao(), "navegacao");
    QFETCH(bool, alterar);
    QCOMPARE(c.menu().Disponivel("ID_Alterar"), alterar);
    QCOMPARE(c.menu().Disponivel("ID_Excluir"), alterar);
    QVERIFY(c.menu().Disponivel("ID_Incluir"));
    QVERIFY(c.menu().Disponivel("ID_Estoque"));
    QVERIFY(!c.menu().Disponivel("ID_Gravar"));
    QVERIFY(!c.menu().Disponivel("ID_Cancelar"));
    QVERIFY(c.menu().BarraVisivel("Barra1"));
    QVERIFY(!c.menu().BarraVisivel("Barra2"));
    QVERIFY(!o.Movimento(0)->isHidden());
    for (int i = 0; i < 3; ++i)
        QVERIFY(!o.BotaoProd(i)->isEnabled());
    QVERIFY(!o.DataEmissao()->isEnabled());
    QVERIFY(!o.QdeProd()->isEnabled());
    QFETCH(QString, numero);
    // Whether the masked field is empty is judged by its raw text; only when it holds something is
    // the formatted text compared.
    QCOMPARE(o.NumeroDocumento()->TextoBruto().isEmpty() ? QString() : o.NumeroDocumento()->Texto(), numero);
    QTEST(o.DataEmissao()->Texto(), "data");
    QTEST(c.linhas(), "linhas");
    QTEST(o.Combo(2)->Texto(), "produto");
    // The fields below the list show the first row on screen, Bloco 14, although it is the second
    // item of the order.
    if (ordens > 0) {
        QCOMPARE(o.UnidProd()->Texto(), QStringLiteral("unid"));
        QCOMPARE(o.QdeProd()->Texto(), QStringLiteral("5"));
        QCOMPARE(o.Combo(0)->Texto(), QStringLiteral("Produto"));
        QCOMPARE(o.Combo(1)->Texto(), QStringLiteral("Blocos"));
        // The stored copy is what the save compares with.
        QCOMPARE(o.VetorProd, o.VetorGuardado);
        QCOMPARE(o.VetorProd.value(1).CodigoProduto, VigaT);
    }
}

void TstOFAvulsa::navegacao() {
    // The expected screen after one press of a button. The steps add up: from order 1 they go to
    // 2, to 3, stay at 3, then back to 2, to 1 and stay at 1. The third and the last step press
    // beyond an end and must leave everything as it was.
    struct Passo {
        int botao;
        const char* contador;
        const char* botoes;
        const char* numero;
        const char* primeiraLinha;
    };
    const Passo passos[] = {
        {2, "Registro 2/3", "1111", "FAA-0002", "Bloco 19\tunid\t8\tProduto\tBlocos\t1"},
        {3, "Registro 3/3", "1100", "FAA-0003", "Viga L\tUnidade não encontrada\t4\tProduto\tVigas\t1"},
        {2, "Registro 3/3", "1100", "FAA-0003", "Viga L\tUnidade não encontrada\t4\tProduto\tVigas\t1"},
        {1, "Registro 2/3", "1111", "FAA-0002", "Bloco 19\tunid\t8\tProduto\tBlocos\t1"},
        {0, "Registro 1/3", "0011", "FAA-0001", "Bloco 14\tunid\t5\tProduto\tBlocos\t2"},
        {1, "Registro 1/3", "0011", "FAA-0001", "Bloco 14\tunid\t5\tProduto\tBlocos\t2"},
    };
    Cena c(3, false, true);
    for (const Passo& p : passos) {
        // Cleared for each step, so the click sound found below was made by this step and not by
        // an earlier one.
        c.j.falsos.sons.tocados.clear();
        // The handler is called directly because click() on a disabled QPushButton does nothing,
        // and the steps beyond either end have to reach the handler.
        c.o->Movimento_Click(p.botao);
        QCOMPARE(c.status(2), QString::fromUtf8(p.contador));
        QCOMPARE(c.navegacao(), QString::fromUtf8(p.botoes));
        QCOMPARE(c.o->NumeroDocumento()->Texto(), QString::fromUtf8(p.numero));
        QCOMPARE(c.linhas().value(0), QString::fromUtf8(p.primeiraLinha));
        QVERIFY(c.j.sons().join(u' ').contains(QStringLiteral("mousecli.wav")));
    }
    // At the last order the focus waits on "registro anterior", at the first on "próximo registro".
    c.o->Movimento_Click(3);
    // At an end the two buttons leading further are disabled and can't hold the focus, so it must
    // pass to one that still works. The check is retried because the focus may settle only after
    // pending events have run.
    QTRY_COMPARE(QApplication::focusWidget(), c.o->Movimento(1));
    c.o->Movimento_Click(0);
    QTRY_COMPARE(QApplication::focusWidget(), c.o->Movimento(2));
    QCOMPARE(c.o->Movimento(0)->toolTip(), QStringLiteral("primeiro registro"));
    QCOMPARE(c.o->Movimento(3)->toolTip(), QStringLiteral("último registro"));

    // With one order every button is off and a click changes nothing.
    Cena um(1);
    um.o->Movimento_Click(2);
    QCOMPARE(um.status(2), QStringLiteral("Registro 1/1"));
    QCOMPARE(um.navegacao(), QStringLiteral("0000"));
}

// ---- commands

void TstOFAvulsa::comandos_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("dica");
    QTest::addColumn<QString>("status"); // empty: the panel is left as it was
    QTest::addRow("incluir") << "ID_Incluir"
                             << "&Incluir"
                             << "Incluir um registro"
                             << "Para incluir uma ordem de fabricação avulsa";
    QTest::addRow("alterar") << "ID_Alterar"
                             << "&Alterar"
                             << "Alterar o registro"
                             << "Para alterar esta ordem de fabricação";
    QTest::addRow("excluir") << "ID_Excluir"
                             << "&Excluir"
                             << "Excluir o registro"
                             << "Para excluir esta ordem de fabricação";
    QTest::addRow("gravar") << "ID_Gravar"
                            << "&Gravar"
                            << "Gravar as alterações"
                            << "Gravar os dados deste registro";
    QTest::addRow("cancelar") << "ID_Cancelar"
                              << "&Cancelar"
                              << "Cancelar as alterações"
                              << "Cancelar as alterações deste registro";
    QTest::addRow("sair") << "ID_Sair"
                          << "&Fechar esta Janela"
                          << "Fechar esta janela"
                          << "Fechando esta janela.";
    QTest::addRow("estoque") << "ID_Estoque"
                             << "&Estoque Mínimo"
                             << "Preencher a Ordem de Fabricação para  estoque mínimo"
                             << "Edita uma Ordem de Fabr. com produtos abaixo do estoque mínimo.";
    QTest::addRow("imprimir") << "ID_Imprimir"
                              << "&Imprimir OF"
                              << "Imprimir esta Ordem de Fabricação"
                              << "";
}

void TstOFAvulsa::comandos() {
    QFETCH(QString, id);
    QFETCH(QString, status);
    Cena c(1);
    QTEST(c.menu().Legenda(id), "legenda");
    QTEST(c.menu().Acao(id)->toolTip(), "dica");
    // A marker text, so that a command without a hint of its own, ID_Imprimir, can be seen to
    // leave the panel alone.
    c.o->Status()->defineTexto(1, QStringLiteral("antes"));
    c.j.falsos.sons.tocados.clear();
    // hover() emits the action's hovered signal without a real mouse, and the hint and the sound
    // both hang on it.
    c.menu().Acao(id)->hover();
    QCOMPARE(c.status(1), status.isEmpty() ? QStringLiteral("antes") : status);
    // Exactly one sound: a handler connected twice would show up here.
    QCOMPARE(c.j.sons().size(), 1);
    QVERIFY(c.j.sons().first().endsWith(QStringLiteral("mousemov.wav")));
}

void TstOFAvulsa::bandasEMenus() {
    Cena c(1);
    QCOMPARE(c.menu().Legenda("ID_Arquivo"), QStringLiteral("&Arquivo"));
    QCOMPARE(c.menu().Legenda("ID_Editar"), QStringLiteral("&Editar"));
    QCOMPARE(c.menu().Legenda("ID_EstoqueMenu"), QStringLiteral("Est&oque"));
    QCOMPARE(Acoes(c.menu().Menu("ID_Arquivo")), (QStringList{"ID_Gravar", "ID_Cancelar", "-", "ID_Sair"}));
    QCOMPARE(Acoes(c.menu().Menu("ID_Editar")), (QStringList{"ID_Incluir", "ID_Alterar", "ID_Excluir"}));
    QCOMPARE(Acoes(c.menu().Menu("ID_EstoqueMenu")), QStringList{"ID_Estoque"});
    QCOMPARE(Acoes(c.menu().Barra("Barra1")),
             (QStringList{"ID_Incluir", "ID_Alterar", "ID_Excluir", "-", "ID_Imprimir", "-", "ID_Sair"}));
    QCOMPARE(Acoes(c.menu().Barra("Barra2")), (QStringList{"ID_Gravar", "-", "ID_Cancelar"}));
    // Every click sounds, also one that does nothing in this mode.
    c.j.falsos.sons.tocados.clear();
    // Called directly, since the save is closed while browsing and clica would refuse it. The
    // command must sound and do nothing else, so no edit may have started afterwards.
    c.o->CliqueFerramenta(QStringLiteral("ID_Gravar"));
    QCOMPARE(c.j.sons().size(), 1);
    QVERIFY(c.j.sons().first().endsWith(QStringLiteral("mousecli.wav")));
    QVERIFY(!comum::programa().Editando());
    QCOMPARE(c.o->Label1(0)->text(), QStringLiteral("tipo - linha - produto"));
    QCOMPARE(c.o->Label1(1)->text(), QStringLiteral("Ordem Fabricação"));
    QCOMPARE(c.o->Label1(2)->text(), QStringLiteral("Emissão"));
    QCOMPARE(c.o->Label1(6)->text(), QStringLiteral("unidade"));
    QCOMPARE(c.o->Label1(7)->text(), QStringLiteral("qde."));
    QCOMPARE(c.o->BotaoProd(0)->toolTip(), QStringLiteral("Inserir lançamento"));
    QCOMPARE(c.o->QdeProd()->toolTip(), QStringLiteral("Quantidade do Produto/Serviço"));
}

// ---- modes

void TstOFAvulsa::modos_data() {
    // For an insertion the counter already includes the order not yet saved, so three stored
    // orders give "Registro 4/4". A plain insertion leaves the date blank, while the minimum-stock
    // proposal fills in the date and three lines: Bloco 14, Viga L and Viga T.
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("inserindo");
    QTest::addColumn<QString>("painel1");
    QTest::addColumn<QString>("painel2");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("linhas");
    QTest::addRow("incluir") << "ID_Incluir" << true << "Inserindo novo registro"
                             << "Registro 4/4"
                             << "FAA-0010"
                             << "" << 0;
    QTest::addRow("alterar") << "ID_Alterar" << false << "Alterando Registro"
                             << "Registro 1/3"
                             << "FAA-0001"
                             << "01-08-2009" << 2;
    QTest::addRow("estoque mínimo") << "ID_Estoque" << true << "Inserindo novo registro"
                                    << "Registro 4/4"
                                    << "FAA-0010"
                                    << "31-08-2009" << 3;
}

void TstOFAvulsa::modos() {
    QFETCH(QString, id);
    QFETCH(bool, inserindo);
    Cena c(3);
    // Counts all orders, also the produced one and that of the sale, so 5 here. The same total is
    // expected after the cancel.
    const int ordens = c.contaLinhas("SELECT COUNT(*) FROM VendaOrdemFabrica");
    QVERIFY(c.clica(id.toUtf8().constData()));
    QCOMPARE(comum::programa().EstaInserindo, inserindo);
    QCOMPARE(comum::programa().EstaAlterando, !inserindo);
    QTEST(c.status(1), "painel1");
    QTEST(c.status(2), "painel2");
    QTEST(c.o->NumeroDocumento()->Texto(), "numero");
    QTEST(c.o->DataEmissao()->Texto(), "data");
    QTEST(int(c.linhas().size()), "linhas");
    QVERIFY(!c.menu().BarraVisivel("Barra1"));
    QVERIFY(c.menu().BarraVisivel("Barra2"));
    QVERIFY(c.o->Movimento(0)->isHidden());
    for (const char* fechado : {"ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Estoque"})
        QVERIFY2(!c.menu().Disponivel(QString::fromUtf8(fechado)), fechado);
    QVERIFY(c.menu().Disponivel("ID_Gravar"));
    QVERIFY(c.menu().Disponivel("ID_Cancelar"));
    QVERIFY(c.menu().Disponivel("ID_Sair"));
    // All three item buttons open with the order, although in an insertion there is no row yet to
    // alter or delete.
    for (int i = 0; i < 3; ++i)
        QVERIFY(c.o->BotaoProd(i)->isEnabled());
    // The fields open with a line, not with the order.
    for (QWidget* w : std::initializer_list<QWidget*>{c.o->DataEmissao(), c.o->Combo(0), c.o->Combo(1), c.o->Combo(2),
                                                      c.o->UnidProd(), c.o->QdeProd()})
        QVERIFY(!w->isEnabled());
    // Printing only while browsing: its band is hidden, and the command does nothing meanwhile.
    c.o->CliqueFerramenta(QStringLiteral("ID_Imprimir"));

    QVERIFY(c.clica("ID_Cancelar"));
    QVERIFY(!comum::programa().Editando());
    QVERIFY(c.menu().BarraVisivel("Barra1"));
    QVERIFY(!c.menu().BarraVisivel("Barra2"));
    QVERIFY(!c.o->Movimento(0)->isHidden());
    // The cancel returns to the order shown before, also from an insertion, where the counter
    // stood at 4/4.
    QCOMPARE(c.status(2), QStringLiteral("Registro 1/3"));
    QCOMPARE(c.o->NumeroDocumento()->Texto(), QStringLiteral("FAA-0001"));
    QCOMPARE(c.linhas().size(), 2);
    QVERIFY(!c.o->BotaoProd(0)->isEnabled());
    // Nothing written, and no number taken: the next new order shows the same one.
    QCOMPARE(c.contaLinhas("SELECT COUNT(*) FROM VendaOrdemFabrica"), ordens);
    QCOMPARE(c.contador(), QStringLiteral("FAA0009"));
    // Starting a second insertion proves that the first one only proposed its number; had the
    // counter moved on, FAA-0011 would appear.
    QVERIFY(c.clica("ID_Incluir"));
    QCOMPARE(c.o->NumeroDocumento()->Texto(), QStringLiteral("FAA-0010"));
}

// ---- items

void TstOFAvulsa::entradaDeItens() {
    // One order built up from nothing to its save. The items get positions 1 (Bloco 19), 2 and 3
    // (both Bloco 14) in VetorProd, and the later checks on rows and positions depend on that
    // sequence.
    Cena c(0);
    OFAvulsa& o = *c.o;
    QVERIFY(c.clica("ID_Incluir"));
    o.DataEmissao()->DefineTexto(QStringLiteral("15-08-2009"));

    o.BotaoProd(0)->click();
    QCOMPARE(o.BotaoProd(0)->text(), QStringLiteral("Gravar Item"));
    QCOMPARE(o.BotaoProd(1)->text(), QStringLiteral("Cancelar"));
    QVERIFY(o.BotaoProd(2)->isHidden());
    for (QWidget* w : std::initializer_list<QWidget*>{o.DataEmissao(), o.Combo(0), o.Combo(1), o.Combo(2), o.UnidProd(),
                                                      o.QdeProd()})
        QVERIFY(w->isEnabled());
    // Kind, then line, then product: each pick offers only what belongs to the one before.
    c.escolhe(o.Combo(0), QStringLiteral("Insumo"));
    QCOMPARE(Entradas(o.Combo(1)),
             (QStringList{"Aditivos para Concreto", "Agregados", "Cimentos", "Ferragens", "Mãos-de-Obra"}));
    // Changing the kind refills the lines and empties the product list, so no product of the
    // former kind can be left to choose.
    c.escolhe(o.Combo(0), QStringLiteral("Produto"));
    QCOMPARE(Entradas(o.Combo(1)), (QStringList{"Blocos", "Vigas"}));
    QVERIFY(Entradas(o.Combo(2)).isEmpty());
    c.escolhe(o.Combo(1), QStringLiteral("Blocos"));
    QCOMPARE(Entradas(o.Combo(2)), (QStringList{"Bloco 14", "Bloco 19"}));
    c.escolhe(o.Combo(2), QStringLiteral("Bloco 19"));
    QCOMPARE(o.UnidProd()->Texto(), QStringLiteral("unid"));
    QVERIFY(o.QdeProd()->EstaVazio());
    QCOMPARE(o.CodigoEscolhido(), Bloco19);
    // A line and a product another program adds are offered when the lists open.
    c.j.dados.abre()->executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (12, 'Pisos', 0)");
    // The rows go in through a database handle of their own from j.dados, as another program would
    // write them, so the window gets no notice and has to read again.
    c.j.dados.abre()->executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto) "
                              "VALUES (105, 'Bloco 09', 11, 1, 0)");
    for (const auto& [caixa, nome] : {std::pair{o.Combo(1), "Pisos"}, std::pair{o.Combo(2), "Bloco 09"}}) {
        // Opening the list is what reads the entries anew. The refill must not disturb a pick
        // already made, which the check after the loop confirms for Bloco 19.
        caixa->AbreLista();
        QVERIFY2(Entradas(caixa).contains(QLatin1String(nome)), nome);
        caixa->FechaLista();
    }
    QCOMPARE(o.Combo(2)->Texto(), QStringLiteral("Bloco 19"));
    // The extra rows are taken out again because the later check on the product list expects just
    // the two blocks.
    c.j.dados.abre()->executa("DELETE FROM Produtos WHERE CodigoProduto = 105");
    c.j.dados.abre()->executa("DELETE FROM Linhas WHERE CodigoLinha = 12");

    // A blank quantity keeps the line open.
    o.BotaoProd(0)->click();
    QCOMPARE(c.ultimoTexto(),
             QStringLiteral("Falta completar os dados aqui.\rÉ conveniente preenchê-los, ou\rcancelar a operação."));
    QCOMPARE(c.ultimoTitulo(), QStringLiteral("Gravar ou Cancelar"));
    QVERIFY(o.ItemAberto());
    // A quantity of 0 would be a removed line, dropped by the save: refused, the line kept open.
    o.QdeProd()->DefineTexto(QStringLiteral("0"));
    o.BotaoProd(0)->click();
    QCOMPARE(c.ultimoTexto(), QStringLiteral("A quantidade a fabricar deve ser maior que zero."));
    QCOMPARE(c.ultimoTitulo(), QStringLiteral("Quantidade inválida"));
    QCOMPARE(c.ultima()->icone(), int(comum::vb::Information));
    QVERIFY(o.ItemAberto());
    QVERIFY(c.linhas().isEmpty());
    // Only the unused element 0 is there, so a refused line has left no trace in the vector.
    QCOMPARE(o.VetorProd.size(), 1);
    // The field takes a decimal comma, and the vector must hold the number 12.5.
    o.QdeProd()->DefineTexto(QStringLiteral("12,5"));
    o.BotaoProd(0)->click();
    QVERIFY(!o.ItemAberto());
    QCOMPARE(c.linhas(), QStringList{"Bloco 19\tunid\t12,5\tProduto\tBlocos\t1"});
    QCOMPARE(o.VetorProd.value(1).Quantidade, 12.5);
    QCOMPARE(o.VetorProd.value(1).CodigoProduto, Bloco19);

    // The next line starts with the last kind and line; the list stays in product order with the
    // saved row selected.
    o.BotaoProd(0)->click();
    QCOMPARE(o.Combo(0)->Texto(), QStringLiteral("Produto"));
    QCOMPARE(o.Combo(1)->Texto(), QStringLiteral("Blocos"));
    c.escolhe(o.Combo(2), QStringLiteral("Bloco 14"));
    o.QdeProd()->DefineTexto(QStringLiteral("3"));
    o.BotaoProd(0)->click();
    // Bloco 14 was entered second and so has position 2, yet it is sorted to the top. Selecting
    // the saved row therefore means finding it after sorting, here at index 0.
    QCOMPARE(c.linhas(),
             (QStringList{"Bloco 14\tunid\t3\tProduto\tBlocos\t2", "Bloco 19\tunid\t12,5\tProduto\tBlocos\t1"}));
    QCOMPARE(o.ListaProd()->ListIndex(), 0);
    // The same product again is a line of its own.
    c.novaLinha(QStringLiteral("Produto"), QStringLiteral("Blocos"), QStringLiteral("Bloco 14"), QStringLiteral("1"));
    QCOMPARE(c.linhas().size(), 3);

    // "Cancelar" on a new line shows again the row selected before it.
    o.ListaProd()->DefineListIndex(2);
    o.BotaoProd(0)->click();
    o.BotaoProd(1)->click();
    QCOMPARE(o.Combo(2)->Texto(), QStringLiteral("Bloco 19"));
    QVERIFY(o.ListaProd()->Selected(2));
    // With no line open the product list is left empty; the box only shows the name of the
    // selected row.
    QVERIFY(Entradas(o.Combo(2)).isEmpty());

    // "Alterar Item": the row into the fields, its product kept; the row rewritten in place.
    o.BotaoProd(1)->click();
    QVERIFY(o.ItemAberto());
    QCOMPARE(o.QdeProd()->Texto(), QStringLiteral("12,5"));
    QCOMPARE(Entradas(o.Combo(2)), (QStringList{"Bloco 14", "Bloco 19"}));
    o.QdeProd()->DefineTexto(QStringLiteral("20"));
    o.BotaoProd(0)->click();
    // The altered item keeps position 1 and its place in the list, and no new element is added to
    // the vector.
    QCOMPARE(c.linhas().value(2), QStringLiteral("Bloco 19\tunid\t20\tProduto\tBlocos\t1"));
    QCOMPARE(o.VetorProd.value(1).Quantidade, 20.0);
    QCOMPARE(o.VetorProd.value(1).CodigoProduto, Bloco19);

    // Deleting rows 0 and then the new row 0 zeroes the items they held and keeps the third.
    c.j.falsos.mensagens.mostradas.clear();
    o.ListaProd()->DefineListIndex(0);
    o.BotaoProd(2)->click();
    QCOMPARE(c.ultimoTexto(), QStringLiteral("Deseja excluir o lançamento de Bloco 14?"));
    QCOMPARE(c.ultimoTitulo(), QStringLiteral("Exclusão"));
    o.ListaProd()->DefineListIndex(0);
    o.BotaoProd(2)->click();
    QCOMPARE(c.linhas(), QStringList{"Bloco 19\tunid\t20\tProduto\tBlocos\t1"});
    // Element 0 and the three items are still there. A deletion sets the quantity to 0 and does
    // not take the element out, since that would shift the positions which the remaining rows
    // carry in their last column.
    QCOMPARE(o.VetorProd.size(), 4);
    QCOMPARE(o.VetorProd.value(2).Quantidade, 0.0);
    QCOMPARE(o.VetorProd.value(3).Quantidade, 0.0);
    QCOMPARE(o.Combo(2)->Texto(), QStringLiteral("Bloco 19"));

    // Saved: only the live line is written and reserved, by its product.
    const double antes = c.reservado(Bloco19);
    QVERIFY(c.clica("ID_Gravar"));
    QVERIFY(!comum::programa().Editando());
    // The two items with quantity 0 are dropped, so a single row is written. In a new order
    // QdeFalta starts equal to the quantity, hence 20 twice.
    QCOMPARE(c.itensGravados(o.NumOrdem), QStringList{"102 20 20"});
    QCOMPARE(c.reservado(Bloco19), antes + 20);
    // Fixture starts Bloco 14 at 0 reserved, so anything else would mean that a deleted line had
    // been reserved.
    QCOMPARE(c.reservado(Bloco14), 0.0);
    QCOMPARE(c.banco().valor("SELECT DataEmissao FROM VendaOrdemFabrica WHERE NumOrdem = ?", {o.NumOrdem}).toString(),
             QStringLiteral("2009-08-15"));
}

// Another PC saved an order under the proposed number meanwhile: this one takes the next and says so.
void TstOFAvulsa::numeroTomadoPorOutro() {
    Cena c(0);
    OFAvulsa& o = *c.o;
    QVERIFY(c.clica("ID_Incluir"));
    const QString proposto = o.NumeroOrdem;
    // Only the counter is moved, to FAA0010; no order with that number is added. The save must
    // therefore read the counter again and not trust the value it showed when the insertion began.
    c.banco().executa("UPDATE DadosEmpresa SET UltimaOrdemFabricacao = ?", {proposto});
    o.DataEmissao()->DefineTexto(QStringLiteral("15-08-2009"));
    c.novaLinha(QStringLiteral("Produto"), QStringLiteral("Blocos"), QStringLiteral("Bloco 14"), QStringLiteral("2"));
    QVERIFY(c.clica("ID_Gravar"));
    // With the counter at FAA0010 the next number is FAA0011. The window, the message and the
    // stored row must all agree on it, the message in the form with a hyphen.
    const QString gravado = comum::ProximoNumero(proposto, QStringLiteral("F"));
    QCOMPARE(o.NumeroOrdem, gravado);
    QCOMPARE(c.ultimoTexto(), QStringLiteral("O número %1 foi usado em outro computador.\rEste documento foi gravado "
                                             "com o número %2.")
                                  .arg(comum::NumeroFormatado(proposto), comum::NumeroFormatado(gravado)));
    QCOMPARE(c.banco().valor("SELECT NumeroDocto FROM VendaOrdemFabrica WHERE NumOrdem = ?", {o.NumOrdem}).toString(),
             gravado);
}

void TstOFAvulsa::focoEData() {
    Cena c(0, false, true);
    OFAvulsa& o = *c.o;
    QVERIFY(c.clica("ID_Incluir"));
    // Blank until the date field is entered: starting the insertion does not set a date by itself.
    QVERIFY(o.DataEmissao()->Texto().isEmpty());
    // The first line of an order starts at its date, which entering fills with today's.
    o.BotaoProd(0)->click();
    QTRY_COMPARE(QApplication::focusWidget(), o.DataEmissao()->editor());
    QCOMPARE(o.DataEmissao()->Texto(), QStringLiteral("31-08-2009"));
    c.escolhe(o.Combo(0), QStringLiteral("Produto"));
    c.escolhe(o.Combo(1), QStringLiteral("Vigas"));
    c.escolhe(o.Combo(2), QStringLiteral("Viga T"));
    // Leaving the quantity goes on to "Gravar Item".
    o.QdeProd()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(o.QdeProd()));
    QTest::keyClicks(o.QdeProd(), QStringLiteral("7"));
    QTest::keyClick(o.QdeProd(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(o.BotaoProd(0)));
    o.BotaoProd(0)->click();
    QCOMPARE(c.linhas(), QStringList{"Viga T\tmetro\t7\tProduto\tVigas\t1"});
    // With lines, a new one starts at the kind.
    o.BotaoProd(0)->click();
    QTRY_COMPARE(QApplication::focusWidget(), o.Combo(0)->editor());
    // Cancels the new line. The next click on the same button then opens the saved row for
    // altering, which makes the date field available again.
    o.BotaoProd(1)->click();
    // A date typed is kept.
    o.BotaoProd(1)->click();
    o.DataEmissao()->DefineTexto(QStringLiteral("02-09-2009"));
    // The focus has to go elsewhere first, or setFocus on the date would cause no new entry.
    // Entering may fill only a blank date, so the typed one must survive.
    o.Combo(0)->setFocus();
    o.DataEmissao()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), o.DataEmissao()->editor());
    QCOMPARE(o.DataEmissao()->Texto(), QStringLiteral("02-09-2009"));
}

// ---- saves

void TstOFAvulsa::gravaSemMudarItens() {
    Cena c(1);
    OFAvulsa& o = *c.o;
    const qint64 num = o.NumOrdem;
    // Built by a lambda called on the spot, so the list of row keys can be const. It is compared
    // with the keys found after the save.
    const QStringList rowids = [&c, num] {
        QStringList r;
        QSqlQuery q = c.banco().consulta("SELECT rowid FROM VendaFabricar WHERE NumOrdem = ? ORDER BY rowid", {num});
        while (q.next())
            r << q.value(0).toString();
        return r;
    }();
    // Order 1 holds both products, so an unwanted release or reservation of its items would show
    // in one of these amounts.
    const double t = c.reservado(VigaT), b14 = c.reservado(Bloco14);
    QVERIFY(c.clica("ID_Alterar"));
    // A line opened and cancelled changes nothing; the date does.
    o.BotaoProd(1)->click();
    // The date field is open only while a line is, so a line is opened just to reach it.
    // Cancelling that line undoes the line alone, and the date typed meanwhile is kept for the
    // save.
    o.DataEmissao()->DefineTexto(QStringLiteral("03-08-2009"));
    o.BotaoProd(1)->click();
    QVERIFY(c.clica("ID_Gravar"));
    QVERIFY(!comum::programa().Editando());
    // The items equal the copy taken at loading, so the save treats them as unchanged and writes
    // only the order's own data.
    QVERIFY(!o.ItensAlterados);
    QSqlQuery q = c.banco().consulta("SELECT rowid FROM VendaFabricar WHERE NumOrdem = ? ORDER BY rowid", {num});
    QStringList depois;
    while (q.next())
        depois << q.value(0).toString();
    QCOMPARE(depois, rowids);
    QCOMPARE(c.reservado(VigaT), t);
    QCOMPARE(c.reservado(Bloco14), b14);
    // An altered order keeps its own number, so the counter must not move.
    QCOMPARE(c.contador(), QStringLiteral("FAA0009"));
    QCOMPARE(c.banco().valor("SELECT DataEmissao FROM VendaOrdemFabrica WHERE NumOrdem = ?", {num}).toString(),
             QStringLiteral("2009-08-03"));
    QCOMPARE(c.status(2), QStringLiteral("Registro 1/1"));
    QCOMPARE(o.DataEmissao()->Texto(), QStringLiteral("03-08-2009"));
    QCOMPARE(o.NumeroDocumento()->Texto(), QStringLiteral("FAA-0001"));
}

void TstOFAvulsa::gravaComItemMudado() {
    Cena c(3);
    OFAvulsa& o = *c.o;
    const qint64 num = o.NumOrdem;
    const double t = c.reservado(VigaT), b14 = c.reservado(Bloco14);
    QVERIFY(c.clica("ID_Alterar"));
    // Row 1 on the screen is item 1 of the order, stored before Bloco 14. Altering it checks that
    // the window follows the position in the row and not the row index.
    o.ListaProd()->DefineListIndex(1); // Viga T 10
    o.BotaoProd(1)->click();
    o.QdeProd()->DefineTexto(QStringLiteral("12"));
    o.BotaoProd(0)->click();
    QVERIFY(c.clica("ID_Gravar"));
    QVERIFY(o.ItensAlterados);
    // Released 10 and 5, reserved 12 and 5; the rewritten rows have no QdeFalta.
    QCOMPARE(c.reservado(VigaT), t - 10 + 12);
    QCOMPARE(c.reservado(Bloco14), b14);
    // The rows come back in storage order, Viga T before Bloco 14. One changed item causes the
    // whole order to be written again, so the untouched Bloco 14 loses its QdeFalta of 5 as well.
    QCOMPARE(c.itensGravados(num), (QStringList{"103 12 -", "101 5 -"}));
    QCOMPARE(c.status(2), QStringLiteral("Registro 1/3"));
    QCOMPARE(c.linhas().value(1), QStringLiteral("Viga T\tmetro\t12\tProduto\tVigas\t1"));
}

void TstOFAvulsa::recusas_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("linha"); // 0 none, 1 saved, 2 complete but still open, 3 incomplete and open
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("titulo");
    const QString data = QStringLiteral("Data de Emissão incorreta.\rCorrija a data de emissão.");
    const QString falta =
        QStringLiteral("Falta completar os dados aqui.\rÉ conveniente preenchê-los, ou\rcancelar a operação.");
    const QString campo = QStringLiteral("Preencher Campo ou Cancelar");
    // A blank date and an impossible one get the same message. Both rows have a complete saved
    // line, so the date alone is the reason for the refusal.
    QTest::addRow("data em branco") << "" << 1 << data << campo;
    QTest::addRow("data impossível") << "31-02-2009" << 1 << data << campo;
    QTest::addRow("sem nenhuma linha") << "31-08-2009" << 0 << falta << campo;
    // An unfinished open line gives the message for missing data. A complete one gets its own
    // text, because there the user only has to press a button.
    QTest::addRow("linha incompleta em edição") << "31-08-2009" << 3 << falta << campo;
    QTest::addRow("linha completa em edição")
        << "31-08-2009" << 2 << "Tem que teclar o botão Gravar Item\rou Cancelar, para prosseguir."
        << "Teclar Gravar ou Cancelar?";
}

void TstOFAvulsa::recusas() {
    QFETCH(QString, data);
    QFETCH(int, linha);
    Cena c(1);
    OFAvulsa& o = *c.o;
    const int ordens = c.contaLinhas("SELECT COUNT(*) FROM VendaOrdemFabrica");
    const int itens = c.contaLinhas("SELECT COUNT(*) FROM VendaFabricar");
    QVERIFY(c.clica("ID_Incluir"));
    if (linha == 1) c.novaLinha(QStringLiteral("Produto"), QStringLiteral("Vigas"), QStringLiteral("Viga T"), "2");
    if (linha >= 2) {
        // The line is opened but not saved. For case 3 only the kind is picked, which leaves line,
        // product and quantity missing.
        o.BotaoProd(0)->click();
        c.escolhe(o.Combo(0), QStringLiteral("Produto"));
        if (linha == 2) {
            c.escolhe(o.Combo(1), QStringLiteral("Vigas"));
            c.escolhe(o.Combo(2), QStringLiteral("Viga T"));
            o.QdeProd()->DefineTexto(QStringLiteral("2"));
        }
    }
    // Set after any line has been opened, because entering a blank date field fills in today's
    // date and would spoil the row that needs it blank.
    o.DataEmissao()->DefineTexto(data);
    QVERIFY(c.clica("ID_Gravar"));
    QTEST(c.ultimoTexto(), "texto");
    QTEST(c.ultimoTitulo(), "titulo");
    QCOMPARE(c.ultima()->icone(), int(comum::vb::Information));
    QVERIFY(!o.DadosCorretos);
    // Nothing written, nothing lost: the order and its open line stay as typed.
    QVERIFY(comum::programa().EstaInserindo);
    QVERIFY(c.menu().BarraVisivel("Barra2"));
    // Cases 2 and 3 were left with an open line, and the refusal must neither save it nor cancel
    // it.
    QCOMPARE(o.ItemAberto(), linha >= 2);
    QCOMPARE(c.contaLinhas("SELECT COUNT(*) FROM VendaOrdemFabrica"), ordens);
    QCOMPARE(c.contaLinhas("SELECT COUNT(*) FROM VendaFabricar"), itens);
    QCOMPARE(c.contador(), QStringLiteral("FAA0009"));
    if (linha == 2) QCOMPARE(o.Combo(2)->Texto(), QStringLiteral("Viga T"));
}

// ---- deletion

void TstOFAvulsa::exclusao_data() {
    QTest::addColumn<int>("ordens");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QString>("contador");
    QTest::addColumn<QString>("numero");
    // After a deletion the following order takes the place of the deleted one: removing 1 of 3
    // shows FAA-0002 as 1/2, removing 2 shows FAA-0003 as 2/2. Only when the last goes does the
    // window step back, to FAA-0002 as 2/2.
    QTest::addRow("resposta não") << 3 << 1 << int(comum::vb::No) << "Registro 1/3"
                                  << "FAA-0001";
    QTest::addRow("primeira de três") << 3 << 1 << int(comum::vb::Yes) << "Registro 1/2"
                                      << "FAA-0002";
    QTest::addRow("do meio") << 3 << 2 << int(comum::vb::Yes) << "Registro 2/2"
                             << "FAA-0003";
    QTest::addRow("última de três") << 3 << 3 << int(comum::vb::Yes) << "Registro 2/2"
                                    << "FAA-0002";
    QTest::addRow("a única") << 1 << 1 << int(comum::vb::Yes) << "Registro 0/0"
                             << "";
}

void TstOFAvulsa::exclusao() {
    QFETCH(int, ordens);
    QFETCH(int, posicao);
    QFETCH(int, resposta);
    Cena c(ordens);
    OFAvulsa& o = *c.o;
    // The load stands on order 1, so posicao - 1 steps forward reach the order to delete.
    for (int i = 1; i < posicao; ++i)
        o.Movimento_Click(2);
    const qint64 num = o.NumOrdem;
    const double t = c.reservado(VigaT), b14 = c.reservado(Bloco14);
    // Queued before the click, because the question is asked and answered inside it.
    c.j.falsos.mensagens.respostas.enqueue(resposta);
    QVERIFY(c.clica("ID_Excluir"));
    QCOMPARE(c.j.falsos.mensagens.mostradas.value(0).texto, QStringLiteral("Apaga este Registro?"));
    QCOMPARE(c.j.falsos.mensagens.mostradas.value(0).titulo, QStringLiteral("Excluir"));
    // The second button, No, is the default, so a hasty Enter does not delete.
    QCOMPARE(c.j.falsos.mensagens.mostradas.value(0).estilo,
             int(comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton2));
    const bool apagou = resposta == comum::vb::Yes;
    // The condition repeats what the window lists, which leaves out the two extra orders of
    // Fixture.
    QCOMPARE(c.contaLinhas("SELECT COUNT(*) FROM VendaOrdemFabrica WHERE Codigo = 0 AND Produzido = 0"),
             apagou ? ordens - 1 : ordens);
    // The items must go with their order and must all stay if the answer was No; the comparison
    // covers both cases.
    QCOMPARE(c.banco().valor("SELECT COUNT(*) FROM VendaFabricar WHERE NumOrdem = ?", {num}).toInt() == 0, apagou);
    // Only order 1 holds the two products measured above, so the other positions have no amounts
    // to check here.
    if (posicao == 1) {
        // The first order's items are given back.
        QCOMPARE(c.reservado(VigaT), apagou ? t - 10 : t);
        QCOMPARE(c.reservado(Bloco14), apagou ? b14 - 5 : b14);
    }
    QTEST(c.status(2), "contador");
    QFETCH(QString, numero);
    QCOMPARE(o.NumeroDocumento()->TextoBruto().isEmpty() ? QString() : o.NumeroDocumento()->Texto(), numero);
    if (numero.isEmpty()) {
        QVERIFY(c.linhas().isEmpty());
        // Nothing left to print: not the deleted order's number.
        QVERIFY(o.Impressa().NumeroDocumento.isEmpty());
        QVERIFY(!c.menu().Disponivel("ID_Alterar"));
        QVERIFY(!c.menu().Disponivel("ID_Excluir"));
        QCOMPARE(c.navegacao(), QStringLiteral("0000"));
    }
}

void TstOFAvulsa::producaoRecusa() {
    Cena c(1);
    // The production record points to the order by its stored number, and product 103 is Viga T,
    // an item of that order. One such record is enough to close the whole order to changes.
    c.banco().executa("INSERT INTO VendaVedididu (NumRelatorio, CodigoProduto, NumeroDocto, QdeVedididu) "
                      "VALUES (1, 103, 'FAA0001', 2)");
    const QString texto =
        QStringLiteral("Existe produto já produzido desta Ordem.\rPrimeiro exclua a produção, se possível.");
    QVERIFY(c.clica("ID_Alterar"));
    QCOMPARE(c.ultimoTexto(), texto);
    QCOMPARE(c.ultimoTitulo(), QStringLiteral("Não pode ser alterada"));
    QVERIFY(!comum::programa().Editando());
    QVERIFY(c.menu().BarraVisivel("Barra1"));

    // The question comes first and the refusal after it, so even a Yes must leave the order and
    // its two items in place.
    c.j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
    QVERIFY(c.clica("ID_Excluir"));
    QCOMPARE(c.ultimoTexto(), texto);
    QCOMPARE(c.ultimoTitulo(), QStringLiteral("Não pode ser excluida"));
    QCOMPARE(c.contaLinhas("SELECT COUNT(*) FROM VendaFabricar WHERE NumOrdem = 1"), 2);
    QCOMPARE(c.status(2), QStringLiteral("Registro 1/1"));

    // Production recorded while the order was being altered: the save is refused, nothing written.
    c.banco().executa("DELETE FROM VendaVedididu");
    // With the record gone the alteration starts. The next record arrives in the middle of the
    // edit, so the check made at the start no longer holds and the save has to make it again.
    QVERIFY(c.clica("ID_Alterar"));
    c.banco().executa("INSERT INTO VendaVedididu (NumRelatorio, CodigoProduto, NumeroDocto, QdeVedididu) "
                      "VALUES (2, 103, 'FAA0001', 1)");
    c.o->DataEmissao()->DefineTexto(QStringLiteral("09-08-2009"));
    QVERIFY(c.clica("ID_Gravar"));
    QCOMPARE(c.ultimoTitulo(), QStringLiteral("Não pode ser alterada"));
    QCOMPARE(c.banco().valor("SELECT DataEmissao FROM VendaOrdemFabrica WHERE NumOrdem = 1").toString(),
             QStringLiteral("2009-08-01"));
}

void TstOFAvulsa::semRegistro() {
    Cena c(0);
    // Out of reach on screen; called all the same they refuse.
    QVERIFY(!c.menu().Disponivel("ID_Alterar"));
    // Called directly because clica would stop at the closed command. The message has the title of
    // the command that was refused, which tells the two calls apart.
    c.o->CliqueFerramenta(QStringLiteral("ID_Alterar"));
    QCOMPARE(c.ultimoTexto(), QStringLiteral("Não tem nenhum registro"));
    QCOMPARE(c.ultimoTitulo(), QStringLiteral("Alterar"));
    QVERIFY(!comum::programa().Editando());
    c.o->CliqueFerramenta(QStringLiteral("ID_Excluir"));
    QCOMPARE(c.ultimoTexto(), QStringLiteral("Não tem nenhum registro"));
    QCOMPARE(c.ultimoTitulo(), QStringLiteral("Excluir"));
    // A cancelled new order leaves no number behind to be printed.
    QVERIFY(c.clica("ID_Incluir"));
    // The insertion does set a proposed number; without this check the empty number after the
    // cancel would prove nothing.
    QVERIFY(!c.o->NumeroOrdem.isEmpty());
    QVERIFY(c.clica("ID_Cancelar"));
    QVERIFY(c.o->Impressa().NumeroDocumento.isEmpty());
    QVERIFY(c.o->NumeroDocumento()->TextoBruto().isEmpty());
}

// ---- closing

void TstOFAvulsa::fechamento_data() {
    QTest::addColumn<QString>("id"); // what was started before closing; empty: browsing
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("pergunta");
    QTest::addColumn<bool>("fecha");
    // An answer of 0 means that none is queued, as no question is expected while browsing. The
    // other rows cover each way of starting an edit.
    QTest::addRow("navegando") << "" << 0 << false << true;
    QTest::addRow("inserindo, não") << "ID_Incluir" << int(comum::vb::No) << true << false;
    QTest::addRow("inserindo, sim") << "ID_Incluir" << int(comum::vb::Yes) << true << true;
    QTest::addRow("alterando, sim") << "ID_Alterar" << int(comum::vb::Yes) << true << true;
    QTest::addRow("proposta, não") << "ID_Estoque" << int(comum::vb::No) << true << false;
}

void TstOFAvulsa::fechamento() {
    QFETCH(QString, id);
    QFETCH(int, resposta);
    QFETCH(bool, pergunta);
    QFETCH(bool, fecha);
    Cena c(1, false, true);
    const int ordens = c.contaLinhas("SELECT COUNT(*) FROM VendaOrdemFabrica");
    if (!id.isEmpty()) {
        QVERIFY(c.clica(id.toUtf8().constData()));
        // A line still open is ended too.
        c.o->BotaoProd(0)->click();
    }
    // Messages from starting the edit or opening the line are dropped, so whatever is found below
    // comes from the close.
    c.j.falsos.mensagens.mostradas.clear();
    if (resposta) c.j.falsos.mensagens.respostas.enqueue(resposta);
    QVERIFY(c.clica("ID_Sair"));
    QCOMPARE(!c.j.falsos.mensagens.mostradas.isEmpty(), pergunta);
    if (pergunta) {
        QCOMPARE(c.ultimoTexto(), QStringLiteral("Cancelar as alterações deste registro?"));
        QCOMPARE(c.ultimoTitulo(), QStringLiteral("Fechar esta janela"));
        QCOMPARE(c.ultima()->estilo, int(comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton2));
    }
    QCOMPARE(c.o->isVisible(), !fecha);
    // Closed: nothing written and the program's edit flags down; kept: the edit goes on.
    QCOMPARE(comum::programa().Editando(), !fecha);
    // Answering No keeps the open line too, not just the edit. While browsing no line was opened,
    // and the window closes, so the same comparison holds.
    QCOMPARE(c.o->ItemAberto(), !fecha);
    QCOMPARE(c.contaLinhas("SELECT COUNT(*) FROM VendaOrdemFabrica"), ordens);
    QCOMPARE(c.contador(), QStringLiteral("FAA0009"));
}

// The sales window's command opens the window modally and loaded; closing it during an insertion
// (answered Yes) hands the sales window back out of any edit.
void TstOFAvulsa::pelaJanelaDeVendas() {
    Cena c(2);
    // The sales window gets the real vendas::Janelas, so its command builds and runs an order
    // window of its own, apart from the one in Cena.
    c.j.janela->DefineJanelas(std::make_unique<vendas::Janelas>());
    QString titulo, contador, numero;
    bool aberta = false;
    // Registered before the command is started, because that click does not return until the modal
    // window has closed. The callback must close the window itself, or the test would hang. What
    // it sees goes into local variables, to be checked once the click is over.
    teste::QuandoModal([&](QWidget* w) {
        auto* o = qobject_cast<OFAvulsa*>(w);
        if (!o) return;
        aberta = true;
        titulo = o->windowTitle();
        contador = o->Status()->texto(2);
        o->CliqueFerramenta(QStringLiteral("ID_Incluir"));
        numero = o->NumeroDocumento()->Texto();
        // The answer must be waiting before ID_Sair, which asks about the insertion just begun.
        c.j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
        o->CliqueFerramenta(QStringLiteral("ID_Sair"));
    });
    QVERIFY(c.j.clica("ID_OF_Avulsa"));
    QVERIFY(aberta);
    QCOMPARE(titulo, QStringLiteral("Ordem de Fabricação Avulsa"));
    QCOMPARE(contador, QStringLiteral("Registro 1/2"));
    QCOMPARE(numero, QStringLiteral("FAA-0010"));
    QCOMPARE(c.ultimoTexto(), QStringLiteral("Cancelar as alterações deste registro?"));
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!comum::programa().Editando());
    QCOMPARE(c.contador(), QStringLiteral("FAA0009"));
}

// ---- archive months

void TstOFAvulsa::arquivoMorto_data() {
    QTest::addColumn<int>("ordens");
    QTest::addRow("sem ordens") << 0;
    QTest::addRow("com ordens") << 3;
}

void TstOFAvulsa::arquivoMorto() {
    QFETCH(int, ordens);
    Cena c(ordens, true);
    // Run again after the load, a move and a cancel, since each of these sets the commands anew
    // and could open them by mistake.
    const auto fechadas = [&c] {
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
            QVERIFY2(!c.menu().Disponivel(QString::fromUtf8(id)), id);
    };
    fechadas();
    c.o->Movimento_Click(3);
    fechadas();
    // The minimum-stock proposal still starts, and its cancel leaves the three closed.
    QVERIFY(c.clica("ID_Estoque"));
    QVERIFY(comum::programa().EstaInserindo);
    QCOMPARE(c.linhas().size(), 3);
    QVERIFY(c.clica("ID_Cancelar"));
    fechadas();
}

// ---- layout

void TstOFAvulsa::tela() {
    Cena c(1, false, true);
    OFAvulsa& o = *c.o;
    const QSize inicial = o.size();
    // With OFAVULSA_PNG set, pictures of both modes are saved for a look by eye. They have no part
    // in the checks.
    const bool png = qEnvironmentVariableIsSet("OFAVULSA_PNG");
    if (png) o.grab().save(QStringLiteral("/tmp/ofavulsa_navegando.png"));
    o.resize(900, 700);
    QTRY_COMPARE(o.width(), 900);
    QWidget* central = o.Pasta()->parentWidget();
    const QRect p = o.Pasta()->geometry();
    // The panel keeps its 391 by 261 pixels however large the window becomes; only its place
    // changes.
    QCOMPARE(p.size(), QSize(5865 / 15, 3915 / 15));
    // Centred across; the panel and its navigation row centred in the height.
    QVERIFY(qAbs(p.left() - (central->width() - p.width()) / 2) <= 1);
    const int altura = o.Movimento(0)->height();
    QVERIFY(qAbs(p.top() - (central->height() - p.height() - altura) / 2) <= 1);
    for (int i = 0; i < 4; ++i) {
        const QRect b = o.Movimento(i)->geometry();
        QCOMPARE(b.top(), p.bottom() + 1);
        // Integer division sets the places. For a width of 391 the buttons start at 0, 97, 195 and
        // 293, each 97 wide, so a pixel stays free between some of them. QRect::bottom() is the
        // last row inside the panel, hence the + 1 in the check above.
        QCOMPARE(b.left(), p.left() + p.width() * i / 4);
        QCOMPARE(b.width(), p.width() / 4);
    }
    // Every label's text whole.
    for (QLabel* l : o.Pasta()->findChildren<QLabel*>())
        QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width(), qPrintable(l->text()));
    // Whole product names in the item list, its columns inside it: no horizontal scroll bar.
    comum::ListaLinhas* lista = o.ListaProd();
    QVERIFY(lista->ListCount() > 0);
    // The 6 pixels allow for the space around a cell's text, so that a name which just fits is not
    // cut short.
    for (int r = 0; r < lista->ListCount(); ++r)
        QVERIFY2(lista->fontMetrics().horizontalAdvance(lista->ColList(0, r)) + 6 <= lista->columnWidth(0),
                 qPrintable(lista->ColList(0, r)));
    QVERIFY(lista->fontMetrics().horizontalAdvance(QStringLiteral("Bloco armado 120x110 nº2219 XYZ")) + 6 <=
            lista->columnWidth(0));
    // Only visible columns count, as hidden ones take no space and can't bring up the scroll bar.
    int colunas = 0;
    for (int k = 0; k < lista->columnCount(); ++k)
        if (!lista->isColumnHidden(k)) colunas += lista->columnWidth(k);
    QVERIFY2(colunas <= lista->viewport()->width(), qPrintable(QString::number(lista->viewport()->width())));
    // Every control inside the panel, none over another.
    QList<QRect> lugares;
    // Direct children only, because their geometry is in the panel's own coordinates; deeper
    // widgets would be measured against another parent. Each one is compared with those already
    // seen, which covers every pair once.
    for (QWidget* w : o.Pasta()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isHidden()) continue;
        QVERIFY2(o.Pasta()->rect().contains(w->geometry()), qPrintable(w->objectName()));
        for (const QRect& r : std::as_const(lugares))
            QVERIFY2(!r.intersects(w->geometry()), qPrintable(w->objectName()));
        lugares << w->geometry();
    }
    // Editing hides the row, and the panel takes the middle of the whole height.
    QVERIFY(c.clica("ID_Alterar"));
    c.o->BotaoProd(0)->click();
    QVERIFY(qAbs(o.Pasta()->y() - (central->height() - p.height()) / 2) <= 1);
    o.resize(inicial);
    if (png) o.grab().save(QStringLiteral("/tmp/ofavulsa_editando.png"));
}

// ---- the whole road

void TstOFAvulsa::percursoDoEstoqueMinimoAImpressao() {
    Cena c(0);
    OFAvulsa& o = *c.o;
    // Read before anything is started. These three products appear in the proposal, and the save
    // must raise only the two that are left in it.
    const double b14 = c.reservado(Bloco14), vt = c.reservado(VigaT), vl = c.reservado(VigaL);
    QVERIFY(c.clica("ID_Estoque"));
    QCOMPARE(o.NumeroDocumento()->Texto(), QStringLiteral("FAA-0010"));
    QCOMPARE(o.DataEmissao()->Texto(), QStringLiteral("31-08-2009"));
    // Product lines only, by line then product, each with what it lacks.
    const QStringList proposta = {"Bloco 14\tunid\t70\tProduto\tBlocos\t1",
                                  "Viga L\tUnidade não encontrada\t2\tProduto\tVigas\t2",
                                  "Viga T\tmetro\t15\tProduto\tVigas\t3"};
    // The quantities are minimum less available: 100 - 30 = 70, 2 - 0 = 2 and 10 - (-5) = 15.
    // Bloco 19 has 50 of 50 and is left out, and so is Cimento 25, an input.
    QCOMPARE(c.linhas(), proposta);
    QCOMPARE(o.Combo(2)->Texto(), QStringLiteral("Bloco 14"));
    // The proposal's lines are ordinary lines: one removed, one altered to 60, both by their product.
    c.j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
    o.ListaProd()->DefineListIndex(1);
    o.BotaoProd(2)->click();
    QCOMPARE(c.ultimoTexto(), QStringLiteral("Deseja excluir o lançamento de Viga L?"));
    o.ListaProd()->DefineListIndex(0);
    o.BotaoProd(1)->click();
    o.QdeProd()->DefineTexto(QStringLiteral("60"));
    o.BotaoProd(0)->click();
    // Viga T still has position 3 after Viga L is deleted, because the removed item stays in the
    // vector with quantity 0.
    const QStringList ajustada = {"Bloco 14\tunid\t60\tProduto\tBlocos\t1", proposta.value(2)};
    QCOMPARE(c.linhas(), ajustada);

    QVERIFY(c.clica("ID_Gravar"));
    QVERIFY(!comum::programa().Editando());
    // The number is taken only now, at the save; until then the counter stood at FAA0009.
    QCOMPARE(c.contador(), QStringLiteral("FAA0010"));
    const qint64 num = o.NumOrdem;
    QCOMPARE(c.banco()
                 .valor("SELECT NumeroDocto FROM VendaOrdemFabrica WHERE NumOrdem = ? AND Codigo = 0", {num})
                 .toString(),
             QStringLiteral("FAA0010"));
    QCOMPARE(c.itensGravados(num), (QStringList{"101 60 60", "103 15 15"}));
    QCOMPARE(c.reservado(Bloco14), b14 + 60);
    QCOMPARE(c.reservado(VigaL), vl);
    QCOMPARE(c.reservado(VigaT), vt + 15);
    QCOMPARE(c.status(2), QStringLiteral("Registro 1/1"));
    QCOMPARE(o.NumeroDocumento()->Texto(), QStringLiteral("FAA-0010"));
    // Shown back from the rows, sorted by product.
    QCOMPARE(c.linhas(),
             (QStringList{"Bloco 14\tunid\t60\tProduto\tBlocos\t1", "Viga T\tmetro\t15\tProduto\tVigas\t2"}));

    QStringList pagina;
    bool abriu = false;
    // The preview is modal as well, so its handler is set up before the print command. It copies
    // the texts of the first page and closes the preview, which lets the command return.
    teste::QuandoModal([&pagina, &abriu](QWidget* w) {
        auto* preview = qobject_cast<comum::Visualiza*>(w);
        if (!preview) return;
        abriu = true;
        if (const comum::Documento* d = preview->Visual()->documento()) pagina = d->textos(0);
        preview->close();
    });
    QVERIFY(c.clica("ID_Imprimir"));
    QVERIFY(abriu);
    // Each entry must equal a whole text on the page, so "60" is found only as a quantity of its
    // own and not inside a longer text.
    for (const char* texto :
         {"Ordem de Fabricação - Estoques", "FAA-0010", "Reposição de Estoque", "Bloco 14", "Viga T", "60", "15"})
        QVERIFY2(pagina.contains(QString::fromUtf8(texto)), texto);
    QVERIFY(!pagina.contains(QStringLiteral("Viga L")));
    // Printing wrote nothing.
    QCOMPARE(c.contador(), QStringLiteral("FAA0010"));
    QCOMPARE(c.reservado(Bloco14), b14 + 60);
}

// QTEST_MAIN creates the QApplication that widgets need. The class with Q_OBJECT stands in this
// source and not in a header, so the generated moc file has to be included after it.
QTEST_MAIN(TstOFAvulsa)
#include "tst_ofavulsa.moc"
