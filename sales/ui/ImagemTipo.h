#pragma once
// The mode badge over the record tabs: orange "Orçamentos" (index 0, shown in quote mode) or blue
// "Pedidos" (index 1, order mode), drawn by us. Its mouse events go to the sales window.
#include <QWidget>

namespace vendas {

class VendForm;

class ImagemTipo : public QWidget {
    Q_OBJECT
public:
    ImagemTipo(VendForm* janela, int indice, QWidget* pai);
    int indice() const { return indice_; }
    QString texto() const;
    QColor cor() const;
    QSize sizeHint() const override { return {118, 28}; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

private:
    VendForm* janela_;
    int indice_;
};

} // namespace vendas
