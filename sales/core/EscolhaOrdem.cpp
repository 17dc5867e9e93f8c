/*
 * Computes what is left of a sale to put on orders and keeps a choice row consistent when the user
 * edits it. The two queries read the sale's lines, subtract what its orders already hold and drop
 * lines with nothing left. The row rules take a row by value and return the adjusted copy; they
 * touch neither the database nor any shared state, so the caller has to store the result. They
 * measure quantities against the row's Restante, which the queries deliver above zero.
 */
#include "EscolhaOrdem.h"
#include "core/BancoDados.h"
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace vendas {

namespace {

// SUM over no rows gives Null, so an item not yet on any order counts as 0 here.
double Numero(const QVariant& v) {
    return v.isNull() ? 0.0 : v.toDouble();
}

// Ordered minus what the orders hold. Sums of fractions (0,1 + 0,2) are not exact in binary, so the
// remainder is kept at six decimal places: an item planned in full never shows a crumb left.
double Restante(const QVariant& ordenado, const QVariant& feito) {
    return std::round((Numero(ordenado) - Numero(feito)) * 1e6) / 1e6;
}

} // namespace

QList<ProdutoAFabricar> ProdutosAFabricar(comum::BancoDados& banco, qint64 CodigoVenda) {
    // The sums sit in subqueries because joining the orders directly would repeat a sale line for
    // each order row. The left joins keep a line whose product or unit no longer exists.
    QSqlQuery q = banco.consulta(
        QStringLiteral(
            "SELECT VP.CodigoProduto, P.NomeProduto, U.NomeUnidade, P.SemDono, "
            "(SELECT F.QdeComprada FROM VendaProdutos F WHERE F.Codigo = VP.Codigo AND F.Produto <> 0 "
            "AND F.CodigoProduto = VP.CodigoProduto ORDER BY F.rowid LIMIT 1), "
            "(SELECT SUM(COALESCE(VF.QdeFabricar, 0) + COALESCE(VF.QdeReservar, 0)) FROM VendaOrdemFabrica O "
            "JOIN VendaFabricar VF ON O.NumOrdem = VF.NumOrdem WHERE O.Codigo = VP.Codigo "
            "AND VF.CodigoProduto = VP.CodigoProduto) "
            "FROM VendaProdutos VP LEFT JOIN Produtos P ON P.CodigoProduto = VP.CodigoProduto "
            "LEFT JOIN Unidades U ON U.CodigoUnidade = P.Unidade "
            "WHERE VP.Codigo = ? AND VP.Produto <> 0 ORDER BY VP.rowid"),
        {CodigoVenda});
    QList<ProdutoAFabricar> linhas;
    while (q.next()) {
        ProdutoAFabricar p;
        p.Restante = Restante(q.value(4), q.value(5));
        // Relies on the rounding: 0.8 ordered against 0.7 + 0.1 planned leaves about 1e-16, which
        // becomes 0 and is dropped. An item planned beyond what was ordered goes negative and is
        // dropped too.
        if (p.Restante <= 0) continue;
        p.CodigoProduto = q.value(0).toLongLong();
        p.NomeProduto = q.value(1).toString();
        p.NomeUnidade = q.value(2).toString();
        // Null stays an empty optional, so the caller can tell a missing stock figure from a stock
        // of 0.
        if (!q.value(3).isNull()) p.SemDono = q.value(3).toDouble();
        linhas << p;
    }
    return linhas;
}

QList<ItemAEntregar> ItensAEntregar(comum::BancoDados& banco, qint64 CodigoVenda) {
    // Unlike the fabrication query, neither the lines nor the ordered quantity are filtered by
    // Produto, so inputs are delivered as well.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT VP.CodigoProduto, P.NomeProduto, U.NomeUnidade, P.Peso, "
                       "(SELECT F.QdeComprada FROM VendaProdutos F WHERE F.Codigo = VP.Codigo "
                       "AND F.CodigoProduto = VP.CodigoProduto ORDER BY F.rowid LIMIT 1), "
                       "(SELECT SUM(COALESCE(E.QdeEntregue, 0)) FROM VendaEntregas E WHERE E.Codigo = VP.Codigo "
                       "AND E.CodigoProduto = VP.CodigoProduto) "
                       "FROM VendaProdutos VP LEFT JOIN Produtos P ON P.CodigoProduto = VP.CodigoProduto "
                       "LEFT JOIN Unidades U ON U.CodigoUnidade = P.Unidade "
                       "WHERE VP.Codigo = ? ORDER BY VP.rowid"),
        {CodigoVenda});
    QList<ItemAEntregar> linhas;
    while (q.next()) {
        ItemAEntregar i;
        i.Restante = Restante(q.value(4), q.value(5));
        if (i.Restante <= 0) continue;
        i.CodigoProduto = q.value(0).toLongLong();
        i.NomeProduto = q.value(1).toString();
        i.NomeUnidade = q.value(2).toString();
        i.Peso = Numero(q.value(3));
        linhas << i;
    }
    return linhas;
}

EscolhaFabricar ClicandoFabricar(EscolhaFabricar e, bool marcada) {
    e.Caixa = marcada ? CaixaMarcada : CaixaVazia;
    if (marcada) {
        // Ticking plans the whole remainder as production, so a quantity from stock left here
        // would count on top of it.
        e.Reservar.reset();
        e.Fabricar = e.Restante;
    } else {
        e.Fabricar.reset(); // what comes from stock stays
    }
    return e;
}

EscolhaFabricar MudandoFabricar(EscolhaFabricar e) {
    const double fabricar = e.Fabricar.value_or(0);
    // With 10 left, typing 12 gives 10, a ticked box and no stock quantity; typing 4 keeps the 4,
    // leaves Reservar alone and sets the partial state.
    if (fabricar >= e.Restante) {
        e.Fabricar = e.Restante;
        e.Reservar.reset();
        e.Caixa = CaixaMarcada;
    } else if (fabricar <= 0) {
        e.Fabricar.reset();
        e.Caixa = CaixaVazia;
    } else {
        e.Caixa = CaixaParcial;
    }
    return e;
}

EscolhaFabricar MudandoReservar(EscolhaFabricar e) {
    double reservar = std::max(0.0, e.Reservar.value_or(0));
    // Stock below zero has nothing to give: taking from it would raise SemDono when issued.
    const double livre = std::max(0.0, e.Livre.value_or(0));
    reservar = std::min(reservar, e.Restante);
    // With 10 left and 4 free, typing 6 gives Reservar 4 and Fabricar 0, and the box keeps its
    // state. Applying the rule again to that row changes it: 4 now fits, so Fabricar becomes 6 and
    // the box is ticked.
    if (reservar > livre) {
        e.Reservar = livre;
        e.Fabricar = 0.0; // a zero, not empty: the user fills in what is to be made
        return e;
    }
    // An empty cell stays empty instead of turning into 0; a negative entry becomes 0.
    if (e.Reservar) e.Reservar = reservar;
    // Rounded to six places like the remainder, so the subtraction leaves no binary crumb in the
    // cell.
    e.Fabricar = std::round((e.Restante - reservar) * 1e6) / 1e6;
    e.Caixa = CaixaMarcada;
    return e;
}

EscolhaFabricar MarcandoFabricar(EscolhaFabricar e) {
    e.Reservar.reset();
    e.Fabricar = e.Restante;
    e.Caixa = CaixaMarcada;
    return e;
}

EscolhaFabricar DesmarcandoFabricar(EscolhaFabricar e) {
    // Clears the stock quantity too, which unticking a single row keeps.
    e.Reservar.reset();
    e.Fabricar.reset();
    e.Caixa = CaixaVazia;
    return e;
}

EscolhaEntregar ClicandoEntregar(EscolhaEntregar e, bool marcada) {
    e.Caixa = marcada ? CaixaMarcada : CaixaVazia;
    if (marcada)
        e.Entregar = e.Restante;
    else
        e.Entregar.reset();
    return e;
}

EscolhaEntregar MudandoEntregar(EscolhaEntregar e) {
    const double entregar = e.Entregar.value_or(0);
    // With 5 left, 7 becomes 5 and ticks the box, 2 stays as a partial delivery, and 0 or less
    // empties the cell.
    if (entregar >= e.Restante) {
        e.Entregar = e.Restante;
        e.Caixa = CaixaMarcada;
    } else if (entregar <= 0) {
        e.Entregar.reset();
        e.Caixa = CaixaVazia;
    } else {
        e.Caixa = CaixaParcial;
    }
    return e;
}

EscolhaEntregar MarcandoEntregar(EscolhaEntregar e) {
    e.Entregar = e.Restante;
    e.Caixa = CaixaMarcada;
    return e;
}

EscolhaEntregar DesmarcandoEntregar(EscolhaEntregar e) {
    e.Entregar.reset();
    e.Caixa = CaixaVazia;
    return e;
}

double PesoDaLinha(double pesoUnitario, std::optional<double> quantidade) {
    return pesoUnitario * quantidade.value_or(0);
}

} // namespace vendas
