#pragma once
// The Basic-style helpers the rules lean on (Val, Format, DateSerial...). Always pt-BR,
// never the process locale.
#include "Moeda.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace comum {

// Val: the number a text starts with, as the runtime reads it: blanks anywhere ignored, '.' as decimal
// point, an exponent, "&H"/"&O" prefixes; 0 when there is none.
double Val(const QString& texto);
// pt-BR number text ("1.234,56", "3,10", "-2") to a number; ok=false when it is not one.
double NumeroBR(const QString& texto, bool* ok = nullptr);
Moeda MoedaBR(const QString& texto, bool* ok = nullptr);
// A number as pt-BR text without grouping and with the fewest decimals ("3,1").
QString TextoBR(double valor);

// DateSerial with month and day roll-over (month 13 is January of the next year, day 0 the last of the month before).
QDate DateSerial(int ano, int mes, int dia);
// Weekday with Sunday = 1 ... Saturday = 7; primeiroDia moves the start as Weekday's firstdayofweek argument.
int Weekday(const QDate& data, int primeiroDia = 1);
// IsDate for the suite's texts: "dd-mm-yyyy", "dd/mm/yyyy", "dd-mm-yy" (00-29 are 2000s, 30-99 1900s),
// ISO "yyyy-mm-dd", each with an optional "hh:mm[:ss]".
bool IsDate(const QString& texto);
// Parses the same forms; an invalid QDate when it is not a date.
QDate CDate(const QString& texto);

// Format for the patterns the suite uses. Numbers: '0' and '#' digits, ',' grouping ("." in the text),
// '.' decimal ("," in the text), '%', quoted literals, up to three sections (positive;negative;zero, an
// empty one borrows the first), and the named "Currency", "Standard", "Fixed", "Percent"; they round
// half away from zero, and optional decimals keep the comma ("##.#" of 5 is "5,"), as printed texts have it.
// Dates: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss (m after h is minutes), "Long Date",
// "Short Date"; names in lower-case Portuguese. Texts: '@' and '&' filled from the right, '!' '<' '>'.
QString Format(double valor, const QString& padrao);
QString Format(Moeda valor, const QString& padrao);
QString Format(const QDate& data, const QString& padrao);
QString Format(const QDateTime& dataHora, const QString& padrao);
QString Format(const QString& texto, const QString& padrao);

// Database values: dates are ISO text, empty is NULL; booleans -1/0.
QVariant DataParaBanco(const QDate& data);
QDate DataDoBanco(const QVariant& v);
QDateTime DataHoraDoBanco(const QVariant& v);
QVariant DataHoraParaBanco(const QDateTime& dataHora);
inline QVariant LogicoParaBanco(bool b) {
    return b ? -1 : 0;
}
inline bool LogicoDoBanco(const QVariant& v) {
    return v.isValid() && !v.isNull() && v.toLongLong() != 0;
}

// Portuguese month name, "janeiro" ... "dezembro".
QString NomeDoMes(int mes);

} // namespace comum
