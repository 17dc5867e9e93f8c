// The register's menus, bands, pop-ups, hints, the dispatcher, the edit and view switches, the
// reconciliation mode and help.
#include "Conciliacao.h"
#include "ImpCheque.h"
#include "Modelo.h"
#include "Periodo.h"
#include "Prefere.h"
#include "RelatoriosBanco.h"
#include "Transacao.h"
#include "bank/core/ConciliacaoBanco.h"
#include "bank/core/EmpresaBanco.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/BarraComandos.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/FonteFormulario.h"
#include "ui/JanelaPrincipal.h"
#include "ui/ListaLinhas.h"
#include "ui/MenusPadrao.h"
#include "ui/Sobre.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRect>
#include <QToolBar>
#include <QWhatsThis>

namespace banco {

namespace {

using comum::ItemBarra;

// Builds an ordinary command first and then retypes it as a state item, one that carries a tick.
// The hint goes in twice, for both hint parameters. The grupo name ties related ticks together:
// the sorts pass "Grupo", the views "Outro", and ID_Conciliar passes an empty one because it goes
// on and off by itself.
ItemBarra Estado(const char* id, const char* onde, const char* legenda, const char* dica, const char* grupo) {
    ItemBarra i = ItemBarra::comando(id, onde, legenda, dica, dica);
    i.tipo = ItemBarra::Estado;
    i.grupo = QString::fromUtf8(grupo);
    return i;
}

// One row serves both the submenu built in Ferramentas and the lookup in ChaveDe, so a new sort is
// one more row whose chave OrdemDaChave recognises. The id and the key are separate strings and
// need not match: ID_ValorLancto. ends in a dot, its key ValorLancto does not.
struct Ordenacao {
    const char *id, *legenda, *dica, *chave;
};
// The sort tools in their menu order, with the key ReordenarLista takes.
const Ordenacao Ordenacoes[] = {
    {"ID_Normal", "Normal", "Ordenar no modo normal", "Normal"},
    {"ID_TipodeOperacao", "Tipo de Operação", "Ordenar por tipo de operação", "TipodeOperacao"},
    {"ID_Numero", "Número", "Ordenar por número docto.", "Numero"},
    {"ID_DatadeEmissao", "Data de Emissão", "Ordenar por data de emissão", "DatadeEmissao"},
    {"ID_Favorecido", "Favorecido", "Ordenar por favorecido", "Favorecido"},
    {"ID_BomparaData", "Pré-datado", "Ordenar por 'Bom para Data'", "BomparaData"},
    {"ID_ValorLancto.", "Valor Lancto.", "Ordenar pelo valor de lancto.", "ValorLancto"},
    {"ID_Historico", "Histórico", "Ordenar por histórico", "Historico"},
    {"ID_Conciliacao", "Conciliação", "Ordenar por conciliação", "Conciliacao"},
};

// The list is one flat sequence in which every item names its parent, so the order of the lines is
// the order inside each menu, pop-up and band. An id may come back under several parents: ID_Novo
// is in ID_Editar, ID_EditarE and Barra1, and only the first mention brings caption and hints.
QList<ItemBarra> Ferramentas() {
    QList<ItemBarra> t;
    // The top-level menus come first, since the items below refer to them by id. The accented
    // ID_Relatórios has to be spelled the same way in each place that names it as a parent.
    t << comum::Esqueleto({{"ID_Arquivo", "&Arquivo"},
                           {"ID_Editar", "&Editar"},
                           {"ID_Visualizar", "&Visualizar"},
                           {"ID_Relatórios", "Rela&tórios"},
                           {"ID_EmissaoCheques", "Emissão de &Cheques"},
                           {"ID_Ajuda", "Aj&uda"}});

    t << ItemBarra::comando("ID_Opcao", "ID_Arquivo", "&Opções Arq. Morto",
                            "Período para transferir para o arquivo morto",
                            "Período para transferir para o arquivo morto")
      << ItemBarra::separador("ID_Arquivo")
      << ItemBarra::comando("ID_Gravar", "ID_Arquivo", "&Gravar Lancto", "Salvar lançamento", "Salvar lançamento")
      << ItemBarra::comando("ID_Cancelar", "ID_Arquivo", "&Cancelar", "Cancelar alterações", "Cancelar alterações")
      << ItemBarra::separador("ID_Arquivo")
      << ItemBarra::comando("ID_Imprimir", "ID_Arquivo", "&Imprimir", "Imprimir extrato", "Imprimir extrato")
      << ItemBarra::separador("ID_Arquivo")
      << ItemBarra::comando("ID_Sair", "ID_Arquivo", "&Fechar controle", "Sair do Programa", "Sair do Programa");

    t << ItemBarra::comando("ID_Novo", "ID_Editar", "&Novo Lancto", "Incluir um novo lançamento",
                            "Incluir um novo lançamento")
      << ItemBarra::comando("ID_Alterar", "ID_Editar", "&Alterar Lancto", "Alterar um lançamento",
                            "Alterar um lançamento")
      << ItemBarra::comando("ID_Excluir", "ID_Editar", "&Excluir Lancto", "Excluir um lançamento",
                            "Excluir um lançamento")
      << ItemBarra::separador("ID_Editar")
      << Estado("ID_Conciliar", "ID_Editar", "Conciliar &Lanctos", "Para conciliar lançamentos selecionados", "")
      << ItemBarra::separador("ID_Editar")
      << ItemBarra::menu("ID_Ordenarpor", "Ordenar por", QStringLiteral("ID_Editar"));
    // The sorts hang from the submenu defined just above. Their group differs from the views'
    // group, so the tick on a sort and the tick on a view are kept apart.
    for (const Ordenacao& o : Ordenacoes)
        t << Estado(o.id, "ID_Ordenarpor", o.legenda, o.dica, "Grupo");
    // Defined, but on no menu or band.
    t << ItemBarra::comando("ID_Filtrar", "", "&Filtrar...", "Localizar registros", "Localizar registros");

    // The three views share the group "Outro". CliqueFerramenta turns their ids into a Visao, so
    // an id changed here must be changed there too.
    t << Estado("ID_Movimentonormal", "ID_Visualizar", "&Movimento normal", "Relaciona todos lançamentos da conta",
                "Outro")
      << ItemBarra::separador("ID_Visualizar")
      << Estado("ID_ChequesEmitidos", "ID_Visualizar", "&Cheques Emitidos",
                "Relaciona todos cheques emitidos, exceto os pré-datados", "Outro")
      << Estado("ID_ChequesPredatados", "ID_Visualizar", "Cheques &Pré-datados", "Relaciona todos cheques pré-datados",
                "Outro");

    t << ItemBarra::comando("ID_RelChequesEmitidos", "ID_Relatórios", "&Cheques Emitidos",
                            "Relatório dos cheques emitidos, exceto os pré-datados",
                            "Relatório dos cheques emitidos, exceto os pré-datados")
      << ItemBarra::comando("ID_RelPredatados", "ID_Relatórios", "Cheques &Pré-datados",
                            "Relatório dos cheque prédatados", "Relatório dos cheque prédatados")
      << ItemBarra::separador("ID_Relatórios")
      << ItemBarra::comando("ID_Extrato", "ID_Relatórios", "&Extrato Bancário", "Relatório do Extrato Bancário",
                            "Relatório do Extrato Bancário");

    // These three sit outside the reports menu, yet EhRelatorio lists them as well, which puts
    // them behind the deleted-account check in CliqueFerramenta.
    t << ItemBarra::comando("ID_Preferencias", "ID_EmissaoCheques", "&Preferências",
                            "Preferências ao preencher um cheque", "Preferências ao preencher um cheque")
      << ItemBarra::comando("ID_Medidas", "ID_EmissaoCheques", "&Medidas", "Medidas do cheque", "Medidas do cheque")
      << ItemBarra::comando("ID_Imprimircheque", "ID_EmissaoCheques", "&Imprimir cheque", "Imprimir cheque selecionado",
                            "Imprimir cheque selecionado");

    t << ItemBarra::comando("ID_AjudadoPrograma", "ID_Ajuda", "Tópicos da &Ajuda") << ItemBarra::separador("ID_Ajuda")
      << ItemBarra::comando("ID_ConteúdoeÍndice", "ID_Ajuda", "&Conteúdo e Índice")
      << ItemBarra::comando("ID_Oqueéisto?", "ID_Ajuda", "&O que é isto?") << ItemBarra::separador("ID_Ajuda")
      << ItemBarra::comando("ID_Checarnova", "ID_Ajuda", "Checar nova &versão ...", "Checar nova versão do programa",
                            "Checar nova versão do programa")
      << ItemBarra::comando("ID_EnviarMail", "ID_Ajuda", "&Enviar um cometário ...", "Enviar um comentário por e-mail",
                            "Enviar um comentário por e-mail")
      << ItemBarra::separador("ID_Ajuda") << ItemBarra::comando("ID_SobreoPrograma", "ID_Ajuda", "&Sobre o Programa");

    // The pop-up MenuBotao opens while the entry frame is disabled. Its commands repeat ids
    // defined above and so give no caption; ID_Oqueé appears here for the first time and brings
    // its own.
    t << ItemBarra::comando("ID_Novo", "ID_EditarE") << ItemBarra::comando("ID_Alterar", "ID_EditarE")
      << ItemBarra::comando("ID_Excluir", "ID_EditarE") << ItemBarra::separador("ID_EditarE")
      << ItemBarra::comando("ID_Conciliar", "ID_EditarE") << ItemBarra::separador("ID_EditarE")
      << ItemBarra::comando("ID_Oqueé", "ID_EditarE", "O que é isto?");
    // The pop-up for a movement being typed, when the frame is enabled: only save, cancel and the
    // help on the control.
    t << ItemBarra::comando("ID_Gravar", "ID_ArquivoE") << ItemBarra::comando("ID_Cancelar", "ID_ArquivoE")
      << ItemBarra::separador("ID_ArquivoE") << ItemBarra::comando("ID_Oqueé", "ID_ArquivoE");

    // The test on *id looks at the first character, so an empty string in the list becomes a
    // separator and any other a button.
    for (const char* id :
         {"ID_Novo", "ID_Alterar", "ID_Excluir", "", "ID_Conciliar", "", "ID_Oqueéisto?", "", "ID_Sair"})
        t << (*id ? ItemBarra::comando(id, "Barra1") : ItemBarra::separador("Barra1"));
    // Barra2 takes the place of Barra1 while a movement is being edited; HabilitaCheque shows one
    // and hides the other.
    for (const char* id : {"ID_Gravar", "", "ID_Cancelar", "", "ID_Oqueéisto?"})
        t << (*id ? ItemBarra::comando(id, "Barra2") : ItemBarra::separador("Barra2"));
    return t;
}

// Maps a tool id to its sort key, for example ID_BomparaData to BomparaData. An id that is no sort
// gives an empty string, and CliqueFerramenta relies on that to tell sorts from the other
// commands.
QString ChaveDe(const QString& id) {
    for (const Ordenacao& o : Ordenacoes)
        if (id == QString::fromUtf8(o.id)) return QString::fromUtf8(o.chave);
    return {};
}

// Wider than the printed reports: preferences, measures and cheque printing count too. The
// dispatcher handles those three in branches of their own before it asks this again, so only the
// two cheque reports and the statement get as far as ImprimeRelatorio.
bool EhRelatorio(const QString& id) {
    for (const char* r : {"ID_RelChequesEmitidos", "ID_RelPredatados", "ID_Extrato", "ID_Preferencias", "ID_Medidas",
                          "ID_Imprimircheque"})
        if (id == QString::fromUtf8(r)) return true;
    return false;
}

// The tools reconciliation mode takes away while it lasts.
const char* const TravadasNaConciliacao[] = {"ID_Novo", "ID_Alterar", "ID_Excluir", "ID_Visualizar",
                                             "ID_Imprimircheque"};

} // namespace

// Must run before HabilitaCheque, HabilitaMenu or any other method that uses menu_. Each click on
// a menu, pop-up or band arrives through the one connection to CliqueFerramenta, told apart by id
// alone.
void Transacao::montaComandos() {
    menu_ = new comum::BarraComandos(this, Ferramentas());
    // The bands in the form's font: Barra1's eight items fit the register's fixed width whole.
    for (const char* barra : {"Barra1", "Barra2"})
        if (QToolBar* b = menu_->Barra(QString::fromUtf8(barra))) b->setFont(comum::FonteFormulario(b->font()));
    connect(menu_, &comum::BarraComandos::clique, this, &Transacao::CliqueFerramenta);
}

// ---- Edit and view switches ---------------------------------------------------------------------

void Transacao::HabilitaCheque(bool Habilita) {
    // True opens the entry frame for typing, false goes back to browsing. The frame's enabled
    // state is also what MenuBotao reads to choose its pop-up, so frame, bands and tools have to
    // change together here.
    frameCheque_->setEnabled(Habilita);
    menu_->MostraBarra(QStringLiteral("Barra1"), !Habilita);
    menu_->MostraBarra(QStringLiteral("Barra2"), Habilita);
    for (const char* id : {"ID_Gravar", "ID_Cancelar"})
        menu_->Habilita(QString::fromUtf8(id), Habilita);
    // The opposite of save and cancel: whatever would move to another row, reload the list or
    // start a second edit is off while a movement is open. ID_Ordenarpor is the submenu's own id
    // and stands for all the sorts.
    for (const char* id :
         {"ID_Novo", "ID_Alterar", "ID_Excluir", "ID_Conciliar", "ID_Ordenarpor", "ID_RelChequesEmitidos",
          "ID_RelPredatados", "ID_Extrato", "ID_ChequesEmitidos", "ID_ChequesPredatados"})
        menu_->Habilita(QString::fromUtf8(id), !Habilita);
    using E = comum::CaixaEntrada;
    // Boxes 1 and 3 hold the issue and payment dates, and 2, 4, 5 and 6 the payee, the two
    // categories and the history. They act as date or list boxes only during an edit and are plain
    // boxes otherwise. Box 0, the number, keeps one style throughout.
    textoC_[1]->DefineEstilo(Habilita ? E::Data : E::Simples);
    textoC_[3]->DefineEstilo(Habilita ? E::Data : E::Simples);
    for (int i : {2, 4, 5, 6})
        textoC_[static_cast<size_t>(i)]->DefineEstilo(Habilita ? E::Lista : E::Simples);
    // The archive lock outlasts every state.
    if (MortoCarregado())
        for (const char* id : {"ID_Novo", "ID_Alterar", "ID_Excluir", "ID_Conciliar"})
            menu_->Habilita(QString::fromUtf8(id), false);
}

// True is the normal view with its two balances, false a cheque view with its count and total. The
// parameter is a reference and may come back changed: with the archive loaded a true returns as
// false.
void Transacao::HabilitaMenu(bool& Habilita) {
    ModoSelecao = !Habilita;
    valorSaldo_[0]->setVisible(Habilita);
    valorSaldo_[1]->setVisible(Habilita);
    saldoCheques_->setVisible(!Habilita);
    // A cheque view's count and total take the list's width while the balances are hidden: a count
    // of thousands and a total of millions read whole.
    saldoCheques_->setGeometry(Habilita
                                   ? lugarSaldoCheques_
                                   : QRect(lista_->x(), saldoCheques_->y(), lista_->width(), saldoCheques_->height()));
    // Placed after the selection mode and the labels are set from the caller's value. With the
    // archive loaded, the normal view therefore still shows its balances and leaves ModoSelecao
    // false, while the four editing tools go off.
    if (MortoCarregado()) Habilita = false;
    for (const char* id : {"ID_Novo", "ID_Alterar", "ID_Excluir", "ID_Conciliar"})
        menu_->Habilita(QString::fromUtf8(id), Habilita);
}

void Transacao::MenuBotao(QWidget* Controle) {
    // ID_Oqueé takes no argument, so the control the menu was opened on waits in AlvoOqueE for
    // CliqueFerramenta to read. It is cleared once AbrePopup returns, which means the choice has
    // to be dispatched before that; afterwards the command finds no target and does nothing.
    AlvoOqueE = Controle;
    menu_->AbrePopup(frameCheque_->isEnabled() ? QStringLiteral("ID_ArquivoE") : QStringLiteral("ID_EditarE"));
    AlvoOqueE = nullptr;
}

void Transacao::MostraAjuda() {
    // The tick on ID_Conciliar picks the topic: 300 during reconciliation, 200 at other times.
    comum::Ajuda(menu_->Estado(QStringLiteral("ID_Conciliar")) ? 300 : 200);
}

// ---- The dispatcher -----------------------------------------------------------------------------

void Transacao::CliqueFerramenta(const QString& id) {
    comum::TocaSom(7);
    // A command on an account another PC deleted: said once, and the register closes.
    static const QStringList DaConta = {
        QStringLiteral("ID_Novo"),           QStringLiteral("ID_Alterar"),      QStringLiteral("ID_Excluir"),
        QStringLiteral("ID_Gravar"),         QStringLiteral("ID_Conciliar"),    QStringLiteral("ID_Medidas"),
        QStringLiteral("ID_Imprimircheque"), QStringLiteral("ID_Preferencias"), QStringLiteral("ID_EmissaoCheques")};
    // ContaSumiu is asked only for commands that need the account; cancelling, leaving, help and
    // the views go on without it. The signal is emitted here as well as at the end, so a listener
    // hears of the click even though the command did not run.
    if ((DaConta.contains(id) || EhRelatorio(id)) && ContaSumiu()) {
        Q_EMIT comandoExecutado(id);
        return;
    }
    // For items with a tick, the click has already flipped the state by the time this runs:
    // Estado(id) true means just ticked, false just unticked.
    const QString chave = ChaveDe(id);
    if (!chave.isEmpty()) {
        // A click on the ticked sort only keeps it ticked.
        if (menu_->Estado(id))
            ReordenarLista(chave);
        else
            menu_->Acao(id)->setChecked(true);
    } else if (id == QLatin1String("ID_Movimentonormal")) {
        // Visualizando runs before HabilitaMenu, so it shows its first row under whatever
        // ModoSelecao the previous view left behind. That order is why the current row is set
        // again below.
        if (menu_->Estado(id)) {
            Visualizando(Visao::Gerais);
            // HabilitaMenu takes a non-const reference, so it needs a named variable and cannot be
            // given a literal.
            bool habilita = true;
            HabilitaMenu(habilita);
            // The row was shown while the cheque view's selection mode still held: it becomes the
            // list's current row now, so the keys move from it.
            if (LinhaAtual >= 0 && LinhaAtual < Linhas.size()) lista_->DefineListIndex(LinhaAtual);
        } else {
            menu_->Acao(id)->setChecked(true);
        }
    } else if (id == QLatin1String("ID_ChequesEmitidos") || id == QLatin1String("ID_ChequesPredatados")) {
        if (menu_->Estado(id)) {
            // Visualizando writes the count and total into saldoCheques_, then HabilitaMenu with
            // false makes that label visible at the list's width and hides the balances.
            Visualizando(id == QLatin1String("ID_ChequesEmitidos") ? Visao::Emitidos : Visao::Predatados);
            bool habilita = false;
            HabilitaMenu(habilita);
        } else {
            // Unticking a cheque view must not leave the register without a ticked view, so the
            // tick passes to the normal one.
            menu_->DefineEstado(QStringLiteral("ID_Movimentonormal"), true);
        }
    } else if (id == QLatin1String("ID_Conciliar")) {
        if (menu_->Estado(id))
            IniciaConciliacao();
        else
            TerminaConciliacao();
    } else if (id == QLatin1String("ID_Novo")) {
        Inserindo();
    } else if (id == QLatin1String("ID_Alterar")) {
        Alterando();
    } else if (id == QLatin1String("ID_Excluir")) {
        Excluindo();
    } else if (id == QLatin1String("ID_Gravar")) {
        Gravando();
    } else if (id == QLatin1String("ID_Cancelar")) {
        Cancelando();
    } else if (id == QLatin1String("ID_Preferencias")) {
        Prefere janela(this);
        janela.exec();
    } else if (id == QLatin1String("ID_Medidas")) {
        Modelo janela(this);
        janela.exec();
    } else if (id == QLatin1String("ID_Imprimircheque")) {
        // The cheque is filled from the boxes of the entry frame and not from Linhas, so it prints
        // what the frame shows at that moment. The second group passes the number, the window
        // title, the payee and the history.
        ImpCheque janela({.Valor = VrCheque()->ValorMoeda(),
                          .Favorecido = TextoC(2)->Texto(),
                          .Nominal = Checa(1)->isChecked(),
                          .Cruzado = Checa(2)->isChecked(),
                          .Emissao = TextoC(1)->Texto(),
                          .Pagamento = TextoC(3)->Texto()},
                         {TextoC(0)->Texto(), windowTitle(), TextoC(2)->Texto(), TextoC(6)->Texto()}, this);
        janela.exec();
    } else if (EhRelatorio(id)) {
        ImprimeRelatorio(NumeroDoRelatorio(id));
    } else if (id == QLatin1String("ID_Opcao")) {
        Periodo::Mostra(this);
    } else if (id == QLatin1String("ID_Sair")) {
        close();
    } else if (id == QLatin1String("ID_SobreoPrograma")) {
        comum::Sobre sobre(this);
        sobre.exec();
        QApplication::processEvents();
    } else if (id == QLatin1String("ID_Checarnova")) {
        comum::Ajuda(31020);
    } else if (id == QLatin1String("ID_EnviarMail")) {
        comum::EnviaEmail();
    } else if (id == QStringLiteral("ID_Oqueéisto?")) {
        // Ids with accents are compared through QStringLiteral. QLatin1String would take each byte
        // of a UTF-8 é as a character of its own, and the comparison would fail.
        QWhatsThis::enterWhatsThisMode();
    } else if (id == QStringLiteral("ID_Oqueé")) {
        // AlvoOqueE is set only while MenuBotao has its pop-up open; without a target there is no
        // control to explain and the click is ignored.
        if (AlvoOqueE) comum::Ajuda(comum::JanelaPrincipal::ContextoAjuda(AlvoOqueE));
    } else if (id == QLatin1String("ID_AjudadoPrograma") || id == QStringLiteral("ID_ConteúdoeÍndice")) {
        MostraAjuda();
    }
    // ID_Imprimir, ID_Filtrar, the menu titles: nothing.
    Q_EMIT comandoExecutado(id);
}

// ---- Reconciliation mode ------------------------------------------------------------------------

void Transacao::IniciaConciliacao() {
    // Leaves the register in a mode that lasts after this method returns: tools locked, several
    // rows selectable, selection in green. TerminaConciliacao undoes it when the tool is unticked.
    // The early return for an empty list comes before any of that is changed.
    const QString id = QStringLiteral("ID_Conciliar");
    // Any row may be picked: the whole view is listed.
    CompletaLista();
    if (Linhas.isEmpty()) {
        // Nothing to reconcile: the tool comes back up.
        menu_->Acao(id)->setChecked(false);
        return;
    }
    for (const char* t : TravadasNaConciliacao)
        menu_->Habilita(QString::fromUtf8(t), false);
    // The current row is read before the list goes to multiple selection. If it is a kind that
    // cannot be picked, its selection is dropped, so the first sum below starts from selectable
    // rows only.
    const int atual = lista_->ListIndex();
    ExtraiCheque(atual);
    lista_->DefineMultipla(true);
    if (atual >= 0 && atual < Linhas.size() && !PodeSelecionar(Linhas.at(atual))) lista_->DefineSelected(atual, false);
    // TerminaConciliacao does nothing unless this flag is set, so the flag must stand before the
    // user can untick the tool. The count label starts out blank and gets its text from
    // SelecaoMudou.
    ModoSelecao = true;
    saldoCheques_->setText({});
    saldoCheques_->show();

    Conciliacao dialogo(this);
    dialogo.exec();

    // The normal colours are saved before green and white replace them, and TerminaConciliacao
    // puts the saved pair back. Reading them after the change would make green permanent.
    corFundo_ = lista_->CorFundoSelecao();
    corTexto_ = lista_->CorTextoSelecao();
    lista_->DefineCoresSelecao(QColor(0, 128, 0), Qt::white);
    lista_->DefineModoAdicao(true);
    // Indexes from the list are checked against Linhas before use, since the widget and the kept
    // rows are two separate containers.
    QList<LinhaBanco> selecionadas;
    for (int i : lista_->LinhasSelecionadas())
        if (i < Linhas.size()) selecionadas << Linhas.at(i);
    try {
        // The first balance, with whatever is already selected. A database error is shown and the
        // mode stays on, so the user can go on picking or untick the tool.
        valorSaldo_[0]->setText(FazendoContas(banco(), CodigoBanco(), selecionadas).Legenda);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("FazendoContas"), e.descricao(), e.numero());
    }
}

// Answers a change in the selection of one row. An index outside Linhas is ignored.
void Transacao::SelecaoMudou(int linha) {
    if (linha < 0 || linha >= Linhas.size()) return;
    // Only cheques stay selected; the other kinds are reconciled as they are typed.
    if (!PodeSelecionar(Linhas.at(linha))) {
        // Deselecting can itself count as a change of selection. The test on Selected stops a row
        // that is already off from being switched off again.
        if (lista_->Selected(linha)) lista_->DefineSelected(linha, false);
        return;
    }
    // The sum is worked out from the whole selection each time, not adjusted by the row that
    // changed, so it makes no difference whether that row was picked or dropped.
    QList<LinhaBanco> selecionadas;
    for (int i : lista_->LinhasSelecionadas())
        if (i < Linhas.size()) selecionadas << Linhas.at(i);
    saldoCheques_->setText(TextoSelecao(static_cast<int>(selecionadas.size())));
    try {
        valorSaldo_[0]->setText(FazendoContas(banco(), CodigoBanco(), selecionadas).Legenda);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("FazendoContas"), e.descricao(), e.numero());
    }
}

void Transacao::TerminaConciliacao() {
    // Without rows or without the mode there is nothing to save or restore. This also covers the
    // tool being released by IniciaConciliacao on an empty list.
    if (Linhas.isEmpty() || !ModoSelecao) return;
    saldoCheques_->hide();

    // Two lists filled in step: linhas keeps the row in the register, selecionadas the code and
    // the flag as the list shows it. Result i belongs to linhas.at(i): with rows 2 and 5 picked,
    // the second result is written to row 5.
    QList<int> linhas;
    QList<Selecionada> selecionadas;
    for (int i : lista_->LinhasSelecionadas())
        if (i < Linhas.size()) {
            linhas << i;
            selecionadas << Selecionada{Linhas.at(i).Codigo, Linhas.at(i).Conciliado};
        }
    // The statement date is kept as text, day first: 05-03-2024 is the fifth of March. Text that
    // does not fit the pattern gives an invalid QDate.
    const QDate data = QDate::fromString(estadoBanco().DataDoExtrato, QStringLiteral("dd-MM-yyyy"));
    try {
        const ResultadoConciliacao r = Conciliando(banco(), CodigoBanco(), selecionadas, data);
        // When nothing was recorded, the reason is shown and the rows and the balance on screen
        // stay as they were.
        if (!r.Gravado) {
            comum::MsgBox(r.Erro, comum::vb::Exclamation);
        } else {
            for (int i = 0; i < r.Linhas.size(); ++i) {
                const Conciliada& c = r.Linhas.at(i);
                // PoeLinha rewrites text, picture and kept values in place, so no row moves and
                // the positions in linhas hold for the whole loop. Each movement no longer found
                // brings its own message and its row is left alone.
                if (c.Encontrado)
                    PoeLinha(linhas.at(i), c.Linha);
                else
                    comum::MsgBox(MensagemNaoEncontrado());
            }
            valorSaldo_[0]->setText(r.Legenda);
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Conciliando"), e.descricao(), e.numero());
    }

    // Reached after success, refusal and database error alike, so a failed save never leaves the
    // register locked in the mode.
    for (const char* t : TravadasNaConciliacao)
        menu_->Habilita(QString::fromUtf8(t), true);
    lista_->DefineModoAdicao(false);
    lista_->DefineCoresSelecao(corFundo_, corTexto_);
    // Cleared before pending events are processed and before the selection is emptied, so whatever
    // those steps set off already finds the register out of the mode.
    ModoSelecao = false;
    QApplication::processEvents();
    lista_->DefineMultipla(false);
    lista_->LimpaSelecao();
    // Ends on the last row: with 12 rows, row 11. The check at the top guarantees at least one
    // row, so the index cannot be negative.
    MostrarCheque(static_cast<int>(Linhas.size()) - 1);
}

} // namespace banco
