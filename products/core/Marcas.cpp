/*
 * Writes and counts the product marks behind a report and reads the lines and products its tree
 * offers. The marks go through the shared search helpers of the connection, while the tree reads
 * touch only Linhas and Produtos. Both tree reads share one filter, so they leave out the same
 * lines.
 */
#include "Marcas.h"
#include "core/BancoDados.h"
#include "core/Procura.h"
#include <QSqlQuery>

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
    // Comes before the count, whose condition refers to the private marks.
    comum::CriaProcuraPrivada(banco);
    return banco
        .valor(QStringLiteral("SELECT COUNT(*) FROM Linhas l INNER JOIN Produtos p ON p.CodigoLinha = l.CodigoLinha "
                              "WHERE ") +
               comum::CondicaoMarcado(QStringLiteral("p.CodigoProduto")))
        .toInt();
}

namespace {

// The text needs Linhas under the alias l and goes between the joins and ORDER BY.
QString FiltroDaArvore(bool semInsumosBase) {
    return semInsumosBase ? QStringLiteral(" WHERE l.CodigoLinha > 2") : QString();
}

} // namespace

// The linha member stays 0, since a line has no parent.
std::vector<ItemDaArvore> LinhasDaArvore(comum::BancoDados& banco, bool semInsumosBase) {
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT l.CodigoLinha, l.NomeLinha FROM Linhas l") +
                       FiltroDaArvore(semInsumosBase) + QStringLiteral(" ORDER BY l.NomeLinha, l.CodigoLinha"));
    std::vector<ItemDaArvore> linhas;
    while (q.next())
        linhas.push_back({q.value(0).toLongLong(), 0, q.value(1).toString()});
    return linhas;
}

// Names are sorted across all lines, so siblings are not adjacent; place each product by its
// linha.
std::vector<ItemDaArvore> ProdutosDaArvore(comum::BancoDados& banco, bool semInsumosBase) {
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT p.CodigoProduto, p.CodigoLinha, p.NomeProduto FROM Produtos p "
                                      "INNER JOIN Linhas l ON l.CodigoLinha = p.CodigoLinha") +
                       FiltroDaArvore(semInsumosBase) + QStringLiteral(" ORDER BY p.NomeProduto, p.CodigoProduto"));
    std::vector<ItemDaArvore> produtos;
    while (q.next())
        produtos.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()});
    return produtos;
}

} // namespace produtos
