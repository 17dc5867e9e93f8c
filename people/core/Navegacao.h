#pragma once
// Moves by initial letter over the registry's cursor (people of one kind in name order).
#include <QString>

namespace comum {
class Cursor;
}

namespace pessoas {

// The name's first character as a letter group: upper case, without its accent.
QString Inicial(const QString& nome);

// Previous initial letter: the last person of the nearest lower initial. Searches backward from
// the current row, then forward from the first; false when no row qualified (the cursor stays).
bool LetraAnterior(comum::Cursor& c);
// Next initial letter: the first person of the nearest higher initial. Searches forward from the
// current row, then backward from the last; false when no row qualified.
bool ProximaLetra(comum::Cursor& c);

} // namespace pessoas
