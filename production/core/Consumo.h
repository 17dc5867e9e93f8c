#pragma once
// The consumption explosion: what a quantity of a product consumes, every input reached at every
// level of its composition (products/core's walk) and the materials of the concrete it carries
// (sales/core's mix materials, raised by the mix's loss percentage), one row per contribution in
// the scratch table Consumo.
//
// Consumo lives per connection: a TEMP table of the same name and columns shadows the shared one,
// so two PCs running the consumption report never mix or wipe each other's rows.
//
// Messages met midway are returned in the order met, for the caller to show once its transaction
// has ended (vendas::MostraAvisosReserva).
#include "sales/core/Reserva.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtGlobal>

namespace comum {
class BancoDados;
}

namespace producao {

// Creates the connection's private Consumo when it is missing.
void CriaConsumoPrivado(comum::BancoDados& banco);

// Appends to Consumo what Quantidade of the product consumes: a row for each product on an input
// line reached by the walk (the product itself included), and the mix materials of each composite
// product carrying concrete. A product that no longer exists adds nothing and is not expanded:
// "Produto não encontrado". Throws produtos::ErroComposicao on a circular or oversized tree
// (nothing appended) and comum::ErroBanco.
vendas::AvisosReserva Reservando(comum::BancoDados& banco, qint64 CodigoProduto, double Quantidade);

// Appends the materials of Volume cubic metres of the in-use variant of mix CodigoTraco, each times
// 1 + Perda / 100. No variant in use: "Traço não encontrado!". A material without a unit factor or
// with a zero divisor adds nothing, with a warning naming it and its unit. Throws comum::ErroBanco.
vendas::AvisosReserva ReservandoTraco(comum::BancoDados& banco, qint64 CodigoTraco, double Volume);

// One product produced in a period, with the quantity made in the reports dated within it.
struct ProdutoProduzido {
    qint64 CodigoProduto = 0;
    QString NomeProduto;
    double Quantidade = 0;

    bool operator==(const ProdutoProduzido&) const = default;
};

// The lines of the production reports dated from inicio to fim (whole days, both included) summed
// per product: a subquery with the columns CodigoProduto and Quantidade, and its parameters. Given
// codigos, only those products' lines, reached through the product (a part of a long report).
// Which statement is chosen depends on counts read now: run it in the same moment (a transaction
// or comum::LeituraUnica).
struct SomaProduzida {
    QString sql;
    QVariantList parametros;
};
SomaProduzida SomaDoPeriodo(comum::BancoDados& banco, const QDate& inicio, const QDate& fim,
                            const QList<qint64>* codigos = nullptr);

// The period holds over a third of the production reports: its sums are read sooner along each
// product's lines than through the period's reports.
bool PeriodoLongo(comum::BancoDados& banco, const QDate& inicio, const QDate& fim);

// The products of the production reports dated from inicio to fim (whole days, both included),
// each once with the sum of its lines, by line name and product name. A product deleted since is
// left out; one whose line is gone comes first.
QList<ProdutoProduzido> ProdutosProduzidos(comum::BancoDados& banco, const QDate& inicio, const QDate& fim);

// Consumo emptied and filled with the explosion of every product produced in the period. One
// transaction: a refused tree (produtos::ErroComposicao, rethrown) or a database failure leaves
// Consumo as it was. Repeated messages come once.
vendas::AvisosReserva FazendoContas(comum::BancoDados& banco, const QDate& inicio, const QDate& fim);

// One input of Consumo, its contributions summed, as the report prints it. Fields whose look-up
// finds nothing stay empty: a product gone leaves every field but the code empty, a line or unit
// gone its name, a product without weight or cost its weight or cost.
struct InsumoConsumido {
    qint64 CodigoProduto = 0;
    QString NomeLinha; // in capitals
    QString NomeProduto;
    QString Unidade;
    QVariant Quantidade; // double, in the input's unit
    QVariant Peso;       // double, tonnes: Quantidade × Produtos.Peso / 1000
    QVariant PrecoCusto; // comum::Moeda: Quantidade × Produtos.PrecoCustoComPerda

    bool operator==(const InsumoConsumido&) const = default;
};

// The inputs of Consumo, by line name, then input name: each line's inputs together.
QList<InsumoConsumido> LeConsumo(comum::BancoDados& banco);

} // namespace producao
