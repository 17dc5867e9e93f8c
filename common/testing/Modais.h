#pragma once
// Working a window's modal dialog or pop-up menu from a test: the call that opens it blocks in
// its own event loop, so the answer is queued before the call and runs inside that loop.
//
//   comum::teste::QuandoModal([](QWidget* w) { ... w->close(); });
//   janela.clica("ID_Filtrar");
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace comum::teste {

// Runs `f` on the modal window once it is up, inside its loop.
inline void QuandoModal(const std::function<void(QWidget*)>& f, int tentativas = 50) {
    QTimer::singleShot(0, [f, tentativas] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w && tentativas > 0) return QuandoModal(f, tentativas - 1);
        f(w);
    });
}

// Picks the entry of the pop-up menu that opens next whose text is `texto` (empty: closes it)
// and hands the menu's entries, in order, to `entradas`.
inline void QuandoPopup(const QString& texto, const std::shared_ptr<QStringList>& entradas, int tentativas = 50) {
    QTimer::singleShot(0, [texto, entradas, tentativas] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m && tentativas > 0) return QuandoPopup(texto, entradas, tentativas - 1);
        if (!m) return;
        QAction* escolhida = nullptr;
        for (QAction* a : m->actions()) {
            if (entradas) *entradas << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (!a->isSeparator() && a->text() == texto) escolhida = a;
        }
        m->close();
        if (escolhida) escolhida->trigger();
    });
}

} // namespace comum::teste
