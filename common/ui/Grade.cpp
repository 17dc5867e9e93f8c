/*
 * Extends QTableWidget with typed cells, locks, limits and column formulas. Columns and rows count
 * from 1, with 0 for the headers, while Qt's indices count from 0. Text typed in the delegate's
 * editor or set by the program goes through escreve, which stores it according to Tipo, refreshes
 * the row through recalcula and emits mudou when a user's edit changed the shown text. What a cell
 * holds beyond its text is kept in the item under the roles below.
 */
#include "Grade.h"

#include "CampoNumero.h"
#include "core/Servicos.h"
#include "core/VB.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace comum {

namespace {
constexpr int PapelTipo = Qt::UserRole + 1;
// The number as parsed, before the display format rounds it; absent when the text is not a number.
constexpr int PapelValor = Qt::UserRole + 2;
constexpr int PapelTravada = Qt::UserRole + 3;
constexpr int PapelDigitada = Qt::UserRole + 4; // a value typed over the column's formula

// Two decimals with grouping give "#,##0.00"; no decimals and no grouping give "0".
QString padraoNumero(const Grade::Coluna& c) {
    QString p = c.agrupa ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (c.casas > 0) p += QLatin1Char('.') + QString(c.casas, QLatin1Char('0'));
    return p;
}
} // namespace

// Edits text cells in a line edit and number cells in a pt-BR number field; locked cells and
// check boxes are not edited, and check boxes are toggled by the grid itself.
class DelegadoGrade : public QStyledItemDelegate {
public:
    explicit DelegadoGrade(Grade* grade) : QStyledItemDelegate(grade), grade_(grade) {}

    // Returning no editor is what keeps locked cells and plain formula columns from being edited.
    // Formula columns listed in digitaveis_ get past the test.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override {
        const int col = i.column() + 1, row = i.row() + 1;
        if (grade_->Travada(col, row) || (grade_->formulas_.contains(col) && !grade_->digitaveis_.contains(col)))
            return nullptr;
        switch (grade_->Tipo(col, row)) {
        case Grade::Caixa:
            return nullptr;
        case Grade::Numero: {
            auto* campo = new CampoNumero(pai);
            const Grade::Coluna c = grade_->ColunaDefinida(col);
            // Decimals are optional while editing: two places give "0.##", although the cell
            // itself shows both.
            campo->DefineFormato(c.casas > 0 ? QStringLiteral("0.") + QString(c.casas, QLatin1Char('#'))
                                             : QStringLiteral("0"));
            return campo;
        }
        case Grade::Texto:
        default:
            return QStyledItemDelegate::createEditor(pai, opcao, i);
        }
    }

    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        if (auto* campo = qobject_cast<CampoNumero*>(editor)) {
            const QVariant v = i.data(PapelValor);
            if (v.isValid())
                campo->DefineValor(v.toDouble());
            else
                campo->Limpa();
            return;
        }
        if (auto* linha = qobject_cast<QLineEdit*>(editor)) {
            linha->setText(i.data(Qt::DisplayRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, i);
    }

    // Leaves the model argument unused and writes through escreve, so typed values get formatting,
    // formulas and the mudou signal. A return before that call leaves the cell as it was.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& i) const override {
        const int col = i.column() + 1, row = i.row() + 1;
        QString texto;
        if (auto* campo = qobject_cast<CampoNumero*>(editor)) {
            bool ok = false;
            texto = campo->text().trimmed();
            const double valor = NumeroBR(texto, &ok);
            if (!ok && !texto.isEmpty()) {
                // Pasted letters: the cell keeps what it had.
                if (servicos().mensagens)
                    MsgBox(QStringLiteral("O valor digitado não é um número."), vb::Exclamation,
                           QStringLiteral("Valor inválido"));
                return;
            }
            if (ok && !grade_->valida(col, valor)) return;
        } else if (auto* linha = qobject_cast<QLineEdit*>(editor)) {
            texto = linha->text();
        } else {
            return;
        }
        grade_->escreve(col, row, texto, true);
    }

    bool eventFilter(QObject* editor, QEvent* ev) override {
        // Enter ends the edit and moves on to the next cell.
        if (ev->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(ev)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                auto* w = static_cast<QWidget*>(editor);
                // Commit precedes close because closing releases the editor whose text is to be
                // stored. Returning true keeps the line edit from handling the key again.
                Q_EMIT commitData(w);
                Q_EMIT closeEditor(w, QAbstractItemDelegate::EditNextItem);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, ev);
    }

    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override {
        return false; // the grid toggles its check boxes itself, never into the partial state
    }

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(opcao, i);
        const int col = i.column() + 1, row = i.row() + 1;
        // Applied after the base call, so the locked colours win over those DefineCor gave the
        // cell.
        if (grade_->Travada(col, row)) {
            if (grade_->fundoTravadas_.isValid()) opcao->backgroundBrush = grade_->fundoTravadas_;
            if (grade_->textoTravadas_.isValid()) opcao->palette.setColor(QPalette::Text, grade_->textoTravadas_);
        }
        const bool alinhamentoProprio = i.data(Qt::TextAlignmentRole).isValid();
        if (grade_->Tipo(col, row) == Grade::Caixa) {
            opcao->features |= QStyleOptionViewItem::HasCheckIndicator;
            const QVariant estado = i.data(Qt::CheckStateRole);
            opcao->checkState = estado.isValid() ? estado.value<Qt::CheckState>() : Qt::Unchecked;
            opcao->text.clear();
        } else if (!alinhamentoProprio && grade_->alinhamentos_.contains(col)) {
            opcao->displayAlignment = grade_->alinhamentos_.value(col) | Qt::AlignVCenter;
        } else if (!alinhamentoProprio && grade_->Tipo(col, row) == Grade::Numero) {
            opcao->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        }
    }

private:
    Grade* grade_;
};

Grade::Grade(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new DelegadoGrade(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setHighlightSections(false);
}

void Grade::DefineColuna(int col, const Coluna& coluna) {
    colunas_.insert(col, coluna);
    viewport()->update();
}

// Creates the item on first use, since QTableWidget starts with empty cells, and the table then
// owns it. Gives null outside the grid, which includes row 0 and column 0. The flags leave out
// user checking, as the grid toggles its boxes itself.
QTableWidgetItem* Grade::celula(int col, int row) {
    if (row < 1 || col < 1 || row > rowCount() || col > columnCount()) return nullptr;
    QTableWidgetItem* c = item(row - 1, col - 1);
    if (!c) {
        c = new QTableWidgetItem;
        c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        setItem(row - 1, col - 1, c);
    }
    return c;
}

void Grade::DefineTipoCelula(int col, int row, TipoCelula tipo) {
    if (QTableWidgetItem* c = celula(col, row)) {
        // Read before the type changes, because GetText depends on it: a ticked box yields "1",
        // which becomes the number 1 in a Numero cell. The old roles are wiped because a leftover
        // check state would make Qt draw a box beside the text.
        const QString texto = GetText(col, row);
        c->setData(PapelTipo, int(tipo));
        c->setData(Qt::CheckStateRole, QVariant());
        c->setData(PapelValor, QVariant());
        c->setData(Qt::DisplayRole, QVariant());
        escreve(col, row, texto, false);
    }
}

// The cell's own type comes first, then Numero for a formula column, then the column's definition.
Grade::TipoCelula Grade::Tipo(int col, int row) const {
    const QTableWidgetItem* c = item(row - 1, col - 1);
    if (c && c->data(PapelTipo).isValid()) return TipoCelula(c->data(PapelTipo).toInt());
    if (formulas_.contains(col)) return Numero;
    return colunas_.value(col).tipo;
}

// Row 0 writes a column header and column 0 a row header; the corner and places outside the grid
// are dropped, as celula gives null there. Locks are not checked: they hold back the user, not the
// program.
void Grade::SetText(int col, int row, const QString& texto) {
    if (row == 0 && col >= 1 && col <= columnCount()) {
        setHorizontalHeaderItem(col - 1, new QTableWidgetItem(texto));
        return;
    }
    if (col == 0 && row >= 1 && row <= rowCount()) {
        setVerticalHeaderItem(row - 1, new QTableWidgetItem(texto));
        return;
    }
    escreve(col, row, texto, false);
}

// Stores the text by type, then settles the formulas, then signals. Because mudou comes after
// recalcula, a listener reads the row with its formulas already refreshed. Program writes, formula
// results and box clicks pass doUsuario as false and emit no mudou.
void Grade::escreve(int col, int row, const QString& texto, bool doUsuario) {
    QTableWidgetItem* c = celula(col, row);
    if (!c) return;
    const QString antes = GetText(col, row);
    switch (Tipo(col, row)) {
    case Caixa: {
        const int n = texto.trimmed().toInt();
        c->setData(Qt::CheckStateRole, n == 1 ? Qt::Checked : (n == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
        break;
    }
    case Numero: {
        bool ok = false;
        const double valor = NumeroBR(texto.trimmed(), &ok);
        if (ok) {
            c->setData(PapelValor, valor);
            c->setData(Qt::DisplayRole, Format(valor, padraoNumero(colunas_.value(col))));
        } else {
            // Not a number: kept as written, without a value.
            c->setData(PapelValor, QVariant());
            c->setData(Qt::DisplayRole, texto.trimmed().isEmpty() ? QString() : texto);
        }
        break;
    }
    case Texto:
    default:
        c->setData(Qt::DisplayRole, texto);
        break;
    }
    // Skipped during recalcula: formula results must not count as typed, and writing them must not
    // start recalcula again.
    if (!recalculando_) {
        // Typed over an editable formula it stays; emptied, the formula comes back. A change in a
        // column the formula reads gives the formula back too.
        if (digitaveis_.contains(col))
            c->setData(PapelDigitada, texto.trimmed().isEmpty() ? QVariant() : QVariant(true));
        if (GetText(col, row) != antes)
            for (auto it = digitaveis_.cbegin(); it != digitaveis_.cend(); ++it)
                if (it.value().contains(col))
                    if (QTableWidgetItem* f = item(row - 1, it.key() - 1)) f->setData(PapelDigitada, QVariant());
        recalcula(row);
    }
    if (doUsuario && GetText(col, row) != antes) Q_EMIT mudou(col, row);
}

QString Grade::GetText(int col, int row) const {
    if (row == 0) {
        const QTableWidgetItem* t = horizontalHeaderItem(col - 1);
        return t ? t->text() : QString();
    }
    if (col == 0) {
        const QTableWidgetItem* t = verticalHeaderItem(row - 1);
        return t ? t->text() : QString();
    }
    const QTableWidgetItem* c = item(row - 1, col - 1);
    if (Tipo(col, row) == Caixa) {
        if (!c) return QStringLiteral("0");
        const auto estado = c->data(Qt::CheckStateRole).value<Qt::CheckState>();
        return estado == Qt::Checked ? QStringLiteral("1")
                                     : (estado == Qt::PartiallyChecked ? QStringLiteral("2") : QStringLiteral("0"));
    }
    return c ? c->data(Qt::DisplayRole).toString() : QString();
}

// Goes through text: TextoBR writes what NumeroBR in escreve reads back, so the two have to agree
// on notation.
void Grade::SetFloat(int col, int row, double valor) {
    escreve(col, row, TextoBR(valor), false);
}

// The parsed value comes first; failing that the shown text is tried, so a Texto cell holding a
// number also answers. A missing item or unreadable text gives nullopt, which callers can tell
// from 0.
std::optional<double> Grade::GetFloat(int col, int row) const {
    const QTableWidgetItem* c = item(row - 1, col - 1);
    if (!c) return std::nullopt;
    const QVariant v = c->data(PapelValor);
    if (v.isValid()) return v.toDouble();
    bool ok = false;
    const double valor = NumeroBR(c->data(Qt::DisplayRole).toString().trimmed(), &ok);
    return ok ? std::optional<double>(valor) : std::nullopt;
}

// Empties the contents but keeps types, locks, colours and headers. The roles are cleared
// directly, not through escreve, so no formula runs and mudou is not emitted.
void Grade::Limpa() {
    for (int r = 0; r < rowCount(); ++r)
        for (int k = 0; k < columnCount(); ++k)
            if (QTableWidgetItem* c = item(r, k)) {
                c->setData(Qt::DisplayRole, QVariant());
                c->setData(PapelValor, QVariant());
                c->setData(Qt::CheckStateRole, QVariant());
                c->setData(PapelDigitada, QVariant());
            }
}

void Grade::TravaColuna(int col, bool travada) {
    if (travada)
        colunasTravadas_.insert(col);
    else
        colunasTravadas_.remove(col);
}

void Grade::TravaCelula(int col, int row, bool travada) {
    if (QTableWidgetItem* c = celula(col, row)) c->setData(PapelTravada, travada);
}

// A cell's own lock wins both ways: TravaCelula with false opens one cell in a locked column.
bool Grade::Travada(int col, int row) const {
    const QTableWidgetItem* c = item(row - 1, col - 1);
    if (c && c->data(PapelTravada).isValid()) return c->data(PapelTravada).toBool();
    return colunasTravadas_.contains(col);
}

void Grade::DefineCor(int col, int row, const QColor& fundo, const QColor& texto) {
    if (QTableWidgetItem* c = celula(col, row)) {
        c->setBackground(fundo.isValid() ? QBrush(fundo) : QBrush());
        c->setForeground(texto.isValid() ? QBrush(texto) : QBrush());
    }
}

// Dropping col from digitaveis_ first means a column redefined here can no longer be typed over.
// An empty function removes the formula but leaves its last results in the cells.
void Grade::DefineFormula(int col, std::function<std::optional<double>(int)> formula) {
    digitaveis_.remove(col);
    if (formula)
        formulas_.insert(col, std::move(formula));
    else
        formulas_.remove(col);
    for (int row = 1; row <= rowCount(); ++row)
        recalcula(row);
}

// The entry in digitaveis_ goes in after DefineFormula, which removes it. With a formula in column
// 5 and dependencias {3, 4}, a value typed in column 5 stays until column 3 or 4 of that row
// changes or the cell is emptied.
void Grade::DefineFormulaDigitavel(int col, std::function<std::optional<double>(int)> formula,
                                   const QList<int>& dependencias) {
    DefineFormula(col, std::move(formula));
    if (formulas_.contains(col)) digitaveis_.insert(col, dependencias);
}

bool Grade::Digitada(int col, int row) const {
    const QTableWidgetItem* c = item(row - 1, col - 1);
    return c && c->data(PapelDigitada).toBool();
}

void Grade::DefineAlinhamento(int col, Qt::Alignment alinhamento) {
    alinhamentos_.insert(col, alinhamento);
    viewport()->update();
}

void Grade::DefineCoresTravadas(const QColor& fundo, const QColor& texto) {
    fundoTravadas_ = fundo;
    textoTravadas_ = texto;
    viewport()->update();
}

void Grade::DefineCorLinhas(const QColor& cor) {
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(cor.name()));
}

// Runs the formulas once over one row, skipping cells typed over; nullopt blanks the cell. A
// formula that reads another formula column gets what that column holds at that moment. Formulas
// must not define or remove formulas, as formulas_ is being walked.
void Grade::recalcula(int row) {
    if (formulas_.isEmpty() || row < 1 || row > rowCount()) return;
    recalculando_ = true;
    for (auto it = formulas_.cbegin(); it != formulas_.cend(); ++it) {
        if (Digitada(it.key(), row)) continue;
        const std::optional<double> v = it.value()(row);
        escreve(it.key(), row, v ? TextoBR(*v) : QString(), false);
    }
    recalculando_ = false;
}

// Limits are inclusive and either may be absent. The check covers typed numbers; SetText and
// SetFloat do not pass through it. With messages off the value is still refused, just silently.
bool Grade::valida(int col, double valor) const {
    const Coluna c = colunas_.value(col);
    if ((!c.minimo || valor >= *c.minimo) && (!c.maximo || valor <= *c.maximo)) return true;
    auto limite = [&](double v) { return Format(v, padraoNumero(c)); };
    QString texto;
    if (c.minimo && c.maximo)
        texto = QStringLiteral("O valor deve estar entre %1 e %2.").arg(limite(*c.minimo), limite(*c.maximo));
    else if (c.minimo)
        texto = QStringLiteral("O valor não pode ser menor que %1.").arg(limite(*c.minimo));
    else
        texto = QStringLiteral("O valor não pode ser maior que %1.").arg(limite(*c.maximo));
    if (servicos().mensagens) MsgBox(texto, vb::Exclamation, QStringLiteral("Valor fora do limite"));
    return false;
}

// Stores an open edit as Enter would, but stays on the cell. The editor closes even if
// setModelData refuses the value, and the cell then keeps its old one.
void Grade::ConfirmaEdicao() {
    if (state() != EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Compares the shown text exactly: in a number column with two decimals, "5" does not find the
// number 5. Returns the first matching row, counted from 1, or -1.
int Grade::Procura(int col, const QString& texto) const {
    for (int row = 1; row <= rowCount(); ++row)
        if (GetText(col, row) == texto) return row;
    return -1;
}

void Grade::alternaCaixa(int col, int row) {
    // A click ticks a cleared or partly chosen box and clears a ticked one.
    const int estado = GetText(col, row) == QStringLiteral("1") ? 0 : 1;
    escreve(col, row, QString::number(estado), false);
    Q_EMIT caixaClicada(col, row, estado);
}

void Grade::mousePressEvent(QMouseEvent* e) {
    // Found before the base class reacts to the press, which may close an editor or move the
    // current cell. clicou goes out before the box toggles, so its listeners still read the old
    // state.
    const QModelIndex i = indexAt(e->position().toPoint());
    QTableWidget::mousePressEvent(e);
    if (!i.isValid()) return;
    const int col = i.column() + 1, row = i.row() + 1;
    if (e->button() == Qt::RightButton) {
        Q_EMIT cliqueDireito(col, row, e->position().toPoint());
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    Q_EMIT clicou(col, row);
    if (Tipo(col, row) == Caixa && !Travada(col, row)) alternaCaixa(col, row);
}

bool Grade::edit(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento) {
    const bool digitando = gatilho == AnyKeyPressed && evento && evento->type() == QEvent::KeyPress;
    const bool abertoAntes = indexWidget(indice) != nullptr;
    // The key is held back from the base class, which would otherwise hand it to the editor before
    // the text is cleared below.
    if (!QTableWidget::edit(indice, gatilho, digitando ? nullptr : evento)) return false;
    auto* editor = qobject_cast<QLineEdit*>(indexWidget(indice));
    if (!editor || abertoAntes) return true;
    // The editor takes the keys now even before its window hands it the focus, and the number
    // field shows its editing text before that text is replaced.
    if (!editor->hasFocus()) {
        QFocusEvent foco(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(editor, &foco);
    }
    // Typing replaces the content: with "120" in the cell, pressing 7 leaves "7". The edit key or
    // a double click keeps the text with the cursor at its end, and other openings, such as moving
    // on with Enter, select it.
    if (digitando) {
        editor->clear();
        QCoreApplication::sendEvent(editor, evento);
    } else if (gatilho == EditKeyPressed || gatilho == DoubleClicked) {
        editor->deselect();
        editor->end(false);
    } else {
        editor->selectAll();
    }
    return true;
}

void Grade::keyPressEvent(QKeyEvent* e) {
    const int col = ColunaAtual(), row = LinhaAtual();
    if (e->key() == Qt::Key_Space && row >= 1 && col >= 1 && Tipo(col, row) == Caixa && !Travada(col, row)) {
        alternaCaixa(col, row);
        return;
    }
    // Enter outside an edit moves on without opening the next cell, and the key stops here, so it
    // does not reach a dialog's default button. During an edit the delegate's filter handles it.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != EditingState) {
        const QModelIndex proximo = moveCursor(MoveNext, Qt::NoModifier);
        if (proximo.isValid()) setCurrentIndex(proximo);
        return;
    }
    QTableWidget::keyPressEvent(e);
}

} // namespace comum
