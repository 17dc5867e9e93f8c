/*
 * Runs the update check as one FTP session over a single curl handle. ConectaServidor creates the
 * handle and logs in, MudaPastaServidor tests a folder and remembers it in pastaAtual_, and
 * BaixaArquivo fetches the file into memory before saving it; each of these goes to the server
 * through Executa. Failures gather in erroConexao, which is not cleared by reconnecting or
 * disconnecting. VerificaAtualizacao drives the sequence and then parses the local copy.
 */
#include "Internet.h"
#include "core/Caminhos.h"
#include "core/PastasPrograma.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <curl/curl.h>
#include <mutex>

namespace menu {

namespace {

// Bounds for every step, so an unreachable server never holds the launcher for long.
constexpr long SegundosConexao = 15;
// This limit applies to each curl_easy_perform, not to the whole session: a check makes up to
// three of them (login, folder, download), so it can take about 180 seconds at worst.
constexpr long SegundosTransferencia = 60;
// In active mode the server opens the data connection back to this machine; this is how long curl
// waits for it.
constexpr long MilissegundosAceite = 15000;
// The version file is a few kilobytes; anything far larger is not one and is not held in memory.
constexpr qsizetype LimiteArquivo = 4 * 1024 * 1024;

// curl_global_init has to run before the first handle is created; the once_flag keeps it to a
// single run however many Internet objects are built, even from several threads.
void IniciaCurl() {
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Write callback of curl: returning fewer bytes than were delivered makes curl abort the transfer
// with an error. The size is tested before appending, so the buffer never grows past
// LimiteArquivo.
size_t Recebe(char* dados, size_t tamanho, size_t n, void* destino) {
    auto* buffer = static_cast<QByteArray*>(destino);
    const auto bytes = static_cast<qsizetype>(tamanho * n);
    if (buffer->size() + bytes > LimiteArquivo) return 0; // ends the transfer as failed
    buffer->append(dados, bytes);
    return tamanho * n;
}

// Without a write callback curl would print received data to standard output; reporting the full
// count discards it without failing the transfer.
size_t Descarta(char*, size_t tamanho, size_t n, void*) {
    return tamanho * n;
}

} // namespace

Internet::Internet(ServidorAtualizacao servidor) : servidor_(std::move(servidor)) {
    IniciaCurl();
}

Internet::~Internet() {
    DesconectaServidor();
}

QString Internet::Url(const QString& caminho) const {
    // The path after the host is absolute on the server ("%2F" keeps the leading slash).
    QString host = servidor_.host;
    // An IPv6 literal needs brackets, or its colons would be confused with the one before the
    // port.
    if (host.contains(':') && !host.startsWith('[')) host = '[' + host + ']';
    QString url = QStringLiteral("ftp://%1:%2/").arg(host).arg(servidor_.porta);
    // "/varnel/lumetra/" becomes "%2Fvarnel/lumetra/" after the host. Without the "%2F" the path
    // would be taken relative to the login folder. The "/" is exempt from encoding so that the
    // folder separators survive.
    if (caminho.startsWith('/'))
        url += QStringLiteral("%2F") + QString::fromLatin1(QUrl::toPercentEncoding(caminho.mid(1), "/"));
    else
        url += QString::fromLatin1(QUrl::toPercentEncoding(caminho, "/"));
    return url;
}

// The handle keeps its options between calls, so the URL, the transfer kind and the write callback
// are set again each time; otherwise a download could inherit the settings of the login. curl
// copies the URL string, so the local buffer may go away afterwards.
bool Internet::Executa(const QString& caminho, bool soComandos, QByteArray* dados) {
    if (!curl_) return false;
    const QByteArray url = Url(caminho).toUtf8();
    curl_easy_setopt(curl_, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl_, CURLOPT_NOBODY, soComandos ? 1L : 0L);
    curl_easy_setopt(curl_, CURLOPT_TRANSFERTEXT, soComandos ? 0L : 1L);
    if (dados) {
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, Recebe);
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, dados);
    } else {
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, Descarta);
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, nullptr);
    }
    return curl_easy_perform(curl_) == CURLE_OK;
}

void Internet::ConectaServidor() {
    // Starting from a closed session makes a repeated call safe for the handle: the old one is
    // released before curl_ is overwritten.
    DesconectaServidor();
    if (servidor_.host.trimmed().isEmpty()) {
        erroConexao = true;
        return;
    }
    curl_ = curl_easy_init();
    if (!curl_) {
        erroConexao = true;
        return;
    }
    const QByteArray usuario = servidor_.usuario.toUtf8();
    const QByteArray senha = servidor_.senha.toUtf8();
    curl_easy_setopt(curl_, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(curl_, CURLOPT_PASSWORD, senha.constData());
    // The asterisk bypasses proxies for all hosts, including those set in environment variables.
    curl_easy_setopt(curl_, CURLOPT_NOPROXY, "*");
    // Keeps curl from using signals for its timeouts, which is required when the program has
    // several threads.
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "ftp");
    // Active mode, as the server expects; TLS whenever the server offers it.
    curl_easy_setopt(curl_, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(curl_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    // Sends one CWD with the whole folder path instead of one for each level.
    curl_easy_setopt(curl_, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, SegundosConexao);
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT, SegundosTransferencia);
    curl_easy_setopt(curl_, CURLOPT_ACCEPTTIMEOUT_MS, MilissegundosAceite);
    curl_easy_setopt(curl_, CURLOPT_FTP_RESPONSE_TIMEOUT, SegundosConexao);
    // Login only: the root of the session, no listing and no transfer.
    conectado_ = Executa(QString(), true, nullptr);
    if (!conectado_) erroConexao = true;
}

bool Internet::MudaPastaServidor(const QString& pasta) {
    QString p = pasta;
    // The final slash makes curl treat the URL as a folder and enter it; without it the last name
    // would be taken for a file.
    if (!p.endsWith('/')) p += '/';
    naPasta_ = conectado_ && Executa(p, true, nullptr);
    // The folder is kept here as a prefix for later URLs. After a failure it is empty, so
    // BaixaArquivo asks for the file relative to the login folder.
    pastaAtual_ = naPasta_ ? p : QString();
    return naPasta_;
}

void Internet::BaixaArquivo(const QString& pasta, const QString& arquivo, const QString& pastaLocal) {
    if (!MudaPastaServidor(pasta)) erroConexao = true;
    // Lets pending window events run between two blocking network calls; their handlers therefore
    // execute in the middle of this method.
    QCoreApplication::processEvents();
    QByteArray dados;
    if (!conectado_ || !Executa(pastaAtual_ + arquivo, false, &dados)) {
        erroConexao = true;
        return;
    }
    // Written whole or not at all: a failed write keeps the earlier copy intact.
    const QString destino = comum::ResolveCaminho(comum::PastaComBarra(pastaLocal), arquivo);
    // The local folder is not created here: when it is missing, the download is dropped and
    // counted as an error.
    if (!QFileInfo(QFileInfo(destino).path()).isDir()) {
        erroConexao = true;
        return;
    }
    QSaveFile f(destino);
    // The order of the tests matters: commit, which replaces the destination, is reached only
    // after the whole buffer was written.
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit()) erroConexao = true;
}

// Can be called repeatedly, as happens when VerificaAtualizacao disconnects and the destructor
// follows: the null handle makes the second call harmless. erroConexao is left alone so that it
// can still be read afterwards.
void Internet::DesconectaServidor() {
    if (curl_) curl_easy_cleanup(curl_);
    curl_ = nullptr;
    conectado_ = false;
    naPasta_ = false;
    pastaAtual_.clear();
}

QString ArquivoLocalVersao(const QString& pastaDados) {
    return comum::JuntaCaminho(pastaDados, QStringLiteral("Updates\\") + ArquivoRemoto);
}

ResultadoVerificacao VerificaAtualizacao(const ServidorAtualizacao& servidor, const QString& pastaDados) {
    ResultadoVerificacao r;
    {
        Internet net(servidor);
        net.ConectaServidor();
        net.BaixaArquivo(PastaServidor, ArquivoRemoto, comum::JuntaCaminho(pastaDados, QStringLiteral("Updates")));
        net.DesconectaServidor();
        r.erroConexao = net.erroConexao;
    }
    // Read even after a failed download, so nova may come from an earlier check; erroConexao has
    // to be looked at before nova is relied on, as Conclui does.
    r.nova = LeNovaVersao(ArquivoLocalVersao(pastaDados));
    return r;
}

} // namespace menu
