/*
 * Compares planned with reported quantities to decide whether a sale item or a fabrication order
 * is finished, and stores the answer as a flag. Each function lets one query do the sums, then
 * writes the flag with one UPDATE. The flag is rewritten on every call, so it can fall back to
 * false; rows that change the sums must be written before the call.
 */
#include "Produzido.h"
#include "core/BancoDados.h"
#include "core/VB.h"
#include <QSqlQuery>

namespace vendas {

bool MarcandoItemProduzido(comum::BancoDados& banco, qint64 Codigo, qint64 CodigoProduto) {
    // The inner query gives one row per order, the outer counts those orders and the ones still
    // short: plans of 10 and 5 with 10 and 3 made give 2 and 1. A remainder of 0.0000004 rounds to
    // 0 and counts as made.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT COUNT(*), IFNULL(SUM(ROUND(f.Fabricar - IFNULL((SELECT SUM(v.QdeVedididu) "
                       "FROM VendaVedididu v WHERE v.NumeroDocto = f.NumeroDocto AND v.CodigoProduto = ?), 0), "
                       "6) > 0), 0) FROM (SELECT o.NumOrdem, o.NumeroDocto, SUM(x.QdeFabricar) AS Fabricar "
                       "FROM VendaOrdemFabrica o INNER JOIN VendaFabricar x ON x.NumOrdem = o.NumOrdem "
                       "WHERE o.Codigo = ? AND x.CodigoProduto = ? GROUP BY o.NumOrdem, o.NumeroDocto "
                       "HAVING SUM(x.QdeFabricar) > 0) f"),
        {CodigoProduto, Codigo, CodigoProduto});
    q.next();
    // With no planning order both columns are 0, so the first test keeps such an item unproduced.
    const bool produzido = q.value(0).toLongLong() > 0 && q.value(1).toLongLong() == 0;
    q.finish();
    banco.executa(QStringLiteral("UPDATE VendaProdutos SET Produzido = ? WHERE rowid = "
                                 "(SELECT rowid FROM VendaProdutos WHERE Codigo = ? AND CodigoProduto = ? "
                                 "ORDER BY rowid LIMIT 1)"),
                  {comum::LogicoParaBanco(produzido), Codigo, CodigoProduto});
    return produzido;
}

// Looks for one product still short; a null answer means none, so an order without VendaFabricar
// rows counts as produced.
bool MarcandoOrdemProduzida(comum::BancoDados& banco, qint64 NumOrdem, const QString& NumeroDocto) {
    // Ordered and made are summed apart, so no line counts once per product row.
    const bool falta =
        !banco
             .valor(QStringLiteral("SELECT 1 FROM (SELECT CodigoProduto, SUM(QdeFabricar) AS Fabricar "
                                   "FROM VendaFabricar WHERE NumOrdem = ? GROUP BY CodigoProduto) f "
                                   "WHERE ROUND(f.Fabricar - IFNULL((SELECT SUM(v.QdeVedididu) FROM VendaVedididu v "
                                   "WHERE v.NumeroDocto = ? AND v.CodigoProduto = f.CodigoProduto), 0), 6) > 0 "
                                   "LIMIT 1"),
                    {NumOrdem, NumeroDocto})
             .isNull();
    banco.executa(QStringLiteral("UPDATE VendaOrdemFabrica SET Produzido = ? WHERE NumOrdem = ?"),
                  {comum::LogicoParaBanco(!falta), NumOrdem});
    return !falta;
}

} // namespace vendas
