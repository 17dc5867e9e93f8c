#pragma once
// Zip backups of the database: a consistent copy of the file in one entry "Empresa.mdb", and its
// restore, which takes that entry alone, checks it and only then puts it in place.
#include <QString>

#include <functional>

namespace manut {

// The outcome of a zip operation: codigo 0 is success; otherwise a libzip ZIP_ER_* code or one of
// the CodigoBackup checks, with its Portuguese description. parado: stopped through progresso
// (codigo is libzip's "cancelled"). emUso: the restore found the database held by another program;
// the caller shows comum::MostraBancoEmUso instead of the failure message.
struct ResultadoZip {
    int codigo = 0;
    QString descricao;
    bool parado = false;
    bool emUso = false;
};

// Codes of our own checks, clear of libzip's (which stay below 100).
enum CodigoBackup {
    ErroSemEmpresa = 101,   // the archive holds no entry Empresa.mdb
    ErroNaoEBanco = 102,    // its Empresa.mdb is not a database
    ErroOutroBanco = 103,   // its Empresa.mdb is a database of another system
    ErroDanificado = 104,   // its Empresa.mdb is damaged or incomplete
    ErroEmUso = 105,        // the database is in use by another program
    ErroNomeInvalido = 106, // Empresa.mdb only with a folder, a drive, ".." or as a link, or twice
    ErroBancoOrigem = 107,  // the database to copy is missing or cannot be read
    ErroGravacao = 108,     // the destination cannot be written or replaced
};

// Zips a consistent copy of caminhoBanco (made by the engine beside the zip) as the one entry
// "Empresa.mdb" into a temporary beside arquivoZip, renamed over it only when complete: a failure
// keeps the previous archive and leaves no temporary. progresso gets 0..100 and may return false to
// stop.
ResultadoZip GravaBackup(const QString& caminhoBanco, const QString& arquivoZip,
                         const std::function<bool(int)>& progresso = {});

// Under the exclusive use of the database: extracts the entry Empresa.mdb (letter case ignored, no
// folder part, not a link) of arquivoZip to a temporary beside caminhoBanco, checks it as a
// database of the system and renames it over caminhoBanco. No other entry is ever written.
ResultadoZip RecuperaBackup(const QString& arquivoZip, const QString& caminhoBanco,
                            const std::function<bool(int)>& progresso = {});

// Portuguese description of a libzip ZIP_ER_* code or of a CodigoBackup.
QString DescricaoErroZip(int codigo);

// The code in decimal with a blank in its sign position: " 19", "-5".
QString TextoCodigo(int codigo);

} // namespace manut
