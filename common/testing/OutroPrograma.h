#pragma once
// Another program of the suite using the database, for tests of the exclusive use: it holds the
// shared lock (a program running) or the exclusive one (the maintenance program at work) on the
// database's lock file through a descriptor of its own, so it conflicts with this process's locks
// as another process would.
//
//   comum::teste::OutroPrograma outro(arquivoBanco);          // a program running
//   comum::teste::OutroPrograma manutencao(arquivoBanco, true); // maintenance at work
#include <QString>

namespace comum::teste {

class OutroPrograma {
public:
    explicit OutroPrograma(const QString& caminhoBanco, bool exclusivo = false);
    ~OutroPrograma();
    OutroPrograma(const OutroPrograma&) = delete;
    OutroPrograma& operator=(const OutroPrograma&) = delete;
    bool ativo() const { return fd_ >= 0; } // the lock was taken
    void encerra();                         // the program ends: the lock goes

private:
    int fd_ = -1;
};

} // namespace comum::teste
