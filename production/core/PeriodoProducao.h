#pragma once
// The period of the production reports and chart as two whole days, read from the texts the
// common period picker confirmed (programa().PeriodoInicial / PeriodoFinal, "dd-mm-yyyy").
#include <QDate>
#include <optional>

namespace comum {
struct Programa;
}

namespace producao {

struct PeriodoProducao {
    QDate Inicio;
    QDate Fim;
};

// The confirmed period; none when the picker was not confirmed, or when its texts make no period
// (a text that is no date, an end before the start), so a report never runs on a half-read one.
std::optional<PeriodoProducao> PeriodoConfirmado(const comum::Programa& programa);

} // namespace producao
