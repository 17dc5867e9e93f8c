#include "CampoMascara.h"

#include "CaixaEntrada.h"

#include <QMouseEvent>
#include <algorithm>

namespace comum {

CampoMascara::CampoMascara(QWidget* parent) : CampoMascara(QString(), parent) {}

CampoMascara::CampoMascara(const QString& mascara, QWidget* parent) : QLineEdit(parent) {
    new GanchoTecla(this, [this](int& codigo) { Q_EMIT teclaPressionada(codigo); });
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (ajustando_) return;
        const QString atual = Texto();
        if (atual == ultimo_) return;
        ultimo_ = atual;
        Q_EMIT mudou(atual);
    });
    DefineMascara(mascara);
}

bool CampoMascara::EhPosicao(QChar c) {
    return c == QLatin1Char('9') || c == QLatin1Char('#') || c == QLatin1Char('&') || c == QLatin1Char('A') ||
           c == QLatin1Char('?');
}

bool CampoMascara::Aceita(QChar posicao, QChar c) {
    switch (posicao.unicode()) {
    case '9':
    case '#':
        return c.isDigit();
    case 'A':
    case '?':
        return c.isLetter();
    case '&':
        return c.isPrint() && !c.isSpace();
    default:
        return false;
    }
}

QList<QChar> CampoMascara::posicoesDe(const QString& texto) const {
    QList<QChar> posicoes;
    for (QChar m : mascara_)
        if (EhPosicao(m)) posicoes.append(QChar());
    // Laid out on the mask: each position read in its place.
    bool noLugar = texto.size() == mascara_.size();
    for (int i = 0; noLugar && i < mascara_.size(); ++i)
        if (!EhPosicao(mascara_.at(i)) && texto.at(i) != mascara_.at(i)) noLugar = false;
    if (noLugar) {
        int p = 0;
        for (int i = 0; i < mascara_.size(); ++i) {
            if (!EhPosicao(mascara_.at(i))) continue;
            const QChar c = texto.at(i);
            if (c != marcador_ && Aceita(mascara_.at(i), c)) posicoes[p] = c;
            ++p;
        }
        return posicoes;
    }
    // Bare characters (or a text laid out on another mask): each goes to the next position that
    // takes it; placeholders and characters that fit no position are left out.
    int p = 0;
    int i = 0;
    for (QChar c : texto) {
        if (c == marcador_ || c == QLatin1Char('_')) continue;
        while (i < mascara_.size() && !EhPosicao(mascara_.at(i)))
            ++i;
        if (i >= mascara_.size()) break;
        if (Aceita(mascara_.at(i), c)) {
            posicoes[p++] = c;
            ++i;
        }
    }
    return posicoes;
}

bool CampoMascara::cabe(const QString& texto) const {
    // Laid out on the mask: the fixed characters in place, each position empty or taking its character.
    if (texto.size() == mascara_.size()) {
        bool noLugar = true;
        for (int i = 0; noLugar && i < mascara_.size(); ++i) {
            const QChar m = mascara_.at(i), c = texto.at(i);
            noLugar = EhPosicao(m) ? c == marcador_ || c == QLatin1Char('_') || Aceita(m, c) : c == m;
        }
        if (noLugar) return true;
    }
    // Bare characters: each one taken by the next position, none left over.
    int i = 0;
    for (QChar c : texto) {
        if (c == marcador_ || c == QLatin1Char('_')) continue;
        while (i < mascara_.size() && !EhPosicao(mascara_.at(i)))
            ++i;
        if (i >= mascara_.size() || !Aceita(mascara_.at(i), c)) return false;
        ++i;
    }
    return true;
}

QString CampoMascara::monta(const QList<QChar>& posicoes) const {
    QString display;
    int p = 0;
    for (QChar m : mascara_) {
        if (EhPosicao(m)) {
            const QChar c = posicoes.value(p++);
            display += c.isNull() ? marcador_ : c;
        } else {
            display += m;
        }
    }
    return display;
}

void CampoMascara::aplica(const QString& display) {
    ajustando_ = true;
    if (mascara_.isEmpty() || foraDaMascara_) {
        setInputMask(QString());
        // Typed over, a text shown as stored grows no longer than the mask's layout (what the column holds).
        if (foraDaMascara_) setMaxLength(std::max(int(mascara_.size()), int(display.size())));
    } else {
        // Qt's own mask does the editing; optional positions so an incomplete text is still accepted.
        QString qt;
        for (QChar m : mascara_) {
            switch (m.unicode()) {
            case '9':
            case '#':
                qt += QLatin1Char('0');
                break;
            case '&':
                qt += QLatin1Char('x');
                break;
            case 'A':
            case '?':
                qt += QLatin1Char('a');
                break;
            default:
                qt += QLatin1Char('\\');
                qt += m;
            }
        }
        qt += QLatin1Char(';');
        qt += marcador_;
        setInputMask(qt);
    }
    setText(display);
    ajustando_ = false;
    const QString atual = Texto();
    if (atual != ultimo_) {
        ultimo_ = atual;
        Q_EMIT mudou(atual);
    }
}

void CampoMascara::DefineMascara(const QString& mascara) {
    if (foraDaMascara_) {
        mascara_ = mascara;
        setMaxLength(32767);
        DefineTexto(text());
        return;
    }
    const QString bruto = TextoBruto();
    const QString anterior = mascara_.isEmpty() ? text() : QString();
    mascara_ = mascara;
    if (mascara_.isEmpty()) {
        aplica(anterior.isEmpty() ? bruto : anterior);
        return;
    }
    setMaxLength(32767);
    aplica(monta(posicoesDe(bruto)));
}

void CampoMascara::DefineMarcador(QChar marcador) {
    const QList<QChar> posicoes = posicoesDe(Texto());
    marcador_ = marcador;
    if (!mascara_.isEmpty() && !foraDaMascara_) aplica(monta(posicoes));
}

QString CampoMascara::Texto() const {
    return mascara_.isEmpty() || foraDaMascara_ ? text() : displayText();
}

void CampoMascara::DefineTexto(const QString& texto) {
    // A stored value that does not fit (typed under another mask, older data) keeps its characters
    // where they are: laid out on the mask they would read as another number.
    foraDaMascara_ = !mascara_.isEmpty() && !cabe(texto);
    if (mascara_.isEmpty() || foraDaMascara_) {
        aplica(texto);
        return;
    }
    aplica(monta(posicoesDe(texto)));
}

QString CampoMascara::TextoBruto() const {
    if (mascara_.isEmpty() || foraDaMascara_) return text();
    QString bruto;
    for (QChar c : posicoesDe(displayText()))
        if (!c.isNull()) bruto += c;
    return bruto;
}

QString CampoMascara::TextoVazio() const {
    return monta({});
}

void CampoMascara::DefineMaximo(int caracteres) {
    if (mascara_.isEmpty()) setMaxLength(caracteres > 0 ? caracteres : 32767);
}

void CampoMascara::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    Q_EMIT ganhouFoco();
}

void CampoMascara::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // A value shown as stored and then emptied takes the mask again.
    if (foraDaMascara_ && text().trimmed().isEmpty()) DefineTexto(QString());
    Q_EMIT perdeuFoco();
}

void CampoMascara::mousePressEvent(QMouseEvent* e) {
    Q_EMIT apertouMouse(e->button());
    QLineEdit::mousePressEvent(e);
}

void CampoMascara::mouseReleaseEvent(QMouseEvent* e) {
    Q_EMIT soltouMouse(e->button());
    QLineEdit::mouseReleaseEvent(e);
}

} // namespace comum
