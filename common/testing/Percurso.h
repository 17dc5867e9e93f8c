#pragma once
// The windows a clerk reaches from a main window: the window itself, then every tool of its command
// bar run once, in browse mode and again while inserting; each modal dialog a tool opens is handed
// over while it is up and then closed, and each window it opens beside the main one is handed over
// and hidden. The services are the fakes (InstalaFalsos), so no box waits for a person.
//
//   comum::teste::PercorreJanelas(principal, "Produtos", [&](QWidget& w, const QString& onde) { ... });
#include "testing/Modais.h"
#include "ui/BarraComandos.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <functional>
#include <memory>

namespace comum::teste {

using VisitaJanela = std::function<void(QWidget& janela, const QString& onde)>;

// Tools the walk leaves alone: they leave the program or the window, write, or print (the marks a
// printed order or cheque gets are writes).
inline bool ComandoForaDoPercurso(const QString& id) {
    static const char* const fora[] = {
        "ID_Sair",      "ID_Fechar",       "ID_Modulo",       "ID_Módulos",    "ID_Gravar",  "ID_Salvar",
        "ID_Excluir",   "ID_Apagar",       "ID_Imprimir",     "ID_Transf_em_", "ID_FazOrc",  "ID_FazPed",
        "ID_Conciliar", "ID_InstalarLogo", "ID_ArquivoMorto", "ID_Incluir",    "ID_Alterar", "ID_Cancelar",
        "ID_Oqueéisto", "ID_Oqueé",        "ID_AbrirModelo",  "ID_Mesclar",
    };
    for (const char* f : fora)
        if (id.startsWith(QString::fromUtf8(f))) return true;
    return false;
}

inline QString NomeDaJanela(const QWidget* w) {
    const QString titulo = w->windowTitle();
    return QString::fromLatin1(w->metaObject()->className()) +
           (titulo.isEmpty() ? QString() : QStringLiteral(" \"") + titulo + QLatin1Char('"'));
}

// Runs the tool `id` of `barra`, handing every window it opens to `visita`.
inline void AbreComando(BarraComandos& barra, const QString& id, const QString& onde, const VisitaJanela& visita) {
    QAction* acao = barra.Acao(id);
    if (!acao || acao->menu() || acao->isSeparator() || !barra.Disponivel(id)) return;
    QSet<QWidget*> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) antes.insert(w);
    // A catcher per run, live until the tool returns; one run may open one dialog after another.
    auto ativo = std::make_shared<bool>(true);
    auto pega = std::make_shared<std::function<void(QWidget*)>>();
    auto vistas = std::make_shared<QSet<QWidget*>>();
    std::weak_ptr<std::function<void(QWidget*)>> fraco = pega;
    *pega = [ativo, fraco, vistas, &visita, onde, id](QWidget* w) {
        if (!*ativo) return;
        // None up yet (the tool may read and draw before it opens one): look again.
        if (w && !vistas->contains(w)) {
            vistas->insert(w);
            visita(*w, onde + QLatin1Char(' ') + id + QStringLiteral(" > ") + NomeDaJanela(w));
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        } else if (w) {
            w->hide(); // a dialog that refused to close
        }
        if (auto p = fraco.lock()) QuandoModal(*p);
    };
    QuandoModal(*pega);
    acao->trigger();
    QApplication::processEvents();
    *ativo = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || antes.contains(w) || qobject_cast<QMenu*>(w) || w->windowType() == Qt::ToolTip ||
            w->windowType() == Qt::Popup)
            continue;
        visita(*w, onde + QLatin1Char(' ') + id + QStringLiteral(" > ") + NomeDaJanela(w));
        // Hidden, not closed: a window built on the main window's base would close the database.
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->hide();
    }
}

// The main window shown at the size of a 1280 x 900 screen and handed over, then every tool of its
// command bar run while browsing and again while inserting (ID_Incluir, undone by ID_Cancelar).
inline void PercorreJanelas(QMainWindow& principal, const QString& programa, const VisitaJanela& visita) {
    principal.resize(1280, 860);
    principal.show();
    (void)QTest::qWaitForWindowExposed(&principal);
    visita(principal, programa);
    auto* barra = principal.findChild<BarraComandos*>(QString(), Qt::FindDirectChildrenOnly);
    if (!barra) return;
    const QStringList ids = barra->Ids();
    for (const QString& id : ids)
        if (!ComandoForaDoPercurso(id)) AbreComando(*barra, id, programa, visita);
    if (!barra->Disponivel(QStringLiteral("ID_Incluir"))) return;
    // Some registers insert in a dialog of their own.
    AbreComando(*barra, QStringLiteral("ID_Incluir"), programa, visita);
    const QString inserindo = programa + QStringLiteral(" ID_Incluir");
    visita(principal, inserindo);
    for (const QString& id : ids)
        if (!ComandoForaDoPercurso(id)) AbreComando(*barra, id, inserindo, visita);
    AbreComando(*barra, QStringLiteral("ID_Cancelar"), inserindo, visita);
}

} // namespace comum::teste
