#pragma once
// The search dialog of the chart of accounts: the common one with the names of the five levels.
// The window keeps one for the run, so the rows, fields and values typed come back at the next
// search.
#include "ui/ProcurarFiltro.h"

namespace comum {
class BancoDados;
}

namespace contas {

class ProContas : public comum::ProcurarFiltro {
    Q_OBJECT
public:
    explicit ProContas(QWidget* pai = nullptr);
    // Clears the items' marks, shows the dialog modally and returns TotalEncontrado: -1 cancelled,
    // 0 nothing asked, else the items marked.
    int Abre(comum::BancoDados& banco);
};

} // namespace contas
