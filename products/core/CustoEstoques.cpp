/*
 * Folds the rows of one query, in a single pass, into a flat list of title rows and product rows,
 * adding up the two stock totals on the way. The query's order does the grouping: a title row is
 * written when kind or name differs from the row before, and the running balance restarts there.
 * The ORDER BY and the loop therefore have to change together.
 */
#include "CustoEstoques.h"
#include "core/BancoDados.h"
#include "core/SqlFuncoes.h"
#include <QSqlQuery>

namespace produtos {

CustoEstoques CustoDosEstoques(comum::BancoDados& banco) {
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT L.NomeLinha, L.Insumo, P.NomeProduto, U.NomeUnidade, P.PrecoCustoSemPerda, P.Disponivel "
                       "FROM Linhas L INNER JOIN Produtos P ON P.CodigoLinha = L.CodigoLinha "
                       "LEFT JOIN Unidades U ON U.CodigoUnidade = P.Unidade "
                       "WHERE P.NomeProduto IS NOT NULL AND P.Disponivel <> 0 "
                       "ORDER BY CASE WHEN L.Insumo <> 0 THEN 0 ELSE 1 END, L.NomeLinha, P.NomeProduto"));
    CustoEstoques r;
    comum::Moeda credito, debito;
    QString ultimaLinha;
    bool ultimaInsumo = false, primeira = true;
    while (q.next()) {
        const QString nomeLinha = q.value(0).toString();
        const bool insumo = q.value(1).toInt() != 0;
        // Lines of one kind and name read as one line; an input line and a product line never do.
        if (primeira || insumo != ultimaInsumo || comum::ComparaPTBR(nomeLinha, ultimaLinha) != 0) {
            primeira = false;
            ultimaLinha = nomeLinha;
            ultimaInsumo = insumo;
            LinhaCustoEstoque l;
            l.ehLinha = true;
            l.nome = nomeLinha;
            r.linhas.push_back(std::move(l));
            // The balance belongs to one line, so it restarts here, while the two stock totals in
            // r run on to the end.
            credito = debito = comum::Moeda();
        }
        LinhaCustoEstoque p;
        p.nome = q.value(2).toString();
        p.unidade = q.value(3).toString();
        p.custo = comum::Moeda::doBanco(q.value(4));
        p.quantidade = q.value(5).toDouble();
        p.valor = p.custo.vezes(p.quantidade);
        // The query leaves out zero and Null stock, so the other branch takes negative stock.
        if (p.quantidade > 0)
            credito += p.valor;
        else
            debito += p.valor;
        // Debits already carry their minus sign: values of 100 and then -30 give balances of 100
        // and 70.
        p.saldo = credito + debito;
        (insumo ? r.estoqueInsumos : r.estoqueProdutos) += p.valor;
        r.linhas.push_back(std::move(p));
    }
    return r;
}

} // namespace produtos
