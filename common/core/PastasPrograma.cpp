#include "PastasPrograma.h"
#include "Caminhos.h"
#include "Programa.h"
#include <QCoreApplication>

namespace comum {

QString JuntaCaminho(const QString& pasta, const QString& relativo) {
    // Appended as written: a folder without its final separator joins the name directly.
    return ResolveCaminho(QString(), pasta + relativo);
}

QString NoPrograma(const QString& relativo) {
    return JuntaCaminho(programa().pastaPrograma, relativo);
}

QString NosDados(const QString& relativo) {
    return JuntaCaminho(programa().pastaDados, relativo);
}

QString PastaDoExecutavel() {
    QString pasta = QCoreApplication::applicationDirPath();
    if (!pasta.endsWith('/')) pasta += '/';
    return pasta;
}

void CaminhoPrograma() {
    programa().pastaPrograma = PastaDoExecutavel();
}

} // namespace comum
