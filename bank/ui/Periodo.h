#pragma once
// The archive frequency dialog: how often the reconciled movements are offered for the archive at
// start-up. The register's "&Opções Arq. Morto" opens it; the choice counts from the next start.
//
//   banco::Periodo::Mostra(this);
#include <QDialog>
#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace comum {
class BancoDados;
}

namespace banco {

class Periodo : public QDialog {
    Q_OBJECT
public:
    // Measures of the dialog, in twips.
    static constexpr int Largura = 4260;
    static constexpr int Altura = 3855;

    // Reads the stored frequency and ticks its option (none when the column is empty).
    Periodo(comum::BancoDados& banco, QWidget* pai = nullptr);
    // The dialog on the run's database, modal; true when OK stored a frequency.
    static bool Mostra(QWidget* pai);

    QGroupBox* Flamula() const { return flamula_; } // "Arquivar todos os registros conciliados"
    // 0 daily, 1 weekly, 2 fortnightly, 3 at every start: the index is the stored Frequencia.
    QRadioButton* Opcao(int i) const { return opcao_[static_cast<size_t>(i)]; }
    QPushButton* Botao(int i) const { return botao_[static_cast<size_t>(i)]; } // 0 OK, 1 Cancelar
    int Escolhida() const { return escolhida_; }                               // the option ticked, -1 when none

    // Same as pressing the buttons.
    void Confirma();
    void Cancela();

private:
    comum::BancoDados& banco_;
    QGroupBox* flamula_ = nullptr;
    std::array<QRadioButton*, 4> opcao_{};
    std::array<QPushButton*, 2> botao_{};
    int escolhida_ = -1;
};

} // namespace banco
