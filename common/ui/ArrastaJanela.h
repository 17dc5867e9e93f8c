#pragma once
// Dragging a window without a title bar by some of its parts (a panel, a picture): the platform's
// own move where it offers one, else the window follows the pointer until the button is released.
//
//   auto* arrasto = new comum::ArrastaJanela(this);
//   arrasto->Pega(painel);
//   arrasto->Pega(imagem);
#include <QObject>
#include <QPoint>

class QWidget;

namespace comum {

class ArrastaJanela : public QObject {
    Q_OBJECT
public:
    // qualquerBotao: every mouse button drags, not only the left one.
    explicit ArrastaJanela(QWidget* janela, bool qualquerBotao = false);
    // The part's presses drag the window (the part may be the window itself).
    void Pega(QWidget* parte);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* janela_;
    bool qualquerBotao_;
    bool arrastando_ = false;
    QPoint arrasto_;
};

} // namespace comum
