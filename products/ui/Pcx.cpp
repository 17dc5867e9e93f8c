#include "Pcx.h"
#include <QFile>
#include <QImageReader>

namespace produtos {

namespace {

constexpr int Cabecalho = 128;
// A picture larger than this is refused rather than allocated (the size comes from the file).
constexpr qint64 MaximoPixels = 64LL * 1024 * 1024;

int Palavra(const QByteArray& d, int posicao) {
    return quint8(d[posicao]) | (quint8(d[posicao + 1]) << 8);
}

} // namespace

QImage LePcx(const QByteArray& dados) {
    if (dados.size() < Cabecalho || quint8(dados[0]) != 0x0A || quint8(dados[2]) != 1) return {};
    const int bits = quint8(dados[3]);
    const int planos = quint8(dados[65]);
    const int largura = Palavra(dados, 8) - Palavra(dados, 4) + 1;
    const int altura = Palavra(dados, 10) - Palavra(dados, 6) + 1;
    const int bytesPorLinha = Palavra(dados, 66);
    if (bits != 8 || (planos != 1 && planos != 3)) return {};
    if (largura <= 0 || altura <= 0 || bytesPorLinha < largura || qint64(largura) * altura > MaximoPixels) return {};

    // The 256-colour palette: a 12 byte and 768 bytes at the very end.
    QList<QRgb> paleta;
    qsizetype fimDados = dados.size();
    if (planos == 1) {
        if (dados.size() >= Cabecalho + 769 && quint8(dados[dados.size() - 769]) == 0x0C) {
            fimDados = dados.size() - 769;
            for (int i = 0; i < 256; ++i) {
                const qsizetype p = fimDados + 1 + 3 * i;
                paleta << qRgb(quint8(dados[p]), quint8(dados[p + 1]), quint8(dados[p + 2]));
            }
        } else {
            for (int i = 0; i < 256; ++i)
                paleta << qRgb(i, i, i);
        }
    }

    QImage imagem(largura, altura, planos == 1 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (imagem.isNull()) return {};
    if (planos == 1) imagem.setColorTable(paleta);

    // Runs may go on from one line into the next: the stream is decoded as one.
    const qsizetype porLinha = qsizetype(bytesPorLinha) * planos;
    QByteArray linha(porLinha, '\0');
    qsizetype p = Cabecalho;
    int repete = 0;
    quint8 valor = 0;
    for (int y = 0; y < altura; ++y) {
        for (qsizetype i = 0; i < porLinha; ++i) {
            if (repete == 0) {
                if (p >= fimDados) return {};
                const quint8 b = quint8(dados[p++]);
                if ((b & 0xC0) == 0xC0) {
                    repete = b & 0x3F;
                    if (p >= fimDados) return {};
                    valor = quint8(dados[p++]);
                    if (repete == 0) { // an empty run carries nothing
                        --i;
                        continue;
                    }
                } else {
                    repete = 1;
                    valor = b;
                }
            }
            linha[i] = char(valor);
            --repete;
        }
        if (planos == 1) {
            memcpy(imagem.scanLine(y), linha.constData(), size_t(largura));
        } else {
            auto* destino = reinterpret_cast<QRgb*>(imagem.scanLine(y));
            const auto* l = reinterpret_cast<const quint8*>(linha.constData());
            for (int x = 0; x < largura; ++x)
                destino[x] = qRgb(l[x], l[bytesPorLinha + x], l[2 * bytesPorLinha + x]);
        }
    }
    return imagem;
}

QImage LePcx(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly) || f.size() > 512LL * 1024 * 1024) return {};
    return LePcx(f.readAll());
}

QImage LeFigura(const QString& arquivo) {
    // A PCX header is looked for first, so that no loosely matching reader of Qt claims the file.
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray inicio = f.read(4);
        f.close();
        if (inicio.size() == 4 && quint8(inicio[0]) == 0x0A && quint8(inicio[1]) <= 5 && quint8(inicio[2]) == 1)
            if (QImage pcx = LePcx(arquivo); !pcx.isNull()) return pcx;
    }
    QImageReader leitor(arquivo);
    leitor.setDecideFormatFromContent(true);
    return leitor.read();
}

} // namespace produtos
