#include "Paradas.h"

#include <QList>
#include <QPair>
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

} // namespace comum
