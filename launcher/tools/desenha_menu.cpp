// Draws the launcher's pictures: the twelve entry pictures and their highlighted forms, the
// built-in background, the theme thumbnails (PNG, for the launcher's resource) and the four
// theme backgrounds (8-bit BMP, installed under Imagens).
//
// Build and run from the repository root:
//   g++ -std=c++20 -fPIC launcher/tools/desenha_menu.cpp -o /tmp/desenha_menu $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/desenha_menu launcher/ui/imagens assets/Imagens
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Paints each picture with QPainter in code, so the results need no source artwork. The entry
// drawings share one signature and sit in a table; Entrada runs one of them on a transparent
// square, with or without a glow behind it. Backgrounds take another path: Fundo paints in full
// colour, and Em8Bits reduces the result to a palette built from the same two colours. main writes
// everything through Grava, carries on after a failed write and reports failure in its exit code.
const QColor Contorno(40, 40, 48);

// Sets the pen and the brush together, and both stay in force until changed. Drawings rely on
// this: they call it once for several shapes, or afterwards replace only the pen and keep the
// fill.
void Pincel(QPainter& p, const QColor& cor, double largura = 1.6) {
    p.setPen(QPen(Contorno, largura, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(cor);
}

// Each drawing fills a 64 x 64 square.
void Blocos(QPainter& p) {
    const QColor concreto(176, 176, 170), escuro(140, 140, 134), tijolo(190, 88, 58);
    // Running bond that ends under the pillar: the middle row starts with a half block and the
    // last blocks are cut short, so none reaches past the pillar's right edge.
    for (int fila = 0; fila < 3; ++fila) {
        // Rows are laid from the ground up, 13 apart for blocks 12 high, which leaves a joint of
        // 1. The three rows start at y 44, 31 and 18, and the top one has only two blocks, so the
        // wall ends in a step.
        const double y = 44 - fila * 13;
        const int blocos = fila == 2 ? 2 : 3;
        for (int i = 0; i < blocos; ++i) {
            const bool meio = fila == 1 && i == 0;
            const double x = fila == 1 ? (i == 0 ? 6 : 15 + (i - 1) * 18) : 6 + i * 18;
            // The pillar covers x 46 to 58, so stopping at 54 hides each cut end behind it. In the
            // bottom row the third block starts at 42 and gets 54 - 42 = 12 instead of 17.
            const double largura = meio ? 8 : std::min(17.0, 54 - x);
            Pincel(p, fila == 1 ? tijolo : concreto);
            p.drawRect(QRectF(x, y, largura, 12));
            p.setPen(QPen(escuro, 1));
            p.drawLine(QPointF(x + 2, y + 9), QPointF(x + largura - 2, y + 9));
        }
    }
    Pincel(p, QColor(120, 120, 116));
    // Drawn after the wall, since it has to cover the block ends that run in behind it.
    p.drawRect(QRectF(46, 18, 12, 38));
    p.setPen(QPen(QColor(90, 90, 86), 1));
    for (int y = 24; y < 56; y += 8)
        p.drawLine(QPointF(48, y), QPointF(56, y));
}

void Betoneira(QPainter& p) {
    Pincel(p, QColor(80, 80, 90));
    // The legs come before the drum because their upper ends, at y 36, lie inside its outline and
    // are covered by it.
    p.drawLine(QPointF(14, 56), QPointF(24, 36));
    p.drawLine(QPointF(44, 56), QPointF(36, 36));
    p.drawEllipse(QPointF(14, 57), 4, 4);
    p.drawEllipse(QPointF(46, 57), 4, 4);
    QPainterPath tambor;
    tambor.moveTo(10, 30);
    tambor.lineTo(24, 10);
    tambor.lineTo(44, 14);
    tambor.lineTo(54, 34);
    tambor.lineTo(40, 44);
    tambor.lineTo(20, 42);
    tambor.closeSubpath();
    // The gradient uses the coordinates of the drawing, not of the shape. Its line runs between
    // opposite corners of the drum's bounding box, so moving the drum means moving these points
    // too.
    QLinearGradient g(10, 10, 54, 44);
    g.setColorAt(0, QColor(250, 170, 40));
    g.setColorAt(1, QColor(200, 110, 20));
    // Pincel only takes a plain colour, so the usual outline is set by hand next to the gradient
    // brush.
    p.setPen(QPen(Contorno, 1.6));
    p.setBrush(g);
    p.drawPath(tambor);
    p.setPen(QPen(QColor(120, 60, 10), 1.4));
    p.drawLine(QPointF(18, 19), QPointF(46, 39));
    p.drawLine(QPointF(28, 12), QPointF(50, 30));
    Pincel(p, QColor(150, 150, 150));
    p.drawEllipse(QPointF(22, 12), 5, 3);
}

void Pessoas(QPainter& p) {
    // x and y are the centre of the head and e scales the whole figure around it. The body ends at
    // y + 28 * e: for the front figure that is 28 + 29.4 = 57.4, still inside the 64 square.
    auto pessoa = [&](double x, double y, double e, const QColor& roupa) {
        Pincel(p, QColor(240, 200, 160));
        p.drawEllipse(QPointF(x, y), 7 * e, 7 * e);
        QPainterPath corpo;
        corpo.moveTo(x - 13 * e, y + 28 * e);
        corpo.cubicTo(x - 13 * e, y + 8 * e, x + 13 * e, y + 8 * e, x + 13 * e, y + 28 * e);
        corpo.closeSubpath();
        Pincel(p, roupa);
        p.drawPath(corpo);
    };
    pessoa(20, 18, 0.9, QColor(70, 120, 190));
    pessoa(44, 18, 0.9, QColor(190, 70, 70));
    // The larger front figure goes last so that it overlaps the two behind it.
    pessoa(32, 28, 1.05, QColor(60, 150, 90));
}

void Razao(QPainter& p) {
    Pincel(p, QColor(120, 60, 40));
    p.drawRoundedRect(QRectF(8, 10, 48, 46), 3, 3);
    Pincel(p, QColor(250, 248, 236));
    p.drawRect(QRectF(12, 12, 19, 40));
    p.drawRect(QRectF(33, 12, 19, 40));
    p.setPen(QPen(QColor(110, 140, 200), 1));
    for (int y = 18; y < 50; y += 5) {
        p.drawLine(QPointF(14, y), QPointF(29, y));
        p.drawLine(QPointF(35, y), QPointF(50, y));
    }
    // The red column rules follow the blue lines so that they cross on top of them.
    p.setPen(QPen(QColor(200, 60, 60), 1));
    p.drawLine(QPointF(24, 13), QPointF(24, 51));
    p.drawLine(QPointF(45, 13), QPointF(45, 51));
}

void Banco(QPainter& p) {
    const QColor pedra(226, 222, 210);
    QPainterPath frontao;
    frontao.moveTo(6, 22);
    frontao.lineTo(32, 6);
    frontao.lineTo(58, 22);
    frontao.closeSubpath();
    // This outline and stone fill serve the pediment, the beam, the columns and both steps; the
    // next change is for the coin.
    Pincel(p, pedra);
    p.drawPath(frontao);
    p.drawRect(QRectF(8, 22, 48, 5));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(12 + i * 11, 28, 6, 20));
    p.drawRect(QRectF(6, 48, 52, 5));
    p.drawRect(QRectF(3, 53, 58, 5));
    p.setPen(QPen(QColor(180, 140, 20), 1.6));
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QPointF(32, 16), 3.5, 3.5);
}

void Ferramentas(QPainter& p) {
    // A shelf of the warehouse with a wrench and a hammer in front.
    Pincel(p, QColor(150, 110, 70));
    p.drawRect(QRectF(4, 8, 56, 4));
    p.drawRect(QRectF(4, 30, 56, 4));
    Pincel(p, QColor(200, 160, 100));
    p.drawRect(QRectF(8, 16, 12, 14));
    p.drawRect(QRectF(24, 20, 10, 10));
    // Each tool is drawn lying flat around its own origin and then moved and turned as a whole.
    // The save and restore pair keeps the first tool's rotation from adding to the second one's.
    p.save();
    p.translate(32, 44);
    p.rotate(-35);
    Pincel(p, QColor(170, 175, 185));
    p.drawRoundedRect(QRectF(-20, -3, 34, 6), 2, 2);
    QPainterPath boca;
    boca.addEllipse(QPointF(16, 0), 7, 7);
    QPainterPath abertura;
    // The cut starts at the centre of the jaw and runs to x 25, past the circle's edge at 23, so
    // the jaw is open at the end instead of having a hole.
    abertura.addRect(QRectF(16, -2.5, 9, 5));
    p.drawPath(boca.subtracted(abertura));
    p.restore();
    p.save();
    p.translate(32, 46);
    p.rotate(40);
    Pincel(p, QColor(160, 100, 50));
    p.drawRoundedRect(QRectF(-18, -2.5, 30, 5), 2, 2);
    Pincel(p, QColor(90, 90, 100));
    p.drawRect(QRectF(10, -8, 7, 16));
    p.restore();
}

void Pedido(QPainter& p) {
    Pincel(p, QColor(250, 250, 245));
    p.drawRect(QRectF(12, 6, 36, 50));
    p.setPen(QPen(QColor(130, 130, 140), 1.2));
    // Lines below y 36, those at 40 and 46, stop at x 32 instead of 43 to leave room for the
    // pencil.
    for (int y = 16; y < 48; y += 6)
        p.drawLine(QPointF(17, y), QPointF(y > 36 ? 32 : 43, y));
    p.save();
    // The pencil is built upright around this pivot. Its tip at (0, 13), turned 40 degrees
    // clockwise, lands near (38, 50) on the sheet.
    p.translate(46, 40);
    p.rotate(40);
    Pincel(p, QColor(40, 90, 180));
    p.drawRect(QRectF(-3, -20, 6, 26));
    Pincel(p, QColor(240, 220, 160));
    QPainterPath ponta;
    ponta.moveTo(-3, 6);
    ponta.lineTo(3, 6);
    ponta.lineTo(0, 13);
    ponta.closeSubpath();
    p.drawPath(ponta);
    p.restore();
}

void Moedas(QPainter& p) {
    for (int i = 0; i < 4; ++i) {
        Pincel(p, QColor(235, 190, 60));
        // Each coin is 9 high but only 6 above the last, so drawing from the bottom up lets every
        // coin cover the back of the one below.
        p.drawEllipse(QRectF(8, 44 - i * 6, 24, 9));
    }
    Pincel(p, QColor(245, 205, 80));
    p.drawEllipse(QPointF(42, 44), 12, 12);
    p.setPen(QPen(QColor(150, 110, 20), 2));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 11, QFont::Bold));
    p.drawText(QRectF(30, 32, 24, 24), Qt::AlignCenter, QStringLiteral("$"));
    auto seta = [&](double y, bool direita, const QColor& cor) {
        p.setPen(QPen(cor, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const double x0 = direita ? 10 : 54, x1 = direita ? 54 : 10;
        p.drawLine(QPointF(x0, y), QPointF(x1, y));
        // The barbs run back from the tip, so their horizontal sign is opposite to the arrow's
        // direction: pointing right, the tip is at 54 and the barbs end at 48.
        const double s = direita ? -6 : 6;
        p.drawLine(QPointF(x1, y), QPointF(x1 + s, y - 5));
        p.drawLine(QPointF(x1, y), QPointF(x1 + s, y + 5));
    };
    seta(10, true, QColor(40, 150, 70));
    seta(21, false, QColor(200, 60, 50));
}

void Fabrica(QPainter& p) {
    Pincel(p, QColor(170, 80, 60));
    // The chimney reaches down to y 30, below the roof line there, and the shed drawn next hides
    // its foot.
    p.drawRect(QRectF(44, 8, 8, 22));
    QPainterPath galpao;
    galpao.moveTo(6, 56);
    galpao.lineTo(6, 30);
    galpao.lineTo(20, 22);
    galpao.lineTo(20, 30);
    galpao.lineTo(34, 22);
    galpao.lineTo(34, 30);
    galpao.lineTo(58, 24);
    galpao.lineTo(58, 56);
    galpao.closeSubpath();
    Pincel(p, QColor(190, 190, 196));
    p.drawPath(galpao);
    Pincel(p, QColor(120, 170, 220));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(11 + i * 15, 38, 9, 7));
    Pincel(p, QColor(100, 100, 110));
    p.drawRect(QRectF(48, 44, 7, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 160, 170, 160));
    p.drawEllipse(QPointF(50, 5), 5, 3.5);
    p.drawEllipse(QPointF(57, 2), 4, 2.5);
}

// x and y mark the left end of the lid's middle line, l is the width and a the height of the side.
// The lid rises 6 above y and the base bulges 6 below y + a, so the drawing needs a + 12 in
// height.
void Cilindro(QPainter& p, double x, double y, double l, double a) {
    QLinearGradient g(x, 0, x + l, 0);
    g.setColorAt(0, QColor(70, 120, 190));
    g.setColorAt(0.5, QColor(140, 185, 235));
    g.setColorAt(1, QColor(60, 100, 170));
    p.setPen(QPen(Contorno, 1.6));
    p.setBrush(g);
    QPainterPath corpo;
    corpo.moveTo(x, y);
    corpo.lineTo(x, y + a);
    // Starting at 180 degrees and sweeping 180 anticlockwise follows the lower half of the ellipse
    // from left to right, which joins the two straight sides.
    corpo.arcTo(QRectF(x, y + a - 6, l, 12), 180, 180);
    corpo.lineTo(x + l, y);
    corpo.closeSubpath();
    p.drawPath(corpo);
    p.setBrush(QColor(170, 205, 245));
    p.drawEllipse(QRectF(x, y - 6, l, 12));
    p.setBrush(Qt::NoBrush);
    // Stopping at a - 1 keeps a rounding error from adding a ring on the base itself. With a = 38
    // the rings fall at about 12.7 and 25.3, and 38 is rejected. drawArc counts in sixteenths of a
    // degree, unlike arcTo above.
    for (double f = a / 3; f < a - 1; f += a / 3)
        p.drawArc(QRectF(x, y + f - 6, l, 12), 180 * 16, 180 * 16);
}

void BancoDeDados(QPainter& p) {
    Cilindro(p, 8, 12, 36, 38);
    p.save();
    p.translate(46, 44);
    p.rotate(-45);
    Pincel(p, QColor(170, 175, 185));
    p.drawRoundedRect(QRectF(-3, -2, 6, 20), 2, 2);
    QPainterPath boca;
    boca.addEllipse(QPointF(0, -4), 7, 7);
    QPainterPath abertura;
    abertura.addRect(QRectF(-2.5, -13, 5, 9));
    p.drawPath(boca.subtracted(abertura));
    p.restore();
}

void LivroCaixa(QPainter& p) {
    Pincel(p, QColor(30, 110, 80));
    p.drawRoundedRect(QRectF(10, 8, 40, 50), 3, 3);
    Pincel(p, QColor(245, 240, 225));
    p.drawRect(QRectF(50, 10, 5, 46));
    p.setPen(QPen(QColor(230, 200, 90), 1.5));
    // Only the pen has changed since the page edge, so this label is filled with the same cream.
    p.drawRect(QRectF(15, 14, 30, 12));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold));
    p.setPen(QColor(240, 210, 100));
    p.drawText(QRectF(10, 28, 40, 26), Qt::AlignCenter, QStringLiteral("R$"));
    p.setPen(QPen(QColor(230, 200, 90), 1));
    p.drawLine(QPointF(18, 20), QPointF(42, 20));
}

void Tutorial(QPainter& p) {
    Pincel(p, QColor(250, 250, 245));
    QPainterPath esq, dir;
    // The two pages are mirror images about x = 32, the spine: a point at 6 on the left has its
    // partner at 58 on the right. A change to one needs the mirrored change in the other.
    esq.moveTo(32, 18);
    esq.cubicTo(24, 12, 12, 12, 6, 16);
    esq.lineTo(6, 54);
    esq.cubicTo(12, 50, 24, 50, 32, 56);
    esq.closeSubpath();
    dir.moveTo(32, 18);
    dir.cubicTo(40, 12, 52, 12, 58, 16);
    dir.lineTo(58, 54);
    dir.cubicTo(52, 50, 40, 50, 32, 56);
    dir.closeSubpath();
    p.drawPath(esq);
    p.drawPath(dir);
    p.setPen(QPen(QColor(150, 150, 160), 1));
    for (int y = 24; y < 48; y += 6)
        p.drawLine(QPointF(12, y), QPointF(27, y));
    Pincel(p, QColor(250, 200, 40));
    p.drawEllipse(QPointF(45, 34), 10, 10);
    p.setPen(QColor(120, 70, 10));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold));
    p.drawText(QRectF(35, 24, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
}

// The position decides the file name: main writes entry 0 as modulo01, and the window loads the
// pictures by that number. Reordering the table gives entries the wrong picture.
const std::function<void(QPainter&)> Desenhos[12] = {Blocos, Betoneira, Pessoas, Razao,        Banco,      Ferramentas,
                                                     Pedido, Moedas,    Fabrica, BancoDeDados, LivroCaixa, Tutorial};

// i counts from 0 here. The highlighted form is 8 pixels larger each way, matching the 4 pixel
// margin the window adds around the plain picture's area.
QImage Entrada(int i, bool realce) {
    const int lado = realce ? 72 : 64;
    QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (realce) {
        QRadialGradient brilho(36, 36, 36);
        brilho.setColorAt(0, QColor(255, 250, 210, 235));
        brilho.setColorAt(0.8, QColor(255, 230, 140, 200));
        brilho.setColorAt(1, QColor(255, 210, 90, 0));
        p.setPen(QPen(QColor(200, 150, 40), 1.5));
        p.setBrush(brilho);
        p.drawRoundedRect(QRectF(1, 1, 70, 70), 12, 12);
        // Centring 64 in 72 would take 4 both ways; 3 downwards makes the drawing sit one pixel
        // higher when the highlight replaces the plain picture.
        p.translate(4, 3);
    }
    Desenhos[i](p);
    return img;
}

// One theme: the file name of its background and the top and bottom colours of its gradient.
struct Tema {
    const char* nome;
    QColor claro, escuro;
};
const Tema Temas[4] = {{"Padrao_Prateado.bmp", QColor(238, 240, 244), QColor(176, 182, 192)},
                       {"Padrao_Dourado.bmp", QColor(250, 238, 196), QColor(212, 170, 90)},
                       {"Padrao_Esverdeado.bmp", QColor(224, 242, 220), QColor(150, 196, 148)},
                       {"Padrao_Azulado.bmp", QColor(224, 236, 250), QColor(150, 182, 222)}};

// 598 x 434: a soft gradient, darker bands for the title and the buttons, a faint course of
// blocks along the bottom and a thin frame, since the window has no border of its own.
QImage Fundo(const QColor& claro, const QColor& escuro, bool comTitulo) {
    QImage img(598, 434, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 434);
    g.setColorAt(0, claro);
    g.setColorAt(1, escuro);
    p.fillRect(img.rect(), g);
    const QColor faixa = escuro.darker(112);
    p.fillRect(QRect(0, 0, 598, 40), faixa);
    p.fillRect(QRect(0, 390, 598, 44), faixa);
    p.setPen(QPen(escuro.darker(120), 1));
    for (int fila = 0; fila < 3; ++fila)
        for (int x = (fila % 2) * -20; x < 598; x += 40)
            p.drawRect(QRect(x, 346 + fila * 14, 40, 14));
    if (comTitulo) {
        p.setPen(claro.lighter(105));
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 15, QFont::Bold));
        p.drawText(QRect(14, 0, 300, 40), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Sistema Lumetra"));
    }
    p.setPen(QPen(escuro.darker(160), 2));
    p.setBrush(Qt::NoBrush);
    // A pen 2 wide is centred on its path, so a path inset by 1 covers exactly the two outermost
    // pixels.
    p.drawRect(QRectF(1, 1, 596, 432));
    return img;
}

// Expects t from 0 to 1. Adding 0.5 before the cut to int rounds to nearest: from 250 to 212 at t
// = 0.25 the value is 240.5 and the result 241.
QRgb Mistura(const QColor& a, const QColor& b, double t) {
    return qRgb(int(a.red() + (b.red() - a.red()) * t + 0.5), int(a.green() + (b.green() - a.green()) * t + 0.5),
                int(a.blue() + (b.blue() - a.blue()) * t + 0.5));
}

// 256 colours along the picture's own ramps (the gradient, the title text over the bands, the
// bands and the lines), so 8 bits per pixel keep the gradient smooth.
QImage Em8Bits(const QImage& img, const QColor& claro, const QColor& escuro) {
    QList<QRgb> paleta;
    for (int i = 0; i < 128; ++i)
        paleta << Mistura(claro, escuro, i / 127.0);
    for (int i = 0; i < 64; ++i)
        paleta << Mistura(claro.lighter(105), escuro.darker(112), i / 63.0);
    for (int i = 0; i < 64; ++i)
        paleta << Mistura(escuro.darker(112), escuro.darker(170), i / 63.0);
    return img.convertToFormat(QImage::Format_Indexed8, paleta, Qt::DiffuseDither);
}

bool Grava(const QImage& img, const QString& arquivo, const char* formato) {
    if (!img.save(arquivo, formato)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arquivo));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Text painting needs the application object. It also takes Qt's own options out of argc, so
    // the count tested next covers only the two folders.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: desenha_menu <resource folder> <Imagens folder>\n");
        return 2;
    }
    const QString recursos = QString::fromLocal8Bit(argv[1]);
    const QString imagens = QString::fromLocal8Bit(argv[2]);
    // mkpath also creates missing parents and accepts a folder that already exists. Its result is
    // not checked here; a folder that could not be made shows up when Grava fails.
    QDir().mkpath(recursos);
    QDir().mkpath(imagens);
    bool ok = true;
    for (int i = 0; i < 12; ++i) {
        const QString base = recursos + QStringLiteral("/modulo%1").arg(i + 1, 2, 10, QChar('0'));
        // The &= operator evaluates its right side even when ok is already false, so every picture
        // is attempted and every failure printed.
        ok &= Grava(Entrada(i, false), base + QStringLiteral(".png"), "PNG");
        ok &= Grava(Entrada(i, true), base + QStringLiteral("c.png"), "PNG");
    }
    const QColor claro(232, 232, 228), escuro(190, 190, 184);
    ok &= Grava(Em8Bits(Fundo(claro, escuro, true), claro, escuro), recursos + QStringLiteral("/fundo.png"), "PNG");
    for (int t = 0; t < 4; ++t) {
        const QImage fundo = Fundo(Temas[t].claro, Temas[t].escuro, true);
        // 8 bits per pixel keeps each picture near 260 KB.
        ok &= Grava(Em8Bits(fundo, Temas[t].claro, Temas[t].escuro), imagens + '/' + QString::fromLatin1(Temas[t].nome),
                    "BMP");
        // Scaled from the full-colour picture, not from the dithered one. The aspect ratio is
        // given up to fill exactly 48 x 43.
        ok &= Grava(fundo.scaled(48, 43, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                    recursos + QStringLiteral("/miniatura%1.png").arg(t), "PNG");
    }
    return ok ? 0 : 1;
}
