/*
 * Tries the two logo names in order under the data folder and returns the first that exists.
 */
#include "Logomarca.h"
#include "Caminhos.h"

namespace comum {

QString CaminhoLogo(const QString& pastaDados) {
    for (const char* nome : {"Imagens\\logo.bmp", "Imagens\\modelo.bmp"}) {
        const QString c = ResolveCaminho(pastaDados, QString::fromLatin1(nome));
        if (ArquivoExiste(c)) return c;
    }
    return {};
}

} // namespace comum
