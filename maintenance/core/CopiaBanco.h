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

// How a copy is made: the file's pages as they are (fast, the size of the file), or rebuilt by the
// engine and so compacted (VACUUM INTO: slower, only where the compaction is the point).
enum class ModoCopia { Paginas, Compactada };

// Every table of the file with its row count (the engine's own tables left out).
QMap<QString, qint64> ContaLinhas(comum::BancoDados& banco);

// Opens the file, runs the full integrity check (without completa, of the schema only) and looks
// for the suite's company table. Throws comum::ErroBanco: 3024 missing, 3049 not a database or
// damaged, 3343 a database of another shape (no DadosEmpresa).
void VerificaBancoDoSistema(const QString& arquivo, bool completa = true);
// The description of the 3049 that a failed check of arquivo throws, here and in the copies below.
QString TextoDanificado(const QString& arquivo);

// Whether two files hold the same version of one database: the same change counter and page count
// in their headers (every commit moves them) and the same size. A page copy and its source match
// until either is written.
bool MesmaVersao(const QString& a, const QString& b);

// Makes a consistent copy of the database origem (one snapshot, even while others write) at
// temporario (as modo says: its pages, or compacted by the engine), forces it to disk,
// checks it (VerificaBancoDoSistema; with mesmasLinhas the same tables and row counts as origem,
// for a caller that holds the exclusive use) and renames it over destino in one step, with
// destino's access when it exists. On any
// failure destino is as it was and temporario is removed. An empty temporario is a name of this
// process's own beside destino. Throws comum::ErroBanco (origem's errors as BancoDados gives them).
void CopiaVerificada(const QString& origem, const QString& destino, const QString& temporario = {},
                     bool mesmasLinhas = false, ModoCopia modo = ModoCopia::Paginas);

// Before a step that cannot be undone: when the job of this thread was cancelled (a statement may
// have swallowed the interruption), throws comum::ErroBanco as an interrupted statement does.
void ParaSeCancelado();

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
// A consistent copy of origem's pages at novo: the file's bytes copied under a read transaction,
// which no write commits through, forced to disk. Throws comum::ErroBanco.
void CopiaDasPaginas(const QString& origem, const QString& novo);

// The same with work on the copy before it is checked and put in place: altera gets the open copy
// (changes it, or checks it and throws). The copy is forced to disk again after it. A page copy of
// the same version as the file verificado, whose whole check the caller has seen pass, gets only
// the check of its schema; any other page copy is checked whole as it is made (the check runs on
// origem under the read that the copy is made in: a damaged origem is 3049 with TextoDanificado).
void CopiaVerificadaAlterando(const QString& origem, const QString& destino, const QString& temporario,
                              const std::function<void(comum::BancoDados&)>& altera,
                              ModoCopia modo = ModoCopia::Paginas, const QString& verificado = {});

// Renames novo over destino in one step and forces the folder to disk; a journal left beside
// destino by a broken write goes, as it belongs to the replaced file. Throws comum::ErroBanco 3043.
void Substitui(const QString& novo, const QString& destino);

} // namespace manut
