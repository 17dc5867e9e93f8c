#pragma once
// The windows keep the places of their designs, given in twips; the screen shows 15 to a pixel.
#include <QRect>
#include <QString>
#include <QtCore/qnamespace.h>

class QGroupBox;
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

// The builders of the record windows' designs: a caption one line high (210 twips), named or not;
// a box of type T one field high (300 twips), its tooltip when given; a titled frame.
QLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto, int esquerda, int topo, int largura,
               Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
QLabel* Rotulo(QWidget* pai, const QString& texto, int esquerda, int topo, int largura,
               Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);

template <typename T>
T* Campo(QWidget* pai, const QString& nome, int esquerda, int topo, int largura, const QString& dica = {}) {
    auto* c = new T(pai);
    c->setObjectName(nome);
    PoeEm(c, esquerda, topo, largura, 300);
    if (!dica.isEmpty()) c->setToolTip(dica);
    return c;
}

QGroupBox* Moldura(QWidget* pai, const QString& nome, const QString& titulo, int esquerda, int topo, int largura,
                   int altura);

} // namespace comum
