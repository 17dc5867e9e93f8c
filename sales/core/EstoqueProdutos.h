#pragma once
// What the stock windows show: every finished product's stock grouped by line, and the order items
// that reserve one product with the running total still to deliver. Both read the current rows.
#include <QList>
#include <QString>
#include <QtGlobal>

namespace comum {
class BancoDados;
}

namespace vendas {

// One row of the stock grid: a line's heading or one of its products.
struct LinhaEstoque {
    bool Titulo = false;                              // a heading: Nome is the line's name and the rest is empty
    QString Nome;                                     // NomeProduto, or NomeLinha on a heading
    QString Unidade;                                  // the unit's name; empty when the product has none
    double Fisico = 0, Reservado = 0, Disponivel = 0; // an empty column counts as 0
    qint64 CodigoProduto = 0;
};

// The products of the lines of finished products (Insumo false) that have a name, by line name and
// product name, each line preceded by its heading; a line without products has no heading.
// Throws comum::ErroBanco.
QList<LinhaEstoque> LinhasEstoque(comum::BancoDados& banco);

// One order item of a product.
struct LinhaReservada {
    QString Cliente; // Clientes.Nome cut to 42 characters or padded with blanks to 42
    QString Entrega; // DataDocumento + TempoEntrega days, "dd-mm-yyyy"; 10 blanks without a date
    double Comprado = 0, Entregue = 0;
    // The total of ordered minus delivered over this item and all before it, with its decimals
    // (2,5 outstanding is 2,5: a whole number would hide or invent half a piece).
    double Reservado = 0;
};

// The items of the product on orders (quotes left out) of customers, in sale order; items fully
// delivered are listed too. Throws comum::ErroBanco.
QList<LinhaReservada> ListaReservados(comum::BancoDados& banco, qint64 CodigoProduto);

} // namespace vendas
