/*
 * Shows a rich-text document as separate sheets at a zoom, keeping QTextEdit's editing but
 * replacing its painting, scrolling and mouse mapping. The layout is one tall strip in unzoomed
 * units, cut every page height; paraVista and paraDocumento convert between that strip and
 * viewport pixels, adding border, gaps, zoom and scroll values. Mouse and drop points are
 * converted before the base class sees them, and the caret is converted back for scrolling. The
 * conversions and scroll bars rely on the cached count paginasVistas_, so it must be refreshed
 * before ajustaBarras runs.
 */
#include "ui/VistaPaginas.h"
#include "reports/PaginasTexto.h"
#include <QAbstractTextDocumentLayout>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace vendas {

namespace {

// Grey border around the pages and the gap between two pages, in viewport pixels.
constexpr double Margem = 16;
constexpr double Vao = 12;

} // namespace

VistaPaginas::VistaPaginas(QWidget* parent) : QTextEdit(parent) {
    setObjectName(QStringLiteral("Editor"));
    setAcceptRichText(true);
    // The document keeps its own page width: the widget's width never re-wraps it.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    // The wrap width is in layout units and comes from the default page, so the zoom plays no part
    // in where lines break.
    setLineWrapColumnOrWidth(int(TwipsParaUnidades(PaginaPadrao().PageWidth)));
    // paintEvent fills the whole exposed area itself, so a background fill before it would be
    // wasted.
    viewport()->setAutoFillBackground(false);
    // A bar that came and went with the page count would change the viewport's width and make the
    // centred pages jump sideways.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The widget's own scroll, repaint and scroll-bar handling count in unzoomed document units
    // and would undo the page size: this view does them itself.
    for (QObject* filho : children())
        if (filho->inherits("QWidgetTextControl")) {
            // The control is a private Qt class, reachable only by its class name and string-based
            // signals. A misspelt signature here still compiles and fails only at run time, with a
            // warning.
            disconnect(filho, SIGNAL(documentSizeChanged(QSizeF)), this, nullptr);
            disconnect(filho, SIGNAL(visibilityRequest(QRectF)), this, nullptr);
            disconnect(filho, SIGNAL(updateRequest(QRectF)), this, nullptr);
            connect(filho, SIGNAL(visibilityRequest(QRectF)), this, SLOT(pedeVisibilidade(QRectF)));
        }
    // Runs before setFont below, which copies the default font of the document prepared here.
    novoDocumento();
    // A font of its own, so a font change around the widget never replaces the document's.
    setFont(document()->defaultFont());
    pisca_.setInterval(500);
    connect(&pisca_, &QTimer::timeout, this, [this] {
        // Each tick flips the caret, so a full blink takes one second. The area is widened by 3
        // pixels to cover rounding at the edges.
        cursorVisivel_ = !cursorVisivel_;
        viewport()->update(retanguloCursor().adjusted(-3, -3, 3, 3));
    });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        // A moved caret is shown at once, and start() restarts the interval, so it stays solid
        // while the user types or holds an arrow key.
        cursorVisivel_ = true;
        if (hasFocus()) pisca_.start();
        viewport()->update();
        mostraCursor();
        avisaPosicao();
    });
    connect(this, &QTextEdit::selectionChanged, viewport(), qOverload<>(&QWidget::update));
}

void VistaPaginas::ligaDocumento() {
    QTextDocument* doc = document();
    // paintEvent calls this on every paint to catch a document replaced through setDocument; for a
    // document already connected it ends here.
    if (ligado_ == doc) return;
    ligado_ = doc;
    // Only a document still on the default page and without a page record of its own gets the
    // editor's defaults. One that brings its own page settings keeps them.
    if (PaginaDe(*doc) == PaginaPadrao() && !doc->property("RegistroPagina").isValid()) PreparaDocumento(*doc);
    ContaPaginas(*doc);
    connect(doc, &QTextDocument::contentsChanged, this, [this] {
        viewport()->update();
        // Every change repaints, but the bars and the signal are touched only when the number of
        // pages really differs.
        const int n = paginas();
        if (n != paginasVistas_) {
            paginasVistas_ = n;
            ajustaBarras();
            Q_EMIT paginasMudaram(n);
        }
        avisaPosicao();
    });
    connect(doc->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { ajustaBarras(); });
    paginasVistas_ = paginas();
    ajustaBarras();
}

void VistaPaginas::definePagina(const RegistroPagina& pagina) {
    // The order matters: the new page size changes the page count, and the bars are computed from
    // both. The signal goes out even when the count stays the same.
    DefinePagina(*document(), pagina);
    paginasVistas_ = paginas();
    ajustaBarras();
    viewport()->update();
    Q_EMIT paginasMudaram(paginasVistas_);
}

RegistroPagina VistaPaginas::pagina() const {
    return PaginaDe(*document());
}

void VistaPaginas::defineZoom(int porcento) {
    // A request of 5 becomes 10 and one of 500 becomes 400. If the result equals the current zoom,
    // no signal is sent.
    const int novo = std::clamp(porcento, 10, 400);
    if (novo == zoom_) return;
    // The point at the top of the view stays there.
    const QPointF topo = paraDocumento(QPointF(0, 0));
    // The top point above had to be taken with the old zoom. The bars are then widened before the
    // new value is set, or setValue would cut it to the old range.
    zoom_ = novo;
    ajustaBarras();
    // This is where the old top point now lies, and its y is the scrolling still needed. On the
    // first page, scrolled to 1000 at 100%, the top is at 984 units; at 200% it falls at 16 + 1968
    // - 1000 = 984, so the bar goes to 1984.
    const QPointF agora = paraVista(topo);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + int(agora.y()));
    viewport()->update();
    Q_EMIT zoomMudou(zoom_);
}

void VistaPaginas::defineLogo(bool ligado) {
    DefineLogo(*document(), ligado);
    viewport()->update();
}

bool VistaPaginas::comLogo() const {
    return ComLogo(*document());
}

void VistaPaginas::defineCaminhoLogo(const QString& caminho) {
    DefineCaminhoLogo(*document(), caminho);
    viewport()->update();
}

int VistaPaginas::paginas() const {
    return ContaPaginas(*document());
}

int VistaPaginas::paginaAtual() const {
    return PaginaDaPosicao(*document(), textCursor().position());
}

namespace {

// The caret's line and its top in document units.
QTextLine LinhaDoCursor(const QTextCursor& c, double* topo) {
    // Without a layout, or with no line at the caret, the result is an invalid line and topo keeps
    // its value, so callers must test isValid() first.
    const QTextBlock b = c.block();
    const QTextLayout* l = b.layout();
    if (!l) return {};
    const QTextLine linha = l->lineForTextPosition(c.positionInBlock());
    if (topo && linha.isValid()) *topo = c.document()->documentLayout()->blockBoundingRect(b).top() + linha.y();
    return linha;
}

} // namespace

int VistaPaginas::linhaAtual() const {
    QTextDocument* doc = document();
    ContaPaginas(*doc);
    double y = 0;
    if (!LinhaDoCursor(textCursor(), &y).isValid()) return 1;
    const double h = doc->pageSize().height();
    // The half unit absorbs rounding at a page break: with pages of 1000, a line at 1999.8 counts
    // as being on the page that starts at 2000.
    const double topoPagina = h > 0 ? std::floor((y + 0.5) / h) * h : 0;
    // Lines of the page above the caret's, counted in the order they stand.
    int linhas = 1;
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QRectF r = layout->blockBoundingRect(b);
        // Blocks that end above the page are skipped and the walk stops below the caret. A block
        // that crosses the page break is still examined line by line.
        if (r.bottom() < topoPagina) continue;
        if (r.top() > y) break;
        const QTextLayout* l = b.layout();
        for (int i = 0; l && i < l->lineCount(); ++i) {
            const double yl = r.top() + l->lineAt(i).y();
            if (yl >= topoPagina - 0.5 && yl < y - 0.5) ++linhas;
        }
    }
    return linhas;
}

int VistaPaginas::colunaAtual() const {
    const QTextCursor c = textCursor();
    const QTextLine linha = LinhaDoCursor(c, nullptr);
    if (!linha.isValid()) return c.positionInBlock() + 1;
    // Counted from the start of the wrapped line, not of the paragraph: if the line begins at
    // character 80 and the caret is at 85, the column is 6.
    return c.positionInBlock() - linha.textStart() + 1;
}

void VistaPaginas::novoDocumento() {
    QTextDocument* doc = document();
    // The logo path is read before the document is emptied and put back after the defaults, so a
    // new document keeps the picture.
    const QString logo = CaminhoLogoDe(*doc);
    doc->clear();
    PreparaDocumento(*doc);
    DefineCaminhoLogo(*doc, logo);
    ligaDocumento();
    // clear() keeps the same document object, so after the first time ligaDocumento returns early
    // and the count and bars must be refreshed here.
    paginasVistas_ = paginas();
    ajustaBarras();
    viewport()->update();
}

double VistaPaginas::escala() const {
    return zoom_ / 100.0;
}

// Gives a viewport position with the scroll value already taken off. A page 600 pixels wide in a
// viewport of 1000 is centred at 200; one of 1200 scrolled by 100 starts at 16 - 100 = -84.
double VistaPaginas::origemX() const {
    const double larguraPagina = document()->pageSize().width() * escala();
    const double conteudo = larguraPagina + 2 * Margem;
    if (conteudo <= viewport()->width()) return (viewport()->width() - larguraPagina) / 2;
    return Margem - horizontalScrollBar()->value();
}

QPointF VistaPaginas::paraVista(const QPointF& p) const {
    const QSizeF pag = document()->pageSize();
    const double z = escala();
    const int n = std::max(1, paginasVistas_);
    // The index is held within the existing pages, so a point past the end is placed relative to
    // the last page.
    const int i = std::clamp(int(std::floor(p.y() / pag.height())), 0, n - 1);
    const double dentro = p.y() - i * pag.height();
    // With pages of 1000 units at 50% and no scrolling, y = 1500 is page index 1 with 500 inside
    // it: 16 + 512 + 250 = 778 pixels. paraDocumento takes 778 back to 1500.
    return {origemX() + p.x() * z, Margem + i * (pag.height() * z + Vao) + dentro * z - verticalScrollBar()->value()};
}

QPointF VistaPaginas::paraDocumento(const QPointF& v) const {
    const QSizeF pag = document()->pageSize();
    const double z = escala();
    const int n = std::max(1, paginasVistas_);
    const double passo = pag.height() * z + Vao;
    const double y = v.y() + verticalScrollBar()->value() - Margem;
    const int i = std::clamp(int(std::floor(y / passo)), 0, n - 1);
    // A point in the gap lands at the bottom of the page above it. The 0.01 keeps it on that page,
    // because the full height would already be the top of the next one. The x value is not
    // limited.
    const double dentro = std::clamp((y - i * passo) / z, 0.0, pag.height() - 0.01);
    return {(v.x() - origemX()) / z, i * pag.height() + dentro};
}

QRect VistaPaginas::retanguloCursor() const {
    const QTextCursor c = textCursor();
    double y = 0;
    const QTextLine linha = LinhaDoCursor(c, &y);
    if (!linha.isValid()) return {};
    const QRectF bloco = document()->documentLayout()->blockBoundingRect(c.block());
    const double x = bloco.left() + linha.cursorToX(c.positionInBlock());
    const QPointF a = paraVista(QPointF(x, y));
    // Measured just short of the line's end, since a line that fills its page exactly would
    // otherwise have its bottom mapped across the gap onto the next page.
    const QPointF b = paraVista(QPointF(x, y + linha.height() - 0.01));
    return QRectF(a.x() - 1, a.y(), 2 + escala(), b.y() - a.y()).toAlignedRect();
}

void VistaPaginas::mostraCursor() {
    const QRect r = retanguloCursor();
    // A null rectangle means the caret has no laid-out line yet, so there is nothing to scroll to.
    if (r.isNull()) return;
    const QRect vista = viewport()->rect();
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    // Scrolls by just the hidden part plus 8 pixels of air: a top at -20 moves the bar back by 28.
    // setValue itself stops at the ends of the range.
    if (r.top() < 0)
        v->setValue(v->value() + r.top() - 8);
    else if (r.bottom() > vista.bottom())
        v->setValue(v->value() + r.bottom() - vista.bottom() + 8);
    if (h->maximum() > 0) {
        if (r.left() < 0)
            h->setValue(h->value() + r.left() - 16);
        else if (r.right() > vista.right())
            h->setValue(h->value() + r.right() - vista.right() + 16);
    }
}

// The rectangle asked for is in unzoomed units, so it is ignored and the caret's own position is
// used.
void VistaPaginas::pedeVisibilidade(const QRectF&) {
    mostraCursor();
}

QTextCursor VistaPaginas::cursorNaPosicao(const QPoint& pontoVista) const {
    QTextCursor c(document());
    const int posicao = document()->documentLayout()->hitTest(paraDocumento(pontoVista), Qt::FuzzyHit);
    // hitTest may answer -1 when it finds nothing, which becomes the start of the document.
    c.setPosition(std::max(0, posicao));
    return c;
}

void VistaPaginas::ajustaBarras() {
    const QSizeF pag = document()->pageSize();
    const double z = escala();
    const int n = std::max(1, paginasVistas_);
    const int largura = int(std::ceil(pag.width() * z + 2 * Margem));
    // Two pages 1000 pixels high need 32 + 2000 + 12 = 2044; in a viewport of 600 the bar then
    // runs from 0 to 1444.
    const int altura = int(std::ceil(2 * Margem + n * pag.height() * z + (n - 1) * Vao));
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, std::max(0, largura - viewport()->width()));
    h->setPageStep(viewport()->width());
    h->setSingleStep(20);
    v->setRange(0, std::max(0, altura - viewport()->height()));
    v->setPageStep(viewport()->height());
    v->setSingleStep(20);
}

void VistaPaginas::avisaPosicao() {
    Q_EMIT posicaoMudou(paginaAtual(), linhaAtual(), colunaAtual());
}

void VistaPaginas::paintEvent(QPaintEvent* e) {
    ligaDocumento();
    QTextDocument* doc = document();
    const int n = paginas();
    // A safety net for changes in the count that arrive without contentsChanged; the mapping below
    // depends on it.
    if (n != paginasVistas_) {
        paginasVistas_ = n;
        ajustaBarras();
    }
    QPainter p(viewport());
    p.setClipRect(e->rect());
    p.fillRect(e->rect(), QColor(128, 128, 128));

    QAbstractTextDocumentLayout::PaintContext contexto;
    contexto.palette = palette();
    // Text without a colour of its own is drawn black whatever the desktop theme.
    contexto.palette.setColor(QPalette::Text, Qt::black);
    // A position of -1 draws no caret: without focus, in the dark half of the blink, or in a
    // read-only view.
    contexto.cursorPosition = (hasFocus() && cursorVisivel_ && !isReadOnly()) ? textCursor().position() : -1;
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        QAbstractTextDocumentLayout::Selection s;
        s.cursor = cursor;
        s.format.setBackground(palette().brush(QPalette::Highlight));
        s.format.setForeground(palette().brush(QPalette::HighlightedText));
        contexto.selections << s;
    }
    for (const QTextEdit::ExtraSelection& x : extraSelections())
        contexto.selections << QAbstractTextDocumentLayout::Selection{x.cursor, x.format};

    const QSizeF pag = doc->pageSize();
    const double z = escala();
    const QRectF area = e->rect();
    for (int i = 1; i <= n; ++i) {
        const QPointF canto = paraVista(QPointF(0, (i - 1) * pag.height()));
        const QRectF folha(canto, pag * z);
        // Pages are visited from top to bottom, so the first one below the exposed area ends the
        // loop. The 4 pixels in the next test allow for the shadow.
        if (folha.top() > area.bottom()) break;
        if (folha.bottom() + 4 < area.top()) continue;
        p.fillRect(folha.translated(3, 3), QColor(80, 80, 80));
        p.save();
        p.translate(canto);
        // The renderer counts pages from 1 and takes pixels per twip, hence the zoom factor
        // divided by the twips in a layout unit.
        DesenhaPagina(*doc, p, i, z / TwipsPorUnidadeTexto, contexto);
        p.restore();
    }
}

void VistaPaginas::resizeEvent(QResizeEvent* e) {
    // Not the widget's: it would lay the document out again at the viewport's width.
    QAbstractScrollArea::resizeEvent(e);
    // The ranges depend on the viewport's size, so they are computed again after each resize.
    ajustaBarras();
}

namespace {

// The widget adds its scroll values to the point it is given: it gets the document point less them.
QPointF PontoDoWidget(const VistaPaginas& v, const QPointF& p) {
    return v.paraDocumento(p) - QPointF(v.horizontalScrollBar()->value(), v.verticalScrollBar()->value());
}

QMouseEvent Remapeado(const VistaPaginas& v, const QMouseEvent* e) {
    // Only the local position is replaced; scene and global positions stay those of the real
    // pointer.
    return QMouseEvent(e->type(), PontoDoWidget(v, e->position()), e->scenePosition(), e->globalPosition(), e->button(),
                       e->buttons(), e->modifiers(), e->pointingDevice());
}

} // namespace

void VistaPaginas::mousePressEvent(QMouseEvent* e) {
    QMouseEvent m = Remapeado(*this, e);
    QTextEdit::mousePressEvent(&m);
    // The base class worked on a copy, so its answer must be carried back to the event Qt is
    // delivering. The other mouse and drag handlers do the same.
    e->setAccepted(m.isAccepted());
    viewport()->update();
}

void VistaPaginas::mouseMoveEvent(QMouseEvent* e) {
    QMouseEvent m = Remapeado(*this, e);
    QTextEdit::mouseMoveEvent(&m);
    e->setAccepted(m.isAccepted());
}

void VistaPaginas::mouseReleaseEvent(QMouseEvent* e) {
    QMouseEvent m = Remapeado(*this, e);
    QTextEdit::mouseReleaseEvent(&m);
    e->setAccepted(m.isAccepted());
    viewport()->update();
}

void VistaPaginas::mouseDoubleClickEvent(QMouseEvent* e) {
    QMouseEvent m = Remapeado(*this, e);
    QTextEdit::mouseDoubleClickEvent(&m);
    e->setAccepted(m.isAccepted());
    viewport()->update();
}

void VistaPaginas::dragMoveEvent(QDragMoveEvent* e) {
    const QPointF d = PontoDoWidget(*this, e->position());
    QDragMoveEvent m(d.toPoint(), e->possibleActions(), e->mimeData(), e->buttons(), e->modifiers());
    QTextEdit::dragMoveEvent(&m);
    e->setAccepted(m.isAccepted());
    // The chosen action goes back as well, or the drag source would not learn whether the text was
    // copied or moved.
    if (m.isAccepted()) e->setDropAction(m.dropAction());
    viewport()->update();
}

void VistaPaginas::dropEvent(QDropEvent* e) {
    const QPointF d = PontoDoWidget(*this, e->position());
    QDropEvent m(d, e->possibleActions(), e->mimeData(), e->buttons(), e->modifiers());
    QTextEdit::dropEvent(&m);
    e->setAccepted(m.isAccepted());
    if (m.isAccepted()) e->setDropAction(m.dropAction());
    viewport()->update();
}

void VistaPaginas::scrollContentsBy(int, int) {
    // Nothing is shifted on screen: paintEvent places the pages from the bar values, so a full
    // repaint is enough.
    viewport()->update();
}

void VistaPaginas::focusInEvent(QFocusEvent* e) {
    QTextEdit::focusInEvent(e);
    cursorVisivel_ = true;
    pisca_.start();
    viewport()->update();
}

void VistaPaginas::focusOutEvent(QFocusEvent* e) {
    QTextEdit::focusOutEvent(e);
    // The blink runs only while the view has the focus; paintEvent hides the caret without it.
    pisca_.stop();
    viewport()->update();
}

void VistaPaginas::keyPressEvent(QKeyEvent* e) {
    // A page of the view up or down, in the view's own pixels (the widget's would ignore the zoom).
    if ((e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp) &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int passo = (e->key() == Qt::Key_PageDown ? 1 : -1) * viewport()->height();
        const QRect r = retanguloCursor();
        QTextCursor c = textCursor();
        // The target is looked up before scrolling, because the conversion uses the current bar
        // value. Scrolling by the same step afterwards keeps the caret at about the same height on
        // screen, and setTextCursor comes last so that its own scrolling has little left to do.
        const QTextCursor destino = cursorNaPosicao(QPoint(r.center().x(), r.center().y() + passo));
        c.setPosition(destino.position(),
                      (e->modifiers() & Qt::ShiftModifier) ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        verticalScrollBar()->setValue(verticalScrollBar()->value() + passo);
        setTextCursor(c);
        e->accept();
        return;
    }
    QTextEdit::keyPressEvent(e);
    cursorVisivel_ = true;
    mostraCursor();
    viewport()->update();
}

QVariant VistaPaginas::inputMethodQuery(Qt::InputMethodQuery consulta) const {
    // Input methods place their candidate window by this rectangle, so it must be the zoomed one.
    if (consulta == Qt::ImCursorRectangle) return retanguloCursor();
    return QTextEdit::inputMethodQuery(consulta);
}

void FormatandoPagina(VistaPaginas& area, const std::function<void(RegistroPagina&)>& dialogoPagina) {
    // The dialog works on a copy of the page record, which is then applied whether or not anything
    // in it changed.
    RegistroPagina r = area.pagina();
    FormatandoPagina(r, dialogoPagina);
    area.definePagina(r);
}

} // namespace vendas
