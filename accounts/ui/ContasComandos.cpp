// The window's menus, bands and pop-ups with their hints, the modes, and the dispatcher every tool
// passes through: records, report definitions, views, the chart printout, help and the switch to
// another program.
#include "Contas.h"
#include "ui/CampoData.h"
#include "core/AjudaSuporte.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/MenusPadrao.h"
#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace contas {

namespace {

using comum::ItemBarra;

// A tool: caption, tooltip (the band's button) and hover text for status panel 1.
ItemBarra Ferramenta(const char* id, const char* onde, const char* legenda, const char* dica = "",
                     const char* status = "") {
    return ItemBarra::comando(id, onde, legenda, dica, status);
}

// A view tool of the exclusive group "Pacote".
ItemBarra Visao(const char* id, const char* legenda, const char* dica, const char* status) {
    return ItemBarra::opcao(id, "ID_Visualizar", "Pacote", legenda, dica, status);
}

QList<ItemBarra> Ferramentas() {
    QList<ItemBarra> t;
    t << comum::EsqueletoPadrao("Rela&tórios");

    t << Ferramenta("ID_Gravar", "ID_Arquivo", "&Gravar", "Gravar as alterações", "Gravar dados do registro")
      << Ferramenta("ID_Cancelar", "ID_Arquivo", "&Cancelar", "Cancelar as alterações", "Cancelar dados inseridos")
      << ItemBarra::separador("ID_Arquivo")
      << Ferramenta("ID_Sair", "ID_Arquivo", "&Sair do Programa", "Sair do Programa", "Sair do programa");

    // The three record tools' hover texts depend on the view (Dica below).
    t << Ferramenta("ID_Incluir", "ID_Editar", "&Incluir", "Incluir um registro")
      << Ferramenta("ID_Alterar", "ID_Editar", "&Alterar", "Alterar o registro")
      << Ferramenta("ID_Excluir", "ID_Editar", "Excluir", "Exclui item corrente") << ItemBarra::separador("ID_Editar")
      << Ferramenta("ID_Filtrar", "ID_Editar", "&Filtrar...", "Localizar registros", "Localizar registro(s)");

    t << Visao("ID_Setor", "&Setor", "Setores existentes", "Visualiza todos os setores cadastrados")
      << Visao("ID_Grupo", "&Grupo", "Grupos existentes", "Visualiza todos os grupos cadastrados")
      << Visao("ID_Conta", "&Conta", "Contas existentes", "Visualiza todas as contas cadastrados")
      << Visao("ID_Item", "&Item", "Itens existentes", "Visualiza e edita todos os itens cadastrados");

    ItemBarra relatorios = Visao("ID_Relatorios", "&Relatórios", "Exibe relatórios existentes",
                                 "Para visualizar, inserir, editar e visualizar relatórios");
    relatorios.onde = QStringLiteral("ID_Relatórios");
    t << Ferramenta("ID_PlanoContas", "ID_Relatórios", "&Plano de Contas", "",
                    "Mostra/Imprime o plano de contas financeiro")
      << relatorios;

    t << comum::ItensModulos("ID_Módulos", comum::Dica::Encerra)
      << comum::ItensAjuda({.proprias = {"", "", "", "Checar nova versão do programa", "Enviar um comentário por e-mail", ""}});

    t << comum::Fileira("ID_EditarE", {"ID_Incluir", "ID_Alterar", ""})
      << Ferramenta("ID_Oqueé", "ID_EditarE", "O que é isto?", "", "Ajuda local")
      << comum::Fileira("ID_ArquivoE", {"ID_Gravar", "ID_Cancelar", "", "ID_Oqueé"});

    t << comum::Fileira("Barra1", {"ID_Setor", "ID_Grupo", "ID_Conta", "", "ID_Item", "", "ID_Relatorios", "",
                                   "ID_Incluir", "ID_Alterar", "ID_Excluir", "", "ID_Filtrar", "ID_Oqueéisto?", "", "ID_Sair"})
      << comum::Fileira("Barra2", {"ID_Gravar", "", "ID_Cancelar", "", "ID_Oqueéisto?"});
    return t;
}

const QStringList& Visoes() {
    static const QStringList v{QStringLiteral("ID_Setor"), QStringLiteral("ID_Grupo"), QStringLiteral("ID_Conta"),
                               QStringLiteral("ID_Item"), QStringLiteral("ID_Relatorios")};
    return v;
}

} // namespace

void Contas::montaComandos() {
    menu_ = new comum::BarraComandos(this, Ferramentas());
    connect(menu_, &comum::BarraComandos::clique, this, &Contas::CliqueFerramenta);
    // The record tools speak of reports in the reports view; the text is also their tooltip.
    // Connected before the common hints, so the leave restores the default text after it.
    connect(menu_, &comum::BarraComandos::entrou, this, [this](const QString& id, const QString&) {
        const bool relatos = relatos_ && !relatos_->isHidden();
        QString dica;
        if (id == QLatin1String("ID_Incluir"))
            dica = relatos ? QStringLiteral("Incluir novo relatório") : QStringLiteral("Incluir novo registro");
        else if (id == QLatin1String("ID_Alterar"))
            dica = relatos ? QStringLiteral("Editar o relatório selecionado")
                           : QStringLiteral("Alterar o registro corrente");
        else if (id == QLatin1String("ID_Excluir"))
            dica = relatos ? QStringLiteral("Excluir o relatório selecionado")
                           : QStringLiteral("Excluir o registro corrente");
        if (dica.isEmpty()) return;
        comum::MostraStatus(dica);
        if (QAction* a = menu_->Acao(id)) a->setToolTip(dica);
    });
    LigaDicas(menu_);
}

// ---- Modes ------------------------------------------------------------------------------------

void Contas::HabilitaModo(const QString& Modo) {
    const std::optional<bool> modo = ModoEdicao(Modo);
    if (!modo) return;
    const bool editando = *modo;
    menu_->Habilita(QStringLiteral("ID_Editar"), !editando);
    menu_->Habilita(QStringLiteral("ID_Relatórios"), !editando);
    menu_->Habilita(QStringLiteral("ID_Gravar"), editando);
    menu_->Habilita(QStringLiteral("ID_Cancelar"), editando);
    // Display only without a list while browsing; typed or chosen from the list while editing. The
    // Categoria boxes keep their list button.
    if (ListaEmUso == 0) {
        for (int i = 0; i < 5; ++i) {
            comum::CaixaEntrada* c = combo_[static_cast<size_t>(i)];
            c->DefineTravada(!editando);
            if (i > 0) c->DefineEstilo(editando ? comum::CaixaEntrada::Lista : comum::CaixaEntrada::Simples);
        }
    } else if (!editando) {
        for (int i = 0; i < 5; ++i) {
            comum::CaixaEntrada* t = texto_[static_cast<size_t>(i)];
            t->DefineTravada(true);
            if (i > 0) t->DefineEstilo(comum::CaixaEntrada::Simples);
        }
    } else if (NivelAtual >= 0 && NivelAtual <= 4) {
        comum::CaixaEntrada* t = texto_[static_cast<size_t>(NivelAtual)];
        t->DefineTravada(false);
        t->DefineEstilo(comum::CaixaEntrada::Lista);
    }
    // An archive run never inserts, alters or deletes, whatever the mode.
    if (MortoCarregado)
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
            menu_->Habilita(QString::fromLatin1(id), false);
}

void Contas::MovimentoVisivel(bool Mostrar) {
    if (botoes_) botoes_->HabilitandoNavegacao(Mostrar);
}

void Contas::ChecaProduto(bool Estado) {
    // Set without a click: the view switch calling this must not run again.
    if (QAction* item = menu_->Acao(QStringLiteral("ID_Item"))) item->setChecked(Estado);
    menu_->Habilita(QStringLiteral("ID_Filtrar"), Estado);
}

void Contas::HabilitaMenus(bool Habilitar) {
    menu_->Habilita(QStringLiteral("ID_Editar"), Habilitar);
    menu_->Habilita(QStringLiteral("ID_Relatórios"), Habilitar);
}

void Contas::Saindo() {
    comum::Programa& p = comum::programa();
    p.EstaInserindo = false;
    p.EstaAlterando = false;
    menu_->MostraBarra(QStringLiteral("Barra1"), true);
    menu_->MostraBarra(QStringLiteral("Barra2"), false);
    HabilitaModo(QStringLiteral("Visualizar"));
    MovimentoVisivel(true);
    // Only a stored record rebuilds the list; the flag is spent here so a later cancel does not.
    if (Confirmado) {
        Confirmado = false;
        OrdenarContas();
    }
    ContandoRegistros();
    comum::CaixaEntrada* primeiro = ListaEmUso == 0 ? combo_[0] : texto_[0];
    if (primeiro && primeiro->isVisible()) primeiro->editor()->setFocus();
}

// ---- Pop-ups ----------------------------------------------------------------------------------

QString Contas::PopupDoMenu() const {
    return FiltroVisivel() || NavegacaoVisivel() ? QStringLiteral("ID_EditarE") : QStringLiteral("ID_ArquivoE");
}

void Contas::MenuBotao(QWidget* Controle) {
    AbrePopup(menu_, PopupDoMenu(), Controle);
}

// ---- The dispatcher ---------------------------------------------------------------------------

void Contas::CliqueFerramenta(const QString& id) {
    comum::Programa& p = comum::programa();
    // Any command ends the filtered browse first, a help command included.
    SaiDoFiltro();
    comum::TocaSom(7);
    const bool relatos = relatos_ && !relatos_->isHidden();

    if (Visoes().contains(id)) {
        if (p.Editando()) {
            // The view cannot change under an account being typed: the view shown stays pressed.
            const int nivel = std::clamp(NivelAtual, 1, 4);
            if (QAction* a = menu_->Acao(Visoes().at(nivel - 1))) a->setChecked(true);
            return;
        }
        TrocaVisao(id);
    } else if (id == QLatin1String("ID_Incluir")) {
        if (relatos)
            NovaDefinicao();
        else
            Inserindo();
    } else if (id == QLatin1String("ID_Alterar")) {
        if (relatos)
            AlteraDefinicao();
        else
            Alterando();
    } else if (id == QLatin1String("ID_Excluir")) {
        if (relatos)
            ExcluiDefinicao();
        else
            Excluindo();
    } else if (id == QLatin1String("ID_Filtrar")) {
        ResultadoFiltro();
    } else if (id == QLatin1String("ID_Gravar")) {
        if (!p.Editando() || !comum::DatasValidas(*this)) return;
        if (PodeGravar())
            Gravando(0);
        else
            comum::MsgBox(QStringLiteral("Não pode ter campo em branco"), comum::vb::OKOnly | comum::vb::Information,
                          QStringLiteral("Existe campo em branco"));
    } else if (id == QLatin1String("ID_Cancelar")) {
        if (p.Editando()) Gravando(1);
    } else if (id == QLatin1String("ID_PlanoContas")) {
        ImprimeRelatorio(1);
    } else if (id == QLatin1String("ID_SobreoPrograma")) {
        MostraSobre(QStringLiteral("Dados sobre o programa"));
    } else if (id == QLatin1String("ID_AjudadoPrograma")) {
        comum::Ajuda(0);
    } else if (id == QLatin1String("ID_Sair")) {
        close();
    } else if (!ComandoModulo(id)) {
        ComandoAjuda(id);
    }
    Q_EMIT comandoExecutado(id);
}

} // namespace contas
