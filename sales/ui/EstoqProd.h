#pragma once
// The stock of every product, modal over the sales window.

namespace vendas {

class VendForm;

void MostraEstoqProd(VendForm& janela);

} // namespace vendas
