#pragma once
// Creation of the suite's databases: the blank company database with its default rows and bank
// list, and the empty archive model. Files are built beside their target and renamed over it
// only when complete, so a failure never leaves a half-built file in the target's place.
#include "schema/Tabelas.h"
#include <QString>

namespace comum {
class BancoDados;
}

namespace esquema {

// The tables themselves are listed by Tabelas() of Tabelas.h; this is the CREATE TABLE text of one.
QString TextoCriacao(const Tabela& tabela, bool noModelo = false);

// Builds the whole blank database at `arquivo`: the 45 tables, the bank list from
// `arquivoBancos` when that file exists, and the default rows. "Today" is the installed clock's
// date (the system date when no clock service is installed). Throws comum::ErroBanco on failure,
// leaving any existing file at `arquivo` untouched. Asks nothing.
void CriaBancoEmBranco(const QString& arquivo, const QString& arquivoBancos);

// Builds the empty archive model (the 15 archived tables, counters as plain codes) at `arquivo`,
// the same way. Throws comum::ErroBanco.
void CriaArquivoModelo(const QString& arquivo);

// Gives a database made by an earlier version the indexes the blank database now has, in one
// transaction; an index of a schema name on other columns is made again. Returns how many were
// missing or made again. Tables the file lacks are passed over. When nothing is missing it only
// reads (a program start calls it every time). Throws comum::ErroBanco.
int CriaIndicesQueFaltam(comum::BancoDados& banco);

// Appends one BancosExistentes row per line of the bank list: the number at the start of the
// line and the text after the first colon. A missing file adds nothing. Throws comum::ErroBanco
// when the file cannot be read or a row is refused.
void ImportaBancos(comum::BancoDados& banco, const QString& arquivoBancos);

// The maintenance program's operations on a data folder (ending in a separator): they ask,
// build and report through the message service; on failure the error sound is played, the
// failure message shown, and any existing file stays as it was.
void CriandoBancoEmBranco(const QString& pastaDados);
void CriandoArquivoModelo(const QString& pastaDados);

} // namespace esquema
