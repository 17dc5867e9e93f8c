#pragma once
// "Preferências": the company's cheque preferences (city of issue, style of the amount in words,
// the two fill characters, currency symbol, the print-queue option), read from and written to
// Dados\DadosCheque.dad. A change of a fill box takes effect at once; OK writes the file, Cancelar
// (and the close box, and Esc) puts the stored values and fill characters back.
#include "bank/core/PreferenciasCheque.h"
#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;

namespace comum {
class CaixaEntrada;
}

namespace banco {

class Prefere : public QDialog {
    Q_OBJECT
public:
    explicit Prefere(QWidget* pai = nullptr);

    // ---- Controls, by their names.
    comum::CaixaEntrada* Cidade() const { return cidade_; }
    comum::CaixaEntrada* ComboTipo() const { return comboTipo_; }
    comum::CaixaEntrada* Marca(int i) const { return marca_.at(size_t(i)); }
    QCheckBox* Simbolo() const { return simbolo_; }
    QCheckBox* Remover() const { return remover_; }
    QPushButton* BotaoPrefere(int i) const { return botao_.at(size_t(i)); } // 0 OK, 1 Cancelar

    // ---- Events.
    void Carregando();                  // the file's record into the boxes
    void MostraRegistro();              // the stored record into the boxes
    void Marca_Change(int Index);       // the fill character in effect
    void BotaoPrefere_Click(int Index); // 0 OK, 1 Cancelar

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;

private:
    void montaTela();

    comum::CaixaEntrada* cidade_ = nullptr;
    comum::CaixaEntrada* comboTipo_ = nullptr;
    std::array<comum::CaixaEntrada*, 2> marca_{};
    QCheckBox* simbolo_ = nullptr;
    QCheckBox* remover_ = nullptr;
    std::array<QPushButton*, 2> botao_{};
    bool fechando_ = false; // OK or Cancelar ran: the close that follows asks nothing more
};

} // namespace banco
