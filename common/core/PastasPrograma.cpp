#include "PastasPrograma.h"
#include "Caminhos.h"
#include "Programa.h"
#include <QCoreApplication>
#include <QDir>

namespace comum {

QString JuntaCaminho(const QString& pasta, const QString& relativo) {
    QString texto = pasta + relativo;
    texto.replace('\\', '/');
    if (texto.isEmpty()) return texto;
    if (QDir::isAbsolutePath(texto)) return ResolveCaminho(QStringLiteral("/"), texto.mid(1));
    // An empty or relative data folder leaves the path relative to the working folder.
    return ResolveCaminho(QDir::currentPath(), texto);
}

QString CaminhoPrograma(const QString& relativo) {
    return JuntaCaminho(programa().pastaPrograma, relativo);
}

QString CaminhoDados(const QString& relativo) {
    return JuntaCaminho(programa().pastaDados, relativo);
}

QString PastaDoExecutavel() {
    QString pasta = QCoreApplication::applicationDirPath();
    if (!pasta.endsWith('/')) pasta += '/';
    return pasta;
}

} // namespace comum
