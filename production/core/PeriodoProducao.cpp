/*
 * Turns the period picker's confirmed texts into a pair of dates; equal dates pass as a one-day
 * period, reversed or invalid ones give none.
 */
#include "PeriodoProducao.h"
#include "core/Programa.h"
#include "core/VB.h"

namespace producao {

std::optional<PeriodoProducao> PeriodoConfirmado(const comum::Programa& programa) {
    if (!programa.FoiConfirmado) return std::nullopt;
    const QDate inicio = comum::CDate(programa.PeriodoInicial);
    const QDate fim = comum::CDate(programa.PeriodoFinal);
    if (!inicio.isValid() || !fim.isValid() || fim < inicio) return std::nullopt;
    return PeriodoProducao{inicio, fim};
}

} // namespace producao
