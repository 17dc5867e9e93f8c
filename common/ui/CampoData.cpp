/*
 * Takes a date as typed, lets digits and separators through, and rewrites the text in full when
 * the focus leaves. DataDigitada is the one reader of typed text: Texto, Data, the check on
 * leaving and Confere all rest on it, so they agree on what counts as a date. A wrong date turns
 * red on leaving and loses the mark at the first change that makes the field valid. DatasValidas
 * runs ConfereComFoco over the fields that can be typed in and stops at the first refusal.
 */
#include "CampoData.h"

#include "core/Servicos.h"
#include "core/VB.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

namespace comum {

CampoData::CampoData(QWidget* parent) : CaixaEntrada(parent) {
    DefineEstilo(CaixaEntrada::Data);
    DefineMaximo(10);
    // Digits and separators only; "/" is written as "-".
    connect(this, &CaixaEntrada::teclaPressionada, this, [](int& codigo) {
        // Codes below 32 are control keys such as Backspace (8); they must pass or the text could
        // not be edited.
        if (codigo < 32) return;
        if (codigo == '/') codigo = '-';
        if (!(codigo == '-' || (codigo >= '0' && codigo <= '9'))) codigo = 0;
    });
    // No message while the user moves on: a box here would swallow the next keys and clicks.
    connect(this, &CaixaEntrada::perdeuFoco, this, &CampoData::aoSair);
    connect(this, &CaixaEntrada::mudou, this, [this] {
        // The mark is taken off here but never put on, so a half-typed date stays unmarked until
        // the field is left or checked.
        if (marcada_ && EhValida()) marca(false);
    });
}

QDate CampoData::DataDigitada(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return QDate();
    bool digitos = true;
    for (QChar c : t) {
        if (c >= u'0' && c <= u'9') continue;
        if (c != u'-' && c != u'/') return QDate();
        digitos = false;
    }
    if (digitos) {
        if (t.size() != 6 && t.size() != 8) return QDate();
        // "291226" becomes "29-12-26" and "29122026" becomes "29-12-2026", so CDate gets separated
        // text in both cases.
        return CDate(t.left(2) + u'-' + t.mid(2, 2) + u'-' + t.mid(4));
    }
    // Day first: a year-first text is not how the field is typed.
    qsizetype separador = 0;
    // Needs no bound check: digitos is false here, so t holds at least one separator.
    while (t.at(separador) != u'-' && t.at(separador) != u'/')
        ++separador;
    // "2026-12-29" has its first separator at 4 and is refused; "5-1-10" has it at 1 and goes on.
    if (separador < 1 || separador > 2) return QDate();
    return CDate(t);
}

QString CampoData::Texto() const {
    const QString digitado = CaixaEntrada::Texto();
    const QDate data = DataDigitada(digitado);
    return data.isValid() ? data.toString(QStringLiteral("dd-MM-yyyy")) : digitado;
}

void CampoData::DefineData(const QDate& data) {
    DefineTexto(data.isValid() ? data.toString(QStringLiteral("dd-MM-yyyy")) : QString());
}

void CampoData::marca(bool marcada) {
    if (marcada == marcada_) return;
    marcada_ = marcada;
    QPalette p = editor()->palette();
    if (marcada)
        p.setColor(QPalette::Text, QColor(192, 0, 0));
    else
        p = palette();
    editor()->setPalette(p);
    editor()->setToolTip(marcada ? QStringLiteral("Data inválida: digite a data no formato dd-mm-aaaa.") : QString());
}

void CampoData::aoSair() {
    if (editor()->isReadOnly() || EstaVazia()) return;
    if (!Data().isValid()) {
        marca(true);
        return;
    }
    const QString completa = Texto();
    // Written back just when the text differs, so a date already in full raises no change.
    if (completa != CaixaEntrada::Texto()) DefineTexto(completa);
}

bool CampoData::Confere() {
    if (EhValida()) return true;
    marca(true);
    if (servicos().mensagens)
        MsgBox(QStringLiteral("\"%1\" não é uma data válida. Digite a data no formato dd-mm-aaaa.")
                   .arg(CaixaEntrada::Texto()),
               vb::Exclamation, QStringLiteral("Data inválida"));
    return false;
}

bool CampoData::ConfereComFoco() {
    if (Confere()) return true;
    // The page of every tab control around the field turned to it, so the focus can land.
    for (QWidget* p = this; p && !p->isWindow(); p = p->parentWidget()) {
        // A QTabWidget keeps its pages in an inner QStackedWidget, so a page's grandparent is the
        // tab control. The climb continues to the window, which turns nested tabs too.
        auto* pilha = qobject_cast<QStackedWidget*>(p->parentWidget());
        if (!pilha) continue;
        if (auto* pasta = qobject_cast<QTabWidget*>(pilha->parentWidget()))
            pasta->setCurrentWidget(p);
        else
            pilha->setCurrentWidget(p);
    }
    editor()->setFocus(Qt::OtherFocusReason);
    editor()->selectAll();
    return false;
}

namespace {

// A field the clerk can type in: enabled, not read-only, and shown unless only a tab page not
// turned to hides it.
bool Digitavel(const CampoData* c, const QWidget* janela) {
    if (!c->isEnabledTo(janela) || c->editor()->isReadOnly()) return false;
    for (const QWidget* p = c; p && p != janela; p = p->parentWidget())
        if (p->isHidden() && !qobject_cast<const QStackedWidget*>(p->parentWidget())) return false;
    return true;
}

} // namespace

bool DatasValidas(const QList<CampoData*>& campos) {
    for (CampoData* c : campos)
        if (c && Digitavel(c, c->window()) && !c->ConfereComFoco()) return false;
    return true;
}

bool DatasValidas(QWidget& janela) {
    QList<CampoData*> campos;
    // findChildren also reaches fields in dialogs owned by janela; comparing windows leaves those
    // out.
    for (CampoData* c : janela.findChildren<CampoData*>())
        if (c->window() == janela.window() && Digitavel(c, &janela)) campos << c;
    return DatasValidas(campos);
}

} // namespace comum
