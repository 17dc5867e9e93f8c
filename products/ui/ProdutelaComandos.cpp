// The window's menus, toolbar bands and pop-ups, and the dispatcher every tool passes through.
#include "Produtela.h"
#include "core/AjudaSuporte.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/Catalogo.h"
#include "ui/Custos.h"
#include "ui/DadosEmpresa.h"
#include "ui/Logo.h"
#include "ui/MenusPadrao.h"
#include "ui/Valores.h"
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace produtos {

namespace {

using comum::ItemBarra;

// Both browse modes are built here with the same menu and the same third argument, so the two
// entries differ only in id and texts. CliqueFerramenta later reads their on or off state through
// Estado.
ItemBarra Modo(const char* id, const char* legenda, const char* dica, const char* status) {
    return ItemBarra::opcao(id, "ID_Visualizar", "Linhas", legenda, dica, status);
}

// The window's commands, in the order of its menus; the hover texts go to the status bar.
QList<ItemBarra> Itens() {
    QList<ItemBarra> t;
    t << comum::EsqueletoPadrao("&Relatórios");

    // The first argument is the key of a command: CliqueFerramenta compares it letter by letter,
    // so a renamed id has to change in both places, and in each band or pop-up that lists it.
    t << ItemBarra::comando("ID_Gravar", "ID_Arquivo", "&Gravar", "Gravar as alterações", "Gravar dados do registro")
      << ItemBarra::comando("ID_Cancelar", "ID_Arquivo", "&Cancelar", "Cancelar as alterações",
                            "Cancela dados inseridos")
      << ItemBarra::separador("ID_Arquivo")
      << ItemBarra::comando("ID_DadosdaEmpresa", "ID_Arquivo", "&Dados da Empresa", "Editar dados da empresa")
      << ItemBarra::comando("ID_InstalarLogomarca", "ID_Arquivo", "&Instalar Logomarca",
                            "Instala a logomarca da empresa no diretório correspondente",
                            "Instala a logomarca da empresa para impressão em documentos")
      << ItemBarra::comando("ID_Moeda", "ID_Arquivo", "Configurar a Moeda", "Configura nome da moeda corrente")
      << ItemBarra::separador("ID_Arquivo")
      << ItemBarra::comando("ID_Sair", "ID_Arquivo", "&Sair do Programa", "Sair do Programa", "Para sair do programa");

    t << ItemBarra::comando("ID_Incluir", "ID_Editar", "&Incluir", "Incluir um registro", "Incluir novo registro")
      << ItemBarra::comando("ID_Alterar", "ID_Editar", "&Alterar", "Alterar o registro", "Alterar o registro corrente")
      << ItemBarra::comando("ID_Excluir", "ID_Editar", "&Excluir", "Excluir o registro", "Excluir o registro corrente")
      << ItemBarra::separador("ID_Editar")
      << ItemBarra::comando("ID_Filtrar", "ID_Editar", "&Filtrar...", "Localizar registros",
                            "Para localizar dados em registros")
      << ItemBarra::separador("ID_Editar")
      << ItemBarra::comando("ID_Atualizar", "ID_Editar", "A&tualizar Preços", "Atualizar preços",
                            "Atualizar os preços");

    t << Modo("ID_DuvavozadeLinhas", "Duvavoza de &Linhas", "Linhas de Produtos", "Duvavoza de Linhas de Produtos")
      << Modo("ID_DuvavozadeProdutos", "Duvavoza de &Produtos", "Produtos", "Duvavoza de Produtos")
      << ItemBarra::separador("ID_Visualizar")
      << ItemBarra::comando("ID_PreçosdeInsumos", "ID_Visualizar", "Preços de &Insumos", "Custo dos Insumos",
                            "Editar preços dos insumos")
      << ItemBarra::comando("ID_ValoresdosBDI's", "ID_Visualizar", "Valores dos &BDI's", "",
                            "Define BDI's dos produtos")
      << ItemBarra::separador("ID_Visualizar")
      << ItemBarra::comando("ID_CustoEstoque", "ID_Visualizar", "&Custos dos Estoques",
                            "Mostra a tabela de custos dos estoques de produtos e insumos",
                            "Mostra a tabela de custos dos estoques de Produtos e Insumos")
      << ItemBarra::separador("ID_Visualizar")
      << ItemBarra::comando("ID_FormasdePagamento", "ID_Visualizar", "&Formas de Pagamento", "Formas de Pagamento",
                            "Define formas de pagamento")
      << ItemBarra::comando("ID_TabeladeVenda", "ID_Visualizar", "Tabela de &Venda", "",
                            "Visualizar e Imprimir tabela de venda");

    t << ItemBarra::comando("ID_EstoquesdeProdutos", "ID_Relatórios", "&Estoques de Produtos", "Estoques de Produtos",
                            "Mostra estoques de produtos")
      << ItemBarra::comando("ID_ComposiçãodosProdutos", "ID_Relatórios", "&Composição dos Produtos",
                            "Composição dos Produtos", "Mostra a composição dos produtos")
      << ItemBarra::separador("ID_Relatórios")
      << ItemBarra::comando("ID_PreçodeCustoComposto", "ID_Relatórios", "&Preço de Custo Composto",
                            "Preço de custo composto", "Mostra a composição do custo de um produto");

    t << comum::ItensModulos("ID_Módulos", comum::Dica::Encerra)
      << comum::ItensAjuda({.proprias = {"Mostra uma ajuda contextual", "Mostra o Conteúdo e Índice do menu",
                                         "O que é isto?", "Checa nova versão do programa",
                                         "Enviar um comentário via e-mail", ""},
                            .linhaAposTopicos = false,
                            .comentario = "&Enviar um comentário ..."});

    // The pop-ups list ids already defined above, so a choice made there takes the same branch as
    // the menu entry. ID_Oqueé is new: it is defined once, under ID_EditarE, and ID_ArquivoE then
    // names it.
    t << comum::Fileira("ID_EditarE", {"ID_Incluir", "ID_Alterar", "ID_Excluir", ""})
      << ItemBarra::comando("ID_Oqueé", "ID_EditarE", "O que é isto?", "", "Ajuda local")
      << comum::Fileira("ID_ArquivoE", {"ID_Gravar", "ID_Cancelar", "", "ID_Oqueé"});

    // ID_Oqueéisto? has no branch of its own in CliqueFerramenta, so a click on it goes on to
    // ComandoModulo and, if that returns false, to ComandoAjuda.
    t << comum::Fileira("Barra1", {"ID_DuvavozadeLinhas", "ID_DuvavozadeProdutos", "", "ID_PreçosdeInsumos",
                                   "ID_ValoresdosBDI's", "ID_FormasdePagamento", "ID_TabeladeVenda", "", "ID_Incluir",
                                   "ID_Alterar", "ID_Excluir", "", "ID_Atualizar", "", "ID_Filtrar", "ID_Oqueéisto?", "",
                                   "ID_Sair"});
    // These two need to be in the list although CliqueFerramenta has no branch for them:
    // montaComandos looks both up by id to give them an icon and then hides them.
    t << ItemBarra::comando("ID_Verde", "Barra1", "Verde") << ItemBarra::comando("ID_Vermelho", "Barra1", "Vermelho");
    t << comum::Fileira("Barra2", {"ID_Gravar", "", "ID_Cancelar", "", "ID_Oqueéisto?"});
    return t;
}

// The green and red lights of the price update tool.
QIcon Luz(const QColor& cor) {
    QPixmap p(16, 16);
    // A QPixmap made from a size starts with undefined pixels, so it must be cleared before the
    // circle is drawn.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(cor.darker(160));
    g.setBrush(cor);
    g.drawEllipse(QRectF(2, 2, 12, 12));
    return QIcon(p);
}

} // namespace

void Produtela::montaComandos() {
    menu_ = new comum::BarraComandos(this, Itens());
    menu_->Acao(QStringLiteral("ID_Verde"))->setIcon(Luz(QColor(0, 160, 0)));
    menu_->Acao(QStringLiteral("ID_Vermelho"))->setIcon(Luz(QColor(210, 0, 0)));
    // The two holders only lend their pictures.
    menu_->Mostra(QStringLiteral("ID_Verde"), false);
    menu_->Mostra(QStringLiteral("ID_Vermelho"), false);
    // The bands' tools show their captions: a compact face keeps every one in a 1280-pixel screen.
    comum::CompactaBandas(menu_);
    // Connected after the set-up above, so no click signal raised while the bar is being prepared
    // can reach CliqueFerramenta.
    connect(menu_, &comum::BarraComandos::clique, this, &Produtela::CliqueFerramenta);
    LigaDicas(menu_);
}

// Works in three steps: it leaves filtered browsing, runs the one branch that matches the id, and
// emits comandoExecutado. No branch returns early, so the signal follows even a command that did
// nothing. AbrindoTabelaVenda calls back into this method, so it has to stay re-entrant.
void Produtela::CliqueFerramenta(const QString& id) {
    comum::Programa& p = comum::programa();
    // Any command brings the ordinary browse row back; the marks of the search stay.
    if (FiltroVisivel()) {
        // The rows are swapped before the counter is refreshed, because MostrandoPosicao looks at
        // which row is showing to choose both the status text and the buttons to enable.
        MoveFiltroVer(pasta_, false);
        AjustandoBarras(pasta_, true);
        MostrandoPosicao();
    }
    // MortosCarregados overrides a request to enable: edicao(true) still leaves the three record
    // tools disabled while it is set. edicao(false) disables them in any case.
    const auto edicao = [this](bool habilita) {
        for (const char* t : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
            menu_->Habilita(QString::fromUtf8(t), habilita && !MortosCarregados);
    };

    // Ids with accented letters are compared through QStringLiteral, the plain ones through
    // QLatin1String. Latin-1 reads one character per byte, so the two UTF-8 bytes of "ç" would
    // become two characters and the id would never match.
    if (id == QLatin1String("ID_Incluir")) {
        catalogo()->IncluindoRegistro();
    } else if (id == QLatin1String("ID_Alterar")) {
        catalogo()->Alterando();
    } else if (id == QLatin1String("ID_Excluir")) {
        catalogo()->Excluindo();
    } else if (id == QLatin1String("ID_Atualizar")) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        custos_->Atualizando();
        QApplication::restoreOverrideCursor();
    } else if (id == QLatin1String("ID_Filtrar")) {
        Filtrando();
    } else if (id == QLatin1String("ID_DuvavozadeLinhas")) {
        // An off state means the mode is being left: the lines pane is hidden with its bars, and
        // the editing and filter tools are disabled. ModoTela is not assigned in this branch.
        if (!menu_->Estado(id)) {
            edicao(false);
            linhas_->hide();
            AjustandoBarras(linhas_, false);
            menu_->Habilita(QStringLiteral("ID_Filtrar"), false);
            Refrescando();
        } else {
            // ModoTela is set first because MostrandoPosicao and Movimento_Click use it as the
            // index into Dados, TotalPorModo and PosicaoModo: 1 for lines, 0 for products.
            ModoTela = 1;
            edicao(true);
            try {
                comum::Cursor& linhas = Dados(1);
                // A line gone since it was shown leads to the first one.
                if (LinhaAtual != 0 && linhas.FindFirst(QStringLiteral("CodigoLinha = ?"), {LinhaAtual})) {
                    MostrandoLinha();
                } else if (TotalPorModo[1] >= 1) {
                    // Also reached when LinhaAtual is 0, meaning no line was chosen yet. With
                    // TotalPorModo[1] at 0 neither branch runs, so MoveFirst is not tried on an
                    // empty list and LinhaAtual keeps its value.
                    linhas.MoveFirst();
                    LinhaAtual = linhas.inteiro(QStringLiteral("CodigoLinha"));
                    MostrandoLinha();
                }
                // Notes the product the list stands on before the screen goes to the lines, so a
                // later return knows it. At BOF or EOF there is no code to read and the old one
                // stays.
                if (TotalPorModo[0] > 0 && !Dados(0).BOF() && !Dados(0).EOF())
                    ProdutoAtual = Dados(0).inteiro(QStringLiteral("CodigoProduto"));
            } catch (const comum::ErroBanco& e) {
                comum::MostraErro(QStringLiteral("Duvavoza de Linhas"), e.descricao(), e.numero());
            }
            // Runs after a database error as well: the catch only reports it, and the screen must
            // still follow ModoTela, which is already 1.
            ModoLinhas();
            Refrescando();
        }
    } else if (id == QLatin1String("ID_DuvavozadeProdutos")) {
        if (menu_->Estado(id)) {
            ModoTela = 0;
            edicao(true);
            menu_->Habilita(QStringLiteral("ID_Filtrar"), true);
            try {
                // Unlike the lines branch, this one moves the cursor only when no product is
                // known. A ProdutoAtual other than 0 is kept without looking for its record here.
                if (ProdutoAtual == 0 && TotalPorModo[0] >= 1) {
                    Dados(0).MoveFirst();
                    ProdutoAtual = Dados(0).inteiro(QStringLiteral("CodigoProduto"));
                }
                if (TotalPorModo[1] > 0 && !Dados(1).BOF() && !Dados(1).EOF())
                    LinhaAtual = Dados(1).inteiro(QStringLiteral("CodigoLinha"));
            } catch (const comum::ErroBanco& e) {
                comum::MostraErro(QStringLiteral("Duvavoza de Produtos"), e.descricao(), e.numero());
            }
            ModoProdutos();
            Refrescando();
        } else {
            edicao(false);
            menu_->Habilita(QStringLiteral("ID_Filtrar"), false);
            pasta_->hide();
            AjustandoBarras(pasta_, false);
            Refrescando();
        }
    } else if (id == QLatin1String("ID_FormasdePagamento")) {
        custos_->FormPgto();
    } else if (id == QStringLiteral("ID_PreçosdeInsumos")) {
        PlanilhaInsumos();
    } else if (id == QLatin1String("ID_TabeladeVenda")) {
        AbrindoTabelaVenda();
    } else if (id == QLatin1String("ID_ValoresdosBDI's")) {
        PlanilhaBDI();
    } else if (id == QStringLiteral("ID_ComposiçãodosProdutos")) {
        // TipoRelatorio has to be set before ArvForma, which gets no argument. The three report
        // commands differ only in this word, and AbrindoTabelaVenda uses the same path with
        // "TabelaVenda".
        TipoRelatorio = QStringLiteral("Composicao");
        custos_->ArvForma();
    } else if (id == QLatin1String("ID_EstoquesdeProdutos")) {
        TipoRelatorio = QStringLiteral("Estoque");
        custos_->ArvForma();
    } else if (id == QStringLiteral("ID_PreçodeCustoComposto")) {
        TipoRelatorio = QStringLiteral("TabelaCusto");
        custos_->ArvForma();
    } else if (id == QLatin1String("ID_Gravar")) {
        // The argument separates the two commands: 0 to save, 1 to cancel. With no insertion or
        // alteration in progress, neither calls the catalogue.
        if (p.EstaInserindo || p.EstaAlterando) catalogo()->VerificandoRegistro(0);
    } else if (id == QLatin1String("ID_Cancelar")) {
        if (p.EstaInserindo || p.EstaAlterando) catalogo()->VerificandoRegistro(1);
    } else if (id == QLatin1String("ID_DadosdaEmpresa")) {
        abreDadosEmpresa();
    } else if (id == QLatin1String("ID_Moeda")) {
        abreValores();
    } else if (id == QLatin1String("ID_SobreoPrograma")) {
        MostraSobre(QStringLiteral("Dados sobre o programa"));
    } else if (id == QLatin1String("ID_AjudadoPrograma")) {
        // Help topic by what is showing: the product folder gives 3001 plus the tab index, so its
        // third tab (index 2) asks for 3003; the lines pane gives 1000; with both hidden it is 0.
        // The folder is tested first and wins if both are up.
        comum::Ajuda(!pasta_->isHidden() ? 3001 + pasta_->currentIndex() : !linhas_->isHidden() ? 1000 : 0);
    } else if (id == QStringLiteral("ID_Oqueé")) {
        // The pop-up is opened by the window's own MenuBotao, which keeps the control.
        if (controleMenu_) comum::Ajuda(ContextoAjuda(controleMenu_));
    } else if (id == QLatin1String("ID_InstalarLogomarca")) {
        abreLogo();
    } else if (id == QLatin1String("ID_Sair")) {
        // Events still waiting are handled before the window closes. close() then returns to this
        // method, so comandoExecutado is emitted for this command too.
        QApplication::processEvents();
        close();
    } else if (id == QLatin1String("ID_CustoEstoque")) {
        custos_->TaxaEstoque();
    } else if (!ComandoModulo(id)) {
        ComandoAjuda(id);
    }
    Q_EMIT comandoExecutado(id);
}

// The number is stored before the base class is asked, so code that runs during the closing can
// already read it. If the base returns false the choice is taken back: numero 3 refused leaves
// ModuloEscolhido at 0.
bool Produtela::EscolheModulo(int numero) {
    // The window keeps its own copy of the choice.
    ModuloEscolhido = numero;
    const bool fechou = JanelaPrincipal::EscolheModulo(numero);
    if (!fechou) ModuloEscolhido = 0;
    return fechou;
}

// exec() blocks until the dialog closes, and its result is not looked at: the company row is read
// again after a cancel too.
void Produtela::abreDadosEmpresa() {
    DadosEmpresa dialogo(this);
    dialogo.exec();
    reabreEmpresa();
}

void Produtela::abreValores() {
    Valores dialogo(this);
    dialogo.exec();
    reabreEmpresa();
}

void Produtela::abreLogo() {
    Logo dialogo(this, CaminhoLogo);
    dialogo.exec();
    // The installer's last save, under whatever name, is the logo for the rest of the run.
    if (!dialogo.CaminhoLogo().isEmpty()) CaminhoLogo = dialogo.CaminhoLogo();
}

void Produtela::reabreEmpresa() {
    // The dialogs wrote the company row: the run's copy reads it again.
    try {
        // Two cursors hold the company row, the window's Dados(7) and the one in Programa, and
        // either may be absent. MoveFirst is called only when rows came back. Both share one try,
        // so an error in the first leaves the second unread.
        if (TemDados(7)) {
            Dados(7).Requery();
            if (Dados(7).RecordCount() > 0) Dados(7).MoveFirst();
        }
        comum::Programa& p = comum::programa();
        if (p.empresa) {
            p.empresa->Requery();
            if (p.empresa->RecordCount() > 0) p.empresa->MoveFirst();
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Dados da Empresa"), e.descricao(), e.numero());
    }
}

} // namespace produtos
