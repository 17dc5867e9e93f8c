#pragma once
// The rules of the item editor of a quote or order: the checks of an order's items against its
// fabrication and delivery orders, the item value, the duplicate and completeness checks over the
// grid's row texts, and the catalogue picks (line, product, units) on the current tables.
#include "core/Moeda.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace comum {
class BancoDados;
}

namespace vendas {

// The order checks of item `codigoProduto` of document `codigo`. With `maior` (a quantity saved):
// the quantity typed against what the orders hold, 0 equal, 1 the orders hold more, 2 less; the
// comparison is made after rounding the difference to six decimal places, so a sum of fractions
// equal to the quantity is equal. Without `maior` (a removal): 1 when some order of the document
// holds the product, else 0. A Null quantity in an order counts as 0. Only the orders of this
// document count: a document not yet saved (`codigo` 0) has none, and the stand-alone orders
// (stored under code 0) belong to no sale. Throw comum::ErroBanco.
int ConferindoFabricacao(comum::BancoDados& banco, qint64 codigo, qint64 codigoProduto, double quantidade, bool maior);
int ConferindoEntrega(comum::BancoDados& banco, qint64 codigo, qint64 codigoProduto, double quantidade, bool maior);

// (imposto / 100 + 1) x (quantidade x preco), as money.
comum::Moeda ValorDoItem(double quantidade, comum::Moeda preco, double imposto);

// The duplicate check over the ListaProd rows: -1 when the row `atual` (the current row, -1 none)
// holds exactly this kind, line and product (an item altered under its own names), or when no row
// does; else the first row that does.
int EncontraProduto(const QStringList& linhas, int atual, const QString& tipo, const QString& linha,
                    const QString& produto);

// The first blank of the item's six texts (kind, line, product, unit, quantity, unit price; a text
// of blanks is blank), -1 when none is.
int PrimeiroEmBranco(const QStringList& textos);

// CodigoLinha of the first line named so (trimmed; letter case aside, as the database compares)
// among the input lines (`insumo`) or the product lines; empty when none.
std::optional<qint64> LinhaDoItem(comum::BancoDados& banco, const QString& nomeLinha, bool insumo);

// What a product pick brings into the entry fields.
struct ProdutoEscolhido {
    QString NomeUnidade; // "" when the product's unit is not found
    comum::Moeda Preco;  // PrecoRezovEemImposto; 0 when Null
    double Imposto = 0;  // Imposto; 0 when Null (taken with or without a price)
};
// The first product of the line named so (trimmed); empty when none.
std::optional<ProdutoEscolhido> ProdutoDaLinha(comum::BancoDados& banco, const QString& nomeProduto,
                                               qint64 codigoLinha);

// NomeUnidade of every unit, by name, nulls left out.
QStringList NomesDeUnidades(comum::BancoDados& banco);

} // namespace vendas
