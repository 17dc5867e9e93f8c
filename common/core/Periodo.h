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

// The weekday of a date counted from the first weekday: 1 on the first weekday, up to 7.
int DiaDaSemana(const QDate& data, int inicioSemana);

// "dd-mm-yyyy", the form in which a period is handed over.
QString TextoPeriodo(const QDate& data);
// A typed date, day before month ("31-08-2009", "31/8/2009", "31-08-09"); an invalid QDate when
// the text is not a date.
QDate LeDataPeriodo(const QString& texto);

} // namespace comum
