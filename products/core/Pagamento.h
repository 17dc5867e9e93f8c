#pragma once
// Payment terms: the price factor of a payment plan, the coefficient of the three stored terms, the
// clean-up of a term's days, and the one `FormaPagamento` row they live in. The sales program links
// these functions (its factor K and its personal days); it keeps no copy.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace comum {
class BancoDados;
}

namespace produtos {

// The factor K by which a cash value grows when it is paid in shares: `taxa` is the monthly growth
// factor (1 + rate / 100), `dias` the days after the order of the shares 1 to 4, `fracoes` the part
// paid at once (0) and at each of those days (1 to 4). K = 1 when the first day is below 1. The
// last day counts the leading run of positive days; every share enters the sum, a share of weight
// 0 adding nothing. Empty (never inf or nan) when `taxa` is 0 or less, the weighted sum is 0 or the
// powers run out of range.
std::optional<double> FatorPagamento(double taxa, const std::array<int, 4>& dias, const std::array<double, 5>& fracoes);

// The coefficient of a stored term: FatorPagamento with equal parts 1/n over the down payment and
// the leading run of positive days, weight 0 elsewhere; `taxa` in percent a month. Unrounded; 1
// when d1 is 0 or less; empty for a rate of -100 or less.
std::optional<double> CoeficientePagamento(bool entrada, double taxa, int d1, int d2, int d3, int d4);

// A term's days cleaned: each text read as its leading number rounded half to even (no number: 0),
// repeats by number and zeros dropped, ascending, packed from the first place, as digits; the list
// keeps its size with empty texts last. "030" and "30" are one day.
QStringList VerificaDias(const QStringList& dias);

// The row of `FormaPagamento` as stored: Null columns read as empty texts and unchecked flags.
struct FormaPagamento {
    QString TaxaJuro;
    std::array<bool, 3> Entrada{};
    std::array<std::array<QString, 4>, 3> Dias; // [term 0..2][day 0..3]
    bool Atualizado = false;
};

// The first row; an empty FormaPagamento when the table has none. Throws comum::ErroBanco.
FormaPagamento LeFormaPagamento(comum::BancoDados& banco);

// The stored rate as a number: the first comma made a point, the leading number (none: 0).
double TaxaDe(const FormaPagamento& forma);
// A stored day as a number (Null or no number: 0).
int DiaDe(const QString& dia);
// The coefficient of term 1, 2 or 3 from the stored rate, flag and days; empty for a rate of -100
// or less.
std::optional<double> CoeficienteDoTermo(const FormaPagamento& forma, int termo);

// The most characters `TaxaJuro` and each day column hold.
inline constexpr int TamanhoTaxaJuro = 6;
inline constexpr int TamanhoDia = 4; // the day boxes: up to four digits

// The rate typed in the window, checked for saving: empty when it may be saved, else the message
// that refuses it (longer than the column, -100 or less). `digitado` is the box's text, `valor`
// its number (an empty box 0).
QString ConfereTaxa(const QString& digitado, double valor);
// The text `TaxaJuro` gets for a rate: "0" for zero, else the number with a decimal comma.
QString TextoTaxa(double valor);

// Writes the rate, the three flags and the twelve days as given into the first row (a new row when
// the table has none); `alterado` also clears `Atualizado`, which is left as it was otherwise. One
// statement in one transaction: another PC's save of the row is overwritten whole, never mixed.
// Throws comum::ErroBanco having written nothing.
void GravaFormaPagamento(comum::BancoDados& banco, const FormaPagamento& forma, bool alterado);

} // namespace produtos
