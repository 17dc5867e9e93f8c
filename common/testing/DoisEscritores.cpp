/*
 * Runs one command in two processes against the same database file and judges the result. roda()
 * starts this binary twice with the current test function as argument; in each child the
 * constructor finds the role variable, runs rodaEscritor() and exits, so only the parent goes on
 * to roda(). They talk through files in a temporary control folder: each writer creates its ready
 * file, the parent creates the start file, and each run is appended as a line of tab-separated
 * fields. The parent then merges those lines by start time, sorts expected failures from others,
 * and checks the database on a connection of its own.
 */
#include "DoisEscritores.h"
#include "core/Transacao.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <array>
#include <cstdio>
#include <ctime>
#include <memory>
#include <unistd.h>

namespace comum::teste {

namespace {

// What the test process tells a writer, through the environment of the process it starts.
const char* const VarPapel = "SUITE_DOIS_ESCRITORES_PAPEL";
const char* const VarBanco = "SUITE_DOIS_ESCRITORES_BANCO";
const char* const VarControle = "SUITE_DOIS_ESCRITORES_CONTROLE";
const char* const VarDuracao = "SUITE_DOIS_ESCRITORES_DURACAO";
constexpr int VezesMinimas = 4;
// Carries esperaMs as given: a 0 stays 0, and the writer then leaves the timeout of its connection
// alone.
const char* const VarEspera = "SUITE_DOIS_ESCRITORES_ESPERA";

// A writer that cannot start within this is reported as such, never waited for forever.
constexpr qint64 LimitePartida = 60000;

// One clock for both processes, so the runs of the two writers can be ordered.
qint64 agora() {
    timespec t{};
    // The monotonic clock has one origin for the whole machine, so values taken in two processes
    // compare directly and a change of the wall clock does not disturb them. 2 s and 345678901 ns
    // give 2345.
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

QString arquivoPronto(const QString& controle, int escritor) {
    return controle + QStringLiteral("/pronto%1").arg(escritor);
}
QString arquivoComeca(const QString& controle) {
    return controle + QStringLiteral("/comeca");
}
QString arquivoExecucoes(const QString& controle, int escritor) {
    return controle + QStringLiteral("/execucoes%1.txt").arg(escritor);
}

bool toca(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly);
}

// A tab ends a field and a newline ends a record, so either one inside a description would give
// leExecucoes() the wrong number of fields and cost the run.
QString semQuebras(QString s) {
    return s.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The order of the fields must match the indexes in leExecucoes(). The description goes in last,
// so a "%1" in its text is not taken for a marker. Run 3 of writer 0, successful from 100 to 104,
// gives 0, 3, e0v3, 1, 0, 100, 104 and an empty description.
QByteArray linha(const Execucao& e) {
    return QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\n")
        .arg(e.escritor)
        .arg(e.vez)
        .arg(e.etiqueta)
        .arg(e.ok ? 1 : 0)
        .arg(e.numero)
        .arg(e.inicio)
        .arg(e.fim)
        .arg(semQuebras(e.descricao))
        .toUtf8();
}

QList<Execucao> leExecucoes(const QString& arquivo) {
    QList<Execucao> r;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return r;
    while (!f.atEnd()) {
        // chopped(1) drops the newline. split() keeps empty parts, so a successful run, whose
        // description is empty, still has eight fields.
        const QStringList c = QString::fromUtf8(f.readLine()).chopped(1).split(QLatin1Char('\t'));
        if (c.size() != 8) continue; // a line cut by a writer that died while writing it
        Execucao e;
        e.escritor = c[0].toInt();
        e.vez = c[1].toInt();
        e.etiqueta = c[2];
        e.ok = c[3] == QLatin1String("1");
        e.numero = c[4].toInt();
        e.inicio = c[5].toLongLong();
        e.fim = c[6].toLongLong();
        e.descricao = c[7];
        r << e;
    }
    return r;
}

QString rabo(QProcess& p) {
    const QByteArray saida = p.readAll();
    return QString::fromLocal8Bit(saida.right(2000));
}

} // namespace

DoisEscritores::DoisEscritores(Comando comando) : comando_(std::move(comando)) {
    const QByteArray papel = qgetenv(VarPapel);
    // Writer 0 has the role "0", which is not empty; testing the number instead would take it for
    // the test process.
    if (papel.isEmpty()) return;
    const int codigo = rodaEscritor(papel.toInt());
    // _exit() does not flush the stdio buffers, so text still held there would be missing from
    // what the parent reads through rabo().
    std::fflush(nullptr);
    // No destructors and no test framework after the loop: the writer's work is done.
    ::_exit(codigo);
}

// The result is the exit code the parent reports: 0 the loop ended, 2 a database error outside a
// run, 3 the output or ready file could not be made, 4 the start file never came.
int DoisEscritores::rodaEscritor(int escritor) {
    const QString controle = QString::fromLocal8Bit(qgetenv(VarControle));
    try {
        auto banco = BancoDados::abre(QString::fromLocal8Bit(qgetenv(VarBanco)));
        const int espera = qEnvironmentVariableIntValue(VarEspera);
        if (espera > 0) banco->defineTempoEspera(espera);
        QFile saida(arquivoExecucoes(controle, escritor));
        // The ready file comes last: once it exists, the database and the output file are both
        // open.
        if (!saida.open(QIODevice::WriteOnly | QIODevice::Append) || !toca(arquivoPronto(controle, escritor))) return 3;
        // Both writers start together, so their loops overlap from the first run.
        const qint64 limite = agora() + LimitePartida;
        while (!QFile::exists(arquivoComeca(controle))) {
            if (agora() > limite) return 4;
            QThread::msleep(1);
        }
        // Counted from the start signal, so time spent waiting for the other writer does not
        // shorten the loop.
        const qint64 fim = agora() + qEnvironmentVariableIntValue(VarDuracao);
        // A few runs even when a loaded machine makes each one slower than the loop's time, so
        // the two writers still meet.
        for (int vez = 0; agora() < fim || vez < VezesMinimas; ++vez) {
            Execucao e;
            e.escritor = escritor;
            e.vez = vez;
            e.etiqueta = QStringLiteral("e%1v%2").arg(escritor).arg(vez);
            e.inicio = agora();
            try {
                // An exception here is the result of one run and does not stop the loop; ok stays
                // false and the record is still written below.
                comando_(*banco, e);
                e.ok = true;
            } catch (const ErroBanco& x) {
                e.numero = x.numero();
                e.descricao = x.descricao();
            } catch (const std::exception& x) {
                e.numero = -1;
                e.descricao = QString::fromLocal8Bit(x.what());
            }
            e.fim = agora();
            saida.write(linha(e));
            // Each record leaves the process before the next run begins, so a crash later on does
            // not take the finished runs with it.
            saida.flush();
        }
        return 0;
    } catch (const ErroBanco& e) {
        std::fprintf(stderr, "escritor %d: %s\n", escritor, e.what());
        return 2;
    }
}

QString DoisEscritores::roda(const QString& arquivoBanco, const Conferencia& confere) {
    // Cleared first, so execucoes() does not show an earlier call's runs when this one returns
    // early.
    execucoes_.clear();
    QTemporaryDir controle;
    if (!controle.isValid()) return QStringLiteral("não foi possível criar a pasta de controle");
    // The writer runs this same test function (and data row) of this binary.
    QString funcao = QString::fromLatin1(QTest::currentTestFunction());
    // Function "grava" with data row "vazio" becomes "grava:vazio", the form Qt Test takes on its
    // command line.
    if (const char* linhaDados = QTest::currentDataTag()) funcao += QLatin1Char(':') + QString::fromUtf8(linhaDados);
    const int espera = esperaMs > 0 ? esperaMs : BancoDados::EsperaPadrao;

    std::array<std::unique_ptr<QProcess>, 2> escritores;
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(VarPapel, QString::number(i));
        ambiente.insert(VarBanco, arquivoBanco);
        ambiente.insert(VarControle, controle.path());
        ambiente.insert(VarDuracao, QString::number(duracaoMs));
        ambiente.insert(VarEspera, QString::number(esperaMs));
        escritores[i] = std::make_unique<QProcess>();
        escritores[i]->setProcessEnvironment(ambiente);
        escritores[i]->setProcessChannelMode(QProcess::MergedChannels);
        escritores[i]->start(QCoreApplication::applicationFilePath(), {funcao});
    }
    QStringList falhas;
    // For a failed start: the other writer may be ready and still polling for a start file that
    // will not come.
    auto encerra = [&] {
        for (auto& p : escritores) {
            p->kill();
            p->waitForFinished(5000);
        }
    };

    // One deadline shared by both writers, not a full allowance for each.
    const qint64 limitePartida = agora() + LimitePartida;
    for (int i = 0; i < 2; ++i) {
        while (!QFile::exists(arquivoPronto(controle.path(), i))) {
            // Doubles as the 5 ms pause between two looks at the ready file.
            if (escritores[i]->waitForFinished(5)) {
                falhas << QStringLiteral("o escritor %1 terminou antes de começar (código %2): %3")
                              .arg(i)
                              .arg(escritores[i]->exitCode())
                              .arg(rabo(*escritores[i]));
                // Leaves only the inner loop, so the other writer is still examined and both
                // problems reach the same report.
                break;
            }
            if (agora() > limitePartida) {
                falhas << QStringLiteral("o escritor %1 não começou em %2 s").arg(i).arg(LimitePartida / 1000);
                break;
            }
        }
    }
    if (!falhas.isEmpty()) {
        encerra();
        return falhas.join(QLatin1Char('\n'));
    }

    {
        // The lock another PC would hold: a write transaction of this process.
        std::unique_ptr<BancoDados> outroPc;
        // Declared after the connection it uses, so it is destroyed first: the transaction ends
        // before the connection closes.
        std::unique_ptr<Transacao> bloqueio;
        if (bloqueioMs > 0) {
            outroPc = BancoDados::abre(arquivoBanco);
            bloqueio = std::make_unique<Transacao>(*outroPc);
        }
        // Created only after the transaction has begun, so the first runs already meet the lock.
        // Without bloqueioMs the writers are released at once.
        toca(arquivoComeca(controle.path()));
        if (bloqueio) QThread::msleep(static_cast<unsigned long>(bloqueioMs));
    }

    // A writer waits at most its busy timeout per statement; far past that it hangs.
    const int limite = duracaoMs + bloqueioMs + 4 * espera + 30000;
    for (int i = 0; i < 2; ++i) {
        QProcess& p = *escritores[i];
        // With duracaoMs 1500, bloqueioMs 0 and esperaMs 200 the limit is 1500 + 0 + 800 + 30000 =
        // 32300 ms, shown as 32 s.
        if (!p.waitForFinished(limite)) {
            falhas << QStringLiteral("o escritor %1 não terminou em %2 s: travado").arg(i).arg(limite / 1000);
            p.kill();
            p.waitForFinished(5000);
        } else if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            falhas << QStringLiteral("o escritor %1 terminou com falha (%2 %3): %4")
                          .arg(i)
                          .arg(p.exitStatus() == QProcess::CrashExit ? QStringLiteral("sinal")
                                                                     : QStringLiteral("código"))
                          .arg(p.exitCode())
                          .arg(rabo(p));
        }
        // Read even when the writer failed or was killed, since the runs it finished before that
        // still count for the checks.
        const QList<Execucao> deste = leExecucoes(arquivoExecucoes(controle.path(), i));
        if (deste.isEmpty()) falhas << QStringLiteral("o escritor %1 não executou nenhum comando").arg(i);
        execucoes_ += deste;
    }
    std::sort(execucoes_.begin(), execucoes_.end(),
              [](const Execucao& a, const Execucao& b) { return a.inicio < b.inicio; });

    for (const Execucao& e : std::as_const(execucoes_)) {
        if (e.ok) continue;
        // Number and text must both match: a 3260 with any other description is reported as a
        // failure.
        const bool esperada = (e.numero == 3260 || e.numero == 3043) && e.descricao == TextoDoErro(e.numero);
        if (!esperada)
            falhas << QStringLiteral("a execução %1 falhou com o erro %2 (\"%3\"): só o aviso de bloqueio ou de rede "
                                     "é esperado")
                          .arg(e.etiqueta)
                          .arg(e.numero)
                          .arg(e.descricao);
    }

    try {
        auto banco = BancoDados::abre(arquivoBanco);
        // SQLite answers a single "ok" for a sound file. On any other answer `confere` is skipped,
        // as its findings would mean little on a damaged file.
        const QString integridade = banco->valor(QStringLiteral("PRAGMA integrity_check")).toString();
        if (integridade != QLatin1String("ok"))
            falhas << QStringLiteral("o arquivo ficou danificado: %1").arg(integridade);
        else if (confere) {
            const QString r = confere(*banco, execucoes_);
            if (!r.isEmpty()) falhas << r;
        }
    } catch (const ErroBanco& e) {
        falhas << QStringLiteral("o banco não abre depois dos escritores: %1").arg(QString::fromUtf8(e.what()));
    }
    return falhas.join(QLatin1Char('\n'));
}

// If this run lasted from 100 to 110, a successful run starting at 105 overlaps it and either may
// have written last; one starting at 111 rules it out. A start at 110 also counts as overlap,
// because the order within one millisecond is unknown. An unknown label or a failed run gives
// false.
bool PodeSerAUltima(const QList<Execucao>& execucoes, const QString& etiqueta) {
    const auto e =
        std::find_if(execucoes.cbegin(), execucoes.cend(), [&](const Execucao& x) { return x.etiqueta == etiqueta; });
    if (e == execucoes.cend() || !e->ok) return false;
    return std::none_of(execucoes.cbegin(), execucoes.cend(),
                        [&](const Execucao& x) { return x.ok && x.etiqueta != etiqueta && x.inicio > e->fim; });
}

} // namespace comum::teste
