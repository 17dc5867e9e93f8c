#pragma once
// The search dialog of the production window: the common one with the report fields. The window
// keeps one for the run, so the rows, fields and values typed come back at the next search.
//
//   TotalMarcados = procura_->Abre(banco());
//   // -1 cancelled, 0 nothing found, else the reports marked in VendaOrdemProd.Marca
#include "ui/ProcurarFiltro.h"

namespace comum {
class BancoDados;
}

namespace producao {

class ProcVedididu : public comum::ProcurarFiltro {
    Q_OBJECT
public:
    explicit ProcVedididu(QWidget* pai = nullptr);

    // Clears every report's mark, fills the scratch rows with the reports, shows the dialog
    // modally and returns the found count.
    int Abre(comum::BancoDados& banco);
};

} // namespace producao
