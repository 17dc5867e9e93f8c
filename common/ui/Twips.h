#pragma once
// The windows keep the places of their designs, given in twips; the screen shows 15 to a pixel.
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace comum {

constexpr int TwipsPorPixel = 15;

constexpr int EmPixels(int twips) {
    return twips / TwipsPorPixel;
}

inline QRect EmPixels(int esquerda, int topo, int largura, int altura) {
    return QRect(EmPixels(esquerda), EmPixels(topo), EmPixels(largura), EmPixels(altura));
}

// A control put at its designed place.
void PoeEm(QWidget* controle, int esquerda, int topo, int largura, int altura);
// A caption at its designed place.
QLabel* RotuloEm(QWidget* pai, const QString& texto, int esquerda, int topo, int largura, int altura = 225);

} // namespace comum
