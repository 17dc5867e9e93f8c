#pragma once
// The document editor's text area: a QTextEdit that shows its document as pages (page size,
// margins, page breaks, the logo decoration) at a zoom, drawn by the one page renderer.
// Mouse and caret work in page coordinates whatever the zoom.
#include "reports/UnidadesEditor.h"
#include <QTextEdit>
#include <QTimer>

namespace vendas {

class VistaPaginas : public QTextEdit {
    Q_OBJECT
public:
    explicit VistaPaginas(QWidget* parent = nullptr);

    // The page record of the document (size and margins in twips), applied at once.
    void definePagina(const RegistroPagina& pagina);
    RegistroPagina pagina() const;

    // Zoom in percent (10 to 400; others are brought into that range).
    void defineZoom(int porcento);
    int zoom() const { return zoom_; }

    // The company logo on every page (page decoration), and its picture.
    void defineLogo(bool ligado);
    bool comLogo() const;
    void defineCaminhoLogo(const QString& caminho);

    // Rendering scale in percent that the print preview sets and restores.
    int escalaRender() const { return escalaRender_; }
    void defineEscalaRender(int porcento) { escalaRender_ = porcento; }

    // Pages of the current text, and the caret's page, line within the page and column (from 1).
    int paginas() const;
    int paginaAtual() const;
    int linhaAtual() const;
    int colunaAtual() const;

    // A new empty document with the editor's defaults (A4, "Tahoma" 12, logo off).
    void novoDocumento();

    // Between the viewport's pixels and the document's layout units.
    QPointF paraDocumento(const QPointF& pontoVista) const;
    QPointF paraVista(const QPointF& pontoDocumento) const;
    // The caret's rectangle in viewport pixels.
    QRect retanguloCursor() const;
    // Scrolls the caret into view (ensureCursorVisible() comes here too).
    void mostraCursor();
    // A cursor at the character under a viewport point (QTextEdit::cursorForPosition ignores the zoom).
    QTextCursor cursorNaPosicao(const QPoint& pontoVista) const;

Q_SIGNALS:
    // The caret moved or the text changed: page, line and column for the status bar.
    void posicaoMudou(int pagina, int linha, int coluna);
    void paginasMudaram(int paginas);
    void zoomMudou(int porcento);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery consulta) const override;

private Q_SLOTS:
    void pedeVisibilidade(const QRectF& retangulo);

private:
    double escala() const;  // viewport pixels per layout unit
    double origemX() const; // the pages' left edge in zoomed content pixels
    void ajustaBarras();
    void ligaDocumento();
    void avisaPosicao();

    QTextDocument* ligado_ = nullptr; // the document whose signals are connected
    int zoom_ = 100;
    int escalaRender_ = 100;
    int paginasVistas_ = 1;
    bool cursorVisivel_ = true;
    QTimer pisca_;
};

// The page command on the area: its measures through the page dialog and back.
void FormatandoPagina(VistaPaginas& area, const std::function<void(RegistroPagina&)>& dialogoPagina);

} // namespace vendas
