// The window's menus, bands and pop-ups, the dispatcher every tool passes through, the screen
// modes and the procedures that open the defaults dialogs and the wizard.
#include "Traco.h"
#include "ImpTraco.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/ErroTraco.h"
#include "core/Estado.h"
#include "core/ExcluindoTraco.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/Trabalho.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/FormCons.h"
#include "ui/FormMass.h"
#include "ui/Mago.h"
#include "ui/MenusPadrao.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace tracos {

namespace {

using comum::ItemBarra;

// The hover hint doubles as the band button's tooltip.
ItemBarra Cmd(const char* id, const char* onde, const char* legenda = "", const char* status = "") {
    return ItemBarra::comando(id, onde, legenda, status, status);
}

// The table BarraComandos is built from: commands with the menu they belong to, then the rows of
// the pop-ups and tool bars, which refer to those commands by id. CliqueFerramenta compares the
// same ids letter for letter, accents included, so an id changed here has to change there and in
// each Habilita or Estado call.
QList<ItemBarra> Itens() {
    QList<ItemBarra> t;
    t << comum::EsqueletoPadrao("&Relatórios");

    t << Cmd("ID_Gravar", "ID_Arquivo", "&Gravar", "Gravar dados do registro")
      << Cmd("ID_Cancelar", "ID_Arquivo", "&Cancelar", "Cancelar dados inseridos") << ItemBarra::separador("ID_Arquivo")
      << Cmd("ID_Sair", "ID_Arquivo", "&Sair do Programa", "Para sair do programa");

    t << Cmd("ID_Incluir", "ID_Editar", "&Incluir", "Incluir novo registro")
      << Cmd("ID_Alterar", "ID_Editar", "&Alterar", "Alterar o registro corrente")
      << Cmd("ID_Excluir", "ID_Editar", "&Excluir", "Excluir o registro corrente");

    // This tool carries a checked state instead of just running. CliqueFerramenta and EstadoDeviro
    // read it back through menu_->Estado to decide whether the mix page shows.
    ItemBarra deviro = Cmd("ID_Deviro", "ID_Visualizar", "&Traços de Concreto", "Editar traços de concreto");
    deviro.tipo = ItemBarra::Estado;
    t << deviro << ItemBarra::separador("ID_Visualizar")
      << Cmd("ID_MassasEspecíficas", "ID_Visualizar", "&Massas e Dosagens", "Editar massas específicas e outros dados")
      << Cmd("ID_AbatimentodoConcreto", "ID_Visualizar", "Abatimento do &Concreto",
             "Estabelece o slump (abatimento) e sua consistência")
      << ItemBarra::separador("ID_Visualizar")
      << Cmd("ID_AssistentedeTraços", "ID_Visualizar", "&Assistente de Traços",
             "Determina um traço com dados e características fornecidas");

    t << Cmd("ID_TodosDeviro", "ID_Relatórios", "&Todos os Traços", "Mostra e Imprime todos os traços cadastrados")
      << Cmd("ID_DeviroUso", "ID_Relatórios", "Todos em &Uso", "Mostra e Imprime todos os traços em uso")
      << ItemBarra::separador("ID_Relatórios")
      << Cmd("ID_SomenteEste", "ID_Relatórios", "&Somente este traço", "Mostra e Imprime o traço abaixo");

    t << comum::ItensModulos("ID_Módulos", comum::Dica::Status)
      << comum::ItensAjuda({.dicas = comum::Dica::Status,
                            .linhaAposTopicos = false,
                            .comentario = "&Enviar um comentário ...",
                            .sobre = "&Sobre o Programa ...",
                            .idVersao = "ID_Novaversão",
                            .idComentario = "ID_Mail"});

    // Two pop-ups for the same right-hand menu: PopupDoMenu picks the editing one while browsing
    // and the save and cancel one otherwise.
    t << comum::Fileira("ID_EditarE", {"ID_Incluir", "ID_Alterar", "ID_Excluir", ""})
      << Cmd("ID_Oqueé", "ID_EditarE", "O que é isto?", "Ajuda local")
      << comum::Fileira("ID_ArquivoE", {"ID_Gravar", "ID_Cancelar", "", "ID_Oqueé"});

    t << comum::Fileira("Barra1", {"ID_Deviro", "ID_MassasEspecíficas", "ID_AbatimentodoConcreto",
                                   "ID_AssistentedeTraços", "", "ID_Incluir", "ID_Alterar", "ID_Excluir", "",
                                   "ID_Oqueéisto?", "ID_Sair"})
      << comum::Fileira("Barra2", {"ID_Gravar", "", "ID_Cancelar", "", "ID_Oqueéisto?"});
    return t;
}

// Report numbers of the program's list: 1 all mixes, 2 the mixes in use.
constexpr int RelatorioTodos = 1;
constexpr int RelatorioEmUso = 2;

void Informa(const QString& texto, const QString& titulo) {
    comum::MsgBox(texto, comum::vb::OKOnly | comum::vb::Information, titulo);
}

} // namespace

void Traco::montaComandos() {
    menu_ = new comum::BarraComandos(this, Itens());
    connect(menu_, &comum::BarraComandos::clique, this, &Traco::CliqueFerramenta);
    LigaDicas(menu_);
    // The mix page is shown when the window opens; setting the state here runs no command yet
    // because the dispatcher is only reached after the load.
    menu_->Acao(QStringLiteral("ID_Deviro"))->setChecked(true);
    for (const char* barra : {"Barra1", "Barra2"})
        if (QToolBar* b = menu_->Barra(QLatin1String(barra))) DefineContextoAjuda(b, 3020);
}

// A tool without a hint leaves the status text as it was, though the sound still plays.
void Traco::DicaFerramenta(const QString& id) {
    comum::TocaSom(6);
    const QString texto = menu_->TextoStatus(id);
    if (!texto.isEmpty()) comum::MostraStatus(texto);
}

void Traco::ajudaTopico(int topico) {
    comum::Ajuda(topico);
}

// Runs one tool by its id. An id not matched here is offered to ComandoModulo and, if that
// declines it, to ComandoAjuda. Exceptions stop here and are reported, so none reaches the signal
// that called this slot.
void Traco::CliqueFerramenta(const QString& id) {
    comum::TocaSom(7);
    Estado& e = estado();
    try {
        if (id == QStringLiteral("ID_Incluir")) {
            InserindoTraco();
        } else if (id == QStringLiteral("ID_Alterar")) {
            AlterandoTraco();
        } else if (id == QStringLiteral("ID_Excluir")) {
            ExcluindoTraco();
        } else if (id == QStringLiteral("ID_Deviro")) {
            // The state is read after the click has changed it: unchecked means the page has just
            // been switched off, so the tabs, the browse row and the commands that act on a mix go
            // with it.
            if (!menu_->Estado(id)) {
                pasta_->hide();
                // These ids hold accented letters, so they are converted with fromUtf8;
                // QLatin1String would turn "ç" into two characters and match no tool.
                for (const char* t : {"ID_AssistentedeTraços", "ID_Incluir", "ID_Alterar", "ID_Excluir"})
                    menu_->Habilita(QString::fromUtf8(t), false);
                HabilitandoOpcoes(false);
            } else {
                // Switching the page on undoes the disabling above, except that the three editing
                // commands stay off while MortoCarregado is set. RotinaTraco applies the same
                // condition to the wizard.
                menu_->Habilita(QStringLiteral("ID_Editar"), true);
                for (const char* t : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
                    menu_->Habilita(QString::fromUtf8(t), !e.MortoCarregado);
                RotinaTraco();
            }
        } else if (id == QStringLiteral("ID_MassasEspecíficas")) {
            RotinaMassa();
        } else if (id == QStringLiteral("ID_AbatimentodoConcreto")) {
            RotinaAbatimento();
        } else if (id == QStringLiteral("ID_AssistentedeTraços")) {
            RotinaAssistente();
        } else if (id == QStringLiteral("ID_TodosDeviro")) {
            // TotalRegistros is the count already held in the shared state, so this test needs no
            // query; the report of mixes in use below counts in the database instead.
            if (e.TotalRegistros < 1) {
                Informa(QStringLiteral("Não existe nenhum traço cadastrado."),
                        QStringLiteral("Nenhum traço cadastrado"));
            } else {
                RelatorioPedido = RelatorioTodos;
                ImprimeRelatorioTracos(RelatorioTodos);
            }
        } else if (id == QStringLiteral("ID_DeviroUso")) {
            e.TextoSQL = QStringLiteral("SELECT COUNT(*) AS Itens FROM Deviro WHERE Plantao <> 0;");
            const qint64 itens = tracos::ContandoTracosEmUso(banco());
            if (itens > 0) {
                RelatorioPedido = RelatorioEmUso;
                ImprimeRelatorioTracos(RelatorioEmUso);
            } else {
                Informa(QStringLiteral("Não existe nenhum traço de plantão."),
                        QStringLiteral("Nenhum traço de plantão"));
            }
        } else if (id == QStringLiteral("ID_SomenteEste")) {
            RotinaSomenteEste();
        } else if (id == QStringLiteral("ID_AjudadoPrograma")) {
            // Help follows the open tab: the first tab (index 0) asks for topic 3001 and the
            // fourth (index 3) for 3004. With the tabs hidden, topic 0 is asked for.
            ajudaTopico(pasta_->isHidden() ? 0 : 3001 + pasta_->currentIndex());
        } else if (id == QStringLiteral("ID_SobreoPrograma")) {
            MostraSobre(QStringLiteral("Dados sobre o programa"), comum::programa().identidade.titulo);
        } else if (id == QStringLiteral("ID_Gravar")) {
            Gravando(0);
        } else if (id == QStringLiteral("ID_Cancelar")) {
            Gravando(1);
        } else if (id == QStringLiteral("ID_Sair")) {
            Estado::NumeroModulo() = 0;
            close();
        } else if (!ComandoModulo(id)) {
            ComandoAjuda(id);
        }
    } catch (const std::exception&) {
        // A command without its own handling reports under its tool's name.
        MostraErro(id);
    }
    // Placed after the catch, so the signal also goes out for a command that failed and was
    // reported.
    Q_EMIT comandoExecutado(id);
}

QString Traco::PopupDoMenu() const {
    // Movimento gives null until the browse row exists, hence the test. isHidden looks at the
    // button's own flag, so a button inside a window not yet shown still counts as present.
    const QPushButton* m = Movimento(0);
    return m && !m->isHidden() ? QStringLiteral("ID_EditarE") : QStringLiteral("ID_ArquivoE");
}

void Traco::MenuBotao(QWidget* Controle) {
    AbrePopup(menu_, PopupDoMenu(), Controle);
}

void Traco::HabilitandoOpcoes(bool flag) {
    // The row is null until montaMovimento has run; a call before that does nothing.
    if (movimento_) movimento_->HabilitandoNavegacao(flag);
}

// Puts the page and the browse row back as the ID_Deviro tool says, without touching the current
// record. The dialog commands use it for that reason, where RotinaTraco would jump to the first
// mix.
void Traco::EstadoDeviro() {
    const bool baixo = menu_->Estado(QStringLiteral("ID_Deviro"));
    pasta_->setVisible(baixo);
    HabilitandoOpcoes(baixo);
}

// Opens the mix page on the first mix. RegistroAtual counts from 1 and has to move together with
// the cursor, before MostraNumero draws the record. With no mixes the page appears but nothing is
// moved or drawn.
void Traco::RotinaTraco() {
    Estado& e = estado();
    if (pasta_->isHidden()) pasta_->show();
    if (!e.MortoCarregado) menu_->Habilita(QStringLiteral("ID_AssistentedeTraços"), true);
    HabilitandoOpcoes(true);
    if (e.TotalRegistros > 0) {
        DadoTraco().MoveFirst();
        e.RegistroAtual = 1;
        MostraNumero();
    }
}

// Shared opening of the two defaults dialogs and the wizard: hides the page, notes the position,
// runs the dialog modally and restores RegistroAtual. The cursor itself is not moved back here;
// the caller does that with MarcaRegistro once the page state is restored.
void Traco::abreDialogo(QWidget* dialogo, int& registroGuardado, bool folha) {
    Estado& e = estado();
    registroGuardado = e.RegistroAtual;
    HabilitandoOpcoes(false);
    if (!pasta_->isHidden()) pasta_->hide();
    // Cleared first so that a mark from an earlier dialog is never reused. It stays empty when
    // there is no current row: no mixes, DadoTraco not open, or the cursor before the first or
    // after the last row.
    e.MarcaRegistro.reset();
    if (e.TotalRegistros > 0 && TemDadoTraco() && !DadoTraco().BOF() && !DadoTraco().EOF())
        e.MarcaRegistro = DadoTraco().Bookmark();
    // Only set here; RotinaMassa and RotinaAbatimento clear it after redrawing the mix. The wizard
    // passes false and leaves the flag alone.
    if (folha) e.FolhaAberta = true;
    // A null dialog fails the cast and is skipped, while the steps around it still run.
    if (auto* d = qobject_cast<QDialog*>(dialogo)) d->exec();
    // Events still queued when the dialog closes are handled before the number is restored, so a
    // change they make to RegistroAtual does not survive.
    QApplication::processEvents();
    e.RegistroAtual = registroGuardado;
}

void Traco::RotinaMassa() {
    Estado& e = estado();
    abreDialogo(formMass_, registroGuardado_[0], true);
    EstadoDeviro();
    // The dialog may have left the cursor elsewhere, so it returns to the marked row. If the
    // database refuses the mark, the error is dropped and the display below still goes ahead.
    try {
        if (e.TotalRegistros > 0 && e.MarcaRegistro) DadoTraco().setBookmark(*e.MarcaRegistro);
    } catch (const comum::ErroBanco&) {
    }
    MostraNumero();
    e.FolhaAberta = false;
}

void Traco::RotinaAbatimento() {
    Estado& e = estado();
    abreDialogo(formCons_, registroGuardado_[1], true);
    EstadoDeviro();
    try {
        if (e.TotalRegistros > 0 && e.MarcaRegistro) DadoTraco().setBookmark(*e.MarcaRegistro);
    } catch (const comum::ErroBanco&) {
    }
    MostraNumero();
    e.FolhaAberta = false;
}

void Traco::RotinaAssistente() {
    Estado& e = estado();
    abreDialogo(mago_, registroGuardado_[2], false);
    // A mix accepted in the wizard becomes a new one, so the return to the marked record below is
    // skipped; it would redraw the old mix over the one being entered.
    if (e.trabalho().TracoDoAssistente) {
        CopiandoTraco();
        return;
    }
    EstadoDeviro();
    try {
        if (e.TotalRegistros > 0 && e.MarcaRegistro) DadoTraco().setBookmark(*e.MarcaRegistro);
    } catch (const comum::ErroBanco&) {
    }
    MostraNumero();
}

// Switches the controls between browsing and editing. An operation ModoEdicao does not recognise
// changes nothing. Beyond emptying the grid for "Inserir", it loads and stores no mix data.
void Traco::Modo(const QString& Operacao) {
    const std::optional<bool> editando = ModoEdicao(Operacao);
    if (!editando) return;
    const bool ver = !*editando;
    const bool inserir = Operacao == QLatin1String("Inserir");
    // The menus and the save and cancel pair are opposites: while a mix is being edited, saving or
    // cancelling has to come before any other command of these menus.
    for (const char* t : {"ID_Editar", "ID_Relatórios", "ID_Visualizar"})
        menu_->Habilita(QString::fromUtf8(t), ver);
    menu_->Habilita(QStringLiteral("ID_Gravar"), !ver);
    menu_->Habilita(QStringLiteral("ID_Cancelar"), !ver);

    estado().EstadoTela = ver ? QStringLiteral("Normal") : QStringLiteral("Edicao");
    for (QGroupBox* m : massa_)
        m->setEnabled(!ver);
    for (int i = 0; i < 10; ++i) {
        // Rows 7 and 8 stay locked even while editing, and so does the whole per-m3 column, which
        // ReCalculo fills in.
        textoT_[size_t(i)]->DefineTravada(ver || i == 7 || i == 8);
        textoM_[size_t(i)]->DefineTravada(true);
        // Editing needs every row on screen, including ones hidden while browsing. Going back to
        // browsing hides none of them here.
        if (!ver) {
            for (QWidget* w : std::initializer_list<QWidget*>{textoT_[size_t(i)], textoM_[size_t(i)], compT_[size_t(i)],
                                                              unidT_[size_t(i)], compM_[size_t(i)], unidM_[size_t(i)]})
                w->show();
        }
        // Emptying a field is a change like typing: unless Calculando is set, TextoT_Change runs
        // for a row that has a material, stores the emptied quantity and recalculates.
        if (inserir) {
            textoT_[size_t(i)]->DefineTexto({});
            textoM_[size_t(i)]->DefineTexto({});
        }
    }
    // The lists exist for choosing, so they show only while editing; Combo_Change copies several
    // of their texts into the fields and captions that browsing shows.
    for (comum::CaixaEntrada* c : combo_)
        c->setVisible(!ver);
    for (comum::CaixaEntrada* c : textoC_)
        c->DefineTravada(ver);
    // The reduction has two controls, of which one shows at a time: this field while browsing, the
    // last list while editing.
    textoC_[5]->setVisible(ver);
    // Everything is locked first, then the loss percentage alone is opened for editing. The other
    // two are results: a cost of 200 with 5 in the middle field gives 200 * (5 / 100 + 1) = 210 in
    // Custo_Change.
    for (comum::CampoNumero* c : custo_)
        c->setReadOnly(true);
    custo_[1]->setReadOnly(ver);
    redutor_->setVisible(!ver);
    reducao_->move(comum::EmPixels(120), comum::EmPixels(ver ? 900 : 1356));
    perc1_->setVisible(!ver);
    perc2_->setVisible(ver);
    tracoCorrente_->setVisible(!ver);
    rotuloPlantao_->setVisible(ver);
}

// Turns Enter into a move to the next field while editing. K is left unchanged, so callers that
// want the key dropped clear it themselves, as the key rules of ligaCampos do.
void Traco::Enter(int& K) {
    if (!comum::programa().Editando() || K != 13) return;
    // The Tab is posted rather than sent, so it arrives after the current key has been fully
    // handled. Qt takes ownership of a posted event and deletes it.
    if (QWidget* foco = QApplication::focusWidget())
        QCoreApplication::postEvent(foco, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

void Traco::SelecionaTexto() {
    comum::SelecionaTexto();
}

} // namespace tracos
