#include "InstanciaUnica.h"
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWindow>

namespace comum {

namespace {
const QByteArray Pedido = "ativa\n";
constexpr int Espera = 2000; // ms to reach a running copy that may be busy loading

QString NomeSocket(const QString& executavel) {
    // The home folder tells users apart; the executable's name is compared without case
    // as the suite compares file names.
    const QByteArray chave = (QDir::homePath() + '|' + executavel.toLower()).toUtf8();
    const QByteArray resumo = QCryptographicHash::hash(chave, QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("lumetra-%1-%2").arg(executavel.toLower(), QString::fromLatin1(resumo));
}
} // namespace

InstanciaUnica::InstanciaUnica(const QString& executavel, QObject* parent)
    : QObject(parent), nome_(NomeSocket(executavel)) {}

InstanciaUnica::~InstanciaUnica() = default;

bool InstanciaUnica::pedeAtivacao() {
    QLocalSocket socket;
    socket.connectToServer(nome_);
    if (!socket.waitForConnected(Espera)) return false;
    socket.write(Pedido);
    socket.waitForBytesWritten(Espera);
    socket.disconnectFromServer();
    return true;
}

bool InstanciaUnica::estaRodando() {
    if (servidor_) return false;
    if (pedeAtivacao()) return true;
    servidor_ = new QLocalServer(this);
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!servidor_->listen(nome_)) {
        // Either a copy started in the same instant (it answers now) or a crashed copy left
        // its socket file behind (nobody answers; the stale file is removed).
        if (pedeAtivacao()) {
            delete servidor_;
            servidor_ = nullptr;
            return true;
        }
        QLocalServer::removeServer(nome_);
        servidor_->listen(nome_);
    }
    connect(servidor_, &QLocalServer::newConnection, this, &InstanciaUnica::atendeConexao);
    return false;
}

void InstanciaUnica::atendeConexao() {
    while (QLocalSocket* socket = servidor_->nextPendingConnection()) {
        // The request may arrive together with the disconnection, so both read what came.
        auto trata = [this, socket] {
            if (!socket->readAll().contains(Pedido.trimmed())) return;
            TrazParaFrente(janela_);
            Q_EMIT ativacaoPedida();
        };
        connect(socket, &QLocalSocket::readyRead, this, trata);
        connect(socket, &QLocalSocket::disconnected, this, [socket, trata] {
            trata();
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0) trata();
    }
}

void InstanciaUnica::defineJanela(QWidget* janela) {
    janela_ = janela;
}

void InstanciaUnica::TrazParaFrente(QWidget* janela) {
    if (!janela) return;
    janela->setWindowState((janela->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    janela->show();
    janela->raise();
    janela->activateWindow();
    if (QWindow* w = janela->windowHandle()) w->requestActivate();
}

} // namespace comum
