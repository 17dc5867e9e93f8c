#pragma once
// The windows keep the places of their designs, given in twips; the screen shows 15 to a pixel.
#include <QRect>

namespace comum {

constexpr int TwipsPorPixel = 15;

constexpr int EmPixels(int twips) {
    return twips / TwipsPorPixel;
}

inline QRect EmPixels(int esquerda, int topo, int largura, int altura) {
    return QRect(EmPixels(esquerda), EmPixels(topo), EmPixels(largura), EmPixels(altura));
}

} // namespace comum
