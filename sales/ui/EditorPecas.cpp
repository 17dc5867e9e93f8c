/*
 * Builds the three bars around a QTextEdit and keeps them in step with its caret. The fonts bar
 * works both ways: its controls merge a format into the text, and the text's signals call
 * Atualiza, which writes the caret's format back into the controls. While it does so atualizando_
 * is set, so that refreshing a control is not taken for a user's choice. The ruler repaints itself
 * from the caret's paragraph, using the scale last given to DefineEscala, and the status fields
 * show the numbers passed to Define.
 */
#include "EditorPecas.h"
#include "reports/UnidadesEditor.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <cmath>

namespace vendas {

BarraFontesEditor::BarraFontesEditor(QTextEdit* texto, QWidget* parent) : QWidget(parent), texto_(texto) {
    setObjectName(QStringLiteral("BarraBotao"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    fonte_ = new QFontComboBox(this);
    fonte_->setObjectName(QStringLiteral("Fonte"));
    fonte_->setMinimumWidth(180);
    tamanho_ = new QComboBox(this);
    tamanho_->setObjectName(QStringLiteral("Tamanho"));
    tamanho_->setEditable(true);
    tamanho_->setInsertPolicy(QComboBox::NoInsert);
    for (int t : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        tamanho_->addItem(QString::number(t));
    tamanho_->setMinimumWidth(55);
    layout->addWidget(fonte_);
    layout->addWidget(tamanho_);

    const char* textos[7] = {"N", "I", "S", "Esq", "Cen", "Dir", "Just"};
    const char* dicas[7] = {"Negrito",     "Itálico",           "Sublinhado", "Alinhar à esquerda",
                            "Centralizar", "Alinhar à direita", "Justificar"};
    for (int i = 0; i < 7; ++i) {
        botoes_[i] = new QToolButton(this);
        botoes_[i]->setText(QString::fromUtf8(textos[i]));
        botoes_[i]->setToolTip(QString::fromUtf8(dicas[i]));
        botoes_[i]->setCheckable(true);
        botoes_[i]->setAutoRaise(true);
        if (i == 3) layout->addSpacing(8);
        layout->addWidget(botoes_[i]);
    }
    QFont f = botoes_[0]->font();
    f.setBold(true);
    botoes_[0]->setFont(f);
    f = botoes_[1]->font();
    f.setItalic(true);
    botoes_[1]->setFont(f);
    f = botoes_[2]->font();
    f.setUnderline(true);
    botoes_[2]->setFont(f);
    layout->addStretch(1);

    // This signal also fires when Atualiza sets the font from code; aplica drops that call because
    // atualizando_ is set.
    connect(fonte_, &QFontComboBox::currentFontChanged, this, [this](const QFont& fonte) {
        QTextCharFormat formato;
        formato.setFontFamilies({fonte.family()});
        aplica(formato);
    });
    // Takes a comma or a point as the decimal mark, so "10,5" applies 10.5 points. Text that is no
    // number, a size of zero or less, or one above 400 leaves the text alone, and Atualiza puts
    // the caret's size back in the box.
    const auto tamanhoEscolhido = [this](const QString& t) {
        bool ok = false;
        const double pontos = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || pontos <= 0 || pontos > 400) return Atualiza();
        QTextCharFormat formato;
        formato.setFontPointSize(pontos);
        aplica(formato);
    };
    connect(tamanho_, &QComboBox::textActivated, this, tamanhoEscolhido);
    // A typed size counts on Enter (the box adds nothing to its list).
    connect(tamanho_->lineEdit(), &QLineEdit::returnPressed, this,
            [this, tamanhoEscolhido] { tamanhoEscolhido(tamanho_->currentText()); });
    // The button has already toggled when clicked arrives, so b is the new state to apply. Calling
    // setChecked does not emit clicked, so a refresh never gets here.
    connect(botoes_[0], &QToolButton::clicked, this, [this](bool b) {
        QTextCharFormat formato;
        formato.setFontWeight(b ? QFont::Bold : QFont::Normal);
        aplica(formato);
    });
    connect(botoes_[1], &QToolButton::clicked, this, [this](bool b) {
        QTextCharFormat formato;
        formato.setFontItalic(b);
        aplica(formato);
    });
    connect(botoes_[2], &QToolButton::clicked, this, [this](bool b) {
        QTextCharFormat formato;
        formato.setFontUnderline(b);
        aplica(formato);
    });
    const Qt::Alignment alinhamentos[4] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    // Button 3 + i goes with alinhamentos[i]: button 5 sets AlignRight. The four are not an
    // exclusive group, and a click on the checked one would uncheck it, so Atualiza sets all of
    // them again from the text.
    for (int i = 0; i < 4; ++i)
        connect(botoes_[3 + i], &QToolButton::clicked, this, [this, a = alinhamentos[i]] {
            if (atualizando_) return;
            texto_->setAlignment(a);
            Atualiza();
        });
    // Both signals are needed: a format can change while the caret stays in place, and a move to a
    // paragraph that differs only in alignment changes no character format.
    connect(texto_, &QTextEdit::currentCharFormatChanged, this, &BarraFontesEditor::Atualiza);
    connect(texto_, &QTextEdit::cursorPositionChanged, this, &BarraFontesEditor::Atualiza);
    Atualiza();
}

// Merging touches just the properties set in formato, so making a mixed selection bold keeps its
// fonts and sizes. With no selection the format holds for what is typed next, and the focus goes
// back to the text so that typing can go on.
void BarraFontesEditor::aplica(const QTextCharFormat& formato) {
    if (atualizando_) return;
    texto_->mergeCurrentCharFormat(formato);
    texto_->setFocus();
}

void BarraFontesEditor::Atualiza() {
    // Must stay set until the last control is written; otherwise showing the caret's font would
    // apply it to the whole selection.
    atualizando_ = true;
    const QTextCharFormat f = texto_->currentCharFormat();
    // The font the text names, or the document's own: a font this machine lacks keeps its name in
    // the box, and the text is drawn with the substitute the system picks for it.
    const QStringList familias = f.fontFamilies().toStringList();
    const QString nome = familias.isEmpty() ? texto_->document()->defaultFont().family() : familias.first();
    if (!nome.isEmpty()) {
        fonte_->setCurrentFont(QFont(nome));
        if (fonte_->currentText().compare(nome, Qt::CaseInsensitive) != 0) fonte_->setEditText(nome);
    }
    // A run without a size of its own reports 0, and the document's default size is shown for it.
    const double pontos = f.fontPointSize() > 0 ? f.fontPointSize() : texto_->document()->defaultFont().pointSizeF();
    tamanho_->setEditText(QString::number(pontos));
    botoes_[0]->setChecked(f.fontWeight() >= QFont::Bold);
    botoes_[1]->setChecked(f.fontItalic());
    botoes_[2]->setChecked(f.fontUnderline());
    // The vertical flags are masked off so that the comparisons below can be exact.
    const Qt::Alignment a = texto_->alignment() & Qt::AlignHorizontal_Mask;
    botoes_[3]->setChecked(a == Qt::AlignLeft || a == Qt::AlignLeading);
    botoes_[4]->setChecked(a == Qt::AlignHCenter);
    botoes_[5]->setChecked(a == Qt::AlignRight || a == Qt::AlignTrailing);
    botoes_[6]->setChecked(a == Qt::AlignJustify);
    atualizando_ = false;
}

ReguaEditor::ReguaEditor(QTextEdit* texto, QWidget* parent) : QWidget(parent), texto_(texto) {
    setObjectName(QStringLiteral("Regua"));
    setAutoFillBackground(true);
    // The indents and tab stops drawn belong to the caret's paragraph, so each caret move asks for
    // a repaint.
    connect(texto_, &QTextEdit::cursorPositionChanged, this, qOverload<>(&QWidget::update));
}

void ReguaEditor::DefineEscala(int inicio, int largura, double pixelsPorCm) {
    inicio_ = inicio;
    largura_ = largura;
    // The floor of 1 keeps the division by the scale in paintEvent away from zero.
    pixelsPorCm_ = pixelsPorCm > 1 ? pixelsPorCm : 1;
    update();
}

QSize ReguaEditor::sizeHint() const {
    return {400, 33};
}

void ReguaEditor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const int alto = height();
    const QRect faixa(inicio_, 6, std::max(0, largura_), alto - 12);
    p.fillRect(faixa, Qt::white);
    p.setPen(Qt::darkGray);
    p.drawRect(faixa.adjusted(0, 0, -1, -1));
    QFont f = font();
    f.setPointSizeF(7);
    p.setFont(f);
    // Whole centimetres only: 640 pixels at 37.8 per centimetre give 16, the last mark drawn.
    const int cms = static_cast<int>(largura_ / pixelsPorCm_);
    // At small zooms only every second or fifth centimetre is numbered, so the numbers never touch.
    const int passo = pixelsPorCm_ >= 24 ? 1 : pixelsPorCm_ >= 12 ? 2 : 5;
    // Counts in half centimetres. Even steps are whole centimetres, which get a number or, between
    // numbers, a tick; odd steps get a shorter tick, and zero gets nothing. At 20 pixels per
    // centimetre passo is 2, so 1 is a tick and 2 a number.
    for (int meio = 0; meio <= cms * 2; ++meio) {
        // Each mark is computed from the start, not added to the one before, so rounding does not
        // build up: step 3 at 37.8 is 56.7, drawn at 57.
        const int x = inicio_ + static_cast<int>(std::lround(meio * pixelsPorCm_ / 2));
        if (meio % 2 == 0) {
            if (meio > 0 && (meio / 2) % passo == 0)
                p.drawText(QRect(x - 10, faixa.top(), 20, faixa.height()), Qt::AlignCenter, QString::number(meio / 2));
            else if (meio > 0)
                p.drawLine(x, faixa.center().y() - 3, x, faixa.center().y() + 3);
        } else {
            p.drawLine(x, faixa.center().y() - 2, x, faixa.center().y() + 2);
        }
    }
    // The paragraph's indents and tab stops, from the left margin.
    const QTextBlockFormat bloco = texto_->textCursor().blockFormat();
    // At 37.8 pixels per centimetre the factor is about 1, and at 18.9 about 0.5, where an indent
    // of 48 units is drawn 24 pixels in.
    const double porUnidade = pixelsPorCm_ * 2.54 / 96.0; // the text's units are 1/96 inch
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    const int recuo = inicio_ + static_cast<int>(bloco.leftMargin() * porUnidade);
    // The first line's indent is relative to the paragraph's margin; a negative one, a hanging
    // indent, puts the upper marker left of the lower one.
    const int primeira = recuo + static_cast<int>(bloco.textIndent() * porUnidade);
    p.drawPolygon(QPolygon(
        {QPoint(primeira - 3, faixa.top()), QPoint(primeira + 3, faixa.top()), QPoint(primeira, faixa.top() + 4)}));
    p.drawPolygon(QPolygon(
        {QPoint(recuo - 3, faixa.bottom()), QPoint(recuo + 3, faixa.bottom()), QPoint(recuo, faixa.bottom() - 4)}));
    // Qt counts a stop from where the first line starts, not from the margin.
    const double origem = InicioPrimeiraLinha(bloco);
    for (const QTextOption::Tab& tab : bloco.tabPositions()) {
        const int x = inicio_ + static_cast<int>((tab.position + origem) * porUnidade);
        p.drawLine(x, faixa.bottom() - 5, x, faixa.bottom());
        // The foot of the mark points left for a right tab and right for the other types.
        p.drawLine(x, faixa.bottom(), tab.type == QTextOption::RightTab ? x - 4 : x + 4, faixa.bottom());
    }
}

StatusEditor::StatusEditor(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Status"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    for (auto*& c : campos_) {
        c = new QLabel(this);
        c->setFrameShape(QFrame::StyledPanel);
        c->setFrameShadow(QFrame::Sunken);
        c->setMinimumWidth(90);
        layout->addWidget(c);
    }
    layout->addStretch(1);
    // Gives the labels their text before the first caret position is reported.
    Define(1, 1, 1);
}

void StatusEditor::Define(int pagina, int linha, int coluna) {
    campos_[0]->setText(QStringLiteral("Página %1").arg(pagina));
    campos_[1]->setText(QStringLiteral("Linha %1").arg(linha));
    campos_[2]->setText(QStringLiteral("Coluna %1").arg(coluna));
}

QString StatusEditor::Texto(int campo) const {
    // A field number outside 0 to 2 gives an empty string.
    return campo >= 0 && campo < 3 ? campos_[campo]->text() : QString();
}

} // namespace vendas
