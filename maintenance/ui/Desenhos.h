#pragma once
// The maintenance window's artwork, drawn at run time: the background, the button faces raised and
// pressed, the two lights, the six operation pictures and the pointer.
#include <QCursor>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>

namespace manut::desenhos {

// The window's background; paineis are the areas drawn as sunken panels on it.
QPixmap Fundo(const QSize& tamanho, const QList<QRect>& paineis);
QPixmap BotaoCima(const QSize& tamanho);
QPixmap BotaoBaixo(const QSize& tamanho);
QPixmap LuzBranca(int diametro);
QPixmap LuzVerde(int diametro);
// The picture of operation indice (0 to 5); any other index gives an empty picture.
QPixmap Ilustracao(int indice, const QSize& tamanho);
// The pointer over the buttons, captions, lights and hot spots.
QCursor Ponteiro();

} // namespace manut::desenhos
