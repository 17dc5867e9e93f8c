#pragma once
// The cash book's search dialog: the common one with the book's fields, restricted to the view the
// window shows. The window keeps one for the run, so the rows, fields and values typed come back
// at the next search.
//
//   TotalFiltro = Procura()->Abre(banco(), VisaoAtual());
//   // -1 cancelled, 0 nothing found, else the entries marked in Ordalim.Marca (whole table)
#include "core/LivroCaixa.h"
#include "ui/ProcurarFiltro.h"

namespace comum {
class BancoDados;
}

namespace caixa {

class ProcLivro : public comum::ProcurarFiltro {
    Q_OBJECT
public:
    explicit ProcLivro(QWidget* pai = nullptr);

    // Clears every entry's mark, fills the scratch rows, shows the dialog modally and returns the
    // found count.
    int Abre(comum::BancoDados& banco, Visao visao);
};

} // namespace caixa
