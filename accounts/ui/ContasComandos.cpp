// The window's menus, bands and pop-ups with their hints, the modes, and the dispatcher every tool
// passes through: records, report definitions, views, the chart printout, help and the switch to
// another program.
#include "Contas.h"
#include "core/AjudaSuporte.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/Sobre.h"
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QWhatsThis>
#include <algorithm>

namespace contas {

namespace {

using comum::ItemBarra;

ItemBarra Menu(const char* id, const char* legenda, const QString& onde = {}) {
    return ItemBarra::menu(id, legenda, onde);
}

// A tool: caption, tooltip (the band's button) and hover text for status panel 1.
ItemBarra Ferramenta(const char* id, const char* onde, const char* legenda, const char* dica = "",
                     const char* status = "") {
    return ItemBarra::comando(id, onde, legenda, dica, status);
}

// A view tool of the exclusive group "Pacote".
ItemBarra Visao(const char* id, const char* legenda, const char* dica, const char* status) {
    ItemBarra i = ItemBarra::comando(id, "ID_Visualizar", legenda, dica, status);
    i.tipo = ItemBarra::Estado;
    i.grupo = QStringLiteral("Pacote");
    return i;
}

QList<ItemBarra> Ferramentas() {
    QList<ItemBarra> t;
    t << Menu("ID_Arquivo", "&Arquivo") << Menu("ID_Editar", "&Editar") << Menu("ID_Visualizar", "&Visualizar")
      << Menu("ID_Relatórios", "Rela&tórios") << Menu("ID_Módulos", "&Módulos") << Menu("ID_Ajuda", "Aj&uda")
      << Menu("ID_EditarE", "EditarE", comum::BarraComandos::Popup)
      << Menu("ID_ArquivoE", "ArquivoE", comum::BarraComandos::Popup);
    t << ItemBarra{ItemBarra::Barra, QStringLiteral("Barra1"), QStringLiteral("Barra1")}
      << ItemBarra{ItemBarra::Barra, QStringLiteral("Barra2"), QStringLiteral("Barra2")};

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

    // The suite's programs by number, listed in the menu's own order: caption, tooltip, hint.
    struct Modulo {
        const char *id, *legenda, *dica, *status;
    };
    static const Modulo modulos[] = {
        {"ID_Modulo1", "Duvavoza de &Pessoas", "Encerra este módulo e roda o Duvavoza de Pessoas",
         "Encerrar este módulo e iniciar o Duvavoza de Pessoas"},
        {"ID_Modulo2", "&Duvavoza de Contas", "Encerra este módulo e inicia o Duvavoza de Contas",
         "Encerrar este módulo e iniciar o Duvavoza de Contas"},
        {"ID_Modulo4", "Contas à Pagar e &Receber", "Encerra este módulo e inicia o Contas à Pagar e Receber",
         "Encerrar este módulo e iniciar o Contas à Pagar e Receber"},
        {"ID_Modulo5", "R&elatório de Produção", "Encerra este módulo e inicia o Relatório de Produção",
         "Encerrar este módulo e iniciar o Relatório de Produção"},
        {"ID_Modulo6", "Duvavoza &de Produtos", "Encerra este módulo e inicia o Duvavoza de Produtos",
         "Encerrar este módulo e iniciar o Duvavoza de Produtos"},
        {"ID_Modulo7", "&Traços de Concreto", "Encerra este módulo e inicia o Duvavoza de Traços",
         "Encerrar este módulo e iniciar o Traços de Concreto"},
        {"ID_Modulo8", "&Orçamentos e Rezove", "Encerra este módulo e inicia Orçamentos e Rezove",
         "Encerrar este módulo e iniciar o Orçamento e Rezove"},
        {"ID_Modulo3", "Controle &Bancário", "Encerra este módulo e inicia o Controle Bancário",
         "Encerrar este módulo e iniciar o Controle Bancário"},
        {"ID_Modulo9", "&Livro Caixa", "", "Encerrar este módulo e iniciar o Livro Caixa"},
        {"ID_Modulo10", "Controle &Duzerarivuza", "", "Encerrar este módulo e iniciar o Controle do Duzerarivuza"},
    };
    for (const Modulo& m : modulos)
        t << Ferramenta(m.id, "ID_Módulos", m.legenda, m.dica, m.status);

    t << Ferramenta("ID_AjudadoPrograma", "ID_Ajuda", "Tópicos da &Ajuda", "", "Fornece ajuda do programa")
      << ItemBarra::separador("ID_Ajuda")
      << Ferramenta("ID_ConteúdoeÍndice", "ID_Ajuda", "&Conteúdo e Índice", "", "Ajuda - Conteúdo e Índice")
      << Ferramenta("ID_Oqueéisto?", "ID_Ajuda", "&O que é isto?", "", "Ajuda local")
      << ItemBarra::separador("ID_Ajuda")
      << Ferramenta("ID_Checarnova", "ID_Ajuda", "Checar nova &versão ...", "Checar nova versão do programa",
                    "Como checar se existe nova versão do módulo")
      << Ferramenta("ID_EnviarMail", "ID_Ajuda", "&Enviar um cometário ...", "Enviar um comentário por e-mail",
                    "Para enviar um comentário, sugestão, critíca")
      << ItemBarra::separador("ID_Ajuda")
      << Ferramenta("ID_SobreoPrograma", "ID_Ajuda", "&Sobre o Programa", "", "Fornece dados sobre o programa");

    t << ItemBarra::comando("ID_Incluir", "ID_EditarE") << ItemBarra::comando("ID_Alterar", "ID_EditarE")
      << ItemBarra::separador("ID_EditarE") << Ferramenta("ID_Oqueé", "ID_EditarE", "O que é isto?", "", "Ajuda local");
    t << ItemBarra::comando("ID_Gravar", "ID_ArquivoE") << ItemBarra::comando("ID_Cancelar", "ID_ArquivoE")
      << ItemBarra::separador("ID_ArquivoE") << ItemBarra::comando("ID_Oqueé", "ID_ArquivoE");

    for (const char* id : {"ID_Setor", "ID_Grupo", "ID_Conta", "", "ID_Item", "", "ID_Relatorios", "", "ID_Incluir",
                           "ID_Alterar", "ID_Excluir", "", "ID_Filtrar", "ID_Oqueéisto?", "", "ID_Sair"})
        t << (*id ? ItemBarra::comando(id, "Barra1") : ItemBarra::separador("Barra1"));
    for (const char* id : {"ID_Gravar", "", "ID_Cancelar", "", "ID_Oqueéisto?"})
        t << (*id ? ItemBarra::comando(id, "Barra2") : ItemBarra::separador("Barra2"));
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
    bool editando;
    if (Modo == QLatin1String("Visualizar"))
        editando = false;
    else if (Modo == QLatin1String("Inserir") || Modo == QLatin1String("Alterar"))
        editando = true;
    else
        return;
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
    controleClicado_ = Controle;
    menu_->AbrePopup(PopupDoMenu());
    controleClicado_ = nullptr;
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
        if (!p.Editando()) return;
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
        comum::MostraStatus(QStringLiteral("Dados sobre o programa"));
        comum::Sobre sobre(this);
        sobre.exec();
        QApplication::processEvents();
    } else if (id == QLatin1String("ID_AjudadoPrograma") || id == QStringLiteral("ID_ConteúdoeÍndice")) {
        comum::Ajuda(0);
    } else if (id == QLatin1String("ID_Checarnova")) {
        comum::Ajuda(31020);
    } else if (id == QLatin1String("ID_EnviarMail")) {
        comum::EnviaEmail();
    } else if (id == QStringLiteral("ID_Oqueéisto?")) {
        QWhatsThis::enterWhatsThisMode();
    } else if (id == QStringLiteral("ID_Oqueé")) {
        if (controleClicado_) comum::Ajuda(ContextoAjuda(controleClicado_));
    } else if (id == QLatin1String("ID_Sair")) {
        close();
    } else if (id.startsWith(QLatin1String("ID_Modulo"))) {
        escolheModulo(id.mid(9).toInt());
    }
    Q_EMIT comandoExecutado(id);
}

void Contas::escolheModulo(int numero) {
    if (numero < 1 || numero > 10) return;
    comum::programa().ModuloEscolhido = numero;
    // The close may be refused while an account is edited; then no program is started.
    if (!close()) comum::programa().ModuloEscolhido = 0;
}

} // namespace contas
