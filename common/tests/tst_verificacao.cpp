// The full check's requests: the file beside the database that any program on any PC answers at
// its next start, and the per-user mark of a run that has the database open, which tells a crash
// or a kill from a clean end or a copy still running. Also the use of the database by one program
// alone: the shared use of every run and the exclusive use of the operations that replace the file.
#include "core/Programa.h"
#include "core/UsoBanco.h"
#include "testing/OutroPrograma.h"
#include "core/Verificacao.h"
#include "testing/Falsos.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace comum;

namespace {

// A process of this same program: alive until ended, or already ended and reaped, or killed and
// not yet waited for by its parent (what a launcher that is slow to reap leaves).
class OutraExecucao {
public:
    enum Estado { Viva, Morta, NaoRecolhida };
    explicit OutraExecucao(Estado estado) : pid_(fork()) {
        if (pid_ == 0) {
            if (estado != Morta) pause();
            _exit(0);
        }
        if (estado == Morta) termina();
        if (estado == NaoRecolhida) {
            kill(pid_, SIGKILL);
            siginfo_t info{};
            waitid(P_PID, id_t(pid_), &info, WEXITED | WNOWAIT);
        }
    }
    ~OutraExecucao() { termina(); }
    qint64 pid() const { return pid_; }

private:
    void termina() {
        if (terminada_ || pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        terminada_ = true;
    }
    pid_t pid_;
    bool terminada_ = false;
};

QString IdInicio() {
    QFile f("/proc/sys/kernel/random/boot_id");
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().trimmed()) : QString();
}

} // namespace

class TstVerificacao : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString banco() const { return dir_->path() + "/Dados/Empresa.mdb"; }
    // What the settings hold for the program's runs with the database open.
    const QString chaveUso = "Ordalim/Verificacao/BancoAberto";
    QString uso(const QString& inicio, qint64 pid, const QString& arquivo) const {
        return inicio + ' ' + QString::number(pid) + ' ' + arquivo;
    }

private Q_SLOTS:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(dir_->path() + "/Dados"));
        QFile f(banco());
        QVERIFY(f.open(QIODevice::WriteOnly));
        programa().identidade.executavel = "Ordalim";
    }

    void pedidoFicaAteSerAtendido_data() {
        QTest::addColumn<bool>("novoDuranteAVerificacao");
        QTest::addColumn<bool>("ficaPedido");
        QTest::newRow("verificação atende o pedido visto") << false << false;
        QTest::newRow("pedido feito durante a verificação fica") << true << true;
    }
    void pedidoFicaAteSerAtendido() {
        QFETCH(bool, novoDuranteAVerificacao);
        QFETCH(bool, ficaPedido);
        QVERIFY(PedidoVerificacaoCompleta(banco()).isEmpty());
        MarcaVerificacaoCompleta(banco());
        // beside the database, where every PC sharing the data folder sees it
        QVERIFY(QFile::exists(dir_->path() + "/Dados/Empresa.mdb.verificar"));
        const QString visto = PedidoVerificacaoCompleta(banco());
        QVERIFY(!visto.isEmpty());
        if (novoDuranteAVerificacao) {
            MarcaVerificacaoCompleta(banco());
            QVERIFY(PedidoVerificacaoCompleta(banco()) != visto);
        }
        LimpaVerificacaoCompleta(banco(), visto);
        QCOMPARE(!PedidoVerificacaoCompleta(banco()).isEmpty(), ficaPedido);
        // no request seen clears nothing
        MarcaVerificacaoCompleta(banco());
        LimpaVerificacaoCompleta(banco(), QString());
        QVERIFY(!PedidoVerificacaoCompleta(banco()).isEmpty());
    }

    void pedidoSemContarMaiusculas() {
        // the database layer and the start-up may spell the path differently
        MarcaVerificacaoCompleta(dir_->path() + "/dados/EMPRESA.MDB");
        QCOMPARE(QDir(dir_->path() + "/Dados").entryList({"*.verificar"}), QStringList{"Empresa.mdb.verificar"});
        const QString pedido = PedidoVerificacaoCompleta(banco());
        QVERIFY(!pedido.isEmpty());
        LimpaVerificacaoCompleta(dir_->path() + "/Dados/empresa.mdb", pedido);
        QVERIFY(PedidoVerificacaoCompleta(banco()).isEmpty());
    }

    void pedidoVazioAindaPedeAVerificacao() {
        // a request file left empty (a write cut short) still asks
        QFile f(dir_->path() + "/Dados/Empresa.mdb.verificar");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(!PedidoVerificacaoCompleta(banco()).isEmpty());
    }

    void execucaoAnterior_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("interrompida");
        QTest::addColumn<bool>("ficaAAnterior");
        QTest::newRow("nenhuma") << "nenhuma" << false << false;
        QTest::newRow("terminou bem") << "limpa" << false << false;
        QTest::newRow("processo que morreu") << "morta" << true << false;
        QTest::newRow("morto e ainda não recolhido pelo pai") << "não recolhida" << true << false;
        QTest::newRow("antes de reiniciar o PC") << "outro boot" << true << false;
        QTest::newRow("número reaproveitado por outro programa") << "outro programa" << true << false;
        QTest::newRow("outra cópia ainda aberta") << "viva" << false << true;
        QTest::newRow("morta, mas com outro banco") << "outro banco" << false << true;
    }
    void execucaoAnterior() {
        QFETCH(QString, caso);
        QFETCH(bool, interrompida);
        QFETCH(bool, ficaAAnterior);
        teste::InstalaFalsos falsos;
        OutraExecucao viva(OutraExecucao::Viva);
        OutraExecucao morta(OutraExecucao::Morta);
        OutraExecucao naoRecolhida(OutraExecucao::NaoRecolhida);
        QString anterior;
        if (caso == "limpa") {
            MarcaBancoEmUso(banco());
            DesmarcaBancoEmUso(banco());
        }
        if (caso == "morta") anterior = uso(IdInicio(), morta.pid(), banco());
        if (caso == "não recolhida") anterior = uso(IdInicio(), naoRecolhida.pid(), banco());
        if (caso == "outro boot") anterior = uso("00000000-0000-0000-0000-000000000000", viva.pid(), banco());
        if (caso == "outro programa") anterior = uso(IdInicio(), 1, banco());
        if (caso == "viva") anterior = uso(IdInicio(), viva.pid(), banco());
        if (caso == "outro banco") anterior = uso(IdInicio(), morta.pid(), dir_->path() + "/Outro/Empresa.mdb");
        if (!anterior.isEmpty()) falsos.configuracoes.valores[chaveUso] = QStringList{anterior};

        QCOMPARE(MarcaBancoEmUso(banco()), interrompida);
        const QStringList usos = falsos.configuracoes.valores.value(chaveUso).toStringList();
        const QString desta = uso(IdInicio(), QCoreApplication::applicationPid(), banco());
        QCOMPARE(usos.contains(desta), true);
        QCOMPARE(usos.contains(anterior), ficaAAnterior);
        // a second start of the same run is no crash of its own
        QVERIFY(!MarcaBancoEmUso(banco()));
        QCOMPARE(falsos.configuracoes.valores.value(chaveUso).toStringList().count(desta), 1);

        // the clean end takes only this run's mark away
        DesmarcaBancoEmUso(banco());
        QCOMPARE(falsos.configuracoes.valores.value(chaveUso).toStringList(),
                 ficaAAnterior ? QStringList{anterior} : QStringList());
        QVERIFY(!MarcaBancoEmUso(banco()));
    }

    // Who else holds the lock file, and what the run itself holds, against what an operation gets.
    void usoExclusivo_data() {
        QTest::addColumn<bool>("proprioCompartilhado");
        QTest::addColumn<int>("outro"); // 0 none, 1 a program running, 2 maintenance at work
        QTest::addColumn<bool>("obtido");
        QTest::newRow("ninguém") << false << 0 << true;
        QTest::newRow("só o próprio programa") << true << 0 << true;
        QTest::newRow("outro programa aberto") << false << 1 << false;
        QTest::newRow("outro programa e o próprio") << true << 1 << false;
        QTest::newRow("manutenção em outro PC") << false << 2 << false;
    }
    void usoExclusivo() {
        QFETCH(bool, proprioCompartilhado);
        QFETCH(int, outro);
        QFETCH(bool, obtido);
        std::unique_ptr<teste::OutroPrograma> alheio;
        if (outro) alheio = std::make_unique<teste::OutroPrograma>(banco(), outro == 2);
        QVERIFY(!alheio || alheio->ativo());
        if (proprioCompartilhado) QCOMPARE(TomaUsoBanco(banco()), ResultadoUso::Obtido);
        {
            UsoExclusivo uso(banco());
            QCOMPARE(uso.obtido(), obtido);
            if (obtido) {
                // while it lasts nobody starts: neither a program nor another operation
                teste::OutroPrograma novo(banco());
                QVERIFY(!novo.ativo());
                teste::OutroPrograma operacao(banco(), true);
                QVERIFY(!operacao.ativo());
                // an operation inside this one shares it, and its end does not end the outer one
                {
                    UsoExclusivo dentro(banco());
                    QVERIFY(dentro.obtido());
                }
                teste::OutroPrograma aindaNao(banco());
                QVERIFY(!aindaNao.ativo());
            }
        }
        // afterwards the run's own shared use is back, and it keeps others' operations out
        teste::OutroPrograma depois(banco());
        QCOMPARE(depois.ativo(), outro != 2);
        if (proprioCompartilhado && outro == 0) {
            QVERIFY(TemUsoBanco());
            teste::OutroPrograma operacao(banco(), true);
            QVERIFY(!operacao.ativo());
        }
        LiberaUsoBanco();
        QVERIFY(!TemUsoBanco());
    }

    void usoCompartilhadoDuranteManutencao() {
        teste::OutroPrograma manutencao(banco(), true);
        QCOMPARE(TomaUsoBanco(banco()), ResultadoUso::EmManutencao);
        QVERIFY(!TemUsoBanco());
        manutencao.encerra();
        QCOMPARE(TomaUsoBanco(banco()), ResultadoUso::Obtido);
        LiberaUsoBanco();
    }

    // A folder where the lock file cannot be made (read-only; here its name taken by a folder, which
    // stops root too) holds no lock: nobody can hold one there, so nobody is stopped.
    void semArquivoDeUso() {
        QVERIFY(QDir().mkpath(dir_->path() + "/Dados/Empresa.uso"));
        QCOMPARE(TomaUsoBanco(banco()), ResultadoUso::SemArquivo);
        QVERIFY(!TemUsoBanco());
        UsoExclusivo uso(banco());
        QVERIFY(uso.obtido());
        QVERIFY(uso.semArquivo());
    }
};

QTEST_GUILESS_MAIN(TstVerificacao)
#include "tst_verificacao.moc"
