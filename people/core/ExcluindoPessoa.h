#pragma once
// Deleting a person, refused while a quote, order or purchase refers to it in the role of its kind.
#include <QString>

namespace comum {
class BancoDados;
}

namespace pessoas {

// The in-use checks: true when no sale (customers, sellers) or purchase (suppliers, buyers)
// refers to the person in that role. A kind outside 0 to 3 has no check.
bool PodeExcluirCliente(comum::BancoDados& banco, qint64 codigo);
bool PodeExcluirFornecedor(comum::BancoDados& banco, qint64 codigo);
bool PodeExcluirVendedor(comum::BancoDados& banco, qint64 codigo);
bool PodeExcluirComprador(comum::BancoDados& banco, qint64 codigo);
bool PodeExcluir(comum::BancoDados& banco, int tipo, qint64 codigo);

struct Recusa {
    QString texto;
    QString titulo;
};
// The refusal message of a kind.
Recusa RecusaExclusao(int tipo);

// Deletes the person when it is still free to go, in one transaction: the check is made again
// inside it, so a sale saved meanwhile on another PC keeps its person. False when refused.
bool ExcluindoPessoa(comum::BancoDados& banco, int tipo, qint64 codigo);

} // namespace pessoas
