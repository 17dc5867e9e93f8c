#include "Imagens.h"
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace pagar {

ImagemVisao::ImagemVisao(bool recebidas, int indice, QWidget* pai)
    : QWidget(pai), recebidas_(recebidas), indice_(indice) {
    setObjectName(
        QStringLiteral("%1%2").arg(recebidas ? QStringLiteral("Imagim") : QStringLiteral("Imagem")).arg(indice));
    setFixedSize(sizeHint());
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

QString ImagemVisao::Texto() const {
    const bool receber = indice_ < 2;
    if (recebidas_) return receber ? QStringLiteral("Contas Recebidas") : QStringLiteral("Contas Pagas");
    return receber ? QStringLiteral("Contas a Receber") : QStringLiteral("Contas a Pagar");
}

QColor ImagemVisao::Cor() const {
    const bool receber = indice_ < 2;
    if (recebidas_) return receber ? QColor(120, 50, 160) : QColor(235, 125, 20);
    return receber ? QColor(30, 80, 190) : QColor(30, 140, 60);
}

void ImagemVisao::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fundo(r.topLeft(), r.bottomLeft());
    fundo.setColorAt(0, Cor().lighter(150));
    fundo.setColorAt(0.5, Cor());
    fundo.setColorAt(1, Cor().darker(130));
    g.setPen(QPen(Cor().darker(170), 1));
    g.setBrush(fundo);
    g.drawRoundedRect(r, 8, 8);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(14);
    g.setFont(f);
    // A dark shadow keeps the yellow lettering readable on the lighter colours.
    g.setPen(Cor().darker(200));
    g.drawText(rect().translated(1, 1), Qt::AlignCenter, Texto());
    g.setPen(CorDaLetra());
    g.drawText(rect(), Qt::AlignCenter, Texto());
}

void ImagemVisao::mouseMoveEvent(QMouseEvent* evento) {
    // Kept here: passed on, the move would reach the window's background, whose handler puts the
    // picture back to its normal look at once (and the next move would sound again).
    evento->accept();
    Q_EMIT passou();
}

void ImagemVisao::mousePressEvent(QMouseEvent* evento) {
    Q_EMIT apertou(evento->button());
}

void ImagemVisao::mouseReleaseEvent(QMouseEvent* evento) {
    Q_EMIT soltou(evento->button());
}

} // namespace pagar
