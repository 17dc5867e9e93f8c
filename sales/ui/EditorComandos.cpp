/*
 * Builds the editor's menus, button band and field popup from one table of tools, and runs the
 * command behind an entry when it is chosen. montaComandos turns the table into a list of items
 * and creates the command bar from it. ligaEventos then connects that bar, the page view and the
 * document, so it has to run afterwards. A chosen entry reaches Comando as an id, while a choice
 * in a box goes through caixaEscolhida to the zoom or to field insertion. TextoAlterado ties the
 * parts together: document edits set it, and PerguntaSalvar reads it before a new or opened
 * document replaces the text.
 */
#include "DialogosContornoPagina.h"
#include "DialogosImagemTabela.h"
#include "DialogosTexto.h"
#include "Editor.h"
#include "EditorPecas.h"
#include "VistaPaginas.h"
#include "VisualizarImpressao.h"
#include "reports/UnidadesEditor.h"

#include "core/AjudaSuporte.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/BarraComandos.h"
#include "ui/JanelaPrincipal.h"
#include "ui/Sobre.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QToolBar>

namespace vendas {

namespace {

using comum::ItemBarra;

// The resting text of the information label, put back when the pointer leaves a tool.
const QString DicaPadrao = QStringLiteral(" Barra de Informações - Pressione <F1> para ajuda");

// One row of the tool table. The strings are UTF-8 literals and some ids hold accents, such as
// "ID_Página", so they have to be read with QString::fromUtf8 before comparing.
struct Ferramenta {
    const char* id;
    const char* legenda;
    const char* dica;
};

// Every tool with its caption and descriptive text.
const Ferramenta Ferramentas[] = {
    {"ID_Novo", "&Novo", "Novo documento"},
    {"ID_Abrir", "&Abrir ...", "Abrir um documento"},
    {"ID_Salvar", "&Salvar", "Gravando documento"},
    {"ID_Salvarcomo", "Salvar &como ...", "Salvar com outro nome"},
    {"ID_AbrirModelo", "&Abrir Modelo ...", "Abrir um modelo de documento"},
    {"ID_SalvarModelocomo", "Sal&var Modelo como ...", "Salvar Modelo de Orçamento ou Pedido como ..."},
    {"ID_Visualiza", "Visuali&zar a impressão", "Visualiza a impressão"},
    {"ID_Imprimir", "Imprimir ...", "Imprimir documento"},
    {"ID_Sair", "Voltar ao Programa", "Retornar ao Programa"},
    {"ID_Desfazer", "&Desfazer", "Desfazer"},
    {"ID_Refazer", "&Refazer", "Refazer"},
    {"ID_Recortar", "Recor&tar", "Recortar seleção"},
    {"ID_Copiar", "&Copiar", "Copiar seleção"},
    {"ID_Colar", "Col&ar", "Colar área transferência"},
    {"ID_Apagar", "A&pagar", "Apagar texto selecionado"},
    {"ID_Localizar", "&Localizar ...", "Localizar texto"},
    {"ID_Substituir", "S&ubstituir ...", "Substituir textos"},
    {"ID_SelecionarTudo", "Selecionar &Tudo", "Selecionar todo documento"},
    {"ID_BarradeBotoes", "Barra de &Botões", "Mostra/Esconde a barra de botões"},
    {"ID_BarradeFontes", "Barra de &Fontes", "Mostra/Esconde a barra de fontes"},
    {"ID_BarraRégua", "Barra da &Régua", "Mostra/Esconde a barra da régua"},
    {"ID_BarradeStatus", "Barra de &Status", "Mostra/Esconde a  barra de status"},
    {"ID_MostrarSinal", "&Controle de Caracteres", "Mostra/Esconde o controle de caracteres"},
    {"ID_Zoom", "&Zoom", "Zoom"},
    {"ID_Logomarca", "Logomarca", "Inserir/Excluir a logomarca no documento."},
    {"ID_Ins_Arquivo", "&Arquivo ...", "Inserir um arquivo texto"},
    {"ID_Imagem", "Imagem ...", "Inseri uma imagem"},
    {"ID_Tabela", "Tabela ...", "Inserir uma tabela"},
    {"ID_Mesclar", "&Mesclar dados", "Trocar campos por dados"},
    {"ID_Fonte", "&Fonte ...", "Formatar fonte"},
    {"ID_CordaFonte", "Cor da Fonte ...", "Escolher a cor da fonte"},
    {"ID_Realcedofundo", "&Realce do fundo ...", "Escolher cor do realce"},
    {"ID_Paragrafo", "&Parágrafo ...", "Formatar parágrafo"},
    {"ID_Estilo", "Estilos de Parágrafos ...", "Formata um Estilo de Parágrafo"},
    {"ID_ParagrafoContorno", "&Borda do Parágrafo ...", "Borda Externa"},
    {"ID_Imagem_formato", "&Imagem ...", "Formatar contorno da imagem"},
    {"ID_Tabela_Formatar", "&Tabela ...", "Formatar tabela"},
    {"ID_Página", "&Página ...", "Formatar página"},
    {"ID_AjudadoPrograma", "&Ajuda do Programa", ""},
    {"ID_SobreoPrograma", "&Sobre o Programa", ""},
};

// Walks the table from the top and returns a pointer into it, which stays valid for the whole run
// and must not be deleted. An unknown id gives nullptr, which the caller has to test.
const Ferramenta* Acha(const QString& id) {
    for (const Ferramenta& f : Ferramentas)
        if (id == QString::fromUtf8(f.id)) return &f;
    return nullptr;
}

// The tools that stay on or off instead of just running. Coloca gives them the checkable item
// type, and Comando relies on that when it reads their state, so a new toggle has to be listed
// here as well as in the table.
bool EhEstado(const QString& id) {
    static const QStringList estados{"ID_BarradeBotoes", "ID_BarradeFontes", "ID_BarraRégua",
                                     "ID_BarradeStatus", "ID_MostrarSinal",  "ID_Logomarca"};
    return estados.contains(id);
}

// A row of a menu or band: "-" is a separator.
void Coloca(QList<ItemBarra>& t, const char* onde, const QStringList& ids) {
    for (const QString& id : ids) {
        if (id == QLatin1String("-")) {
            t << ItemBarra::separador(onde);
            continue;
        }
        // An id without a row in the table is skipped with no message, so a misspelt id in a list
        // shows up only as an entry that is not there.
        const Ferramenta* f = Acha(id);
        if (!f) continue;
        // Zoom becomes a box to choose from, not a button; it leaves the loop early so that it is
        // not added a second time as a command.
        if (id == QLatin1String("ID_Zoom")) {
            t << ItemBarra{ItemBarra::Caixa, id, QString::fromUtf8(f->legenda), QString::fromUtf8(onde),
                           QString::fromUtf8(f->dica)};
            continue;
        }
        ItemBarra i = ItemBarra::comando(f->id, onde, f->legenda, f->dica);
        if (EhEstado(id)) i.tipo = ItemBarra::Estado;
        t << i;
    }
}

// The tool pictures: the style's where it has one, else the caption's first letters.
QIcon Icone(const QString& id, QStyle* estilo) {
    // These ids take a picture from the current style, so their look follows the platform.
    static const QHash<QString, QStyle::StandardPixmap> padrao{
        {"ID_Novo", QStyle::SP_FileIcon},
        {"ID_Abrir", QStyle::SP_DialogOpenButton},
        {"ID_Salvar", QStyle::SP_DialogSaveButton},
        {"ID_AbrirModelo", QStyle::SP_DirOpenIcon},
        {"ID_SalvarModelocomo", QStyle::SP_DriveFDIcon},
        {"ID_Visualiza", QStyle::SP_FileDialogContentsView},
        {"ID_Desfazer", QStyle::SP_ArrowBack},
        {"ID_Refazer", QStyle::SP_ArrowForward},
        {"ID_Localizar", QStyle::SP_FileDialogDetailedView},
        {"ID_Sair", QStyle::SP_DialogCloseButton},
    };
    if (padrao.contains(id)) return estilo->standardIcon(padrao.value(id));
    static const QHash<QString, QString> letras{
        {"ID_Imprimir", "Imp"},          {"ID_Recortar", "Rec"},   {"ID_Copiar", "Cop"},     {"ID_Colar", "Col"},
        {"ID_ParagrafoContorno", "[ ]"}, {"ID_Logomarca", "Logo"}, {"ID_MostrarSinal", "¶"}, {"ID_Mesclar", "[M]"},
    };
    // value() gives an empty text for an id without letters. "ID_Copiar" is drawn as "Cop",
    // whereas "ID_Fonte" is in neither map and gets a null icon, leaving its entry with the
    // caption alone.
    const QString texto = letras.value(id);
    if (texto.isEmpty()) return {};
    QPixmap p(32, 22);
    // A new pixmap holds undefined pixels, so it is cleared to transparent before the letters are
    // drawn.
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    QFont f = pintor.font();
    f.setPixelSize(11);
    f.setBold(true);
    pintor.setFont(f);
    pintor.setPen(QColor(0, 0, 128));
    pintor.drawText(p.rect(), Qt::AlignCenter, texto);
    return QIcon(p);
}

} // namespace

// Collects the items in one list, creates the bar from it, and only then adjusts single actions
// and boxes, because those can be looked up by id only once the bar exists. The inner window
// interna_ must already be there.
void Editor::montaComandos() {
    QList<ItemBarra> t;
    t << ItemBarra::barra("Barra1");
    // The band first: the zoom box's own widget goes to the first place it is put.
    Coloca(t, "Barra1",
           {"ID_Novo",
            "ID_Abrir",
            "ID_Salvar",
            "-",
            "ID_AbrirModelo",
            "ID_SalvarModelocomo",
            "-",
            "ID_Visualiza",
            "ID_Imprimir",
            "-",
            "ID_Recortar",
            "ID_Copiar",
            "ID_Colar",
            "-",
            "ID_Desfazer",
            "ID_Refazer",
            "-",
            "ID_ParagrafoContorno",
            "ID_Logomarca",
            "ID_MostrarSinal",
            "ID_Localizar",
            "ID_Mesclar",
            "-",
            "ID_Zoom",
            "-",
            "ID_Sair"});
    // The menu headings go into the list before the rows that name them as their place.
    // "ID_InserirE" is declared as a popup, opened by a right click instead of from the menu bar.
    t << ItemBarra::menu("ID_Arquivo", "&Arquivo") << ItemBarra::menu("ID_Editar", "&Editar")
      << ItemBarra::menu("ID_Exibir", "E&xibir") << ItemBarra::menu("ID_Inserir", "&Inserir")
      << ItemBarra::menu("ID_Formatar", "&Formatar") << ItemBarra::menu("ID_Ajuda", "Aj&uda")
      << ItemBarra::menu("ID_InserirE", "InserirE", comum::BarraComandos::Popup);
    Coloca(t, "ID_Arquivo",
           {"ID_Novo", "ID_Abrir", "ID_Salvar", "ID_Salvarcomo", "-", "ID_AbrirModelo", "ID_SalvarModelocomo", "-",
            "ID_Visualiza", "ID_Imprimir", "-", "ID_Sair"});
    Coloca(t, "ID_Editar",
           {"ID_Desfazer", "ID_Refazer", "-", "ID_Recortar", "ID_Copiar", "ID_Colar", "ID_Apagar", "-", "ID_Localizar",
            "ID_Substituir", "-", "ID_SelecionarTudo"});
    Coloca(t, "ID_Exibir",
           {"ID_BarradeBotoes", "ID_BarradeFontes", "ID_BarraRégua", "ID_BarradeStatus", "-", "ID_MostrarSinal",
            "ID_Zoom"});
    Coloca(t, "ID_Inserir", {"ID_Logomarca", "ID_Ins_Arquivo", "ID_Imagem", "ID_Tabela", "-", "ID_Mesclar"});
    Coloca(t, "ID_Formatar",
           {"ID_Fonte", "ID_CordaFonte", "ID_Realcedofundo", "-", "ID_Paragrafo", "ID_Estilo", "ID_ParagrafoContorno",
            "ID_Imagem_formato", "ID_Tabela_Formatar", "-", "ID_Página"});
    Coloca(t, "ID_Ajuda", {"ID_AjudadoPrograma", "-", "ID_SobreoPrograma"});
    // The field popup.
    t << ItemBarra::comando("ID_Escolha", "ID_InserirE", "Escolha um Campo") << ItemBarra::separador("ID_InserirE");
    // Id and caption of the six field boxes. A text chosen in one of them reaches InsereCampo
    // together with the box's id, so these ids are also the names of the data groups the field
    // comes from.
    const char* caixas[6][2] = {{"ID_Dados_Fabrica", "Fábrica"},     {"ID_Dados_Cliente", "Cliente"},
                                {"ID_Dados_Documento", "Documento"}, {"ID_Dados_Obra", "Obra"},
                                {"ID_Dados_Produtos", "Produtos"},   {"ID_Dados_Pagtos", "Pagtos"}};
    // Only the first two boxes, Fábrica and Cliente (i = 0 and 1), carry a tip; the other four get
    // an empty one.
    for (int i = 0; i < 6; ++i) {
        const QString dica = i < 2 ? QStringLiteral("Inserir nome do campo") : QString();
        t << ItemBarra{ItemBarra::Caixa, QString::fromUtf8(caixas[i][0]), QString::fromUtf8(caixas[i][1]),
                       QStringLiteral("ID_InserirE"), dica};
    }
    t << ItemBarra::separador("ID_InserirE") << ItemBarra::comando("ID_Nenhum", "ID_InserirE", "<Esc> Mudar de Campo");

    menu_ = new comum::BarraComandos(interna_, t);
    QToolBar* barra = menu_->Barra(QStringLiteral("Barra1"));
    barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
    barra->setIconSize(QSize(22, 20));
    // The pop-up of the menus and the band is the field popup; the inner window's own list of bars
    // would hide "Barra1" behind the back of "Barra de Botões".
    for (QWidget* onde : std::initializer_list<QWidget*>{barra, interna_->menuBar()}) {
        onde->setContextMenuPolicy(Qt::CustomContextMenu);
        // The lambda keeps its own copy of the widget pointer, since the loop variable is gone by
        // the time of the click. The signal's point is relative to that widget and has to be
        // turned into screen coordinates for the popup.
        connect(onde, &QWidget::customContextMenuRequested, this, [this, onde](const QPoint& p) {
            menu_->AbrePopup(QStringLiteral("ID_InserirE"), onde->mapToGlobal(p));
        });
    }
    interna_->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const Ferramenta& f : Ferramentas) {
        const QString id = QString::fromUtf8(f.id);
        // An icon the action already has is kept; only empty ones are filled from Icone.
        if (QAction* a = menu_->Acao(id); a && a->icon().isNull()) a->setIcon(Icone(id, style()));
    }

    // The box is editable so that a percentage outside the list can be typed, for example "130 %".
    // Its text is set here by hand to 100 %, before the view's zoom signal is connected.
    QComboBox* zoom = menu_->Caixa(QStringLiteral("ID_Zoom"));
    zoom->setEditable(true);
    zoom->setInsertPolicy(QComboBox::NoInsert); // the list stays the eight zooms
    zoom->addItems({"400 %", "200 %", "150 %", "100 %", "75 %", "50 %", "25 %", "10 %"});
    zoom->setEditText(QStringLiteral("100 %"));
    zoom->setMinimumWidth(80);
    zoom->installEventFilter(this);
    // Typed zoom texts count when Enter is pressed.
    connect(zoom->lineEdit(), &QLineEdit::returnPressed, this, [this, zoom] { Zoom(zoom->currentText()); });

    // The four bars start out ticked. The character marks and the logo are not ticked here, as
    // they show something in the document and not a part of the window.
    for (const char* id : {"ID_BarradeBotoes", "ID_BarradeFontes", "ID_BarraRégua", "ID_BarradeStatus"})
        menu_->Acao(QString::fromUtf8(id))->setChecked(true);
}

// Connects the command bar, the document and the page view to the editor. It uses menu_ and the
// view at once, so both must exist. The lambdas are bound to the editor as context object, so Qt
// drops them when the editor is destroyed.
void Editor::ligaEventos() {
    connect(menu_, &comum::BarraComandos::clique, this, &Editor::Comando);
    connect(menu_, &comum::BarraComandos::caixaEscolhida, this, &Editor::caixaEscolhida);
    connect(menu_, &comum::BarraComandos::entrou, this,
            [this](const QString& id, const QString&) { ferramentaEntrou(id); });
    connect(menu_, &comum::BarraComandos::saiu, this, [this](const QString&) { aviso_->setText(DicaPadrao); });
    connect(Documento(), &QTextDocument::contentsChange, this, [this](int, int removidos, int inseridos) {
        // The page layout keeps the page's margins on the root frame: its upkeep changes no text.
        const QTextFrameFormat raiz = Documento()->rootFrame()->frameFormat();
        // A layout upkeep reports as many characters removed as inserted and leaves a different
        // root frame format. Typing one letter gives 0 removed and 1 inserted, so it counts as a
        // change. Making a word bold gives equal counts, but the root format stays the same, so it
        // counts too.
        const bool soPagina = removidos == inseridos && raiz != formatoRaiz_;
        // Stored on each notice, also while loading, so that the next comparison is made against
        // the latest margins and not against old ones.
        formatoRaiz_ = raiz;
        // While carregado_ is false the text is being filled by the program, and those insertions
        // must not make the document look edited.
        if (carregado_ && !soPagina) TextoAlterado = true;
    });
    connect(vista_, &VistaPaginas::posicaoMudou, this,
            [this](int pagina, int linha, int coluna) { status_->Define(pagina, linha, coluna); });
    connect(vista_, &VistaPaginas::zoomMudou, this, [this](int porcento) {
        // The box shows the zoom however it was reached (the view may bring it into its range).
        QComboBox* caixa = menu_->Caixa(QStringLiteral("ID_Zoom"));
        // While the user is typing in the box its text is left alone; otherwise a zoom change from
        // elsewhere would overwrite a half-typed number.
        if (!caixa->lineEdit()->hasFocus()) caixa->setEditText(QStringLiteral("%1 %").arg(porcento));
        AjustarAltura();
    });
    // The ruler lies outside the scrolled area, so it has to be redrawn when the pages move
    // sideways.
    connect(vista_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { atualizaRegua(); });
    vista_->setContextMenuPolicy(Qt::NoContextMenu);
    // Mouse events of a scroll area arrive at its viewport and key events at the view itself,
    // which is why the filter is installed on both.
    vista_->viewport()->installEventFilter(this);
    vista_->installEventFilter(this); // the menu key
}

// Only the zoom box has its own sentence for the label; for other tools the label keeps the text
// it shows.
void Editor::ferramentaEntrou(const QString& id) {
    if (id == QLatin1String("ID_Zoom")) aviso_->setText(QStringLiteral(" Escolha a amplitude do zoom de visualização"));
}

// The zoom box is the one box that is not a field, so any other id is taken as a field group. A
// new box of another kind needs its own branch here, or its text would be inserted as a field.
void Editor::caixaEscolhida(const QString& id, const QString& texto) {
    if (id == QLatin1String("ID_Zoom"))
        Zoom(texto);
    else
        InsereCampo(id, texto);
}

// Returns true when the caller may replace the text. An unchanged document passes without a
// question, No passes and gives up the edits, and Cancel stops the command. No leaves
// TextoAlterado set, so the caller has to reset it once the new text is in place.
bool Editor::PerguntaSalvar(bool comoModelo) {
    if (!TextoAlterado) return true;
    const int r =
        comum::MsgBox(QStringLiteral("Deseja salvar as alterações em ") + ArquivoDocumento + QStringLiteral("?"),
                      comum::vb::YesNoCancel | comum::vb::Exclamation, QStringLiteral("Texto não gravado"));
    if (r == comum::vb::Cancel) return false;
    if (r == comum::vb::No) return true;
    // Yes: the command goes on only once the text is saved.
    const QString caminho = ObterNomeArquivo(comoModelo ? QStringLiteral("Modelo") : QString());
    return !caminho.isEmpty() && SaveFile(caminho);
}

// Shows or hides the bar behind a toggle and then refits the height, since the room left for the
// pages changes. "ID_BarraRégua" is compared through QStringLiteral because QLatin1String would
// read the two UTF-8 bytes of the "é" as two characters and never match.
void Editor::mostraBarra(const QString& id, bool visivel) {
    if (id == QLatin1String("ID_BarradeBotoes"))
        menu_->MostraBarra(QStringLiteral("Barra1"), visivel);
    else if (id == QLatin1String("ID_BarradeFontes"))
        barraBotao_->setVisible(visivel);
    else if (id == QStringLiteral("ID_BarraRégua"))
        regua_->setVisible(visivel);
    else if (id == QLatin1String("ID_BarradeStatus")) {
        // The position display and the information label make up the status bar together, so one
        // toggle moves both.
        status_->setVisible(visivel);
        aviso_->setVisible(visivel);
    }
    AjustarAltura();
}

// Runs the command behind an id, whether it came from a menu or from the band. The ids are
// compared one by one, and an id without a branch does nothing.
void Editor::Comando(const QString& id) {
    // Read once up front, but it has a meaning only for the toggles: the bars, the character marks
    // and the logo.
    const bool estado = menu_->Estado(id);
    if (id == QLatin1String("ID_Novo")) {
        if (!PerguntaSalvar()) return;
        DefineCaminho(PastaDados(QStringLiteral("Dados\\Rezove\\Sem Nome") + extensaoDoModo()));
        // Cleared before the view is emptied, so that neither clear() nor the start text set by
        // Iniciando is taken for an edit by the contentsChange handler.
        carregado_ = false;
        vista_->clear();
        Iniciando();
        carregado_ = true;
        // Needed although loading marks nothing: after the answer No the flag is still true from
        // the discarded text, and the new document would at once ask to be saved.
        TextoAlterado = false;
        // Takes off one application-wide cursor; Qt ignores the call when none is set.
        QApplication::restoreOverrideCursor();
    } else if (id == QLatin1String("ID_Abrir") || id == QLatin1String("ID_AbrirModelo")) {
        // The question comes before the file is chosen, so Cancel leaves the present document
        // untouched. The id is passed on to tell an ordinary document from a model.
        if (!PerguntaSalvar()) return;
        FileOpenProc(id);
    } else if (id == QLatin1String("ID_Salvar")) {
        FileSaveProc();
    } else if (id == QLatin1String("ID_Salvarcomo")) {
        FileSaveAsProc();
    } else if (id == QLatin1String("ID_SalvarModelocomo")) {
        FileSaveProc(QStringLiteral("Modelo"));
    } else if (id == QLatin1String("ID_Visualiza")) {
        VisualizarImpressao::ShowPreview(*vista_, this, NomeDocumento);
    } else if (id == QLatin1String("ID_Imprimir")) {
        FilePrint();
    } else if (id == QLatin1String("ID_Sair")) {
        // No question is asked in this branch; close() sends a close event, and the window stays
        // open if that event is refused.
        close();
    } else if (id == QLatin1String("ID_Desfazer")) {
        vista_->undo();
    } else if (id == QLatin1String("ID_Refazer")) {
        vista_->redo();
    } else if (id == QLatin1String("ID_Recortar")) {
        vista_->cut();
    } else if (id == QLatin1String("ID_Copiar")) {
        vista_->copy();
    } else if (id == QLatin1String("ID_Colar")) {
        vista_->paste();
    } else if (id == QLatin1String("ID_Apagar")) {
        // textCursor() returns a copy. Removing through it changes the document itself, but the
        // view's own cursor has to be set again from the copy. With nothing selected the removal
        // does nothing.
        QTextCursor c = vista_->textCursor();
        c.removeSelectedText();
        vista_->setTextCursor(c);
    } else if (id == QLatin1String("ID_Localizar") || id == QLatin1String("ID_Substituir")) {
        // One dialog serves both commands; the second argument is true for replacing and false for
        // plain searching.
        LocalizarTexto dialogo(vista_, id == QLatin1String("ID_Substituir"), this);
        dialogo.exec();
    } else if (id == QLatin1String("ID_SelecionarTudo")) {
        EditSelectAll();
    } else if (id == QLatin1String("ID_BarradeBotoes") || id == QLatin1String("ID_BarradeFontes") ||
               id == QStringLiteral("ID_BarraRégua") || id == QLatin1String("ID_BarradeStatus")) {
        mostraBarra(id, estado);
    } else if (id == QLatin1String("ID_MostrarSinal")) {
        QTextOption opcao = Documento()->defaultTextOption();
        const QTextOption::Flags sinais = QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;
        // Only the two mark flags are switched, and other flags of the option stay as they were.
        // Turning on ors both bits in; turning off masks out just those two.
        opcao.setFlags(estado ? (opcao.flags() | sinais) : (opcao.flags() & ~sinais));
        // Remembered because the contentsChange handler could set the flag while the option is
        // applied.
        const bool alterado = TextoAlterado;
        Documento()->setDefaultTextOption(opcao);
        TextoAlterado = alterado; // showing the marks changes no text
        vista_->viewport()->update();
    } else if (id == QLatin1String("ID_Zoom")) {
        Zoom(menu_->Caixa(QStringLiteral("ID_Zoom"))->currentText());
    } else if (id == QLatin1String("ID_Logomarca")) {
        LogoLigado(estado);
    } else if (id == QLatin1String("ID_Ins_Arquivo")) {
        InsertTextProc();
    } else if (id == QLatin1String("ID_Imagem")) {
        InserindoImagem();
    } else if (id == QLatin1String("ID_Tabela")) {
        frmTableDlg dialogo(this);
        if (dialogo.exec() == QDialog::Accepted) {
            QTextCursor c = vista_->textCursor();
            // A new table starts with a border of 1, a padding of 3, no gap between the cells and
            // the full width of the text. These values go in with the insertion, so one undo
            // removes the table together with them.
            QTextTableFormat f;
            f.setBorder(1);
            f.setCellPadding(3);
            f.setCellSpacing(0);
            f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            c.insertTable(dialogo.Linhas(), dialogo.Colunas(), f);
            // insertTable leaves the cursor in the first cell; handing it to the view lets the
            // user type there at once.
            vista_->setTextCursor(c);
        }
    } else if (id == QLatin1String("ID_Mesclar")) {
        Mesclar();
    } else if (id == QLatin1String("ID_Fonte")) {
        FonteTexto dialogo(vista_, this);
        dialogo.exec();
    } else if (id == QLatin1String("ID_CordaFonte")) {
        EscolhendoCor(1);
    } else if (id == QLatin1String("ID_Realcedofundo")) {
        EscolhendoCor(2);
    } else if (id == QLatin1String("ID_Paragrafo")) {
        ParagrafoTexto dialogo(vista_, this);
        dialogo.exec();
    } else if (id == QLatin1String("ID_Estilo")) {
        EstiloParagrafo dialogo(vista_, this);
        dialogo.exec();
    } else if (id == QLatin1String("ID_ParagrafoContorno")) {
        // The cursor is taken before the dialog opens and used again after it, so the border is
        // read from and written to the same paragraphs. Nothing is written unless the dialog is
        // accepted.
        QTextCursor c = vista_->textCursor();
        frmFramesDlg dialogo(ContornoDoParagrafo(c), this);
        if (dialogo.exec() == QDialog::Accepted) {
            AplicaContorno(c, dialogo.ValorEscrito(), dialogo.LarguraEscrita(), dialogo.DistanciaEscrita());
            vista_->viewport()->update();
        }
    } else if (id == QLatin1String("ID_Imagem_formato")) {
        FormataImagem();
    } else if (id == QLatin1String("ID_Tabela_Formatar")) {
        formataTabela();
    } else if (id == QStringLiteral("ID_Página")) {
        // A copy to compare with afterwards. The contentsChange handler leaves out changes that
        // touch only the page margins, so without this comparison a new page format would not lead
        // to the question about saving.
        const RegistroPagina antes = vista_->pagina();
        FormatandoPagina(*vista_, [this](RegistroPagina& registro) {
            frmPageDlg dialogo(registro, this);
            // The record is replaced only on acceptance; after a cancel it goes back as it came,
            // the comparison finds no difference and the flag stays as it was.
            if (dialogo.exec() == QDialog::Accepted) registro = dialogo.Resultado();
        });
        if (!(vista_->pagina() == antes)) TextoAlterado = true; // a new page format is not lost unasked
        AjustarAltura();
    } else if (id == QLatin1String("ID_AjudadoPrograma")) {
        comum::Ajuda(comum::JanelaPrincipal::ContextoAjuda(this)); // the editor's page, as F1
    } else if (id == QLatin1String("ID_SobreoPrograma")) {
        comum::Sobre sobre(this);
        sobre.exec();
    }
    // The menus, the popup's heading and its last entry run nothing.
}

// Works on the table that holds the cursor. currentTable() gives null outside a table, and then a
// message is shown in place of the dialog. The dialog receives the table itself, and its result is
// not used here.
void Editor::formataTabela() {
    QTextCursor c = vista_->textCursor();
    QTextTable* tabela = c.currentTable();
    if (!tabela) {
        comum::MsgBox(QStringLiteral("Tabela não selecionada"), comum::vb::OKOnly, tituloPrograma());
        return;
    }
    FormatoTabela dialogo(tabela, this);
    dialogo.exec();
}

// Sets the zoom from a text that was typed or picked from the list. It may be called with any
// text, since one that is out of range only puts the current zoom back in the box.
void Editor::Zoom(const QString& texto) {
    // The number at the start of the text ("150 %" gives 150); a text without one keeps the zoom.
    const double v = comum::Val(texto);
    QComboBox* caixa = menu_->Caixa(QStringLiteral("ID_Zoom"));
    // Written as !(v >= 1) so that a value that is not a number is refused as well. The upper
    // bound keeps the conversion to int in range; "0" and "200000" are both turned down.
    if (!(v >= 1) || v > 100000) {
        caixa->setEditText(QStringLiteral("%1 %").arg(vista_->zoom()));
        return;
    }
    // The cast cuts off decimals, so "149.9 %" asks for 149. The box is then brought up to date by
    // the zoomMudou handler, not here.
    vista_->defineZoom(static_cast<int>(v));
    AjustarAltura();
}

namespace {

// The colour of the cursor's text (tipo 1) or highlight (2); -1 (an invalid colour) when it has
// no single one.
QColor CorDaSelecao(const QTextCursor& cursor, int tipo) {
    auto cor = [tipo](const QTextCharFormat& f) -> QColor {
        const QBrush b = tipo == 1 ? f.foreground() : f.background();
        if (b.style() == Qt::NoBrush) return tipo == 1 ? QColor(0, 0, 0) : QColor();
        return b.color();
    };
    // Without a selection the format at the cursor decides, and no text is walked.
    if (!cursor.hasSelection()) return cor(cursor.charFormat());
    const QTextDocument* doc = cursor.document();
    const int inicio = cursor.selectionStart(), fim = cursor.selectionEnd();
    // An optional is needed because an invalid colour is also a real finding, namely text without
    // highlight. It tells "nothing seen yet" apart from "seen, and not highlighted".
    std::optional<QColor> unica;
    for (QTextBlock b = doc->findBlock(inicio); b.isValid() && b.position() < fim; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            // The selection runs from inicio up to, but not including, fim. With 5 to 9 selected,
            // a fragment of length 5 at position 0 ends at 5 and is skipped, and so is one that
            // starts at 9.
            if (fr.position() + fr.length() <= inicio || fr.position() >= fim) continue;
            const QColor c = cor(fr.charFormat());
            if (!unica)
                unica = c;
            else if (*unica != c)
                return {};
        }
    }
    // Still empty when the selection holds no text fragment, as with just the break between two
    // empty paragraphs; the result is then an invalid colour.
    return unica.value_or(QColor());
}

} // namespace

// Changes the text colour for tipo 1 and the highlight for any other value. The dialog opens on
// the present colour, or on black when the selection has no single one.
void Editor::EscolhendoCor(int tipo) {
    QTextCursor c = vista_->textCursor();
    const QColor atual = CorDaSelecao(c, tipo);
    const auto escolhida = escolheCor(atual.isValid() ? atual : QColor(0, 0, 0));
    if (!escolhida) return;
    // The same colour again is no change, so the document is not marked as edited. A mixed
    // selection has an invalid present colour and skips this test, so choosing black there still
    // makes the whole selection black.
    if (atual.isValid() && *escolhida == atual) return;
    QTextCharFormat f;
    if (tipo == 1)
        f.setForeground(*escolhida);
    else
        f.setBackground(*escolhida);
    // The format holds only the one colour, so merging it leaves font, size and the other colour
    // of the text alone.
    vista_->mergeCurrentCharFormat(f);
}

// Selects from position 0 to the end and shows the wait cursor over the pages meanwhile. The
// viewport's earlier cursor is saved first and put back last.
void Editor::EditSelectAll() {
    QWidget* area = vista_->viewport();
    const QCursor anterior = area->cursor();
    area->setCursor(Qt::WaitCursor);
    QTextCursor c = vista_->textCursor();
    c.setPosition(0);
    // KeepAnchor holds the start at 0 while the position moves to the end; a plain move would
    // leave nothing selected.
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    vista_->setTextCursor(c);
    area->setCursor(anterior);
}

} // namespace vendas
