// The window's menus, bands and pop-ups with their hints, the help topics of its parts, and the
// dispatch every tool passes through.
#include "Principal.h"
#include "core/AjudaSuporte.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/Abas.h"
#include "ui/BarraComandos.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/Imagens.h"
#include "ui/ListaLinhas.h"
#include "ui/MenusPadrao.h"
#include "ui/PainelEntregas.h"
#include "ui/PainelItens.h"
#include "ui/PainelPagtos.h"
#include "ui/Tela.h"
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

namespace pagar {

namespace {

using comum::ItemBarra;

// The person tools by the kind they open: 0 customer, 1 supplier, 2 seller, 3 buyer; -1 another.
int FerramentaPessoa(const QString& id) {
    // The position in this array is the kind handed to EntradaPessoa, so the order must not
    // change: "ID_Vendedor" is third and gives 2. As 0 is a real kind, "not found" has to be -1.
    const char* const ids[4] = {"ID_Cliente", "ID_Fornecedor", "ID_Vendedor", "ID_Comprador"};
    for (int k = 0; k < 4; ++k)
        if (id == QLatin1String(ids[k])) return k;
    return -1;
}

// The period report tools by their report number (4 to 8); 0 another.
int FerramentaPeriodo(const QString& id) {
    // The report number is the position plus 4: "ID_rel_contaspagas" is at position 3 and gives 7.
    // Reordering the array would open other reports, while reordering the menu entries would not.
    const char* const ids[5] = {"ID_rel_contastesmira", "ID_rel_contaspagar", "ID_rel_contasreceber",
                                "ID_rel_contaspagas", "ID_rel_contasrecebidas"};
    for (int k = 0; k < 5; ++k)
        if (id == QLatin1String(ids[k])) return k + 4;
    return 0;
}

// Builds an ordinary tool and then makes it one with an on/off state, in the group shared by the
// four views. comandoVisao reads that state back through Estado to decide which picture to show.
ItemBarra Visao(const char* id, const char* legenda, const char* dica, const char* status) {
    ItemBarra i = ItemBarra::ferramenta(id, "ID_Visualizar", legenda, dica, status);
    i.tipo = ItemBarra::Estado;
    i.grupo = QStringLiteral("Visoes");
    return i;
}

// The common help menu with this window's own hover texts for three of its entries.
QList<ItemBarra> ItensAjudaTesmira() {
    QList<ItemBarra> t = comum::ItensAjuda({.dicas = comum::Dica::Legenda,
                                            .proprias = {"", "", "", "", "", ""},
                                            .linhaAposTopicos = false,
                                            .linhaAntesSobre = false,
                                            .versao = "Checar nova &versão",
                                            .comentario = "Enviar um comentário ..."});
    const std::pair<const char*, const char*> proprios[] = {
        {"ID_Oqueéisto?", "Ajuda de contexto"},
        {"ID_Checarnova", "Procedimentos para checar se existe nova versão"},
        {"ID_EnviarMail", "Enviar um e-mail relatando qualquer problema"}};
    // Entries are matched by id, so one that the common menu doesn't have is passed over without
    // notice. The ids are read as UTF-8 because one has an accent; read as Latin-1 it would become
    // other characters and never match.
    for (ItemBarra& i : t)
        for (const auto& [id, texto] : proprios)
            if (i.id == QString::fromUtf8(id)) i.status = QString::fromUtf8(texto);
    return t;
}

// Builds the complete command list: first the top menus, then the entries, which name their menu
// in the second argument, and last the pop-ups and bars, which refer to entries by id. An id must
// therefore be spelled the same wherever it appears.
QList<ItemBarra> Ferramentas() {
    QList<ItemBarra> t;
    t << comum::Esqueleto({{"ID_Arquivo", "&Arquivo"},
                           {"ID_Editar", "&Editar"},
                           {"ID_Visualizar", "&Visualizar"},
                           {"ID_Relatórios", "&Relatórios"},
                           {"ID_Gráficos", "&Gráficos"},
                           {"ID_Módulos", "&Módulos"},
                           {"ID_Ajuda", "Aj&uda"}});

    // These ids are the strings CliqueFerramenta compares. An id renamed only here would miss its
    // branch and fall through to ComandoModulo and ComandoAjuda.
    t << ItemBarra::ferramenta("ID_Gravar", "ID_Arquivo", "&Gravar", "Gravar as alterações", "Gravar dados do registro")
      << ItemBarra::ferramenta("ID_Cancelar", "ID_Arquivo", "&Cancelar", "Cancelar as alterações",
                               "Cancelar dados inseridos")
      << ItemBarra::separador("ID_Arquivo")
      << ItemBarra::ferramenta("ID_Sair", "ID_Arquivo", "&Sair do Programa", "Sair do Programa", "Sair do programa");

    t << ItemBarra::ferramenta("ID_Incluir", "ID_Editar", "&Incluir", "Incluir um registro", "Incluir novo registro")
      << ItemBarra::ferramenta("ID_Alterar", "ID_Editar", "&Alterar", "Alterar o registro",
                               "Alterar o registro corrente")
      << ItemBarra::ferramenta("ID_Excluir", "ID_Editar", "&Excluir", "Excluir o registro",
                               "Excluir o registro corrente")
      << ItemBarra::separador("ID_Editar")
      << ItemBarra::ferramenta("ID_Filtrar", "ID_Editar", "&Filtrar...", "Localizar registros",
                               "Localizar registro(s)");

    // The four account entries are views with a state; the four person entries are plain tools
    // that run once per click. The order of the person entries is free, because FerramentaPessoa
    // finds the kind by id: the supplier comes first here but is kind 1.
    t << Visao("ID_ContasPagar", "Contas à &Pagar", "Edita Contas à Pagar", "Edita todas as contas à Pagar")
      << Visao("ID_ContasReceber", "Contas à &Receber", "", "Edita todas as contas à Receber")
      << ItemBarra::separador("ID_Visualizar")
      << Visao("ID_ContasPagas", "Contas P&agas", "Contas Pagas no arquivo vivo", "Edita todas as contas Pagas")
      << Visao("ID_ContasRecebidas", "Contas R&ecebidas", "Contas Recebidas no arquivo vivo",
               "Edita todas as contas Recebidas")
      << ItemBarra::separador("ID_Visualizar")
      << ItemBarra::ferramenta("ID_Fornecedor", "ID_Visualizar", "Duvavoza do &Fornecedor",
                               "Mostra dados cadastrais do Fornecedor", "Mostra dados cadastrais do fornecedor")
      << ItemBarra::ferramenta("ID_Comprador", "ID_Visualizar", "Duvavoza do &Comprador",
                               "Mostra dados cadastrais do Comprador", "Mostra dados cadastrais do comprador")
      << ItemBarra::ferramenta("ID_Cliente", "ID_Visualizar", "Duvavoza do Clien&te",
                               "Mostra dados cadastrais do cliente", "Mostra dados cadastrais do cliente")
      << ItemBarra::ferramenta("ID_Vendedor", "ID_Visualizar", "Duvavoza do &Vendedor",
                               "Mostra dados cadastrais do vendedor", "Mostra dados cadastrais do vendedor");

    // The first five entries ask for a period and reach RelatorioPeriodo through
    // FerramentaPeriodo. The last three concern the current record and have their own branches in
    // CliqueFerramenta.
    t << ItemBarra::ferramenta("ID_rel_contastesmira", "ID_Relatórios", "&Contas à Pagar e Receber",
                               "Relação de contas à pagar e receber",
                               "Relação de contas à pagar e receber em um período")
      << ItemBarra::ferramenta("ID_rel_contaspagar", "ID_Relatórios", "Contas à &Pagar", "Relação de contas à pagar",
                               "Relação de contas à pagar em um período")
      << ItemBarra::ferramenta("ID_rel_contasreceber", "ID_Relatórios", "Contas à &Receber",
                               "Relação de contas à receber", "Relação de contas à receber em um período")
      << ItemBarra::separador("ID_Relatórios")
      << ItemBarra::ferramenta("ID_rel_contaspagas", "ID_Relatórios", "Contas P&agas", "Relação de contas pagas",
                               "Relação de contas pagas em um período")
      << ItemBarra::ferramenta("ID_rel_contasrecebidas", "ID_Relatórios", "Contas R&ecebidas",
                               "Relação de contas recebidas", "Relação de contas recebidas em um período")
      << ItemBarra::separador("ID_Relatórios")
      << ItemBarra::ferramenta("ID_RelacaoPagtos", "ID_Relatórios", "Relaçã&o de Pagtos do Registro",
                               "Exibe/Imprime a relação de pagamentos", "Exibe/Imprime a relação de pagamentos")
      << ItemBarra::ferramenta("ID_ReciboPagto", "ID_Relatórios", "Reci&bo de Pagto do Registro",
                               "Exibe/Imprime recibo de pagamento", "Exibe/Imprime Recibo(s) de Pagamento(s)")
      << ItemBarra::separador("ID_Relatórios")
      << ItemBarra::ferramenta("ID_RelacaoProdutos", "ID_Relatórios", "Relação de Prod&utos do Registro",
                               "Exibe/Imprime a relação de produtos", "Exibe/Imprime a relação de produtos");
    t << ItemBarra::ferramenta("ID_ContasTesmira", "ID_Gráficos", "&Contas à Pagar/Receber",
                               "Mostra gráfico de contas a pagar e receber em função de um período de tempo",
                               "Contas à Pagar e Receber um função de um período de tempo");

    // The ids of the modules and of most help entries have no branch of their own in the dispatch:
    // they are offered to ComandoModulo first and then to ComandoAjuda.
    t << comum::ItensModulos("ID_Módulos", comum::Dica::Encerra) << ItensAjudaTesmira();

    // These two are the pop-ups MenuBotao opens. "ID_Oqueé" is created under the first one and
    // reused in the second by its id.
    t << comum::Fileira("ID_ArquivoE", {"ID_Gravar", "ID_Cancelar", ""})
      << ItemBarra::comando("ID_Oqueé", "ID_ArquivoE", "O que é isto?")
      << comum::Fileira("ID_EditarE", {"ID_Incluir", "ID_Alterar", "ID_Excluir", "", "ID_Oqueé"});
    // Barra1 has the views and the record commands, Barra2 the save and cancel pair. montaAjuda
    // looks both up by these names.
    t << comum::Fileira("Barra1",
                        {"ID_ContasPagar", "ID_ContasReceber", "", "ID_ContasPagas", "ID_ContasRecebidas", "",
                         "ID_Incluir", "ID_Alterar", "ID_Excluir", "", "ID_Filtrar", "ID_Oqueéisto?", "", "ID_Sair"})
      << comum::Fileira("Barra2", {"ID_Gravar", "", "ID_Cancelar", "", "ID_Oqueéisto?"});
    return t;
}

} // namespace

// Must run before montaAjuda and before any view command, since both use menu_. The single
// connection brings the clicks of the whole command list to CliqueFerramenta.
void Principal::montaComandos() {
    menu_ = new comum::BarraComandos(this, Ferramentas());
    comum::CompactaBandas(menu_, "1px 2px");
    connect(menu_, &comum::BarraComandos::clique, this, &Principal::CliqueFerramenta);
    LigaDicas(menu_);
}

// Help pages: F1 and what's-this over a part open its tab's topic, the one the help command opens
// on that tab (3001 + the tab's index; there is no topic beyond 3003).
void Principal::montaAjuda() {
    // The tab bar is a widget apart from the pages, so it needs a topic of its own.
    DefineContextoAjuda(pasta_->tabBar(), 3001);
    for (int aba = 0; aba < 3; ++aba)
        DefineContextoAjuda(pasta_->widget(aba), 3001 + aba);
    DefineContextoAjuda(pagtos_, 3001);
    DefineContextoAjuda(itens_, 3002);
    DefineContextoAjuda(entregas_, 3003);
    // The pictures stand for the account views, not for a tab, and all eight get the first topic.
    for (int i = 0; i < 4; ++i) {
        DefineContextoAjuda(imagem_[static_cast<size_t>(i)], 3001);
        DefineContextoAjuda(imagim_[static_cast<size_t>(i)], 3001);
    }
    // Barra can return null for a name it doesn't find; such a bar is left without a topic.
    for (const char* barra : {"Barra1", "Barra2"})
        if (QToolBar* b = menu_->Barra(QString::fromLatin1(barra))) DefineContextoAjuda(b, 3001);
}

void Principal::MenuBotao(QWidget* Controle) {
    // While the movement or filter buttons are visible, the pop-up offers insert, alter and
    // delete; otherwise it offers save and cancel. If botoes_ is null, the second case applies.
    const bool navegando = (botoes_ && (botoes_->MovimentoVisivel() || botoes_->FiltroVisivel()));
    AbrePopup(menu_, navegando ? QStringLiteral("ID_EditarE") : QStringLiteral("ID_ArquivoE"), Controle);
}

// Hides all eight pictures and then shows at most one, so two views can't appear chosen together.
// Position 0 serves receivables and 2 payables; imagem_ shows the open accounts and imagim_ the
// settled ones.
void Principal::comandoVisao(const QString& id) {
    for (int i = 0; i < 4; ++i) {
        imagem_[static_cast<size_t>(i)]->hide();
        imagim_[static_cast<size_t>(i)]->hide();
    }
    // No highlighted look is left (a view chosen from the menu while one was lit): the next
    // pointer over the new picture must light it.
    BotaoAceso = false;
    // If the click left the view switched off, no picture is shown, yet MudaTipo still runs below.
    // The last branch takes whatever id is left, which from CliqueFerramenta can only be
    // "ID_ContasPagas".
    if (menu_->Estado(id)) {
        if (id == QLatin1String("ID_ContasReceber"))
            imagem_[0]->show();
        else if (id == QLatin1String("ID_ContasRecebidas"))
            imagim_[0]->show();
        else if (id == QLatin1String("ID_ContasPagar"))
            imagem_[2]->show();
        else
            imagim_[2]->show();
    }
    MudaTipo();
}

// Every id passes through one chain where the first match wins, so the general handlers for
// modules and help must stay last. No branch returns early, and the closing signal is therefore
// sent for each command.
void Principal::CliqueFerramenta(const QString& id) {
    // Any command leaves the filter mode first.
    if (botoes_ && botoes_->FiltroVisivel()) {
        // The filter is closed, navigation is enabled again and the record number is refreshed
        // before the command runs, so the command starts from normal browsing. "ID_Filtrar" passes
        // here too when clicked with the filter open.
        botoes_->MoveFiltroVer(pasta_, false);
        botoes_->HabilitandoNavegacao(true);
        NumerandoRegistro();
    }
    // Played before the command is carried out, so a save that VerificaDados refuses is heard as
    // well.
    comum::TocaSom(7);

    if (id == QLatin1String("ID_Incluir")) {
        InserindoRegistro();
    } else if (id == QLatin1String("ID_Alterar")) {
        AlterandoRegistro();
    } else if (id == QLatin1String("ID_Excluir")) {
        ExcluindoRegistro();
    } else if (id == QLatin1String("ID_Gravar")) {
        // Gravando takes 0 to save and 1 to cancel. Only the save is checked first; a cancel must
        // work with fields still blank or wrong.
        if (VerificaDados()) Gravando(0);
    } else if (id == QLatin1String("ID_Cancelar")) {
        Gravando(1);
    } else if (id == QLatin1String("ID_Filtrar")) {
        if (TotalRegistros >= 1)
            ResultadoFiltro();
        else
            comum::MsgBox(QStringLiteral("Não tem registros para pesquisar"), comum::vb::Information,
                          QStringLiteral("Sem Registros"));
    } else if (const int pessoa = FerramentaPessoa(id); pessoa >= 0) {
        // The test is for 0 or more because the customer is kind 0. The report test below is for
        // more than 0, since there 0 means no match.
        EntradaPessoa(pessoa);
    } else if (id == QLatin1String("ID_ContasReceber") || id == QLatin1String("ID_ContasRecebidas") ||
               id == QLatin1String("ID_ContasPagar") || id == QLatin1String("ID_ContasPagas")) {
        comandoVisao(id);
    } else if (const int relatorio = FerramentaPeriodo(id); relatorio > 0) {
        RelatorioPeriodo(relatorio);
    } else if (id == QLatin1String("ID_RelacaoPagtos")) {
        // The list on screen is tested first, so a document without payments gets its message and
        // excluidoNoutroPC isn't called.
        if (pagtos_->Lista()->ListCount() >= 1) {
            // No statement of a document another PC deleted.
            if (!excluidoNoutroPC()) ImprimeRelatorio(1);
        } else
            comum::MsgBox(QStringLiteral("Não existe nenhuma relação de pagtos."), comum::vb::Information,
                          QStringLiteral("Nenhuma Relação de Pagtos"));
    } else if (id == QLatin1String("ID_ReciboPagto")) {
        ReciboPagto();
    } else if (id == QLatin1String("ID_RelacaoProdutos")) {
        comum::MsgBox(QStringLiteral("Ainda não disponível"), comum::vb::Information,
                      QStringLiteral("Relatório não Disponível"));
    } else if (id == QLatin1String("ID_ContasTesmira")) {
        GraficoContas();
    } else if (id == QLatin1String("ID_AjudadoPrograma")) {
        // Uses the numbering set in montaAjuda: with the third tab open, index 2 gives topic 3003.
        // When the tabs are not visible, 0 is passed instead.
        if (pasta_->isVisible())
            comum::Ajuda(3001 + pasta_->Atual());
        else
            comum::Ajuda(0);
    } else if (id == QLatin1String("ID_SobreoPrograma")) {
        MostraSobre(QStringLiteral("Dados sobre o programa"));
    } else if (id == QLatin1String("ID_Sair")) {
        // close() is a request that the window's close event may refuse, so the program can still
        // be running afterwards.
        close();
    } else if (!ComandoModulo(id)) {
        // Reached only when ComandoModulo returns false, meaning that it did not take the id.
        ComandoAjuda(id);
    }
    // Tells listeners that the command was handled, not that it succeeded: it is also sent after a
    // refused save or a "no records" message.
    Q_EMIT comandoExecutado(id);
}

} // namespace pagar
