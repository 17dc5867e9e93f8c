#pragma once
// A picture or click area of a picture menu: reports hover, press and release (with whether the
// release fell inside it) to the window that owns it.
#include <QLabel>

namespace comum {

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

} // namespace comum
