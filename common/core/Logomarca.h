#pragma once
// Where the company logo that windows and reports show is found.
#include <QString>

namespace comum {

// Imagens\logo.bmp of the data folder, else Imagens\modelo.bmp (the model logo an installation
// carries), else empty. Names are found without regard to letter case.
QString CaminhoLogo(const QString& pastaDados);

} // namespace comum
