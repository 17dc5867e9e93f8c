#pragma once
// The search over the production reports: six fields, every report a candidate, the marks in
// VendaOrdemProd.Marca and Procura keyed by NumRelatorio. The dialog is comum::ProcurarFiltro
// (see ui/ProcVedididu.h).
//
//   comum::DefinicaoProcura def = producao::DefinicaoProcuraVedididu();
//   comum::PreparaProcura(banco, def);
//   int achados = comum::MontandoFiltro(banco, def, criterios);
#include "core/Procura.h"

namespace producao {

// The fields in the order the dialog lists them.
enum CampoVedididu {
    CampoNumRelatorio,
    CampoDataProducao,
    CampoOrdemFabric,
    CampoProduto,
    CampoCliente,
    CampoNumPedido
};

comum::DefinicaoProcura DefinicaoProcuraVedididu();

} // namespace producao
