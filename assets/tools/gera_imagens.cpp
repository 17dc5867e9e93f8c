// Draws the start-up picture and the about picture (500 x 350): concrete and bricks.
// Build and run from the repository's root:
//   g++ -std=c++17 -fPIC assets/tools/gera_imagens.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/gera_imagens
//   QT_QPA_PLATFORM=offscreen /tmp/gera_imagens
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

// Lays a diagonal grey gradient, then scatters translucent dots over it for grain. The fixed seed
// makes each run give the same picture, so a new seed changes the image files even when nothing
// else does.
static void Concreto(QPainter& p, const QRect& area, quint32 semente) {
    QLinearGradient g(area.topLeft(), area.bottomRight());
    g.setColorAt(0, QColor(206, 206, 200));
    g.setColorAt(1, QColor(172, 172, 166));
    p.fillRect(area, g);
    QRandomGenerator r(semente);
    // One dot for every six pixels: 500 x 230 gives 19166. Positions are drawn independently, so
    // some pixels get several dots and others none.
    for (int i = 0; i < area.width() * area.height() / 6; ++i) {
        const int x = area.left() + r.bounded(area.width()), y = area.top() + r.bounded(area.height());
        // Greys from 130 to 239, so the grain both darkens and lightens the base; alpha 70 lets
        // the gradient show through.
        const int tom = 130 + r.bounded(110);
        p.setPen(QColor(tom, tom, tom - 4, 70));
        p.drawPoint(x, y);
    }
}

// The mortar is painted first and the bricks over it. Each brick is inset 2 pixels on every side
// of its 56 x 20 cell, so the joints between neighbours are 4 pixels of the fill left showing.
static void Tijolos(QPainter& p, const QRect& area, quint32 semente) {
    p.fillRect(area, QColor(214, 206, 192)); // mortar
    QRandomGenerator r(semente);
    const int alt = 20, larg = 56;
    for (int linha = 0; area.top() + linha * alt < area.bottom(); ++linha) {
        // Odd rows start half a brick to the left, at -28 for an area starting at 0, which
        // staggers the vertical joints.
        const int desloc = (linha % 2) ? -larg / 2 : 0;
        for (int x = area.left() + desloc; x < area.right(); x += larg) {
            QRect t(x + 2, area.top() + linha * alt + 2, larg - 4, alt - 4);
            // Cuts the bricks that overhang the left and right edges; without it they would paint
            // outside the area.
            t = t.intersected(area);
            // One shade per brick, applied fully to red, by half to green and by a third to blue
            // so the hue stays brick-like: 20 gives (196, 92, 64) at the top and (166, 74, 52) at
            // the bottom.
            const int v = r.bounded(30);
            QLinearGradient g(t.topLeft(), t.bottomLeft());
            g.setColorAt(0, QColor(176 + v, 82 + v / 2, 58 + v / 3));
            g.setColorAt(1, QColor(146 + v, 64 + v / 2, 46 + v / 3));
            p.fillRect(t, g);
        }
    }
}

static void Painel(QPainter& p, const QRect& area) {
    p.setPen(QPen(QColor(120, 120, 116), 1));
    p.setBrush(QColor(246, 246, 240, 235));
    p.drawRoundedRect(area, 6, 6);
}

static void Marca(QPainter& p, int x, int y) {
    // a precast beam section as the suite's mark
    QPainterPath viga;
    // The outline fills a 70 x 70 box from (x, y) and mirrors around x + 35. The last point
    // repeats the first because addPolygon does not close the path: without it the upper left edge
    // would have no stroke.
    viga.addPolygon(QPolygonF({QPointF(x, y), QPointF(x + 70, y), QPointF(x + 70, y + 10), QPointF(x + 42, y + 16),
                               QPointF(x + 42, y + 52), QPointF(x + 58, y + 62), QPointF(x + 58, y + 70),
                               QPointF(x + 12, y + 70), QPointF(x + 12, y + 62), QPointF(x + 28, y + 52),
                               QPointF(x + 28, y + 16), QPointF(x, y + 10), QPointF(x, y)}));
    p.setPen(QPen(QColor(60, 60, 70), 2));
    p.setBrush(QColor(150, 150, 150));
    p.drawPath(viga);
}

static void Botao(QPainter& p, const QRect& area, const QString& texto) {
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, QColor(236, 236, 230));
    g.setColorAt(1, QColor(196, 196, 190));
    p.setPen(QPen(QColor(90, 90, 96), 1));
    p.setBrush(g);
    p.drawRoundedRect(area, 4, 4);
    // Text takes its colour from the pen, so the pen changes only after the frame is drawn.
    p.setPen(QColor(0, 0, 128));
    QFont f(QStringLiteral("DejaVu Sans"), 9, QFont::Bold);
    p.setFont(f);
    p.drawText(area, Qt::AlignCenter, texto);
}

static void Titulo(QPainter& p, const QRect& area, int tamanho) {
    p.setPen(QColor(40, 40, 48));
    p.setFont(QFont(QStringLiteral("DejaVu Serif"), tamanho, QFont::Bold));
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lumetra"));
}

int main(int argc, char** argv) {
    // Must exist before the text is drawn, since Qt's fonts need the application object.
    QGuiApplication app(argc, argv);
    {
        // A new QImage holds uninitialised pixels; the concrete and brick areas below cover all
        // 350 rows between them.
        QImage img(500, 350, QImage::Format_RGB32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        Concreto(p, QRect(0, 0, 500, 230), 7);
        Tijolos(p, QRect(0, 230, 500, 120), 11);
        // Covers rows 226 to 231, hiding the seam at 230 where concrete meets brick.
        p.fillRect(QRect(0, 226, 500, 6), QColor(110, 110, 106));
        Painel(p, QRect(200, 44, 292, 90)); // behind the program's title
        Marca(p, 24, 40);
        Titulo(p, QRect(22, 120, 180, 40), 22);
        p.setPen(QColor(60, 60, 66));
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        p.drawText(QRect(22, 160, 200, 20), Qt::AlignLeft, QStringLiteral("Pré-moldados de concreto"));
        p.drawText(QRect(200, 196, 292, 20), Qt::AlignRight, QStringLiteral("Carregando..."));
        // The painter must finish before the image it draws on is saved.
        p.end();
        img.save(QStringLiteral("assets/Imagens/Entrada.png"));
    }
    {
        QImage img(500, 350, QImage::Format_RGB32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Here the concrete covers the whole image and the brick bands go over it, each one 20
        // pixels high and so a single row of bricks.
        Concreto(p, QRect(0, 0, 500, 350), 3);
        Tijolos(p, QRect(0, 0, 500, 20), 5);
        Tijolos(p, QRect(0, 330, 500, 20), 9);
        Painel(p, QRect(78, 2, 332, 16));    // product name
        Painel(p, QRect(206, 50, 286, 56));  // description
        Painel(p, QRect(306, 112, 180, 18)); // version
        Marca(p, 40, 60);
        Titulo(p, QRect(30, 150, 200, 40), 22);
        p.setPen(QColor(60, 60, 66));
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        p.drawText(QRect(250, 113, 56, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Versão"));
        p.drawText(QRect(30, 190, 440, 60), Qt::AlignLeft | Qt::TextWordWrap,
                   QStringLiteral("Sistema de gestão para fábricas de pré-moldados de concreto."));
        Botao(p, QRect(78, 282, 117, 25), QStringLiteral("Ajuda"));
        Botao(p, QRect(304, 282, 115, 25), QStringLiteral("Fechar"));
        p.end();
        img.save(QStringLiteral("common/ui/imagens/Sobre.png"));
    }
    return 0;
}
