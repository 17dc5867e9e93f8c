// Start after a run that did not end cleanly: the people program on the run's database is ended
// with SIGKILL or SIGTERM at a random moment of its first two seconds, then started again and
// timed to its main window (shown, activated, its activation work done). That start checks every
// page of the file. Before it the database's pages are dropped from the system's cache, as after a
// log-in or on a machine busy with other work, where the check's reads each wait for the disk.
// Thirty rounds; on a real X display with a window manager when Xvfb and openbox are there.
//   bench_inicio_queda [bin folder]   (the build's bin folder when not given)
#include "core/BancoDados.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "gerador/Programas.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kVezes = 30;

// Drops the file's pages from the system's cache (only this file's: nothing else is touched).
void EsqueceDoCache(const QString& arquivo) {
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// Whether the per-user settings hold a run with the database open: the killed run got that far,
// so the next start checks the whole file.
bool MarcaDeUsoFicou(const QString& configuracoes, const QString& programa) {
    QFile f(configuracoes + QStringLiteral("/Lumetra/") + programa + QStringLiteral(".conf"));
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("BancoAberto");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString bin =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    const QString executavel = bin + QStringLiteral("/Duvavoza");
    if (!QFileInfo(executavel).isExecutable()) {
        std::fprintf(stderr, "bench_inicio_queda: no Duvavoza executable at %s (build the Duvavoza target)\n",
                     qPrintable(executavel));
        return 2;
    }
    QTemporaryDir raiz;
    bench::InstalacaoPrograma inst;
    try {
        inst = bench::InstalaPrograma(raiz.filePath(QStringLiteral("escritorio")), executavel);
        bench::CopiaBancoMovimentado(inst.banco);
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_inicio_queda: error %d: %s\n", e.numero(), qPrintable(e.descricao()));
        return 2;
    }
    const QString configuracoes = raiz.filePath(QStringLiteral("config"));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    bench::TelaX tela;
    if (tela.ok()) {
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        ambiente.insert(QStringLiteral("DISPLAY"), tela.display());
    } else {
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        std::printf("  no X display: %s; timed on the offscreen platform instead\n", qPrintable(tela.motivo()));
    }
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), configuracoes);
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), raiz.path());
    QProcessEnvironment cronometrado = ambiente;
    cronometrado.insert(QStringLiteral("SUITE_AVISA_JANELA"), QStringLiteral("1"));

    std::mt19937 sorte(47);
    std::vector<double> tempos;
    int completas = 0;
    for (int i = 0; i < kVezes; ++i) {
        QProcess vitima;
        vitima.setProgram(inst.executavel);
        vitima.setWorkingDirectory(inst.programa);
        vitima.setProcessEnvironment(ambiente);
        vitima.setStandardOutputFile(QProcess::nullDevice());
        vitima.setStandardErrorFile(QProcess::nullDevice());
        vitima.start();
        if (!vitima.waitForStarted(10000)) {
            std::fprintf(stderr, "bench_inicio_queda: Duvavoza did not start\n");
            return 2;
        }
        QThread::msleep(std::uniform_int_distribution<int>(50, 2000)(sorte));
        ::kill(pid_t(vitima.processId()), i % 2 ? SIGKILL : SIGTERM);
        vitima.waitForFinished(10000);
        if (MarcaDeUsoFicou(configuracoes, inst.nome)) ++completas;
        EsqueceDoCache(inst.banco);
        const auto ms = bench::IniciaAteAJanela(inst, cronometrado, bench::NomeDaRodada(), 120000);
        if (!ms) return 2;
        tempos.push_back(*ms);
    }
    std::printf("  %d of %d starts followed a killed run that had marked the database in use (full check)\n",
                completas, kVezes);
    bench::Mostra({.nome = QStringLiteral("start after a killed run, cold cache, median of %1").arg(kVezes),
                   .valor = bench::Mediana(tempos),
                   .alvo = 3500});
    bench::Mostra({.nome = QStringLiteral("start after a killed run, cold cache, slowest of %1").arg(kVezes),
                   .valor = *std::max_element(tempos.begin(), tempos.end()),
                   .alvo = 4000});
    return 0;
}
