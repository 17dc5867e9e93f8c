#pragma once
// A busy factory's database for the benchmarks: the blank database of the schema code filled
// with years of people, products, mixes, sales, purchases, cash-book entries and bank movements.
#include <QString>

namespace bench {

struct ContagemGerada {
    int clientes = 20000;
    int produtos = 3000;
    int tracos = 200;
    int vendas = 100000;     // each with 5 items and 3 instalments
    int compras = 50000;     // each with 3 items and 2 instalments
    int caixa = 300000;      // Ordalim entries
    int movimentos = 100000; // BancosControle rows
};

// Builds the file at `arquivo` (replacing it) in one transaction; the same data on every run.
// Throws comum::ErroBanco.
void GeraBancoMovimentado(const QString& arquivo, const ContagemGerada& contagem = {});

} // namespace bench
