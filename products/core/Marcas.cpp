#include "Marcas.h"
#include "core/BancoDados.h"
#include "core/Procura.h"

namespace produtos {

void LimpaMarcas(comum::BancoDados& banco) {
    comum::LimpaMarcasConexao(banco);
}

// The last search's marks go in the same transaction: a mark left meanwhile (a failed clearing at
// opening) never reaches the report.
void MarcaProdutos(comum::BancoDados& banco, const QList<qint64>& codigos) {
    comum::MarcaSomente(banco, QStringLiteral("Produtos"), QStringLiteral("CodigoProduto"), codigos);
}

int ContaMarcados(comum::BancoDados& banco) {
    comum::CriaProcuraPrivada(banco);
    return banco
        .valor(QStringLiteral("SELECT COUNT(*) FROM Linhas l INNER JOIN Produtos p ON p.CodigoLinha = l.CodigoLinha "
                              "WHERE ") +
               comum::CondicaoMarcado(QStringLiteral("p.CodigoProduto")))
        .toInt();
}

} // namespace produtos
