#pragma once
// The search dialog of the sales window: the common one with the sales fields, captioned for the
// mode shown. Every opening starts from one empty row.
//
//   TotalMarcados = vendas::ProcurarRezove::Executa(banco(), ModoPedido, this);
//   // -1 cancelled, 0 nothing found, else the documents marked in Venda.Marca
#include "ui/ProcurarFiltro.h"

namespace comum {
class BancoDados;
}

namespace vendas {

class ProcurarRezove : public comum::ProcurarFiltro {
    Q_OBJECT
public:
    explicit ProcurarRezove(QWidget* pai = nullptr);

    // Clears the marks, fills the scratch rows with the mode's documents, shows the dialog modally
    // and returns the found count.
    int Abre(comum::BancoDados& banco, bool modoPedido);

    // A fresh dialog for one search, gone when it closes.
    static int Executa(comum::BancoDados& banco, bool modoPedido, QWidget* pai = nullptr);
};

} // namespace vendas
