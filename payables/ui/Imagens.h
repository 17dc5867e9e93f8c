#pragma once
// The view pictures over the tabs: a rounded button of 133 x 25 pixels with the view's name in bold
// italic, white in its normal look and yellow while the pointer is over it. Imagem(0..3) are the
// open receivables (blue) and the open payables (green), Imagim(0..3) the received receivables
// (purple) and the paid payables (orange); odd indexes are the highlighted looks.
#include <QColor>
#include <QString>
#include <QWidget>

namespace pagar {

class ImagemVisao : public QWidget {
    Q_OBJECT
public:
    // recebidas false: Imagem(indice); true: Imagim(indice).
    ImagemVisao(bool recebidas, int indice, QWidget* pai = nullptr);

    bool Recebidas() const { return recebidas_; }
    int Indice() const { return indice_; }
    bool Acesa() const { return indice_ % 2 == 1; }
    QString Texto() const;
    QColor Cor() const;
    QColor CorDaLetra() const { return Acesa() ? QColor(255, 230, 0) : QColor(Qt::white); }
    QSize sizeHint() const override { return {133, 25}; }

Q_SIGNALS:
    void passou();
    void apertou(Qt::MouseButton botao);
    void soltou(Qt::MouseButton botao);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    bool recebidas_;
    int indice_;
};

} // namespace pagar
