/*
 * Shows a paged report on screen, with zoom, index, search and page history, and prints it. A
 * document may arrive with its first page made and a continuation that makes the rest: a timer
 * runs that in short slices between events, while garante runs it in a loop when a page, the
 * index, a search or a print cannot wait. Navigation, zoom and new documents end in atualiza,
 * which sets the tools and the sheet from the viewer's state. Events are let in while progress
 * boxes show, so the document and the continuation are tested again after such waits.
 */
#include "VisualizaVisor.h"
#include "IconeImpressora.h"
#include "ImpressaoGrade.h"
#include "core/AcompanhaMotor.h"
#include "core/Servicos.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>
#include <limits>

namespace comum {

namespace {

constexpr double TwipsPorPixel = 15.0; // 100 % shows a twip as a fifteenth of a pixel
constexpr int Margem = 12;             // pixels around and between pages
// The multi-page view is a grid of two by two, so up to four pages starting at the current one.
constexpr int ColunasVarias = 2;
constexpr int LinhasVarias = 2;
// Must stay in ascending order: aumenta takes the first step above the present zoom and diminui
// the first below it from the end. The first entry is also the lowest zoom defineZoom accepts.
const int Zooms[] = {10, 25, 50, 75, 100, 150, 200, 300, 400, 500};

const QString TituloLocalizar = QStringLiteral("Localizar");
// A wait for pages still being made shorter than this shows the wait cursor only.
constexpr int EsperaSemCaixa = 400;
// The progress boxes repaint and hear "Cancelar" this often, and no more: a repaint per page
// costs more than the page.
constexpr int IntervaloCaixa = 50;
// The pages after the first are made once the first one is on the screen; a viewer not painted by
// then (not shown) starts them after this.
constexpr int EsperaPrimeiraPintura = 250;

// The print box's texts are printf-like: each %s or %d in turn takes the next value.
QString Preenche(const QString& modelo, const QStringList& valores) {
    QString r;
    qsizetype de = 0;
    for (const QString& v : valores) {
        qsizetype i = modelo.indexOf(u'%', de);
        // A percent sign followed by neither s nor d is ordinary text and is passed over.
        while (i >= 0 && i + 1 < modelo.size() && modelo[i + 1] != u's' && modelo[i + 1] != u'd')
            i = modelo.indexOf(u'%', i + 1);
        // Values left over once the marks run out are dropped; a mark left without a value stays
        // in the text as written.
        if (i < 0 || i + 1 >= modelo.size()) break;
        r += modelo.mid(de, i - de) + v;
        // Skips the two characters of the mark, so a percent sign inside an inserted value is not
        // taken for a mark.
        de = i + 2;
    }
    return r + modelo.mid(de);
}

// The frame the progress boxes share, window-modal: the document's name, `meio` (when given),
// the page line it returns, and "Cancelar", which sets `cancelado`; as wide as `maisLargo`.
QLabel* MontaCaixaProgresso(QDialog* caixa, const QString& documento, QWidget* meio, bool& cancelado,
                            const QString& maisLargo) {
    caixa->setWindowModality(Qt::WindowModal);
    auto* coluna = new QVBoxLayout(caixa);
    auto* nome = new QLabel(documento, caixa);
    nome->setObjectName(QStringLiteral("Documento"));
    auto* pagina = new QLabel(caixa);
    pagina->setObjectName(QStringLiteral("Pagina"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), caixa);
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    // The flag is held by reference and must live as long as the box; the callers pass a member of
    // the box itself.
    QObject::connect(cancelar, &QPushButton::clicked, caixa, [&cancelado] { cancelado = true; });
    coluna->addWidget(nome);
    if (meio) coluna->addWidget(meio);
    coluna->addWidget(pagina);
    coluna->addWidget(cancelar, 0, Qt::AlignHCenter);
    // Sized for the longest line expected, so the box does not change width as the page numbers
    // grow.
    caixa->setMinimumWidth(caixa->fontMetrics().horizontalAdvance(maisLargo) + 60);
    return pagina;
}

} // namespace

// The page area: paints only the pages that show, each replayed from the document.
class FolhasDoVisor : public QWidget {
public:
    // Built without a parent because the scroll area takes ownership in setWidget.
    explicit FolhasDoVisor(VisorRelatorio* visor) : QWidget(nullptr), visor_(visor) {
        setObjectName(QStringLiteral("Folhas"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(128, 128, 128));
        setPalette(p);
    }

    // Pages in view and their places in this widget.
    QList<QPair<int, QRectF>> lugares() const {
        QList<QPair<int, QRectF>> r;
        const Documento* d = visor_->documento_.get();
        const int prontas = visor_->paginasProntas();
        // Without a page ready the list is empty, which makes tamanhoNecessario zero and leaves
        // paintEvent nothing to draw.
        if (!d || prontas == 0) return r;
        const QSizeF folha = d->tamanho() * visor_->escala();
        const int colunas = visor_->varias_ ? ColunasVarias : 1;
        const int quantas = visor_->varias_ ? ColunasVarias * LinhasVarias : 1;
        // Stops at the pages ready, so a page still being made is not drawn half filled; near the
        // end the grid simply has gaps.
        for (int i = 0; i < quantas && visor_->pagina_ + i < prontas; ++i) {
            // Pages fill the grid row by row: the fourth, i = 3, gets column 1 and row 1. With
            // sheets 800 pixels wide, column 1 starts at 12 + 812 = 824.
            const int c = i % colunas;
            const int l = i / colunas;
            r.append(
                {visor_->pagina_ + i, QRectF(Margem + c * (folha.width() + Margem),
                                             Margem + l * (folha.height() + Margem), folha.width(), folha.height())});
        }
        return r;
    }

    QSize tamanhoNecessario() const {
        QRectF total;
        for (const auto& l : lugares())
            total = total.united(l.second);
        // The extra pixel makes up for the fraction that int() cuts off, so the right and bottom
        // margins stay whole.
        return total.isEmpty() ? QSize(0, 0) : QSize(int(total.right()) + Margem + 1, int(total.bottom()) + Margem + 1);
    }

protected:
    void paintEvent(QPaintEvent* evento) override {
        const Documento* d = visor_->documento_.get();
        if (!d) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        bool pintou = false;
        for (const auto& [pagina, lugar] : lugares()) {
            // Scrolling exposes a strip at a time; pages outside it are skipped, since replaying a
            // page is the costly part.
            if (!lugar.intersects(evento->rect())) continue;
            p.fillRect(lugar.translated(3, 3), QColor(64, 64, 64));
            p.fillRect(lugar, Qt::white);
            p.save();
            // Keeps what the page draws past its edge off the grey ground and the neighbouring
            // pages.
            p.setClipRect(lugar);
            d->desenha(p, pagina, lugar);
            p.restore();
            const Achado& a = visor_->achado_;
            if (a.encontrado() && a.pagina == pagina) {
                const double e = visor_->escala();
                // The hit's box is in twips from the page's corner, so it is scaled and then moved
                // to where the page lies. It is drawn after the page, see-through, so the text
                // stays readable.
                const QRectF marca(lugar.topLeft() + a.caixa.topLeft() * e, a.caixa.size() * e);
                p.fillRect(marca, QColor(0, 120, 215, 70));
                p.setPen(QColor(0, 120, 215));
                p.drawRect(marca);
            }
            pintou = true;
        }
        // Lets the slices start, but only after a page was really drawn; an empty paint does not
        // count.
        if (pintou) visor_->primeiraPaginaPintada();
    }

private:
    VisorRelatorio* visor_;
};

// The order matters: montaFerramentas fills barra_ and reads textos_, and the closing atualiza
// touches the tools, the zoom box and folhas_, so these must exist by then.
VisorRelatorio::VisorRelatorio(QWidget* pai) : QWidget(pai), impressora_(QPrinter::HighResolution) {
    // The viewer's own texts start in Portuguese; windows may set their own.
    textos_ = {QStringLiteral("Índice"), QStringLiteral("Largura Pág."), QStringLiteral("Página Inteira")};
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    barra_ = new QToolBar(this);
    barra_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    coluna->addWidget(barra_);

    divisor_ = new QSplitter(this);
    arvore_ = new QTreeWidget(divisor_);
    arvore_->setObjectName(QStringLiteral("Indice"));
    arvore_->setColumnCount(1);
    arvore_->setHeaderLabel(textos_[TextoIndice]);
    arvore_->hide();
    // The two roles are the page and the height in it that adicionaNos stored in the item.
    connect(arvore_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        vaiPara(item->data(0, Qt::UserRole).toInt(), item->data(0, Qt::UserRole + 1).toDouble());
    });
    connect(arvore_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        vaiPara(item->data(0, Qt::UserRole).toInt(), item->data(0, Qt::UserRole + 1).toDouble());
    });
    area_ = new QScrollArea(divisor_);
    area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    folhas_ = new FolhasDoVisor(this);
    area_->setWidget(folhas_);
    divisor_->setStretchFactor(1, 1);
    coluna->addWidget(divisor_, 1);
    montaFerramentas();
    // The rest of a document still being made, a slice at a time, between the user's events.
    fatias_ = new QTimer(this);
    // Fires once per start; fazFatia starts it again while pages remain, so events get their turn
    // between slices.
    fatias_->setSingleShot(true);
    fatias_->setInterval(0);
    connect(fatias_, &QTimer::timeout, this, [this] { fazFatia(); });
    atualiza();
}

VisorRelatorio::~VisorRelatorio() = default;

void VisorRelatorio::montaFerramentas() {
    // The tools carry the viewer's English captions; the preview window gives them their own.
    auto ferramenta = [this](const char* titulo, QStyle::StandardPixmap figura, auto acao) {
        // The order of these calls is the order on the bar. The caption is also the key by which
        // TraduzFerramentas finds the tool, compared exactly, so a caption changed here must be
        // changed in its table too.
        QAction* a = barra_->addAction(style()->standardIcon(figura), QString::fromLatin1(titulo));
        connect(a, &QAction::triggered, this, acao);
        return a;
    };
    indice_ =
        ferramenta("Table Of Contents", QStyle::SP_FileDialogListView, [this] { mostraIndice(!indiceVisivel()); });
    indice_->setCheckable(true);
    imprimir_ = ferramenta("&Print...", QStyle::SP_DialogSaveButton, [this] { imprime(); });
    imprimir_->setIcon(IconeImpressora());
    imprimir_->setShortcut(QKeySequence::Print);
    copiar_ = ferramenta("Copy", QStyle::SP_FileDialogDetailedView, [] {});
    barra_->addSeparator();
    localiza_ = ferramenta("Find", QStyle::SP_FileDialogContentsView, [this] { mostraLocalizar(); });
    localiza_->setShortcut(QKeySequence::Find);
    barra_->addSeparator();
    vistaUnica_ = ferramenta("Single View", QStyle::SP_FileIcon, [this] { defineVariasPaginas(false); });
    variasPag_ = ferramenta("Multi Page View", QStyle::SP_FileDialogListView, [this] { defineVariasPaginas(true); });
    barra_->addSeparator();
    diminuir_ = ferramenta("Zoom out", QStyle::SP_ArrowDown, [this] { diminui(); });
    diminuir_->setShortcut(QKeySequence::ZoomOut);
    aumentar_ = ferramenta("Zoom in", QStyle::SP_ArrowUp, [this] { aumenta(); });
    aumentar_->setShortcut(QKeySequence::ZoomIn);
    caixaZoom_ = new QComboBox(barra_);
    caixaZoom_->setObjectName(QStringLiteral("Zoom"));
    for (int z : Zooms)
        caixaZoom_->addItem(QStringLiteral("%1%").arg(z), z);
    // The entries carry codes as data: a positive number is a percentage, -1 fits the page width,
    // -2 the whole page; defineMenuZoom may add -3 for two pages and -4 for thumbnails.
    caixaZoom_->addItem(textos_[TextoLarguraPagina], -1);
    caixaZoom_->addItem(textos_[TextoPaginaToda], -2);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // atualizaZoomNaCaixa can move the selection without starting another zoom change.
    connect(caixaZoom_, &QComboBox::activated, this, [this](int i) {
        const int z = caixaZoom_->itemData(i).toInt();
        // With a zoom menu its fitting entries show one page, as the menu's own do.
        if (!menuZoom_.isEmpty() && (z == -1 || z == -2))
            escolheZoomDoMenu(z == -2 ? 0 : 1);
        else if (z == -1)
            defineModoZoom(ModoZoom::LarguraPagina);
        else if (z == -2)
            defineModoZoom(ModoZoom::PaginaToda);
        else if (z == -3 || z == -4)
            escolheZoomDoMenu(-z - 1);
        else
            defineZoom(z);
    });
    zoomAcao_ = barra_->addWidget(caixaZoom_);
    barra_->addSeparator();
    anterior_ = ferramenta("PrevPage", QStyle::SP_ArrowLeft, [this] { anterior(); });
    anterior_->setShortcut(QKeySequence(Qt::Key_PageUp));
    proxima_ = ferramenta("NextPage", QStyle::SP_ArrowRight, [this] { proxima(); });
    proxima_->setShortcut(QKeySequence(Qt::Key_PageDown));
    numeroPagina_ = new QLineEdit(barra_);
    numeroPagina_->setObjectName(QStringLiteral("NumeroPagina"));
    numeroPagina_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    numeroPagina_->setAlignment(Qt::AlignRight);
    // Digits only: a number past the last page must still end the edit, to be put right there.
    validaPagina_ = new QIntValidator(1, 999999, numeroPagina_);
    numeroPagina_->setValidator(validaPagina_);
    connect(numeroPagina_, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const int n = numeroPagina_->text().toInt(&ok);
        // The box counts from 1 and the viewer from 0: a typed 5 goes to page 4. If that page is
        // not made yet, vaiPara waits for it.
        if (ok && n >= 1) vaiPara(n - 1); // past the end: the last page
        atualiza();                       // the box names the page shown
    });
    // The page box and, beside it, the page count once the whole document is made.
    auto* caixaNumero = new QWidget(barra_);
    auto* linhaNumero = new QHBoxLayout(caixaNumero);
    linhaNumero->setContentsMargins(0, 0, 4, 0);
    linhaNumero->setSpacing(4);
    numeroPagina_->setParent(caixaNumero);
    totalPaginas_ = new QLabel(caixaNumero);
    totalPaginas_->setObjectName(QStringLiteral("TotalPaginas"));
    linhaNumero->addWidget(numeroPagina_);
    linhaNumero->addWidget(totalPaginas_);
    numero_ = new QWidgetAction(barra_);
    // The member is a plain QAction so that it can be handled like the other tools; the cast holds
    // because the line above creates a QWidgetAction.
    static_cast<QWidgetAction*>(numero_)->setDefaultWidget(caixaNumero);
    numero_->setText(QStringLiteral("Page Number Edit"));
    // The box shows the tooltip its tool is given, as the buttons do.
    connect(numero_, &QAction::changed, numeroPagina_, [this, caixaNumero] {
        numeroPagina_->setToolTip(numero_->toolTip());
        caixaNumero->setToolTip(numero_->toolTip());
    });
    barra_->addAction(numero_);
    barra_->addSeparator();
    voltar_ = ferramenta("&Back", QStyle::SP_ArrowBack, [this] { volta(); });
    avancar_ = ferramenta("F&orward", QStyle::SP_ArrowForward, [this] { avanca(); });
}

QList<QAction*> VisorRelatorio::ferramentas() const {
    return barra_->actions();
}

void VisorRelatorio::defineTexto(int numero, const QString& texto) {
    if (numero < 0 || numero >= int(textos_.size())) return;
    textos_[numero] = texto;
    // The index text heads the tree; the other two texts are zoom box entries, found by their code
    // and not by position.
    if (numero == TextoIndice)
        arvore_->setHeaderLabel(texto);
    else
        caixaZoom_->setItemText(caixaZoom_->findData(numero == TextoLarguraPagina ? -1 : -2), texto);
}

void VisorRelatorio::defineMenuZoom(const QString& entradas) {
    const QStringList partes = entradas.split(u'|');
    // The previous menu goes first, so a second call replaces the entries instead of adding to
    // them.
    for (QAction* a : std::as_const(menuZoom_)) {
        removeAction(a);
        delete a;
    }
    menuZoom_.clear();
    // The two optional entries are taken out here and come back below only if the new menu names
    // them.
    for (int dado : {-3, -4})
        if (const int i = caixaZoom_->findData(dado); i >= 0) caixaZoom_->removeItem(i);
    // The position decides what an entry does in escolheZoomDoMenu, whatever its text; parts after
    // the fourth are ignored.
    for (int i = 0; i < 4 && i < partes.size(); ++i) {
        auto* a = new QAction(partes[i], this);
        connect(a, &QAction::triggered, this, [this, i] { escolheZoomDoMenu(i); });
        addAction(a);
        menuZoom_.append(a);
        // The box reads its entries without the accelerator marks.
        const QString nome = QString(partes[i]).remove(u'&');
        if (i == 0) caixaZoom_->setItemText(caixaZoom_->findData(-2), nome);
        if (i == 1) caixaZoom_->setItemText(caixaZoom_->findData(-1), nome);
        // Entry 2 gets code -3 and entry 3 code -4; the box's handler turns them back with -z - 1.
        if (i >= 2) caixaZoom_->addItem(nome, -1 - i);
    }
    if (partes.size() > 0) textos_[TextoPaginaToda] = QString(partes[0]).remove(u'&');
    if (partes.size() > 1) textos_[TextoLarguraPagina] = QString(partes[1]).remove(u'&');
    // Makes a right click show the actions added above as the menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

QStringList VisorRelatorio::menuZoom() const {
    QStringList r;
    for (const QAction* a : menuZoom_)
        r << a->text();
    return r;
}

// The zoom menu's entries: whole page, page width, two pages side by side, thumbnails at 25 %.
void VisorRelatorio::escolheZoomDoMenu(int entrada) {
    // varias_ is set directly, not through defineVariasPaginas, so the zoom call that follows
    // refreshes the view once with both changes in place.
    switch (entrada) {
    case 0:
        varias_ = false;
        defineModoZoom(ModoZoom::PaginaToda);
        break;
    case 1:
        varias_ = false;
        defineModoZoom(ModoZoom::LarguraPagina);
        break;
    case 2:
        varias_ = true;
        defineModoZoom(ModoZoom::PaginaToda);
        break;
    case 3:
        varias_ = true;
        defineZoom(25);
        break;
    default:
        break;
    }
    // Sent after the view has its new zoom, and for an entry outside 0 to 3 as well, which changes
    // nothing.
    Q_EMIT zoomDoMenu();
}

QString VisorRelatorio::texto(int numero) const {
    return numero >= 0 && numero < int(textos_.size()) ? textos_[numero] : QString();
}

void VisorRelatorio::defineDocumento(std::shared_ptr<const Documento> documento, Continuacao continua) {
    // Stopped before the document changes, so a slice already due for the old one does not run.
    fatias_->stop();
    documento_ = std::move(documento);
    // Without a document the continuation is dropped too; elsewhere a non-empty continua_ is taken
    // to mean that documento_ is set.
    continua_ = documento_ ? std::move(continua) : Continuacao();
    // No slice before the first page is painted: the clerk sees it at once, then the rest is made.
    esperaPintura_ = bool(continua_);
    if (continua_) fatias_->start(EsperaPrimeiraPintura);
    // The page, the two histories and the search hit refer to pages of the old document and would
    // point to wrong places in the new one.
    pagina_ = 0;
    atras_.clear();
    frente_.clear();
    achado_ = {};
    textoAchado_.clear();
    arvore_->clear();
    indicePreenchido_ = false;
    // Opening the index here makes the whole document first, through garante, instead of leaving
    // the rest to the slices.
    mostraIndice(documento_ && abreIndice_ && !documento_->marcadores().isEmpty());
    atualiza();
}

const Documento* VisorRelatorio::documento() const {
    // Making the remaining pages changes the viewer, hence the cast. If the wait is cancelled, or
    // a slice is running, the document returned may still be incomplete.
    const_cast<VisorRelatorio*>(this)->garante(Inteiro);
    return documento_.get();
}

int VisorRelatorio::paginasProntas() const {
    if (!documento_) return 0;
    const int n = documento_->paginas();
    // While the making goes on, the last page may still be receiving content and is not counted: 5
    // pages in the document mean 4 ready. Once continua_ is empty, all 5 count.
    return continua_ ? std::max(0, n - 1) : n;
}

bool VisorRelatorio::garante(int pagina) {
    // With nothing left to make the answer is true even for a page past the end, so callers clamp
    // the number themselves.
    if (!continua_ || pagina < paginasProntas()) return true;
    // The continuation must not be entered again from within itself; the caller has to do with the
    // pages ready.
    if (emFatia_) return false;
    // The loop below takes over from the timer, which must not fire when the box lets events in.
    fatias_->stop();
    emFatia_ = true;
    // The continuation wants a count: page 3 needs 4 pages ready. The largest values are passed
    // unchanged, since adding 1 would overflow.
    const int alvo = pagina >= std::numeric_limits<int>::max() - 1 ? pagina : pagina + 1;
    // Slices short enough for the box to repaint and hear "Cancelar" in time; the box shows only
    // when the wait is long.
    QElapsedTimer relogio;
    relogio.start();
    std::unique_ptr<ProgressoPreparo> caixa;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool pronto = false;
    bool cancelado = false;
    while (continua_) {
        // The second argument is a time limit in milliseconds. Slices are shorter before the box
        // exists, so that the 400 ms mark is not overrun by much.
        pronto = continua_(alvo, caixa ? 100 : 50);
        if (pronto || paginasProntas() >= alvo) break;
        if (!caixa && relogio.elapsed() >= EsperaSemCaixa) {
            // The wait cursor goes before the box comes, so the pointer no longer says that clicks
            // are useless.
            QApplication::restoreOverrideCursor();
            caixa = std::make_unique<ProgressoPreparo>(this, documento_->titulo());
        }
        // The box lets events in here, and one of them may drop the document; the loop's condition
        // then sees an empty continua_.
        if (caixa && !caixa->continua(paginasProntas())) {
            cancelado = true;
            break;
        }
    }
    // If the box came, the cursor was already restored in the loop; a second restore would take
    // away an override set by someone else.
    if (!caixa) QApplication::restoreOverrideCursor();
    caixa.reset();
    emFatia_ = false;
    if (!continua_) return !cancelado; // dropped meanwhile
    // Cancelling ends this wait, not the making: the timer carries on with the remaining pages in
    // the background.
    if (pronto)
        continua_ = {};
    else
        fatias_->start(0);
    atualiza();
    // A document that ended before the page asked for still gives true, as no more pages will
    // come.
    return !cancelado && (!continua_ || pagina < paginasProntas());
}

void VisorRelatorio::primeiraPaginaPintada() {
    // The flag is set with a new document and cleared by the first paint or slice, so later paints
    // do not restart the timer.
    if (!esperaPintura_) return;
    esperaPintura_ = false;
    // Queued behind the paint, so the page reaches the screen before the slice runs.
    if (continua_ && !emFatia_) fatias_->start(0);
}

void VisorRelatorio::fazFatia() {
    esperaPintura_ = false;
    if (!continua_ || emFatia_) return;
    const int antes = paginasProntas();
    // While this is set, garante refuses to run the continuation, should a call reach it from
    // inside the slice.
    emFatia_ = true;
    // No page target, just 30 ms of work, short enough for the window to keep answering.
    const bool pronto = continua_(std::numeric_limits<int>::max(), 30);
    emFatia_ = false;
    if (!continua_) return; // the document was dropped meanwhile
    if (pronto) {
        // Emptying this also brings the last page into paginasProntas, so it must come before
        // atualiza.
        continua_ = {};
        // The page counts are filled in now.
        atualiza();
        return;
    }
    // Just the counts and buttons; a full atualiza would repaint the sheet after each slice.
    atualizaFerramentas();
    // Pages in view that were still being made are shown as they come.
    const int emVista = varias_ ? ColunasVarias * LinhasVarias : 1;
    // Repaints only if the view had room for pages not ready before. On page 0 in single view, 0 +
    // 1 > 0 repaints when nothing was ready, while 1 > 3 does not once three pages were.
    if (pagina_ + emVista > antes) {
        folhas_->resize(folhas_->tamanhoNecessario());
        folhas_->update();
    }
    // Zero delay: the next slice runs as soon as waiting events are handled.
    fatias_->start(0);
}

bool VisorRelatorio::indiceVisivel() const {
    return !arvore_->isHidden();
}

void VisorRelatorio::mostraIndice(bool mostra) {
    // Built on first showing: a long report has thousands of bookmarks the user may never open.
    if (mostra && !garante(Inteiro)) mostra = false;
    // Filled once per document; hiding and showing the index again reuses the items.
    if (mostra && !indicePreenchido_ && documento_) preencheIndice();
    arvore_->setVisible(mostra);
    // The click has already flipped the button, so it is set to what happened: it comes up again
    // when the index could not be opened.
    indice_->setChecked(mostra);
}

void VisorRelatorio::preencheIndice() {
    // Keeps the tree from repainting while a great number of items goes in.
    arvore_->setUpdatesEnabled(false);
    adicionaNos(nullptr, documento_->indice());
    arvore_->setUpdatesEnabled(true);
    indicePreenchido_ = true;
}

void VisorRelatorio::adicionaNos(QTreeWidgetItem* pai, const QList<NoIndice>& nos) {
    for (const NoIndice& no : nos) {
        // A null parent marks the top level; deeper levels come from the recursion below.
        auto* item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(arvore_);
        item->setText(0, no.titulo);
        item->setData(0, Qt::UserRole, no.pagina);
        item->setData(0, Qt::UserRole + 1, no.y);
        adicionaNos(item, no.filhos);
    }
}

int VisorRelatorio::ultimaPagina() const {
    // Gives 0, not -1, with no page ready, which keeps the bounds of the callers' clamps in order.
    return std::max(0, paginasProntas() - 1);
}

// Pixels per twip: 100 % is 1/15, so a sheet 12000 twips wide takes 800 pixels. In the fitting
// modes the value follows the viewport's size and is worked out anew at each call.
double VisorRelatorio::escala() const {
    const double porZoom = zoom_ / 100.0 / TwipsPorPixel;
    if (modo_ == ModoZoom::Percentual || !documento_) return porZoom;
    const QSizeF folha = documento_->tamanho();
    const int colunas = varias_ ? ColunasVarias : 1;
    const int linhas = varias_ ? LinhasVarias : 1;
    const QSize vista = area_->viewport()->size();
    // One margin more than there are columns is taken off first. A viewport 824 pixels wide with
    // one column leaves 800, which over 12000 twips is again 1/15, or 100 %.
    const double largura = (vista.width() - Margem * (colunas + 1)) / (folha.width() * colunas);
    // In a viewport smaller than its margins the quotient is zero or negative; the floor keeps the
    // scale at 1 %.
    if (modo_ == ModoZoom::LarguraPagina) return std::max(largura, 0.01 / TwipsPorPixel);
    const double altura = (vista.height() - Margem * (linhas + 1)) / (folha.height() * linhas);
    // The smaller of the two fits both directions; the larger would push part of the page out of
    // view.
    return std::max(std::min(largura, altura), 0.01 / TwipsPorPixel);
}

int VisorRelatorio::zoom() const {
    // The percentage really shown, in the fitting modes too, rounded to the nearest whole number.
    return int(escala() * TwipsPorPixel * 100.0 + 0.5);
}

void VisorRelatorio::defineZoom(int percentual) {
    // a zoom typed or chosen by a window may go past the list's last step
    zoom_ = std::clamp(percentual, Zooms[0], 800);
    // Leaves a fitting mode, so resizing the viewer no longer changes the scale.
    modo_ = ModoZoom::Percentual;
    atualiza();
}

void VisorRelatorio::defineModoZoom(ModoZoom modo) {
    modo_ = modo;
    atualiza();
}

void VisorRelatorio::aumenta() {
    // Starts from the zoom shown, so a page fitted at 83 % steps to 100. At or above the last step
    // nothing happens.
    const int atual = zoom();
    for (int z : Zooms)
        if (z > atual) return defineZoom(z);
}

void VisorRelatorio::diminui() {
    const int atual = zoom();
    // The index is unsigned, so it is tested before it is decremented: the body sees 9 down to 0
    // and the loop ends without a negative index.
    for (auto i = std::size(Zooms); i-- > 0;)
        if (Zooms[i] < atual) return defineZoom(Zooms[i]);
}

void VisorRelatorio::defineVariasPaginas(bool varias) {
    varias_ = varias;
    atualiza();
}

// Moves without touching the histories; vaiPara, volta and avanca keep them before calling this. A
// negative y means the top of the page, otherwise it is a height in twips.
void VisorRelatorio::mudaPara(int pagina, double y) {
    const int antes = pagina_;
    pagina_ = std::clamp(pagina, 0, ultimaPagina());
    // The sheet must have its new size before the scroll bar is set, because the bar's range
    // follows from it.
    atualiza();
    if (y >= 0)
        area_->verticalScrollBar()->setValue(int(Margem + y * escala()) - Margem);
    else
        area_->verticalScrollBar()->setValue(0);
    // Moving within the same page sends no signal.
    if (pagina_ != antes) Q_EMIT paginaMudou(pagina_);
}

void VisorRelatorio::vaiPara(int pagina, double y) {
    if (!documento_) return;
    // The result is not needed: if the page could not be made, the clamp below lands on the last
    // one ready.
    garante(pagina);
    pagina = std::clamp(pagina, 0, ultimaPagina());
    // A move inside the page, such as to a bookmark or hit on it, leaves the histories alone. A
    // real change of page discards the way forward.
    if (pagina != pagina_) {
        atras_.append(pagina_);
        frente_.clear();
    }
    mudaPara(pagina, y);
}

void VisorRelatorio::proxima() {
    // While pages are being made the next one may still come, so the request goes through and
    // vaiPara waits for it.
    if (pagina_ < ultimaPagina() || continua_) vaiPara(pagina_ + 1);
}

void VisorRelatorio::anterior() {
    if (pagina_ > 0) vaiPara(pagina_ - 1);
}

void VisorRelatorio::volta() {
    if (atras_.isEmpty()) return;
    // After visiting pages 0, 4 and 9, going back shows 4, keeps 0 behind and puts 9 ahead for
    // avanca.
    frente_.append(pagina_);
    mudaPara(atras_.takeLast(), -1);
}

void VisorRelatorio::avanca() {
    if (frente_.isEmpty()) return;
    atras_.append(pagina_);
    mudaPara(frente_.takeLast(), -1);
}

void VisorRelatorio::atualiza() {
    atualizaFerramentas();
    atualizaZoomNaCaixa();
    // The scroll area takes its range from the sheet's size, so both zoom and page changes need
    // the resize as well as the repaint.
    folhas_->resize(folhas_->tamanhoNecessario());
    folhas_->update();
}

void VisorRelatorio::atualizaFerramentas() {
    const bool tem = paginasProntas() > 0;
    const int total = paginasProntas();
    anterior_->setEnabled(tem && pagina_ > 0);
    // Stays enabled on the last page ready while more are being made, in step with the test in
    // proxima.
    proxima_->setEnabled(tem && (pagina_ < total - 1 || continua_));
    voltar_->setEnabled(!atras_.isEmpty());
    avancar_->setEnabled(!frente_.isEmpty());
    imprimir_->setEnabled(tem);
    localiza_->setEnabled(tem);
    numeroPagina_->setEnabled(tem);
    numeroPagina_->setText(tem ? QString::number(pagina_ + 1) : QString());
    // While the pages are still being made the count is not known yet: the pages made so far.
    totalPaginas_->setText(!tem ? QString()
                           : continua_ ? QStringLiteral("de %1 ...").arg(total)
                                       : QStringLiteral("de %1").arg(total));
    vistaUnica_->setCheckable(true);
    variasPag_->setCheckable(true);
    // A click flips a checkable button by itself, so clicking the view already in use would leave
    // it unmarked; both are set again from varias_.
    vistaUnica_->setChecked(!varias_);
    variasPag_->setChecked(varias_);
}

void VisorRelatorio::atualizaZoomNaCaixa() {
    // Tested before the plain fitting modes, which would match too. Codes -3 and -4 exist only
    // when a zoom menu was given; without them the choice falls through to the entries below.
    if (varias_ && modo_ == ModoZoom::PaginaToda && caixaZoom_->findData(-3) >= 0)
        caixaZoom_->setCurrentIndex(caixaZoom_->findData(-3));
    else if (varias_ && modo_ == ModoZoom::Percentual && zoom_ == 25 && caixaZoom_->findData(-4) >= 0)
        caixaZoom_->setCurrentIndex(caixaZoom_->findData(-4));
    else if (modo_ == ModoZoom::LarguraPagina)
        caixaZoom_->setCurrentIndex(caixaZoom_->findData(-1));
    else if (modo_ == ModoZoom::PaginaToda)
        caixaZoom_->setCurrentIndex(caixaZoom_->findData(-2));
    else {
        const int i = caixaZoom_->findData(zoom_);
        if (i >= 0)
            caixaZoom_->setCurrentIndex(i);
        else
            caixaZoom_->setEditText(QStringLiteral("%1%").arg(zoom_));
    }
}

void VisorRelatorio::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // A percentage does not depend on the viewport, so only the fitting modes need working out
    // again.
    if (modo_ != ModoZoom::Percentual) atualiza();
}

bool VisorRelatorio::localizaProxima(const QString& texto) {
    if (!documento_ || texto.isEmpty()) return false;
    // The text may be on a page not made yet, so the whole document is needed; cancelling that
    // wait ends the search without a message.
    if (!garante(Inteiro)) return false;
    // The same text, whatever its case, goes on from the last hit; another text starts from the
    // beginning.
    const Achado de = texto.compare(textoAchado_, Qt::CaseInsensitive) == 0 ? achado_ : Achado{};
    const Achado achou = documento_->localiza(texto, de);
    textoAchado_ = texto;
    // Stored before the move, because the repaint it causes reads the hit to mark it.
    achado_ = achou;
    if (achou.encontrado()) {
        // Leaves 720 twips, 48 pixels at 100 %, of context above the hit. A hit at 500 would give
        // -220, which is raised to 0.
        vaiPara(achou.pagina, std::max(0.0, achou.caixa.top() - 720));
        folhas_->update();
        return true;
    }
    folhas_->update();
    // The next search starts over from the first page.
    const QString msg = de.encontrado() ? QStringLiteral("Não há mais ocorrências de \"%1\" no relatório.").arg(texto)
                                        : QStringLiteral("O texto \"%1\" não foi encontrado no relatório.").arg(texto);
    MsgBox(msg, vb::OKOnly | vb::Information, TituloLocalizar);
    return false;
}

void VisorRelatorio::mostraLocalizar() {
    if (!documento_) return;
    // Made once and then reused, so the last text sought is still in the field.
    if (!localizar_) localizar_ = new LocalizaTexto(this);
    localizar_->show();
    localizar_->raise();
    localizar_->activateWindow();
    // The old text is selected, so typing replaces it and Enter repeats the search.
    localizar_->campo()->selectAll();
    localizar_->campo()->setFocus();
}

void VisorRelatorio::imprime() {
    // The document is tested after garante, whose events may have dropped it.
    if (!garante(Inteiro) || !documento_ || documento_->paginas() == 0) return;
    // Set before the dialog is built, so that it opens with the report's own paper and
    // orientation.
    impressora_.setPageLayout(documento_->layoutDaPagina());
    QPrintDialog dialogo(&impressora_, this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    dialogo.setMinMax(1, documento_->paginas());
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                       QAbstractPrintDialog::PrintCurrentPage | QAbstractPrintDialog::PrintShowPageSize);
    if (dialogo.exec() != QDialog::Accepted) return;
    // Runs after the user accepts and before printing; it may hand the viewer a new document,
    // which imprimeEm then picks up. A false answer gives up the print without a message.
    if (antesDeImprimir_ && !antesDeImprimir_()) return;
    if (imprimeEm(impressora_)) return;
    const QString arquivo = impressora_.outputFileName();
    MsgBox(arquivo.isEmpty()
               ? QStringLiteral("Não foi possível imprimir o relatório.")
               : QStringLiteral("Não foi possível gravar o arquivo \"%1\". Verifique se há espaço no disco e "
                                "permissão para gravar na pasta; nada foi gravado.")
                     .arg(QDir::toNativeSeparators(arquivo)),
           vb::OKOnly | vb::Exclamation, QStringLiteral("Imprimir"));
}

bool VisorRelatorio::imprimeEm(QPrinter& impressora) {
    // Cancelled while the rest of the pages were made: nothing printed, and no failure.
    if (!garante(Inteiro)) return true;
    // The print owns the document it started with: the progress box lets events in between pages,
    // and a window may lay its page out again then (an activation) and hand the viewer a new one.
    const std::shared_ptr<const Documento> documento = documento_;
    if (!documento || documento->paginas() == 0) return false;
    int primeira = 0;
    int ultima = documento->paginas() - 1;
    switch (impressora.printRange()) {
    case QPrinter::PageRange:
        // Printer pages count from 1, and 0 means not set. From 2 to 5 becomes 1 to 4; an unset
        // start means the first page, and an unset or too large end means the last.
        primeira = std::max(impressora.fromPage(), 1) - 1;
        ultima = std::min(impressora.toPage() > 0 ? impressora.toPage() - 1 : ultima, ultima);
        break;
    case QPrinter::CurrentPage:
        primeira = ultima = pagina_;
        break;
    default:
        break;
    }
    // A range that starts past the end, such as from page 8 of 5, has nothing to print and is
    // reported as a failure.
    if (primeira > ultima) return false;
    // The report's title names the print job and the PDF document.
    impressora.setDocName(documento->titulo());
    ProgressoImpressao progresso(this, documento->titulo(), impressora, ultima - primeira + 1);
    const bool ok = documento->imprime(
        impressora, primeira, ultima,
        [this, &progresso](int pagina) {
            // A false answer passes the click on Cancelar to the print loop, and that page is not
            // announced.
            if (!progresso.continua()) return false;
            Q_EMIT paginaImpressa(pagina + 1);
            return true;
        },
        CopiasPeloPrograma(impressora));
    return ok;
}

ProgressoImpressao::ProgressoImpressao(QWidget* pai, const QString& documento, const QPrinter& impressora, int paginas)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), paginas_(paginas) {
    setObjectName(QStringLiteral("ProgressoImpressao"));
    setWindowTitle(QStringLiteral("Imprimindo ..."));
    // "no <printer> de <port>": a printer with no port known, or a file, names what it has.
    const bool arquivo = !impressora.outputFileName().isEmpty();
    // Printing to a file may have no printer name, and the line then says PDF; the file's name
    // takes the place of the port.
    const QString aparelho =
        arquivo && impressora.printerName().isEmpty() ? QStringLiteral("PDF") : impressora.printerName();
    QString porta = arquivo ? QFileInfo(impressora.outputFileName()).fileName() : QString();
    if (porta.isEmpty() && !arquivo) porta = QPrinterInfo(impressora).location();
    QString destino = QStringLiteral("no %s de %s");
    // With no port, "no %s de %s" is cut to "no %s"; Preenche then finds no mark for the empty
    // second value and drops it.
    if (porta.isEmpty()) destino.truncate(destino.indexOf(QStringLiteral(" de ")));
    destino_ = new QLabel(Preenche(destino, {aparelho, porta}), this);
    destino_->setObjectName(QStringLiteral("Destino"));
    pagina_ = MontaCaixaProgresso(this, documento, destino_, cancelado_,
                                  QStringLiteral("Imprimindo agora Página 0000 de 0000"));
    // Shown without a loop of its own, since the print runs on in the caller; continua lets the
    // events in.
    show();
}

bool ProgressoImpressao::continua() {
    if (cancelado_) return false;
    // Counts the pages sent in this print, not their numbers in the report: printing pages 4 to 6
    // reads 1 to 3 of 3.
    ++feitas_;
    pagina_->setText(Preenche(QStringLiteral("Imprimindo agora Página %d de"), {QString::number(feitas_)}) +
                     QLatin1Char(' ') + QString::number(paginas_));
    // The box repaints and hears the user's click every few tens of milliseconds, not per page.
    if (relogio_.isValid() && relogio_.elapsed() < IntervaloCaixa) return true;
    relogio_.start();
    // A click heard now stops the print before its next page: the page named goes out.
    QCoreApplication::processEvents();
    return true;
}

ProgressoPreparo::ProgressoPreparo(QWidget* pai, const QString& documento)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("ProgressoPreparo"));
    setWindowTitle(QStringLiteral("Preparando o relatório ..."));
    pagina_ = MontaCaixaProgresso(this, documento, nullptr, cancelado_,
                                  QStringLiteral("Preparando agora a página 000000"));
    show();
}

bool ProgressoPreparo::continua(int prontas) {
    // With 4 pages ready, the fifth is the one being made.
    pagina_->setText(QStringLiteral("Preparando agora a página %1").arg(prontas + 1));
    // Events are handled at each call without a time check, because garante calls this once per
    // slice and not per page.
    QCoreApplication::processEvents();
    return !cancelado_;
}

// Returns a reference to one value shared by the job boxes, so a caller can change the wait for
// those that follow.
int& ProgressoTarefa::espera() {
    // A job shorter than this shows only the wait cursor.
    static int ms = 700;
    return ms;
}

ProgressoTarefa::ProgressoTarefa(QWidget* pai, const QString& titulo, const QString& texto)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("ProgressoTarefa"));
    setWindowTitle(titulo);
    texto_ = MontaCaixaProgresso(this, titulo, nullptr, cancelado_, texto);
    texto_->setText(texto);
    desde_.start();
    // Made last, because its callback runs continua, which needs the label and the clock set up
    // above. The box is not shown yet; continua does that.
    motor_ = std::make_unique<AcompanhaMotor>([this] { return continua(); });
}

ProgressoTarefa::~ProgressoTarefa() {
    // Override cursors form a stack, so only the arrow that this box itself put there is taken
    // off, and the job's own wait cursor returns.
    if (setaSobreEspera_) QApplication::restoreOverrideCursor();
}

bool ProgressoTarefa::continua() {
    if (cancelado_) return false;
    // Until the box shows, no event is heard: the window cannot start another job meanwhile.
    if (!isVisible()) {
        // A short job ends here each time: it goes on, and the box does not appear.
        if (desde_.elapsed() < espera()) return true;
        // A job's wait cursor would hide that Cancelar can be clicked.
        if (QApplication::overrideCursor()) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            // Remembered for the destructor, which must undo the change exactly once.
            setaSobreEspera_ = true;
        }
        show();
    } else if (relogio_.isValid() && relogio_.elapsed() < IntervaloCaixa) {
        return true;
    }
    // Over the window running the job, even one that came up after the box: Cancelar must show.
    raise();
    relogio_.start();
    // Draws the box at once instead of waiting for a paint event, so the text is current before
    // events are handled.
    repaint();
    ++repinturas_;
    QCoreApplication::processEvents();
    // Unlike the print box, a click heard in this very call already stops the job.
    return !cancelado_;
}

void ProgressoTarefa::defineTexto(const QString& texto) {
    texto_->setText(texto);
}

void ProgressoTarefa::semCancelar() {
    podeCancelar_ = false;
    // The button is found by the object name MontaCaixaProgresso gives it, so the two names must
    // stay equal.
    if (auto* botao = findChild<QPushButton*>(QStringLiteral("Cancelar"))) botao->setEnabled(false);
}

QString ProgressoImpressao::textoPagina() const {
    return pagina_->text();
}

QString ProgressoImpressao::textoDestino() const {
    return destino_->text();
}

LocalizaTexto::LocalizaTexto(VisorRelatorio* visor) : QDialog(visor), visor_(visor) {
    setWindowTitle(TituloLocalizar);
    setObjectName(QStringLiteral("Localizar"));
    auto* linha = new QHBoxLayout(this);
    auto* rotulo = new QLabel(QStringLiteral("&Localizar:"), this);
    campo_ = new QLineEdit(this);
    campo_->setObjectName(QStringLiteral("TextoProcurado"));
    rotulo->setBuddy(campo_);
    auto* proxima = new QPushButton(QStringLiteral("Localizar &próxima"), this);
    proxima->setObjectName(QStringLiteral("LocalizarProxima"));
    // Makes Enter in the field start the search.
    proxima->setDefault(true);
    proxima->setEnabled(false);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    linha->addWidget(rotulo);
    linha->addWidget(campo_, 1);
    linha->addWidget(proxima);
    linha->addWidget(fechar);
    // The button starts disabled with the empty field and follows its text, so a search from here
    // has something to look for.
    connect(campo_, &QLineEdit::textChanged, proxima,
            [proxima](const QString& t) { proxima->setEnabled(!t.isEmpty()); });
    connect(proxima, &QPushButton::clicked, this, &LocalizaTexto::procura);
    // Hides the dialog and keeps it, so mostraLocalizar can bring it back with its text.
    connect(fechar, &QPushButton::clicked, this, &QDialog::hide);
}

void LocalizaTexto::procura() {
    visor_->localizaProxima(campo_->text());
}

} // namespace comum
