/*
 * Builds the image attributes dialog and the table size dialog, and turns what is typed in them
 * into checked numbers. Each constructor creates the widgets, connects OK to the click handler and
 * Cancelar to reject, and fills in the opening values. On OK the handler reads the fields into
 * locals, and only after the last check passes does it copy them to the members behind the getters
 * and accept. A refused value shows a message, moves the focus to a field at fault and leaves both
 * the members and the open dialog as they were.
 */
#include "DialogosImagemTabela.h"
#include "reports/UnidadesEditor.h"

#include "core/Servicos.h"
#include "core/VB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace vendas {

frmImageDlg::frmImageDlg(const AtributosImagem& atuais, QWidget* parent) : QDialog(parent), resultado_(atuais) {
    setObjectName(QStringLiteral("frmImageDlg"));
    setWindowTitle(QStringLiteral("Atributos da Imagem"));

    auto* opcoes = new QGroupBox(QStringLiteral("Opções"), this);
    rapida_ = new QCheckBox(QStringLiteral("Exibição &Rápida"), opcoes);
    rapida_->setObjectName(QStringLiteral("chkFastDisplay"));
    gravar_ = new QCheckBox(QStringLiteral("&Gravar no Arquivo"), opcoes);
    gravar_->setObjectName(QStringLiteral("chkSaveAsData"));
    auto* lo = new QVBoxLayout(opcoes);
    lo->addWidget(rapida_);
    lo->addWidget(gravar_);

    bordas_ = new QGroupBox(QStringLiteral("Bordas da Imagem"), this);
    auto* grade = new QGridLayout(bordas_);
    const char* nomes[4] = {"&Esquerda:", "&Topo:", "&Direita:", "&Base:"};
    const char* objetos[4] = {"txtLeftBorder", "txtTopBorder", "txtRightBorder", "txtBottomBorder"};
    // Left and right on the first row, top and bottom on the second.
    const int linha[4] = {0, 1, 0, 1}, coluna[4] = {0, 0, 1, 1};
    // The index is the side, 0 left, 1 top, 2 right, 3 bottom, and is shared by the boxes, labels,
    // units and distancias. A side takes three grid columns starting at coluna * 4: right (i = 2)
    // lands on row 0, columns 4 to 6, which leaves column 3 empty.
    for (size_t i = 0; i < 4; ++i) {
        rotulos_[i] = new QLabel(QString::fromUtf8(nomes[i]), bordas_);
        caixas_[i] = new QLineEdit(bordas_);
        caixas_[i]->setObjectName(QLatin1String(objetos[i]));
        caixas_[i]->setMaximumWidth(70);
        // The "&" in a label needs a buddy: its shortcut then moves the focus to the box.
        rotulos_[i]->setBuddy(caixas_[i]);
        unidades_[i] = new QLabel(RotuloUnidade(), bordas_);
        grade->addWidget(rotulos_[i], linha[i], coluna[i] * 4);
        grade->addWidget(caixas_[i], linha[i], coluna[i] * 4 + 1);
        grade->addWidget(unidades_[i], linha[i], coluna[i] * 4 + 2);
    }
    grade->setColumnMinimumWidth(3, 16); // room between the two columns of distances

    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("btnOK"));
    ok_->setDefault(true);
    cancela_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancela_->setObjectName(QStringLiteral("btnCancel"));
    // An auto-default button takes over Enter while it has the focus; with that off, Enter stays
    // with OK.
    cancela_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &frmImageDlg::btnOK_Click);
    connect(cancela_, &QPushButton::clicked, this, &QDialog::reject);

    auto* botoes = new QVBoxLayout;
    botoes->addWidget(ok_);
    botoes->addWidget(cancela_);
    botoes->addStretch(1);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(bordas_);
    esquerda->addWidget(opcoes);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(esquerda, 1);
    layout->addLayout(botoes);
    // Tab reads the distances row by row, as they stand: left, right, then top, bottom.
    const std::array<QWidget*, 8> ordem{caixas_[0], caixas_[2], caixas_[1], caixas_[3],
                                        rapida_,    gravar_,    ok_,        cancela_};
    // The pairs are linked front to back, since each call places the second widget right behind
    // the first.
    for (size_t i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    // The load.
    const bool com = atuais.selecionada;
    // Without a selected image the boxes stay empty and disabled, so no distance can be mistaken
    // for a real one.
    for (size_t i = 0; i < 4; ++i) {
        if (com) caixas_[i]->setText(Twips2DlgString(atuais.distancias[i]));
        caixas_[i]->setEnabled(com);
        rotulos_[i]->setEnabled(com);
        unidades_[i]->setEnabled(com);
    }
    bordas_->setEnabled(com);
    rapida_->setChecked(atuais.exibicaoRapida);
    gravar_->setChecked(atuais.gravarNoArquivo);
}

void frmImageDlg::btnOK_Click() {
    // Edits go to a copy: if the third box is refused, the two distances already read are dropped
    // with it.
    AtributosImagem novo = resultado_;
    if (novo.selecionada) {
        for (size_t i = 0; i < 4; ++i) {
            const qint64 twips = DlgString2Twips(caixas_[i]->text());
            if (twips < 0 || twips > std::numeric_limits<qint16>::max()) {
                comum::MsgBox(QStringLiteral("Borda Inválida"), comum::vb::OKOnly);
                caixas_[i]->setFocus();
                return;
            }
            // The cast comes after the range check, so it cannot cut the value. The top, 32767
            // twips at 1440 to the inch, is about 22.75 inches.
            novo.distancias[i] = static_cast<int>(twips);
        }
    }
    // The two options are taken with or without a selected image; without one the distances keep
    // the values handed in.
    novo.exibicaoRapida = rapida_->isChecked();
    novo.gravarNoArquivo = gravar_->isChecked();
    resultado_ = novo;
    accept();
}

frmTableDlg::frmTableDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTableDlg"));
    setWindowTitle(QStringLiteral("Dimensão da Tabela"));
    auto* rotuloLinhas = new QLabel(QStringLiteral("Linhas:"), this);
    linhasCaixa_ = new QComboBox(this);
    linhasCaixa_->setObjectName(QStringLiteral("cboRows"));
    linhasCaixa_->setEditable(true);
    auto* rotuloColunas = new QLabel(QStringLiteral("Colunas:"), this);
    colunasCaixa_ = new QComboBox(this);
    colunasCaixa_->setObjectName(QStringLiteral("cboColumns"));
    colunasCaixa_->setEditable(true);
    for (int i = 1; i <= 12; ++i)
        colunasCaixa_->addItem(QString::number(i));
    for (int i = 1; i <= 100; ++i)
        linhasCaixa_->addItem(QString::number(i));
    // Item 0 is "1", so index 1 shows "2" in both lists.
    linhasCaixa_->setCurrentIndex(1);
    colunasCaixa_->setCurrentIndex(1);
    // A typed size is read, never added to the lists.
    linhasCaixa_->setInsertPolicy(QComboBox::NoInsert);
    colunasCaixa_->setInsertPolicy(QComboBox::NoInsert);

    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("btnOK"));
    ok_->setDefault(true);
    cancela_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancela_->setObjectName(QStringLiteral("btnCancel"));
    cancela_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &frmTableDlg::btnOK_Click);
    connect(cancela_, &QPushButton::clicked, this, &QDialog::reject);

    auto* grade = new QGridLayout(this);
    grade->addWidget(rotuloLinhas, 0, 0);
    grade->addWidget(linhasCaixa_, 0, 1);
    grade->addWidget(ok_, 0, 2);
    grade->addWidget(rotuloColunas, 1, 0);
    grade->addWidget(colunasCaixa_, 1, 1);
    grade->addWidget(cancela_, 1, 2);
}

int frmTableDlg::LeTamanho(const QString& texto) {
    const double v = comum::Val(texto);
    // Casting a double beyond the int range is undefined, so large values stop here. The 0
    // returned lies below the minimum of 1, so btnOK_Click refuses it like a missing number.
    if (!std::isfinite(v) || std::fabs(v) > 1e6) return 0;
    // 2.5 gives 2 and 3.5 gives 4; at the edges 0.5 gives 0 and is refused, while 100.5 rows give
    // 100 and pass.
    return static_cast<int>(std::nearbyint(v)); // the default rounding mode sends halves to even
}

void frmTableDlg::btnOK_Click() {
    // The text is read, not the index, because a typed size need not match an item.
    const int linhas = LeTamanho(linhasCaixa_->currentText());
    const int colunas = LeTamanho(colunasCaixa_->currentText());
    // These limits repeat the lengths of the two lists and the numbers in the message; change them
    // together. When both sizes are wrong the focus goes to the rows.
    if (linhas < 1 || linhas > 100 || colunas < 1 || colunas > 12) {
        comum::MsgBox(QStringLiteral("A tabela pode ter de 1 a 100 linhas e de 1 a 12 colunas."),
                      comum::vb::Information, QStringLiteral("Dimensão da Tabela"));
        (linhas < 1 || linhas > 100 ? linhasCaixa_ : colunasCaixa_)->setFocus();
        return;
    }
    // Both are set together just before accept, so they stay 0 until a size has been confirmed.
    linhas_ = linhas;
    colunas_ = colunas;
    accept();
}

} // namespace vendas
