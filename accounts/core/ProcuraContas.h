#pragma once
// The chart's search (dialog ProContas): every item of NivelCategoria4 a candidate, compared by the
// names of its five levels, the marks in NivelCategoria4.Marca. An item whose parent row is missing
// takes part with no name above the gap, so it is never found by the missing levels.
//
//   comum::DefinicaoProcura def = contas::DefinicaoProcuraContas();
//   comum::PreparaProcura(banco, def);
//   int TotalEncontrado = comum::MontandoFiltro(banco, def, criterios);
#include "core/Procura.h"

namespace contas {

// The fields in the order the dialog lists them.
enum CampoContas { CampoQualquerCampo, CampoCategoria, CampoSetor, CampoGrupo, CampoConta, CampoItem };

// "Qualquer campo" is met when any of the five names meets the criterion ("não contenha": when
// at least one of them lacks the value; a missing name meets nothing).
comum::DefinicaoProcura DefinicaoProcuraContas();

} // namespace contas
