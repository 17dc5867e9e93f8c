#pragma once
// One entry of a product's composition as the window edits it. Element 0 of the arrays holds
// nothing; entries are 1..n. A deleted entry keeps its place with Quantidade 0.
#include <QtGlobal>
#include <vector>

namespace produtos {

struct ItemComposicao {
    qint64 CodigoProduto = 0; // the composite product
    qint64 ProdComponente = 0;
    double Quantidade = 0;
    bool Composto = false; // the component's own flag
    int IndiceItem = 0;    // the entry's own index in ComposicaoAtual

    bool operator==(const ItemComposicao&) const = default;
};

using Composicao = std::vector<ItemComposicao>;

} // namespace produtos
