#pragma once
// The product marks that pick the products a report prints: the connection's own marks (see
// core/Procura.h), written by the report tree and read by the designs, so a report run on one PC
// never touches another PC's marks. Each write is one transaction and throws comum::ErroBanco
// having written nothing.
#include <QList>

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

} // namespace produtos
