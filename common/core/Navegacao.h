#pragma once
// Moves by initial letter over a cursor in name order (the buttons "letra anterior" and "próxima
// letra" of the registries).
#include <QString>

namespace comum {

class Cursor;

// The name's first character as a letter group: upper case, without its accent.
QString Inicial(const QString& nome);

// Previous initial letter: the last row of the nearest lower initial of the column. Searches backward
// from the current row, then forward from the first; false when no row qualified (the cursor stays).
bool LetraAnterior(Cursor& c, const QString& coluna = QStringLiteral("Nome"));
// Next initial letter: the first row of the nearest higher initial. Searches forward from the current
// row, then backward from the last; false when no row qualified.
bool ProximaLetra(Cursor& c, const QString& coluna = QStringLiteral("Nome"));

} // namespace comum
