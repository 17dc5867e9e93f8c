/*
 * Mouse tracking delivers moves to the label even with no button held, and accepting each event
 * stops Qt from passing it on to the parent window.
 */
#include "Controles.h"
#include <QMouseEvent>

namespace menu {

RotuloMudo::RotuloMudo(const QString& texto, QWidget* parent) : QLabel(texto, parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void RotuloMudo::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
}
void RotuloMudo::mousePressEvent(QMouseEvent* e) {
    e->accept();
}
void RotuloMudo::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
}

QFont FonteVerdana(bool negrito) {
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    f.setBold(negrito);
    return f;
}

} // namespace menu
