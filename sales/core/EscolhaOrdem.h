#pragma once
// What a sale still has to put on fabrication and delivery orders, and the rules the two choice
// grids apply to one row when the user ticks a box or types a quantity. The rules work on a row's
// values alone, so the grids only read the row, call them and write the row back.
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace comum {
class BancoDados;
}

namespace vendas {

// A product item of the sale with something left to plan.
struct ProdutoAFabricar {
    qint64 CodigoProduto = 0;
    QString NomeProduto, NomeUnidade; // empty when the product (or its unit) is gone
    std::optional<double> SemDono;    // the product's free stock now; none when it is gone or Null
    double Restante = 0;              // ordered minus planned, above 0
};

// One row per product item line of the sale (inputs left out), in the order the lines were entered,
// whose remainder is above 0. Ordered is the QdeComprada of the sale's first product line with that
// product and planned the sum, over every fabrication order of the sale, of the product's
// QdeFabricar + QdeReservar (Null counting 0): a product on two lines gives two equal rows.
// Products, units and stock are read as they are now. Throws comum::ErroBanco.
QList<ProdutoAFabricar> ProdutosAFabricar(comum::BancoDados& banco, qint64 CodigoVenda);

// An item of the sale with something left to deliver.
struct ItemAEntregar {
    qint64 CodigoProduto = 0;
    QString NomeProduto, NomeUnidade; // empty when the product (or its unit) is gone
    double Peso = 0;                  // unit weight; 0 when empty or the product is gone
    double Restante = 0;              // ordered minus put on delivery orders, above 0
};

// One row per item line of the sale, products and inputs alike, with ordered from the first line
// of the product and delivered the sum of the sale's VendaEntregas rows of the product, confirmed
// or not. Throws comum::ErroBanco.
QList<ItemAEntregar> ItensAEntregar(comum::BancoDados& banco, qint64 CodigoVenda);

// The check box states of the grids.
enum EstadoCaixa { CaixaVazia = 0, CaixaMarcada = 1, CaixaParcial = 2 };

// A row of the fabrication grid: the box, the quantities typed (none when the cell is empty), what
// is left to plan and the free stock when the grid was filled.
struct EscolhaFabricar {
    int Caixa = CaixaVazia;
    std::optional<double> Reservar; // from free stock (column 7)
    std::optional<double> Fabricar; // to make (column 8)
    double Restante = 0;            // column 6
    std::optional<double> Livre;    // column 10; a negative free stock counts as none

    bool operator==(const EscolhaFabricar&) const = default;
};

// The box was ticked (marcada) or cleared by the user.
EscolhaFabricar ClicandoFabricar(EscolhaFabricar e, bool marcada);
// The user changed the quantity to make: capped at what is left, 0 empties it.
EscolhaFabricar MudandoFabricar(EscolhaFabricar e);
// The user changed the quantity from free stock: capped at what is left and at the free stock;
// what stock does not cover is to be made.
EscolhaFabricar MudandoReservar(EscolhaFabricar e);
// "Selecionar todos" and "Desmarcar todos", per row.
EscolhaFabricar MarcandoFabricar(EscolhaFabricar e);
EscolhaFabricar DesmarcandoFabricar(EscolhaFabricar e);

// A row of the delivery grid.
struct EscolhaEntregar {
    int Caixa = CaixaVazia;
    std::optional<double> Entregar; // column 7
    double Restante = 0;            // column 6

    bool operator==(const EscolhaEntregar&) const = default;
};

EscolhaEntregar ClicandoEntregar(EscolhaEntregar e, bool marcada);
// Capped at what is left; 0 empties it.
EscolhaEntregar MudandoEntregar(EscolhaEntregar e);
EscolhaEntregar MarcandoEntregar(EscolhaEntregar e);
EscolhaEntregar DesmarcandoEntregar(EscolhaEntregar e);

// Unit weight times the quantity (an empty quantity weighs 0).
double PesoDaLinha(double pesoUnitario, std::optional<double> quantidade);

} // namespace vendas
