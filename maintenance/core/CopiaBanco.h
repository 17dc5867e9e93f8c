#pragma once
// Whole-file work on the suite's databases shared by the maintenance operations: a consistent copy
// made by the engine, the checks that a file is a sound database of the suite, and the atomic
// replacement of a file by a checked one.
#include <QMap>
#include <QString>
#include <functional>

namespace comum {
class BancoDados;
}

namespace manut {

// Every table of the file with its row count (the engine's own tables left out).
QMap<QString, qint64> ContaLinhas(comum::BancoDados& banco);

// Opens the file, runs the full integrity check and looks for the suite's company table. Throws
// comum::ErroBanco: 3024 missing, 3049 not a database or damaged, 3343 a database of another
// shape (no DadosEmpresa).
void VerificaBancoDoSistema(const QString& arquivo);

// Makes a consistent copy of the database origem (one snapshot, even while others write) at
// temporario through the engine (VACUUM INTO, so the copy is also compacted), forces it to disk,
// checks it (VerificaBancoDoSistema; with mesmasLinhas the same tables and row counts as origem,
// for a caller that holds the exclusive use) and renames it over destino in one step, with
// destino's access when it exists. On any
// failure destino is as it was and temporario is removed. An empty temporario is a name of this
// process's own beside destino. Throws comum::ErroBanco (origem's errors as BancoDados gives them).
void CopiaVerificada(const QString& origem, const QString& destino, const QString& temporario = {},
                     bool mesmasLinhas = false);

// A temporary name of this process's own beside arquivo, hidden: ".~<name>.<uso>.<pid>.tmp"
// (without uso: ".~<name>.<pid>.tmp").
QString TemporarioAoLado(const QString& arquivo, const QString& uso = {});
// Forces a file (or, with pasta, a folder's entries) to disk; false when it could not be done.
bool Sincroniza(const QString& caminho, bool pasta = false);
// Sincroniza, or comum::ErroBanco 3043.
void GravaNoDisco(const QString& arquivo);
// Our own temporary file with what the engine made beside it: its journal, and the request for a
// full check that a damaged file attached to it raises.
void RemoveComJornal(const QString& arquivo);
// A consistent copy of origem made by the engine at novo (VACUUM INTO: one snapshot, compacted),
// forced to disk. Throws comum::ErroBanco.
void CopiaPeloMotor(const QString& origem, const QString& novo);

// The same with work on the copy before it is checked and put in place: altera gets the open copy
// (changes it, or checks it and throws). The copy is forced to disk again after it.
void CopiaVerificadaAlterando(const QString& origem, const QString& destino, const QString& temporario,
                              const std::function<void(comum::BancoDados&)>& altera);

// Renames novo over destino in one step and forces the folder to disk; a journal left beside
// destino by a broken write goes, as it belongs to the replaced file. Throws comum::ErroBanco 3043.
void Substitui(const QString& novo, const QString& destino);

} // namespace manut
