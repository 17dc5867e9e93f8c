// The window's menus, toolbar bands and pop-ups with their hints, the what's-this topics of its
// controls, and the dispatcher every tool passes through.
#include "VendForm.h"
#include "core/AjudaSuporte.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/Abas.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/ImagemTipo.h"
#include "ui/Janelas.h"
#include "ui/ListaLinhas.h"
#include "ui/MenusPadrao.h"
#include "ui/RegistroVenda.h"
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace vendas {

namespace {

using comum::ItemBarra;

// A mode tool is an ordinary tool of the ID_Visualizar menu turned into a state item afterwards.
// Its hint is passed empty, so the only hover text it gives is the status one.
ItemBarra Modo(const char* id, const char* legenda, const char* status) {
    ItemBarra i = ItemBarra::ferramenta(id, "ID_Visualizar", legenda, "", status);
    i.tipo = ItemBarra::Estado;
    // Both modes, ID_Orcamentos and ID_Pedidos, carry this same group name, which is what ties
    // them together. A further mode built here joins that group too.
    i.grupo = QStringLiteral("Linhas");
    return i;
}

// An empty onde leaves the menu at the top level. The id of another menu nests it there, as
// ID_OrdemFabrica does under ID_Relatórios, and Popup makes it one of the right-button menus.
ItemBarra Menu(const char* id, const char* legenda, const char* status = "", const QString& onde = {}) {
    ItemBarra i = ItemBarra::menu(id, legenda, onde);
    // The texts are UTF-8 bytes: read as Latin-1, the ó of "Menu Relatórios" would come out as two
    // characters.
    i.status = QString::fromUtf8(status);
    return i;
}

// The tools, in the order of the menus; the hover texts go to status panel 1.
QList<ItemBarra> Itens() {
    QList<ItemBarra> t;
    // Two ids differ by one accent only: ID_Relatórios is the menu captioned Formulários, and
    // ID_Relatorios the one captioned Relatórios. The tools below name their menu by this text, so
    // a slip in the accent puts a tool under the wrong one.
    t << Menu("ID_Arquivo", "&Arquivo", "Menu Arquivo") << Menu("ID_Editar", "&Editar", "Menu Editar")
      << Menu("ID_Visualizar", "&Visualizar", "Menu Visualizar")
      << Menu("ID_Relatórios", "&Formulários", "Menu Formulários")
      << Menu("ID_Relatorios", "&Relatórios", "Menu Relatórios")
      << Menu("ID_Graficos", "&Gráficos", "Mostra vários gráficos referentes ao depto. de vendas")
      << Menu("ID_Modulos", "&Módulos", "Mostra os vários módulos que o usuário pode rodar")
      << Menu("ID_Ajuda", "Aj&uda", "Menu Ajuda") << Menu("ID_EditarE", "EditarE", "", comum::BarraComandos::Popup)
      << Menu("ID_ArquivoE", "ArquivoE", "", comum::BarraComandos::Popup);
    // The two toolbar bands come before the rows at the end of the list that name them as their
    // place.
    t << ItemBarra::barra("Barra1") << ItemBarra::barra("Barra2");

    // The arguments run: id, menu it belongs to, caption, hint, status text. The id is also what
    // CliqueFerramenta compares, so renaming one here means renaming it there and in the pop-up
    // and band rows below.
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
      << ItemBarra::ferramenta("ID_Transf_em_Pedido", "ID_Editar", "Transformar em &Pedido", "Transformar em Pedido",
                               "Transformar em Pedido o Orçamento corrente")
      << ItemBarra::ferramenta("ID_Transf_em_Orcamento", "ID_Editar", "Transformar em &Orçamento",
                               "Transformar em Orçamento", "Transformar em Orçamento o Pedido corrente")
      << ItemBarra::separador("ID_Editar")
      << ItemBarra::ferramenta("ID_Filtrar", "ID_Editar", "&Filtrar...", "Localizar registros",
                               "Localizar registro(s) através de critérios adotados");

    // These two go through comandoModo in the dispatcher, unlike the plain tools after them, which
    // open a window or act on the record.
    t << Modo("ID_Orcamentos", "&Orçamentos", "Orçamentos") << Modo("ID_Pedidos", "&Pedidos", "Pedidos existentes")
      << ItemBarra::separador("ID_Visualizar")
      << ItemBarra::ferramenta("ID_EstoqueProdutos", "ID_Visualizar", "Estoque de Produtos", "",
                               "Mostra estoque de produtos")
      << ItemBarra::separador("ID_Visualizar")
      << ItemBarra::ferramenta("ID_Editor", "ID_Visualizar", "&Editor de Texto", "", "Mostra o Editor de Textos")
      << ItemBarra::separador("ID_Visualizar")
      << ItemBarra::ferramenta("ID_Cliente", "ID_Visualizar", "Duvavoza do &Cliente", "",
                               "Mostra dados cadastrais do Cliente")
      << ItemBarra::ferramenta("ID_Vendedor", "ID_Visualizar", "Duvavoza do &Vendedor", "",
                               "Mostra dados cadastrais do Vendedor");

    // Form and editable variants of a document reach the same method, AbrindoDocumento, with false
    // or true. ID_OrdemFabrica is a menu inside this menu, so its two tools name it, not
    // ID_Relatórios, as their place.
    t << ItemBarra::ferramenta("ID_FazOrcForm", "ID_Relatórios", "O&rçamento Formulário", "",
                               "Visualiza e Imprime o Orçamento em Formulário")
      << ItemBarra::ferramenta("ID_FazOrcEditor", "ID_Relatórios", "&Orçamento Editável", "",
                               "Visualiza e Imprime o Orçamento Editável")
      << ItemBarra::separador("ID_Relatórios")
      << ItemBarra::ferramenta("ID_FazPedForm", "ID_Relatórios", "Pedido Formulário", "",
                               "Visualiza e Imprime um Pedido em Formulário")
      << ItemBarra::ferramenta("ID_FazPedEditor", "ID_Relatórios", "&Pedido Editável", "",
                               "Visualiza e Imprime um Pedido Editável")
      << ItemBarra::separador("ID_Relatórios")
      << Menu("ID_OrdemFabrica", "Ordem de &Fabricação", "Para fazer ou visualizar uma ordem de fabricação",
              QStringLiteral("ID_Relatórios"))
      << ItemBarra::ferramenta("ID_OF_Pedido", "ID_OrdemFabrica", "do &Pedido", "",
                               "Emitir uma Ordem de Fabricação deste pedido")
      << ItemBarra::ferramenta("ID_OF_Avulsa", "ID_OrdemFabrica", "&Avulsa", "Ordem de Fabricação Avulsa",
                               "Emitir uma Ordem de Fabricação Avulsa")
      << ItemBarra::ferramenta("ID_OrdemEntrega", "ID_Relatórios", "Ordem de &Entrega", "",
                               "Para fazer ou visualizar uma ordem de entrega");

    t << ItemBarra::ferramenta("ID_RezoveporProduto", "ID_Relatorios", "Rezove por Produto", "",
                               "Relatório de vendas por produto num período de tempo");

    // Two submenus, each declared ahead of the tools that name it. ID_EficienciaRezove names
    // ID_Graficos itself and so stands beside the submenus, not inside one. The dispatcher has no
    // branch of its own for these chart ids: they reach ComandoGrafico at the end of its chain.
    t << Menu("ID_GrafOrca", "&Orçamentos existentes", "", QStringLiteral("ID_Graficos"))
      << ItemBarra::ferramenta("ID_OrcamentoValido", "ID_GrafOrca", "&Orçamentos Válidos", "",
                               "Mostra todos os orçamentos que estão dentro do prazo de validade")
      << ItemBarra::ferramenta("ID_OrcamentoInvalido", "ID_GrafOrca", "Orçamentos &Inválidos", "",
                               "Mostra todos os orçamentos com prazo de validade vencido")
      << ItemBarra::ferramenta("ID_OrcamentosPerdidos", "ID_GrafOrca", "Orçamentos Per&didos", "",
                               "Mostra todos os orçamentos perdidos para outros fabricantes")
      << ItemBarra::separador("ID_GrafOrca")
      << ItemBarra::ferramenta("ID_TodosOrcamentos", "ID_GrafOrca", "&Todos os Orçamentos", "",
                               "Mostra todos os orçamentos (válidos, inválidos e perdidos)")
      << ItemBarra::separador("ID_GrafOrca")
      << ItemBarra::ferramenta("ID_OrcamentosporProduto", "ID_GrafOrca", "Orçamentos por &Produto", "",
                               "Mostra todos orçamentos em função de produtos")
      << Menu("ID_GrafRezove", "&Rezove em um Período", "", QStringLiteral("ID_Graficos"))
      << ItemBarra::ferramenta("ID_VendaVendedor", "ID_GrafRezove", "&Rezove por Vendedor", "",
                               "Gráfico de Rezove efetivadas por Vendedor")
      << ItemBarra::ferramenta("ID_VendaProduto", "ID_GrafRezove", "Rezove por &Produto", "",
                               "Gráfico de Rezove realizadas por Produtos")
      << ItemBarra::ferramenta("ID_RezovePeriodo", "ID_GrafRezove", "Rezove e&m um Período", "",
                               "Evolução das Rezove no decorrer de um período")
      << ItemBarra::ferramenta("ID_EficienciaRezove", "ID_Graficos", "&Eficiência nas Rezove",
                               "Mostra a relação total orçamentos/total de vendas em um período",
                               "Demonstra a capacidade de um orçamento se realizar em uma venda");

    // The module and help entries come from shared builders, so their ids are not spelled out
    // here. The options given to the second adapt the help menu to this window: no extra lines,
    // and its own captions for two entries.
    t << comum::ItensModulos("ID_Modulos", comum::Dica::Legenda)
      << comum::ItensAjuda({.dicas = comum::Dica::Legenda,
                            .linhaAposTopicos = false,
                            .linhaAntesSobre = false,
                            .versao = "Checar nova &versão",
                            .comentario = "&Enviar um comentário ..."});

    // The pop-ups repeat tools already described above by id alone. ID_Oqueé is new at this point
    // and brings its caption; it is declared under ID_EditarE before the row of ID_ArquivoE reuses
    // it.
    t << comum::Fileira("ID_EditarE", {"ID_Incluir", "ID_Alterar", "ID_Excluir", ""})
      << ItemBarra::comando("ID_Oqueé", "ID_EditarE", "O que é isto?")
      << comum::Fileira("ID_ArquivoE", {"ID_Gravar", "ID_Cancelar", "", "ID_Oqueé"});

    // Each id becomes one of three things: an empty text a separator, ID_OrdemFabrica a menu item,
    // since it has tools of its own to drop down, and the rest plain commands. The 18 entries thus
    // give 6 separators, 1 menu and 11 commands. The id is wrapped in QLatin1String because
    // comparing two bare char pointers would compare addresses, not letters.
    for (const char* id : {"ID_Orcamentos", "ID_Pedidos", "", "ID_Transf_em_Pedido", "ID_Transf_em_Orcamento", "",
                           "ID_Incluir", "ID_Alterar", "ID_Excluir", "", "ID_OrdemFabrica", "", "ID_OrdemEntrega", "",
                           "ID_Filtrar", "ID_Oqueéisto?", "", "ID_Sair"})
        t << (!*id ? ItemBarra::separador("Barra1")
              : QLatin1String(id) == "ID_OrdemFabrica"
                  ? ItemBarra{ItemBarra::Menu, QString::fromUtf8(id), {}, QStringLiteral("Barra1")}
                  : ItemBarra::comando(id, "Barra1"));
    t << comum::Fileira("Barra2", {"ID_Gravar", "", "ID_Cancelar", "", "ID_Oqueéisto?"});
    return t;
}

} // namespace

// Must run before montaAjuda, which asks menu_ for its bands.
void VendForm::montaComandos() {
    menu_ = new comum::BarraComandos(this, Itens());
    // The bands' tools show their captions: a compact face keeps every one on a 1024-pixel screen.
    comum::CompactaBandas(menu_, "1px 1px");
    // One slot receives the clicks of menus, bands and pop-ups alike, so a tool behaves the same
    // wherever it is picked.
    connect(menu_, &comum::BarraComandos::clique, this, &VendForm::CliqueFerramenta);
    LigaDicas(menu_);
}

// Help pages of the window's parts: what's-this over a control and F1 open them.
void VendForm::montaAjuda() {
    // Pages are numbered from the tab index: tab 0 gets 3001, tab 3 gets 3004. CliqueFerramenta
    // uses the same sum for ID_AjudadoPrograma, so reordering the tabs shifts both.
    for (int i = 0; i < pasta_->count(); ++i)
        DefineContextoAjuda(pasta_->widget(i), 3001 + i);
    // The tab bar is one control for all tabs, so it has one fixed topic, that of the first page.
    DefineContextoAjuda(pasta_->tabBar(), 3001);
    for (int i = 0; i < 2; ++i)
        DefineContextoAjuda(imagemTipo_[static_cast<size_t>(i)], 4005);
    for (int i = 0; i < 6; ++i)
        DefineContextoAjuda(Movimento(i), 4001);
    for (int i = 0; i < 5; ++i)
        DefineContextoAjuda(MoveFiltro(i), 4002);
    DefineContextoAjuda(listaProd_, 4003);
    DefineContextoAjuda(lista_, 4004);
    // A band that is not found comes back null and is passed over.
    for (const char* barra : {"Barra1", "Barra2"})
        if (QToolBar* b = menu_->Barra(QString::fromLatin1(barra))) DefineContextoAjuda(b, 4006);
    // Tab 0: the document, the customer and the site.
    DefineContextoAjuda(numeroDocumento_, 4010);
    DefineContextoAjuda(numPed_, 4010);
    DefineContextoAjuda(textoC_[0], 4011);
    DefineContextoAjuda(dataPed_, 4011);
    // The list type is written out because the controls are of different classes: a bare braced
    // list of mixed pointers has no common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{comboCli_, textoC_[2], label1_[10], orcPerdido_})
        DefineContextoAjuda(w, 4012);
    for (QWidget* w : std::initializer_list<QWidget*>{textoC_[4], textoC_[5], textoC_[6], textoC_[7], comboCidade_,
                                                      comboEst_, label1_[31], label1_[33], label1_[34], label1_[35],
                                                      textoC_[9], label1_[11], textoData_, label1_[37]})
        DefineContextoAjuda(w, 4013);
    DefineContextoAjuda(textoC_[8], 4014);
    DefineContextoAjuda(label1_[32], 4014);
    DefineContextoAjuda(descricao_, 4015);
    DefineContextoAjuda(descrPed_, 4015);
    // Tab 1: the payment plans.
    DefineContextoAjuda(formaEscolha_, 4020);
    DefineContextoAjuda(juroMes_, 4021);
    // The first four plan boxes share a topic; the fifth, index 4, has its own just below.
    for (int k = 0; k < 4; ++k)
        DefineContextoAjuda(pagtoForma_[static_cast<size_t>(k)], 4022);
    DefineContextoAjuda(pagtoForma_[4], 4023);
    // Tab 2: the items and the document's values.
    for (QWidget* w :
         std::initializer_list<QWidget*>{combo_[0], combo_[1], combo_[2], unidProd_, qdeProd_, custo_[0], custo_[1],
                                         impostoDireto_, botaoProd_[0], botaoProd_[1], botaoProd_[2]})
        DefineContextoAjuda(w, 4030);
    for (QWidget* w : std::initializer_list<QWidget*>{custo_[2], custo_[3], custo_[4], acrescimo_, frete_})
        DefineContextoAjuda(w, 4031);
    DefineContextoAjuda(formaEntrega_, 4032);
    // Tab 3: payment lines, seller and validity.
    for (QWidget* w :
         std::initializer_list<QWidget*>{textoV_[0], textoV_[1], textoV_[2], textoV_[3], comboBanco_, vrPagto_,
                                         custo_[5], botaoLista_[0], botaoLista_[1], botaoLista_[2]})
        DefineContextoAjuda(w, 4040);
    for (QWidget* w : std::initializer_list<QWidget*>{comboVendedor_, label1_[25], label1_[13]})
        DefineContextoAjuda(w, 4041);
    DefineContextoAjuda(dataValidade_, 4042);
    DefineContextoAjuda(dataValRot_, 4042);

    // The controls whose right button opens the window's context menu.
    for (QWidget* w : std::initializer_list<QWidget*>{
             combo_[0], combo_[1],   combo_[2],     comboBanco_, comboVendedor_, dataValidade_, impostoDireto_,
             vrPagto_,  orcPerdido_, formaEscolha_, juroMes_,    dataPed_,       dataValRot_,   descrPed_,
             numPed_,   lista_,      listaProd_,    pasta_,      imagemTipo_[0], imagemTipo_[1]})
        ligaMenuBotao(w);
    for (comum::CaixaEntrada* t : textoV_)
        ligaMenuBotao(t);
    for (comum::CampoNumero* c : custo_)
        ligaMenuBotao(c);
    // These are counted from 1, as formaPagto_ is in the tab clicks; index 0 is left out on
    // purpose of the loop.
    for (int k = 1; k <= 4; ++k)
        ligaMenuBotao(entrada_[static_cast<size_t>(k)]);
    for (QGroupBox* g : pagtoForma_)
        ligaMenuBotao(g);
    // The braced list copies the four containers, but what they hold are pointers, so the menu is
    // still attached to the real labels.
    for (const auto& m : {label1_, label4_, label9_, perc_})
        for (QLabel* l : m)
            ligaMenuBotao(l);
}

// Runs the tool whose id was clicked: a chain of comparisons in which the first match wins, with
// shared module, help and chart handlers for what is left. ID_Oqueé is compared through
// QStringLiteral because its é is not plain ASCII, and QLatin1String would read its UTF-8 bytes as
// two letters. It does nothing when no control was right-clicked.
void VendForm::CliqueFerramenta(const QString& id) {
    // Any command brings the ordinary browse row back; the marks of the search stay.
    if (FiltroVisivel()) {
        // Done ahead of the dispatch, so even ID_Filtrar starts from the ordinary row before
        // ResultadoFiltro runs.
        MoveFiltroVer(pasta_, false);
        PosicionandoMovimento(pasta_, true);
        NumerandoRegistro();
    }
    comum::TocaSom(7);

    // True means stop: with TotalRegistros at 0 the user is told and the caller opens nothing.
    // With 1 or more it is silent and returns false.
    const auto semRegistro = [this] {
        if (TotalRegistros > 0) return false;
        comum::MsgBox(QStringLiteral("Não existe nenhum registro de vendas"), comum::vb::Information,
                      QStringLiteral("Nenhum Registro de Rezove"));
        return true;
    };
    // Opens the person window on the customer (tab 0, type 0) or the seller (tab 3, type 2).
    // AbrindoDuvavoza is raised first because changing tab and opening the window take the focus
    // from the name boxes; SaiCliente and SaiVendedor return at once while it is set, otherwise
    // their check could open the quick entry on top.
    const auto pessoa = [this](int aba, int tipo) {
        AbrindoDuvavoza = true;
        if (pasta_->Atual() != aba) pasta_->DefineAtual(aba);
        TipoPessoa = tipo;
        // True here, where the leave checks set false before the same MostraNovoCli: this is an
        // existing person's record, theirs a new name.
        EditandoPessoa = true;
        MostraNovoCli();
        AbrindoDuvavoza = false;
    };

    if (id == QLatin1String("ID_Incluir")) {
        registro_->Inserindo();
    } else if (id == QLatin1String("ID_Alterar")) {
        registro_->AlterandoVenda();
    } else if (id == QLatin1String("ID_Excluir")) {
        registro_->ExcluindoRegistro();
    } else if (id == QLatin1String("ID_Transf_em_Pedido")) {
        registro_->Transformar_Orc_Ped();
    } else if (id == QLatin1String("ID_Transf_em_Orcamento")) {
        registro_->Transformar_Ped_Orc();
    } else if (id == QLatin1String("ID_Cliente")) {
        pessoa(0, 0);
    } else if (id == QLatin1String("ID_Vendedor")) {
        pessoa(3, 2);
    } else if (id == QLatin1String("ID_FazOrcEditor") || id == QLatin1String("ID_FazPedEditor")) {
        // Quote and order ids are treated alike: AbrindoDocumento words its message by ModoPedido,
        // not by the id clicked.
        AbrindoDocumento(true);
    } else if (id == QLatin1String("ID_FazOrcForm") || id == QLatin1String("ID_FazPedForm")) {
        // Unlike the editable variant, this one needs at least one item in the document; a failed
        // count, below zero, opens nothing.
        AbrindoDocumento(false);
    } else if (id == QLatin1String("ID_Orcamentos") || id == QLatin1String("ID_Pedidos")) {
        comandoModo(id);
    } else if (id == QLatin1String("ID_Editor")) {
        // Set before the call because the editor receives only the window. AbrindoDocumento opens
        // the same editor without touching this flag.
        EditorLivre = true;
        janelas_->Editor(*this);
    } else if (id == QLatin1String("ID_Filtrar")) {
        ResultadoFiltro();
    } else if (id == QLatin1String("ID_AjudadoPrograma")) {
        // With the tabs hidden there is no page to go by, and topic 0 is asked for.
        comum::Ajuda(pasta_->isVisible() ? 3001 + pasta_->Atual() : 0);
    } else if (id == QStringLiteral("ID_Oqueé")) {
        // The pop-up is opened by the window's own MenuBotao, which keeps the control.
        if (controleClicado_) comum::Ajuda(ContextoAjuda(controleClicado_));
    } else if (id == QLatin1String("ID_SobreoPrograma")) {
        MostraSobre(QStringLiteral("Dados sobre o Programa"));
    } else if (id == QLatin1String("ID_Gravar")) {
        // Saving goes ahead only when VerificaDados accepts the data; cancelling calls the same
        // Gravando with 1 and skips that check.
        if (registro_->VerificaDados()) registro_->Gravando(0);
    } else if (id == QLatin1String("ID_Cancelar")) {
        registro_->Gravando(1);
    } else if (id == QLatin1String("ID_Sair")) {
        // A Qt close can be refused by the window's close event, so code after this must not
        // assume the window is gone.
        close();
    } else if (id == QLatin1String("ID_EstoqueProdutos")) {
        janelas_->EstoqProd(*this);
    } else if (id == QLatin1String("ID_OrdemEntrega")) {
        if (!semRegistro()) {
            // The delivery order and the order's manufacturing order share one selection window;
            // TipoOrdem, 2 or 1, tells them apart and so must be set before it opens.
            TipoOrdem = 2;
            janelas_->SelecOrdem(*this);
        }
    } else if (id == QLatin1String("ID_OF_Pedido")) {
        if (!semRegistro()) {
            TipoOrdem = 1;
            janelas_->SelecOrdem(*this);
        }
    } else if (id == QLatin1String("ID_OF_Avulsa")) {
        // No record check here: a loose manufacturing order can be opened with no sale registered.
        janelas_->OFAvulsa(*this);
    } else if (!ComandoModulo(id) && !ComandoAjuda(id)) {
        // Reached only when both the module and the help handlers have returned false; the help
        // one is not even asked if the first took the id.
        ComandoGrafico(id);
    }
    // No branch returns early, so the signal also follows a command that was refused, such as a
    // save that failed its check or an order with no record. Listeners learn that the tool was
    // handled, not that it succeeded.
    Q_EMIT comandoExecutado(id);
}

} // namespace vendas
