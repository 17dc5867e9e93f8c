#pragma once
// "Escolher produtos e qde. para entregar": per item of the sale still to deliver, how much goes on
// the delivery order, with the weights and their total. One instance per sales window, created on
// first use and hidden between uses; the delivery order reads the choice it keeps.
#include "core/EmissaoOrdem.h"
#include <QDialog>
#include <QList>

namespace vendas {

class VendForm;

class SelecEntregas : public QDialog {
    Q_OBJECT
public:
    static SelecEntregas& Unica(VendForm& janela);

    void PreenchendoEntregas();
    void Mostra();
    // Every item row (the total row excluded) with its texts, for the order.
    QList<LinhaEntregar> Escolha() const;

protected:
    explicit SelecEntregas(VendForm& janela);
    VendForm& janela_;
};

} // namespace vendas
