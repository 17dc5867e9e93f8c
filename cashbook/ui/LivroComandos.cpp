// The cash book's menus, bands, pop-ups, hints, modes, the dispatcher and the program switch.
#include "Livro.h"
#include "core/AjudaSuporte.h"
#include "core/Programa.h"
#include "core/Sons.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/DataPeriodo.h"
#include "ui/MenusPadrao.h"
#include <QAction>
#include <QFrame>
#include <QGroupBox>

namespace caixa {

namespace {

using comum::ItemBarra;

// A view tool of the option group "Entradas": pressing another releases it, a click on the pressed
// one releases it too (the view is then hidden).
ItemBarra Visao(const char* id, const char* legenda, const char* dica, const char* status) {
    return ItemBarra::opcao(id, "ID_Visualizar", "Entradas", legenda, dica, status);
}

// Each tool: ID, where it stands, caption, tooltip (the band's button) and hover text for panel 1.
QList<ItemBarra> Ferramentas() {
    // The id strings are the contract of this window: CliqueFerramenta, EhVisao, HabilitaModo,
    // VerificaMorto and Clicando in LivroMovimento.cpp compare or pass the same text, so an id
    // renamed here must be renamed there too.
    QList<ItemBarra> t;
    t << comum::EsqueletoPadrao("Rela&tórios");

    t << ItemBarra::comando("ID_ArquivoMorto", "ID_Arquivo", "&Transferir para arq. morto ...",
                            "Para transferir lançamentos para o arquivo morto.",
                            "Para transferir o arquivo morto a partir de uma data")
      << ItemBarra::separador("ID_Arquivo")
      << ItemBarra::comando("ID_Gravar", "ID_Arquivo", "&Gravar Lancto", "Salvar lançamento",
                            "Gravar dados do registro")
      << ItemBarra::comando("ID_Cancelar", "ID_Arquivo", "&Cancelar", "Cancelar alterações", "Cancelar dados inseridos")
      << ItemBarra::separador("ID_Arquivo")
      << ItemBarra::comando("ID_Sair", "ID_Arquivo", "&Sair do Programa", "Sair do Programa", "Sair do programa");

    t << ItemBarra::comando("ID_Novo", "ID_Editar", "&Novo Lancto", "Incluir um novo lançamento",
                            "Incluir novo registro")
      << ItemBarra::comando("ID_Alterar", "ID_Editar", "&Alterar Lancto", "Alterar um lançamento",
                            "Alterar o registro corrente")
      << ItemBarra::comando("ID_Excluir", "ID_Editar", "&Excluir Lancto", "Excluir um lançamento",
                            "Excluir o registro corrente")
      << ItemBarra::separador("ID_Editar")
      << ItemBarra::comando("ID_Filtrar", "ID_Editar", "&Filtrar registros", "Localizar registros",
                            "Localizar registros a partir de um critério");

    // These three share one option group, and EhVisao and the list in HabilitaModo name them
    // again. A view added only here would be dispatched as an ordinary command and would stay
    // enabled during an edit.
    t << Visao("ID_Todos", "&Entradas e Saídas", "Todos os lançamentos",
               "Todos os lançamentos, tanto os de entradas quanto os de saídas")
      << ItemBarra::separador("ID_Visualizar")
      << Visao("ID_Entradas", "En&tradas", "Apenas os lançamentos de Entradas", "Somente lançamentos de entradas")
      << Visao("ID_Saidas", "&Saídas", "Apenas os lançamentos de Saídas", "Somente lançamentos de saídas");

    t << ItemBarra::comando("ID_RelCaixa", "ID_Relatórios", "&Livro Caixa em um período",
                            "Relatório do livro caixa em um período de tempo",
                            "Relatório do livro caixa em função de um período de tempo")
      << ItemBarra::comando("ID_Filtrado", "ID_Relatórios", "Livro &Caixa filtrado", "",
                            "Livro caixa com os registros filtrados");

    t << comum::ItensModulos("ID_Módulos", comum::Dica::Nenhuma)
      << comum::ItensAjuda({.proprias = {"", "", "", "Checar nova versão do programa", "Enviar um comentário por e-mail", ""}});

    // PopupDoMenu picks one of these two pop-ups by id: ID_EditarE while browsing, ID_ArquivoE
    // while an entry is edited. ID_Oqueé is created under the first and listed again in the
    // second.
    t << comum::Fileira("ID_EditarE", {"ID_Novo", "ID_Alterar", "ID_Excluir", ""})
      << ItemBarra::comando("ID_Oqueé", "ID_EditarE", "O que é isto?", "", "Ajuda local")
      << comum::Fileira("ID_ArquivoE", {"ID_Gravar", "ID_Cancelar", "", "ID_Oqueé"});

    // HabilitaModo shows exactly one of these bands at a time: Barra1 for browsing, Barra2 for an
    // insert or alter.
    t << comum::Fileira("Barra1", {"ID_Todos", "ID_Entradas", "ID_Saidas", "", "ID_Novo", "ID_Alterar", "ID_Excluir",
                                   "", "ID_Filtrar", "", "ID_Oqueéisto?", "", "ID_Sair"})
      << comum::Fileira("Barra2", {"ID_Gravar", "", "ID_Cancelar", "", "ID_Oqueéisto?"});
    return t;
}

bool EhVisao(const QString& id) {
    return id == QLatin1String("ID_Todos") || id == QLatin1String("ID_Entradas") || id == QLatin1String("ID_Saidas");
}

} // namespace

void Livro::montaComandos() {
    menu_ = new comum::BarraComandos(this, Ferramentas());
    connect(menu_, &comum::BarraComandos::clique, this, &Livro::CliqueFerramenta);
    // The last hint stays in panel 1 when the pointer leaves the tools.
    LigaDicas(menu_, false);
    // The full view starts out pressed, so a first click on it counts as a release and hides the
    // book. Only the mark is set here; the view itself is drawn by Clicando.
    if (QAction* todos = menu_->Acao(QStringLiteral("ID_Todos"))) todos->setChecked(true);
}

// ---- Modes --------------------------------------------------------------------------------------

void Livro::HabilitaModo(const QString& Modo) {
    // A mode name that ModoEdicao does not recognise gives no value, and the window keeps the mode
    // it had.
    const std::optional<bool> modo = ModoEdicao(Modo);
    if (!modo) return;
    const bool editando = *modo;
    menu_->MostraBarra(QStringLiteral("Barra1"), !editando);
    menu_->MostraBarra(QStringLiteral("Barra2"), editando);
    menu_->Habilita(QStringLiteral("ID_Editar"), !editando);
    menu_->Habilita(QStringLiteral("ID_Gravar"), editando);
    menu_->Habilita(QStringLiteral("ID_Cancelar"), editando);
    // fromUtf8 is needed because ID_Módulos carries an accent; read as Latin-1 the id would not
    // match its tool. The views are locked during an edit because choosing one redraws the book
    // over the entry being typed.
    for (const char* id : {"ID_ArquivoMorto", "ID_RelCaixa", "ID_Módulos", "ID_Todos", "ID_Entradas", "ID_Saidas"})
        menu_->Habilita(QString::fromUtf8(id), !editando);
    MovimentoVisivel(!editando);
    // This has to come after the loop, which has just enabled ID_ArquivoMorto again; with archive
    // months loaded it is switched back off here. It is skipped for an edit, since it would also
    // disable ID_Gravar and ID_Cancelar.
    if (!editando) VerificaMorto();
    // Browsing shows plain boxes; editing gives back the date's calendar and the lists' buttons.
    textoC_[0]->DefineEstilo(editando ? comum::CaixaEntrada::Data : comum::CaixaEntrada::Simples);
    textoC_[1]->DefineEstilo(editando ? comum::CaixaEntrada::Lista : comum::CaixaEntrada::Simples);
    textoC_[2]->DefineEstilo(editando ? comum::CaixaEntrada::Lista : comum::CaixaEntrada::Simples);
    // Besides opening the boxes for typing, this enabled state is what PopupDoMenu reads to tell
    // an edit from browsing.
    frameLivro_->setEnabled(editando);
}

void Livro::MovimentoVisivel(bool Jeito) {
    // The rows exist only once montaMovimento has run; a mode set before that changes the tools
    // and boxes alone.
    if (!botoes_) return;
    if (!Jeito) {
        // An edit hides both rows: no step may leave the entry being typed.
        if (botoes_->FiltroVisivel()) botoes_->MoveFiltroVer(pasta_, false);
    } else if (botoes_->FiltroVisivel()) {
        // The filtered browse keeps its own row; the two never show together.
        return;
    }
    botoes_->HabilitandoNavegacao(Jeito);
}

// Only ever disables. Once the archive months are no longer loaded, the tools come back through
// HabilitaModo and Clicando, not through here.
void Livro::VerificaMorto() {
    if (!MortoCarregado) return;
    // fromLatin1 is enough while these ids are plain ASCII; an accented one would need fromUtf8,
    // as in HabilitaModo.
    for (const char* id : {"ID_Gravar", "ID_Cancelar", "ID_ArquivoMorto", "ID_Novo", "ID_Alterar", "ID_Excluir"})
        menu_->Habilita(QString::fromLatin1(id), false);
}

// ---- Pop-ups ------------------------------------------------------------------------------------

QString Livro::PopupDoMenu() const {
    // A missing frame counts as browsing.
    return frameLivro_ && frameLivro_->isEnabled() ? QStringLiteral("ID_ArquivoE") : QStringLiteral("ID_EditarE");
}

void Livro::MenuBotao(QWidget* Controle) {
    AbrePopup(menu_, PopupDoMenu(), Controle);
}

// ---- The dispatcher -----------------------------------------------------------------------------

void Livro::CliqueFerramenta(const QString& id) {
    comum::Programa& p = comum::programa();
    // Any command ends the filtered browse first, a help command included.
    SaiDoFiltro();
    comum::TocaSom(7);

    if (EhVisao(id)) {
        // The view is stored before Clicando runs, because Clicando takes the title, the list
        // colour and the last day from the current view.
        Visao = id;
        // Estado is read after the click has toggled the tool: pressed gives 1 and shows the view,
        // released gives 0 and hides the page.
        Clicando(menu_->Estado(id) ? 1 : 0);
    } else if (id == QLatin1String("ID_Novo")) {
        Inserindo();
    } else if (id == QLatin1String("ID_Alterar")) {
        Alterando();
    } else if (id == QLatin1String("ID_Excluir")) {
        Excluindo();
    } else if (id == QLatin1String("ID_Gravar")) {
        // Editando is tested first so that no "incomplete form" message appears without an open
        // edit. Gravando(0) calls PodeGravar again, so that check runs twice on a successful save
        // and must stay repeatable.
        if (p.Editando() && PodeGravar()) Gravando(0);
    } else if (id == QLatin1String("ID_Cancelar")) {
        // The argument of Gravando is the button: 0 saves, 1 cancels.
        if (p.Editando()) Gravando(1);
    } else if (id == QLatin1String("ID_Filtrar")) {
        ResultadoFiltro();
    } else if (id == QLatin1String("ID_ArquivoMorto")) {
        ArquivoMorto();
    } else if (id == QLatin1String("ID_RelCaixa")) {
        // Cleared first, so that a confirmation left over from another dialog cannot print a
        // report when this picker is dismissed.
        p.FoiConfirmado = false;
        comum::DataPeriodo::Mostra();
        const bool confirmado = p.FoiConfirmado;
        // The picker's flag is this command's alone.
        p.FoiConfirmado = false;
        if (confirmado) ImprimeRelatorio(1);
    } else if (id == QLatin1String("ID_Filtrado")) {
        // SaiDoFiltro has already put the day row back by now, so the report cannot use the
        // visible filter row as a sign that a search is active.
        ImprimeRelatorio(2);
    } else if (id == QLatin1String("ID_Sair")) {
        // close() sends a close event that may be refused, and control returns here either way, so
        // the signal below is still emitted.
        close();
    } else if (id == QLatin1String("ID_SobreoPrograma")) {
        MostraSobre({});
    } else if (id == QLatin1String("ID_AjudadoPrograma")) {
        comum::Ajuda(0);
    } else if (!ComandoModulo(id)) {
        ComandoAjuda(id);
    }
    // Emitted once the branch has returned, even when it did nothing, as with a dismissed period
    // picker or a save stopped by PodeGravar. Listeners may take it as "handled", not as
    // "succeeded"; an early return added above would silence it.
    Q_EMIT comandoExecutado(id);
}

} // namespace caixa
