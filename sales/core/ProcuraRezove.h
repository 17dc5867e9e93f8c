#pragma once
// The search over the quotes or the orders: seven fields, the candidates being the documents the
// sales list can show (the mode's documents whose customer is a customer). The dialog is
// comum::ProcurarFiltro (see ui/ProcurarRezove.h); the marks go to Venda.Marca.
//
//   comum::DefinicaoProcura def = vendas::DefinicaoProcuraRezove(ModoPedido);
//   comum::PreparaProcura(banco, def);
//   int achados = comum::MontandoFiltro(banco, def, criterios);
#include "core/Procura.h"

namespace vendas {

// The fields in the order the dialog lists them.
enum CampoRezove { NumPedido, NomeCliente, DataEmissao, NomeVendedor, TotalVenda, Descricao, Produto };

// The definition for one mode: true the orders, false the quotes.
comum::DefinicaoProcura DefinicaoProcuraRezove(bool modoPedido);

} // namespace vendas
