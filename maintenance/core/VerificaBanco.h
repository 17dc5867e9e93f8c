#pragma once
// The maintenance program's own database check at start, and the compaction of the database.
// The check is the full one (every page), with one repair of a damaged file, and a missing file
// may be replaced by a blank database at the user's request.
#include <QString>

namespace manut {

// Opens the database once as a test, with the full integrity check and one repair of a damaged
// file (under the exclusive use). A missing file: two questions, then the blank database and the
// archive model are created and 0 is returned; a No leaves 3024. Otherwise the engine's number.
int TestaBanco(const QString& caminho);

// The start-up check: sets CaminhoBanco, enters the data folder's Dados folder and tests the
// database; a failure shows its message (critical icon) and returns the code, which ends the run.
// comum::SemPastaDados when the Dados folder cannot be entered (nothing shown).
int AbrindoBanco();

// Compacts the database into "Empresa.new" beside it and puts the checked copy in its place in
// one step, under the exclusive use ("Banco de Dados em Uso" when refused). false when refused or
// failed: the original is then as it was and the temporary file gone. A file that is not a
// database shows "Arquivo não é reconhecido como banco de dados". A leftover "Empresa.new" goes
// first, but never while the database itself is missing. The window's form, with the hourglass,
// is in ui/ManuRepa.h.
bool CompactandoBanco(const QString& caminho);

} // namespace manut
