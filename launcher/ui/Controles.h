#pragma once
// The small pieces the launcher's window is made of: pictures and click areas that report the
// pointer to the window, and labels that swallow it.
#include "ui/AreaSensivel.h"
#include <QLabel>
#include <QWidget>
#include <functional>

namespace menu {

// The picture menu's click area, shared with the maintenance window.
class AreaSensivel : public comum::AreaSensivel {
public:
    using comum::AreaSensivel::AreaSensivel;
};

// A label over the background that takes the pointer's movement and presses, so the window
// beneath neither clears its highlight nor starts a drag.
class RotuloMudo : public QLabel {
    Q_OBJECT
public:
    explicit RotuloMudo(const QString& texto, QWidget* parent);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// The suite's Verdana 8.25 pt.
QFont FonteVerdana(bool negrito = false);

} // namespace menu
