/*
 * Gives each test its own temporary data folder, filled by copying two files that a function-local
 * static builds on first use. Programa can then be pointed at that folder: the first
 * usaNoPrograma() call sets aside the four values it replaces, and the destructor restores them
 * only if that happened.
 */
#include "Fixture.h"
#include "Falsos.h"
#include "core/Programa.h"
#include "schema/Esquema.h"
#include <QDir>
#include <QFile>

namespace comum::teste {

namespace {

// The blank database and model, built once per test binary and removed at its exit.
struct Originais {
    QTemporaryDir dir;
    QString banco;
    QString modelo;

    Originais() {
        if (!dir.isValid()) throw ErroBanco(3044, QStringLiteral("Pasta temporária indisponível."));
        banco = dir.filePath(QStringLiteral("Empresa.mdb"));
        modelo = dir.filePath(QStringLiteral("Modelo.mdb"));
        // The fakes' fixed clock dates the default rows the same in every run.
        InstalaFalsos falsos;
        esquema::CriaBancoEmBranco(banco, QString());
        esquema::CriaArquivoModelo(modelo);
    }
};

const Originais& originais() {
    // If the constructor throws, the static stays uninitialized and the next fixture tries the
    // build again.
    static const Originais o;
    return o;
}

void copia(const QString& de, const QString& para) {
    if (!QFile::copy(de, para))
        throw ErroBanco(3043, QStringLiteral("Não foi possível copiar '%1' para '%2'.").arg(de, para));
    // The copy must be writable even where the cache is not.
    QFile::setPermissions(para, QFile::permissions(para) | QFile::WriteOwner);
}

} // namespace

PastaDadosTeste::PastaDadosTeste() {
    const Originais& o = originais();
    if (!dir_.isValid()) throw ErroBanco(3044, QStringLiteral("Pasta temporária indisponível."));
    QDir raiz(dir_.path());
    // mkpath also creates parents, so "Dados/Arquivo Morto" yields the "Dados" folder that the
    // database copy needs.
    for (const char* sub : {"Dados/Arquivo Morto", "Imagens", "Sons", "Ajuda", "Updates"})
        if (!raiz.mkpath(QString::fromUtf8(sub)))
            throw ErroBanco(3044, QStringLiteral("Não foi possível criar a pasta '%1'.").arg(QString::fromUtf8(sub)));
    copia(o.banco, arquivoBanco());
    copia(o.modelo, arquivoModelo());
}

PastaDadosTeste::~PastaDadosTeste() {
    if (noPrograma_) {
        Programa& p = programa();
        // This assignment destroys the connection Programa holds before dir_, destroyed after this
        // body, removes the folder.
        p.banco = std::move(bancoAnterior_);
        p.pastaDados = pastaDadosAnterior_;
        p.pastaPrograma = pastaProgramaAnterior_;
        p.CaminhoBanco = caminhoBancoAnterior_;
    }
}

QString PastaDadosTeste::pasta() const {
    return dir_.path() + QLatin1Char('/');
}

QString PastaDadosTeste::arquivoBanco() const {
    return pasta() + QStringLiteral("Dados/Empresa.mdb");
}

QString PastaDadosTeste::arquivoModelo() const {
    return pasta() + QStringLiteral("Dados/Arquivo Morto/Modelo.mdb");
}

std::unique_ptr<BancoDados> PastaDadosTeste::abre() const {
    return BancoDados::abre(arquivoBanco());
}

BancoDados& PastaDadosTeste::usaNoPrograma() {
    Programa& p = programa();
    // Saving again on a second call would overwrite the previous values with this fixture's own.
    if (!noPrograma_) {
        pastaDadosAnterior_ = p.pastaDados;
        pastaProgramaAnterior_ = p.pastaPrograma;
        caminhoBancoAnterior_ = p.CaminhoBanco;
        bancoAnterior_ = std::move(p.banco);
        // Set before abre(), so the destructor still restores everything if opening throws.
        noPrograma_ = true;
    }
    p.pastaDados = pasta();
    p.pastaPrograma = pasta();
    p.CaminhoBanco = arquivoBanco();
    // A repeated call replaces the connection, leaving references returned earlier dangling.
    p.banco = abre();
    return *p.banco;
}

} // namespace comum::teste
