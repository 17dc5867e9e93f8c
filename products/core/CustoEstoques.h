#pragma once
// The stock cost sheet's rows: every product with stock under its line's title row, each product's
// value in credit (stock above 0) or debit, the running balance of its line, and the stock totals of
// the input lines and of the product lines. Reads only.
#include "core/Moeda.h"
#include <QString>
#include <vector>

namespace comum {
class BancoDados;
}

namespace produtos {

struct LinhaCustoEstoque {
    bool ehLinha = false; // a line's title row: only `nome` is set
    QString nome, unidade;
    comum::Moeda custo, valor, saldo;
    double quantidade = 0;
};

struct CustoEstoques {
    std::vector<LinhaCustoEstoque> linhas;
    comum::Moeda estoqueInsumos, estoqueProdutos;
};

// Input lines first, then product lines, each by name; a line without stock gets no row. Lines of
// one kind whose names compare equal read as one line. Throws comum::ErroBanco.
CustoEstoques CustoDosEstoques(comum::BancoDados& banco);

} // namespace produtos
