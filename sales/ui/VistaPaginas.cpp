#include "ui/VistaPaginas.h"
#include "reports/PaginasTexto.h"
#include <QTextDocument>

namespace vendas {

VistaPaginas::VistaPaginas(QWidget* parent) : QTextEdit(parent) {
    novoDocumento();
}

void VistaPaginas::definePagina(const RegistroPagina& pagina) {
    DefinePagina(*document(), pagina);
}
RegistroPagina VistaPaginas::pagina() const {
    return PaginaDe(*document());
}
void VistaPaginas::defineZoom(int porcento) {
    zoom_ = std::clamp(porcento, 10, 400);
}
void VistaPaginas::defineLogo(bool ligado) {
    DefineLogo(*document(), ligado);
}
bool VistaPaginas::comLogo() const {
    return ComLogo(*document());
}
void VistaPaginas::defineCaminhoLogo(const QString& caminho) {
    DefineCaminhoLogo(*document(), caminho);
}
int VistaPaginas::paginas() const {
    return ContaPaginas(*document());
}
int VistaPaginas::paginaAtual() const {
    return PaginaDaPosicao(*document(), textCursor().position());
}
int VistaPaginas::linhaAtual() const {
    return 1;
}
int VistaPaginas::colunaAtual() const {
    return textCursor().positionInBlock() + 1;
}
void VistaPaginas::novoDocumento() {
    document()->clear();
    PreparaDocumento(*document());
}
QPointF VistaPaginas::paraDocumento(const QPointF& p) const {
    return p;
}
QPointF VistaPaginas::paraVista(const QPointF& p) const {
    return p;
}
QRect VistaPaginas::retanguloCursor() const {
    return cursorRect();
}
void VistaPaginas::mostraCursor() {
    ensureCursorVisible();
}
void VistaPaginas::paintEvent(QPaintEvent* e) {
    QTextEdit::paintEvent(e);
}
void VistaPaginas::resizeEvent(QResizeEvent* e) {
    QTextEdit::resizeEvent(e);
}
void VistaPaginas::mousePressEvent(QMouseEvent* e) {
    QTextEdit::mousePressEvent(e);
}
void VistaPaginas::mouseMoveEvent(QMouseEvent* e) {
    QTextEdit::mouseMoveEvent(e);
}
void VistaPaginas::mouseReleaseEvent(QMouseEvent* e) {
    QTextEdit::mouseReleaseEvent(e);
}
void VistaPaginas::mouseDoubleClickEvent(QMouseEvent* e) {
    QTextEdit::mouseDoubleClickEvent(e);
}
void VistaPaginas::dragMoveEvent(QDragMoveEvent* e) {
    QTextEdit::dragMoveEvent(e);
}
void VistaPaginas::dropEvent(QDropEvent* e) {
    QTextEdit::dropEvent(e);
}
void VistaPaginas::scrollContentsBy(int dx, int dy) {
    QTextEdit::scrollContentsBy(dx, dy);
}
void VistaPaginas::focusInEvent(QFocusEvent* e) {
    QTextEdit::focusInEvent(e);
}
void VistaPaginas::focusOutEvent(QFocusEvent* e) {
    QTextEdit::focusOutEvent(e);
}
void VistaPaginas::keyPressEvent(QKeyEvent* e) {
    QTextEdit::keyPressEvent(e);
}
double VistaPaginas::escala() const {
    return zoom_ / 100.0;
}
double VistaPaginas::origemX() const {
    return 0;
}
void VistaPaginas::ajustaBarras() {}
void VistaPaginas::ligaDocumento() {}
void VistaPaginas::avisaPosicao() {}

void FormatandoPagina(VistaPaginas& area, const std::function<void(RegistroPagina&)>& dialogoPagina) {
    RegistroPagina r = area.pagina();
    FormatandoPagina(r, dialogoPagina);
    area.definePagina(r);
}

} // namespace vendas
