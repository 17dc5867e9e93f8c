#pragma once
// The small pieces the launcher's window is made of: pictures and click areas that report the
// pointer to the window, and labels that swallow it.
#include <QLabel>
#include <QWidget>
#include <functional>

namespace menu {

// A picture or click area: reports hover, press and release (with whether the release fell
// inside it) to its owner.
class AreaSensivel : public QLabel {
    Q_OBJECT
public:
    explicit AreaSensivel(QWidget* parent);

Q_SIGNALS:
    void passou();
    void pressionou();
    void soltou(bool dentro);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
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
