/*
 * Writes a small Python script into a temporary folder, runs it as a child process and learns the
 * port from the first line it prints. The constructor does all of this and blocks until it has a
 * port or an error text, so callers ask pronto() before they use porta(). The publishing methods
 * write straight into the folders the child serves, so new content is there for the next transfer
 * without a restart.
 */
#pragma once
// A real FTP server for the update-check tests: pyftpdlib on 127.0.0.1, a free port, two users
// ("varnel" sees the update folder, "vazio" a home without it). Stopped when destroyed.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace menu::teste {

class ServidorFtp {
public:
    static inline const QString Senha = QStringLiteral("ab12cd");

    ServidorFtp() {
        // Both homes must exist before the script runs, because add_user rejects a missing
        // directory. The first user's home is raiz, so a client sees varnel/lumetra below it.
        QDir(dir_.path()).mkpath(QStringLiteral("raiz/varnel/lumetra"));
        QDir(dir_.path()).mkpath(QStringLiteral("vazio"));
        const QString script = dir_.filePath(QStringLiteral("servidor.py"));
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        // Arguments arrive in the order of setArguments: root, empty home, password. Port 0 lets
        // the system choose, and flush is needed because piped output would otherwise stay in
        // Python's buffer and the constructor would wait in vain.
        f.write(R"(import sys, logging
try:
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
except ImportError:
    print("SEM_PYFTPDLIB", flush=True)
    sys.exit(3)
logging.basicConfig(level=logging.CRITICAL)
raiz, vazio, senha = sys.argv[1:4]
a = DummyAuthorizer()
a.add_user("varnel", senha, raiz, perm="elr")
a.add_user("vazio", senha, vazio, perm="elr")
class Atende(FTPHandler):
    authorizer = a
    auth_failed_timeout = 0
s = FTPServer(("127.0.0.1", 0), Atende)
print(s.socket.getsockname()[1], flush=True)
s.serve_forever()
)");
        f.close();
        QString python = QStringLiteral("/usr/bin/python3");
        if (!QFile::exists(python)) python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        processo_.setProgram(python);
        processo_.setArguments(
            {script, dir_.filePath(QStringLiteral("raiz")), dir_.filePath(QStringLiteral("vazio")), Senha});
        processo_.setProcessChannelMode(QProcess::SeparateChannels);
        processo_.start();
        if (!processo_.waitForStarted(10000)) {
            erro_ = QStringLiteral("python3 não iniciou");
            return;
        }
        // Waits for a whole line, not just some bytes. If the child exits or stays silent for 10
        // seconds the loop ends without one, toInt gives 0 and the port error is set.
        while (!processo_.canReadLine() && processo_.waitForReadyRead(10000)) {
        }
        const QByteArray linha = processo_.readLine().trimmed();
        if (linha == "SEM_PYFTPDLIB")
            erro_ = QStringLiteral("pyftpdlib não está instalado");
        else
            porta_ = linha.toInt();
        if (porta_ <= 0 && erro_.isEmpty()) erro_ = QStringLiteral("o servidor FTP não informou a porta");
    }

    ~ServidorFtp() {
        if (processo_.state() != QProcess::NotRunning) {
            // serve_forever does not return by itself, so the child has to be killed.
            processo_.kill();
            processo_.waitForFinished(5000);
        }
    }

    bool pronto() const { return porta_ > 0; }
    const QString& erro() const { return erro_; }
    int porta() const { return porta_; }

    // The published version file, and a different one in the home of "vazio".
    void publica(const QByteArray& conteudo) { grava(QStringLiteral("raiz/varnel/lumetra/Atualizacao.txt"), conteudo); }
    void publicaNaCasaDoVazio(const QByteArray& conteudo) { grava(QStringLiteral("vazio/Atualizacao.txt"), conteudo); }

private:
    void grava(const QString& relativo, const QByteArray& conteudo) {
        QFile f(dir_.filePath(relativo));
        // Truncate matters when a shorter file replaces a longer one: no old tail may remain.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(conteudo);
    }

    // Declared before the process, so the folder is removed after the process object is gone.
    QTemporaryDir dir_;
    QProcess processo_;
    int porta_ = 0;
    QString erro_;
};

// One published entry of the version file, with CR LF line ends.
inline QByteArray EntradaVersao(const QByteArray& versao) {
    // An empty version leaves an empty line under [Versao] and keeps the other sections in place.
    return "[Versao]\r\n" + versao +
           "\r\n[Livre]\r\n\r\n[Data]\r\n05-09-2009\r\n[Comentario]\r\nCorrige o caixa.\r\n[Livre]\r\n\r\n"
           "[Importancia]\r\nAlta\r\n[Fim]\r\n\r\n[Fim]\r\n";
}

} // namespace menu::teste
