/*
 * Paints one printer figure at five sizes on transparent pixmaps and gathers them in a single
 * QIcon, so each size has its own drawing instead of a stretched one.
 */
#include "IconeImpressora.h"
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace comum {

QIcon IconeImpressora() {
    if (QIcon::hasThemeIcon(QStringLiteral("document-print")))
        return QIcon::fromTheme(QStringLiteral("document-print"));
    QIcon icone;
    for (int lado : {16, 20, 24, 32, 48}) {
        QPixmap p(lado, lado);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        // The figure is laid out on a 32 by 32 square: at lado 16 the factor is 0.5, so the
        // 26-unit body comes out 13 pixels wide and pens thin alike.
        g.scale(lado / 32.0, lado / 32.0);
        g.setPen(QPen(QColor(60, 60, 60), 1.5));
        // The sheet going in, the body, and the printed sheet coming out with its lines.
        g.setBrush(Qt::white);
        g.drawRect(QRectF(9, 3, 14, 9));
        g.setBrush(QColor(150, 155, 165));
        QPainterPath corpo;
        corpo.addRoundedRect(QRectF(3, 11, 26, 12), 2.5, 2.5);
        g.drawPath(corpo);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(8, 19, 16, 10));
        g.setPen(QPen(QColor(90, 90, 90), 1.2));
        g.drawLine(QLineF(11, 23, 21, 23));
        g.drawLine(QLineF(11, 26, 18, 26));
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(40, 170, 60));
        g.drawEllipse(QPointF(25, 15), 1.6, 1.6);
        g.end();
        icone.addPixmap(p);
    }
    return icone;
}

} // namespace comum
