#pragma once
// The numbers behind the sales charts: quotes by value, quoted value per product line, order value
// per seller, per product line and per day over a period, and the sales efficiency. Each function
// reads the database and returns what the chart window draws; nothing is written.
//
// Quotes are Venda rows with Venda = 0, orders those with Venda <> 0. Dates are bound and compared
// by day: a period includes both of its days, and a quote valid until today is still valid.
#include "core/Moeda.h"
#include <QDate>
#include <QList>
#include <QString>

namespace comum {
class BancoDados;
}

namespace vendas {

// One chart entry: a line's or a seller's name, a day written "dd/mm/yyyy" or a fixed word, and its amount.
struct ItemGrafico {
    QString Legenda;
    comum::Moeda Quantia;
};

// A quote of the quotes-by-value pies: its customer's name and its total.
struct OrcamentoGrafico {
    qint64 Codigo = 0;
    QString Nome;
    comum::Moeda ValorTotal;
};

// What a chart procedure leaves for its window.
struct DadosGrafico {
    QList<ItemGrafico> ItensGrafico; // in chart order
    comum::Moeda TotalGrafico;       // the sum of the entries' amounts
    // The quotes of GrafOrcamentoValor, smallest total first (ties by date).
    QList<OrcamentoGrafico> Orcamentos;
    // The period of the subtitle lines as "dd/mm/yyyy": the first and last quote dates for the quote
    // and efficiency charts (today's date when there is no quote), the chosen days otherwise.
    QString InicioPeriodo;
    QString FimPeriodo;
    // Efficiency: there is something to chart.
    bool Confirmado = false;
};

// The kinds of GrafOrcamentoValor.
enum TipoOrcamento { OrcamentosPerdidos = -2, OrcamentosVencidos = -1, TodosOrcamentos = 0, OrcamentosValidos = 1 };

// The quotes of a kind whose customer is a customer (Clientes.Tipo 0): all, valid (not lost, valid
// until today or later), expired (not lost, validity before today) or lost (whatever their
// validity). The period is that of every quote. An unknown kind lists all quotes.
DadosGrafico GrafOrcamentoValor(comum::BancoDados& banco, int tipo, const QDate& hoje);
// One entry per product line found in the items of quotes (lost and expired ones too), in line
// code order: the line's name and the quoted value, each item weighed by its own product's tax
// (Produtos.Imposto, 0 when missing). A line whose value is 0 gives no entry.
DadosGrafico GrafOrcamentoProduto(comum::BancoDados& banco);
// Per seller with orders in the period (in seller code order): the seller's name (empty when no
// seller of that code exists) and the sum of unit price times quantity of those orders' items.
DadosGrafico GrafRezoveVendedor(comum::BancoDados& banco, const QDate& inicio, const QDate& fim);
// Per product line with orders in the period (in line code order): the line's name and the sum of
// unit price times quantity, no tax.
DadosGrafico GrafRezoveProduto(comum::BancoDados& banco, const QDate& inicio, const QDate& fim);
// Per day with orders in the period, in date order: the day "dd/mm/yyyy" and its orders' item sum.
DadosGrafico GrafRezovePeriodo(comum::BancoDados& banco, const QDate& inicio, const QDate& fim);
// Up to three entries of document totals, each only when above 0: "Rezove" (orders), "Orçamentos"
// (quotes not lost) and "Rezove Perdidas" (lost quotes). Confirmado is false when every total of
// the table sums to 0 or no entry is left to draw. The period is that of every quote.
DadosGrafico GrafEficienciaRezove(comum::BancoDados& banco, const QDate& hoje);

} // namespace vendas
