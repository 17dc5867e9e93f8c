#pragma once
// "Dados da Moeda": the four currency words of the company record, stored as typed (at most 18
// characters each). Filled once when the dialog opens; "OK" writes only those four columns, and a
// failed write shows the network-error message and keeps the dialog open with what was typed.
#include <QDialog>
#include <array>

class QPushButton;

namespace comum {
class CaixaEntrada;
}

namespace produtos {

class Valores : public QDialog {
    Q_OBJECT
public:
    explicit Valores(QWidget* pai);

    comum::CaixaEntrada* Moeda(int indice) const { return moeda_[indice]; }
    QPushButton* Comando(int indice) const { return comando_[indice]; }

private:
    void ArquivoLer();
    bool ArquivoGravar();

    std::array<comum::CaixaEntrada*, 4> moeda_{};
    std::array<QPushButton*, 2> comando_{};
};

} // namespace produtos
