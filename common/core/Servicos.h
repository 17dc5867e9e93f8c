#pragma once
// What the rules ask of the world, as interfaces. The start-up installs the real ones
// (common/ui); tests install the fakes of common/testing, which script the answers and record
// what was shown, played, opened or started.
#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

class QPrinter;

namespace comum {

// MsgBox styles and answers, with the numbers of the MsgBox constants so a rule reads as its message table.
namespace vb {
enum Estilo {
    OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5,
    Critical = 16, Question = 32, Exclamation = 48, Information = 64,
    DefaultButton1 = 0, DefaultButton2 = 256, DefaultButton3 = 512,
};
enum Resposta { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
} // namespace vb

class Mensagens {
public:
    virtual ~Mensagens() = default;
    // estilo: buttons + icon + default button, as vb::Estilo; returns a vb::Resposta.
    virtual int MsgBox(const QString& texto, int estilo = vb::OKOnly, const QString& titulo = {}) = 0;
    // Returns the typed text, or an empty text when cancelled.
    virtual QString InputBox(const QString& texto, const QString& titulo = {}, const QString& padrao = {}) = 0;
};

class Sons {
public:
    virtual ~Sons() = default;
    // Plays a WAV file asynchronously; a missing file or device is silently ignored.
    virtual void toca(const QString& arquivoWav) = 0;
};

class ServicoAjuda {
public:
    virtual ~ServicoAjuda() = default;
    // Opens the help set (e.g. ".../Ajuda/Duvavoza.chm", mapped to its HTML pages) at a context
    // number; a set or topic that cannot be opened is answered with "A Ajuda não abre ou tópico não existe".
    virtual void abre(const QString& arquivoAjuda, int contexto) = 0;
};

class Programas {
public:
    virtual ~Programas() = default;
    // Starts an executable detached; false when it could not be started.
    virtual bool inicia(const QString& executavel, const QStringList& argumentos = {}) = 0;
    // Opens a URL (mailto:, http:, file:) with the desktop.
    virtual bool abreUrl(const QString& url) = 0;
};

class Relogio {
public:
    virtual ~Relogio() = default;
    virtual QDateTime agora() const = 0;
    QDate hoje() const { return agora().date(); }
};

class Configuracoes {
public:
    virtual ~Configuracoes() = default;
    // Per-user settings as GetSetting/SaveSetting: application, section, key.
    virtual QVariant le(const QString& aplicacao, const QString& secao, const QString& chave,
                        const QVariant& padrao = {}) const = 0;
    // false when the settings cannot be written.
    virtual bool grava(const QString& aplicacao, const QString& secao, const QString& chave, const QVariant& valor) = 0;
    virtual void apaga(const QString& aplicacao, const QString& secao, const QString& chave = {}) = 0;
};

class Impressoras {
public:
    virtual ~Impressoras() = default;
    virtual bool existeAlguma() const = 0;
    virtual QStringList nomes() const = 0;
    virtual QString padrao() const = 0;
    // The default printer's paper, portrait, in twips; empty when it reports none. Without a
    // printer the pages go to PDF, on A4.
    virtual QSizeF tamanhoPagina() const = 0;
    // False for a printer that refuses portrait pages.
    virtual bool mantemRetrato() const = 0;
};

class Arquivos {
public:
    virtual ~Arquivos() = default;
    // Empty when cancelled. filtro as Qt's ("Arquivos zip (*.zip)").
    virtual QString escolheParaAbrir(const QString& titulo, const QString& pasta, const QString& filtro) = 0;
    virtual QString escolheParaGravar(const QString& titulo, const QString& pasta, const QString& filtro) = 0;
    // The save dialog proposing a file (proposto: a folder and a name), with extensao (".zip")
    // added to a name chosen without one and no question before a file is overwritten.
    virtual QString escolheParaGravarComo(const QString& titulo, const QString& proposto, const QString& filtro,
                                          const QString& extensao) {
        return ComExtensao(escolheParaGravar(titulo, proposto, filtro), extensao);
    }
    virtual QString escolhePasta(const QString& titulo, const QString& pasta) = 0;

    // nome with extensao added when its last part has no extension of its own; empty stays empty.
    static QString ComExtensao(const QString& nome, const QString& extensao) {
        if (nome.isEmpty() || nome.indexOf(QLatin1Char('.'), nome.lastIndexOf(QLatin1Char('/')) + 1) >= 0) return nome;
        return nome + extensao;
    }
};

class DialogoImpressao {
public:
    virtual ~DialogoImpressao() = default;
    // The system print dialog on this printer (printing to a PDF file included); false when cancelled.
    virtual bool escolhe(QPrinter& impressora, const QString& titulo) = 0;
};

// The installed services; every pointer is set once the start-up (or a test) has installed them.
struct Servicos {
    Mensagens* mensagens = nullptr;
    Sons* sons = nullptr;
    ServicoAjuda* ajuda = nullptr;
    Programas* programas = nullptr;
    Relogio* relogio = nullptr;
    Configuracoes* configuracoes = nullptr;
    Impressoras* impressoras = nullptr;
    Arquivos* arquivos = nullptr;
    DialogoImpressao* impressao = nullptr;
};

Servicos& servicos();
void instalaServicos(const Servicos& s);

// Shorthands used throughout the rules.
inline int MsgBox(const QString& texto, int estilo = vb::OKOnly, const QString& titulo = {}) {
    return servicos().mensagens->MsgBox(texto, estilo, titulo);
}
inline QDate Hoje() { return servicos().relogio->hoje(); }
inline QDateTime Agora() { return servicos().relogio->agora(); }

} // namespace comum
