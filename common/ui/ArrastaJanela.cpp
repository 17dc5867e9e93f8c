/*
 * Moves a window from presses on the parts given to Pega, by filtering their mouse events. A press
 * either hands the move to the platform or starts a manual drag, which later moves follow and a
 * release ends.
 */
#include "ArrastaJanela.h"
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace comum {

ArrastaJanela::ArrastaJanela(QWidget* janela, bool qualquerBotao)
    : QObject(janela), janela_(janela), qualquerBotao_(qualquerBotao) {}

void ArrastaJanela::Pega(QWidget* parte) {
    parte->installEventFilter(this);
}

bool ArrastaJanela::eventFilter(QObject*, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(evento);
        if (m->button() != Qt::LeftButton && !qualquerBotao_) return false;
        // When the platform takes the move, arrastando_ stays false, so the manual branch does not
        // move the window as well.
        if (QWindow* w = janela_->windowHandle(); w && m->button() == Qt::LeftButton && w->startSystemMove())
            return true;
        arrastando_ = true;
        // Keeps the grip point: pointer (500, 300) on a frame at (450, 280) stores (50, 20), so a
        // pointer at (510, 300) puts the frame at (460, 280).
        arrasto_ = m->globalPosition().toPoint() - janela_->frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (!arrastando_) return false;
        janela_->move(static_cast<QMouseEvent*>(evento)->globalPosition().toPoint() - arrasto_);
        return true;
    case QEvent::MouseButtonRelease:
        if (!arrastando_) return false;
        arrastando_ = false;
        return true;
    default:
        return false;
    }
}

} // namespace comum
