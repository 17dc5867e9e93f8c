#include "Pcx.h"
#include <QFile>
#include <QImageReader>
#include <array>

namespace produtos {

namespace {

constexpr int Cabecalho = 128;
constexpr int PaletaCabecalho = 16; // where the header's 16 colours of three bytes begin
// A picture larger than this is refused rather than allocated (the size comes from the file).
constexpr qint64 MaximoPixels = 64LL * 1024 * 1024;

// The colours of the 16-colour display, for files whose header carries no palette.
constexpr std::array<QRgb, 16> PaletaEga{0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA,
                                         0xFFAA5500, 0xFFAAAAAA, 0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
                                         0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};

int Palavra(const QByteArray& d, int posicao) {
    return quint8(d[posicao]) | (quint8(d[posicao + 1]) << 8);
}

enum class Tipo { Indexado8, Rgb24, Planar1, Compacto };

QList<QRgb> PaletaDoCabecalho(const QByteArray& d, int cores) {
    // Version 3 says the file has no palette; an all-black one is no palette either.
    bool vazia = quint8(d[1]) == 3;
    if (!vazia) {
        vazia = true;
        for (int i = PaletaCabecalho; i < PaletaCabecalho + 48 && vazia; ++i)
            vazia = d[i] == 0;
    }
    QList<QRgb> paleta;
    for (int i = 0; i < cores; ++i) {
        const int p = PaletaCabecalho + 3 * i;
        paleta << (vazia ? PaletaEga[size_t(i)] : qRgb(quint8(d[p]), quint8(d[p + 1]), quint8(d[p + 2])));
    }
    return paleta;
}

QImage Falha(FalhaFigura* falha, FalhaFigura motivo) {
    if (falha) *falha = motivo;
    return {};
}

} // namespace

QImage LePcx(const QByteArray& dados, FalhaFigura* falha) {
    if (falha) *falha = FalhaFigura::Nenhuma;
    const auto naoE = [falha] { return Falha(falha, FalhaFigura::NaoEFigura); };
    if (dados.size() < Cabecalho || quint8(dados[0]) != 0x0A || quint8(dados[2]) != 1) return naoE();
    const int bits = quint8(dados[3]);
    const int planos = quint8(dados[65]);
    const int largura = Palavra(dados, 8) - Palavra(dados, 4) + 1;
    const int altura = Palavra(dados, 10) - Palavra(dados, 6) + 1;
    const int bytesPorLinha = Palavra(dados, 66);

    Tipo tipo;
    if (bits == 8 && planos == 1)
        tipo = Tipo::Indexado8;
    else if (bits == 8 && planos == 3)
        tipo = Tipo::Rgb24;
    else if (bits == 1 && planos >= 1 && planos <= 4)
        tipo = Tipo::Planar1;
    else if ((bits == 2 || bits == 4) && planos == 1)
        tipo = Tipo::Compacto;
    else
        return naoE();
    if (largura <= 0 || altura <= 0 || qint64(bytesPorLinha) * 8 < qint64(largura) * bits) return naoE();
    if (qint64(largura) * altura > MaximoPixels) return Falha(falha, FalhaFigura::GrandeDemais);

    qsizetype fimDados = dados.size();
    QList<QRgb> paleta;
    switch (tipo) {
    case Tipo::Indexado8:
        // The 256-colour palette: a 12 byte and 768 bytes at the very end.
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
        break;
    case Tipo::Planar1:
        if (planos == 1)
            paleta = {qRgb(0, 0, 0), qRgb(255, 255, 255)}; // monochrome is black and white
        else
            paleta = PaletaDoCabecalho(dados, 1 << planos);
        break;
    case Tipo::Compacto:
        paleta = PaletaDoCabecalho(dados, 1 << bits);
        break;
    case Tipo::Rgb24:
        break;
    }

    QImage imagem(largura, altura, tipo == Tipo::Rgb24 ? QImage::Format_RGB32 : QImage::Format_Indexed8);
    if (imagem.isNull()) return Falha(falha, FalhaFigura::GrandeDemais);
    if (tipo != Tipo::Rgb24) imagem.setColorTable(paleta);

    // Runs may go on from one line into the next: the stream is decoded as one.
    const qsizetype porLinha = qsizetype(bytesPorLinha) * planos;
    QByteArray bufferLinha(porLinha, '\0');
    auto* linha = reinterpret_cast<quint8*>(bufferLinha.data());
    qsizetype p = Cabecalho;
    int repete = 0;
    quint8 valor = 0;
    for (int y = 0; y < altura; ++y) {
        for (qsizetype i = 0; i < porLinha; ++i) {
            if (repete == 0) {
                if (p >= fimDados) return naoE();
                const quint8 b = quint8(dados[p++]);
                if ((b & 0xC0) == 0xC0) {
                    repete = b & 0x3F;
                    if (p >= fimDados) return naoE();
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
            linha[i] = valor;
            --repete;
        }
        uchar* destino = imagem.scanLine(y);
        switch (tipo) {
        case Tipo::Indexado8:
            memcpy(destino, linha, size_t(largura));
            break;
        case Tipo::Rgb24: {
            auto* rgb = reinterpret_cast<QRgb*>(destino);
            for (int x = 0; x < largura; ++x)
                rgb[x] = qRgb(linha[x], linha[bytesPorLinha + x], linha[2 * bytesPorLinha + x]);
            break;
        }
        case Tipo::Planar1:
            // Plane k gives bit k of the colour index; the leftmost pixel is the high bit.
            for (int x = 0; x < largura; ++x) {
                int indice = 0;
                for (int k = 0; k < planos; ++k)
                    indice |= ((linha[k * bytesPorLinha + x / 8] >> (7 - x % 8)) & 1) << k;
                destino[x] = uchar(indice);
            }
            break;
        case Tipo::Compacto: {
            const int porByte = 8 / bits;
            const int mascara = (1 << bits) - 1;
            for (int x = 0; x < largura; ++x)
                destino[x] = uchar((linha[x / porByte] >> (8 - bits * (x % porByte + 1))) & mascara);
            break;
        }
        }
    }
    return imagem;
}

QImage LePcx(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly) || f.size() > 512LL * 1024 * 1024) return {};
    return LePcx(f.readAll());
}

QImage LeFigura(const QString& arquivo, FalhaFigura* falha) {
    if (falha) *falha = FalhaFigura::NaoEFigura;
    // A PCX header is looked for first, so that no loosely matching reader of Qt claims the file.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray inicio = f.read(4);
    if (inicio.size() == 4 && quint8(inicio[0]) == 0x0A && quint8(inicio[1]) <= 5 && quint8(inicio[2]) == 1) {
        if (f.size() > 512LL * 1024 * 1024) return Falha(falha, FalhaFigura::GrandeDemais);
        f.seek(0);
        FalhaFigura motivo;
        QImage pcx = LePcx(f.readAll(), &motivo);
        if (!pcx.isNull() || motivo == FalhaFigura::GrandeDemais) {
            if (falha) *falha = motivo;
            return pcx;
        }
    }
    f.close();
    QImageReader leitor(arquivo);
    leitor.setDecideFormatFromContent(true);
    // The size is known before the pixels are read: a huge picture is refused, not half loaded.
    const QSize tamanho = leitor.size();
    if (tamanho.isValid() && qint64(tamanho.width()) * tamanho.height() > MaximoPixels)
        return Falha(falha, FalhaFigura::GrandeDemais);
    QImage imagem = leitor.read();
    if (!imagem.isNull() && falha) *falha = FalhaFigura::Nenhuma;
    return imagem;
}

} // namespace produtos
