/*
 * Maps event numbers to WAV names and plays them from the program's Sons folder through the
 * installed Sons service.
 */
#include "Sons.h"
#include "Caminhos.h"
#include "PastasPrograma.h"
#include "Servicos.h"

namespace comum {

QString ArquivoDoSom(int numero) {
    switch (numero) {
    case 1:
        return QStringLiteral("somerro.wav");
    case 2:
        return QStringLiteral("somabre.wav");
    case 3:
        return QStringLiteral("sommuda.wav");
    case 4:
        return QStringLiteral("somsair.wav");
    case 5:
        return QStringLiteral("somlivre.wav");
    case 6:
        return QStringLiteral("mousemov.wav");
    case 7:
        return QStringLiteral("mousecli.wav");
    default:
        return {};
    }
}

// A number outside 1 to 7 gives an empty name, which TocaArquivoSom drops, so it plays nothing.
void TocaSom(int numero) {
    TocaArquivoSom(ArquivoDoSom(numero));
}

void TocaArquivoSom(const QString& arquivo) {
    try {
        // The null check lets rules run before any sound service is installed.
        if (arquivo.isEmpty() || !servicos().sons) return;
        const QString caminho = NoPrograma(QStringLiteral("Sons\\") + arquivo);
        if (ArquivoExiste(caminho)) servicos().sons->toca(caminho);
    } catch (...) {
        // a sound never reaches the caller
    }
}

} // namespace comum
