#pragma once
// The Tab order of a window as the clerk walks it: from the first stop, Tab after Tab until the
// focus comes back or stays, each stop judged as the user sees it.
//
//   const QStringList ruins = comum::teste::ParadasRuins(*janela);
//   QVERIFY2(ruins.isEmpty(), qPrintable(ruins.join('\n')));
#include "ui/BarraComandos.h"
#include "ui/Paradas.h"
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

namespace comum::teste {

// The widget's name with its parents' ("Linhas/Moldura/TextoL0"), for the report.
inline QString CaminhoDe(const QWidget* w) {
    QStringList partes;
    for (const QObject* o = w; o && o != w->window(); o = o->parent())
        partes.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName());
    return partes.join(QLatin1Char('/'));
}

// A box of plain text lines: Tab must leave it (a document editor of rich text keeps its tabs).
inline bool CaixaDeLinhas(const QWidget* w) {
    if (qobject_cast<const QPlainTextEdit*>(w)) return true;
    const auto* texto = qobject_cast<const QTextEdit*>(w);
    return texto && !texto->acceptRichText();
}

// A list or grid without rows that holds the focus looks no different from one that does not: the
// clerk cannot see where the focus went.
inline bool FocoInvisivel(QWidget* w) {
    const auto* vista = qobject_cast<const QAbstractItemView*>(w);
    if (!vista || !vista->model() || vista->model()->rowCount(vista->rootIndex()) > 0 || !w->hasFocus()) return false;
    const QImage comFoco = w->grab().toImage();
    w->clearFocus();
    const QImage semFoco = w->grab().toImage();
    w->setFocus(Qt::TabFocusReason);
    return comFoco == semFoco;
}

// Why the clerk cannot use the stop; empty when the stop is a good one.
inline QString DefeitoDaParada(QWidget* w) {
    if (!w->isVisible()) return QStringLiteral("hidden");
    if (!w->isEnabled()) return QStringLiteral("disabled");
    if (FocoInvisivel(w)) return QStringLiteral("an empty list, the focus on it unseen");
    if (!comum::ParadaVisivel(w)) {
        QWidget* janela = w->window();
        const QWidget* topo = janela->childAt(w->mapTo(janela, w->rect().center()));
        return QStringLiteral("under ") + (topo ? CaminhoDe(topo) : QStringLiteral("nothing (cut off)"));
    }
    return {};
}

// The stops the Tab walk of `janela` meets that are hidden, disabled or under another box, each as
// "context: path defect", the context being the register and state walked.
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
        // A grid that moves Tab along its cells is left as the window's own order leaves it; a
        // box of text lines must let Tab go, as the clerk has no other key to leave it.
        if (QApplication::focusWidget() == atual) {
            if (CaixaDeLinhas(atual))
                ruins.append(contexto + QStringLiteral(": ") + CaminhoDe(atual) + QStringLiteral(" keeps Tab"));
            QTest::keyClick(&janela, Qt::Key_Tab);
        }
        QWidget* seguinte = QApplication::focusWidget();
        if (seguinte == atual) break;
        atual = seguinte;
    }
    return ruins;
}

// The walk above in each state of a record window: browse, then every edit its tools offer
// (ID_Incluir, ID_Alterar), each cancelled after its walk. The window is shown at the size of a
// 1280 x 900 screen, so the boxes lie as the clerk sees them.
inline QStringList ParadasDoRegistro(QWidget& w, comum::BarraComandos& menu, const QString& registro) {
    if (!w.isVisible()) {
        w.resize(1280, 860);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w)) return {QStringLiteral("the window was not shown")};
    }
    const auto clica = [&menu](const char* id) {
        if (!menu.Disponivel(QLatin1String(id))) return false;
        menu.Acao(QLatin1String(id))->trigger();
        QApplication::processEvents();
        return true;
    };
    // Each page of every tab control shown, as the clerk turns to it.
    const auto percorre = [&w](const QString& contexto) {
        QStringList r = ParadasRuins(w, contexto);
        for (QTabWidget* pasta : w.findChildren<QTabWidget*>()) {
            if (!pasta->isVisible()) continue;
            const int antes = pasta->currentIndex();
            for (int aba = 0; aba < pasta->count(); ++aba) {
                if (!pasta->isTabEnabled(aba)) continue;
                pasta->setCurrentIndex(aba);
                QApplication::processEvents();
                if (QWidget* pagina = pasta->widget(aba);
                    QApplication::focusWidget() == nullptr || !pagina->isAncestorOf(QApplication::focusWidget()))
                    pagina->setFocus(Qt::TabFocusReason);
                r << ParadasRuins(w, contexto + QStringLiteral(" aba ") + pasta->tabText(aba));
            }
            pasta->setCurrentIndex(antes);
        }
        return r;
    };
    QStringList ruins = percorre(registro + QStringLiteral(" Visualizar"));
    for (const char* estado : {"ID_Incluir", "ID_Alterar"}) {
        if (!clica(estado)) continue;
        ruins << percorre(registro + QLatin1Char(' ') + QLatin1String(estado));
        clica("ID_Cancelar");
    }
    return ruins;
}

// The registers of the window, found from its "Visualizar" menu (the two-state tools there, each
// a register or view the window shows), each walked as above; a window without them is walked as
// it opened.
inline QStringList ParadasDosEstados(QWidget& w, comum::BarraComandos& menu) {
    QStringList registros;
    if (QAction* visualizar = menu.Acao(QStringLiteral("ID_Visualizar")); visualizar && visualizar->menu())
        for (const QString& id : menu.Ids())
            if (QAction* a = menu.Acao(id); a && a->isCheckable() && visualizar->menu()->actions().contains(a))
                registros << id;
    if (registros.isEmpty()) return ParadasDoRegistro(w, menu, {});
    QStringList ruins;
    for (const QString& id : std::as_const(registros)) {
        if (!menu.Disponivel(id)) continue;
        if (!menu.Estado(id)) menu.DefineEstado(id, true);
        QApplication::processEvents();
        ruins << ParadasDoRegistro(w, menu, id);
    }
    return ruins;
}

} // namespace comum::teste
