#pragma once
// Asks the period of a production report or of the chart with the common period picker.
//
//   const auto periodo = producao::PerguntaPeriodo();
//   if (!periodo) return;                 // cancelled
//   RelVedididu rel(banco, logo, periodo->Inicio, periodo->Fim);
#include "core/PeriodoProducao.h"

namespace producao {

// Shows comum::DataPeriodo modally; the confirmed period, or none on "Cancelar". The confirmed
// flag is cleared again, so a later caller never takes this period for its own.
std::optional<PeriodoProducao> PerguntaPeriodo();

} // namespace producao
