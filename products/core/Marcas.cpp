#include "Marcas.h"
#include "core/BancoDados.h"
#include "core/Transacao.h"

namespace produtos {

void LimpaMarcas(comum::BancoDados& banco) {
    comum::Transacao t(banco);
    banco.executa(QStringLiteral("UPDATE Produtos SET Marca = 0 WHERE Marca <> 0"));
    t.confirma();
}

// Clearing first in the same transaction: a mark left meanwhile (a failed clearing at opening, a
// search filter on another PC) never reaches the report.
void MarcaProdutos(comum::BancoDados& banco, const QList<qint64>& codigos) {
    comum::Transacao t(banco);
    banco.executa(QStringLiteral("UPDATE Produtos SET Marca = 0 WHERE Marca <> 0"));
    for (qint64 codigo : codigos)
        banco.executa(QStringLiteral("UPDATE Produtos SET Marca = -1 WHERE CodigoProduto = ?"), {codigo});
    t.confirma();
}

int ContaMarcados(comum::BancoDados& banco) {
    return banco
        .valor(QStringLiteral("SELECT COUNT(*) FROM Linhas l INNER JOIN Produtos p ON p.CodigoLinha = l.CodigoLinha "
                              "WHERE p.Marca <> 0"))
        .toInt();
}

} // namespace produtos
