/*
 * Places controls, captions and frames at coordinates given in twips. The builders here end in
 * PoeEm, directly or through RotuloEm, so the change to pixels happens in one place.
 */
#include "Twips.h"
#include <QGroupBox>
#include <QLabel>

namespace comum {

void PoeEm(QWidget* controle, int esquerda, int topo, int largura, int altura) {
    // Each measure is divided by 15 on its own and its fraction dropped: 100 twips become 6
    // pixels.
    controle->setGeometry(EmPixels(esquerda, topo, largura, altura));
}

QLabel* RotuloEm(QWidget* pai, const QString& texto, int esquerda, int topo, int largura, int altura) {
    auto* r = new QLabel(texto, pai);
    PoeEm(r, esquerda, topo, largura, altura);
    return r;
}

QLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto, int esquerda, int topo, int largura,
               Qt::Alignment alinhamento) {
    QLabel* l = Rotulo(pai, texto, esquerda, topo, largura, alinhamento);
    l->setObjectName(nome);
    return l;
}

QLabel* Rotulo(QWidget* pai, const QString& texto, int esquerda, int topo, int largura, Qt::Alignment alinhamento) {
    // 210 twips give a caption 14 pixels high.
    QLabel* l = RotuloEm(pai, texto, esquerda, topo, largura, 210);
    l->setAlignment(alinhamento);
    return l;
}

QGroupBox* Moldura(QWidget* pai, const QString& nome, const QString& titulo, int esquerda, int topo, int largura,
                   int altura) {
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(nome);
    PoeEm(g, esquerda, topo, largura, altura);
    return g;
}

} // namespace comum
