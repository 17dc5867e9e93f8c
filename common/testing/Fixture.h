#pragma once
// A fresh data folder for one test, laid out as an installation's:
//   Dados/Empresa.mdb             a blank database (tables and default rows, no bank list),
//   Dados/Arquivo Morto/Modelo.mdb the empty archive model,
//   Imagens/ Sons/ Ajuda/ Updates/ empty folders.
// The blank database is built once per test binary (with the fake clock's date, 2009-08-31) and
// copied for each PastaDadosTeste, so a test may change anything without touching the next one.
//
//   comum::teste::PastaDadosTeste dados;
//   auto banco = dados.abre();
//   banco->executa("INSERT INTO Clientes (Nome, Tipo) VALUES (?, ?)", {"Ana", 0});
//
// Code that reads the program-wide values (comum::programa()) gets them with usaNoPrograma();
// the destructor puts the previous values back.
#include "core/BancoDados.h"
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace comum::teste {

class PastaDadosTeste {
public:
    // Throws comum::ErroBanco when the folder cannot be laid out.
    PastaDadosTeste();
    ~PastaDadosTeste();
    PastaDadosTeste(const PastaDadosTeste&) = delete;
    PastaDadosTeste& operator=(const PastaDadosTeste&) = delete;

    // The data folder, ending in '/'.
    QString pasta() const;
    // pasta() + "Dados/Empresa.mdb".
    QString arquivoBanco() const;
    // pasta() + "Dados/Arquivo Morto/Modelo.mdb".
    QString arquivoModelo() const;
    // A new connection to the folder's database.
    std::unique_ptr<BancoDados> abre() const;

    // Points the program-wide values at this folder: pastaDados and pastaPrograma become pasta(),
    // CaminhoBanco arquivoBanco(), and banco an open connection to it (returned). Undone by the
    // destructor.
    BancoDados& usaNoPrograma();

private:
    QTemporaryDir dir_;
    bool noPrograma_ = false;
    QString pastaDadosAnterior_;
    QString pastaProgramaAnterior_;
    QString caminhoBancoAnterior_;
    std::unique_ptr<BancoDados> bancoAnterior_;
};

// The engine's error number that f raises, or 0 when it raises none.
inline int NumeroDoErro(const std::function<void()>& f) {
    try {
        f();
    } catch (const ErroBanco& e) {
        return e.numero();
    }
    return 0;
}

} // namespace comum::teste
