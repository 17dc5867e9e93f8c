#pragma once
// Two PCs writing at once: two processes (the test binary started again in a writer's role) on one
// data folder run a command in a loop against each other for a bounded time, with the program's
// busy timeout. Afterwards every run that reported success must be in the database and every run
// that failed must have left nothing; a failure must be the Portuguese busy or network error the
// program shows (3260, 3043), never another error, a hang or a crash.
//
//   void tst::mesmaPessoa() {
//       // First statement of the test function: in a writer process the loop runs here and the
//       // process ends, so nothing after it runs there.
//       comum::teste::DoisEscritores escritores([](comum::BancoDados& b, const comum::teste::Execucao& e) {
//           GravaAlgo(b, e.etiqueta);  // the command, marking what it writes with the run's label
//       });
//       comum::teste::PastaDadosTeste dados;  // the fixture, built in the test process only
//       const QString falha = escritores.roda(dados.arquivoBanco(), [](comum::BancoDados& b, const auto& execucoes) {
//           return QString();  // what the database shows wrong about the runs; empty when nothing
//       });
//       QVERIFY2(falha.isEmpty(), qPrintable(falha));
//   }
#include "core/BancoDados.h"
#include <QList>
#include <QString>
#include <functional>

namespace comum::teste {

// One run of the command, as its writer saw it.
struct Execucao {
    int escritor = 0;  // 0 or 1
    int vez = 0;       // 0, 1, 2 ... within its writer
    QString etiqueta;  // "e0v17": unique among all runs, for the command to write where a check finds it
    bool ok = false;   // returned without an exception
    int numero = 0;    // the engine's error number of a failed run (-1: not an ErroBanco)
    QString descricao; // its description, as the program would show it
    qint64 inicio = 0; // when it started and returned, in ms of one clock shared by both writers
    qint64 fim = 0;
};

class DoisEscritores {
public:
    using Comando = std::function<void(BancoDados& banco, const Execucao& execucao)>;
    using Conferencia = std::function<QString(BancoDados& banco, const QList<Execucao>& execucoes)>;

    // In a writer process this runs that writer's loop and ends the process.
    explicit DoisEscritores(Comando comando);

    int duracaoMs = 1500; // each writer's loop
    int esperaMs = 0;     // the writers' busy timeout; 0 keeps the program's (BancoDados::EsperaPadrao)
    // The test process holds the write lock this long once the writers start: with esperaMs shorter,
    // it drives them past the busy timeout.
    int bloqueioMs = 0;

    // Runs both writers on the database file, then checks the file's integrity, the exits of both
    // writers, their failures, and the database through `confere`. Empty when all is well, else
    // what went wrong.
    QString roda(const QString& arquivoBanco, const Conferencia& confere);
    // Every run of the last roda(), both writers, in order of start.
    const QList<Execucao>& execucoes() const { return execucoes_; }

private:
    int rodaEscritor(int escritor);
    Comando comando_;
    QList<Execucao> execucoes_;
};

// For a row that every run overwrites: true when the run with this label succeeded and no other
// successful run surely followed it (one that started after it returned), so its values may be the
// ones the row holds now.
bool PodeSerAUltima(const QList<Execucao>& execucoes, const QString& etiqueta);

} // namespace comum::teste
