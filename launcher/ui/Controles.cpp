#include "Controles.h"
#include <QMouseEvent>

namespace menu {

AreaSensivel::AreaSensivel(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
}

void AreaSensivel::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() == Qt::NoButton) Q_EMIT passou();
    e->accept();
}

void AreaSensivel::mousePressEvent(QMouseEvent* e) {
    e->accept();
    Q_EMIT pressionou();
}

void AreaSensivel::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    Q_EMIT soltou(rect().contains(e->position().toPoint()));
}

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
