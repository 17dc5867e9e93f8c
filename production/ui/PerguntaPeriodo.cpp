/*
 * Runs the common period picker and returns the period read from the shared program state.
 */
#include "PerguntaPeriodo.h"
#include "core/Programa.h"
#include "ui/DataPeriodo.h"

namespace producao {

std::optional<PeriodoProducao> PerguntaPeriodo() {
    comum::Programa& p = comum::programa();
    // A flag left set earlier could make a cancel look confirmed.
    p.FoiConfirmado = false;
    comum::DataPeriodo::Mostra();
    const std::optional<PeriodoProducao> periodo = PeriodoConfirmado(p);
    p.FoiConfirmado = false;
    return periodo;
}

} // namespace producao
