/*
 * Gathers the pictures a document uses and turns them into PNG bytes for the file writers.
 * NomesDasFiguras walks the text and gives each name once; PngDaFigura fetches one by name through
 * ImagemDoRecurso, which brings the forms a resource may take to one QImage, and EmPng encodes it.
 */
#include "reports/FigurasDocumento.h"
#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

namespace vendas {

// The pictures the text names, in the order first named.
QStringList NomesDasFiguras(const QTextDocument& documento) {
    QStringList nomes;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat()) {
                const QString nome = f.toImageFormat().name();
                if (!nomes.contains(nome)) nomes << nome;
            }
        }
    return nomes;
}

// The picture as PNG; empty when it cannot be found.
QByteArray PngDaFigura(QTextDocument& documento, const QString& nome) {
    const QImage img = ImagemDoRecurso(documento.resource(QTextDocument::ImageResource, QUrl(nome)));
    return img.isNull() ? QByteArray() : EmPng(img);
}

QByteArray EmPng(const QImage& imagem) {
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    imagem.save(&buf, "PNG");
    return png;
}

QImage ImagemDoRecurso(const QVariant& v) {
    if (v.userType() == QMetaType::QImage) return v.value<QImage>();
    if (v.userType() == QMetaType::QPixmap) return v.value<QPixmap>().toImage();
    if (v.userType() == QMetaType::QByteArray) return QImage::fromData(v.toByteArray());
    // An unknown kind gives a null image, which PngDaFigura and the RTF writer both test before
    // encoding.
    return {};
}

} // namespace vendas
