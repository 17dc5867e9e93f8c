#pragma once
// PCX pictures, which Qt does not read: the common kinds, 8 bits with the 256-colour palette at the
// end of the file (or grey levels when the file has none) and 24 bits in three planes, both
// run-length encoded.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace produtos {

// A null image for anything else: another kind, a damaged or cut file, a size that cannot be held.
QImage LePcx(const QByteArray& dados);
QImage LePcx(const QString& arquivo);

// Any picture the logo installer opens: what Qt reads (BMP, JPEG, GIF, PNG ...) judged by the
// content, not the name, else PCX. Null when the file is not a picture.
QImage LeFigura(const QString& arquivo);

} // namespace produtos
