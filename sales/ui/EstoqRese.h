#pragma once
// The orders that reserve one product, titled with its name: customer, expected delivery,
// ordered, delivered and the running total still to deliver. Opened from EstoqProd.
#include "core/EstoqueProdutos.h"
#include <QDialog>
#include <QList>

class QMainWindow;

namespace comum {
class BarraComandos;
class Grade;
} // namespace comum

namespace vendas {

class EstoqRese : public QDialog {
    Q_OBJECT
public:
    // The load: size, caption, the grid filled with the lines. Nothing is shown until exec().
    EstoqRese(const QList<LinhaReservada>& linhas, const QString& NomeProduto, QWidget* parent = nullptr);
    ~EstoqRese() override;

    comum::BarraComandos* Menu() const { return menu_; }
    comum::Grade* Tabela() const { return tabela_; }

    // Writes the lines into the grid, one row each.
    void InserindoDados();
    // The commands of Menu: ID_Imprimir, ID_Fechar.
    void Executa(const QString& id);

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void dimensionaColunas();
    // The window width at which every cell of the grid shows whole in its column.
    int larguraDasCelulas() const;

    QList<LinhaReservada> linhas_;
    QMainWindow* interna_ = nullptr;
    comum::BarraComandos* menu_ = nullptr;
    comum::Grade* tabela_ = nullptr;
};

} // namespace vendas
