#pragma once
// The Tab order of a window as the clerk walks it: from the first stop, Tab after Tab until the
// focus comes back or stays, each stop judged as the user sees it.
//
//   const QStringList ruins = comum::teste::ParadasRuins(*janela);
//   QVERIFY2(ruins.isEmpty(), qPrintable(ruins.join('\n')));
#include "ui/Paradas.h"
#include <QApplication>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace comum::teste {

// The widget's name with its parents' ("Linhas/Moldura/TextoL0"), for the report.
inline QString CaminhoDe(const QWidget* w) {
    QStringList partes;
    for (const QObject* o = w; o && o != w->window(); o = o->parent())
        partes.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName());
    return partes.join(QLatin1Char('/'));
}

// Why the clerk cannot use the stop; empty when the stop is a good one.
inline QString DefeitoDaParada(const QWidget* w) {
    if (!w->isVisible()) return QStringLiteral("hidden");
    if (!w->isEnabled()) return QStringLiteral("disabled");
    if (!comum::ParadaVisivel(w)) {
        QWidget* janela = w->window();
        const QWidget* topo = janela->childAt(w->mapTo(janela, w->rect().center()));
        return QStringLiteral("under ") + (topo ? CaminhoDe(topo) : QStringLiteral("nothing (cut off)"));
    }
    return {};
}

// The stops the Tab walk of `janela` meets that are hidden, disabled or under another box, each as
// "path: defect"; `contexto` goes in front of each (the mode walked).
inline QStringList ParadasRuins(QWidget& janela, const QString& contexto = {}, int limite = 200) {
    QStringList ruins;
    janela.activateWindow();
    QWidget* primeira = QApplication::focusWidget();
    if (!primeira || primeira->window() != &janela) {
        // No stop yet: the first one Tab gives from the window.
        janela.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&janela, Qt::Key_Tab);
        primeira = QApplication::focusWidget();
    }
    QSet<const QWidget*> vistas;
    QWidget* atual = primeira;
    for (int i = 0; i < limite && atual && atual->window() == &janela; ++i) {
        if (vistas.contains(atual)) break;
        vistas.insert(atual);
        if (const QString defeito = DefeitoDaParada(atual); !defeito.isEmpty())
            ruins.append(contexto + QStringLiteral(": ") + CaminhoDe(atual) + QStringLiteral(" ") + defeito);
        QTest::keyClick(atual, Qt::Key_Tab);
        QWidget* seguinte = QApplication::focusWidget();
        // A control that keeps Tab for itself (a grid, a list) ends the walk there.
        if (seguinte == atual) break;
        atual = seguinte;
    }
    return ruins;
}

} // namespace comum::teste
