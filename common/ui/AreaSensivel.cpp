/*
 * Turns a label's mouse events into signals, accepting them so they go no further. Tracking must
 * stay on: passou needs a move with no button held, which Qt otherwise does not deliver.
 */
#include "AreaSensivel.h"
#include <QMouseEvent>

namespace comum {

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
    // Qt sends the release to the widget that was pressed even when the pointer has left it, hence
    // the test against rect().
    Q_EMIT soltou(rect().contains(e->position().toPoint()));
}

} // namespace comum
