#pragma once
// "Estoque de Produtos": every finished product's physical, reserved and available stock, grouped
// by line under blue headings, read-only. A double click on a product lists the orders that
// reserve it (EstoqRese); Localizar finds a name in the list; Imprimir prints it.
#include "ui/ImpressaoGrade.h"
#include <QDialog>
#include <QString>

class QMainWindow;

namespace comum {
class BancoDados;
class BarraComandos;
class BarraStatus;
class Grade;
} // namespace comum

namespace vendas {

class VendForm;

// Opens the window modally over the sales window.
void MostraEstoqProd(VendForm& janela);

class EstoqProd : public QDialog {
    Q_OBJECT
public:
    // The load: size and place, the grid laid out and filled from the database, the default hint.
    // Nothing is shown until exec().
    explicit EstoqProd(comum::BancoDados& banco, QWidget* parent = nullptr);
    ~EstoqProd() override;

    comum::BarraComandos* Menu() const { return menu_; }
    comum::Grade* Tabela() const { return tabela_; }
    comum::BarraStatus* Status() const { return status_; }

    // Lays out the grid and fills it from the current rows; a database failure is reported.
    void Tabelando();
    // Status panel 1: the text, or "Duplo Clique em um produto, mostra reservados" when empty.
    void Avisando(const QString& Texto);
    // The commands of Menu: ID_Imprimir, ID_Localizar, ID_Fechar.
    void Executa(const QString& id);
    // A double click on the cell (col, row) of Tabela, both from 1.
    void DuploClique(int col, int row);
    // The orders reserving the product, shown modally in EstoqRese when there is any.
    void ProdutosReservados(qint64 CodigoProduto);

    // The product last double clicked: the title of the reserved list.
    QString NomeProduto;

protected:
    void changeEvent(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void montaComandos();
    void dimensionaColunas();

    comum::BancoDados& banco_;
    QMainWindow* interna_ = nullptr;
    comum::BarraComandos* menu_ = nullptr;
    comum::Grade* tabela_ = nullptr;
    comum::BarraStatus* status_ = nullptr;
};

// The look both stock windows give their grid: read-only, fixed sizes, the small sheet font.
void PreparaGradeEstoque(comum::Grade& tabela);
// The printing of both stock windows: job name `trabalho`, `titulo` at the left of the header and
// the print date at its right, "Página n" at the foot, in the orientation and copies given.
comum::ImpressaoGrade ImpressaoEstoque(const QString& trabalho, const QString& titulo,
                                       comum::Orientacao orientacao = comum::Orientacao::Retrato, int copias = 1);
// The printer dialog, then the grid printed on the printer, with the orientation and copies chosen
// there; a cancelled dialog ends the command without a word.
void ImprimindoEstoque(const comum::Grade& tabela, const QString& trabalho, const QString& titulo);

} // namespace vendas
