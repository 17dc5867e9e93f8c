#pragma once
// The update check: fetch the version file from the update server by FTP and read the newest
// published version from it.
#include "ArquivoVersao.h"
#include <QString>

typedef void CURL;

namespace menu {

struct ServidorAtualizacao {
    QString host;
    int porta = 21;
    QString usuario = QStringLiteral("varnel");
    QString senha;
};

inline const QString PastaServidor = QStringLiteral("/varnel/lumetra");
inline const QString ArquivoRemoto = QStringLiteral("Atualizacao.txt");

// One FTP session: login, change of folder and an ASCII download in active mode, over TLS when
// the server offers it. Every failed step sets erroConexao and the next step still runs.
class Internet {
public:
    explicit Internet(ServidorAtualizacao servidor);
    ~Internet();
    Internet(const Internet&) = delete;
    Internet& operator=(const Internet&) = delete;

    void ConectaServidor();
    bool MudaPastaServidor(const QString& pasta);
    // Changes to the server folder and downloads the remote file into the local folder; the
    // download is tried in the current folder when the change failed.
    void BaixaArquivo(const QString& pasta, const QString& arquivo, const QString& pastaLocal);
    void DesconectaServidor();

    bool erroConexao = false;

private:
    bool Executa(const QString& caminho, bool soComandos, QByteArray* dados);
    QString Url(const QString& caminho) const;

    ServidorAtualizacao servidor_;
    CURL* curl_ = nullptr;
    bool conectado_ = false;
    bool naPasta_ = false;
    QString pastaAtual_;
};

struct ResultadoVerificacao {
    bool erroConexao = false;
    NovaVersao nova;
};

// One check: connect, download into <pastaDados>Updates, disconnect, then read whatever local
// copy exists.
ResultadoVerificacao VerificaAtualizacao(const ServidorAtualizacao& servidor, const QString& pastaDados);
QString ArquivoLocalVersao(const QString& pastaDados);

} // namespace menu
