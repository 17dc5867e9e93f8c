#pragma once
// Use of the database by one program alone. Every program, from the opening of the database for
// its run to its end, holds a shared lock on a small file beside the database (Empresa.uso); an
// operation that replaces or rewrites the whole file (repair, compaction, restore of a backup,
// loading archive months, restoring the current file) takes the exclusive lock, without waiting,
// for as long as it runs. The locks are open-file-description byte-range locks, which a shared
// folder with file locking carries to every PC, and which the system drops when a process dies.
//
//   comum::UsoExclusivo uso(caminhoBanco);
//   if (!uso.obtido()) { comum::MostraBancoEmUso(); return; }
//   ... replace the file ...
#include <QString>

namespace comum {

// The lock file of a database: "Empresa.uso" in the database's folder.
QString ArquivoUso(const QString& caminhoBanco);

enum class ResultadoUso {
    Obtido,       // the lock is held
    SemArquivo,   // the lock file cannot be made or opened (a read-only folder): nothing is held
    EmUso,        // the exclusive lock: another program holds the shared one
    EmManutencao, // the shared lock: maintenance holds the exclusive one
};

// This process's shared lock on the database's lock file, held until LiberaUsoBanco (a lock
// already held on another file is let go first). Does not wait.
ResultadoUso TomaUsoBanco(const QString& caminhoBanco);
// Lets go of this process's lock; nothing when none is held.
void LiberaUsoBanco();
// Whether this process holds its shared lock (for tests).
bool TemUsoBanco();

// The exclusive use for one operation. When this process holds the shared lock on the same
// database, that lock is raised and put back when the operation ends; otherwise a lock of the
// operation's own is taken and dropped. An operation inside another of this process (a compaction
// inside the repair dialog's use) shares its use. obtido() is false when another program holds the shared
// lock (or maintenance the exclusive one); semArquivo() when no lock file can be made, in which
// case the operation may go on: nobody else can hold a lock there either.
class UsoExclusivo {
public:
    explicit UsoExclusivo(const QString& caminhoBanco);
    ~UsoExclusivo();
    UsoExclusivo(const UsoExclusivo&) = delete;
    UsoExclusivo& operator=(const UsoExclusivo&) = delete;
    bool obtido() const { return resultado_ != ResultadoUso::EmUso && resultado_ != ResultadoUso::EmManutencao; }
    bool semArquivo() const { return resultado_ == ResultadoUso::SemArquivo; }
    ResultadoUso resultado() const { return resultado_; }

private:
    ResultadoUso resultado_ = ResultadoUso::SemArquivo;
    int fd_ = -1;            // the operation's own descriptor
    bool elevado_ = false;   // the process's shared lock was raised
    bool aninhado_ = false;  // inside another exclusive use of this process
};

// Serialises the start-ups that may put a database back in place (a compaction's copy of a missing
// file): an exclusive lock on a byte of the lock file of its own, apart from the use above, so
// starts that hold their shared use still meet here. Waits for the other start. Without a lock file
// (a read-only folder) nothing is held, and nothing can be put back there either.
class TravaRecuperacao {
public:
    explicit TravaRecuperacao(const QString& caminhoBanco);
    ~TravaRecuperacao();
    TravaRecuperacao(const TravaRecuperacao&) = delete;
    TravaRecuperacao& operator=(const TravaRecuperacao&) = delete;

private:
    int fd_ = -1;
};

// "O banco de dados está em manutenção." ... ("Banco de Dados em Manutenção", information icon).
void MostraBancoEmManutencao();
// "O banco de dados está sendo usado por outro programa." ... ("Banco de Dados em Uso").
void MostraBancoEmUso();

} // namespace comum
