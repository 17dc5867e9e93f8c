#pragma once
// The collation and SQL functions registered on every connection: PTBR (case-insensitive
// Portuguese order), COMO (the suite's LIKE patterns), VAL, ISDATE, YEAR, MONTH, DAY, and the
// aggregate SOMADM (amounts summed exactly in ten-thousandths).
#include <QString>
#include <QStringView>

struct sqlite3;

namespace comum {

// PTBR order: letters compare by their base letter without regard to case ("ç" with "c"),
// accents break ties only, letter case never does; digits sort before letters.
// Negative, zero or positive as a < b, a == b, a > b.
int ComparaPTBR(QStringView a, QStringView b);

// The suite's LIKE patterns: "*" any run, "?" one character, "#" one digit, "[abc]", "[a-z]", "[!abc]";
// letters match without regard to case or accents. "[*]" matches a literal "*".
bool ComoPadrao(QStringView texto, QStringView padrao);

// Registers all of the above on an open connection; false when SQLite refused one.
bool RegistraFuncoes(sqlite3* db);

} // namespace comum
