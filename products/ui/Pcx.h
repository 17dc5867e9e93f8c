#pragma once
// PCX pictures, which Qt does not read. The common kinds, all run-length encoded: 8 bits with the
// 256-colour palette at the end of the file (or grey levels when the file has none), 24 bits in
// three planes, 1 bit monochrome, 1 bit in 2 to 4 planes (16-colour EGA) and 2 or 4 bits packed in
// one plane, these last with the 16-colour palette of the header.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace produtos {

// Why a file gave no picture.
enum class FalhaFigura {
    Nenhuma,
    NaoEFigura,   // another kind, a damaged or cut file: quietly ignored
    GrandeDemais, // a picture too large to be held
};

// A null image for anything else: another kind, a damaged or cut file, a size that cannot be held.
QImage LePcx(const QByteArray& dados, FalhaFigura* falha = nullptr);
QImage LePcx(const QString& arquivo);

// Any picture the logo installer opens: what Qt reads (BMP, JPEG, GIF, PNG ...) judged by the
// content, not the name, else PCX. Null when the file is not a picture, `falha` telling why.
QImage LeFigura(const QString& arquivo, FalhaFigura* falha = nullptr);

} // namespace produtos
