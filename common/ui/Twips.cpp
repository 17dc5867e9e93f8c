#include "Twips.h"
#include <QLabel>

namespace comum {

void PoeEm(QWidget* controle, int esquerda, int topo, int largura, int altura) {
    controle->setGeometry(EmPixels(esquerda, topo, largura, altura));
}

QLabel* RotuloEm(QWidget* pai, const QString& texto, int esquerda, int topo, int largura, int altura) {
    auto* r = new QLabel(texto, pai);
    PoeEm(r, esquerda, topo, largura, altura);
    return r;
}

} // namespace comum
