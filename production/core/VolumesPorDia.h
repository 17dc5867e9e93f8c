#pragma once
// The concrete made per production day over a period, for the production chart, read in one
// pass over the period's lines in date order (see VolumesPorDia).
#include "core/ContasProducao.h"
#include <QDate>

namespace comum {
class BancoDados;
}

namespace producao {

// The concrete made on each day from inicio to fim, both included, by every report of the day
// (the report's date counts by its day, whatever its time). A day whose lines hold no concrete is
// left out. The lines come in date order from the reports' date index, so nothing is sorted but
// one day's products; each product's composition is walked once, for one unit, and a day's volume
// is its quantities times those unit volumes (the concrete of a product grows in proportion to its
// quantity). Throws produtos::ErroComposicao and comum::ErroBanco.
DadosVedididu VolumesPorDia(comum::BancoDados& banco, const QDate& inicio, const QDate& fim);

} // namespace producao
