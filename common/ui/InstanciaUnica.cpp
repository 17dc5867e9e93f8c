#include "InstanciaUnica.h"
#include "core/PastasPrograma.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWindow>

namespace comum {

namespace {
const QByteArray Pedido = "ativa\n";
constexpr int Espera = 2000;      // ms to reach a running copy that may be busy loading
constexpr int MaximoVisivel = 16;
constexpr int AtrasoAtivacao = 150; // ms for the display's answer to a property change to arrive // letters of the
                                    // executable's name kept readable in the socket name

// The same installation reached through a link or written with a final '/' is the same folder.
QString PastaNormal(const QString& pasta) {
    if (pasta.isEmpty()) return pasta;
    const QFileInfo info(pasta);
    const QString canonica = info.canonicalFilePath();
    return canonica.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonica;
}

// ":0.0" and ":0" name the same X display (screen 0 of it), as do "unix:0" and ":0".
QString DisplayX(QString display) {
    display = display.trimmed();
    if (display.startsWith(QStringLiteral("unix:"))) display.remove(0, 4);
    const qsizetype doisPontos = display.lastIndexOf(':');
    const qsizetype ponto = display.indexOf('.', doisPontos + 1);
    if (doisPontos >= 0 && ponto > doisPontos) display.truncate(ponto);
    return display;
}
} // namespace

QString InstanciaUnica::NomeSocket(const QString& executavel, const QString& pastaPrograma, const QString& tela) {
    // The home folder tells users apart; the executable's name is compared without case as the
    // suite compares file names. The parts are hashed with a separator no path can hold.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& parte : {QDir::homePath(), executavel.toLower(), PastaNormal(pastaPrograma), tela}) {
        hash.addData(parte.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
    }
    const QString resumo = QString::fromLatin1(hash.result().toHex().left(32));
    QString visivel;
    for (QChar c : executavel.toLower())
        if (visivel.size() < MaximoVisivel && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) visivel += c;
    return QStringLiteral("lumetra-%1-%2").arg(visivel, resumo);
}

QString InstanciaUnica::TelaAtual() {
    const QString plataforma = QGuiApplication::platformName();
    if (plataforma.startsWith(QStringLiteral("wayland"))) {
        const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
        return display.isEmpty() ? QStringLiteral("wayland-0") : display;
    }
    if (plataforma == QStringLiteral("xcb") || plataforma.isEmpty()) return DisplayX(qEnvironmentVariable("DISPLAY"));
    return plataforma;
}

InstanciaUnica::InstanciaUnica(const QString& executavel, QObject* parent)
    : InstanciaUnica(executavel, PastaDoExecutavel(), parent) {}

InstanciaUnica::InstanciaUnica(const QString& executavel, const QString& pastaPrograma, QObject* parent)
    : QObject(parent), nome_(NomeSocket(executavel, pastaPrograma, TelaAtual())) {}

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
    if (janela_) janela_->removeEventFilter(this);
    janela_ = janela;
    primeiraVez_ = true;
    if (janela) janela->installEventFilter(this);
}

bool InstanciaUnica::eventFilter(QObject* objeto, QEvent* evento) {
    // Started from the launcher or the program switch, the window maps while another program has
    // the focus; a window manager then keeps it behind that one unless it asks for the front.
    // A placement that restores the window minimised is kept as it is.
    if (objeto == janela_ && evento->type() == QEvent::Show && primeiraVez_) {
        primeiraVez_ = false;
        if (!janela_->isMinimized()) PedeAFrente(janela_);
    }
    return QObject::eventFilter(objeto, evento);
}

void InstanciaUnica::TrazParaFrente(QWidget* janela) {
    if (!janela) return;
    janela->setWindowState((janela->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    janela->show();
    PedeAFrente(janela);
}

void InstanciaUnica::PedeAFrente(QWidget* janela) {
    janela->raise();
    janela->activateWindow();
    QWindow* w = janela->windowHandle();
    if (!w) return;
    w->requestActivate();
    // A window manager's focus-stealing prevention weighs the request by the time of this
    // program's last event from the display, which for a copy at rest (or one still mapping its
    // window) is older than the user's last click elsewhere. A property written now brings a fresh
    // time; the request is made again once that has come back.
    const QString titulo = w->title();
    w->setTitle(titulo + QLatin1Char(' '));
    w->setTitle(titulo);
    QTimer::singleShot(AtrasoAtivacao, janela, [janela = QPointer<QWidget>(janela)] {
        if (!janela || !janela->isVisible()) return;
        janela->raise();
        janela->activateWindow();
        if (QWindow* j = janela->windowHandle()) j->requestActivate();
    });
}

} // namespace comum
