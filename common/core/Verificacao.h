#pragma once
// The full check of the database file, kept off the way to the main window: asked for when a
// program meets a damaged file during its run or did not end cleanly, run at the next start.
#include <QString>

namespace comum {

// Asks for the full check of this database file at the next start of any program.
void MarcaVerificacaoCompleta(const QString& caminhoBanco);

} // namespace comum
