// Start-up benchmark: the real programs (Duvavoza, Produtos, Deviro, Rezove) started in an installation laid out in
// a temporary folder, on the busy factory's database and on a blank one, timed from the process's
// start to the moment it reports its main window shown. With SUITE_AVISA_JANELA=1 the common
// start-up writes the line "janela-principal" once the main window is shown and quits at once with
// exit code 0.
//   bench_inicio [bin folder]   (the build's bin folder when not given)
#include "core/BancoDados.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "schema/Esquema.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kEsperaMs = 10000; // per run: a start that never reports its window is not waited on longer
constexpr int kVezes = 7;
const QByteArray kAviso = "janela-principal";

// An installation as ./suite install lays one out, with only what the start-up reads: the program
// folder with its own copy of the executable (a symbolic link would make the program folder the
// build's) and Caminho.dad, and the data folder with Dados/Empresa.mdb.
struct Instalacao {
    QString nome;
    QString programa;
    QString executavel;
};

Instalacao Instala(const QString& raiz, const QString& executavel) {
    Instalacao i;
    i.programa = raiz + QStringLiteral("/Programas");
    QDir().mkpath(i.programa);
    QDir().mkpath(raiz + QStringLiteral("/Dados"));
    i.nome = QFileInfo(executavel).fileName();
    i.executavel = i.programa + QLatin1Char('/') + i.nome;
    if (!QFile::copy(executavel, i.executavel))
        throw comum::ErroBanco(3043, QStringLiteral("não foi possível copiar %1").arg(executavel));
    QFile dad(i.programa + QStringLiteral("/Caminho.dad"));
    if (!dad.open(QIODevice::WriteOnly))
        throw comum::ErroBanco(3043, QStringLiteral("não foi possível escrever %1").arg(dad.fileName()));
    dad.write(QFile::encodeName(raiz + QLatin1Char('/')) + "\r\n");
    return i;
}

// Milliseconds from the start of the process to its line, or nothing with the reason printed.
std::optional<double> Inicia(const Instalacao& inst, const QProcessEnvironment& ambiente, const char* qual) {
    QProcess p;
    p.setProgram(inst.executavel);
    p.setWorkingDirectory(inst.programa);
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::MergedChannels); // its warnings, to show when it fails
    QByteArray saida;
    QElapsedTimer t;
    t.start();
    p.start();
    std::optional<double> ms;
    while (!ms && t.elapsed() < kEsperaMs && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(int(std::max<qint64>(1, kEsperaMs - t.elapsed())));
        saida += p.readAll();
        for (const QByteArray& linha : saida.split('\n'))
            if (linha.trimmed() == kAviso) ms = bench::Ms(t);
    }
    auto falha = [&](const char* porque) {
        std::fprintf(stderr, "bench_inicio: %s on the %s database %s\n", qPrintable(inst.nome), qual, porque);
        if (!saida.trimmed().isEmpty()) std::fprintf(stderr, "  its output:\n%s\n", saida.right(2000).constData());
    };
    if (!ms) {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(kEsperaMs);
            falha("did not report its main window within 10 s (no line \"janela-principal\" on its output: "
                  "the common start-up writes it when SUITE_AVISA_JANELA=1; without that hook the start "
                  "cannot be timed)");
        } else {
            falha(qPrintable(QStringLiteral("ended with code %1 before reporting its main window").arg(p.exitCode())));
        }
        return std::nullopt;
    }
    // It quits at once after the line; one that stays would make the next start a second copy.
    if (!p.waitForFinished(kEsperaMs)) {
        p.kill();
        p.waitForFinished(kEsperaMs);
        falha("reported its main window but did not quit within 10 s");
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        saida += p.readAll();
        falha(qPrintable(QStringLiteral("reported its main window but ended with code %1").arg(p.exitCode())));
        return std::nullopt;
    }
    return ms;
}

// Busy and blank starts of one program: one warm-up of each, then the two alternately, so a spell
// of load elsewhere on the machine falls on both. False when a start failed.
bool Mede(const QString& raiz, const QString& executavel, const QProcessEnvironment& ambiente, double alvoMovimentada,
          double alvoRazao) {
    Instalacao movimentada, branca;
    const QString nomePrograma = QFileInfo(executavel).fileName();
    try {
        movimentada = Instala(raiz + QStringLiteral("/movimentada-") + nomePrograma, executavel);
        bench::CopiaBancoMovimentado(movimentada.programa + QStringLiteral("/../Dados/Empresa.mdb"));
        branca = Instala(raiz + QStringLiteral("/branca-") + nomePrograma, executavel);
        esquema::CriaBancoEmBranco(branca.programa + QStringLiteral("/../Dados/Empresa.mdb"), QString());
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_inicio: error %d: %s\n", e.numero(), qPrintable(e.descricao()));
        return false;
    }
    std::vector<double> tempoMovimentada, tempoBranca;
    for (int i = -1; i < kVezes; ++i) {
        const auto m = Inicia(movimentada, ambiente, "busy");
        if (!m) return false;
        const auto b = Inicia(branca, ambiente, "blank");
        if (!b) return false;
        if (i < 0) continue;
        tempoMovimentada.push_back(*m);
        tempoBranca.push_back(*b);
    }
    const double medMovimentada = bench::Mediana(tempoMovimentada);
    const double medBranca = bench::Mediana(tempoBranca);
    const QString nome = QStringLiteral("%1 from start to main window, %2 database (median of %3)");
    bench::Mostra({.nome = nome.arg(nomePrograma, QLatin1String("busy")).arg(kVezes),
                   .valor = medMovimentada,
                   .alvo = alvoMovimentada});
    bench::Mostra(
        {.nome = nome.arg(nomePrograma, QLatin1String("blank")).arg(kVezes), .valor = medBranca, .alvo = 300});
    bench::Mostra({.nome = QStringLiteral("%1 start-up, busy / blank").arg(nomePrograma),
                   .valor = medMovimentada / medBranca,
                   .unidade = QStringLiteral("x"),
                   .alvo = alvoRazao});
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString bin =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    QTemporaryDir raiz;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("SUITE_AVISA_JANELA"), QStringLiteral("1"));
    // the window placement and the other per-user settings it saves stay out of the user's own
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), raiz.filePath(QStringLiteral("config")));
    // The sales window opens on a list read from the whole sales table, so its start grows with the
    // data: it keeps its own target (the window with its first quote under 500 ms) and its ratio is
    // shown for information. So does the payables window, which opens on the open payables.
    struct Alvo {
        const char* programa;
        double movimentada, razao;
    };
    for (const auto& [programa, alvoMovimentada, alvoRazao] :
         {Alvo{"Duvavoza", 300, 1.5}, Alvo{"Produtos", 300, 1.5}, Alvo{"Deviro", 300, 1.5}, Alvo{"Rezove", 500, 0},
          Alvo{"Tesmira", 500, 0}}) {
        const QString executavel = bin + QLatin1Char('/') + QLatin1String(programa);
        if (!QFileInfo(executavel).isExecutable()) {
            std::fprintf(stderr, "bench_inicio: no %s executable at %s (build the %s target)\n", programa,
                         qPrintable(executavel), programa);
            return 2;
        }
        if (!Mede(raiz.path(), executavel, ambiente, alvoMovimentada, alvoRazao)) return 2;
    }
    std::printf("  busy database: %.1f MB\n",
                double(QFileInfo(raiz.filePath(QStringLiteral("movimentada-Duvavoza/Dados/Empresa.mdb"))).size()) /
                    1048576.0);
    return 0;
}
