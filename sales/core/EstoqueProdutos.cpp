#include "EstoqueProdutos.h"

#include "core/BancoDados.h"
#include "core/SqlFuncoes.h"
#include "core/VB.h"

#include <QSqlQuery>
#include <cmath>

namespace vendas {

namespace {

// Quantities are typed with a few decimals and stored as doubles; in whole millionths they add up
// exactly, where adding the doubles drifts (ten times 0.1 is not 1) and a half can turn into
// 0.4999... before the rounding.
constexpr qint64 Milhao = 1000000;

qint64 EmMilionesimos(double quantidade) {
    return std::llround(quantidade * double(Milhao));
}

} // namespace

QList<LinhaEstoque> LinhasEstoque(comum::BancoDados& banco) {
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT Linhas.NomeLinha, Produtos.NomeProduto, Unidades.NomeUnidade, Produtos.Fisico, "
                       "Produtos.Reservado, Produtos.Disponivel, Produtos.CodigoProduto "
                       "FROM Linhas INNER JOIN Produtos ON Linhas.CodigoLinha = Produtos.CodigoLinha "
                       "LEFT JOIN Unidades ON Unidades.CodigoUnidade = Produtos.Unidade "
                       "WHERE Linhas.Insumo = 0 AND Produtos.NomeProduto IS NOT NULL "
                       "ORDER BY Linhas.NomeLinha, Produtos.NomeProduto"));
    QList<LinhaEstoque> linhas;
    QString linhaAnterior;
    bool primeira = true;
    while (q.next()) {
        const QString nomeLinha = q.value(0).toString();
        // Lines are told apart by name, in the order the names sort (letter case aside).
        if (primeira || comum::ComparaPTBR(nomeLinha, linhaAnterior) != 0) {
            primeira = false;
            linhaAnterior = nomeLinha;
            LinhaEstoque titulo;
            titulo.Titulo = true;
            titulo.Nome = nomeLinha;
            linhas << titulo;
        }
        LinhaEstoque p;
        p.Nome = q.value(1).toString();
        p.Unidade = q.value(2).toString();
        p.Fisico = q.value(3).toDouble();
        p.Reservado = q.value(4).toDouble();
        p.Disponivel = q.value(5).toDouble();
        p.CodigoProduto = q.value(6).toLongLong();
        linhas << p;
    }
    return linhas;
}

QList<LinhaReservada> ListaReservados(comum::BancoDados& banco, qint64 CodigoProduto) {
    // "+" keeps the planner on one pass over the items: walking the items by their sale index to
    // save the sort reads the whole table in random order, several times slower.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT Clientes.Nome, Venda.DataDocumento, Venda.TempoEntrega, VendaProdutos.QdeComprada, "
                       "VendaProdutos.QdeEntregue "
                       "FROM VendaProdutos INNER JOIN Venda ON Venda.Codigo = VendaProdutos.Codigo "
                       "INNER JOIN Clientes ON Clientes.Codigo = Venda.CodigoCliente "
                       "WHERE VendaProdutos.CodigoProduto = ? AND VendaProdutos.Produto <> 0 AND Venda.Venda <> 0 "
                       "AND Clientes.Tipo = 0 "
                       "ORDER BY +VendaProdutos.Codigo, VendaProdutos.rowid"),
        {CodigoProduto});
    QList<LinhaReservada> linhas;
    qint64 total = 0;
    while (q.next()) {
        LinhaReservada l;
        l.Cliente = q.value(0).toString().left(42).leftJustified(42);
        const QDate data = comum::DataDoBanco(q.value(1));
        l.Entrega = data.isValid()
                        ? comum::Format(comum::DateSerial(data.year(), data.month(), data.day() + q.value(2).toInt()),
                                        QStringLiteral("dd-mm-yyyy"))
                        : QString(10, QLatin1Char(' '));
        l.Comprado = q.value(3).toDouble();
        l.Entregue = q.value(4).toDouble();
        total += EmMilionesimos(l.Comprado) - EmMilionesimos(l.Entregue);
        l.Reservado = double(total) / double(Milhao);
        linhas << l;
    }
    return linhas;
}

} // namespace vendas
