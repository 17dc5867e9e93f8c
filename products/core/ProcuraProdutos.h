#pragma once
// The products program's search: every product and input, by the seven fields of its dialog.
//
//   Encontrados = Procurar()->Abre(banco, produtos::DefinicaoProcuraProdutos(), {});
//   // -1 cancelled, 0 nothing marked, else the number of products with Produtos.Marca <> 0
#include "core/Procura.h"

namespace produtos {

// Fields "Linha", "Produto", "Unidade", "Composto", "Volume", "Traço", "Componente" over all of
// Produtos, with the dialog's own caption "Critérios do Filtro dos Registros", help text, help
// topic 25000 and layout. comum::ProcurarFiltro shows it; the marks go to Produtos.Marca.
comum::DefinicaoProcura DefinicaoProcuraProdutos();

} // namespace produtos
