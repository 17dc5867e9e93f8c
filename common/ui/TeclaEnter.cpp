/*
 * Gives the forms of a window their keyboard habits: Enter moves to the next field or clicks a
 * button, and a field's text is selected when it gains focus. Two filters on the application see
 * every event and act only on widgets of the window they were installed for, which also owns them.
 * Selection depends on settings shared by all windows: the list of field classes starts empty, so
 * nothing is selected until DefineClassesSelecao fills it. Two further helpers correct a plain
 * text box after each change to its text.
 */
#include "TeclaEnter.h"
#include "core/Programa.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace comum {

namespace {

// An application filter also receives events for objects that are not widgets, which the cast
// rejects. A dialog opened from the window is its own window(), so its events do not count as the
// window's.
bool DaJanela(QObject* objeto, QWidget* janela) {
    auto* w = qobject_cast<QWidget*>(objeto);
    return w && w->window() == janela;
}

QList<ClasseCampo>& Classes() {
    static QList<ClasseCampo> classes;
    return classes;
}

bool& SelecaoSempre() {
    static bool sempre = false;
    return sempre;
}

// These must equal the full className() of the widget, namespace included. A subclass with its own
// Q_OBJECT has another name and does not match; the empty result matches no widget.
const char* NomeDaClasse(ClasseCampo c) {
    switch (c) {
    case ClasseCampo::TextBox:
        return "QLineEdit";
    case ClasseCampo::TDBMask:
        return "comum::CampoMascara";
    case ClasseCampo::TDBNumber:
        return "comum::CampoNumero";
    case ClasseCampo::AeEntryBox:
        return "comum::CaixaEntrada";
    }
    return "";
}

// The focused widget or the composite field it belongs to (an entry box's inner line edit).
QWidget* CampoQualificado(QWidget* foco) {
    // Climbs from the focused widget and stops before the window, so the nearest listed class
    // wins.
    for (QWidget* w = foco; w && !w->isWindow(); w = w->parentWidget())
        for (ClasseCampo c : Classes())
            if (qstrcmp(w->metaObject()->className(), NomeDaClasse(c)) == 0) return w;
    return nullptr;
}

// Tries the focused line edit first, then the field by its type, and last the first line edit
// found inside it. A combo box that is not editable has no lineEdit() and falls through.
void SelecionaTudo(QWidget* campo, QWidget* foco) {
    if (auto* linha = qobject_cast<QLineEdit*>(foco)) return linha->selectAll();
    if (auto* linha = qobject_cast<QLineEdit*>(campo)) return linha->selectAll();
    if (auto* caixa = qobject_cast<QComboBox*>(campo); caixa && caixa->lineEdit())
        return caixa->lineEdit()->selectAll();
    if (auto* numero = qobject_cast<QAbstractSpinBox*>(campo)) return numero->selectAll();
    if (auto* linha = campo->findChild<QLineEdit*>()) linha->selectAll();
}

// A click that gave a field the focus: the text selected on focus is selected again when the button
// comes up, since the pointer's small moves while it is down would have turned the selection into a
// cursor. A real drag (past the start-drag distance) keeps the part the user chose.
const QString NomeSelecaoAoSoltar = QStringLiteral("SelecaoAoSoltar");
// Lives as a child of the focused widget for one mouse press: it deletes itself on release or when
// focus leaves, and only watches, never consuming an event.
class SelecaoAoSoltar : public QObject {
public:
    SelecaoAoSoltar(QWidget* campo, QWidget* foco) : QObject(foco), campo_(campo), foco_(foco) {
        setObjectName(NomeSelecaoAoSoltar);
        foco->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::MouseMove) {
            // the press came before this filter: the first move stands for where it was
            if (!inicio_) inicio_ = static_cast<QMouseEvent*>(evento)->globalPosition().toPoint();
        } else if (evento->type() == QEvent::MouseButtonRelease) {
            const QPoint fim = static_cast<QMouseEvent*>(evento)->globalPosition().toPoint();
            // With a drag distance of 10, a first move at (100, 50) and a release at (103, 52)
            // give 5, so the text is selected again; a release at (112, 50) gives 12 and the
            // user's selection stays. With no move at all the distance is 0.
            if (campo_ && foco_ && (fim - inicio_.value_or(fim)).manhattanLength() < QApplication::startDragDistance())
                // after the release's own handling
                QTimer::singleShot(0, foco_, [campo = campo_, foco = foco_] {
                    // The lambda holds its own guarded pointers instead of this, because the
                    // filter may be deleted before the timer fires.
                    if (campo && foco) SelecionaTudo(campo, foco);
                });
            deleteLater();
        } else if (evento->type() == QEvent::FocusOut) {
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> campo_, foco_;
    std::optional<QPoint> inicio_;
};

} // namespace

TeclaEnter* TeclaEnter::instala(QWidget* janela) {
    return new TeclaEnter(janela);
}

TeclaEnter::TeclaEnter(QWidget* janela) : QObject(janela), janela_(janela) {
    qApp->installEventFilter(this);
}

bool TeclaEnter::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress || !DaJanela(objeto, janela_)) return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) return false;
    // Shift and the keypad flag are let by, so Shift+Enter moves forward as well; Ctrl, Alt or
    // Meta leave the key to the widget.
    if (tecla->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return false;
    auto* w = static_cast<QWidget*>(objeto);
    // Multi-line editors keep Enter for a new line. The parent is tested too, since the event's
    // target may be the editor's viewport.
    if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) return false;
    if (qobject_cast<QTextEdit*>(w->parentWidget()) || qobject_cast<QPlainTextEdit*>(w->parentWidget())) return false;
    // Check boxes and option buttons are answered like fields: Enter moves on and never ticks them.
    const bool marca = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
    // Check boxes and option buttons are QAbstractButtons too, hence the exclusion. Returning true
    // consumes the key, so a dialog's default button does not react as well.
    if (auto* botao = qobject_cast<QAbstractButton*>(w); botao && !marca) {
        botao->animateClick();
        return true;
    }
    const bool campo = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                       qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) || marca ||
                       qobject_cast<QAbstractItemView*>(w->parentWidget());
    if (!campo) return false;
    // an entry box's inner line edit moves on from the entry box itself
    QWidget* origem = w;
    if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
        origem = w->parentWidget();
    PassaAoSeguinte(origem);
    return true;
}

void PassaAoSeguinte(QWidget* campo) {
    // A real Tab press, unlike a direct focus change, lets the widget apply its own Tab handling.
    // It passes through the TeclaEnter filter again, which ignores it because it is not Enter.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(campo, &tab);
}

void DefineClassesSelecao(const QList<ClasseCampo>& classes) {
    Classes() = classes;
}

void DefineSelecaoEmTodoEstado(bool sempre) {
    SelecaoSempre() = sempre;
}

void SelecionaTexto() {
    // Unless selection is on in every state, text is selected only while the program is inserting
    // or altering.
    if (!SelecaoSempre() && !programa().EstaInserindo && !programa().EstaAlterando) return;
    QWidget* foco = QApplication::focusWidget();
    if (!foco) return;
    QWidget* campo = CampoQualificado(foco);
    if (!campo) return;
    SelecionaTudo(campo, foco);
    // Needed only when a mouse press is in progress. The name lookup keeps a second call during
    // the same press from adding another filter.
    if ((QApplication::mouseButtons() & Qt::LeftButton) &&
        !foco->findChild<QObject*>(NomeSelecaoAoSoltar, Qt::FindDirectChildrenOnly))
        new SelecaoAoSoltar(campo, foco);
}

SelecaoAoFocar* SelecaoAoFocar::instala(QWidget* janela) {
    return new SelecaoAoFocar(janela);
}

SelecaoAoFocar::SelecaoAoFocar(QWidget* janela) : QObject(janela), janela_(janela) {
    qApp->installEventFilter(this);
}

bool SelecaoAoFocar::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn && DaJanela(objeto, janela_))
        // after the field's own focus handling, which places the cursor where the mouse was
        QTimer::singleShot(0, this, [] { SelecionaTexto(); });
    return false;
}

void LimitaCaracteres(QPlainTextEdit* caixa, int maximo) {
    QObject::connect(caixa, &QPlainTextEdit::textChanged, caixa, [caixa, maximo] {
        const QString t = caixa->toPlainText();
        if (t.size() <= maximo) return;
        // Without the block, setPlainText would emit textChanged and enter this handler again.
        const QSignalBlocker bloqueio(caixa);
        QTextCursor c = caixa->textCursor();
        const int excesso = int(t.size()) - maximo;
        // The characters just typed (or pasted) sit right before the cursor.
        const int inicio = std::max(0, c.position() - excesso);
        // With a maximum of 5, typing X into "abcde" after "ab" gives "abXcde" with the cursor at
        // 3. The excess is 1 and the start 2, so "ab" and "cde" are joined and the cursor returns
        // to 2.
        caixa->setPlainText(t.left(inicio) + t.mid(inicio + excesso));
        c = caixa->textCursor();
        c.setPosition(inicio);
        caixa->setTextCursor(c);
    });
}

void TabSaiDaCaixa(QPlainTextEdit* caixa) {
    // The Tab key now leaves the box, so the handler below deals with tabs that arrive by other
    // ways, such as pasting. Text set while the box lacks focus keeps its tabs.
    caixa->setTabChangesFocus(true);
    QObject::connect(caixa, &QPlainTextEdit::textChanged, caixa, [caixa] {
        if (!caixa->hasFocus()) return;
        QString t = caixa->toPlainText();
        if (!t.contains(QLatin1Char('\t'))) return;
        t.replace(QLatin1Char('\t'), QLatin1Char(' '));
        QTextCursor c = caixa->textCursor();
        // Each tab becomes one space, so the length and the cursor position stay valid.
        const int posicao = c.position();
        {
            const QSignalBlocker bloqueio(caixa);
            caixa->setPlainText(t);
        }
        c = caixa->textCursor();
        c.setPosition(std::min(posicao, int(t.size())));
        caixa->setTextCursor(c);
        // The replacement was made with signals blocked, so listeners are told now, once text and
        // cursor are final. This handler runs again, finds no tab and returns.
        Q_EMIT caixa->textChanged();
    });
}

} // namespace comum
