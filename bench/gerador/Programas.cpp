/*
 * Puts a built program in a folder of its own, starts it and times it from the start of the
 * process to the line that reports its main window. InstalaPrograma makes the folders and gives
 * back their paths, but the data folder gets no database: one must be at banco before ArquivouHoje
 * or a start can use it. A program appears on TelaX's display only when the environment handed to
 * IniciaAteAJanela names it. The X server and the window manager run detached, so TelaX keeps
 * their process ids and its destructor ends them.
 */
#include "Programas.h"
#include "Medida.h"
#include "core/BancoDados.h"
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <cstdio>

namespace bench {

namespace {
const QByteArray kAviso = "janela-principal";

// Signal 0 sends nothing and just asks whether the process exists. A pid of 0 or below would
// address a process group instead, so it counts as not running.
bool Vivo(qint64 pid) {
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

// Started detached, because a QProcess ends its child when it is destroyed and p goes at the
// return. Gives 0 when the start fails, which Vivo and TelaX's destructor both take as no process.
qint64 Inicia(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& ambiente) {
    QProcess p;
    p.setProgram(programa);
    p.setArguments(argumentos);
    p.setProcessEnvironment(ambiente);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    return p.startDetached(&pid) ? pid : 0;
}
} // namespace

InstalacaoPrograma InstalaPrograma(const QString& raiz, const QString& executavel) {
    InstalacaoPrograma i;
    i.programa = raiz + QStringLiteral("/Programas");
    QDir().mkpath(i.programa);
    QDir().mkpath(raiz + QStringLiteral("/Dados"));
    i.nome = QFileInfo(executavel).fileName();
    i.executavel = i.programa + QLatin1Char('/') + i.nome;
    i.banco = raiz + QStringLiteral("/Dados/Empresa.mdb");
    // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
    QFile::remove(i.executavel);
    if (!QFile::copy(executavel, i.executavel))
        throw comum::ErroBanco(3043, QStringLiteral("não foi possível copiar %1").arg(executavel));
    QFile dad(i.programa + QStringLiteral("/Caminho.dad"));
    if (!dad.open(QIODevice::WriteOnly))
        throw comum::ErroBanco(3043, QStringLiteral("não foi possível escrever %1").arg(dad.fileName()));
    dad.write(QFile::encodeName(raiz + QLatin1Char('/')) + "\r\n");
    return i;
}

void ArquivouHoje(const QString& banco) {
    const QDate hoje = QDate::currentDate();
    // There is no WHERE: each row of DadosEmpresa gets today's date in both columns.
    comum::BancoDados::abre(banco)->executa(
        QStringLiteral("UPDATE DadosEmpresa SET DataArquivoBanco = ?, DataArquivoCaixa = ?"), {hoje, hoje});
}

std::optional<double> IniciaAteAJanela(const InstalacaoPrograma& inst, const QProcessEnvironment& ambiente,
                                       const char* qual, int esperaMs) {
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
    // Ends on the report, on the time limit or when the process stops. Output can arrive in
    // pieces, so saida keeps it all and is split afresh on each pass: a report cut in two matches
    // once the rest has come.
    while (!ms && t.elapsed() < esperaMs && p.state() != QProcess::NotRunning) {
        // At least 1 ms: the limit may pass between the loop's check and this subtraction, and -1
        // would make Qt wait without limit.
        p.waitForReadyRead(int(std::max<qint64>(1, esperaMs - t.elapsed())));
        saida += p.readAll();
        for (const QByteArray& linha : saida.split('\n'))
            if (linha.trimmed() == kAviso) ms = Ms(t);
    }
    auto falha = [&](const QString& porque) {
        std::fprintf(stderr, "%s on the %s database %s\n", qPrintable(inst.nome), qual, qPrintable(porque));
        if (!saida.trimmed().isEmpty()) std::fprintf(stderr, "  its output:\n%s\n", saida.right(2000).constData());
    };
    if (!ms) {
        // Still running means the time ran out; otherwise the process ended by itself and the
        // message gives its exit code.
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(esperaMs);
            falha(QStringLiteral("did not report its main window within %1 s (no line \"janela-principal\" on its "
                                 "output: the common start-up writes it when SUITE_AVISA_JANELA=1)")
                      .arg(esperaMs / 1000));
        } else {
            falha(QStringLiteral("ended with code %1 before reporting its main window").arg(p.exitCode()));
        }
        return std::nullopt;
    }
    // It quits at once after the line; one that stays would make the next start a second copy.
    if (!p.waitForFinished(esperaMs)) {
        p.kill();
        p.waitForFinished(esperaMs);
        falha(QStringLiteral("reported its main window but did not quit"));
        return std::nullopt;
    }
    // The time measured is dropped after a crash or a non-zero code, so a figure comes from a run
    // that ended normally.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        saida += p.readAll();
        falha(QStringLiteral("reported its main window but ended with code %1").arg(p.exitCode()));
        return std::nullopt;
    }
    return ms;
}

TelaX::TelaX() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty()) {
        motivo_ = QStringLiteral("no %1 on this machine (apt-get install xvfb openbox)")
                      .arg(xvfb.isEmpty() ? QStringLiteral("Xvfb") : QStringLiteral("openbox"));
        return;
    }
    const QProcessEnvironment sistema = QProcessEnvironment::systemEnvironment();
    // displays above those a person's session or the team's screen tool take
    for (int n = 140; n < 200 && display_.isEmpty(); ++n) {
        // A lock file or a socket marks the number as taken.
        if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
            QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            continue;
        const qint64 servidor = Inicia(
            xvfb, {QStringLiteral(":%1").arg(n), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                   QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x900x24")},
            sistema);
        if (servidor == 0) continue;
        QElapsedTimer t;
        t.start();
        // The socket is the sign that the server is up. It is looked for every 20 ms for up to 5
        // s, and the wait stops early if the server dies.
        while (t.elapsed() < 5000 && Vivo(servidor) && !QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            QThread::msleep(20);
        if (!Vivo(servidor) || !QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
            ::kill(pid_t(servidor), SIGTERM);
            continue; // another display took the number in the meantime
        }
        servidor_ = servidor;
        // Filling display_ also ends the loop over the numbers.
        display_ = QStringLiteral(":%1").arg(n);
    }
    if (display_.isEmpty()) {
        motivo_ = QStringLiteral("Xvfb did not start on any display from :140 to :199");
        return;
    }
    QProcessEnvironment ambiente = sistema;
    ambiente.insert(QStringLiteral("DISPLAY"), display_);
    gerente_ = Inicia(openbox, {}, ambiente);
    // the window manager takes the screen in a moment; windows mapped before it are not managed
    QThread::msleep(700);
    if (!Vivo(gerente_)) {
        motivo_ = QStringLiteral("openbox did not start on %1").arg(display_);
        // Makes ok() false, while servidor_ keeps its pid so that the destructor still ends the X
        // server.
        display_.clear();
    }
}

TelaX::~TelaX() {
    if (gerente_ > 0) ::kill(pid_t(gerente_), SIGTERM);
    if (servidor_ > 0) ::kill(pid_t(servidor_), SIGTERM);
}

} // namespace bench
