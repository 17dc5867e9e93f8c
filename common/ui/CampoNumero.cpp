/*
 * Keeps a number as plain pt-BR text in textoValor_ and derives what the box shows from it: the
 * stored text while it is edited, the display format otherwise. Keystrokes pass filtraTecla, and
 * each resulting text change updates the value at once, before any range check. The range is
 * applied to typed text when the field is left or Enter is pressed, in confirmaEdicao, which goes
 * back to anterior_ on refusal. Text the program shows goes through mostraTexto, whose mostrando_
 * flag keeps a rounded display from being read back as the value.
 */
#include "CampoNumero.h"

#include "CaixaEntrada.h"
#include "core/Servicos.h"
#include "core/VB.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace comum {

void SeparadorDigitado(QLineEdit* caixa) {
    QString t = caixa->text();
    qsizetype cursor = caixa->cursorPosition();
    // A selection counts as already deleted, since the key would replace it. This works on the
    // copy t, so a dropped key leaves the box and its selection as they were.
    if (caixa->hasSelectedText()) {
        cursor = caixa->selectionStart();
        t.remove(cursor, caixa->selectedText().size());
    }
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    if (virgula < 0) {
        t.insert(cursor, QLatin1Char(','));
        ++cursor;
    } else {
        const QString depois = t.mid(virgula + 1);
        const bool milhar = cursor == t.size() && depois.size() == 3 &&
                            std::all_of(depois.begin(), depois.end(), [](QChar c) { return c.isDigit(); });
        if (!milhar) return;
        // "1,234" with the cursor at the end becomes "1.234,", ready for the cents.
        t[virgula] = QLatin1Char('.');
        t += QLatin1Char(',');
        cursor = t.size();
    }
    // setText moves the cursor to the end, so the position has to be set after it.
    caixa->setText(t);
    caixa->setCursorPosition(int(cursor));
}

CampoNumero::CampoNumero(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Listeners see the key first and may change it; the filter then judges whatever code they
    // leave.
    new GanchoTecla(this, [this](int& codigo) {
        Q_EMIT teclaPressionada(codigo);
        filtraTecla(codigo);
    });
    connect(this, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (mostrando_) return;
        // Typed: the value follows the text at once, so a recalculation sees every keystroke.
        bool ok = false;
        const QString t = texto.trimmed();
        NumeroBR(t, &ok);
        // Text that is not a number, such as a lone "-", counts as an empty value while it stays
        // on screen.
        guarda(ok ? t : QString());
    });
    // Connected apart from the handler above because the font must also follow text the program
    // shows, which that handler skips.
    connect(this, &QLineEdit::textChanged, this, [this] { ajustaFonte(); });
}

void CampoNumero::ajustaFonte() {
    if (!fonteBase_) fonteBase_ = font();
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &opcao, this);
    const QMargins m = textMargins();
    // The line edit keeps 2 pixels each side of its text and one for the cursor.
    const double largura = area.width() - m.left() - m.right() - 5;
    // Each pass starts from the window's font, not the current one, so the text grows back when it
    // gets shorter.
    QFont f = *fonteBase_;
    const QString t = text();
    // A font set in pixels reports no point size; it is converted at 96 dpi, so 12 pixels give 9
    // points.
    double tamanho = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96.0;
    while (tamanho > 6 && QFontMetricsF(f).horizontalAdvance(t) > largura) {
        tamanho = qMax(6.0, tamanho - 0.5);
        f.setPointSizeF(tamanho);
    }
    if (f == font()) return;
    // setFont raises FontChange; without the flag changeEvent would take the reduced font as the
    // one to come back to.
    ajustando_ = true;
    setFont(f);
    ajustando_ = false;
}

void CampoNumero::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    ajustaFonte();
}

void CampoNumero::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    // A font the window sets (or the box inherits) is the one to come back to.
    if (e->type() == QEvent::FontChange && !ajustando_) {
        fonteBase_ = font();
        ajustaFonte();
    }
    if (e->type() == QEvent::ReadOnlyChange && editando_) {
        // Locked or unlocked under the focus (an edit ending or starting): shown as the new state has it.
        anterior_ = textoValor_;
        mostra();
    }
}

void CampoNumero::DefineFormato(const QString& formato) {
    formato_ = formato;
    mostra();
}

void CampoNumero::DefineLimites(std::optional<double> minimo, std::optional<double> maximo) {
    minimo_ = minimo;
    maximo_ = maximo;
}

double CampoNumero::Valor() const {
    return textoValor_.isEmpty() ? 0.0 : NumeroBR(textoValor_);
}

Moeda CampoNumero::ValorMoeda() const {
    return textoValor_.isEmpty() ? Moeda() : MoedaBR(textoValor_);
}

bool CampoNumero::dentroDosLimites(double valor) const {
    return (!minimo_ || valor >= *minimo_) && (!maximo_ || valor <= *maximo_);
}

bool CampoNumero::DefineValor(double valor) {
    if (!dentroDosLimites(valor)) return false;
    // guarda raises mudou before mostra runs, so a listener reads the new Valor() while Texto()
    // still gives the old text.
    guarda(TextoBR(valor));
    mostra();
    return true;
}

bool CampoNumero::DefineValor(Moeda valor) {
    if (!dentroDosLimites(valor.paraDouble())) return false;
    guarda(Format(valor, QStringLiteral("0.####")));
    mostra();
    return true;
}

void CampoNumero::Limpa() {
    guarda(QString());
    mostra();
}

bool CampoNumero::DefineTexto(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        Limpa();
        return true;
    }
    bool ok = false;
    const double valor = NumeroBR(t, &ok);
    if (!ok) return false;
    return DefineValor(valor);
}

void CampoNumero::guarda(const QString& textoValor) {
    // Compared as text: going from "5" to "5,0" raises mudou although the number is the same.
    if (textoValor == textoValor_) return;
    textoValor_ = textoValor;
    Q_EMIT mudou();
}

QString CampoNumero::formata() const {
    const QStringList secoes = formato_.split(QLatin1Char(';'));
    if (textoValor_.isEmpty()) return secoes.size() >= 4 ? secoes.at(3) : QString();
    if (formato_.isEmpty()) return textoValor_;
    // A zero with no zero section of its own takes the positive one ("###,###,##0.00;;;0" shows
    // "0,00"); the fourth section is the empty field's.
    QString texto = Format(Valor(), secoes.mid(0, 3).join(QLatin1Char(';')));
    // A pattern of optional digits only ("#.##") would show zero as a bare comma, and a whole
    // number with a comma after it ("5,").
    for (QChar c : texto)
        if (c.isDigit()) {
            // Any digit means the pattern gave a usable text, so "5," is shown as "5"; with no
            // digit at all the plain number is shown instead.
            if (texto.endsWith(QLatin1Char(','))) texto.chop(1);
            return texto;
        }
    return TextoBR(Valor());
}

void CampoNumero::mostraTexto(const QString& texto) {
    mostrando_ = true;
    setText(texto);
    mostrando_ = false;
}

void CampoNumero::mostra() {
    // A box the clerk cannot type in is never being edited: with the focus too it reads as shown.
    mostraTexto(editando_ && !isReadOnly() ? textoValor_ : formata());
}

bool CampoNumero::aceitaDecimais() const {
    // Patterns write "." for decimals and "," for thousands, the reverse of what the user types
    // and sees.
    return formato_.isEmpty() || formato_.section(QLatin1Char(';'), 0, 0).contains(QLatin1Char('.'));
}

bool CampoNumero::agrupaMilhares() const {
    return formato_.section(QLatin1Char(';'), 0, 0).contains(QLatin1Char(','));
}

void CampoNumero::filtraTecla(int& codigo) {
    if (codigo < 32 || isReadOnly()) return;
    // The checks below judge the text without its selection, so a full box still accepts a key
    // typed over selected characters.
    const QString semSelecao =
        hasSelectedText() ? QString(text()).remove(selectionStart(), selectedText().size()) : text();
    const int inicio = hasSelectedText() ? selectionStart() : cursorPosition();
    if (maximoCaracteres_ > 0 && semSelecao.size() >= maximoCaracteres_) {
        codigo = 0;
        return;
    }
    if ((codigo == '.' || codigo == ',') && aceitaDecimais() && agrupaMilhares()) {
        // SeparadorDigitado changes the text itself, so the key is cancelled or a second separator
        // would go in.
        SeparadorDigitado(this);
        codigo = 0;
        return;
    }
    if (codigo == '.') codigo = ',';
    if (codigo >= '0' && codigo <= '9') return;
    if (codigo == ',') {
        if (!aceitaDecimais() || semSelecao.contains(QLatin1Char(','))) codigo = 0;
        return;
    }
    if (codigo == '-') {
        // A minus makes sense just where the range reaches below zero, and only as the first
        // character.
        const bool podeNegativo = !minimo_ || *minimo_ < 0;
        if (!podeNegativo || inicio != 0 || semSelecao.contains(QLatin1Char('-'))) codigo = 0;
        return;
    }
    codigo = 0;
}

// Returns false just for a number outside the range. Text that is no number empties the value and
// counts as accepted.
bool CampoNumero::confirmaEdicao() {
    // Nothing typed: the value stays as stored, not as rounded for the edit.
    if (!mostradoAoEntrar_.isEmpty() && text() == mostradoAoEntrar_) return true;
    bool ok = false;
    const QString t = text().trimmed();
    const double valor = NumeroBR(t, &ok);
    if (!ok) {
        guarda(QString());
        return true;
    }
    if (dentroDosLimites(valor)) {
        guarda(t);
        return true;
    }
    auto limite = [this](double v) {
        return formato_.isEmpty() ? TextoBR(v) : Format(v, formato_.section(QLatin1Char(';'), 0, 0));
    };
    QString texto;
    if (minimo_ && maximo_)
        texto = QStringLiteral("O valor deve estar entre %1 e %2.").arg(limite(*minimo_), limite(*maximo_));
    else if (minimo_)
        texto = QStringLiteral("O valor não pode ser menor que %1.").arg(limite(*minimo_));
    else
        texto = QStringLiteral("O valor não pode ser maior que %1.").arg(limite(*maximo_));
    // The refused number was already stored while it was typed, so the old one must be put back.
    // This comes before the message, which takes the focus: a focusOutEvent then finds the old
    // text and does not refuse the same entry again.
    guarda(anterior_);
    mostra();
    selectAll();
    if (servicos().mensagens) MsgBox(texto, vb::Exclamation, QStringLiteral("Valor fora do limite"));
    return false;
}

void CampoNumero::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (!editando_) {
        editando_ = true;
        anterior_ = textoValor_;
        mostra();
        if (!isReadOnly() && !formatoEdicao_.isEmpty() && !textoValor_.isEmpty()) {
            // A stored "2,3456" shows as "2,35" under "0.00". The shown text is remembered, so
            // leaving without typing keeps "2,3456".
            mostraTexto(Format(Valor(), formatoEdicao_));
            mostradoAoEntrar_ = text();
        }
    }
    Q_EMIT ganhouFoco();
}

void CampoNumero::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (editando_ && !isReadOnly()) confirmaEdicao();
    // Cleared before mostra, which would otherwise go on showing the edit text instead of the
    // display format.
    editando_ = false;
    mostradoAoEntrar_.clear();
    mostra();
    Q_EMIT perdeuFoco();
}

void CampoNumero::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && editando_ && !isReadOnly()) {
        if (confirmaEdicao()) {
            // A confirmed Enter becomes the new fallback: a later refusal in the same edit returns
            // to this value. All this precedes the base handler, which emits returnPressed, so its
            // listeners see the checked value.
            anterior_ = textoValor_;
            mostra();
        }
    }
    QLineEdit::keyPressEvent(e);
}

void CampoNumero::mousePressEvent(QMouseEvent* e) {
    Q_EMIT apertouMouse(e->button());
    QLineEdit::mousePressEvent(e);
}

void CampoNumero::mouseReleaseEvent(QMouseEvent* e) {
    Q_EMIT soltouMouse(e->button());
    QLineEdit::mouseReleaseEvent(e);
}

} // namespace comum
