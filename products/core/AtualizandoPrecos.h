#pragma once
// The global price update as one command: the plain products and inputs through the price chain,
// every mix variant (CustoM3), then the composite products in dependency order from the concrete
// share of their mix's in-use variant and their components; the rows repriced, the lines and the
// payment terms row marked updated. One transaction: a database refusal writes nothing.
#include <QDate>
#include <QStringList>
#include <functional>

namespace comum {
class BancoDados;
}

namespace produtos {

struct ResultadoAtualizacao {
    int atualizados = 0;        // product rows repriced and marked
    QStringList naoAtualizados; // what could not be priced (products, mixes, cycles), with why
};

// progresso(feitos, total): after each product, total being the count of products. Rows that
// could not be priced keep their prices and are marked not updated; the rest get today's dates. Throws
// comum::ErroBanco on a database refusal, having written nothing.
ResultadoAtualizacao AtualizaTodosPrecos(comum::BancoDados& banco,
                                         const std::function<void(int feitos, int total)>& progresso = {});
// The same with the day to stamp (tests).
ResultadoAtualizacao AtualizaTodosPrecos(comum::BancoDados& banco, const QDate& hoje,
                                         const std::function<void(int feitos, int total)>& progresso = {});

} // namespace produtos
