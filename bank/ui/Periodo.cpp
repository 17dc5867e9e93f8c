/*
 * Asks how often reconciled movements are to be archived and stores the answer as a number from 0
 * to 3. The constructor connects the options before it ticks the stored one, so escolhida_ is set
 * by the same signal whether the tick comes from the database or the user. Mostra runs the dialog
 * on the program's database and reports whether it was accepted, which Confirma allows only after
 * a successful write.
 */
#include "Periodo.h"
#include "bank/core/ArquivoBanco.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "ui/FonteFormulario.h"
#include "ui/Twips.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

namespace banco {

// The database is kept by reference and used again in Confirma, so it must outlive the dialog.
Periodo::Periodo(comum::BancoDados& banco, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      banco_(banco) {
    setObjectName(QStringLiteral("Periodo"));
    setWindowTitle(QStringLiteral("Freqüencia de arquivamento"));
    setModal(true);
    setFont(comum::FonteFormulario(font()));

    auto* geral = new QVBoxLayout(this);
    flamula_ = new QGroupBox(QStringLiteral("Arquivar todos os registros conciliados"), this);
    flamula_->setObjectName(QStringLiteral("Flamula"));
    auto* opcoes = new QVBoxLayout(flamula_);
    const char* legendas[4] = {"&Diáriamente", "&Semanalmente", "&Quinzenalmente", "&Ao iniciar programa"};
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(legendas[i]), flamula_);
        o->setObjectName(QStringLiteral("Opcao%1").arg(i));
        opcoes->addWidget(o);
        // toggled also fires for the option losing its tick; without the test that signal could
        // overwrite the new choice.
        connect(o, &QRadioButton::toggled, this, [this, i](bool marcada) {
            if (marcada) escolhida_ = i;
        });
        opcao_[static_cast<size_t>(i)] = o;
    }
    geral->addWidget(flamula_);

    auto* linha = new QHBoxLayout;
    linha->addStretch();
    const char* botoes[2] = {"OK", "Cancelar"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(botoes[i]), this);
        b->setObjectName(QStringLiteral("Botao%1").arg(i));
        b->setAutoDefault(i == 0);
        linha->addWidget(b);
        botao_[static_cast<size_t>(i)] = b;
    }
    geral->addLayout(linha);
    connect(botao_[0], &QPushButton::clicked, this, &Periodo::Confirma);
    connect(botao_[1], &QPushButton::clicked, this, &Periodo::Cancela);
    setFixedSize(comum::EmPixels(Largura), comum::EmPixels(Altura));

    // Stays empty when the read fails; the dialog then opens with nothing ticked.
    std::optional<int> frequencia;
    try {
        frequencia = LeFrequencia(banco_);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Periodo"), e.descricao(), e.numero());
    }
    // A stored number outside 0 to 3, say 7, ticks nothing and never reaches the array.
    if (frequencia && *frequencia >= 0 && *frequencia <= 3) opcao_[static_cast<size_t>(*frequencia)]->setChecked(true);
}

bool Periodo::Mostra(QWidget* pai) {
    comum::BancoDados* b = comum::programa().banco.get();
    if (!b) return false;
    Periodo dialogo(*b, pai);
    return dialogo.exec() == QDialog::Accepted;
}

void Periodo::Confirma() {
    // With no option ticked (an empty column) there is nothing to store.
    if (escolhida_ < 0) return reject();
    try {
        // A write that returns false closes the dialog as a cancel, so Mostra answers false.
        if (!GravaFrequencia(banco_, escolhida_)) return reject();
    } catch (const comum::ErroBanco& e) {
        // Nothing was stored; the dialog stays for another try or Cancelar.
        comum::MostraErro(QStringLiteral("Periodo"), e.descricao(), e.numero());
        return;
    }
    accept();
}

void Periodo::Cancela() {
    reject();
}

} // namespace banco
