#pragma once
// The free stock (SemDono) of a product row, the one rule every writer of the stock columns keeps
// (the catalogue's saves here, the reservation engine of sales/core and the programs that go
// through it): for a composite product the positive part of Disponivel, for any other 0.
#include <QString>

namespace produtos {

// Composite with Disponivel > 0: Disponivel; any other: 0.
double SemDonoPelaRegra(bool Composto, double Disponivel);

// The same rule as an SQL expression, over an expression for the row's composite flag (stored
// -1/0) and one for its Disponivel; both are placed as given, so they may hold placeholders.
QString SemDonoSql(const QString& composto, const QString& disponivel);

} // namespace produtos
