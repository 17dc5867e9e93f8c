// Command bar: one action per ID wherever it is placed, state tools that run their command when
// the program sets them, and the hover texts for the status bar.
#include "testing/Falsos.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/JanelaPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <memory>

using namespace comum;
using T = ItemBarra;

namespace {
// Builds the item table that init() hands to each new BarraComandos. A row gives kind, ID,
// caption, parent, tooltip and hover text; ID_Sair's last value is its shortcut, and "tipo" joins
// the two state tools in one group. Menus and bands come before the rows naming them as parent. A
// later row with a known ID and an empty caption places the same tool again, so ID_Cliente stays a
// state tool although its band row says Comando.
QList<ItemBarra> tabela() {
    // Given as the parent of ID_EditarE, this marks a menu that opens on its own and stays out of
    // the menu bar, which habilitaMenuPorId() checks.
    const QString popup = BarraComandos::Popup;
    return {
        {T::Barra, "Barra1"},
        {T::Barra, "Barra2"},
        {T::Menu, "ID_Arquivo", "&Arquivo"},
        {T::Menu, "ID_Editar", "&Editar"},
        {T::Menu, "ID_Visualizar", "&Visualizar"},
        {T::Menu, "ID_Relatórios", "Rela&tórios"},
        {T::Menu, "ID_Ajuda", "Aj&uda"},
        {T::Menu, "ID_EditarE", "EditarE", popup},
        {T::Comando, "ID_Gravar", "&Gravar", "ID_Arquivo", "Gravar as alterações", "Gravar dados do registro"},
        {T::Comando, "ID_Cancelar", "&Cancelar", "ID_Arquivo", "Cancelar as alterações", "Cancelar dados inseridos"},
        T::separador("ID_Arquivo"),
        {T::Comando,
         "ID_Sair",
         "&Sair do Programa",
         "ID_Arquivo",
         "Sair do Programa",
         "Sair do programa",
         {},
         {},
         "Ctrl+Q"},
        {T::Comando, "ID_Incluir", "&Incluir", "ID_Editar", "Incluir um registro", "Incluir novo registro"},
        {T::Comando, "ID_Alterar", "&Alterar", "ID_Editar", "Alterar o registro", "Alterar o registro corrente"},
        {T::Estado, "ID_Cliente", "&Duvavoza de Clientes", "ID_Visualizar", "Duvavoza de Clientes",
         "Duvavoza de Clientes", "tipo"},
        {T::Estado, "ID_Fornecedor", "Duvavoza de &Fornecedores", "ID_Visualizar", "Duvavoza de Fornecedores",
         "Duvavoza de Fornecedores", "tipo"},
        {T::Comando, "ID_RelacaoNome", "&Relação de Nomes", "ID_Relatórios"},
        {T::Comando, "ID_Oqueéisto?", "&O que é isto?", "ID_Ajuda", {}, "Ajuda local"},
        // The same tools again on the bands and in the pop-up.
        {T::Comando, "ID_Cliente", {}, "Barra1"},
        {T::Comando, "ID_Fornecedor", {}, "Barra1"},
        T::separador("Barra1"),
        {T::Comando, "ID_Incluir", {}, "Barra1"},
        {T::Comando, "ID_Alterar", {}, "Barra1"},
        {T::Comando, "ID_Oqueéisto?", {}, "Barra1"},
        {T::Comando, "ID_Gravar", {}, "Barra2"},
        {T::Comando, "ID_Cancelar", {}, "Barra2"},
        {T::Comando, "ID_Incluir", {}, "ID_EditarE"},
        {T::Comando, "ID_Alterar", {}, "ID_EditarE"},
        T::separador("ID_EditarE"),
        {T::Comando, "ID_Oqueé", "O que é isto?", "ID_EditarE", {}, "Ajuda local"},
        // A second reports menu whose ID differs only by an accent.
        {T::Menu, "ID_Relatorios", "&Relatórios"},
        {T::Comando, "ID_Etiquetas", "&Etiquetas", "ID_Relatorios"},
        {T::Caixa, "ID_Zoom", {}, "Barra1", "Zoom"},
    };
}
} // namespace

// Drives a BarraComandos built from tabela() in a real QMainWindow and checks what its users see.
// Tests reach a tool by ID, act on its QAction, on the band button made for it or on the menu
// holding it, and read the result from the signals clique, entrou, saiu and caixaEscolhida through
// QSignalSpy. Window and bar are made anew around each test, so enabling, captions and pressed
// states never carry over. ID_Cliente starts pressed, and the state tests build on that.
class TesteBarra : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> janela_;
    // Not deleted here: it is created on janela_, and init() assigns a new one before each test.
    // It must not be used once cleanup() has run.
    BarraComandos* barra_ = nullptr;

private Q_SLOTS:
    // QtTest calls this before each test function and again before each data row, so a test may
    // disable tools or hide bands without putting them back.
    void init() {
        janela_ = std::make_unique<QMainWindow>();
        barra_ = new BarraComandos(janela_.get(), tabela());
        // Set on the QAction itself and before a test creates its spy, so the clicks counted later
        // start at zero.
        barra_->Acao("ID_Cliente")->setChecked(true); // pressed at design
        janela_->show();
    }
    // Runs after a failed test too, so the next init() starts without the old window.
    void cleanup() { janela_.reset(); }

    // The band button and both menus show one shared QAction, so a single Habilita() call has to
    // reach them all.
    void habilitaPorIdEmTodaParte() {
        QAction* incluir = barra_->Acao("ID_Incluir");
        // QToolBar makes a button for each action added to it, and widgetForAction() returns that
        // button, or null if the action is not on the band. The QVERIFY after it therefore also
        // proves the placement.
        QWidget* botao = barra_->Barra("Barra1")->widgetForAction(incluir);
        QVERIFY(botao);
        QVERIFY(barra_->Menu("ID_Editar")->actions().contains(incluir));
        QVERIFY(barra_->Menu("ID_EditarE")->actions().contains(incluir));
        barra_->Habilita("ID_Incluir", false);
        QVERIFY(!botao->isEnabled());
        QVERIFY(!incluir->isEnabled());
        QVERIFY(!barra_->Habilitada("ID_Incluir"));
        // ID_Alterar has the same menu, band and pop-up as ID_Incluir, so it would show a change
        // that hit the container instead of the one ID.
        QVERIFY(barra_->Habilitada("ID_Alterar"));
        barra_->Habilita("ID_Incluir", true);
        QVERIFY(botao->isEnabled());
    }

    // Habilita() also takes a menu's ID and then acts on the menu's own entry in the menu bar.
    void habilitaMenuPorId() {
        barra_->Habilita("ID_Editar", false);
        QVERIFY(!barra_->Menu("ID_Editar")->menuAction()->isEnabled());
        // Habilitada() tells the tool's own setting. Disponivel(), used in the next test, also
        // takes the tool's menu into account and would be false here.
        QVERIFY(barra_->Habilitada("ID_Incluir")); // its items keep their own state
        QVERIFY(janela_->menuBar()->actions().contains(barra_->Menu("ID_Editar")->menuAction()));
        QVERIFY(!janela_->menuBar()->actions().contains(barra_->Menu("ID_EditarE")->menuAction()));
    }

    void menuDesabilitadoLevaSuasFerramentas() {
        // The windows rely on a disabled menu to keep its commands out of reach while editing,
        // also where the same tools sit on a band or in a pop-up.
        QSignalSpy clique(barra_, &BarraComandos::clique);
        // Fetched before anything is disabled, so the checks below look at one and the same button
        // throughout.
        QWidget* botao = barra_->Barra("Barra1")->widgetForAction(barra_->Acao("ID_Incluir"));
        // Disabled on its own before its menu is, so that enabling the menu again can be seen to
        // restore ID_Incluir but not this one.
        barra_->Habilita("ID_Alterar", false);
        barra_->Habilita("ID_Editar", false);
        QVERIFY(!barra_->Disponivel("ID_Incluir"));
        QVERIFY(!botao->isEnabled());
        // Entry 0 of the pop-up is ID_Incluir, its first row in tabela(). Its home menu is
        // ID_Editar, and that is the menu that counts even inside ID_EditarE.
        QVERIFY(!barra_->Menu("ID_EditarE")->actions().at(0)->isEnabled());
        barra_->Acao("ID_Incluir")->trigger(); // as a shortcut would
        QTest::mouseClick(botao, Qt::LeftButton);
        QCOMPARE(clique.count(), 0);
        QVERIFY(barra_->Disponivel("ID_Gravar")); // tools of other menus are untouched

        barra_->Habilita("ID_Editar", true);
        QVERIFY(barra_->Disponivel("ID_Incluir"));
        QVERIFY(botao->isEnabled());
        QVERIFY(!barra_->Disponivel("ID_Alterar")); // disabled on its own, it stays so
        // The same click that gave nothing above now gives exactly one signal, which shows that
        // the earlier zero came from the disabled menu and not from a missed click.
        QTest::mouseClick(botao, Qt::LeftButton);
        QCOMPARE(clique.count(), 1);
    }

    // Disabling a pop-up stops it from opening but, unlike disabling the menu a tool belongs to,
    // takes nothing away from its tools.
    void popupDesabilitadoNaoAbre() {
        QMenu* popup = barra_->Menu("ID_EditarE");
        // aboutToShow comes once per opening, before the menu is visible, so the count tells
        // openings however soon the menu is closed again.
        QSignalSpy aberto(popup, &QMenu::aboutToShow);
        // closes the pop-up should it open, so a fault fails the test instead of hanging it
        auto fecha = [popup] { popup->close(); };
        barra_->Habilita("ID_EditarE", false);
        // Armed before AbrePopup() because that call may not return while the menu is open.
        QTimer::singleShot(200, popup, fecha);
        barra_->AbrePopup("ID_EditarE", janela_->mapToGlobal(QPoint(10, 10)));
        QCOMPARE(aberto.count(), 0);
        QVERIFY(barra_->Disponivel("ID_Incluir")); // the same tools elsewhere still work
        barra_->Habilita("ID_EditarE", true);
        // The first timer can still be pending here. If it closes the menu early, the count is 1
        // all the same.
        QTimer::singleShot(200, popup, fecha);
        barra_->AbrePopup("ID_EditarE", janela_->mapToGlobal(QPoint(10, 10)));
        QCOMPARE(aberto.count(), 1);
    }

    // A triggered action and a click on a band button must end in the same clique signal, whose
    // first argument is the ID.
    void cliqueDoUsuarioPeloMenuEPelaBarra() {
        QSignalSpy clique(barra_, &BarraComandos::clique);
        barra_->Acao("ID_Gravar")->trigger();
        QTest::mouseClick(barra_->Barra("Barra1")->widgetForAction(barra_->Acao("ID_Incluir")), Qt::LeftButton);
        QCOMPARE(clique.count(), 2);
        QCOMPARE(clique.at(0).at(0).toString(), QStringLiteral("ID_Gravar"));
        QCOMPARE(clique.at(1).at(0).toString(), QStringLiteral("ID_Incluir"));
        // The disabled button swallows the click, so the count stays at the 2 reached above.
        barra_->Habilita("ID_Incluir", false);
        QTest::mouseClick(barra_->Barra("Barra1")->widgetForAction(barra_->Acao("ID_Incluir")), Qt::LeftButton);
        QCOMPARE(clique.count(), 2);
    }

    // DefineEstado() runs the command like a click does, once per call and only for the tool
    // named.
    void estadoPeloProgramaRodaOComando() {
        QSignalSpy clique(barra_, &BarraComandos::clique);
        QList<bool> estadoNoClique;
        // Reads the state inside the signal, because a command handler relies on the new state
        // being in place by the time it runs.
        connect(barra_, &BarraComandos::clique, this, [&](const QString& id) { estadoNoClique << barra_->Estado(id); });
        // Already pressed at design: setting it again still runs the command (the window's load relies on it).
        barra_->DefineEstado("ID_Cliente", true);
        QCOMPARE(clique.count(), 1);
        QCOMPARE(clique.at(0).at(0).toString(), QStringLiteral("ID_Cliente"));
        // Both tools are in the group "tipo": pressing this one releases ID_Cliente, which must
        // happen without a second clique.
        barra_->DefineEstado("ID_Fornecedor", true);
        QCOMPARE(clique.count(), 2); // only the tool set, not the one the group released
        QCOMPARE(clique.at(1).at(0).toString(), QStringLiteral("ID_Fornecedor"));
        QVERIFY(barra_->Estado("ID_Fornecedor"));
        QVERIFY(!barra_->Estado("ID_Cliente"));
        barra_->DefineEstado("ID_Fornecedor", false);
        QCOMPARE(clique.count(), 3);
        // In order: ID_Cliente pressed again, ID_Fornecedor pressed, ID_Fornecedor released.
        QCOMPARE(estadoNoClique, (QList<bool>{true, true, false}));
        barra_->DefineEstado("ID_Incluir", true); // not a state tool: refused, no command
        QCOMPARE(clique.count(), 3);
    }

    // The group permits no pressed tool at all: a click on the pressed one releases it, where a
    // plain exclusive QActionGroup would keep it down.
    void cliqueNaFerramentaPressionadaSolta() {
        QSignalSpy clique(barra_, &BarraComandos::clique);
        // Starts as true so that the false expected after the first click can only come from the
        // handler.
        bool estado = true;
        connect(barra_, &BarraComandos::clique, this, [&](const QString& id) { estado = barra_->Estado(id); });
        QTest::mouseClick(barra_->Barra("Barra1")->widgetForAction(barra_->Acao("ID_Cliente")), Qt::LeftButton);
        QCOMPARE(clique.count(), 1);
        QVERIFY(!estado); // the window then shows no kind
        QTest::mouseClick(barra_->Barra("Barra1")->widgetForAction(barra_->Acao("ID_Fornecedor")), Qt::LeftButton);
        QVERIFY(estado);
        QVERIFY(!barra_->Estado("ID_Cliente"));
    }

    // The first row pairs two menus and the second two commands, so enabling by ID is tried on
    // both kinds.
    void idsComAcentoSaoDistintos_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("outro");
        QTest::newRow("relatorios") << "ID_Relatórios"
                                    << "ID_Relatorios";
        QTest::newRow("o que e") << "ID_Oqueéisto?"
                                 << "ID_Oqueé";
    }
    void idsComAcentoSaoDistintos() {
        QFETCH(QString, id);
        QFETCH(QString, outro);
        QVERIFY(barra_->Existe(id));
        QVERIFY(barra_->Existe(outro));
        // Also fails if neither ID gives an action, since two null pointers compare equal.
        QVERIFY(barra_->Acao(id) != barra_->Acao(outro));
        barra_->Habilita(id, false);
        QVERIFY(!barra_->Habilitada(id));
        QVERIFY(barra_->Habilitada(outro));
    }

    // Tries an ID in capitals, one without its accent and one with a trailing space; none may
    // match. An unknown ID gives a null action, so callers have to check before using it.
    void buscaExataDoId() {
        QVERIFY(!barra_->Existe("ID_OQUEÉISTO?"));
        QVERIFY(!barra_->Existe("ID_Oqueeisto?"));
        QVERIFY(!barra_->Existe("ID_Incluir "));
        QCOMPARE(barra_->Acao("ID_Nada"), nullptr);
        barra_->Habilita("ID_Nada", false); // an unknown ID changes nothing
    }

    // entrou carries the ID and the hover text, saiu the ID of the tool left.
    void sobreESaidaDaFerramenta() {
        QSignalSpy entrou(barra_, &BarraComandos::entrou);
        QSignalSpy saiu(barra_, &BarraComandos::saiu);
        barra_->Acao("ID_Incluir")->hover();
        QCOMPARE(entrou.count(), 1);
        QCOMPARE(entrou.at(0).at(0).toString(), QStringLiteral("ID_Incluir"));
        QCOMPARE(entrou.at(0).at(1).toString(), QStringLiteral("Incluir novo registro"));
        // Going straight from one tool to another reports the first as left, without waiting for a
        // leave event.
        barra_->Acao("ID_Oqueé")->hover();
        QCOMPARE(saiu.count(), 1);
        QCOMPARE(saiu.at(0).at(0).toString(), QStringLiteral("ID_Incluir"));
        QCOMPARE(entrou.last().at(1).toString(), QStringLiteral("Ajuda local"));
        QEvent saida(QEvent::Leave);
        // The event goes to the button of ID_Incluir, yet saiu names ID_Oqueé: the bar reports the
        // tool it last entered, not the widget the event came from.
        QCoreApplication::sendEvent(barra_->Barra("Barra1")->widgetForAction(barra_->Acao("ID_Incluir")), &saida);
        QCOMPARE(saiu.count(), 2);
        QCOMPARE(saiu.last().at(0).toString(), QStringLiteral("ID_Oqueé"));
        // The pointer entering a band's button.
        QWidget* botao = barra_->Barra("Barra1")->widgetForAction(barra_->Acao("ID_Alterar"));
        // Qt 6 takes the local, scene and global positions here; the global one is worked out from
        // the button.
        QEnterEvent entrada(QPointF(2, 2), QPointF(2, 2), botao->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(botao, &entrada);
        QCOMPARE(entrou.last().at(0).toString(), QStringLiteral("ID_Alterar"));
        QCOMPARE(entrou.last().at(1).toString(), QStringLiteral("Alterar o registro corrente"));
        barra_->Acao("ID_Etiquetas")->hover(); // a tool without a hover text gives an empty one
        QCOMPARE(entrou.last().at(1).toString(), QString());
    }

    // QMenu gives a disabled item no hovered signal; its hint shows all the same.
    void itemDesabilitadoTemDica() {
        QSignalSpy entrou(barra_, &BarraComandos::entrou);
        QSignalSpy saiu(barra_, &BarraComandos::saiu);
        barra_->Habilita("ID_Gravar", false);
        QMenu* menu = barra_->Menu("ID_Arquivo");
        // popup() returns at once, unlike exec(), so the test can go on to move the mouse over the
        // open menu.
        menu->popup(janela_->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction* gravar = barra_->Acao("ID_Gravar");
        QAction* sair = barra_->Acao("ID_Sair");
        // actionGeometry() is in the menu's own coordinates, as mouseMove() expects.
        QTest::mouseMove(menu, menu->actionGeometry(gravar).center());
        QVERIFY(!entrou.isEmpty());
        QCOMPARE(entrou.last().at(0).toString(), QStringLiteral("ID_Gravar"));
        QCOMPARE(entrou.last().at(1).toString(), QStringLiteral("Gravar dados do registro"));
        // On to an enabled item, and the menu closing, as before.
        QTest::mouseMove(menu, menu->actionGeometry(sair).center());
        QCOMPARE(entrou.last().at(0).toString(), QStringLiteral("ID_Sair"));
        QCOMPARE(saiu.last().at(0).toString(), QStringLiteral("ID_Gravar"));
        // Closing the menu counts as leaving the entry under the pointer.
        menu->hide();
        QCOMPARE(saiu.last().at(0).toString(), QStringLiteral("ID_Sair"));
    }

    // The hint of a tool gives way to the text its command writes: the leave that follows the
    // click (the band hides under the pointer) must not put the default hint back over it.
    void saidaNaoApagaOTextoDoComando() {
        teste::InstalaFalsos falsos;
        BarraStatus status;
        // Makes this local object the target of MostraStatus().
        DefineBarraStatus(&status);
        JanelaPrincipal::LigaDicas(barra_);
        // With status as context the connection ends when status is destroyed, which is before
        // cleanup() destroys the bar.
        connect(barra_, &BarraComandos::clique, &status, [](const QString& id) {
            if (id == QLatin1String("ID_Incluir")) MostraStatus(QStringLiteral("Inserindo novo registro"));
        });
        // Takes UTF-8 so that it would work for the accented IDs too.
        const auto botao = [this](const char* id) {
            return barra_->Barra("Barra1")->widgetForAction(barra_->Acao(QString::fromUtf8(id)));
        };
        const auto entra = [](QWidget* w) {
            QEnterEvent entrada(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
            QCoreApplication::sendEvent(w, &entrada);
        };
        const auto sai = [](QWidget* w) {
            QEvent saida(QEvent::Leave);
            QCoreApplication::sendEvent(w, &saida);
        };
        // Text 1 goes from the hover text, to the text written by the click, and keeps that one
        // through the leave.
        entra(botao("ID_Incluir"));
        QCOMPARE(status.texto(1), QStringLiteral("Incluir novo registro"));
        QTest::mouseClick(botao("ID_Incluir"), Qt::LeftButton);
        sai(botao("ID_Incluir"));
        QCOMPARE(status.texto(1), QStringLiteral("Inserindo novo registro"));
        // A hover with no command in between still ends on the default hint.
        entra(botao("ID_Alterar"));
        QCOMPARE(status.texto(1), QStringLiteral("Alterar o registro corrente"));
        sai(botao("ID_Alterar"));
        QCOMPARE(status.texto(1), BarraStatus::TextoPadrao());
        // status goes out of scope next, so the registered pointer is cleared first.
        DefineBarraStatus(nullptr);
    }

    // Bands are shown and hidden by name, and an unknown name such as "Barra3" reads as not
    // visible.
    void bandasPorNome() {
        QVERIFY(barra_->BarraVisivel("Barra1"));
        barra_->MostraBarra("Barra1", false);
        barra_->MostraBarra("Barra2", true);
        QVERIFY(!barra_->BarraVisivel("Barra1"));
        QVERIFY(barra_->BarraVisivel("Barra2"));
        QVERIFY(!barra_->BarraVisivel("Barra3"));
        janela_->resize(600, 400);
        // Showing and hiding only schedules a new layout; it is forced here so that AlturaBarras()
        // reads current sizes.
        QApplication::sendPostedEvents();
        janela_->layout()->activate();
        const int umaBanda = barra_->AlturaBarras();
        QVERIFY(umaBanda > 0);
        barra_->MostraBarra("Barra2", false);
        janela_->layout()->activate();
        // The menu bar is not part of the height: it still holds its menus, yet hiding both bands
        // gives 0.
        QCOMPARE(barra_->AlturaBarras(), 0);
    }

    // Legenda() keeps the "&" that marks the access key, and it works for menus as well as for
    // commands.
    void legendasDicasEAtalhos() {
        QCOMPARE(barra_->Legenda("ID_Gravar"), QStringLiteral("&Gravar"));
        QCOMPARE(barra_->Acao("ID_Gravar")->toolTip(), QStringLiteral("Gravar as alterações"));
        QCOMPARE(barra_->TextoStatus("ID_Gravar"), QStringLiteral("Gravar dados do registro"));
        QCOMPARE(barra_->Acao("ID_Sair")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
        QCOMPARE(barra_->Legenda("ID_Relatórios"), QStringLiteral("Rela&tórios"));
        barra_->DefineLegenda("ID_Incluir", QStringLiteral("&Novo"));
        // The new caption appears in the pop-up because its first entry is the same action as
        // ID_Incluir.
        QCOMPARE(barra_->Menu("ID_EditarE")->actions().at(0)->text(), QStringLiteral("&Novo"));
    }

    void caixaNaBarra() {
        QComboBox* zoom = barra_->Caixa("ID_Zoom");
        QVERIFY(zoom);
        zoom->addItems({QStringLiteral("200 %"), QStringLiteral("100 %")});
        QSignalSpy escolhida(barra_, &BarraComandos::caixaEscolhida);
        // Emits the combo box's own signal, standing in for a choice by the user; the bar passes
        // it on with the box's ID in front.
        zoom->textActivated(QStringLiteral("200 %"));
        QCOMPARE(escolhida.count(), 1);
        QCOMPARE(escolhida.at(0).at(0).toString(), QStringLiteral("ID_Zoom"));
        QCOMPARE(escolhida.at(0).at(1).toString(), QStringLiteral("200 %"));
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include below has to stay, as
// a Q_OBJECT class defined in a .cpp gets its meta-object code that way.
QTEST_MAIN(TesteBarra)
#include "tst_controles_barra.moc"
