#include "OFAvulsa.h"
#include "Janelas.h"

namespace vendas {

void MostraOFAvulsa(VendForm&) {
    Janelas::Indisponivel(QStringLiteral("OFAvulsa"));
}

} // namespace vendas
