#pragma once
// The product marks that pick the products a report prints: the connection's own marks (see
// core/Procura.h), written by the report tree and read by the designs, so a report run on one PC
// never touches another PC's marks. Each write is one transaction and throws comum::ErroBanco
// having written nothing. The tree's own reads, the lines and products it offers, are here too.
#include <QList>
#include <QString>
#include <vector>

namespace comum {
class BancoDados;
}

namespace produtos {

// Clears every mark.
void LimpaMarcas(comum::BancoDados& banco);
// Leaves marked exactly the products of these codes; codes of products gone meanwhile mark nothing.
void MarcaProdutos(comum::BancoDados& banco, const QList<qint64>& codigos);
// Marked products that belong to a line.
int ContaMarcados(comum::BancoDados& banco);

// A line or a product as the report tree offers it; `linha` is a product's line.
struct ItemDaArvore {
    qint64 codigo = 0;
    qint64 linha = 0;
    QString nome;
};
// The lines by name (namesakes by code); semInsumosBase leaves out the lines of codes 1 and 2.
std::vector<ItemDaArvore> LinhasDaArvore(comum::BancoDados& banco, bool semInsumosBase);
// The products of those lines by name (namesakes by code), in one read.
std::vector<ItemDaArvore> ProdutosDaArvore(comum::BancoDados& banco, bool semInsumosBase);

} // namespace produtos
