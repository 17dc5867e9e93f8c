/*
 * Remembers the tab last reported, so a change can be told with its predecessor; the first tab
 * added gives mudouAba(0, -1).
 */
#include "Abas.h"

namespace comum {

Abas::Abas(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, [this](int atual) {
        const int anterior = anterior_;
        anterior_ = atual;
        Q_EMIT mudouAba(atual, anterior);
    });
}

} // namespace comum
