// The suite's collation and SQL functions as a loadable SQLite extension, so that the sqlite3
// shell and other tools open the database (its text columns are declared COLLATE PTBR):
//   sqlite3 -cmd ".load Programas/ptbr" Dados/Empresa.mdb
// The functions are the programs' own (core/SqlFuncoes.cpp, built into this library as well).
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "core/SqlFuncoes.h"

namespace {

// The oldest SQLite whose routines the functions call: the _v2 registrations and deterministic
// functions came with 3.8.3. An older program gets a message instead of a call into a routine its
// table of routines lacks.
constexpr int VersaoMinima = 3008003;
constexpr const char* TextoVersaoMinima = "3.8.3";

} // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_ptbr_init(sqlite3* db, char** erro,
                                                                        const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    const int versao = sqlite3_libversion_number();
    if (versao < VersaoMinima) {
        if (erro)
            *erro = sqlite3_mprintf("A extensão PTBR do Lumetra precisa do SQLite %s ou mais novo; este programa usa "
                                    "o SQLite %s.",
                                    TextoVersaoMinima, sqlite3_libversion());
        return SQLITE_ERROR;
    }
    if (!comum::RegistraFuncoes(db)) {
        if (erro)
            *erro = sqlite3_mprintf("A extensão PTBR do Lumetra não pôde registrar a ordem PTBR e as funções: %s",
                                    sqlite3_errmsg(db));
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}
