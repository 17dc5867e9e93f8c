// The window's menus, bands and pop-ups with their hints, the modes, and the dispatcher every tool
// passes through: the report commands, the printed forms, reports and chart, help and the switch
// to another program.
#include "FormVedididu.h"
#include "GraficoVedididu.h"
#include "PerguntaPeriodo.h"
#include "QdeFolhaRel.h"
#include "core/AjudaSuporte.h"
#include "core/Programa.h"
#include "core/Sons.h"
#include "reports/RelConsumo.h"
#include "reports/RelNaoProd.h"
#include "reports/RelOrdVedididu.h"
#include "reports/RelVedididu.h"
#include "ui/Abas.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/ImprimeRelatorio.h"
#include "ui/MenusPadrao.h"
#include <QAction>
#include <QPushButton>
#include <QToolBar>

namespace producao {

namespace {

using comum::ItemBarra;

// A tool with its caption and hover text; a band's button shows its caption as tooltip.
ItemBarra Ferramenta(const char* id, const char* onde, const char* legenda, const char* status = "") {
    // The tooltip is the caption with every & removed, so "&Filtrar..." gives "Filtrar..." while
    // the menu keeps its shortcut mark. The text goes through fromUtf8 because the captions carry
    // accented letters.
    ItemBarra i = ItemBarra::comando(id, onde, legenda, "", status);
    i.dica = QString::fromUtf8(legenda).remove(QLatin1Char('&'));
    return i;
}

// Same idea for a menu title: the status text is set afterwards, and onde is given only by the two
// pop-ups.
ItemBarra Menu(const char* id, const char* legenda, const char* status = "", const QString& onde = {}) {
    ItemBarra i = ItemBarra::menu(id, legenda, onde);
    i.status = QString::fromUtf8(status);
    return i;
}

// The tools in the order of the menus; hover texts go to status panel 1. Tools without one
// ("ID_OrdensNaoProd" and most menu titles) leave the panel as it is.
QList<ItemBarra> Ferramentas() {
    QList<ItemBarra> t;
    // Two ids here differ only by an accent: "ID_Relatórios" is the menu captioned Formulários,
    // and "ID_Relatorios" the one captioned Relatórios. Tools are attached by that exact text, so
    // a dropped accent moves a tool to the other menu or makes HabilitaModo switch the wrong one.
    t << Menu("ID_Arquivo", "&Arquivo") << Menu("ID_Editar", "&Editar") << Menu("ID_Relatórios", "&Formulários")
      << Menu("ID_Relatorios", "&Relatórios", "Menu Relatórios") << Menu("ID_Gráficos", "&Gráficos", "Mostra Gráficos")
      << Menu("ID_Módulos", "&Módulos") << Menu("ID_Ajuda", "Aj&uda")
      << Menu("ID_EditarE", "EditarE", "", comum::BarraComandos::Popup)
      << Menu("ID_ArquivoE", "ArquivoE", "", comum::BarraComandos::Popup);
    t << ItemBarra::barra("Barra1") << ItemBarra::barra("Barra2");

    t << Ferramenta("ID_Gravar", "ID_Arquivo", "&Gravar", "Gravar dados do registro")
      << Ferramenta("ID_Cancelar", "ID_Arquivo", "&Cancelar", "Cancelar dados que foram modificados")
      << ItemBarra::separador("ID_Arquivo")
      << Ferramenta("ID_Sair", "ID_Arquivo", "&Sair do Programa", "Sair do programa");

    t << Ferramenta("ID_Incluir", "ID_Editar", "&Incluir", "Incluir novo registro de produção")
      << Ferramenta("ID_Alterar", "ID_Editar", "&Alterar", "Alterar o registro de produção corrente")
      << Ferramenta("ID_Excluir", "ID_Editar", "&Excluir", "Excluir o registro de produção corrente")
      << ItemBarra::separador("ID_Editar")
      << Ferramenta("ID_Filtrar", "ID_Editar", "&Filtrar...", "Localizar registro(s)");

    t << Ferramenta("ID_ImprimirOrdem", "ID_Relatórios", "&Imprimir Ordens Produção",
                    "Imprimir ordens de produção em branco, para preenchimento")
      << Ferramenta("ID_OrdensNaoProd", "ID_Relatórios", "Ordens de Fabr. não produzidas");

    t << Ferramenta("ID_Consumo", "ID_Relatorios", "&Consumo de Insumos", "Relatório de Consumo de Insumos")
      << Ferramenta("ID_Vedididu", "ID_Relatorios", "&Produção de Produtos", "Relatório de Produção de Produtos");

    t << Ferramenta("ID_VedididuPeriodo", "ID_Gráficos", "&Produção em um período",
                    "Mostra o gráfico de produção de concreto em um período escolhido");

    t << comum::ItensModulos("ID_Módulos", comum::Dica::Legenda)
      << comum::ItensAjuda({.dicas = comum::Dica::Legenda,
                            .linhaAposTopicos = false,
                            .linhaAntesSobre = false,
                            .versao = "Checar nova &versão",
                            .comentario = "&Enviar um comentário ..."});

    // The rows name tools by id, so a command chosen from a pop-up or a band reaches the same
    // branch of CliqueFerramenta as its menu entry. "ID_Oqueé" and the bands' "ID_Oqueéisto?" are
    // distinct ids.
    t << comum::Fileira("ID_EditarE", {"ID_Incluir", "ID_Alterar", "ID_Excluir", ""})
      << ItemBarra::comando("ID_Oqueé", "ID_EditarE", "O que é isto?", "", "Ajuda local")
      << comum::Fileira("ID_ArquivoE", {"ID_Gravar", "ID_Cancelar", "", "ID_Oqueé"});

    t << comum::Fileira("Barra1",
                        {"ID_Incluir", "ID_Alterar", "ID_Excluir", "", "ID_Filtrar", "ID_Oqueéisto?", "", "ID_Sair"})
      << comum::Fileira("Barra2", {"ID_Gravar", "", "ID_Cancelar", "", "ID_Oqueéisto?"});
    return t;
}

} // namespace

void FormVedididu::montaComandos() {
    // HabilitaModo, MenuBotao and LigaDicas all use menu_, so this has to run before any of them.
    menu_ = new comum::BarraComandos(this, Ferramentas());
    connect(menu_, &comum::BarraComandos::clique, this, &FormVedididu::CliqueFerramenta);
    LigaDicas(menu_);
}

// Switches the window between browsing and editing. The archive check comes last so that it
// overrides whatever the mode enabled; it turns off three tools by id rather than the whole
// ID_Editar menu, which leaves ID_Filtrar out of the ban.
void FormVedididu::HabilitaModo(const QString& Modo) {
    const std::optional<bool> modo = ModoEdicao(Modo);
    if (!modo) return;
    const bool editando = *modo;
    // The commands that act on a report are exclusive: browsing offers the ID_Editar and
    // ID_Relatórios menus, editing offers ID_Gravar and ID_Cancelar. The ID_Relatorios and
    // ID_Gráficos menus are not switched here.
    menu_->Habilita(QStringLiteral("ID_Editar"), !editando);
    menu_->Habilita(QStringLiteral("ID_Relatórios"), !editando);
    menu_->Habilita(QStringLiteral("ID_Gravar"), editando);
    menu_->Habilita(QStringLiteral("ID_Cancelar"), editando);
    numeroRel_->setReadOnly(!editando);
    // While browsing the boxes show plain values, without their date or list button.
    dataVedididu_->DefineEstilo(editando ? comum::CaixaEntrada::Data : comum::CaixaEntrada::Simples);
    dataVedididu_->DefineTravada(!editando);
    for (comum::CaixaEntrada* c : combo_) {
        c->DefineEstilo(editando ? comum::CaixaEntrada::Lista : comum::CaixaEntrada::Simples);
        c->DefineTravada(!editando);
    }
    // Only fields 0 to 3 are typed by the user; 4 to 11 hold computed figures, so their lock is
    // left alone in both modes.
    for (int i = 0; i < 4; ++i)
        consumo_[static_cast<size_t>(i)]->DefineTravada(!editando);
    qdeProd_->setReadOnly(!editando);
    qdeFalta_->setReadOnly(!editando);
    // One-way on purpose of the mode: browsing locks the unit, but entering an edit does not
    // unlock it here, so it keeps the state it had.
    if (!editando) unidProd_->DefineTravada(true);
    for (QPushButton* b : botaoProd_)
        b->setEnabled(editando);
    // An archive run never inserts, alters or deletes, whatever the mode.
    if (MortoCarregado)
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
            menu_->Habilita(QString::fromLatin1(id), false);
}

QString FormVedididu::PopupDoMenu() const {
    // The mode is read from what is on screen, not from a flag: either browse row showing means
    // browsing. During a filtered browse only the second test holds, and the editing pop-up is
    // still chosen. Code that starts an edit must therefore hide both rows.
    return NavegacaoVisivel() || FiltroVisivel() ? QStringLiteral("ID_EditarE") : QStringLiteral("ID_ArquivoE");
}

void FormVedididu::MenuBotao(QWidget* Controle) {
    AbrePopup(menu_, PopupDoMenu(), Controle);
}

// Every menu, band and pop-up command arrives here by id. The named branches are tried first, then
// the module commands, and what is left goes to the help commands.
void FormVedididu::CliqueFerramenta(const QString& id) {
    // Any command runs on the report then shown, with the ordinary browse row back.
    SaiDoFiltro();
    comum::TocaSom(7);

    // Shared by the two period reports. Confirmado is true only while the report runs and is
    // cleared afterwards, so it is already false when comandoExecutado is emitted. A cancelled
    // picker prints nothing.
    const auto periodo = [this](int numero) {
        const std::optional<PeriodoProducao> p = PerguntaPeriodo();
        Confirmado = p.has_value();
        if (Confirmado) ImprimeRelatorio(numero, 0, p);
        Confirmado = false;
    };

    if (id == QLatin1String("ID_Incluir")) {
        InserindoRelatorio();
    } else if (id == QLatin1String("ID_Alterar")) {
        AlterandoRelatorio();
    } else if (id == QLatin1String("ID_Excluir")) {
        ExcluindoRelatorio();
    } else if (id == QLatin1String("ID_Filtrar")) {
        ResultadoFiltro();
    } else if (id == QLatin1String("ID_Gravar")) {
        // VerificaDados returns nothing; its verdict is in DadosOk, which must be read right after
        // the call. Cancelling goes straight to Gravando(1) without this check.
        VerificaDados();
        if (DadosOk) Gravando(0);
    } else if (id == QLatin1String("ID_Cancelar")) {
        Gravando(1);
    } else if (id == QLatin1String("ID_Sair")) {
        // Qt's close() returns whether or not the window agreed to close, so the signal at the end
        // is still emitted.
        close();
    } else if (id == QLatin1String("ID_ImprimirOrdem")) {
        // Cancelling gives no value, which differs from a confirmed 0: the latter does reach
        // ImprimeRelatorio, but the report list then yields no report.
        const std::optional<int> folhas = QdeFolhaRel::Pergunta(this);
        Confirmado = folhas.has_value();
        if (Confirmado) ImprimeRelatorio(1, *folhas);
        Confirmado = false;
    } else if (id == QLatin1String("ID_OrdensNaoProd")) {
        ImprimeRelatorio(2);
    } else if (id == QLatin1String("ID_Consumo")) {
        periodo(3);
    } else if (id == QLatin1String("ID_Vedididu")) {
        periodo(4);
    } else if (id == QLatin1String("ID_VedididuPeriodo")) {
        // Same picker and flag handling as periodo, kept apart because this ends in a chart window
        // instead of a numbered report.
        const std::optional<PeriodoProducao> p = PerguntaPeriodo();
        Confirmado = p.has_value();
        if (Confirmado) {
            TituloGrafico = TituloVedididu();
            VedididuPeriodo(banco(), p->Inicio, p->Fim, this);
        }
        Confirmado = false;
    } else if (id == QLatin1String("ID_AjudadoPrograma")) {
        // The help topic follows the open tab: tab 0 gives 1001 and tab 1 gives 1002. With the
        // tabs hidden, topic 0 is asked for.
        comum::Ajuda(pasta_->isVisible() ? 1001 + pasta_->Atual() : 0);
    } else if (id == QLatin1String("ID_SobreoPrograma")) {
        MostraSobre(QStringLiteral("Dados sobre o programa"));
    } else if (!ComandoModulo(id)) {
        // Reached only when ComandoModulo did not take the id, so a new tool without its own
        // branch above ends up here.
        ComandoAjuda(id);
    }
    // Emitted after a cancelled dialog or a failed check too, so a receiver can't take it as proof
    // that the command had an effect.
    Q_EMIT comandoExecutado(id);
}

comum::ListaRelatorios RelatoriosVedididu(comum::BancoDados& banco, const QString& caminhoLogo, int QdeFolhas,
                                          const std::optional<PeriodoProducao>& Periodo) {
    // The lambda captures by value, and capturing banco itself would mean copying the database
    // object; the pointer avoids that. The logo path, sheet count and period are real copies, so
    // the list stays usable after the caller's arguments are gone.
    comum::BancoDados* b = &banco;
    return [=](int n) -> std::unique_ptr<comum::Relatorio> {
        switch (n) {
        case 1:
            // A null result means there is nothing to print: 3 sheets build a report, 0 or a
            // negative count does not.
            return QdeFolhas > 0 ? std::make_unique<RelOrdVedididu>(*b, caminhoLogo, QdeFolhas) : nullptr;
        case 2:
            return std::make_unique<RelNaoProd>(*b, caminhoLogo);
        case 3:
            // Periodo is dereferenced only on the branch where it holds a value; the same guard
            // protects report 4.
            return Periodo ? std::make_unique<RelConsumo>(*b, caminhoLogo, Periodo->Inicio, Periodo->Fim) : nullptr;
        case 4:
            return Periodo ? std::make_unique<RelVedididu>(*b, caminhoLogo, Periodo->Inicio, Periodo->Fim) : nullptr;
        default:
            return nullptr;
        }
    };
}

void FormVedididu::ImprimeRelatorio(int Numero, int QdeFolhas, const std::optional<PeriodoProducao>& Periodo) {
    // The comum:: prefix is needed, since the bare name would find this member function instead of
    // the library one.
    comum::ImprimeRelatorio(Numero, RelatoriosVedididu(banco(), CaminhoLogo, QdeFolhas, Periodo));
}

} // namespace producao
