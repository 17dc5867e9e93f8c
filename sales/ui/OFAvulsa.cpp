// The window itself: controls, load, the command table and its dispatch, the modes, the navigation
// row and the record counter, the layout and the closing.
#include "OFAvulsa.h"
#include "RelatoriosRezove.h"
#include "RezoveBasUi.h"
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/DocumentoVenda.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/EditorLinhas.h"
#include "ui/FonteFormulario.h"
#include "ui/ListaLinhas.h"
#include "ui/Twips.h"
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace vendas {

namespace {

using comum::ItemBarra;

// The list begins at 120 and is 5625 twips wide, so it ends at 5745 and leaves 120 of this width
// as the right margin. The height works alike: 2430 + 1365 = 3795, again 120 short of the edge. A
// control moved or widened in montaPasta has to stay within both.
constexpr int LarguraPasta = 5865; // twips
constexpr int AlturaPasta = 3915;
constexpr int MargemJanela = 12; // pixels around the panel and its navigation row

// The command table is one flat list: the menus and bands come first, then the commands, each
// naming its parent by id. A command may appear twice, once in a menu with its texts and once in a
// band by id alone. CliqueFerramenta dispatches on these same ids, so an id changed here must
// change there too.
QList<ItemBarra> Itens() {
    QList<ItemBarra> t;
    t << ItemBarra::menu("ID_Arquivo", "&Arquivo") << ItemBarra::menu("ID_Editar", "&Editar")
      << ItemBarra::menu("ID_EstoqueMenu", "Est&oque");
    t << ItemBarra{ItemBarra::Barra, QStringLiteral("Barra1"), QStringLiteral("Barra1")}
      << ItemBarra{ItemBarra::Barra, QStringLiteral("Barra2"), QStringLiteral("Barra2")};

    t << ItemBarra::comando("ID_Gravar", "ID_Arquivo", "&Gravar", "Gravar as alterações",
                            "Gravar os dados deste registro")
      << ItemBarra::comando("ID_Cancelar", "ID_Arquivo", "&Cancelar", "Cancelar as alterações",
                            "Cancelar as alterações deste registro")
      << ItemBarra::separador("ID_Arquivo")
      << ItemBarra::comando("ID_Sair", "ID_Arquivo", "&Fechar esta Janela", "Fechar esta janela",
                            "Fechando esta janela.");
    t << ItemBarra::comando("ID_Incluir", "ID_Editar", "&Incluir", "Incluir um registro",
                            "Para incluir uma ordem de fabricação avulsa")
      << ItemBarra::comando("ID_Alterar", "ID_Editar", "&Alterar", "Alterar o registro",
                            "Para alterar esta ordem de fabricação")
      << ItemBarra::comando("ID_Excluir", "ID_Editar", "&Excluir", "Excluir o registro",
                            "Para excluir esta ordem de fabricação");
    t << ItemBarra::comando("ID_Estoque", "ID_EstoqueMenu", "&Estoque Mínimo",
                            "Preencher a Ordem de Fabricação para  estoque mínimo",
                            "Edita uma Ordem de Fabr. com produtos abaixo do estoque mínimo.");

    // An empty id stands for a separator. ID_Imprimir brings its caption and hint with it because
    // no menu above describes it; the other ids were already described in their menus.
    for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir", "", "ID_Imprimir", "", "ID_Sair"}) {
        if (!*id)
            t << ItemBarra::separador("Barra1");
        else if (QLatin1String(id) == QLatin1String("ID_Imprimir"))
            t << ItemBarra::comando(id, "Barra1", "&Imprimir OF", "Imprimir esta Ordem de Fabricação");
        else
            t << ItemBarra::comando(id, "Barra1");
    }
    // The same convention as above: the empty id becomes the separator between the two tools.
    for (const char* id : {"ID_Gravar", "", "ID_Cancelar"})
        t << (*id ? ItemBarra::comando(id, "Barra2") : ItemBarra::separador("Barra2"));
    return t;
}

QLabel* Rotulo(QWidget* pai, int indice, const QString& texto, int esquerda, int topo, int largura) {
    return comum::Rotulo(pai, QStringLiteral("Label1_%1").arg(indice), texto, esquerda, topo, largura);
}

using comum::Campo;

// The edit state belongs to the program and not to this window, so it is asked for at each use and
// not kept in a member.
bool Editando() {
    return comum::programa().Editando();
}

} // namespace

// Carrega runs before exec, so the first order is already in the controls when the window appears.
// The window lives on the stack and is gone when exec returns.
void MostraOFAvulsa(VendForm& janela) {
    OFAvulsa ordem(janela);
    ordem.Carrega();
    ordem.exec();
}

// The order of the build matters. montaPasta makes the list and the item buttons that montaEditor
// hands to the line editor, and the navigation row comes last because it needs the central widget.
// Until then movimento_ is null, which is why the resize handlers test it.
OFAvulsa::OFAvulsa(VendForm& janela) : QDialog(&janela), janela_(janela) {
    setObjectName(QStringLiteral("OFAvulsa"));
    setWindowTitle(QStringLiteral("Ordem de Fabricação Avulsa"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Menus, bands and the status bar belong to a main window; this one lives inside the dialog.
    interna_ = new QMainWindow(this);
    // A QMainWindow is a top-level window by default, even with a parent. The plain widget flag
    // lets it sit in the dialog's layout.
    interna_->setWindowFlags(Qt::Widget);
    layout->addWidget(interna_);
    central_ = new QWidget(interna_);
    central_->setObjectName(QStringLiteral("Central"));
    interna_->setCentralWidget(central_);
    // The central area can change size while the dialog does not, as when a band is shown or
    // hidden, so its own resize events are watched too.
    central_->installEventFilter(this);

    status_ = new comum::BarraStatus(interna_);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setSizeGripEnabled(false);
    // 4500 twips, or what the default hint needs in the screen's font.
    larguraDica_ = std::max(4500, (status_->fontMetrics().horizontalAdvance(comum::BarraStatus::TextoPadrao()) + 16) *
                                      comum::TwipsPorPixel);
    // The width is kept in twips: the measured text is in pixels and was multiplied by
    // TwipsPorPixel above. The window width below turns it back into pixels.
    status_->DefineLarguraDica(larguraDica_);
    status_->adicionaPainel(comum::TwipsPorPixel, Qt::AlignLeft, {}, true);
    interna_->setStatusBar(status_);

    montaComandos();
    montaPasta();
    montaEditor();
    // The order of the four hints is the order of the indices in Movimento_Click: 0 first, 1
    // previous, 2 next, 3 last.
    movimento_ = comum::BotoesMovimento::QuatroBotoes(
        central_, {QStringLiteral("primeiro registro"), QStringLiteral("registro anterior"),
                   QStringLiteral("próximo registro"), QStringLiteral("último registro")});
    movimento_->defineSomAoPassar(false, false);
    movimento_->defineHabilitacao({.focaComPoucos = true});
    connect(movimento_, &comum::BotoesMovimento::movimentoClicado, this, &OFAvulsa::Movimento_Click);

    // The height of a navigation button is reserved below the panel here, and posiciona takes the
    // same height off when it centres the panel.
    const int altMovimento = Movimento(0)->height();
    central_->setMinimumSize(pasta_->width() + 2 * MargemJanela, pasta_->height() + altMovimento + 2 * MargemJanela);
    QToolBar* barra1 = menu_->Barra(QStringLiteral("Barra1"));
    // Room for the hint panel and the whole counter of a busy factory ("Registro 9999/9999").
    const int contador = status_->fontMetrics().horizontalAdvance(QStringLiteral("Registro 9999/9999")) + 24;
    // The widest of three needs wins: the panel with its margins, the tools of Barra1, or the two
    // status panels side by side.
    const int largura = std::max(
        {central_->minimumWidth(), barra1->sizeHint().width() + 8, comum::EmPixels(larguraDica_) + contador});
    // Only Barra1 counts towards the height, since Carrega shows that band and hides Barra2.
    const int altura = interna_->menuBar()->sizeHint().height() + barra1->sizeHint().height() +
                       central_->minimumHeight() + status_->sizeHint().height();
    resize(largura, altura);
}

OFAvulsa::~OFAvulsa() = default;

comum::BancoDados& OFAvulsa::banco() const {
    return janela_.banco();
}

// Null until the constructor has built the navigation row. The callers in the layout and the
// counter use the result without a test, so they must run after that point.
QPushButton* OFAvulsa::Movimento(int i) const {
    return movimento_ ? movimento_->Movimento(i) : nullptr;
}

void OFAvulsa::montaComandos() {
    menu_ = new comum::BarraComandos(interna_, Itens());
    // Menu entries and band tools share this one signal, so a command behaves the same from either
    // place.
    connect(menu_, &comum::BarraComandos::clique, this, &OFAvulsa::CliqueFerramenta);
    // The hint of a tool stays in panel 1 until another one replaces it.
    connect(menu_, &comum::BarraComandos::entrou, this, [this](const QString&, const QString& texto) {
        comum::TocaSom(6);
        // A tool without a hint leaves the earlier text in place instead of blanking the panel.
        if (!texto.isEmpty()) MostraStatusForm(this, texto);
    });
}

void OFAvulsa::montaPasta() {
    pasta_ = new QFrame(central_);
    pasta_->setObjectName(QStringLiteral("Pasta"));
    pasta_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pasta_->setGeometry(comum::EmPixels(0, 0, LarguraPasta, AlturaPasta));
    // The designed places hold their texts, the product names among them, only in the small form font.
    pasta_->setFont(comum::FonteFormulario(pasta_->font()));
    QFrame* p = pasta_;

    // The labels are kept in a map because their indices have gaps: 0, 1, 2, 6 and 7. Label1(4),
    // for example, gives null.
    label1_[1] = Rotulo(p, 1, QStringLiteral("Ordem Fabricação"), 120, 90, 1980);
    numeroDocumento_ = Campo<comum::CampoMascara>(p, QStringLiteral("NumeroDocumento"), 120, 300, 1300,
                                                  QStringLiteral("Número do Pedido/Orçamento"));
    numeroDocumento_->DefineMascara(QStringLiteral("&&&-####"));
    numeroDocumento_->DefineMarcador(QLatin1Char(' '));
    // The number is the system's: a proposal while entering, the stored one afterwards.
    numeroDocumento_->setReadOnly(true);
    label1_[2] = Rotulo(p, 2, QStringLiteral("Emissão"), 2160, 90, 1500);
    dataEmissao_ = Campo<comum::CampoData>(p, QStringLiteral("DataEmissao"), 2160, 300, 1500,
                                           QStringLiteral("Data da emissão do documento"));
    dataEmissao_->DefineMaximo(10);

    label1_[0] = Rotulo(p, 0, QStringLiteral("tipo - linha - produto"), 120, 720, 3000);
    combo_[0] =
        Campo<comum::CaixaEntrada>(p, QStringLiteral("Combo0"), 120, 930, 1100, QStringLiteral("Linha do Produto"));
    combo_[0]->DefineEstilo(comum::CaixaEntrada::Lista);
    // These two constants are the texts that Insumo compares with the field, so the entries must
    // be exactly these for the line and product lists to fill.
    combo_[0]->Adiciona(TipoInsumo);
    combo_[0]->Adiciona(TipoProduto);
    combo_[1] =
        Campo<comum::CaixaEntrada>(p, QStringLiteral("Combo1"), 1260, 930, 2100, QStringLiteral("Linha do Produto"));
    combo_[2] =
        Campo<comum::CaixaEntrada>(p, QStringLiteral("Combo2"), 3400, 930, 2345, QStringLiteral("Produto ou Serviço"));
    for (comum::CaixaEntrada* c : combo_) {
        c->DefineMaximo(32);
        c->DefinePermiteDigitar(false);
    }
    // The kind is left out of this loop because its two entries are fixed, while lines and
    // products come from the database.
    for (int i : {1, 2}) {
        combo_[static_cast<size_t>(i)]->DefineEstilo(comum::CaixaEntrada::Lista);
        combo_[static_cast<size_t>(i)]->DefineOrdenada(true);
        // Read as they open: a line or a product another program added is offered.
        combo_[static_cast<size_t>(i)]->DefineLeitura([this] { preencheListas(); });
    }

    label1_[6] = Rotulo(p, 6, QStringLiteral("unidade"), 120, 1350, 1500);
    unidProd_ =
        Campo<comum::CaixaEntrada>(p, QStringLiteral("UnidProd"), 120, 1560, 1500, QStringLiteral("Unidade utilizada"));
    unidProd_->DefineMaximo(50);
    label1_[7] = Rotulo(p, 7, QStringLiteral("qde."), 1700, 1350, 1400);
    qdeProd_ = Campo<comum::CampoNumero>(p, QStringLiteral("QdeProd"), 1700, 1560, 1400,
                                         QStringLiteral("Quantidade do Produto/Serviço"));
    qdeProd_->DefineFormato(QStringLiteral("#######.########;"));
    // The lower limit lets 0 through; the line editor's check refuses it when the item is saved.
    qdeProd_->DefineLimites(0.0, std::nullopt);
    // The focus leaving the quantity is caught in eventFilter, which moves on to the first item
    // button.
    qdeProd_->installEventFilter(this);

    // A step of 1880 with a width of 1865 leaves 15 twips between buttons. They start at 120, 2000
    // and 3880, and the last ends at 5745, in line with the right edge of the list.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(p);
        b->setObjectName(QStringLiteral("BotaoProd%1").arg(i));
        b->setGeometry(comum::EmPixels(120 + 1880 * i, 1980, 1865, 330));
        // In a dialog, push buttons are auto-default, so Enter in a field could press one of them.
        b->setAutoDefault(false);
        botaoProd_[static_cast<size_t>(i)] = b;
    }

    listaProd_ = new comum::ListaLinhas(p);
    listaProd_->setObjectName(QStringLiteral("ListaProd"));
    listaProd_->setGeometry(comum::EmPixels(120, 2430, 5625, 1365));
    // The order of the columns is the order of the cells written by gravaItem and adicionaLinha
    // and read by ExtraiProd and MostrarProd. The zero-width column 3 holds the kind, needed to
    // load a row back into the fields but not shown.
    listaProd_->DefineColunas({
        // The product takes what the short columns leave: names differ at their ends. Together they
        // fit inside the list beside its scroll bar, so no column hides behind a horizontal one.
        {QStringLiteral("Produto"), 190},
        {QStringLiteral("Unid."), 40},
        {QStringLiteral("Qde"), 45, Qt::AlignRight},
        {QString(), 0, Qt::AlignLeft, {}, true},
        {QStringLiteral("Linha"), 80},
        {QString(), 0, Qt::AlignLeft, {}, true},
    });
    QPalette fundo = listaProd_->palette();
    fundo.setColor(QPalette::Base, palette().color(QPalette::Button));
    listaProd_->setPalette(fundo);

    // Today's date is offered only during an edit and only when the field is blank, so a date
    // already entered stays when the focus returns to it.
    connect(dataEmissao_, &comum::CaixaEntrada::ganhouFoco, this, [this] {
        if (Editando() && dataEmissao_->Texto().trimmed().isEmpty()) dataEmissao_->DefineData(comum::Hoje());
    });
}

void OFAvulsa::Carrega() {
    menu_->MostraBarra(QStringLiteral("Barra1"), true);
    menu_->MostraBarra(QStringLiteral("Barra2"), false);
    TotalRegistros = TotalDeRegistros();
    // The navigation row is placed and shown before NumerandoRegistro runs, because that method
    // treats a visible row and a hidden one differently.
    PosicionandoMovimento(pasta_, true);
    MudandoModo(QStringLiteral("Visualizar"));
    // With 12 orders this gives 1 and the counter reads 1/12; with none it gives 0 and the counter
    // reads 0/0. The total must therefore be read first.
    RegistroAtual = TotalRegistros > 0 ? 1 : 0;
    NumerandoRegistro();
}

// ---- commands

void OFAvulsa::CliqueFerramenta(const QString& id) {
    // The click sounds for any id, even when the command is then refused because of the mode.
    comum::TocaSom(7);
    // The tools of the other mode are out of reach on screen; a shortcut or a caller may still
    // name them.
    const bool editando = Editando();
    if (id == QLatin1String("ID_Incluir")) {
        if (!editando) InserindoOrdem();
    } else if (id == QLatin1String("ID_Alterar")) {
        if (!editando) AlterandoOrdem();
    } else if (id == QLatin1String("ID_Excluir")) {
        if (!editando) ExcluindoOrdem();
    } else if (id == QLatin1String("ID_Gravar")) {
        if (!editando) return;
        // VerificaDados leaves its verdict in DadosCorretos. When that is false nothing is saved
        // here.
        VerificaDados();
        if (DadosCorretos) GravandoOrdem(0);
    } else if (id == QLatin1String("ID_Cancelar")) {
        if (editando) GravandoOrdem(1);
    } else if (id == QLatin1String("ID_Sair")) {
        // There is no test of the mode here: close() leads to reject(), where Fechando asks about
        // an edit in progress.
        close();
    } else if (id == QLatin1String("ID_Estoque")) {
        if (!editando) EstoqueMinimo();
    } else if (id == QLatin1String("ID_Imprimir")) {
        // The order is handed over as a function that reads the window when it is called, not as a
        // copy made at the click. Printing is refused during an edit.
        if (!editando) ImprimeRelatorio(janela_, 5, [this] { return Impressa(); });
    }
}

// The number comes from NumeroOrdem, but the date and the rows come from the controls, so the
// print follows what is on screen and not the stored order.
OrdemAvulsaImpressa OFAvulsa::Impressa() const {
    OrdemAvulsaImpressa o;
    o.NumeroDocumento = NumeroOrdem;
    o.DataEmissao = dataEmissao_->Texto();
    o.Linhas = editor_->Linhas();
    return o;
}

// There are really two states here, browsing and editing, since "Inserir" and "Alterar" enable the
// same controls. The program's edit flag and the visible band are not changed by this method.
void OFAvulsa::MudandoModo(const QString& Modo) {
    const bool ver = Modo == QLatin1String("Visualizar");
    // An unknown text leaves before anything is touched, so the controls keep their earlier state.
    if (!ver && Modo != QLatin1String("Inserir") && Modo != QLatin1String("Alterar")) return;
    // ID_Sair and ID_Imprimir are not switched here. Leaving must work in both modes, and
    // CliqueFerramenta itself refuses to print during an edit.
    menu_->Habilita(QStringLiteral("ID_Editar"), ver);
    menu_->Habilita(QStringLiteral("ID_EstoqueMenu"), ver);
    menu_->Habilita(QStringLiteral("ID_Gravar"), !ver);
    menu_->Habilita(QStringLiteral("ID_Cancelar"), !ver);
    for (QPushButton* b : botaoProd_)
        b->setEnabled(!ver);
    // The fields open only while a line is in edit.
    for (QWidget* w :
         std::initializer_list<QWidget*>{dataEmissao_, combo_[0], combo_[1], combo_[2], unidProd_, qdeProd_})
        w->setEnabled(false);
    // The same closed colour that the line editor's habilita action sets; both places must change
    // together.
    qdeProd_->setStyleSheet(QStringLiteral("background: palette(button);"));
}

// ---- navigation and counter

void OFAvulsa::Navegar(bool mostra) {
    // Showing or hiding the row changes the height to share out, so the panel is centred again
    // afterwards.
    movimento_->HabilitandoNavegacao(mostra);
    posiciona();
}

// This names the control the row belongs to and then shows or hides the row. The panel itself is
// not moved, unlike in Navegar.
void OFAvulsa::PosicionandoMovimento(QWidget* controle, bool mostra) {
    movimento_->Posiciona(controle);
    movimento_->HabilitandoNavegacao(mostra);
}

// The count is only returned; the caller stores it in TotalRegistros. A database error is shown to
// the user and counts as 0 orders.
int OFAvulsa::TotalDeRegistros() {
    try {
        ordens_ = OrdensAvulsasAbertas(banco());
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Total de Registros"), e.descricao(), e.numero());
        // A failed read leaves the earlier list in place, so it is emptied to agree with the 0
        // returned.
        ordens_.clear();
    }
    return static_cast<int>(ordens_.size());
}

// Only the position changes: the key found at index 4 makes RegistroAtual 5, and an absent key
// leaves it alone. NumerandoRegistro must follow to show the order.
void OFAvulsa::SetarOrdem(qint64 chave) {
    for (int i = 0; i < ordens_.size(); ++i)
        if (ordens_[i].NumOrdem == chave) {
            RegistroAtual = i + 1;
            return;
        }
}

void OFAvulsa::NumerandoRegistro() {
    // During an edit the counter, the buttons and the fields stay as they are, so the order being
    // entered is not replaced by a stored one.
    if (Editando()) return;
    QString contador;
    // With 7 orders, position 3 gives 3/7, a position of 8 gives 7/7 and a position of 0 gives
    // 1/7. Only the text is adjusted; RegistroAtual keeps its value.
    if (TotalRegistros > 0 && RegistroAtual >= 1 && RegistroAtual <= TotalRegistros)
        contador = QStringLiteral("%1/%2").arg(RegistroAtual).arg(TotalRegistros);
    else if (RegistroAtual > TotalRegistros && TotalRegistros > 0)
        contador = QStringLiteral("%1/%1").arg(TotalRegistros);
    else
        contador = TotalRegistros >= 1 ? QStringLiteral("1/%1").arg(TotalRegistros) : QStringLiteral("0/0");
    status_->defineTexto(2, QStringLiteral("Registro ") + contador);

    // A visible row is enabled by position. A hidden one is only switched off, when there are
    // fewer than two orders to move between.
    if (movimento_->MovimentoVisivel())
        movimento_->HabilitaPorPosicao(RegistroAtual, TotalRegistros);
    else if (TotalRegistros < 2)
        for (int i = 0; i < 4; ++i)
            Movimento(i)->setEnabled(false);
    MostraOrdem();
}

void OFAvulsa::Movimento_Click(int indice) {
    comum::TocaSom(7);
    // The row last chosen belonged to the order being left.
    LinhaProd = 0;
    if (TotalRegistros <= 1) return;
    switch (indice) {
    case 0:
        RegistroAtual = 1;
        break;
    case 1:
        // The position stops at both ends: previous on 1 stays on 1, and next on 7 of 7 stays on
        // 7.
        RegistroAtual = qMax(1, RegistroAtual - 1);
        break;
    case 2:
        RegistroAtual = qMin(TotalRegistros, RegistroAtual + 1);
        break;
    case 3:
        RegistroAtual = TotalRegistros;
        break;
    default:
        return;
    }
    NumerandoRegistro();
}

// ---- layout

void OFAvulsa::posiciona() {
    // A hidden row takes no height. In an area of 600 by 500 with a panel of 400 by 300 and
    // buttons 40 high, the panel goes to 100, 80 and leaves 120 below it, 40 of them for the row.
    const int altMovimento = movimento_->MovimentoVisivel() ? Movimento(0)->height() : 0;
    const int esquerda = (central_->width() - pasta_->width()) / 2;
    const int topo = (central_->height() - pasta_->height() - altMovimento) / 2;
    // When the area is smaller than the panel the result is negative; 0 keeps the top left corner
    // in view.
    pasta_->move(qMax(0, esquerda), qMax(0, topo));
    // The row is placed from the panel, so this must come after the move.
    movimento_->Reposiciona();
}

void OFAvulsa::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    if (movimento_) posiciona();
}

bool OFAvulsa::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == central_ && evento->type() == QEvent::Resize && movimento_) {
        posiciona();
    } else if (objeto == qdeProd_ && evento->type() == QEvent::FocusOut) {
        // Leaving the quantity goes on to "Gravar Item"; the window losing the focus (a message,
        // another program, a menu) is no leaving.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && razao != Qt::MenuBarFocusReason)
            QTimer::singleShot(0, this, [this] {
                // The timer lets the running focus change finish first; a focus set inside the
                // event could be undone by it. By then the button may be disabled or the window
                // inactive, so both are tested again.
                QPushButton* gravar = botaoProd_[0];
                if (gravar->isEnabled() && gravar->isVisible() && isActiveWindow()) gravar->setFocus();
            });
    }
    // The events are only watched: they go on to the base class, and the field still handles its
    // own loss of focus.
    return QDialog::eventFilter(objeto, evento);
}

// ---- closing

bool OFAvulsa::Fechando() {
    // Answering anything but Yes keeps the window and the edit. The second button, No, is the
    // default, so a hasty Enter loses nothing.
    if (Editando()) {
        const int r = comum::MsgBox(QStringLiteral("Cancelar as alterações deste registro?"),
                                    comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton2,
                                    QStringLiteral("Fechar esta janela"));
        if (r != comum::vb::Yes) return false;
        // As ID_Cancelar: nothing written, and the program's edit flags cleared.
        GravandoOrdem(1);
        return true;
    }
    // Outside an order edit there is nothing to ask; only a line left open in the editor is ended.
    CancelandoItem();
    return true;
}

// Esc, the window's close button and ID_Sair all arrive here, so the question is asked in one
// place.
void OFAvulsa::reject() {
    if (Fechando()) QDialog::reject();
}

} // namespace vendas
