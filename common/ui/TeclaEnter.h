#pragma once
// Field handling shared by the windows: Enter moves on, and a field focused while a record is
// being inserted or altered (or always, where the program says so) gets its whole text selected.
#include <QObject>
#include <QStringList>

class QPlainTextEdit;
class QWidget;

namespace comum {

// Enter in an edit field, a list, a check box or an option button moves the focus on as Tab would;
// on a push or tool button it presses the button. Multi-line text editors keep their Enter. Install once per window:
//   TeclaEnter::instala(this);
class TeclaEnter : public QObject {
    Q_OBJECT
public:
    static TeclaEnter* instala(QWidget* janela);
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    explicit TeclaEnter(QWidget* janela);
    QWidget* janela_;
};

// Moves the focus on from a field as Tab would (Enter in a field its window handles itself).
void PassaAoSeguinte(QWidget* campo);

// The edit-field kinds a program selects on focus.
enum class ClasseCampo { TextBox, TDBMask, TDBNumber, AeEntryBox };
void DefineClassesSelecao(const QList<ClasseCampo>& classes);

// Whether SelecionaTexto selects in every screen state (the products program) or only while a
// record is inserted or altered (the default).
void DefineSelecaoEmTodoEstado(bool sempre);

// Selects the focused field's whole text when the field is of one of the program's kinds and
// EstaInserindo or EstaAlterando is set, or in any state where the program asked for that;
// does nothing otherwise.
void SelecionaTexto();

// Calls SelecionaTexto whenever a field of the window gets the focus. Install once per window.
class SelecaoAoFocar : public QObject {
    Q_OBJECT
public:
    static SelecaoAoFocar* instala(QWidget* janela);
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    explicit SelecaoAoFocar(QWidget* janela);
    QWidget* janela_;
};

// Keeps a multi-line box to `maximo` characters, the size of its column: what is typed or pasted
// past it is taken back at the cursor, so nothing is cut silently at the save.
void LimitaCaracteres(QPlainTextEdit* caixa, int maximo);

// Tab and Shift+Tab leave a multi-line box as they leave a line box; a tab the clerk pastes into
// it becomes a blank, so none is stored. A text the program puts in is shown as it is.
void TabSaiDaCaixa(QPlainTextEdit* caixa);

} // namespace comum
