#pragma once
// "Escolher produtos e qde. para entregar": per item of the sale still to deliver, how much goes on
// the delivery order, with the weights and their total. One instance per sales window, created on
// first use and hidden between uses; the delivery order reads the choice it keeps.
#include "SelecFabricar.h"
#include "core/EmissaoOrdem.h"
#include "core/EscolhaOrdem.h"
#include <QList>

namespace vendas {

class VendForm;

class SelecEntregas : public DialogoEscolha {
    Q_OBJECT
public:
    static SelecEntregas& Unica(VendForm& janela);

    // Refills the grid for the sale shown (janela.CodigoAtual), item rows and the "Peso Total" row.
    void PreenchendoEntregas();
    // Every item row (the total row excluded) with its texts, for the order.
    QList<LinhaEntregar> Escolha() const;
    // The total row's weight: the sum of the item rows' weights.
    double PesoTotal() const;

    void MarcandoTodos() override;
    void DesmarcandoTodos() override;

protected:
    explicit SelecEntregas(VendForm& janela);
    bool Quantificado() const override;
    QString NadaQuantificado() const override;

private:
    int itens() const { return linhaTotal_ - 1; }
    std::optional<double> peso(int row) const;
    EscolhaEntregar le(int row) const;
    void escreve(int row, const EscolhaEntregar& e);
    void mudou(int col, int row);
    void caixaClicada(int col, int row, int estado);

    int linhaTotal_ = 1; // the last row
};

} // namespace vendas
