/*
 * Paints the maintenance window's pictures with QPainter. The helpers in the unnamed namespace add
 * one shape to a painter that is already open, at the rectangle or points they are given, and the
 * order in which they are called decides what covers what. The exported functions below own the
 * pixmap, open the painter and compose those shapes. No picture is kept between calls, so every
 * call paints again and a caller that shows one often does better to keep the result. They work
 * with QPixmap, so the QGuiApplication must exist before they are called.
 */
#include "Desenhos.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QtMath>

namespace manut::desenhos {

namespace {

// QColor is a plain value and may be built during static initialisation; a QPixmap at this scope
// would come before the application object.
const QColor AzulEscuro(22, 52, 96);
const QColor AzulMedio(52, 98, 160);
const QColor AzulClaro(112, 160, 214);
const QColor Contorno(30, 40, 60);

// A new pixmap has undefined contents, so it is filled before anything is painted. The transparent
// fill also lets the window show through around the shapes.
QPixmap Vazia(const QSize& tamanho) {
    QPixmap p(tamanho);
    p.fill(Qt::transparent);
    return p;
}

// A database: a cylinder with two bands.
void Cilindro(QPainter& p, const QRectF& r, const QColor& cor) {
    // Full height of the ellipses that give the body its roundness: for a drum 70 high it is 15.4,
    // so the straight sides run from 7.7 below the top to 7.7 above the bottom.
    const qreal elipse = r.height() * 0.22;
    QLinearGradient lado(r.topLeft(), r.topRight());
    lado.setColorAt(0, cor.darker(140));
    lado.setColorAt(0.45, cor.lighter(135));
    lado.setColorAt(1, cor.darker(170));
    QPainterPath corpo;
    corpo.moveTo(r.left(), r.top() + elipse / 2);
    corpo.lineTo(r.left(), r.bottom() - elipse / 2);
    // From 180 degrees a positive sweep goes counter-clockwise on the screen, through the bottom
    // to the right side. It starts where the left side ended, so the outline has no step.
    corpo.arcTo(QRectF(r.left(), r.bottom() - elipse, r.width(), elipse), 180, 180);
    corpo.lineTo(r.right(), r.top() + elipse / 2);
    corpo.closeSubpath();
    p.setPen(QPen(Contorno, 1.2));
    p.setBrush(lado);
    p.drawPath(corpo);
    p.setBrush(Qt::NoBrush);
    // The fractions are taken of the height without one ellipse, which keeps both bands inside the
    // body. Unlike arcTo, drawArc counts in sixteenths of a degree, hence the factor 16.
    for (qreal f : {0.36, 0.64}) {
        const qreal y = r.top() + (r.height() - elipse) * f;
        p.drawArc(QRectF(r.left(), y, r.width(), elipse), 180 * 16, 180 * 16);
    }
    // The lid comes last because it hides the straight line with which closeSubpath closed the
    // body at the top.
    p.setBrush(cor.lighter(160));
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), elipse));
}

// A thick arrow from a to b.
void Seta(QPainter& p, const QPointF& a, const QPointF& b, const QColor& cor) {
    const QLineF linha(a, b);
    // QLineF measures its angle with y growing upwards while the painter's y grows downwards, so
    // the sign is turned before the direction is computed.
    const qreal angulo = qDegreesToRadians(-linha.angle());
    const qreal ponta = 14, largura = 5;
    const QPointF dir(qCos(angulo), qSin(angulo));
    const QPointF normal(-dir.y(), dir.x());
    // The head takes the last 14 units before b. From (64, 60) to (100, 60) the base is at (86,
    // 60), the shaft spans y 55 to 65 and the head 49 to 71. The points must be more than 14
    // apart, or the base falls behind a.
    const QPointF base = b - dir * ponta;
    QPolygonF seta;
    seta << a + normal * largura << base + normal * largura << base + normal * (largura + 6) << b
         << base - normal * (largura + 6) << base - normal * largura << a - normal * largura;
    p.setPen(QPen(cor.darker(160), 1.2));
    p.setBrush(cor);
    p.drawPolygon(seta);
}

// A zip archive: a folder tied with a zipper.
void Zip(QPainter& p, const QRectF& r) {
    QPainterPath pasta;
    pasta.moveTo(r.left(), r.top() + 8);
    pasta.lineTo(r.left() + r.width() * 0.35, r.top() + 8);
    pasta.lineTo(r.left() + r.width() * 0.42, r.top());
    pasta.lineTo(r.right(), r.top());
    pasta.lineTo(r.right(), r.bottom());
    pasta.lineTo(r.left(), r.bottom());
    pasta.closeSubpath();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(250, 214, 110));
    g.setColorAt(1, QColor(214, 160, 40));
    p.setPen(QPen(Contorno, 1.2));
    p.setBrush(g);
    p.drawPath(pasta);
    const qreal x = r.center().x();
    p.setBrush(QColor(90, 90, 100));
    p.drawRect(QRectF(x - 4, r.top() + 4, 8, r.height() - 4));
    p.setPen(QPen(QColor(230, 230, 235), 1));
    // One tooth every 4 units, ending above the lower edge: a folder from y 30 to 90 gets its
    // teeth at 37, 41 and so on to 85, which makes 13.
    for (qreal y = r.top() + 7; y < r.bottom() - 2; y += 4)
        p.drawLine(QPointF(x - 3, y), QPointF(x + 3, y));
    // The pull is painted after the teeth so that it covers those behind it.
    p.setPen(QPen(Contorno, 1.2));
    p.setBrush(QColor(200, 200, 210));
    p.drawRoundedRect(QRectF(x - 6, r.center().y(), 12, 14), 2, 2);
}

// A filing box of the archive, with its label.
void CaixaArquivo(QPainter& p, const QRectF& r) {
    // The lid stands out 3 units on both sides of r, so the caller has to leave that room around
    // the rectangle.
    const QRectF tampa(r.left() - 3, r.top(), r.width() + 6, r.height() * 0.22);
    // The box takes the height the lid leaves, so both together fill r exactly: 56 splits into
    // 12.32 and 43.68.
    const QRectF caixa(r.left(), tampa.bottom(), r.width(), r.height() - tampa.height());
    p.setPen(QPen(Contorno, 1.2));
    QLinearGradient g(caixa.topLeft(), caixa.topRight());
    g.setColorAt(0, QColor(170, 120, 70));
    g.setColorAt(1, QColor(120, 80, 40));
    p.setBrush(g);
    p.drawRect(caixa);
    p.setBrush(QColor(196, 146, 90));
    p.drawRect(tampa);
    p.setBrush(QColor(250, 248, 236));
    const QRectF etiqueta(caixa.center().x() - caixa.width() * 0.3, caixa.top() + caixa.height() * 0.25,
                          caixa.width() * 0.6, caixa.height() * 0.3);
    p.drawRect(etiqueta);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (qreal f : {0.35, 0.65}) {
        const qreal y = etiqueta.top() + etiqueta.height() * f;
        p.drawLine(QPointF(etiqueta.left() + 4, y), QPointF(etiqueta.right() - 4, y));
    }
}

// A small pile of written sheets.
void Documentos(QPainter& p, const QRectF& r) {
    // From the back sheet to the front one, since each covers part of the one before. The sheets
    // lose 10 units in width and height, which keeps the pile inside r on the right, but the back
    // one rises 10 above it: a top of 36 becomes 26.
    for (int k = 2; k >= 0; --k) {
        const QRectF folha = r.translated(k * 5, -k * 5).adjusted(0, 0, -10, -10);
        p.setPen(QPen(Contorno, 1));
        p.setBrush(k == 0 ? QColor(255, 255, 255) : QColor(232, 236, 242));
        p.drawRect(folha);
        // Only the front sheet is written on; the lines of the others would be mostly hidden.
        if (k != 0) continue;
        p.setPen(QPen(AzulMedio, 1.5));
        for (qreal y = folha.top() + 8; y < folha.bottom() - 4; y += 7)
            p.drawLine(QPointF(folha.left() + 6, y), QPointF(folha.right() - 6, y));
    }
}

// A wrench lying across.
void Chave(QPainter& p, const QPointF& centro, qreal comprimento) {
    // The move and the turn would otherwise stay in force for whatever is drawn after the wrench;
    // restore also brings back the pen and the brush.
    p.save();
    p.translate(centro);
    // A negative turn is counter-clockwise on the screen, so the head, on the positive x side,
    // points up to the right.
    p.rotate(-40);
    p.setPen(QPen(Contorno, 1.2));
    QLinearGradient g(0, -6, 0, 6);
    g.setColorAt(0, QColor(235, 235, 240));
    g.setColorAt(1, QColor(140, 145, 155));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(-comprimento / 2, -5, comprimento, 10), 4, 4);
    QPainterPath boca;
    boca.addEllipse(QPointF(comprimento / 2, 0), 13, 13);
    QPainterPath corte;
    // The cut starts 1 unit past the head's centre and runs 17 beyond it, past the radius of 13,
    // so the jaw is open at its end.
    corte.addRect(QRectF(comprimento / 2 + 1, -5, 16, 10));
    p.drawPath(boca.subtracted(corte));
    p.restore();
}

// The round arrows of going back.
void SetaCircular(QPainter& p, const QPointF& centro, qreal raio, const QColor& cor) {
    p.setPen(QPen(cor, 7, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    const QRectF arco(centro.x() - raio, centro.y() - raio, 2 * raio, 2 * raio);
    // The stroke begins at 20 degrees and sweeps 280 counter-clockwise to 300, which leaves a gap
    // of 80 degrees at the lower right. The flat caps keep the thick pen from running into it.
    p.drawArc(arco, 20 * 16, 280 * 16);
    const qreal a = qDegreesToRadians(20.0);
    // The arc's starting point, where the head goes; the sine is subtracted because y grows
    // downwards. The head points down into the gap, so the arrow reads as turning clockwise.
    const QPointF fim(centro.x() + raio * qCos(a), centro.y() - raio * qSin(a));
    QPolygonF ponta;
    ponta << fim + QPointF(-9, 2) << fim + QPointF(9, 2) << fim + QPointF(0, 12);
    p.setPen(QPen(cor.darker(150), 1));
    p.setBrush(cor);
    p.drawPolygon(ponta);
}

QPixmap Luz(int diametro, const QColor& centro, const QColor& borda) {
    QPixmap luz = Vazia(QSize(diametro, diametro));
    QPainter p(&luz);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, diametro - 2, diametro - 2);
    // The bright spot lies up and to the left of the middle. For a diameter of 24 it is moved by 4
    // each way with a radius of 15; the far rim lies beyond that radius and takes the plain border
    // colour.
    QRadialGradient g(r.center() - QPointF(diametro / 6.0, diametro / 6.0), diametro / 1.6);
    g.setColorAt(0, Qt::white);
    g.setColorAt(0.35, centro);
    g.setColorAt(1, borda);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(g);
    p.drawEllipse(r);
    return luz;
}

QPixmap Botao(const QSize& tamanho, bool pressionado) {
    QPixmap botao = Vazia(tamanho);
    QPainter p(&botao);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(botao.rect()).adjusted(1, 1, -1, -1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // Pressing turns the shading round, dark above and lighter below, so the face seems to sink.
    g.setColorAt(0, pressionado ? AzulEscuro : AzulClaro);
    g.setColorAt(1, pressionado ? AzulMedio : AzulEscuro);
    p.setPen(QPen(Contorno, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 7, 7);
    // Light from above: a raised face shines on its upper half, a pressed one is shaded there.
    QPainterPath face;
    face.addRoundedRect(r, 7, 7);
    // Without this clip the square corners of the shading rectangle would show outside the rounded
    // face.
    p.setClipPath(face);
    const QRectF metade(r.left(), r.top(), r.width(), r.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(pressionado ? QColor(0, 0, 0, 50) : QColor(255, 255, 255, 45));
    // The pressed shade covers a quarter of the face instead of a half: on a button 40 high the
    // face is 38, the gloss 19 and the shade 9.5.
    p.drawRect(pressionado ? metade.adjusted(0, 0, 0, -metade.height() / 2) : metade);
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, pressionado ? 40 : 110), 1));
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
    return botao;
}

} // namespace

QPixmap Fundo(const QSize& tamanho, const QList<QRect>& paineis) {
    QPixmap fundo(tamanho);
    QPainter p(&fundo);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, tamanho.width(), tamanho.height());
    g.setColorAt(0, QColor(226, 234, 244));
    g.setColorAt(1, QColor(170, 192, 218));
    // This pixmap is not cleared first, so the gradient has to cover it entirely, and before the
    // grid and the panels.
    p.fillRect(fundo.rect(), g);
    // A faint grid, like the cells of a table.
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    for (int x = 0; x < tamanho.width(); x += 24)
        p.drawLine(x, 0, x, tamanho.height());
    for (int y = 0; y < tamanho.height(); y += 24)
        p.drawLine(0, y, tamanho.width(), y);
    // The panels are translucent and painted last, so the grid stays visible through them. An
    // empty list leaves the plain background.
    for (const QRect& r : paineis) {
        // Moving the edges in by half a pixel puts the one-pixel pen on pixel centres, which keeps
        // the straight sides sharp instead of smeared over two rows.
        const QRectF painel = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setBrush(QColor(255, 255, 255, 60));
        p.setPen(QPen(QColor(110, 130, 160), 1));
        p.drawRoundedRect(painel, 10, 10);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 170), 1));
        p.drawRoundedRect(painel.adjusted(1, 1, -1, -1), 9, 9);
    }
    return fundo;
}

QPixmap BotaoCima(const QSize& tamanho) {
    return Botao(tamanho, false);
}

QPixmap BotaoBaixo(const QSize& tamanho) {
    return Botao(tamanho, true);
}

QPixmap LuzBranca(int diametro) {
    return Luz(diametro, QColor(236, 236, 236), QColor(150, 150, 150));
}

QPixmap LuzVerde(int diametro) {
    return Luz(diametro, QColor(70, 230, 70), QColor(0, 110, 0));
}

QPixmap Ilustracao(int indice, const QSize& tamanho) {
    QPixmap figura = Vazia(tamanho);
    // The bound goes with the cases of the switch below: a new picture needs both.
    if (indice < 0 || indice > 5) return figura;
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 160 x 120 plan and scaled to the size asked.
    p.scale(tamanho.width() / 160.0, tamanho.height() / 120.0);
    // The coordinates below are plan units, and pen widths grow with them: at 320 x 240 a pen of
    // 1.2 comes out 2.4 wide. The two directions scale separately, so a size that is not 4:3
    // stretches the picture.
    const QColor banco(70, 130, 200);
    const QColor seta(40, 170, 60);
    switch (indice) {
    case 0: // repair and compact
        Cilindro(p, QRectF(45, 15, 70, 90), banco);
        Chave(p, QPointF(88, 70), 64);
        break;
    case 1: // save a backup
        Cilindro(p, QRectF(10, 25, 50, 70), banco);
        // The arrow keeps 4 units from its neighbours: the drum ends at 60 and the folder starts
        // at 104.
        Seta(p, QPointF(64, 60), QPointF(100, 60), seta);
        Zip(p, QRectF(104, 30, 48, 60));
        break;
    case 2: // restore a backup
        Zip(p, QRectF(8, 30, 48, 60));
        Seta(p, QPointF(60, 60), QPointF(96, 60), seta);
        Cilindro(p, QRectF(100, 25, 50, 70), banco);
        break;
    case 3: // transfer to the archive
        Documentos(p, QRectF(8, 36, 54, 66));
        Seta(p, QPointF(64, 62), QPointF(98, 62), seta);
        // With its lid the box begins at 101, still clear of the arrow's point at 98.
        CaixaArquivo(p, QRectF(104, 36, 48, 56));
        break;
    case 4: // load from the archive
        CaixaArquivo(p, QRectF(10, 36, 48, 56));
        Seta(p, QPointF(62, 62), QPointF(98, 62), seta);
        Cilindro(p, QRectF(102, 25, 50, 70), banco);
        break;
    case 5: // back to the current file
        Cilindro(p, QRectF(55, 30, 50, 66), banco);
        // The ring's inner edge is at 42.5 from its centre, just enough to go round the drum,
        // whose farthest corner is about 42.2 away.
        SetaCircular(p, QPointF(80, 62), 46, seta);
        break;
    }
    return figura;
}

QCursor Ponteiro() {
    // A white arrow with a green tip, outlined in black; its point is the hot spot.
    QPixmap seta = Vazia(QSize(32, 32));
    QPainter p(&seta);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF forma;
    forma << QPointF(1, 1) << QPointF(1, 21) << QPointF(6, 16) << QPointF(10, 25) << QPointF(14, 23) << QPointF(10, 15)
          << QPointF(17, 15);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPolygon(forma);
    QPolygonF ponta;
    ponta << QPointF(2.5, 3.5) << QPointF(2.5, 10) << QPointF(8, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 60));
    p.drawPolygon(ponta);
    // The hot spot repeats the first point of forma, so the two have to be changed together.
    return QCursor(seta, 1, 1);
}

} // namespace manut::desenhos
