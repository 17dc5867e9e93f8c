/*
 * Builds a main window's bands, menus and tools from a table of rows, then drives and reports them
 * by text id. The constructor creates the objects with cria and afterwards places them with
 * coloca. Rows that repeat a tool's id share one QAction, so a change of caption, state or
 * visibility shows wherever it was placed. Enabled state is not set directly: it is worked out
 * from desabilitadas_ and the menu nesting in contidoEm_. Hover hints pass through sobre and sai,
 * which keep the current id in sobre_ so that entrou and saiu come in pairs.
 */
#include "BarraComandos.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <climits>

namespace comum {

BarraComandos::BarraComandos(QMainWindow* janela, const QList<ItemBarra>& itens) : QObject(janela), janela_(janela) {
    // Containers and actions first, so a row may name a menu or band declared further down.
    for (const ItemBarra& item : itens)
        cria(item);
    for (const ItemBarra& item : itens)
        coloca(item);
}

// A repeated id reuses the object made by its first row and only fills in what is still missing,
// so the first non-empty caption, hint, icon or shortcut wins.
void BarraComandos::cria(const ItemBarra& item) {
    if (item.tipo == ItemBarra::Separador) return;
    if (item.tipo == ItemBarra::Barra) {
        if (barras_.contains(item.id)) return;
        auto* barra = janela_->addToolBar(item.legenda.isEmpty() ? item.id : item.legenda);
        barra->setObjectName(item.id);
        barra->setMovable(false);
        barra->installEventFilter(this);
        barras_.insert(item.id, barra);
        return;
    }
    if (item.tipo == ItemBarra::Menu) {
        QMenu* menu = menus_.value(item.id);
        if (!menu) {
            menu = new QMenu(item.legenda, janela_);
            menu->setObjectName(item.id);
            menus_.insert(item.id, menu);
            ordem_ << item.id;
            connect(menu, &QMenu::hovered, this, [this](QAction* acao) {
                const QString id = acao->data().toString();
                if (!id.isEmpty()) sobre(id);
            });
            connect(menu, &QMenu::aboutToHide, this, &BarraComandos::sai);
            // QMenu raises hovered only for enabled items; the filter gives the disabled ones their hint.
            menu->installEventFilter(this);
            // The id in the action's data is what the hovered handler and the event filter read
            // back, so a submenu can show its hint inside its parent menu.
            menu->menuAction()->setData(item.id);
        } else if (menu->title().isEmpty()) {
            menu->setTitle(item.legenda);
        }
        if (item.onde == Popup) popups_.insert(item.id);
        if (!item.status.isEmpty() && !status_.contains(item.id)) status_.insert(item.id, item.status);
        return;
    }

    QAction* acao = acoes_.value(item.id);
    if (!acao) {
        if (item.tipo == ItemBarra::Caixa) {
            auto* widgetAcao = new QWidgetAction(this);
            auto* caixa = new QComboBox(janela_);
            caixa->setObjectName(item.id);
            caixa->setToolTip(item.dica);
            widgetAcao->setDefaultWidget(caixa);
            caixas_.insert(item.id, caixa);
            // textActivated comes only from a choice by the user, so filling or changing the box
            // from code does not raise caixaEscolhida.
            connect(caixa, &QComboBox::textActivated, this,
                    [this, id = item.id](const QString& texto) { Q_EMIT caixaEscolhida(id, texto); });
            acao = widgetAcao;
        } else {
            acao = new QAction(this);
        }
        acao->setData(item.id);
        acao->setObjectName(item.id);
        acoes_.insert(item.id, acao);
        ordem_ << item.id;
        connect(acao, &QAction::triggered, this, [this, id = item.id] { Q_EMIT clique(id); });
        connect(acao, &QAction::hovered, this, [this, id = item.id] { sobre(id); });
        janela_->addAction(acao); // its shortcut works while its band is hidden
    }
    if (acao->text().isEmpty() && !item.legenda.isEmpty()) acao->setText(item.legenda);
    // QAction::toolTip() falls back to the caption when none was set, so testing it for empty
    // would not tell; comDica_ records that a row supplied one.
    if (!item.dica.isEmpty() && !comDica_.contains(item.id)) {
        acao->setToolTip(item.dica);
        comDica_.insert(item.id);
    }
    if (!item.status.isEmpty() && !status_.contains(item.id)) status_.insert(item.id, item.status);
    if (acao->icon().isNull() && !item.icone.isEmpty()) acao->setIcon(QIcon(item.icone));
    if (acao->shortcut().isEmpty() && !item.atalho.isEmpty()) acao->setShortcut(QKeySequence(item.atalho));
    if (item.tipo == ItemBarra::Estado) acao->setCheckable(true);
    if (!item.grupo.isEmpty() && !acao->actionGroup()) {
        // A reference into the map, so the group created below is stored under its name and later
        // rows with that name join it.
        QActionGroup*& grupo = grupos_[item.grupo];
        if (!grupo) {
            grupo = new QActionGroup(this);
            // Clicking the pressed tool releases it, leaving none pressed, as the windows expect.
            grupo->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        }
        acao->setCheckable(true);
        grupo->addAction(acao);
    }
}

// Relies on cria having run for the whole table: the menus, bands and popups_ looked up here must
// already be complete. When a menu and a band share a name, the menu is taken.
void BarraComandos::coloca(const ItemBarra& item) {
    if (item.tipo == ItemBarra::Barra) return;
    if (item.tipo == ItemBarra::Menu && item.onde == Popup) return;
    QAction* acao = nullptr;
    if (item.tipo == ItemBarra::Menu) {
        acao = menus_.value(item.id)->menuAction();
        if (item.onde.isEmpty()) {
            janela_->menuBar()->addAction(acao);
            return;
        }
    } else if (item.tipo != ItemBarra::Separador) {
        acao = acoes_.value(item.id);
    }
    if (QMenu* menu = menus_.value(item.onde)) {
        if (acao) {
            menu->addAction(acao);
            // Popup menus are left out of the nesting, so disabling one stops it from opening but
            // does not disable its tools, which may also sit in a band or own a shortcut.
            if (!popups_.contains(item.onde)) contidoEm_[item.id].insert(item.onde);
        } else
            menu->addSeparator();
    } else if (QToolBar* barra = barras_.value(item.onde)) {
        if (!acao) {
            barra->addSeparator();
            return;
        }
        barra->addAction(acao);
        QWidget* botao = barra->widgetForAction(acao);
        if (!botao) return;
        // The button needs its own filter, since its Leave event is what ends the hint when the
        // pointer moves off it.
        botao->installEventFilter(this);
        // With InstantPopup a click anywhere on the button opens the menu, not just one on its
        // arrow.
        if (auto* botaoMenu = qobject_cast<QToolButton*>(botao); botaoMenu && acao->menu())
            botaoMenu->setPopupMode(QToolButton::InstantPopup);
    } else if (!item.onde.isEmpty()) {
        qWarning("BarraComandos: '%s' sits in '%s', which is no menu or band", qPrintable(item.id),
                 qPrintable(item.onde));
    }
}

// A menu is answered by its menuAction, so callers can treat tools and menus alike; a tool comes
// first if both have the id.
QAction* BarraComandos::Acao(const QString& id) const {
    if (QAction* acao = acoes_.value(id)) return acao;
    if (QMenu* menu = menus_.value(id)) return menu->menuAction();
    return nullptr;
}

QAction* BarraComandos::acaoOuAviso(const QString& id) const {
    QAction* acao = Acao(id);
    if (!acao) qWarning("BarraComandos: no tool '%s'", qPrintable(id));
    return acao;
}

// Stores only the item's own switch and recomputes the rest. A tool disabled by itself therefore
// stays disabled after its menu is disabled and enabled again.
void BarraComandos::Habilita(const QString& id, bool habilitada) {
    if (!acaoOuAviso(id)) return;
    if (habilitada)
        desabilitadas_.remove(id);
    else
        desabilitadas_.insert(id);
    atualizaHabilitadas();
}

// Tells the item's own switch only; Disponivel also takes the menus around it into account.
bool BarraComandos::Habilitada(const QString& id) const {
    return Acao(id) && !desabilitadas_.contains(id);
}

bool BarraComandos::Disponivel(const QString& id) const {
    return Acao(id) && disponivel(id, 0);
}

// Climbs from the item through the menus that hold it, and one disabled menu is enough to fail. A
// tool in menus A and B with A disabled is unavailable in B and in its band too, as they share the
// action.
bool BarraComandos::disponivel(const QString& id, int profundidade) const {
    // the depth guards against a table that puts a menu inside itself
    if (desabilitadas_.contains(id) || profundidade > 16) return false;
    for (const QString& menu : contidoEm_.value(id))
        if (!disponivel(menu, profundidade + 1)) return false;
    return true;
}

void BarraComandos::atualizaHabilitadas() {
    // Qt's own enabled state is what the bands, menus and shortcuts obey.
    for (auto it = acoes_.cbegin(); it != acoes_.cend(); ++it)
        it.value()->setEnabled(disponivel(it.key(), 0));
    for (auto it = menus_.cbegin(); it != menus_.cend(); ++it)
        it.value()->menuAction()->setEnabled(disponivel(it.key(), 0));
}

void BarraComandos::Mostra(const QString& id, bool visivel) {
    if (QAction* acao = acaoOuAviso(id)) acao->setVisible(visivel);
}

void BarraComandos::DefineLegenda(const QString& id, const QString& legenda) {
    if (QMenu* menu = menus_.value(id))
        menu->setTitle(legenda);
    else if (QAction* acao = acaoOuAviso(id))
        acao->setText(legenda);
}

QString BarraComandos::Legenda(const QString& id) const {
    const QAction* acao = Acao(id);
    return acao ? acao->text() : QString();
}

// setChecked does not raise triggered, so clique is sent by hand, even when the state was already
// the one asked for. A slot on clique that calls this again for the same id without a condition
// would never end.
void BarraComandos::DefineEstado(const QString& id, bool pressionada) {
    QAction* acao = acaoOuAviso(id);
    if (!acao) return;
    if (!acao->isCheckable()) {
        qWarning("BarraComandos: '%s' is no state tool", qPrintable(id));
        return;
    }
    acao->setChecked(pressionada);
    Q_EMIT clique(id);
}

bool BarraComandos::Estado(const QString& id) const {
    const QAction* acao = Acao(id);
    return acao && acao->isChecked();
}

void BarraComandos::MostraBarra(const QString& nome, bool visivel) {
    if (QToolBar* barra = barras_.value(nome))
        barra->setVisible(visivel);
    else
        qWarning("BarraComandos: no band '%s'", qPrintable(nome));
}

bool BarraComandos::BarraVisivel(const QString& nome) const {
    const QToolBar* barra = barras_.value(nome);
    // isHidden reads the band's own flag, so a band that was not hidden counts as visible even
    // while its window is not on screen.
    return barra && !barra->isHidden();
}

// Measures from the highest top to the lowest bottom, so bands side by side count once. Rows at y
// 20 to 49 and 50 to 79 give topo 20 and base 80, a height of 60; the + 1 is there because
// QRect::bottom() is the last row inside.
int BarraComandos::AlturaBarras() const {
    int topo = INT_MAX, base = INT_MIN;
    for (const QToolBar* barra : barras_) {
        if (barra->isHidden() || janela_->toolBarArea(const_cast<QToolBar*>(barra)) != Qt::TopToolBarArea) continue;
        topo = qMin(topo, barra->geometry().top());
        base = qMax(base, barra->geometry().bottom() + 1);
    }
    // With no visible band at the top the starting extremes remain, and this test returns 0
    // instead of overflowing the subtraction.
    return base > topo ? base - topo : 0;
}

void BarraComandos::AbrePopup(const QString& id, const QPoint& posicaoGlobal) {
    QMenu* menu = menus_.value(id);
    if (!menu)
        qWarning("BarraComandos: no menu '%s'", qPrintable(id));
    else if (Disponivel(id))
        menu->exec(posicaoGlobal);
}

void BarraComandos::AbrePopup(const QString& id) {
    AbrePopup(id, QCursor::pos());
}

// Hover repeats while the pointer moves over one item, so the same id is ignored. Going from A to
// B sends saiu(A) before entrou(B), and an item without a status text sends an empty one.
void BarraComandos::sobre(const QString& id) {
    if (id == sobre_) return;
    if (!sobre_.isEmpty()) Q_EMIT saiu(sobre_);
    sobre_ = id;
    Q_EMIT entrou(id, status_.value(id));
}

void BarraComandos::sai() {
    if (sobre_.isEmpty()) return;
    const QString id = sobre_;
    // Cleared before the signal, so a slot that leads back here finds nothing to leave and saiu is
    // not sent twice.
    sobre_.clear();
    Q_EMIT saiu(id);
}

bool BarraComandos::eventFilter(QObject* obj, QEvent* ev) {
    if (auto* menu = qobject_cast<QMenu*>(obj)) {
        // An open menu keeps its hint until it closes (aboutToHide), whatever the pointer leaves.
        if (ev->type() == QEvent::MouseMove) {
            const QAction* acao = menu->actionAt(static_cast<QMouseEvent*>(ev)->position().toPoint());
            // Enabled items are left to the hovered signal; a separator or an empty spot gives no
            // hint and keeps the last one.
            if (acao && !acao->isEnabled() && !acao->isSeparator()) {
                const QString id = acao->data().toString();
                if (!id.isEmpty()) sobre(id);
            }
        }
        return QObject::eventFilter(obj, ev);
    }
    // Reached for bands and their buttons. The event is only watched, and passing it on leaves
    // their own handling of Leave intact.
    if (ev->type() == QEvent::Leave) sai();
    return QObject::eventFilter(obj, ev);
}

} // namespace comum
