/*
 * Lays a QTextDocument out in pages, draws single pages onto a painter and prints page ranges. The
 * page record, logo switch and logo path are kept as properties on the document, so the drawing
 * and printing functions read them from there and need no other state. Layout is pulled back to
 * the record before pages are counted, located or drawn, because that record, not the document's
 * current page size, decides. Printing runs from the dialog or PDF choice to a page range, then to
 * a flat list of pages, and the page drawing used for a view also draws the sheets.
 */
#include "reports/PaginasTexto.h"
#include "core/Servicos.h"
#include "reports/Documento.h"
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QVariant>
#include <algorithm>

namespace vendas {

namespace {

// Setters and getters below must share these keys: an unknown property reads as an empty value,
// not as an error.
const char* const PropriedadePagina = "RegistroPagina";
const char* const PropriedadeLogo = "ComLogo";
const char* const PropriedadeCaminhoLogo = "CaminhoLogo";

// The logo picture, read once per file and change.
QImage ImagemLogo(const QString& caminho) {
    // One picture is kept for all documents; another path or a changed modification time replaces
    // it. A failed read is kept too, as a null image, until the path or the time changes.
    static QString ultimo;
    static QDateTime quando;
    static QImage imagem;
    if (caminho.isEmpty()) return {};
    const QFileInfo info(caminho);
    if (caminho != ultimo || info.lastModified() != quando) {
        ultimo = caminho;
        quando = info.lastModified();
        QImageReader leitor(caminho);
        // The format comes from the file's content, so a picture with the wrong extension still
        // loads.
        leitor.setDecideFormatFromContent(true);
        imagem = leitor.read();
    }
    return imagem;
}

// A picture's size in twips: its own resolution, or 96 dots per inch when it gives none.
QSizeF TamanhoTwips(const QImage& img) {
    // Dots per metre times 0.0254 gives dots per inch. A picture 300 pixels wide at 96 dpi
    // measures 300 * 1440 / 96 = 4500 twips.
    const double dpiX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() * 0.0254 : 96.0;
    return {img.width() * 1440.0 / dpiX, img.height() * 1440.0 / dpiY};
}

// A double line is two strokes whose centres lie one thickness either side of the given line,
// leaving a gap of one thickness: 3 thicknesses in all. vertical picks the axis of that shift. The
// flat cap ends strokes exactly at their end points, so they don't overshoot the frame's corners.
void DesenhaLinha(QPainter& p, const QLineF& l, double largura, bool dupla, bool vertical) {
    QPen caneta(Qt::black, largura);
    caneta.setCapStyle(Qt::FlatCap);
    p.setPen(caneta);
    if (!dupla) {
        p.drawLine(l);
        return;
    }
    const QPointF d = vertical ? QPointF(largura, 0) : QPointF(0, largura);
    p.drawLine(l.translated(-d));
    p.drawLine(l.translated(d));
}

// The frame lines of the paragraphs that lie on the visible part (document units).
void DesenhaContornos(QTextDocument& doc, QPainter& p, const QRectF& area) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const QTextFrameFormat raiz = doc.rootFrame()->frameFormat();
    const double larguraPagina = doc.pageSize().width();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        const int valor = f.intProperty(ContornoValor);
        // The double and connected flags alone draw nothing; a side or the tab flag must be set.
        if (!(valor & (ContornoEsquerda | ContornoDireita | ContornoTopo | ContornoBase | ContornoTabulador))) continue;
        const QRectF r = layout->blockBoundingRect(b);
        // The frame lines lie in the margins above and below the block, so the test includes them;
        // otherwise a frame reaching onto this page from a block just outside it would be lost.
        if (!r.adjusted(0, -f.topMargin(), 0, f.bottomMargin()).intersects(area)) continue;
        const double largura = std::max(1.0, TwipsParaUnidades(f.intProperty(ContornoEspessura)));
        const double distancia = TwipsParaUnidades(f.intProperty(ContornoDistancia));
        const bool dupla = valor & ContornoDuplo;
        // Paragraphs in tables keep to their cell; the others span the text width. A hanging first
        // line stays inside the frame too.
        const double recuo = std::min(f.leftMargin(), f.leftMargin() + f.textIndent());
        // With a left margin of 40 and a first-line indent of -20, recuo is 20 and the frame
        // starts at the hanging line; with an indent of +10 it stays 40.
        double esquerda = r.left() + recuo - distancia;
        double direita = r.right() - f.rightMargin() + distancia;
        if (!b.textList() && !QTextCursor(b).currentTable()) {
            esquerda = raiz.leftMargin() + recuo - distancia;
            direita = larguraPagina - raiz.rightMargin() - f.rightMargin() + distancia;
        }
        // The block's rectangle is its lines alone: the lines of the frame go into the room its
        // margins make above and below them.
        double topo = r.top() - distancia;
        double base = r.bottom() + distancia;
        // Connected frames: one paragraph's frame runs into the next one's.
        const QTextBlock antes = b.previous();
        const QTextBlock depois = b.next();
        // Neighbours join only when their whole flag values are equal. Of three connected
        // paragraphs with the same value, the first draws the top line, the last the bottom line,
        // and the middle one just its sides.
        const bool ligadoAntes =
            (valor & ContornoConectado) && antes.isValid() && antes.blockFormat().intProperty(ContornoValor) == valor;
        const bool ligadoDepois =
            (valor & ContornoConectado) && depois.isValid() && depois.blockFormat().intProperty(ContornoValor) == valor;
        // The horizontal lines are drawn before topo and base are moved for the sides below.
        if ((valor & ContornoTopo) && !ligadoAntes)
            DesenhaLinha(p, {esquerda, topo, direita, topo}, largura, dupla, false);
        if ((valor & ContornoBase) && !ligadoDepois)
            DesenhaLinha(p, {esquerda, base, direita, base}, largura, dupla, false);
        // The sides of connected frames run on across the room between them.
        if (ligadoAntes) topo = layout->blockBoundingRect(antes).bottom();
        if (ligadoDepois) base = layout->blockBoundingRect(depois).top();
        if (valor & ContornoEsquerda) DesenhaLinha(p, {esquerda, topo, esquerda, base}, largura, dupla, true);
        if (valor & ContornoDireita) DesenhaLinha(p, {direita, topo, direita, base}, largura, dupla, true);
        // Tab lines are single strokes even in a double frame, and run as high as the sides.
        if (valor & ContornoTabulador) {
            const double x0 = raiz.leftMargin() + InicioPrimeiraLinha(f);
            for (const QTextOption::Tab& t : f.tabPositions())
                if (t.position > 0)
                    DesenhaLinha(p, {x0 + t.position, topo, x0 + t.position, base}, largura, false, true);
        }
    }
}

} // namespace

namespace {

// The page in layout units; margins that leave no room for text are brought within the page.
struct Medidas {
    QSizeF tamanho;
    double l, r, t, b;
};

// The left margin may take 90 % of the width and the right one what is left up to 95 %, so at
// least 5 % stays for text; top and bottom work alike. On a width of 1000, margins of 700 and 400
// become 700 and 250. The minimum of 1 keeps the page size from being zero.
Medidas MedidasDe(const RegistroPagina& pagina) {
    Medidas m;
    const double w = std::max(1.0, TwipsParaUnidades(pagina.PageWidth));
    const double h = std::max(1.0, TwipsParaUnidades(pagina.PageHeight));
    m.tamanho = QSizeF(w, h);
    m.l = std::clamp(TwipsParaUnidades(pagina.PageMarginL), 0.0, w * 0.9);
    m.r = std::clamp(TwipsParaUnidades(pagina.PageMarginR), 0.0, std::max(0.0, w * 0.95 - m.l));
    m.t = std::clamp(TwipsParaUnidades(pagina.PageMarginT), 0.0, h * 0.9);
    m.b = std::clamp(TwipsParaUnidades(pagina.PageMarginB), 0.0, std::max(0.0, h * 0.95 - m.t));
    return m;
}

// The guard is shared by all documents: a call made while another is under way returns at once,
// and the outer call finishes the work. Without it, a listener that counts pages would come back
// here through GaranteLayout before the new margins are in place.
void AplicaMedidas(QTextDocument& documento, const Medidas& m) {
    // The frame change tells the document's listeners, which may ask for the page count here.
    static bool aplicando = false;
    if (aplicando) return;
    aplicando = true;
    documento.setPageSize(m.tamanho);
    QTextFrameFormat f = documento.rootFrame()->frameFormat();
    // Setting a frame format counts as a change to the document, so it is skipped when the margins
    // already match.
    if (f.leftMargin() != m.l || f.rightMargin() != m.r || f.topMargin() != m.t || f.bottomMargin() != m.b) {
        f.setLeftMargin(m.l);
        f.setRightMargin(m.r);
        f.setTopMargin(m.t);
        f.setBottomMargin(m.b);
        documento.rootFrame()->setFrameFormat(f);
    }
    aplicando = false;
}

} // namespace

// The record is stored before it is applied, so a listener woken by the layout change already
// reads the new page.
void DefinePagina(QTextDocument& documento, const RegistroPagina& pagina) {
    documento.setProperty(PropriedadePagina, pagina.bytes());
    AplicaMedidas(documento, MedidasDe(pagina));
}

RegistroPagina PaginaDe(const QTextDocument& documento) {
    const auto r = RegistroPagina::DeBytes(documento.property(PropriedadePagina).toByteArray());
    return r ? *r : PaginaPadrao();
}

// Changes the property alone: the logo takes no part in the layout, so page breaks stay where they
// are.
void DefineLogo(QTextDocument& documento, bool ligado) {
    documento.setProperty(PropriedadeLogo, ligado);
}

bool ComLogo(const QTextDocument& documento) {
    return documento.property(PropriedadeLogo).toBool();
}

void DefineCaminhoLogo(QTextDocument& documento, const QString& caminho) {
    documento.setProperty(PropriedadeCaminhoLogo, caminho);
}

QString CaminhoLogoDe(const QTextDocument& documento) {
    return documento.property(PropriedadeCaminhoLogo).toString();
}

// Leaves a logo path already set untouched; just the switch is turned off.
void PreparaDocumento(QTextDocument& documento) {
    documento.setUseDesignMetrics(true);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPointSizeF(12);
    documento.setDefaultFont(fonte);
    DefinePagina(documento, PaginaPadrao());
    DefineLogo(documento, false);
}

namespace {

// A clear() or an editing widget may have reset the page size or the root frame's margins:
// they are put back from the record the document carries.
void GaranteLayout(QTextDocument& documento) {
    // The expected values come from the same calculation that set them, so an exact comparison
    // holds and an unchanged document isn't laid out again on each call.
    const Medidas m = MedidasDe(PaginaDe(documento));
    const QTextFrameFormat f = documento.rootFrame()->frameFormat();
    if (documento.pageSize() != m.tamanho || f.leftMargin() != m.l || f.rightMargin() != m.r || f.topMargin() != m.t ||
        f.bottomMargin() != m.b)
        AplicaMedidas(documento, m);
}

} // namespace

int ContaPaginas(QTextDocument& documento) {
    GaranteLayout(documento);
    return std::max(1, documento.pageCount());
}

QSizeF TamanhoPaginaTwips(const QTextDocument& documento) {
    const RegistroPagina r = PaginaDe(documento);
    return {double(r.PageWidth), double(r.PageHeight)};
}

// Takes the page from the vertical middle of the character's line: with pages 1000 high, a middle
// at 2350 gives 2350 / 1000 + 1 = page 3. A position outside the document gives page 1; without a
// valid line the top of the block is used.
int PaginaDaPosicao(QTextDocument& documento, int posicao) {
    GaranteLayout(documento);
    const double h = documento.pageSize().height();
    if (h <= 0) return 1;
    const QTextBlock b = documento.findBlock(posicao);
    if (!b.isValid()) return 1;
    double y = documento.documentLayout()->blockBoundingRect(b).top();
    if (const QTextLayout* l = b.layout()) {
        const QTextLine linha = l->lineForTextPosition(posicao - b.position());
        if (linha.isValid()) y += linha.y() + linha.height() / 2;
    }
    return std::max(1, int(y / h) + 1);
}

void DesenhaPagina(QTextDocument& documento, QPainter& painter, int pagina, double escala) {
    QAbstractTextDocumentLayout::PaintContext contexto;
    // Text without a colour of its own prints black whatever the application's palette, which may
    // be a dark theme.
    contexto.palette.setColor(QPalette::Text, Qt::black);
    DesenhaPagina(documento, painter, pagina, escala, contexto);
}

void DesenhaPagina(QTextDocument& documento, QPainter& painter, int pagina, double escala,
                   QAbstractTextDocumentLayout::PaintContext contexto) {
    // Called for its side effect: it restores the page layout that the strip arithmetic below
    // relies on.
    ContaPaginas(documento);
    const QSizeF twips = TamanhoPaginaTwips(documento);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF papel(0, 0, twips.width() * escala, twips.height() * escala);
    // Intersecting keeps a clip the caller has set, such as the part of a view being repainted.
    painter.setClipRect(papel, Qt::IntersectClip);
    painter.fillRect(papel, Qt::white);
    // The logo lies on the paper under the text, so text running over it stays readable.
    if (ComLogo(documento)) {
        const QImage logo = ImagemLogo(CaminhoLogoDe(documento));
        if (!logo.isNull()) {
            // At 45 %, a picture of 4500 twips is drawn 2025 twips wide.
            const QSizeF t = TamanhoTwips(logo) * (EscalaLogo / 100.0);
            painter.drawImage(QRectF(LogoX * escala, LogoY * escala, t.width() * escala, t.height() * escala), logo);
        }
    }

    const QSizeF tamanho = documento.pageSize();
    // Paper and logo are placed in twips times escala; from here on the painter works in layout
    // units, hence the second save and restore.
    const double fator = escala * TwipsPorUnidadeTexto;
    painter.save();
    painter.scale(fator, fator);
    // The layout is one tall column, and page n is the strip starting at (n - 1) page heights:
    // page 3 with pages 1000 high shows 2000 to 3000. The translation brings that strip to the
    // origin, and the clip cuts off what belongs to its neighbours.
    const QRectF area(0, (pagina - 1) * tamanho.height(), tamanho.width(), tamanho.height());
    painter.translate(0, -area.top());
    painter.setClipRect(area, Qt::IntersectClip);
    contexto.clip = area;
    documento.documentLayout()->draw(&painter, contexto);
    DesenhaContornos(documento, painter, area);
    painter.restore();

    painter.restore();
}

// Empty when copias is below 1 or ultima comes before primeira, which ImprimePaginas answers with
// false.
QList<int> OrdemDasPaginas(int primeira, int ultima, int copias) {
    QList<int> ordem;
    for (int c = 0; c < copias; ++c)
        for (int p = primeira; p <= ultima; ++p)
            ordem << p;
    return ordem;
}

bool ImprimePaginas(QTextDocument& documento, QPagedPaintDevice& dispositivo, const QList<int>& ordem,
                    const std::function<void(int)>& impressa, const std::function<bool()>& continua) {
    if (ordem.isEmpty()) return false;
    const QSizeF twips = TamanhoPaginaTwips(documento);
    // A page wider than high is the paper turned: the paper is named upright, then turned.
    const bool deitada = twips.width() > twips.height();
    // A page of 15840 x 12240 twips is named as 8.5 x 11 inch paper, then turned to landscape.
    const QSizeF papel = deitada ? twips.transposed() : twips;
    dispositivo.setPageSize(QPageSize(QSizeF(papel.width() / 1440.0, papel.height() / 1440.0), QPageSize::Inch,
                                      QString(), QPageSize::FuzzyMatch));
    dispositivo.setPageOrientation(deitada ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The document's own margins are already part of the drawn page, so the device must add none
    // and start at the paper's corner.
    dispositivo.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (auto* impressora = dynamic_cast<QPrinter*>(&dispositivo)) impressora->setFullPage(true);
    return comum::ImprimeInteiro(dispositivo, [&](QPainter& p) {
        // Device dots per twip: at 600 dpi, 1440 twips cover 600 dots. The horizontal resolution
        // serves both directions.
        const double escala = dispositivo.logicalDpiX() / 1440.0;
        for (qsizetype i = 0; i < ordem.size(); ++i) {
            // Asked before newPage, so a stop doesn't start another sheet.
            if (continua && !continua()) return comum::FimDaImpressao::Parada;
            if (i > 0 && !dispositivo.newPage()) return comum::FimDaImpressao::Falhou;
            DesenhaPagina(documento, p, ordem[i], escala);
            if (impressa) impressa(ordem[i]);
        }
        return comum::FimDaImpressao::Inteira;
    });
}

bool ImprimeNaImpressora(QTextDocument& documento, QPrinter& impressora, const std::function<void(int)>& impressa,
                         const ProgressoDaImpressao& progresso) {
    const int paginas = ContaPaginas(documento);
    int primeira = 1;
    int ultima = paginas;
    // In a document of 10 pages, 8 to 20 becomes 8 to 10, 5 to 2 becomes page 5 alone, and a start
    // without an end runs to the last page.
    if (impressora.printRange() == QPrinter::PageRange && impressora.fromPage() > 0) {
        primeira = std::clamp(impressora.fromPage(), 1, paginas);
        ultima = std::clamp(impressora.toPage() > 0 ? impressora.toPage() : paginas, primeira, paginas);
    }
    // A printer that makes copies itself gets the range once; otherwise the pages are repeated in
    // the list.
    const int copias = impressora.supportsMultipleCopies() ? 1 : std::max(1, impressora.copyCount());
    const QList<int> ordem = OrdemDasPaginas(primeira, ultima, copias);
    // progresso is called once, with the sheet total including repeated copies, and the function
    // it returns is asked before each sheet. Without it nothing can stop the print.
    return ImprimePaginas(documento, impressora, ordem, impressa,
                          progresso ? progresso(impressora, int(ordem.size())) : std::function<bool()>());
}

bool ImprimindoDocumento(QTextDocument& documento, const QString& titulo, const std::function<void(int)>& impressa,
                         const ProgressoDaImpressao& progresso) {
    const comum::Servicos& s = comum::servicos();
    const int paginas = ContaPaginas(documento);
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(titulo);
    impressora.setCopyCount(1);
    // Copies come out whole, one after the other (2, 3, 2, 3), also when the printer makes them.
    impressora.setCollateCopies(true);
    // Set before the dialog so that it opens with the real page count as its range.
    impressora.setFromTo(1, paginas);
    if (s.impressoras && !s.impressoras->existeAlguma()) {
        // No printer installed: the pages go to a PDF file the user names.
        QString arquivo = s.arquivos->escolheParaGravar(QStringLiteral("Imprimir em arquivo PDF"),
                                                        QDir::home().filePath(titulo + QStringLiteral(".pdf")),
                                                        QStringLiteral("Arquivos PDF (*.pdf)"));
        // Cancelling here or in the dialog returns without a message, unlike a failed print.
        if (arquivo.isEmpty()) return false;
        // A name such as "ordem.v2" becomes "ordem.v2.pdf", while "ORDEM.PDF" is kept.
        if (QFileInfo(arquivo).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
            arquivo += QStringLiteral(".pdf");
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivo);
        // Makes ImprimeNaImpressora pass over the range set above and print the whole document.
        impressora.setPrintRange(QPrinter::AllPages);
    } else {
        if (!s.impressao || !s.impressao->escolhe(impressora, titulo)) return false;
    }
    // Lets the closed dialog vanish and the windows repaint before printing occupies this thread.
    QCoreApplication::processEvents();
    const bool ok = ImprimeNaImpressora(documento, impressora, impressa, progresso);
    if (!ok)
        comum::MsgBox(QStringLiteral("Não foi possível imprimir o documento."),
                      comum::vb::OKOnly | comum::vb::Exclamation, titulo);
    return ok;
}

} // namespace vendas
