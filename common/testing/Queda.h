#pragma once
// The crash harness: proves that a command which writes leaves the database as it was before or
// as it is after, wherever the program dies in between.
//
// The command runs once in a child process to count its write steps (every write, sync,
// truncation and deletion SQLite makes on a database or its journal, and every rename(2)). Then,
// for each step N, a fresh copy of the prepared data folder is handed to a new child that runs the
// command and ends with _exit just before step N: no destructor, no rollback of ours. The parent
// reopens the file as the next start of a program would and checks that PRAGMA integrity_check
// says "ok" and that the tables the command touches equal, row for row, either the state before
// or the state after a clean run. Up to opcoes.maximoPassos steps every one is tried; beyond that
// the first ten, the last ten and a spread between.
//
//   const auto r = comum::teste::VerificaQueda(
//       [](BancoDados& b) { b.executa("INSERT INTO Clientes (Nome, Tipo) VALUES ('Ana', 0)"); },
//       [](BancoDados& b) { pessoas::ExcluindoPessoa(b, 0, 1); },
//       {"Clientes"});
//   QVERIFY2(r.ok, qPrintable(r.texto));
//
// A command that writes nothing, a damaged fixture, a child that hangs or dies of something else,
// a command that fails or writes differently from one run to the next: each is a failed report
// that says so.
#include "core/BancoDados.h"
#include "testing/Fixture.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace comum::teste {

struct OpcoesQueda {
    // Commands with up to this many steps are tried at every step, others at a sample of this size.
    int maximoPassos = 300;
    // A child still running after this long is killed and the run fails as hung.
    int limiteMs = 30000;
};

struct RelatorioQueda {
    bool ok = false;
    int passos = 0;       // write steps of the clean run
    QList<int> testados;  // the steps at which a child was ended, in order
    bool amostra = false; // only a sample of the steps was tried
    int passoFalho = 0;   // the first step that broke the rule (0: none, or the failure was elsewhere)
    QString tabela;       // the table that differed there
    QStringList sobras;   // files a crash left in the data folder that neither state has
    QString texto;        // what happened, for QVERIFY2
};

// A command on the whole data folder: for those that make, replace or attach files themselves.
struct CasoQueda {
    std::function<void(PastaDadosTeste&)> prepara;         // builds the fixture, once, in this process
    std::function<void(PastaDadosTeste&)> comando;         // run in the children; never shares a connection
    QString arquivo = QStringLiteral("Dados/Empresa.mdb"); // the file compared, relative to the folder
    // The tables compared; sqlite_sequence is always added. Empty: every table and the schema,
    // and a missing file is a state of its own.
    QStringList tabelas;
    // A file that is not a database (a setting, a picture): compared byte for byte; tabelas unused.
    bool arquivoSimples = false;
    OpcoesQueda opcoes;
};

RelatorioQueda VerificaQueda(const CasoQueda& caso);

// The usual form: prepara writes the fixture rows through one connection to the folder's
// Empresa.mdb, closed before the command runs; the command gets a connection of its own in each child.
RelatorioQueda VerificaQueda(const std::function<void(BancoDados&)>& prepara,
                             const std::function<void(BancoDados&)>& comando, const QStringList& tabelas,
                             const OpcoesQueda& opcoes = {});

} // namespace comum::teste
