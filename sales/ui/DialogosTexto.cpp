/*
 * Implements the editor's find and replace, font, paragraph, paragraph style and table format
 * dialogs. They work directly on the text widget or table passed in, which must exist for as long
 * as the dialog is used. The font, paragraph and table dialogs load their fields from the current
 * formatting; Confirmacao then ties OK to Aplica, which writes the formatting and accepts. The
 * find dialog has its own buttons instead and stays open between searches, with the editor's
 * cursor and selection as its only record of where it is.
 */
#include "DialogosTexto.h"
#include "reports/UnidadesEditor.h"

#include "core/Servicos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <QVBoxLayout>
#include <cmath>

namespace vendas {

namespace {

// Auto-default is turned off so that moving the focus between buttons does not change which one
// Enter presses; the caller names that one with setDefault.
QPushButton* Botao(const char* texto, QWidget* pai) {
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setAutoDefault(false);
    return b;
}

// OK and Cancelar at the bottom; OK is the default button.
void Confirmacao(QDialog* dialogo, QBoxLayout* layout, const std::function<void()>& aplica) {
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto* ok = Botao("OK", dialogo);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancela = Botao("Cancelar", dialogo);
    cancela->setObjectName(QStringLiteral("Cancelar"));
    // OK only runs aplica, which must call accept itself. Returning without it keeps the dialog
    // open, as ParagrafoTexto does for a bad measure.
    QObject::connect(ok, &QPushButton::clicked, dialogo, aplica);
    QObject::connect(cancela, &QPushButton::clicked, dialogo, &QDialog::reject);
    botoes->addWidget(ok);
    botoes->addWidget(cancela);
    layout->addLayout(botoes);
}

} // namespace

LocalizarTexto::LocalizarTexto(QTextEdit* texto, bool substituir, QWidget* parent) : QDialog(parent), texto_(texto) {
    setObjectName(substituir ? QStringLiteral("Substituir") : QStringLiteral("Localizar"));
    setWindowTitle(substituir ? QStringLiteral("Substituir") : QStringLiteral("Localizar"));
    auto* grade = new QGridLayout(this);
    grade->addWidget(new QLabel(QStringLiteral("Localizar:"), this), 0, 0);
    procura_ = new QLineEdit(this);
    procura_->setObjectName(QStringLiteral("Procura"));
    // The search starts from the selected text; with no selection the box opens empty.
    procura_->setText(texto->textCursor().selectedText());
    grade->addWidget(procura_, 0, 1);
    // troca_ is created only in replace mode, and so are the buttons for Substitui and
    // SubstituiTudo. Both methods read troca_, so they must not be called on a plain find dialog.
    if (substituir) {
        grade->addWidget(new QLabel(QStringLiteral("Substituir por:"), this), 1, 0);
        troca_ = new QLineEdit(this);
        troca_->setObjectName(QStringLiteral("TrocaPor"));
        grade->addWidget(troca_, 1, 1);
    }
    inteira_ = new QCheckBox(QStringLiteral("Palavra inteira"), this);
    maiusculas_ = new QCheckBox(QStringLiteral("Diferenciar maiúsc./minúsc."), this);
    grade->addWidget(inteira_, 2, 0, 1, 2);
    grade->addWidget(maiusculas_, 3, 0, 1, 2);
    auto* lado = new QVBoxLayout;
    auto* proxima = Botao("Localizar &próxima", this);
    proxima->setDefault(true);
    connect(proxima, &QPushButton::clicked, this, [this] { LocalizaProxima(); });
    lado->addWidget(proxima);
    if (substituir) {
        auto* um = Botao("&Substituir", this);
        auto* todos = Botao("Substituir &tudo", this);
        connect(um, &QPushButton::clicked, this, &LocalizarTexto::Substitui);
        connect(todos, &QPushButton::clicked, this, [this] { SubstituiTudo(); });
        lado->addWidget(um);
        lado->addWidget(todos);
    }
    auto* fecha = Botao("Cancelar", this);
    connect(fecha, &QPushButton::clicked, this, &QDialog::reject);
    lado->addWidget(fecha);
    lado->addStretch(1);
    grade->addLayout(lado, 0, 2, 4, 1);
}

// With both boxes clear the search ignores case and also matches inside words.
QTextDocument::FindFlags LocalizarTexto::opcoes() const {
    QTextDocument::FindFlags f;
    if (inteira_->isChecked()) f |= QTextDocument::FindWholeWords;
    if (maiusculas_->isChecked()) f |= QTextDocument::FindCaseSensitively;
    return f;
}

bool LocalizarTexto::LocalizaProxima() {
    const QString procura = procura_->text();
    if (procura.isEmpty()) return false;
    QTextDocument* doc = texto_->document();
    // A forward search starts at the end of the cursor's selection, so repeated calls step from
    // match to match instead of finding the same one again.
    QTextCursor achado = doc->find(procura, texto_->textCursor(), opcoes());
    if (achado.isNull()) achado = doc->find(procura, 0, opcoes()); // from the top once
    // Null here means the whole document was covered: the rest after the cursor, then everything
    // from position 0. A sole match that is already selected is found again by the second pass and
    // counts as found.
    if (achado.isNull()) {
        comum::MsgBox(QStringLiteral("Texto não encontrado."), comum::vb::Information, windowTitle());
        return false;
    }
    // Selecting the match does more than show it: Substitui checks this selection, and the next
    // search starts from its end.
    texto_->setTextCursor(achado);
    return true;
}

// Replaces the selection only if it equals the search text, then moves to the next match. With
// nothing suitable selected, the first click just finds a match and the second one replaces it.
void LocalizarTexto::Substitui() {
    QTextCursor c = texto_->textCursor();
    const Qt::CaseSensitivity cs = maiusculas_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (c.hasSelection() && c.selectedText().compare(procura_->text(), cs) == 0) c.insertText(troca_->text());
    // textCursor() returned a copy, so the position after the inserted text is handed back before
    // the next search starts from it.
    texto_->setTextCursor(c);
    LocalizaProxima();
}

// Works through the whole document from the top, wherever the cursor stands. An empty search text
// returns 0 with no message; a search without matches reports 0.
int LocalizarTexto::SubstituiTudo() {
    const QString procura = procura_->text();
    if (procura.isEmpty()) return 0;
    QTextDocument* doc = texto_->document();
    QTextCursor edicao(doc);
    // The edit block belongs to the document, so the inserts made through c below fall into it
    // although edicao opened it.
    edicao.beginEditBlock(); // one undo step
    int n = 0;
    QTextCursor c = doc->find(procura, 0, opcoes());
    while (!c.isNull()) {
        // Takes the place of the match selected in c; an empty replacement deletes it. The cursor
        // ends up behind the new text, so the loop ends even if that contains the search text: "a"
        // by "aa" turns "aba" into "aabaa" with n = 2.
        c.insertText(troca_->text());
        ++n;
        c = doc->find(procura, c, opcoes()); // goes on after the inserted text
    }
    // Closed before the message, because the document holds back its change signals until the
    // block ends.
    edicao.endEditBlock();
    comum::MsgBox(QStringLiteral("%1 substituição(ões) feita(s).").arg(n), comum::vb::Information, windowTitle());
    return n;
}

FonteTexto::FonteTexto(QTextEdit* texto, QWidget* parent) : QDialog(parent), texto_(texto) {
    setObjectName(QStringLiteral("Fonte"));
    setWindowTitle(QStringLiteral("Fonte"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    familia_ = new QFontComboBox(this);
    tamanho_ = new QDoubleSpinBox(this);
    tamanho_->setRange(1, 400);
    tamanho_->setDecimals(1);
    form->addRow(QStringLiteral("&Fonte:"), familia_);
    form->addRow(QStringLiteral("&Tamanho:"), tamanho_);
    layout->addLayout(form);
    const char* nomes[4] = {"&Negrito", "&Itálico", "&Sublinhado", "&Riscado"};
    for (int i = 0; i < 4; ++i) {
        estilos_[i] = new QCheckBox(QString::fromUtf8(nomes[i]), this);
        layout->addWidget(estilos_[i]);
    }
    // This is the format at the cursor; a selection with mixed fonts is shown by that one alone.
    const QTextCharFormat f = texto->currentCharFormat();
    const QStringList familias = f.fontFamilies().toStringList();
    familia_->setCurrentFont(QFont(familias.isEmpty() ? texto->document()->defaultFont().family() : familias.first()));
    // A format without a size of its own reports 0, and then the document's default size is shown,
    // as is done for the family above.
    tamanho_->setValue(f.fontPointSize() > 0 ? f.fontPointSize() : texto->document()->defaultFont().pointSizeF());
    // Weights heavier than Bold tick the box too; Aplica then writes Bold.
    estilos_[0]->setChecked(f.fontWeight() >= QFont::Bold);
    estilos_[1]->setChecked(f.fontItalic());
    estilos_[2]->setChecked(f.fontUnderline());
    estilos_[3]->setChecked(f.fontStrikeOut());
    Confirmacao(this, layout, [this] { Aplica(); });
}

// Writes all six properties, so a mixed selection becomes uniform in them. Merging leaves the
// others, such as colour, alone. Without a selection the format applies to what is typed next.
void FonteTexto::Aplica() {
    QTextCharFormat f;
    f.setFontFamilies({familia_->currentFont().family()});
    f.setFontPointSize(tamanho_->value());
    f.setFontWeight(estilos_[0]->isChecked() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(estilos_[1]->isChecked());
    f.setFontUnderline(estilos_[2]->isChecked());
    f.setFontStrikeOut(estilos_[3]->isChecked());
    texto_->mergeCurrentCharFormat(f);
    accept();
}

ParagrafoTexto::ParagrafoTexto(QTextEdit* texto, QWidget* parent) : QDialog(parent), texto_(texto) {
    setObjectName(QStringLiteral("Paragrafo"));
    setWindowTitle(QStringLiteral("Parágrafo"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    alinhamento_ = new QComboBox(this);
    // The order is tied to the index chosen from the alignment below and to alinhamentos in
    // Aplica.
    alinhamento_->addItems({QStringLiteral("Esquerda"), QStringLiteral("Centro"), QStringLiteral("Direita"),
                            QStringLiteral("Justificado")});
    form->addRow(QStringLiteral("&Alinhamento:"), alinhamento_);
    const char* rotulos[5] = {
        "Recuo &esquerdo:", "Recuo &direito:", "&Primeira linha:", "Espaço &antes:", "Espaço &depois:"};
    // Only the paragraph at the cursor is shown, but Aplica writes the values to every paragraph
    // the selection touches.
    const QTextBlockFormat b = texto->textCursor().blockFormat();
    // The order matches rotulos and the indexes 0 to 4 in Aplica, where 2 is the first-line
    // indent.
    const double valores[5] = {b.leftMargin(), b.rightMargin(), b.textIndent(), b.topMargin(), b.bottomMargin()};
    for (int i = 0; i < 5; ++i) {
        medidas_[i] = new QLineEdit(this);
        medidas_[i]->setText(Twips2DlgString(static_cast<float>(UnidadesParaTwips(valores[i]))));
        auto* linha = new QHBoxLayout;
        linha->addWidget(medidas_[i]);
        linha->addWidget(new QLabel(RotuloUnidade(), this));
        // A row holding a layout gets no buddy of its own: without one the "&" would show.
        auto* rotulo = new QLabel(QString::fromUtf8(rotulos[i]), this);
        rotulo->setBuddy(medidas_[i]);
        form->addRow(rotulo, linha);
    }
    // The mask drops the vertical bits, which would make the comparisons below fail. A paragraph
    // with no alignment set falls through to 0, "Esquerda".
    const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
    alinhamento_->setCurrentIndex(a == Qt::AlignHCenter ? 1 : a == Qt::AlignRight ? 2 : a == Qt::AlignJustify ? 3 : 0);
    layout->addLayout(form);
    Confirmacao(this, layout, [this] { Aplica(); });
}

// Reads and checks all five measures before touching the document, so a refusal at the last one
// leaves no paragraph half changed.
void ParagrafoTexto::Aplica() {
    double unidades[5];
    for (int i = 0; i < 5; ++i) {
        QString t = medidas_[i]->text().trimmed();
        const qint32 twips = DlgString2Twips(t);
        // The first character separates a typed zero from a text that is no number: "0" and ",5"
        // pass, while "abc" and an empty box are refused.
        const bool numero = !t.isEmpty() && (t.at(0).isDigit() || t.at(0) == QLatin1Char('-') ||
                                             t.at(0) == QLatin1Char(',') || t.at(0) == QLatin1Char('.'));
        // A first-line indent may be negative (a hanging paragraph); the others may not.
        if (!numero || std::abs(twips) > 32767 || (i != 2 && twips < 0)) {
            comum::MsgBox(QStringLiteral("Medida inválida"), comum::vb::Information, windowTitle());
            medidas_[i]->setFocus();
            return;
        }
        unidades[i] = TwipsParaUnidades(twips);
    }
    // f holds just the properties to write; merging it keeps the rest of each paragraph's format.
    QTextBlockFormat f;
    const Qt::Alignment alinhamentos[4] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    // currentIndex is -1 when nothing is chosen; the clamp turns that into "Esquerda" and keeps
    // the index inside the array.
    f.setAlignment(alinhamentos[std::clamp(alinhamento_->currentIndex(), 0, 3)]);
    f.setLeftMargin(unidades[0]);
    f.setRightMargin(unidades[1]);
    f.setTextIndent(unidades[2]);
    f.setTopMargin(unidades[3]);
    f.setBottomMargin(unidades[4]);
    // Qt counts a tab stop from where the first line starts: each paragraph's stops move by the change
    // of its start, so they stay where they stood on the page.
    QTextCursor c = texto_->textCursor();
    QTextDocument* documento = c.document();
    // Without a selection, start and end are both the cursor position, so the loop handles that
    // one paragraph.
    QTextBlock bloco = documento->findBlock(c.selectionStart());
    const QTextBlock ultimo = documento->findBlock(c.selectionEnd());
    c.beginEditBlock();
    while (bloco.isValid()) {
        const QTextBlockFormat atual = bloco.blockFormat();
        // Old start minus new start. If the first line began at 40 and now begins at 60, desvio is
        // -20: a stop at 100 becomes 80 and still stands at 140 on the page.
        const double desvio = InicioPrimeiraLinha(atual) - (unidades[0] + unidades[2]);
        QList<QTextOption::Tab> paradas = atual.tabPositions();
        for (QTextOption::Tab& t : paradas)
            t.position += desvio;
        // A fresh copy for each paragraph, because the stops differ from one to the next while f
        // is shared.
        QTextBlockFormat novo = f;
        novo.setTabPositions(paradas);
        QTextCursor(bloco).mergeBlockFormat(novo);
        // Tested after the merge so that the last paragraph is changed too.
        if (bloco == ultimo) break;
        bloco = bloco.next();
    }
    c.endEditBlock();
    accept();
}

// The order is a contract with presets in Aplica: row i runs presets[i]. A style added or moved
// here needs the same change there, along with the count of 7.
QStringList EstiloParagrafo::Nomes() {
    return {QStringLiteral("Padrão"),
            QStringLiteral("Tabela de Quantidades"),
            QStringLiteral("Cabeçalho de Tabela"),
            QStringLiteral("Tabela de Pesos"),
            QStringLiteral("Tabela de Preços"),
            QStringLiteral("Linha de Total"),
            QStringLiteral("Parcelas")};
}

EstiloParagrafo::EstiloParagrafo(QTextEdit* texto, QWidget* parent) : QDialog(parent), texto_(texto) {
    setObjectName(QStringLiteral("Estilos"));
    setWindowTitle(QStringLiteral("Estilos de Parágrafos"));
    auto* layout = new QVBoxLayout(this);
    auto* rotulo = new QLabel(QStringLiteral("&Estilo:"), this);
    layout->addWidget(rotulo);
    lista_ = new QListWidget(this);
    rotulo->setBuddy(lista_);
    lista_->addItems(Nomes());
    // Nothing is read from the text: the list opens on "Padrão" whatever the paragraph looks like
    // now.
    lista_->setCurrentRow(0);
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { Aplica(); });
    layout->addWidget(lista_);
    Confirmacao(this, layout, [this] { Aplica(); });
}

void EstiloParagrafo::Aplica() {
    using Preset = void (*)(QTextCursor&);
    static const Preset presets[7] = {FormatoPadrao,   TabulacaoQde,   TabulacaoCabecalho, TabulacaoPesos,
                                      TabulacaoPrecos, TabulacaoTotal, TabulacaoParcelas};
    const int i = lista_->currentRow();
    // With no current row (-1), OK changes nothing and the dialog stays open.
    if (i < 0 || i >= 7) return;
    QTextCursor c = texto_->textCursor();
    // One block around the preset makes whatever it changes through c a single undo step.
    c.beginEditBlock();
    presets[i](c);
    c.endEditBlock();
    // The preset worked on a copy of the cursor; this gives the editor the position and selection
    // it left.
    texto_->setTextCursor(c);
    accept();
}

FormatoTabela::FormatoTabela(QTextTable* tabela, QWidget* parent) : QDialog(parent), tabela_(tabela) {
    setObjectName(QStringLiteral("FormatoTabela"));
    setWindowTitle(QStringLiteral("Formatar Tabela"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    linhas_ = new QSpinBox(this);
    linhas_->setRange(1, 100);
    linhas_->setValue(tabela->rows());
    colunas_ = new QSpinBox(this);
    colunas_->setRange(1, 12);
    colunas_->setValue(tabela->columns());
    const QTextTableFormat f = tabela->format();
    borda_ = new QDoubleSpinBox(this);
    borda_->setRange(0, 12);
    borda_->setSuffix(QStringLiteral(" pt"));
    // The table format counts 96 units to the inch and the box shows points, 72 to the inch: a
    // border of 4 reads as 3 pt. Padding and spacing convert the same way.
    borda_->setValue(f.border() * 72.0 / 96.0);
    margem_ = new QDoubleSpinBox(this);
    margem_->setRange(0, 12);
    margem_->setSuffix(QStringLiteral(" pt"));
    margem_->setValue(f.cellPadding() * 72.0 / 96.0);
    espaco_ = new QDoubleSpinBox(this);
    espaco_->setRange(0, 12);
    espaco_->setSuffix(QStringLiteral(" pt"));
    espaco_->setValue(f.cellSpacing() * 72.0 / 96.0);
    form->addRow(QStringLiteral("&Linhas:"), linhas_);
    form->addRow(QStringLiteral("&Colunas:"), colunas_);
    form->addRow(QStringLiteral("&Borda:"), borda_);
    form->addRow(QStringLiteral("&Margem das células:"), margem_);
    form->addRow(QStringLiteral("&Espaço entre células:"), espaco_);
    layout->addLayout(form);
    Confirmacao(this, layout, [this] { Aplica(); });
}

void FormatoTabela::Aplica() {
    // Rows and columns only grow or shrink at the end, so the cells kept keep their text.
    tabela_->resize(linhas_->value(), colunas_->value());
    // Read after the resize, which updates the column data kept in the format; a copy taken
    // earlier would write the old data back.
    QTextTableFormat f = tabela_->format();
    // The inverse of the constructor's conversion, so 3 pt is stored as 4 again. Since f began as
    // the current format, its other properties are kept.
    f.setBorder(borda_->value() * 96.0 / 72.0);
    f.setCellPadding(margem_->value() * 96.0 / 72.0);
    f.setCellSpacing(espaco_->value() * 96.0 / 72.0);
    tabela_->setFormat(f);
    accept();
}

} // namespace vendas
