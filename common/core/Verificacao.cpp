#include "Verificacao.h"
#include "Caminhos.h"
#include "Programa.h"
#include "Servicos.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUuid>

namespace comum {

namespace {

const QString SecaoUso = QStringLiteral("Verificacao");
const QString ChaveUso = QStringLiteral("BancoAberto");

// The database's path with each component as it is spelled on disk, so every caller names the
// same request and the same mark whatever letter case it wrote.
QString Normaliza(const QString& caminhoBanco) {
    return ResolveCaminho(QString(), QFileInfo(caminhoBanco).absoluteFilePath());
}

QByteArray LeArquivo(const QString& caminho, qint64 maximo = 4096) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(maximo);
}

// Tells one boot of this PC from the next: a run recorded before a restart is over.
QString IdInicio() {
    static const QString id =
        QString::fromLatin1(LeArquivo(QStringLiteral("/proc/sys/kernel/random/boot_id")).trimmed());
    return id;
}

QString NomeProcesso(qint64 pid) {
    const QString arquivo = pid == 0 ? QStringLiteral("/proc/self/comm") : QStringLiteral("/proc/%1/comm").arg(pid);
    return QString::fromLocal8Bit(LeArquivo(arquivo).trimmed());
}

// A killed process that its parent has not yet waited for keeps its id and name, but it is over.
bool EstaTerminado(qint64 pid) {
    const QByteArray estado = LeArquivo(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype fim = estado.lastIndexOf(')');
    if (fim < 0 || fim + 2 >= estado.size()) return true;
    const char letra = estado.at(fim + 2);
    return letra == 'Z' || letra == 'X' || letra == 'x';
}

// A run is alive when it belongs to this boot and its process id still names this program; an id
// reused by another process does not hide a crash.
bool EstaVivo(const QString& inicio, qint64 pid) {
    if (pid <= 0 || inicio != IdInicio()) return false;
    if (pid == QCoreApplication::applicationPid()) return true;
    if (EstaTerminado(pid)) return false;
    const QString nome = NomeProcesso(pid);
    return !nome.isEmpty() && nome == NomeProcesso(0);
}

QString Aplicacao() {
    const QString executavel = programa().identidade.executavel;
    return executavel.isEmpty() ? QStringLiteral("Lumetra") : executavel;
}

// One line per run with the database open: boot id, process id, database path.
struct Uso {
    QString inicio;
    qint64 pid = 0;
    QString banco;
    static Uso de(const QString& linha) {
        return {linha.section(u' ', 0, 0), linha.section(u' ', 1, 1).toLongLong(), linha.section(u' ', 2)};
    }
    QString linha() const { return inicio + u' ' + QString::number(pid) + u' ' + banco; }
    bool eDesta() const { return inicio == IdInicio() && pid == QCoreApplication::applicationPid(); }
    bool doBanco(const QString& caminho) const { return QString::compare(banco, caminho, Qt::CaseInsensitive) == 0; }
};

QStringList LeUsos() {
    Configuracoes* c = servicos().configuracoes;
    return c ? c->le(Aplicacao(), SecaoUso, ChaveUso).toStringList() : QStringList();
}

void GravaUsos(const QStringList& linhas) {
    Configuracoes* c = servicos().configuracoes;
    if (!c) return;
    if (linhas.isEmpty())
        c->apaga(Aplicacao(), SecaoUso, ChaveUso);
    else
        c->grava(Aplicacao(), SecaoUso, ChaveUso, linhas);
}

} // namespace

QString ArquivoVerificacao(const QString& caminhoBanco) {
    return ResolveCaminho(QString(), Normaliza(caminhoBanco) + QStringLiteral(".verificar"));
}

void MarcaVerificacaoCompleta(const QString& caminhoBanco) {
    // Who asked and when, for the administrator; the id makes every request a new one.
    const QString texto =
        QStringLiteral("%1 %2 %3 %4\r\n")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                 QSysInfo::machineHostName(), Aplicacao(), QUuid::createUuid().toString(QUuid::WithoutBraces));
    QFile f(ArquivoVerificacao(caminhoBanco));
    // A folder that cannot be written leaves no request; the damage is met again where it lies.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(texto.toUtf8());
}

QString PedidoVerificacaoCompleta(const QString& caminhoBanco) {
    const QString arquivo = ArquivoVerificacao(caminhoBanco);
    if (!QFileInfo::exists(arquivo)) return {};
    const QString texto = QString::fromUtf8(LeArquivo(arquivo));
    // an empty or unreadable request still asks for the check
    return texto.isEmpty() ? QStringLiteral("?") : texto;
}

void LimpaVerificacaoCompleta(const QString& caminhoBanco, const QString& pedido) {
    if (pedido.isEmpty()) return;
    const QString arquivo = ArquivoVerificacao(caminhoBanco);
    if (PedidoVerificacaoCompleta(caminhoBanco) == pedido) QFile::remove(arquivo);
}

bool MarcaBancoEmUso(const QString& caminhoBanco) {
    const QString banco = Normaliza(caminhoBanco);
    bool interrompido = false;
    QStringList linhas;
    for (const QString& linha : LeUsos()) {
        const Uso uso = Uso::de(linha);
        if (!uso.doBanco(banco)) {
            linhas << linha; // another installation's database: its own start decides
        } else if (uso.eDesta()) {
            continue;
        } else if (EstaVivo(uso.inicio, uso.pid)) {
            linhas << linha;
        } else {
            interrompido = true;
        }
    }
    linhas << Uso{IdInicio(), QCoreApplication::applicationPid(), banco}.linha();
    GravaUsos(linhas);
    return interrompido;
}

void DesmarcaBancoEmUso(const QString& caminhoBanco) {
    const QString banco = Normaliza(caminhoBanco);
    QStringList linhas = LeUsos();
    const qsizetype antes = linhas.size();
    linhas.removeIf([&](const QString& linha) {
        const Uso uso = Uso::de(linha);
        return uso.eDesta() && uso.doBanco(banco);
    });
    if (linhas.size() != antes) GravaUsos(linhas);
}

} // namespace comum
