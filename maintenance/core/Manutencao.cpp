/*
 * Holds the one state object that the maintenance operations share, and the small lookups built on
 * it. DefineCaminhos fills its paths, and the archive check without arguments reads them back.
 * Transfere keeps its list of month files in the same object and orders it with OrdenaArquivos.
 */
#include "Manutencao.h"
#include "core/BancoDados.h"
#include "core/Caminhos.h"
#include "core/PastasPrograma.h"
#include "core/Programa.h"
#include "core/Sons.h"
#include <algorithm>

namespace manut {

Manutencao& manutencao() {
    static Manutencao m;
    return m;
}

void DefineCaminhos() {
    Manutencao& m = manutencao();
    m.CaminhoBanco = comum::NosDados(QStringLiteral("Dados\\Empresa.mdb"));
    m.Modelo = comum::NosDados(QStringLiteral("Dados\\Arquivo Morto\\Modelo.mdb"));
    m.PastaMorto = comum::PastaComBarra(comum::NosDados(QStringLiteral("Dados\\Arquivo Morto")));
    // The shared library keeps its own copy of the path, set here so that both name the same
    // database.
    comum::programa().CaminhoBanco = m.CaminhoBanco;
}

QString CaptionBase() {
    return QStringLiteral("Manutenção dos Arquivos do banco de dados");
}

QString SufixoComMorto() {
    return QStringLiteral("   [Com arquivo morto]");
}

QString SufixoSemMorto() {
    return QStringLiteral("   [Sem arquivo morto]");
}

bool EstaComArquivoMorto() {
    return EstaComArquivoMorto(manutencao().CaminhoBanco.isEmpty() ? comum::programa().CaminhoBanco
                                                                  : manutencao().CaminhoBanco);
}

bool EstaComArquivoMorto(const QString& caminhoBanco) {
    try {
        auto banco = comum::BancoDados::abre(caminhoBanco);
        const QVariant morto = banco->valor(QStringLiteral("SELECT Morto FROM DadosEmpresa ORDER BY rowid LIMIT 1"));
        // BIT values are stored as -1 or 0, so the test is for non-zero, not for 1.
        return !morto.isNull() && morto.toInt() != 0;
    } catch (const comum::ErroBanco&) {
        return false;
    }
}

QString TextoCancelada() {
    return QStringLiteral("Operação cancelada. Nada foi alterado.");
}

void OrdenaArquivos(QList<ArquivoMorto>& arquivos) {
    // Sorting moves only this list: Transfere pairs months with files through a separate one.
    // Equal names keep their order.
    std::stable_sort(arquivos.begin(), arquivos.end(),
                     [](const ArquivoMorto& a, const ArquivoMorto& b) { return a.Nome < b.Nome; });
}

// Number 3 reaches comum::ArquivoDoSom through the default case; 6 gives an empty name, which
// TocaSom passes on as it is.
QString ArquivoDoSom(int numero) {
    switch (numero) {
    case 7:
        return QStringLiteral("somtype.wav");
    case 10:
        return QStringLiteral("mousemov.wav");
    case 11:
        return QStringLiteral("mousecli.wav");
    case 20:
        return QStringLiteral("CorujaMo.wav");
    case 21:
        return QStringLiteral("CorujaCl.wav");
    default:
        // the first five are the suite's own
        return numero >= 1 && numero <= 5 ? comum::ArquivoDoSom(numero) : QString();
    }
}

void TocaSom(int numero) {
    comum::TocaArquivoSom(ArquivoDoSom(numero));
}

} // namespace manut
