/*
 * Shows a document's pages in a modal dialog, one or two at a time, measuring in twips and placing
 * widgets in pixels. Buttons, clicks on a page and the scroll bars change the page number, the
 * zoom level or the one/two page switch; dispoe() then lays out the picture widgets and update()
 * asks for a repaint. The paint events come back through eventFilter() to desenhaFigura(), which
 * derives the scale from the picture's size and draws the page. The rendering scale belongs to the
 * shared area: painting overwrites it, so it is saved on opening and put back before printing and
 * on closing.
 */
#include "ui/VisualizarImpressao.h"
#include "core/Servicos.h"
#include "reports/PaginasTexto.h"
#include "ui/VistaPaginas.h"
#include "ui/VisualizaVisor.h"
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <cmath>
#include <memory>

namespace vendas {

namespace {

// The window's measures are the Part's twips; widgets are placed at 15 twips a pixel.
constexpr double T = 15.0;
// In twips, so the bar is 480 / 15 = 32 pixels high.
constexpr double AlturaBarra = 480;

// Rounds to the nearest pixel, halves away from zero, so scrolled positions may be negative: 100
// twips give 7 pixels, -2900 give -193.
int Px(double twips) {
    return int(std::lround(twips / T));
}

// Rounds, then saturates instead of wrapping: 40000 becomes 32767. Scroll ranges and the percent
// scale pass through here, so a scroll range ends at 32767 twips at the latest.
qint16 Int16(double v) {
    return qint16(std::clamp(std::lround(v), -32768L, 32767L));
}

} // namespace

// The area is held by reference and its document by pointer, so both must outlive the dialog. The
// widgets have to exist before the state below is set, because hiding the bars and
// AtualizaBotoes() use them.
VisualizarImpressao::VisualizarImpressao(VistaPaginas& area, QWidget* parent, const QString& nomeDocumento)
    : QDialog(parent), area_(area), documento_(area.document()), nomeDocumento_(nomeDocumento) {
    setWindowTitle(QStringLiteral("Visualizar a Impressão"));
    setObjectName(QStringLiteral("frmPrintPreview"));
    montaJanela();

    // ShowPreview's start: the page size in whole twips, page 1, the scale kept, level 0, one page.
    const QSizeF tamanho = TamanhoPaginaTwips(*documento_);
    larguraPagina_ = int(std::lround(tamanho.width()));
    alturaPagina_ = int(std::lround(tamanho.height()));
    paginaAtual_ = 1;
    // Must be read before the first paint, since AjustaEscala() overwrites the area's scale with
    // the one that fits the picture.
    escalaSalva_ = area_.escalaRender();
    zoom_ = 0;
    duasPaginas_ = false;
    picPage2_->hide();
    scrollV_->hide();
    scrollH_->hide();
    AtualizaBotoes();

    // Closed by any way (Esc included), the area gets its rendering scale back.
    connect(this, &QDialog::finished, this, [this] { area_.defineEscalaRender(escalaSalva_); });

    // The preview copies the size of the area's window, unless that is 300 pixels wide or less;
    // then it opens at 900 x 700.
    QWidget* janela = area.window();
    resize(janela && janela->width() > 300 ? janela->size() : QSize(900, 700));
}

VisualizarImpressao::~VisualizarImpressao() = default;

// exec() blocks until the dialog closes, so the dialog can live on the stack and its child widgets
// go with it on return.
void VisualizarImpressao::ShowPreview(VistaPaginas& area, QWidget* parent, const QString& nomeDocumento) {
    VisualizarImpressao janela(area, parent ? parent : area.window(), nomeDocumento);
    janela.exec();
}

void VisualizarImpressao::montaJanela() {
    frame1_ = new QFrame(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* barra = new QHBoxLayout(frame1_);
    barra->setContentsMargins(4, 2, 4, 2);
    // Buttons enter the bar in the order of the calls, so moving a call moves the button.
    const auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, frame1_);
        b->setObjectName(QString::fromLatin1(nome));
        // Push buttons in a QDialog are auto-default, so without this the Enter key would press
        // one of them.
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    btnZoomOut_ = botao("btnZoomOut", QStringLiteral("Zoo&m -"));
    btnZoomIn_ = botao("btnZoomIn", QStringLiteral("&Zoom +"));
    btnPages_ = botao("btnPages", QStringLiteral("&Duas Pág."));
    btnPrevious_ = botao("btnPrevious", QStringLiteral("< &Anterior"));
    btnNext_ = botao("btnNext", QStringLiteral("&Próxima >"));
    btnPrint_ = botao("btnPrint", QStringLiteral("&Imprimir"));
    lblPage_ = new QLabel(QStringLiteral("Página: x de n"), frame1_);
    lblPage_->setObjectName(QStringLiteral("lblPage"));
    barra->addSpacing(12);
    barra->addWidget(lblPage_);
    barra->addStretch(1);
    btnClose_ = botao("btnClose", QStringLiteral("&Fechar"));
    // The label keeps room for a long document's counter and the window for the whole bar, so
    // neither is cut when the window is made small.
    lblPage_->setMinimumWidth(lblPage_->fontMetrics().horizontalAdvance(QStringLiteral("Página 0000 de 0000")));
    setMinimumWidth(frame1_->sizeHint().width());

    picMain_ = new QWidget(this);
    picMain_->setObjectName(QStringLiteral("picMain"));
    picMain_->setAutoFillBackground(true);
    QPalette cinza = picMain_->palette();
    cinza.setColor(QPalette::Window, QColor(128, 128, 128));
    picMain_->setPalette(cinza);
    picPage1_ = new QWidget(picMain_);
    picPage1_->setObjectName(QStringLiteral("picPage1"));
    picPage2_ = new QWidget(picMain_);
    picPage2_->setObjectName(QStringLiteral("picPage2"));
    // The pictures are plain widgets that this dialog paints through its event filter. Declaring
    // them opaque spares Qt the background erase, which holds only while desenhaFigura() fills the
    // whole rectangle.
    for (QWidget* f : {picPage1_, picPage2_}) {
        f->installEventFilter(this);
        f->setCursor(Qt::PointingHandCursor);
        f->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // The bars are siblings of picMain_, not its children: they lie over its edges, and MudaZoom()
    // raises them when they are shown.
    scrollV_ = new QScrollBar(Qt::Vertical, this);
    scrollV_->setObjectName(QStringLiteral("scrollV"));
    scrollH_ = new QScrollBar(Qt::Horizontal, this);
    scrollH_->setObjectName(QStringLiteral("scrollH"));

    connect(btnZoomIn_, &QPushButton::clicked, this, [this] { MudaZoom(zoom_ + 1); });
    connect(btnZoomOut_, &QPushButton::clicked, this, [this] { MudaZoom(zoom_ - 1); });
    connect(btnPages_, &QPushButton::clicked, this, [this] { mudaPaginas(); });
    connect(btnNext_, &QPushButton::clicked, this, [this] { anda(1); });
    connect(btnPrevious_, &QPushButton::clicked, this, [this] { anda(-1); });
    connect(btnPrint_, &QPushButton::clicked, this, [this] { imprime(); });
    connect(btnClose_, &QPushButton::clicked, this, &QWidget::close);
    // This also fires when code changes a value, as when setRange() cuts it or clicaPagina() sets
    // it, so the picture follows in those cases too.
    connect(scrollV_, &QScrollBar::valueChanged, this, [this] { rolou(); });
    connect(scrollH_, &QScrollBar::valueChanged, this, [this] { rolou(); });
}

QWidget* VisualizarImpressao::figura(int n) const {
    return n == 2 ? picPage2_ : picPage1_;
}

// The page count is asked for again on every call. With two pages shown, paginaAtual_ is the left
// one. On page 3 of 3, Next is off and Previous on; the page switch works only at level 0.
void VisualizarImpressao::AtualizaBotoes() {
    const int paginas = ContaPaginas(*documento_);
    btnNext_->setEnabled(paginas > paginaAtual_);
    btnPrevious_->setEnabled(paginaAtual_ >= 2);
    btnPages_->setEnabled(zoom_ == 0 && paginas >= 2);
    btnZoomIn_->setEnabled(zoom_ < 2);
    btnZoomOut_->setEnabled(zoom_ >= 1);
    lblPage_->setText(QStringLiteral("Página %1 de %2").arg(paginaAtual_).arg(paginas));
}

// Levels outside 0 to 2 are ignored, so callers may pass zoom_ + 1 or zoom_ - 1 unchecked. Levels
// 1 and 2 fix the picture's size here, while level 0 leaves the fitting to dispoe(). duasPaginas_
// survives zooming in, so the second picture returns at level 0.
void VisualizarImpressao::MudaZoom(int nivel) {
    if (nivel < 0 || nivel > 2) return;
    zoom_ = nivel;
    const double alturaVista = picMain_->height() * T;
    const double larguraVista = picMain_->width() * T;
    if (nivel >= 1) {
        scrollV_->show();
        scrollH_->show();
        scrollV_->raise();
        scrollH_->raise();
        picPage2_->hide();
        const double fator = nivel == 1 ? 0.75 : 1.0;
        // A page 11906 twips wide becomes 595 pixels at level 1 and 794 at level 2.
        const QSize tamanho(Px(larguraPagina_ * fator), Px(alturaPagina_ * fator));
        picPage1_->resize(tamanho);
        // The 200 twips are a margin of 100 at both ends. A picture of 16845 twips in a view of
        // 9000 gives a range of 16845 + 200 - 9000 = 8045.
        scrollV_->setMaximum(std::max<int>(0, Int16(tamanho.height() * T + 200 - alturaVista)));
        scrollH_->setMaximum(std::max<int>(0, Int16(tamanho.width() * T + 200 - larguraVista)));
    } else {
        scrollV_->hide();
        scrollH_->hide();
        picPage2_->setVisible(duasPaginas_);
    }
    AtualizaBotoes();
    // Comes after the resize above, because at levels 1 and 2 dispoe() places the picture by its
    // current size.
    dispoe();
    RedesenhaPaginas();
}

void VisualizarImpressao::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    dispoe();
}

// Calculates in twips and converts only when setting geometry, so rounding does not add up. At
// level 0 it both sizes and places the pictures; at the higher levels it only places picture 1 and
// renews the scroll ranges.
void VisualizarImpressao::dispoe() {
    const double larguraInterna = width() * T;
    const double alturaInterna = height() * T;
    frame1_->setGeometry(0, 0, width(), Px(AlturaBarra));

    // 1-4: the view area and the scroll bars on the window's edges.
    const double h = std::floor(alturaInterna - AlturaBarra);
    picMain_->setGeometry(0, Px(AlturaBarra), width(), Px(std::max(0.0, h)));
    // Taken from the size hint, as the bars may be hidden or not laid out yet.
    const double larguraBarra = scrollV_->sizeHint().width() * T;
    const double alturaBarraH = scrollH_->sizeHint().height() * T;
    scrollV_->setGeometry(Px(larguraInterna - larguraBarra), Px(AlturaBarra), Px(larguraBarra),
                          Px(std::max(0.0, h - alturaBarraH)));
    scrollH_->setGeometry(0, Px(alturaInterna - alturaBarraH), Px(std::max(0.0, larguraInterna - larguraBarra)),
                          Px(alturaBarraH));

    double vistaL = picMain_->width() * T;
    double vistaA = picMain_->height() * T;
    const double pw = larguraPagina_, ph = alturaPagina_;
    if (zoom_ >= 1) {
        const double figA = picPage1_->height() * T;
        const double figL = picPage1_->width() * T;
        const double dv = std::floor(figA + 200 - vistaA);
        if (dv > 0) {
            // May cut the current value and so call rolou() in the middle of the layout; the
            // move() at the end of this branch settles the position.
            scrollV_->setRange(0, Int16(dv));
            // The page step is the range times the visible share: with a view of 9000 and a range
            // of 8045 it is 9000 / 17045 * 8045 = 4248, and the single step is 1609. The floor of
            // 1 keeps the bar movable on a tiny range.
            scrollV_->setPageStep(std::max<int>(1, Int16(vistaA / (figA + 200) * dv)));
            scrollV_->setSingleStep(std::max<int>(1, Int16(dv * 0.2)));
        }
        const double dh = std::floor(figL + 200 - vistaL);
        if (dh > 0) {
            scrollH_->setRange(0, Int16(dh));
            scrollH_->setPageStep(std::max<int>(1, Int16(vistaL / (figL + 200) * dh)));
            scrollH_->setSingleStep(std::max<int>(1, Int16(dh * 0.2)));
        }
        if (vistaL - larguraBarra > 0) vistaL -= larguraBarra;
        if (vistaA - alturaBarraH > 0) vistaA -= alturaBarraH;
        const double ox = std::floor((vistaL - figL) / 2);
        const double oy = std::floor((vistaA - figA) / 2);
        double x = ox, y = oy;
        // Enabled means the scroll bar drives this axis, and rolou() relies on that. A picture of
        // 8925 twips in 12000 leaves 1537 on the left and stays centred; one of 11910 leaves 45,
        // under the 100 margin, so the bar's value places it.
        scrollH_->setEnabled(ox < 100);
        if (ox < 100) x = 100 - scrollH_->value();
        scrollV_->setEnabled(oy < 100);
        if (oy < 100) y = 100 - scrollV_->value();
        picPage1_->move(Px(x), Px(y));
    } else if (duasPaginas_) {
        double w = std::floor((vistaL - 400) / 2);
        double hh = std::floor(ph * w / pw);
        // Width decides first, and height takes over when the pages would be too tall. For 11906 x
        // 16838 pages in a 13500 x 9000 view, w = 6550 gives hh = 9263, over 8700; so hh = 8700, w
        // = 6151, and the spare width makes three gaps of 399.
        if (hh > vistaA - 300) {
            hh = std::floor(vistaA - 300);
            w = std::floor(pw * hh / ph);
            const double vao = (vistaL - 2 * w) / 3;
            picPage1_->move(Px(vao), Px(100));
            picPage2_->move(Px(2 * vao + w), Px(100));
        } else {
            const double topo = (vistaA - hh) / 2;
            picPage1_->move(Px(100), Px(topo));
            picPage2_->move(Px(w + 200), Px(topo));
        }
        // In a very small window the sizes turn zero or negative, and the pictures keep their last
        // size.
        if (hh > 0 && w > 0) {
            picPage1_->resize(Px(w), Px(hh));
            picPage2_->resize(Px(w), Px(hh));
        }
    } else {
        // Here height decides first: in the same 13500 x 9000 view the page is 6151 x 8700 and
        // starts 3674.5 twips from the left. Width takes over when the page would be too wide.
        double hh = std::floor(vistaA - 300);
        double w = std::floor(pw * hh / ph);
        if (w > vistaL - 300) {
            w = std::floor(vistaL - 300);
            hh = std::floor(ph * w / pw);
            picPage1_->move(Px(100), Px((vistaA - hh) / 2));
        } else {
            picPage1_->move(Px((vistaL - w) / 2), Px(100));
        }
        if (hh > 0 && w > 0) picPage1_->resize(Px(w), Px(hh));
    }
    RedesenhaPaginas();
    picPage1_->update();
}

// Only schedules the painting; Qt merges repeated requests, so calling this more than once in one
// action costs little.
void VisualizarImpressao::RedesenhaPaginas() {
    picPage1_->update();
    if (duasPaginas_) picPage2_->update();
}

// Finds the whole percentage at which the page fits the picture, the smaller of the two
// directions, and hands it to the area. False means nothing was changed. A 595 x 842 pixel picture
// of an 11906 x 16838 page gives 75 both ways.
bool VisualizarImpressao::AjustaEscala() {
    const QSizeF tamanho = TamanhoPaginaTwips(*documento_);
    if (tamanho.width() <= 0 || tamanho.height() <= 0) return false;
    // Picture 1 is measured for both, since dispoe() gives the two the same size.
    const int sv = Int16(picPage1_->height() * T * 100 / tamanho.height());
    const int sh = Int16(picPage1_->width() * T * 100 / tamanho.width());
    int escala = 0;
    if (sv < sh)
        escala = sv;
    else if (sh < 10)
        return false;
    else
        escala = sh;
    escala_ = escala;
    area_.defineEscalaRender(escala);
    return true;
}

// Must run inside the picture's paint event, where a QPainter may open on a widget. Picture 2
// shows the page after the current one. At 75 percent the factor is 0.75 / 15 = 0.05 pixels per
// twip.
void VisualizarImpressao::desenhaFigura(int n) {
    QWidget* f = figura(n);
    QPainter p(f);
    p.fillRect(f->rect(), Qt::white);
    // The sheet is already white, so without a usable scale a blank page remains.
    if (!AjustaEscala()) return;
    // The rendering scale in percent of the real size (15 twips a pixel).
    DesenhaPagina(*documento_, p, paginaAtual_ + n - 1, escala_ / 100.0 / T);
    // The outline goes on last, over the page. drawRect() reaches one pixel beyond its width and
    // height, hence the -1.
    p.setPen(Qt::black);
    p.drawRect(f->rect().adjusted(0, 0, -1, -1));
}

bool VisualizarImpressao::eventFilter(QObject* alvo, QEvent* e) {
    const int n = alvo == picPage1_ ? 1 : alvo == picPage2_ ? 2 : 0;
    if (n && e->type() == QEvent::Paint) {
        desenhaFigura(n);
        // True ends the event here, so the widget's own handler does not run; presses of the other
        // mouse buttons are swallowed as well.
        return true;
    }
    if (n && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton) clicaPagina(n, m->position().toPoint(), m->modifiers() & Qt::ShiftModifier);
        return true;
    }
    return QDialog::eventFilter(alvo, e);
}

void VisualizarImpressao::clicaPagina(int n, const QPoint& ponto, bool comShift) {
    // Measured before MudaZoom() resizes the picture, because the clicked point is in the old
    // picture's pixels.
    const double largura = std::floor(picPage1_->width() * T);
    const double altura = std::floor(picPage1_->height() * T);
    if (n == 1) {
        int nivel = 0;
        if (comShift) {
            // Shift steps out. At level 0 this gives -1, which MudaZoom() ignores.
            nivel = zoom_ - 1;
        } else {
            if (zoom_ == 2) return;
            nivel = zoom_ + 1;
        }
        MudaZoom(nivel);
    } else {
        // On the last page the right picture has no page to open. Otherwise a plain click makes
        // its page the current one, as only picture 1 is shown when zoomed.
        if (paginaAtual_ == ContaPaginas(*documento_)) return;
        if (!comShift) {
            ++paginaAtual_;
            MudaZoom(zoom_ + 1);
        }
    }
    if (zoom_ > 0 && largura > 0 && altura > 0) {
        // The click's share of the picture becomes the same share of the scroll range: x = 300 in
        // a 600 pixel picture scrolls halfway.
        scrollH_->setValue(Int16(ponto.x() * T / largura * scrollH_->maximum()));
        scrollV_->setValue(Int16(ponto.y() * T / altura * scrollV_->maximum()));
    }
}

// Moves only the axes whose bar is enabled; a centred axis keeps the position dispoe() gave it. A
// value of 3000 puts the edge at 100 - 3000 twips, -193 pixels.
void VisualizarImpressao::rolou() {
    if (zoom_ == 0) return;
    const QPoint p = picPage1_->pos();
    picPage1_->move(scrollH_->isEnabled() ? Px(100 - scrollH_->value()) : p.x(),
                    scrollV_->isEnabled() ? Px(100 - scrollV_->value()) : p.y());
    RedesenhaPaginas();
}

// Sets zoom_ directly, as the button works only at level 0, where the bars are already hidden.
// dispoe() ends with a redraw, so none is asked for here.
void VisualizarImpressao::mudaPaginas() {
    duasPaginas_ = !duasPaginas_;
    zoom_ = 0;
    btnPages_->setText(duasPaginas_ ? QStringLiteral("Uma Página") : QStringLiteral("Duas Pág."));
    picPage2_->setVisible(duasPaginas_);
    AtualizaBotoes();
    dispoe();
}

// Moves one page even with two shown, so pages 1 and 2 become 2 and 3. The clamp stops at both
// ends of the document.
void VisualizarImpressao::anda(int passo) {
    paginaAtual_ = std::clamp(paginaAtual_ + passo, 1, ContaPaginas(*documento_));
    AtualizaBotoes();
    RedesenhaPaginas();
}

// Returns a factory: the print calls it with the printer and page count, and gets back the
// function it asks whether to go on. `janela` is kept as a bare pointer and must outlive the
// print.
ProgressoDaImpressao ProgressoNaJanela(QWidget* janela, const QString& titulo) {
    return [janela, titulo](const QPrinter& impressora, int paginas) -> std::function<bool()> {
        // The box lives as long as the print asks it, and goes when the print is done.
        auto caixa = std::make_shared<comum::ProgressoImpressao>(janela, titulo, impressora, paginas);
        return [caixa] { return caixa->continua(); };
    };
}

void VisualizarImpressao::imprime() {
    // Cleared first, so ultimaImpressao() tells of the latest run only; the callback below adds
    // each page as it is reported.
    impressas_.clear();
    // The pages print at the rendering scale the area had; printing goes on past a failing page.
    area_.defineEscalaRender(escalaSalva_);
    // The job and a PDF made in place of a printer take the document's name, as the editor's own
    // print does.
    ImprimindoDocumento(
        *documento_, nomeImpressao(), [this](int pagina) { impressas_ << pagina; },
        ProgressoNaJanela(this, nomeImpressao()));
    // The repaint fits the scale to the pictures again, after printing used the area's own.
    RedesenhaPaginas();
}

// Gives back the same value as the finished handler, so it does not matter which of them runs
// first.
void VisualizarImpressao::closeEvent(QCloseEvent* e) {
    area_.defineEscalaRender(escalaSalva_);
    QDialog::closeEvent(e);
}

} // namespace vendas
