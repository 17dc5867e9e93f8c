#pragma once
// Paths as the suite writes them: '\' or '/' separators, names found without regard to letter case.
#include <QString>

namespace comum {

// Joins a folder and a relative name such as "Dados\empresa.mdb" and finds each component
// without regard to case; components not found keep the written spelling.
QString ResolveCaminho(const QString& pasta, const QString& relativo);
// A folder as the suite keeps it: '/' separators and a trailing '/'.
QString PastaComBarra(const QString& pasta);
bool ArquivoExiste(const QString& caminho);

} // namespace comum
