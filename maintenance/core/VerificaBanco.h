#pragma once
// The maintenance program's own database check, and the compaction of the database. The check
// repairs a damaged file once, and a missing file may be replaced by a blank database at the
// user's request.
#include <QString>

namespace manut {

// Opens the database once as a test, with one repair of a damaged file (under the exclusive use).
// completa checks every page; without it the header and the schema, and every page only when
// damage met before asked for the check (comum::TestaBanco). A missing file: two questions, then
// the blank database and the archive model are created and 0 is returned; a No leaves 3024.
// Otherwise the engine's number.
int TestaBanco(const QString& caminho, bool completa);

// The start-up check: sets CaminhoBanco, enters the data folder's Dados folder and tests the
// database, with the full check only after a run that never ended cleanly (on years of data it
// takes seconds; the repair dialog makes it); a failure shows its message (critical icon) and
// returns the code, which ends the run. comum::SemPastaDados when the Dados folder cannot be
// entered (nothing shown).
int AbrindoBanco();

// Compacts the database into "Empresa.new" beside it and puts the checked copy in its place in
// one step, under the exclusive use ("Banco de Dados em Uso" when refused). false when refused or
// failed: the database is then as it was and the temporary file gone. A file that is not a
// database shows "Arquivo não é reconhecido como banco de dados". A leftover "Empresa.new" goes
// first, but never while the database itself is missing. The window's form, with the hourglass,
// is in ui/ManuRepa.h.
bool CompactandoBanco(const QString& caminho);

} // namespace manut
