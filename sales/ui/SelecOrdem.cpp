#include "SelecOrdem.h"
#include "Janelas.h"

namespace vendas {

void MostraSelecOrdem(VendForm&) {
    Janelas::Indisponivel(QStringLiteral("SelecOrdem"));
}

} // namespace vendas
