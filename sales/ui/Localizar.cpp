/*
 * Builds the find dialog in code and searches the first column of the grid it was given. The
 * grid's current row is the only record of how far the search has got: the constructor resets it,
 * each match moves it, and running off the end resets it again. The check boxes reach the search
 * through inteira_ and caixa_, which AnalisaFlags refreshes.
 */
#include "Localizar.h"

#include "core/Servicos.h"
#include "ui/Grade.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vendas {

Localizar::Localizar(comum::Grade& grade, QWidget* parent) : QDialog(parent), grade_(grade) {
    setObjectName(QStringLiteral("Localizar"));
    setWindowTitle(QStringLiteral("Localizar"));

    auto* rotulo = new QLabel(QStringLiteral("Localizar:"), this);
    textoL_ = new QLineEdit(this);
    textoL_->setObjectName(QStringLiteral("TextoL"));
    rotulo->setBuddy(textoL_);

    const char* caixas[2] = {"Coincidir palavra inteira", "Diferenciar maiúsc./minúsc."};
    for (int i = 0; i < 2; ++i) {
        checar_[i] = new QCheckBox(QString::fromUtf8(caixas[i]), this);
        checar_[i]->setObjectName(QStringLiteral("Checar%1").arg(i));
        // clicked fires on user action only, so code that calls setChecked must call AnalisaFlags
        // itself.
        connect(checar_[i], &QCheckBox::clicked, this, &Localizar::AnalisaFlags);
    }

    auto* direcao = new QGroupBox(QStringLiteral("Direção"), this);
    auto* opcoes = new QHBoxLayout(direcao);
    const char* sentidos[2] = {"Acima", "Abaixo"};
    for (int i = 0; i < 2; ++i) {
        opta_[i] = new QRadioButton(QString::fromUtf8(sentidos[i]), direcao);
        opta_[i]->setObjectName(QStringLiteral("Opta%1").arg(i));
        opcoes->addWidget(opta_[i]);
    }
    opta_[1]->setChecked(true);

    const char* botoes[3] = {"Localizar próxima", "Cancelar", "Ajuda"};
    for (int i = 0; i < 3; ++i) {
        botao_[i] = new QPushButton(QString::fromUtf8(botoes[i]), this);
        botao_[i]->setObjectName(QStringLiteral("Botao%1").arg(i));
        // Without this, a focused button would take over as default; Enter keeps triggering the
        // find button instead.
        botao_[i]->setAutoDefault(false);
    }
    botao_[0]->setDefault(true);
    connect(botao_[0], &QPushButton::clicked, this, &Localizar::LocalizaProxima);
    connect(botao_[1], &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    auto* busca = new QHBoxLayout;
    busca->addWidget(rotulo);
    busca->addWidget(textoL_, 1);
    auto* marcas = new QVBoxLayout;
    marcas->addWidget(checar_[0]);
    marcas->addWidget(checar_[1]);
    marcas->addStretch(1);
    auto* baixo = new QHBoxLayout;
    baixo->addLayout(marcas, 1);
    baixo->addWidget(direcao, 0, Qt::AlignTop);
    auto* lado = new QVBoxLayout;
    for (QPushButton* b : botao_)
        lado->addWidget(b);
    lado->addStretch(1);
    layout->addLayout(busca, 0, 0);
    layout->addLayout(baixo, 1, 0);
    layout->addLayout(lado, 0, 1, 2, 1);

    AnalisaFlags();
    voltaAoTopo();
}

void Localizar::AnalisaFlags() {
    inteira_ = checar_[0]->isChecked();
    caixa_ = checar_[1]->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

void Localizar::voltaAoTopo() {
    // No current cell means the next search begins at the first row.
    grade_.setCurrentCell(-1, -1);
    grade_.clearSelection();
    grade_.scrollToTop();
}

void Localizar::LocalizaProxima() {
    const QString texto = textoL_->text();
    // contains() is true for an empty text, so every row would match.
    if (texto.isEmpty()) return;
    // Headings are searched like products; the direction options do not change the way down.
    for (int row = grade_.LinhaAtual() + 1; row <= grade_.MaxRows(); ++row) {
        const QString celula = grade_.GetText(1, row);
        // The whole-cell option compares the full cell, not single words: "cabo" finds "Cabo azul"
        // only while that option is off, and only while case is ignored.
        if (inteira_ ? celula.compare(texto, caixa_) == 0 : celula.contains(texto, caixa_)) {
            grade_.DefineCelulaAtual(1, row);
            // Grid rows count from 1 but model rows from 0, so row 5 is model index 4.
            grade_.scrollTo(grade_.model()->index(row - 1, 0));
            return;
        }
    }
    comum::MsgBox(QStringLiteral("Final da lista."), comum::vb::Information, QStringLiteral("Final de Busca"));
    voltaAoTopo();
}

} // namespace vendas
