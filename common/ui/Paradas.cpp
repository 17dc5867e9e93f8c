#include "Paradas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

namespace comum {

bool ParadaVisivel(const QWidget* w) {
    if (!w || !w->isVisible() || !w->isEnabled() || w->width() <= 0 || w->height() <= 0) return false;
    QWidget* janela = w->window();
    const QWidget* topo = janela->childAt(w->mapTo(janela, w->rect().center()));
    if (!topo) return w == janela;
    return topo == w || w->isAncestorOf(topo);
}

bool MoveParadaVisivel(QWidget* janela, bool proxima, const std::function<bool(bool)>& base) {
    // The covered stops are taken out of Tab for this one move and given back after it: whether a
    // box is covered changes with every state of the window.
    QList<QPair<QWidget*, Qt::FocusPolicy>> tiradas;
    const QList<QWidget*> filhos = janela->findChildren<QWidget*>();
    for (QWidget* w : filhos) {
        if (w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled() ||
            w->window() != janela || w->hasFocus())
            continue;
        if (ParadaVisivel(w)) continue;
        tiradas.append({w, w->focusPolicy()});
        w->setFocusPolicy(Qt::NoFocus);
    }
    const bool moveu = base(proxima);
    for (const auto& [w, politica] : tiradas)
        w->setFocusPolicy(politica);
    return moveu;
}

namespace {

// The dialogs and the plain child windows have no common base to move Tab in: the key is caught on
// its way to the box, the covered stops are taken out and the key is delivered again, so the
// window's own move (one that runs through its tabs, say) sees only the stops left. A window on the
// main-window base moves its Tab itself.
class ParadasDosDialogos : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (entregando_ || evento->type() != QEvent::KeyPress || !objeto->isWidgetType()) return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if ((tecla->key() != Qt::Key_Tab && tecla->key() != Qt::Key_Backtab) ||
            (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        QWidget* dialogo = static_cast<QWidget*>(objeto)->window();
        if (!dialogo || dialogo->inherits("comum::JanelaPrincipal")) return false;
        const bool proxima = tecla->key() == Qt::Key_Tab && !(tecla->modifiers() & Qt::ShiftModifier);
        MoveParadaVisivel(dialogo, proxima, [&](bool) {
            entregando_ = true;
            QApplication::sendEvent(objeto, evento);
            entregando_ = false;
            return true;
        });
        return true;
    }

private:
    bool entregando_ = false;
};

} // namespace

void InstalaParadasDosDialogos() {
    static QPointer<ParadasDosDialogos> filtro;
    if (filtro || !qApp) return;
    filtro = new ParadasDosDialogos(qApp);
    qApp->installEventFilter(filtro);
}

} // namespace comum
