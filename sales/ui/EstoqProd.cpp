#include "EstoqProd.h"
#include "Janelas.h"

namespace vendas {

void MostraEstoqProd(VendForm&) {
    Janelas::Indisponivel(QStringLiteral("EstoqProd"));
}

} // namespace vendas
