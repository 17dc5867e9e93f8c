#pragma once
// Small checks on a form's boxes from a test: how often a list offers an entry, and a box left
// as the user's Tab or click would leave it.
//
//   QCOMPARE(comum::teste::Vezes(d.ComboCidC(), "Lins"), 1);
//   comum::teste::PerdeFoco(d.TextoC(0));
#include "ui/CaixaEntrada.h"
#include <QApplication>
#include <QFocusEvent>
#include <QString>
#include <QWidget>

namespace comum::teste {

// How many entries of the box's list read `texto`.
inline int Vezes(const comum::CaixaEntrada* c, const QString& texto) {
    int n = 0;
    for (int i = 1; i <= c->Quantidade(); ++i)
        n += c->Item(i) == texto;
    return n;
}

// The box receives the focus-out a Tab or a click elsewhere sends it.
inline void PerdeFoco(QWidget* w) {
    QFocusEvent e(QEvent::FocusOut);
    QApplication::sendEvent(w, &e);
}

} // namespace comum::teste
