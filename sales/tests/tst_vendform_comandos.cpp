// The sales window's dispatcher and its closing: filter mode left by any tool, the click sound,
// messages of empty lists, the windows of later work, the program switch through the fake
// program service, the record commands through the seam, and closing while a record is edited.
#include "core/Modulos.h"
#include "tst_vendform_janela.h"
#include "ui/Abas.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/DataPeriodo.h"
#include "ui/ListaLinhas.h"
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>

using teste::JanelaVendas;

namespace {

// Leaves the window in filter mode: the browse row is switched off first, then the filter row is
// switched on. saiDoFiltro confirms the result with FiltroVisivel before it clicks a tool.
void EntraNoFiltro(vendas::VendForm& v) {
    v.PosicionandoMovimento(v.Pasta(), false);
    v.MoveFiltroVer(v.Pasta(), true);
}

// Deletes the sales whose Venda is not 0. Rows with Venda 0 stay, yet the order list must then
// count 0 records, as ordensComListaVazia checks after choosing ID_Pedidos.
void SemPedidos(comum::BancoDados& b) {
    teste::DadosPadrao(b);
    b.executa(QStringLiteral("DELETE FROM Venda WHERE Venda <> 0"));
}

} // namespace

// The tests click tools on a fresh JanelaVendas and then read what its fakes recorded: messages,
// sounds, help pages, started programs and opened windows. State kept in comum::programa(), such
// as EstaInserindo or banco, shows whether an edit or the window itself has ended. Answers and
// modal handlers have to be set before the click that needs them, since the click does not return
// until the dialog is done.
class TstVendFormComandos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, failed ones included, so no
    // period dialog is carried over into the next one.
    void cleanup() { comum::DataPeriodo::descarta(); }
    void saiDoFiltro_data();
    void saiDoFiltro();
    void ordensComListaVazia_data();
    void ordensComListaVazia();
    void janelasDeOutrasEtapas();
    void comandosDoRegistro();
    void trocaDePrograma_data();
    void trocaDePrograma();
    void periodoCanceladoSemMensagem();
    void ajudaPorAba();
    void dicas();
    void menuDeContexto();
    void fecharEditando_data();
    void fecharEditando();
    void escEditando();
    void escConsultandoFecha();
};

// Every tool, one with no action too, first puts the browse row back; the marks stay.
void TstVendFormComandos::saiDoFiltro_data() {
    QTest::addColumn<QString>("id");
    QTest::newRow("mail") << QStringLiteral("ID_EnviarMail");
    QTest::newRow("stock window") << QStringLiteral("ID_EstoqueProdutos");
    QTest::newRow("contents") << QStringLiteral("ID_ConteúdoeÍndice");
    QTest::newRow("stand-alone order") << QStringLiteral("ID_OF_Avulsa");
}

void TstVendFormComandos::saiDoFiltro() {
    QFETCH(QString, id);
    JanelaVendas j;
    // There is no WHERE, so all sales are marked. The count of 5 at the end holds only if leaving
    // the filter clears none of them.
    j.banco.executa(QStringLiteral("UPDATE Venda SET Marca = -1"));
    EntraNoFiltro(*j.janela);
    QVERIFY(j.janela->FiltroVisivel());
    // Forgets the sounds made on the way into the filter, so the one found below must come from
    // the tool click.
    j.falsos.sons.tocados.clear();
    QVERIFY(j.clica(id));
    QVERIFY(!j.janela->FiltroVisivel());
    QVERIFY(j.janela->NavegacaoVisivel());
    QVERIFY(j.status(3).startsWith(QStringLiteral("Registro ")));
    // The recorded names are joined and searched, so an entry need only contain the file name.
    QVERIFY(j.sons().join(QLatin1Char(' ')).contains(QStringLiteral("mousecli.wav")));
    QCOMPARE(j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM Venda WHERE Marca <> 0")).toInt(), 5);
}

// chamada is the exact text the fake windows record when the tool has records to work on. The two
// order tools differ only in the number after the colon.
void TstVendFormComandos::ordensComListaVazia_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("chamada");
    QTest::newRow("delivery orders") << QStringLiteral("ID_OrdemEntrega") << QStringLiteral("SelecOrdem:2");
    QTest::newRow("fabrication orders") << QStringLiteral("ID_OF_Pedido") << QStringLiteral("SelecOrdem:1");
}

void TstVendFormComandos::ordensComListaVazia() {
    QFETCH(QString, id);
    QFETCH(QString, chamada);
    {
        // The inner block destroys this window before the second one is built, so the two never
        // share the program's global state.
        JanelaVendas j(SemPedidos);
        QVERIFY(j.clica("ID_Pedidos"));
        QCOMPARE(j.janela->TotalRegistros, 0);
        QVERIFY(j.clica(id));
        QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Não existe nenhum registro de vendas")});
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Nenhum Registro de Rezove"));
        // The message must come instead of the window, not before it, so no call may have been
        // recorded.
        QVERIFY(j.janelas->chamadas.isEmpty());
        // The stand-alone order belongs to no sale: it opens even then.
        QVERIFY(j.clica("ID_OF_Avulsa"));
        QCOMPARE(j.janelas->chamadas, QStringList{QStringLiteral("OFAvulsa")});
    }
    // The same clicks on the standard data are the counter-check: no message, and the order window
    // is asked for.
    JanelaVendas j;
    QVERIFY(j.clica("ID_Pedidos"));
    QVERIFY(j.clica(id));
    QVERIFY(j.mensagens().isEmpty());
    QCOMPARE(j.janelas->chamadas, QStringList{chamada});
}

void TstVendFormComandos::janelasDeOutrasEtapas() {
    JanelaVendas j;
    QVERIFY(j.clica("ID_Editor"));
    QVERIFY(j.clica("ID_EstoqueProdutos"));
    // Both the order and the arguments are compared. The fake windows only record, so nothing
    // really opens up to this point.
    QCOMPARE(j.janelas->chamadas, QStringList({"Editor:1", "EstoqProd"}));
    QVERIFY(!j.janela->EditorLivre);

    // The real entry opens the document editor modally over the sales window, then clears the flag.
    j.janela->DefineJanelas(std::make_unique<vendas::Janelas>());
    QString titulo;
    // The handler is set before the click, because a modal window blocks the click until something
    // closes it. With no window titulo stays empty and the title check below fails.
    teste::QuandoModal([&titulo](QWidget* w) {
        if (!w) return;
        titulo = w->windowTitle();
        w->close();
    });
    QVERIFY(j.clica("ID_Editor"));
    QVERIFY2(titulo.startsWith(QStringLiteral("Editor Control")), qPrintable(titulo));
    QVERIFY(!j.janela->EditorLivre);
}

// The record commands go through the seam; a refused check saves nothing.
void TstVendFormComandos::comandosDoRegistro() {
    JanelaVendas j;
    // The recorder takes the place of the real record operations and logs each call. Its
    // dadosCorretos decides what the data check answers.
    teste::RegistroGravado* r = j.gravaRegistro();
    QVERIFY(j.clica("ID_Transf_em_Pedido"));
    QVERIFY(j.clica("ID_Excluir"));
    QVERIFY(j.clica("ID_Incluir"));
    QVERIFY(!j.clica("ID_Pedidos")); // no mode switch while editing
    // The refused mode switch must also leave the second toolbar showing.
    QVERIFY(j.janela->Menu()->BarraVisivel(QStringLiteral("Barra2")));
    // With the check refused, saving logs VerificaDados and nothing more, and the insertion stays
    // open. The second attempt passes the check and ends it.
    r->dadosCorretos = false;
    QVERIFY(j.clica("ID_Gravar"));
    QVERIFY(comum::programa().EstaInserindo);
    r->dadosCorretos = true;
    QVERIFY(j.clica("ID_Gravar"));
    QVERIFY(!comum::programa().EstaInserindo);
    // The negative lookahead drops entries that begin with MostrandoRegistro, so display refreshes
    // do not count. Of the two VerificaDados left, the first is the refused save and the second
    // leads to Gravando:0. An abandoned edit logs Gravando:1 instead, as fecharEditando expects.
    QCOMPARE(r->chamadas.filter(QRegularExpression(QStringLiteral("^(?!MostrandoRegistro)"))),
             QStringList({"Transformar_Orc_Ped", "ExcluindoRegistro", "Inserindo", "VerificaDados", "VerificaDados",
                          "Gravando:0"}));
}

// numero repeats the number at the end of the tool's id. ExecutavelDoModulo turns it into the
// program name that must have been started.
void TstVendFormComandos::trocaDePrograma_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("numero");
    QTest::newRow("bank") << QStringLiteral("ID_Modulo3") << 3;
    QTest::newRow("people") << QStringLiteral("ID_Modulo1") << 1;
    QTest::newRow("cash book") << QStringLiteral("ID_Modulo10") << 10;
}

void TstVendFormComandos::trocaDePrograma() {
    QFETCH(QString, id);
    QFETCH(int, numero);
    JanelaVendas j;
    QVERIFY(!j.clica("ID_Modulo8")); // this program itself
    QVERIFY(j.clica(id));
    // Exactly one start is required before element 0 is read, so a double start fails here too.
    QCOMPARE(j.falsos.programas.iniciados.size(), 1);
    QVERIFY(j.falsos.programas.iniciados[0].first.contains(comum::ExecutavelDoModulo(numero)));
    QVERIFY(!comum::programa().banco); // closed, database released
}

// The period charts and the report ask the period first; a cancel shows nothing at all.
void TstVendFormComandos::periodoCanceladoSemMensagem() {
    JanelaVendas j;
    // All four tools run on one window, so a period dialog that left something behind would show
    // up in the next round.
    for (const char* id : {"ID_VendaVendedor", "ID_VendaProduto", "ID_RezovePeriodo", "ID_RezoveporProduto"}) {
        bool pediu = false;
        // A handler is set anew for every click. Any QDialog is rejected, even one of the wrong
        // kind, so the click returns and pediu reports the mismatch instead of the test hanging.
        teste::QuandoModal([&pediu](QWidget* w) {
            pediu = qobject_cast<comum::DataPeriodo*>(w) != nullptr;
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        });
        QVERIFY(j.clica(id));
        QVERIFY2(pediu, id);
        QVERIFY2(j.mensagens().isEmpty(), id);
        // The cancel must also leave the shared confirmation flag off.
        QVERIFY(!comum::programa().FoiConfirmado);
    }
}

void TstVendFormComandos::ajudaPorAba() {
    JanelaVendas j;
    // The help page depends on the tab in front: with tab 2 chosen the first click expects page
    // 3003.
    j.janela->Pasta()->DefineAtual(2);
    j.janela->show();
    QVERIFY(j.clica("ID_AjudadoPrograma"));
    QVERIFY(j.clica("ID_Checarnova"));
    // With the tabs hidden there is no current page to explain, so the same tool now expects 0.
    j.janela->Pasta()->hide();
    QVERIFY(j.clica("ID_AjudadoPrograma"));
    QCOMPARE(j.falsos.ajuda.abertas.size(), 3);
    QCOMPARE(j.falsos.ajuda.abertas[0].second, 3003);
    QCOMPARE(j.falsos.ajuda.abertas[1].second, 31020);
    QCOMPARE(j.falsos.ajuda.abertas[2].second, 0);
    QVERIFY(j.falsos.ajuda.abertas[0].first.contains(QStringLiteral("Rezove")));
}

// Hover texts of the tools; a tool without one leaves the panel as it was.
void TstVendFormComandos::dicas() {
    JanelaVendas j;
    // The signal is emitted by hand, with the text the menu itself holds, so no real pointer has
    // to move over the toolbar.
    Q_EMIT j.menu().entrou(QStringLiteral("ID_OrcamentosporProduto"),
                           j.menu().TextoStatus(QStringLiteral("ID_OrcamentosporProduto")));
    QCOMPARE(j.status(1), QStringLiteral("Mostra todos orçamentos em função de produtos"));
    // ID_GrafOrca has no hover text, so the panel must keep the sentence of the tool before it.
    // Only the leaving signal below brings back the default text.
    Q_EMIT j.menu().entrou(QStringLiteral("ID_GrafOrca"), j.menu().TextoStatus(QStringLiteral("ID_GrafOrca")));
    QCOMPARE(j.status(1), QStringLiteral("Mostra todos orçamentos em função de produtos"));
    Q_EMIT j.menu().saiu(QStringLiteral("ID_GrafOrca"));
    QCOMPARE(j.status(1), comum::BarraStatus::TextoPadrao());
    QCOMPARE(j.menu().TextoStatus(QStringLiteral("ID_Modulo8")),
             QStringLiteral("Encerrar este módulo e iniciar o Orçamento e Rezove"));
    QCOMPARE(j.menu().Acao(QStringLiteral("ID_Filtrar"))->toolTip(), QStringLiteral("Localizar registros"));
    QCOMPARE(j.menu().Acao(QStringLiteral("ID_OF_Avulsa"))->toolTip(), QStringLiteral("Ordem de Fabricação Avulsa"));
    // A toolbar's actions() also includes its separators, so adding one changes these totals just
    // as a new tool does.
    QCOMPARE(j.menu().Barra(QStringLiteral("Barra1"))->actions().size(), 18);
    QCOMPARE(j.menu().Barra(QStringLiteral("Barra2"))->actions().size(), 5);
}

// The right button on a listed control: the browsing menu, or the editing one; "O que é isto?"
// opens the control's own page.
void TstVendFormComandos::menuDeContexto() {
    JanelaVendas j;
    j.janela->show();
    // The list is shared with the popup handler, which fills it while sendEvent is still running.
    // It can be compared as soon as that call returns.
    auto entradas = std::make_shared<QStringList>();
    teste::QuandoPopup(QStringLiteral("O que é isto?"), entradas);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2));
    // A scrolling widget receives its mouse and menu events through the viewport, so the event is
    // sent there and not to the list itself.
    QApplication::sendEvent(j.janela->Lista()->viewport(), &menu);
    QCOMPARE(*entradas, QStringList({"&Incluir", "&Alterar", "&Excluir", "-", "O que é isto?"}));
    QCOMPARE(j.falsos.ajuda.abertas.size(), 1);
    QCOMPARE(j.falsos.ajuda.abertas[0].second, 4004);
    // The remembered control must be released once the menu is done, so a later help request
    // cannot refer to it.
    QVERIFY(!j.janela->ControleClicado());

    // Starting an insertion changes which menu is built: the same event now has to offer save and
    // cancel.
    j.gravaRegistro()->Edita(true);
    // The list is reused, so the entries of the first menu must go before the second is read.
    entradas->clear();
    teste::QuandoPopup(QStringLiteral("O que é isto?"), entradas);
    QApplication::sendEvent(j.janela->ComboVendedor()->editor(), &menu);
    QCOMPARE(*entradas, QStringList({"&Gravar", "&Cancelar", "-", "O que é isto?"}));
    QCOMPARE(j.falsos.ajuda.abertas.last().second, 4041);
}

void TstVendFormComandos::fecharEditando_data() {
    QTest::addColumn<QString>("como");
    QTest::addColumn<int>("resposta");
    // Three ways of closing times two answers give six rows, named for example "ID_Sair, yes".
    for (const char* como : {"ID_Sair", "ID_Modulo2", "close box"}) {
        QTest::addRow("%s, yes", como) << QString::fromLatin1(como) << int(comum::vb::Yes);
        QTest::addRow("%s, no", como) << QString::fromLatin1(como) << int(comum::vb::No);
    }
}

// Closing while a record is edited asks first; No keeps the window and the edit.
void TstVendFormComandos::fecharEditando() {
    QFETCH(QString, como);
    QFETCH(int, resposta);
    JanelaVendas j;
    teste::RegistroGravado* r = j.gravaRegistro();
    QVERIFY(j.clica("ID_Alterar"));
    // The answer is queued before the closing step, because the question is asked and answered
    // inside that call.
    j.falsos.mensagens.respostas.enqueue(resposta);
    if (como == QLatin1String("close box")) {
        j.janela->close();
    } else {
        // The file menu's exit and the modules stay reachable while editing.
        j.menu().Acao(como)->trigger();
    }
    QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Quer cancelar alterações deste registro?")});
    QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Cancelar Alterações"));
    // One flag turns all the expectations around. Yes releases the database, logs Gravando:1 and
    // ends the alteration; No must leave all three as they were.
    const bool sim = resposta == comum::vb::Yes;
    QCOMPARE(!comum::programa().banco, sim);
    QCOMPARE(r->chamadas.contains(QStringLiteral("Gravando:1")), sim);
    QCOMPARE(comum::programa().EstaAlterando, !sim);
    const bool modulo = como == QLatin1String("ID_Modulo2");
    // Only Yes together with ID_Modulo2 starts a program. The plain exit and the close box start
    // none.
    QCOMPARE(j.falsos.programas.iniciados.size(), sim && modulo ? 1 : 0);
    // After No the chosen module must be back at 0, so the refused switch does not stay pending.
    if (!sim) QCOMPARE(comum::programa().ModuloEscolhido, 0);
}

void TstVendFormComandos::escEditando() {
    JanelaVendas j;
    j.janela->show();
    teste::RegistroGravado* r = j.gravaRegistro();
    QVERIFY(j.clica("ID_Incluir"));
    // The text is typed before Esc, so the No answer can be shown to keep the field's content and
    // not just the editing state.
    j.janela->TextoC(4)->DefineTexto(QStringLiteral("Rua Nova, 10"));
    j.falsos.mensagens.respostas.enqueue(comum::vb::No);
    // The key goes to the inner editor, as it would with the cursor in the field.
    QTest::keyClick(j.janela->TextoC(4)->editor(), Qt::Key_Escape);
    QVERIFY(comum::programa().EstaInserindo);
    QCOMPARE(j.janela->TextoC(4)->Texto(), QStringLiteral("Rua Nova, 10"));
    QVERIFY(comum::programa().banco);
    // The second Esc gets Yes, which ends the insertion through the same Gravando:1 as closing
    // does.
    j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
    QTest::keyClick(j.janela->TextoC(4)->editor(), Qt::Key_Escape);
    QVERIFY(!comum::programa().EstaInserindo);
    QVERIFY(r->chamadas.contains(QStringLiteral("Gravando:1")));
    QVERIFY(comum::programa().banco); // Esc while editing abandons the edit, the window stays
    QCOMPARE(j.falsos.mensagens.ultima().estilo,
             int(comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton1));
}

void TstVendFormComandos::escConsultandoFecha() {
    JanelaVendas j;
    j.janela->show();
    // Nothing is being edited, so Esc closes without a question. The released database proves the
    // close, and the empty program list shows it was a plain exit.
    QTest::keyClick(j.janela.get(), Qt::Key_Escape);
    QVERIFY(j.mensagens().isEmpty());
    QVERIFY(!comum::programa().banco);
    QVERIFY(j.falsos.programas.iniciados.isEmpty());
}

QTEST_MAIN(TstVendFormComandos)
#include "tst_vendform_comandos.moc"
