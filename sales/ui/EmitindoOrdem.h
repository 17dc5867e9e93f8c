#pragma once
// From the orders dialog of a sale to a printed order, by janela.Resposta and janela.TipoOrdem:
// a new order (Resposta 0) fills and shows the choice dialog of the kind and, once it is confirmed,
// runs the issuing report (1 fabrication, 3 delivery), which takes the number; an existing order
// (Resposta 1) runs its reprint (2, 4). Anything else does nothing. A cancelled choice takes no
// number and writes nothing.

namespace vendas {

class VendForm;

void EmitindoOrdem(VendForm& janela);

} // namespace vendas
