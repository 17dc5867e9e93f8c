#pragma once
// The start-up's database checks: the test open with one repair of a damaged file, and the
// opening of the run's database in the data folder.
#include <QString>

namespace comum {

// A compaction's copy of a missing database is put back first (RecuperaCopiaDaCompactacao).
// Opens the file once as a test and closes it; a damaged file (3049) is repaired once and opened
// again. 0 when it opened, else the engine's error number. The test reads the header and the
// schema; every page's structure is checked too when completa is true or a full check was asked
// for (MarcaVerificacaoCompleta), and a full check that passed or a repair clears that request.
// The repair replaces the file, so it needs the exclusive use (UsoBanco.h): while another program
// holds the database "Banco de Dados em Uso" is shown and the damage stands (3049).
int TestaBanco(const QString& caminho);
int TestaBanco(const QString& caminho, bool completa);

// What a start found of a compaction's copy ("Empresa.new", the database's name with "new" for its
// last three letters) while the database file itself is missing.
enum class CopiaDaCompactacao {
    Nenhuma,    // the database is there, or there is no copy beside it
    Recuperada, // the copy passed the full check and is the database again
    Guardada,   // it failed the check and was kept under a dated name
    Ficou,      // it failed the check and could not be renamed: it stays as it was
};

// With the database missing and a compaction's copy beside it: a copy that opens, passes the full
// check and is a database of the system is put back under the database's name; one that fails is
// kept under a dated name, never deleted. The user is told either way and Erros.txt keeps a block.
// Starts that run it at once wait for each other (TravaRecuperacao) while the copy is checked and
// put back, never while the user reads the message; the later one finds the database back. The
// database's path as it now is on disk (another start's copy may have put it back under another
// spelling) goes to recuperado, whatever was found.
CopiaDaCompactacao RecuperaCopiaDaCompactacao(const QString& caminhoBanco, QString* recuperado = nullptr,
                                              QString* guardada = nullptr);

// Rebuilds a damaged database with every row SQLite can still read. The damaged file is kept
// beside it (the name of the kept copy is returned in guardado). false when nothing could be
// rebuilt; the damaged file then stays where it was.
bool ReparaBanco(const QString& caminho, QString* guardado = nullptr);

// AbrindoBanco's result when the data folder's Dados folder cannot be entered: the start-up's
// failure path follows, and no message has been shown.
constexpr int SemPastaDados = -1;

// Sets CaminhoBanco, enters the data folder's Dados folder and tests the database, with the full
// check when the last run of this program with it did not end cleanly. The run is then marked as
// using the database until DesmarcaBancoEmUso. A failed test shows its message (corrupted file,
// or missing or unsuitable file) and returns the engine's number; 0 when the database can be opened.
int AbrindoBanco();

} // namespace comum
