#pragma once
// The payment condition tab of the sales record: the plan, the rate, the days and the shares,
// the factor K and the condition's lines.
#include "core/CondicaoVenda.h"
#include "core/Parcelas.h"
#include <QHash>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

namespace vendas {

class RegistroVenda;
class VendForm;

class CondicaoVendaUi : public QObject {
    Q_OBJECT
public:
    CondicaoVendaUi(RegistroVenda& registro, VendForm& janela);
    ~CondicaoVendaUi() override;

    // CalculoFatorK of the record (see RegistroVenda.h).
    int CalculoFatorK(int Indice);
    // The personal days cleaned: repeats and blanks out, ascending, packed from the first box.
    void VerificaDias();
    // The plan chosen: 1 to 4, 0 when no option is.
    int PlanoEscolhido() const;
    // The condition of the chosen plan as a save writes it (none chosen: no down payment, no days).
    CondicaoPagamento Condicao() const;

    // Plans 1 to 3 as FormaPagamento stores them (the window's FPagto): Dias(11..34) and
    // Entrada(1..3). The load calls it once FPagto is open.
    void MostraFormas();
    // Parcela(i) (1..5) written by the program: the box shows the value to four decimal places
    // and keeps it whole while it shows it; empty blanks the box.
    void DefinePercentual(int i, std::optional<double> valor);
    // Parcela(i) as CalculoFatorK reads it: the value written while the box still shows it, else
    // the box's number (blank: empty; text without a number: 0).
    std::optional<double> Percentual(int i) const;

protected:
    // Leaving a share or a personal day box (a real move, not the window losing the focus), and
    // Enter on the plan options and the down-payment boxes.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    CondicaoDigitada Digitada() const;
    bool LimpaDias(); // VerificaDias; true when a day changed its number
    void mudouParcela(int i);
    void saiuParcela(int i);
    void saiuDias(int i);
    void teclaDias(int& codigo);
    void teclaParcela(int i, int& codigo);
    void teclaTaxa(int& codigo);

    struct Escrito {
        QString texto;
        double valor = 0;
    };

    RegistroVenda& registro_;
    VendForm& janela_;
    std::array<std::optional<Escrito>, 6> escritos_; // [1..5]
    QHash<QObject*, int> saidas_;                    // a box's editor -> Parcela (1..5) or Dias (41..44)
    bool escrevendoFormas_ = false;
    bool tratandoSaida_ = false; // a leave is being answered: focus moves it makes are not leaves
};

} // namespace vendas
