#pragma once
// The period arithmetic of the period picker: which start and end dates an option gives around
// a reference date. No widgets; the dialog (common/ui/DataPeriodo) only shows the result.
#include <QDate>
#include <QString>
#include <optional>

namespace comum {

// The six options, numbered as the picker's option buttons.
enum OpcaoPeriodo { Diario = 0, Semanal = 1, Quinzenal = 2, Mensal = 3, Semestral = 4, PeriodoLivre = 5 };

struct Periodo {
    QDate inicio;
    QDate fim;
    bool operator==(const Periodo&) const = default;
};

// Complete periods contain the reference date; retroactive ones end on it. inicioSemana is the
// company's first weekday, 1 Sunday ... 7 Saturday. No value for the free option, an unknown
// option or an invalid reference: the fields then keep what they hold.
std::optional<Periodo> CalculaPeriodo(int opcao, bool retroativo, int inicioSemana, const QDate& referencia);

} // namespace comum
