#pragma once
// The orders of the sale shown (TipoOrdem 1 fabrication, 2 delivery): issue, reprint, delete.

namespace vendas {

class VendForm;

void MostraSelecOrdem(VendForm& janela);

} // namespace vendas
