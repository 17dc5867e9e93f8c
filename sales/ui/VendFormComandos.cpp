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
#include "ui/RegistroVenda.h"
#include "ui/Sobre.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QWhatsThis>

namespace vendas {

namespace {

using comum::ItemBarra;

ItemBarra Ferramenta(const char* id, const char* onde, const char* legenda, const char* dica = "",
                     const char* status = "") {
    // A band button's tooltip is its caption unless the table gives one.
    QString d = QString::fromUtf8(dica);
    if (d.isEmpty()) d = QString::fromUtf8(legenda).remove(QLatin1Char('&'));
    ItemBarra i = ItemBarra::comando(id, onde, legenda, "", status);
    i.dica = d;
    return i;
}

ItemBarra Modo(const char* id, const char* legenda, const char* status) {
    ItemBarra i = Ferramenta(id, "ID_Visualizar", legenda, "", status);
    i.tipo = ItemBarra::Estado;
    i.grupo = QStringLiteral("Linhas");
    return i;
}

ItemBarra Menu(const char* id, const char* legenda, const char* status = "", const QString& onde = {}) {
    ItemBarra i = ItemBarra::menu(id, legenda, onde);
    i.status = QString::fromUtf8(status);
    return i;
}

// The tools, in the order of the menus; the hover texts go to status panel 1.
QList<ItemBarra> Itens() {
    QList<ItemBarra> t;
    t << Menu("ID_Arquivo", "&Arquivo", "Menu Arquivo") << Menu("ID_Editar", "&Editar", "Menu Editar")
      << Menu("ID_Visualizar", "&Visualizar", "Menu Visualizar")
      << Menu("ID_Relatórios", "&Formulários", "Menu Formulários")
      << Menu("ID_Relatorios", "&Relatórios", "Menu Relatórios")
      << Menu("ID_Graficos", "&Gráficos", "Mostra vários gráficos referentes ao depto. de vendas")
      << Menu("ID_Modulos", "&Módulos", "Mostra os vários módulos que o usuário pode rodar")
      << Menu("ID_Ajuda", "Aj&uda", "Menu Ajuda") << Menu("ID_EditarE", "EditarE", "", comum::BarraComandos::Popup)
      << Menu("ID_ArquivoE", "ArquivoE", "", comum::BarraComandos::Popup);
    t << ItemBarra{ItemBarra::Barra, QStringLiteral("Barra1"), QStringLiteral("Barra1")}
      << ItemBarra{ItemBarra::Barra, QStringLiteral("Barra2"), QStringLiteral("Barra2")};

    t << Ferramenta("ID_Gravar", "ID_Arquivo", "&Gravar", "Gravar as alterações", "Gravar dados do registro")
      << Ferramenta("ID_Cancelar", "ID_Arquivo", "&Cancelar", "Cancelar as alterações", "Cancelar dados inseridos")
      << ItemBarra::separador("ID_Arquivo")
      << Ferramenta("ID_Sair", "ID_Arquivo", "&Sair do Programa", "Sair do Programa", "Sair do programa");

    t << Ferramenta("ID_Incluir", "ID_Editar", "&Incluir", "Incluir um registro", "Incluir novo registro")
      << Ferramenta("ID_Alterar", "ID_Editar", "&Alterar", "Alterar o registro", "Alterar o registro corrente")
      << Ferramenta("ID_Excluir", "ID_Editar", "&Excluir", "Excluir o registro", "Excluir o registro corrente")
      << ItemBarra::separador("ID_Editar")
      << Ferramenta("ID_Transf_em_Pedido", "ID_Editar", "Transformar em &Pedido", "Transformar em Pedido",
                    "Transformar em Pedido o Orçamento corrente")
      << Ferramenta("ID_Transf_em_Orcamento", "ID_Editar", "Transformar em &Orçamento", "Transformar em Orçamento",
                    "Transformar em Orçamento o Pedido corrente")
      << ItemBarra::separador("ID_Editar")
      << Ferramenta("ID_Filtrar", "ID_Editar", "&Filtrar...", "Localizar registros",
                    "Localizar registro(s) através de critérios adotados");

    t << Modo("ID_Orcamentos", "&Orçamentos", "Orçamentos") << Modo("ID_Pedidos", "&Pedidos", "Pedidos existentes")
      << ItemBarra::separador("ID_Visualizar")
      << Ferramenta("ID_EstoqueProdutos", "ID_Visualizar", "Estoque de Produtos", "", "Mostra estoque de produtos")
      << ItemBarra::separador("ID_Visualizar")
      << Ferramenta("ID_Editor", "ID_Visualizar", "&Editor de Texto", "", "Mostra o Editor de Textos")
      << ItemBarra::separador("ID_Visualizar")
      << Ferramenta("ID_Cliente", "ID_Visualizar", "Duvavoza do &Cliente", "", "Mostra dados cadastrais do Cliente")
      << Ferramenta("ID_Vendedor", "ID_Visualizar", "Duvavoza do &Vendedor", "", "Mostra dados cadastrais do Vendedor");

    t << Ferramenta("ID_FazOrcForm", "ID_Relatórios", "O&rçamento Formulário", "",
                    "Visualiza e Imprime o Orçamento em Formulário")
      << Ferramenta("ID_FazOrcEditor", "ID_Relatórios", "&Orçamento Editável", "",
                    "Visualiza e Imprime o Orçamento Editável")
      << ItemBarra::separador("ID_Relatórios")
      << Ferramenta("ID_FazPedForm", "ID_Relatórios", "Pedido Formulário", "",
                    "Visualiza e Imprime um Pedido em Formulário")
      << Ferramenta("ID_FazPedEditor", "ID_Relatórios", "&Pedido Editável", "",
                    "Visualiza e Imprime um Pedido Editável")
      << ItemBarra::separador("ID_Relatórios")
      << Menu("ID_OrdemFabrica", "Ordem de &Fabricação", "Para fazer ou visualizar uma ordem de fabricação",
              QStringLiteral("ID_Relatórios"))
      << Ferramenta("ID_OF_Pedido", "ID_OrdemFabrica", "do &Pedido", "", "Emitir uma Ordem de Fabricação deste pedido")
      << Ferramenta("ID_OF_Avulsa", "ID_OrdemFabrica", "&Avulsa", "Ordem de Fabricação Avulsa",
                    "Emitir uma Ordem de Fabricação Avulsa")
      << Ferramenta("ID_OrdemEntrega", "ID_Relatórios", "Ordem de &Entrega", "",
                    "Para fazer ou visualizar uma ordem de entrega");

    t << Ferramenta("ID_RezoveporProduto", "ID_Relatorios", "Rezove por Produto", "",
                    "Relatório de vendas por produto num período de tempo");

    t << Menu("ID_GrafOrca", "&Orçamentos existentes", "", QStringLiteral("ID_Graficos"))
      << Ferramenta("ID_OrcamentoValido", "ID_GrafOrca", "&Orçamentos Válidos", "",
                    "Mostra todos os orçamentos que estão dentro do prazo de validade")
      << Ferramenta("ID_OrcamentoInvalido", "ID_GrafOrca", "Orçamentos &Inválidos", "",
                    "Mostra todos os orçamentos com prazo de validade vencido")
      << Ferramenta("ID_OrcamentosPerdidos", "ID_GrafOrca", "Orçamentos Per&didos", "",
                    "Mostra todos os orçamentos perdidos para outros fabricantes")
      << ItemBarra::separador("ID_GrafOrca")
      << Ferramenta("ID_TodosOrcamentos", "ID_GrafOrca", "&Todos os Orçamentos", "",
                    "Mostra todos os orçamentos (válidos, inválidos e perdidos)")
      << ItemBarra::separador("ID_GrafOrca")
      << Ferramenta("ID_OrcamentosporProduto", "ID_GrafOrca", "Orçamentos por &Produto", "",
                    "Mostra todos orçamentos em função de produtos")
      << Menu("ID_GrafRezove", "&Rezove em um Período", "", QStringLiteral("ID_Graficos"))
      << Ferramenta("ID_VendaVendedor", "ID_GrafRezove", "&Rezove por Vendedor", "",
                    "Gráfico de Rezove efetivadas por Vendedor")
      << Ferramenta("ID_VendaProduto", "ID_GrafRezove", "Rezove por &Produto", "",
                    "Gráfico de Rezove realizadas por Produtos")
      << Ferramenta("ID_RezovePeriodo", "ID_GrafRezove", "Rezove e&m um Período", "",
                    "Evolução das Rezove no decorrer de um período")
      << Ferramenta("ID_EficienciaRezove", "ID_Graficos", "&Eficiência nas Rezove",
                    "Mostra a relação total orçamentos/total de vendas em um período",
                    "Demonstra a capacidade de um orçamento se realizar em uma venda");

    t << Ferramenta("ID_Modulo1", "ID_Modulos", "Duvavoza de &Pessoas", "",
                    "Encerrar este módulo e iniciar o Duvavoza de Pessoas")
      << Ferramenta("ID_Modulo2", "ID_Modulos", "&Duvavoza de Contas", "",
                    "Encerrar este módulo e iniciar o Duvavoza de Contas")
      << Ferramenta("ID_Modulo4", "ID_Modulos", "Contas à Pagar e &Receber", "",
                    "Encerrar este módulo e iniciar o Contas à Pagar e Receber")
      << Ferramenta("ID_Modulo5", "ID_Modulos", "R&elatório de Produção", "",
                    "Encerrar este módulo e iniciar o Relatório de Produção")
      << Ferramenta("ID_Modulo6", "ID_Modulos", "Duvavoza &de Produtos", "",
                    "Encerrar este módulo e iniciar o Duvavoza de Produtos")
      << Ferramenta("ID_Modulo7", "ID_Modulos", "&Traços de Concreto", "",
                    "Encerrar este módulo e iniciar o Traços de Concreto")
      << Ferramenta("ID_Modulo8", "ID_Modulos", "&Orçamentos e Rezove", "",
                    "Encerrar este módulo e iniciar o Orçamento e Rezove")
      << Ferramenta("ID_Modulo3", "ID_Modulos", "Controle &Bancário", "",
                    "Encerrar este módulo e iniciar o Controle Bancário")
      << Ferramenta("ID_Modulo9", "ID_Modulos", "&Livro Caixa", "", "Encerrar este módulo e iniciar o Livro Caixa")
      << Ferramenta("ID_Modulo10", "ID_Modulos", "Controle &Duzerarivuza", "",
                    "Encerrar este módulo e iniciar o Controle do Duzerarivuza");

    t << Ferramenta("ID_AjudadoPrograma", "ID_Ajuda", "Tópicos da &Ajuda", "", "Fornece ajuda do programa")
      << Ferramenta("ID_ConteúdoeÍndice", "ID_Ajuda", "&Conteúdo e Índice", "", "Ajuda - Conteúdo e Índice")
      << Ferramenta("ID_Oqueéisto?", "ID_Ajuda", "&O que é isto?", "O que é isto?", "Ajuda local")
      << ItemBarra::separador("ID_Ajuda")
      << Ferramenta("ID_Checarnova", "ID_Ajuda", "Checar nova &versão", "",
                    "Como checar se existe nova versão do módulo")
      << Ferramenta("ID_EnviarMail", "ID_Ajuda", "&Enviar um comentário ...", "",
                    "Para enviar um comentário, sugestão, critíca")
      << Ferramenta("ID_SobreoPrograma", "ID_Ajuda", "&Sobre o Programa", "", "Fornece dados sobre o programa");

    t << ItemBarra::comando("ID_Incluir", "ID_EditarE") << ItemBarra::comando("ID_Alterar", "ID_EditarE")
      << ItemBarra::comando("ID_Excluir", "ID_EditarE") << ItemBarra::separador("ID_EditarE")
      << ItemBarra::comando("ID_Oqueé", "ID_EditarE", "O que é isto?");
    t << ItemBarra::comando("ID_Gravar", "ID_ArquivoE") << ItemBarra::comando("ID_Cancelar", "ID_ArquivoE")
      << ItemBarra::separador("ID_ArquivoE") << ItemBarra::comando("ID_Oqueé", "ID_ArquivoE");

    for (const char* id : {"ID_Orcamentos", "ID_Pedidos", "", "ID_Transf_em_Pedido", "ID_Transf_em_Orcamento", "",
                           "ID_Incluir", "ID_Alterar", "ID_Excluir", "", "ID_OrdemFabrica", "", "ID_OrdemEntrega", "",
                           "ID_Filtrar", "ID_Oqueéisto?", "", "ID_Sair"})
        t << (!*id ? ItemBarra::separador("Barra1")
              : QLatin1String(id) == "ID_OrdemFabrica"
                  ? ItemBarra{ItemBarra::Menu, QString::fromUtf8(id), {}, QStringLiteral("Barra1")}
                  : ItemBarra::comando(id, "Barra1"));
    for (const char* id : {"ID_Gravar", "", "ID_Cancelar", "", "ID_Oqueéisto?"})
        t << (*id ? ItemBarra::comando(id, "Barra2") : ItemBarra::separador("Barra2"));
    return t;
}

} // namespace

void VendForm::montaComandos() {
    menu_ = new comum::BarraComandos(this, Itens());
    // The bands' tools show their captions: a compact face keeps every one on a 1024-pixel screen.
    for (const char* nome : {"Barra1", "Barra2"}) {
        if (QToolBar* barra = menu_->Barra(QString::fromLatin1(nome))) {
            QFont f = barra->font();
            f.setPointSizeF(f.pointSizeF() * 0.85);
            barra->setFont(f);
            barra->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; } QToolBar::separator { width: 5px; } "
                                                "QToolButton { padding: 1px 1px; margin: 0px; }"));
        }
    }
    connect(menu_, &comum::BarraComandos::clique, this, &VendForm::CliqueFerramenta);
    LigaDicas(menu_);
}

// Help pages of the window's parts: what's-this over a control and F1 open them.
void VendForm::montaAjuda() {
    for (int i = 0; i < pasta_->count(); ++i)
        DefineContextoAjuda(pasta_->widget(i), 3001 + i);
    DefineContextoAjuda(pasta_->tabBar(), 3001);
    for (int i = 0; i < 2; ++i)
        DefineContextoAjuda(imagemTipo_[static_cast<size_t>(i)], 4005);
    for (int i = 0; i < 6; ++i)
        DefineContextoAjuda(Movimento(i), 4001);
    for (int i = 0; i < 5; ++i)
        DefineContextoAjuda(MoveFiltro(i), 4002);
    DefineContextoAjuda(listaProd_, 4003);
    DefineContextoAjuda(lista_, 4004);
    for (const char* barra : {"Barra1", "Barra2"})
        if (QToolBar* b = menu_->Barra(QString::fromLatin1(barra))) DefineContextoAjuda(b, 4006);
    // Tab 0: the document, the customer and the site.
    DefineContextoAjuda(numeroDocumento_, 4010);
    DefineContextoAjuda(numPed_, 4010);
    DefineContextoAjuda(textoC_[0], 4011);
    DefineContextoAjuda(dataPed_, 4011);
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
    for (int k = 1; k <= 4; ++k)
        ligaMenuBotao(entrada_[static_cast<size_t>(k)]);
    for (QGroupBox* g : pagtoForma_)
        ligaMenuBotao(g);
    for (const auto& m : {label1_, label4_, label9_, perc_})
        for (QLabel* l : m)
            ligaMenuBotao(l);
}

void VendForm::CliqueFerramenta(const QString& id) {
    // Any command brings the ordinary browse row back; the marks of the search stay.
    if (FiltroVisivel()) {
        MoveFiltroVer(pasta_, false);
        PosicionandoMovimento(pasta_, true);
        NumerandoRegistro();
    }
    comum::TocaSom(7);

    const auto semRegistro = [this] {
        if (TotalRegistros > 0) return false;
        comum::MsgBox(QStringLiteral("Não existe nenhum registro de vendas"), comum::vb::Information,
                      QStringLiteral("Nenhum Registro de Rezove"));
        return true;
    };
    const auto pessoa = [this](int aba, int tipo) {
        AbrindoDuvavoza = true;
        if (pasta_->Atual() != aba) pasta_->DefineAtual(aba);
        TipoPessoa = tipo;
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
        AbrindoDocumento(true);
    } else if (id == QLatin1String("ID_FazOrcForm") || id == QLatin1String("ID_FazPedForm")) {
        AbrindoDocumento(false);
    } else if (id == QLatin1String("ID_Orcamentos") || id == QLatin1String("ID_Pedidos")) {
        comandoModo(id);
    } else if (id == QLatin1String("ID_Editor")) {
        EditorLivre = true;
        janelas_->Editor(*this);
    } else if (id == QLatin1String("ID_Filtrar")) {
        ResultadoFiltro();
    } else if (id == QLatin1String("ID_AjudadoPrograma")) {
        comum::Ajuda(pasta_->isVisible() ? 3001 + pasta_->Atual() : 0);
    } else if (id == QStringLiteral("ID_ConteúdoeÍndice")) {
        comum::Ajuda(0);
    } else if (id == QStringLiteral("ID_Oqueéisto?")) {
        QWhatsThis::enterWhatsThisMode();
    } else if (id == QStringLiteral("ID_Oqueé")) {
        if (controleClicado_) comum::Ajuda(ContextoAjuda(controleClicado_));
    } else if (id == QLatin1String("ID_SobreoPrograma")) {
        Status()->defineTexto(1, QStringLiteral("Dados sobre o Programa"));
        comum::Sobre sobre(this);
        sobre.exec();
        QApplication::processEvents();
    } else if (id == QLatin1String("ID_Gravar")) {
        if (registro_->VerificaDados()) registro_->Gravando(0);
    } else if (id == QLatin1String("ID_Cancelar")) {
        registro_->Gravando(1);
    } else if (id == QLatin1String("ID_Sair")) {
        close();
    } else if (id == QLatin1String("ID_Checarnova")) {
        comum::Ajuda(31020);
    } else if (id == QLatin1String("ID_EnviarMail")) {
        comum::EnviaEmail();
    } else if (id == QLatin1String("ID_EstoqueProdutos")) {
        janelas_->EstoqProd(*this);
    } else if (id == QLatin1String("ID_OrdemEntrega")) {
        if (!semRegistro()) {
            TipoOrdem = 2;
            janelas_->SelecOrdem(*this);
        }
    } else if (id == QLatin1String("ID_OF_Pedido")) {
        if (!semRegistro()) {
            TipoOrdem = 1;
            janelas_->SelecOrdem(*this);
        }
    } else if (id == QLatin1String("ID_OF_Avulsa")) {
        janelas_->OFAvulsa(*this);
    } else if (id.startsWith(QLatin1String("ID_Modulo"))) {
        escolheModulo(id.mid(9).toInt());
    } else {
        ComandoGrafico(id);
    }
    Q_EMIT comandoExecutado(id);
}

void VendForm::escolheModulo(int numero) {
    if (numero < 1 || numero > 10) return;
    comum::programa().ModuloEscolhido = numero;
    // Closing may be refused while a record is edited; then no program is started.
    if (!close()) comum::programa().ModuloEscolhido = 0;
}

} // namespace vendas
