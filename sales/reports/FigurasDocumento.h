#pragma once
// The pictures a document names, for the file formats that carry them inside the file.
#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <QVariant>

class QTextDocument;

namespace vendas {

// The picture names of the text, in the order first named.
QStringList NomesDasFiguras(const QTextDocument& documento);
// The named picture as PNG (a resource of the document or a file it names); empty when not found.
QByteArray PngDaFigura(QTextDocument& documento, const QString& nome);
// The picture encoded as PNG.
QByteArray EmPng(const QImage& imagem);
// A document resource (image, pixmap or encoded bytes) as an image.
QImage ImagemDoRecurso(const QVariant& recurso);

} // namespace vendas
