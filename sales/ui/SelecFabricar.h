#pragma once
// "Escolher produtos e qde. para fabricar": per product of the sale still to plan, how much to make
// and how much to take from free stock. One instance per sales window, created on first use and
// hidden between uses; the fabrication order reads the choice it keeps.
#include "core/EmissaoOrdem.h"
#include <QDialog>
#include <QList>

namespace vendas {

class VendForm;

class SelecFabricar : public QDialog {
    Q_OBJECT
public:
    // The window's instance, created on first use.
    static SelecFabricar& Unica(VendForm& janela);

    // Refills the grid for the sale shown (janela.CodigoAtual); earlier choices never carry over.
    void PreenchendoFabricar();
    // Modal; janela.Confirmado is set only by a valid OK.
    void Mostra();
    // Every grid row with its texts, for the order.
    QList<LinhaFabricar> Escolha() const;

protected:
    explicit SelecFabricar(VendForm& janela);
    VendForm& janela_;
};

} // namespace vendas
