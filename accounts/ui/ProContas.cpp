#include "ProContas.h"

namespace contas {

ProContas::ProContas(QWidget* pai) : comum::ProcurarFiltro(pai) {}

int ProContas::Abre(comum::BancoDados&) {
    return -1;
}

} // namespace contas
