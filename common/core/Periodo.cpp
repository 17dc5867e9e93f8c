/*
 * Derives both ends of a period from the reference's year, month and day, leaving DateSerial to
 * carry out-of-range days and months into their neighbours.
 */
#include "Periodo.h"
#include "VB.h"

namespace comum {

std::optional<Periodo> CalculaPeriodo(int opcao, bool retroativo, int inicioSemana, const QDate& referencia) {
    if (!referencia.isValid()) return std::nullopt;
    const int Y = referencia.year();
    const int M = referencia.month();
    const int D = referencia.day();
    switch (opcao) {
    case Diario:
        return Periodo{referencia, referencia};
    case Semanal:
        if (retroativo)
            return Periodo{DateSerial(Y, M, D - 6), referencia};
        else {
            // w is the reference's place in the week, 1 to 7: on the 10th with w = 4, the week
            // runs from the 7th to the 13th.
            const int w = Weekday(referencia, inicioSemana);
            return Periodo{DateSerial(Y, M, D - w + 1), DateSerial(Y, M, D + 7 - w)};
        }
    case Quinzenal:
        if (retroativo) return Periodo{DateSerial(Y, M, D - 14), referencia};
        if (D < 16) return Periodo{DateSerial(Y, M, 1), DateSerial(Y, M, 15)};
        // Day 0 of the next month is this month's last day; in December, month 13 is January.
        return Periodo{DateSerial(Y, M, 16), DateSerial(Y, M + 1, 0)};
    case Mensal:
        // In January, month 0 is the previous December.
        if (retroativo) return Periodo{DateSerial(Y, M - 1, D), referencia};
        return Periodo{DateSerial(Y, M, 1), DateSerial(Y, M + 1, 0)};
    case Semestral:
        if (retroativo) return Periodo{DateSerial(Y, M - 6, D), referencia};
        if (M < 7) return Periodo{DateSerial(Y, 1, 1), DateSerial(Y, 6, 30)};
        return Periodo{DateSerial(Y, 7, 1), DateSerial(Y, 12, 31)};
    default:
        return std::nullopt;
    }
}

} // namespace comum
