#include "GraficosRezove.h"
#include "core/BancoDados.h"
#include "core/VB.h"
#include <QHash>
#include <QSqlQuery>

namespace vendas {

namespace {

// The name a product line goes by in the charts: that of the line's first product in the sales
// window's product list (inputs last, then by line and product name); empty when the line has
// no product.
const QString NomeDaLinha = QStringLiteral(
    "(SELECT Linhas.NomeLinha FROM Produtos INNER JOIN Linhas ON Linhas.CodigoLinha = Produtos.CodigoLinha "
    "WHERE Produtos.CodigoLinha = g.Codigo "
    "ORDER BY Linhas.Insumo, Linhas.NomeLinha, Produtos.NomeProduto, Produtos.CodigoProduto LIMIT 1)");

// Orders of the period, by day: a stored date with a time still falls on its day.
const QString NoPeriodo = QStringLiteral("Venda.Venda <> 0 AND Venda.DataDocumento >= ? AND Venda.DataDocumento < ?");

QVariantList Periodo(const QDate& inicio, const QDate& fim) {
    return {comum::DataParaBanco(inicio), comum::DataParaBanco(fim.addDays(1))};
}

QString DataGrafico(const QDate& data) {
    return comum::Format(data, QStringLiteral("dd/mm/yyyy"));
}

// Rows of (label, sum as a double) in order; a sum that is 0 in currency gives no entry.
DadosGrafico Entradas(comum::BancoDados& banco, const QString& sql, const QVariantList& parametros) {
    DadosGrafico d;
    QSqlQuery q = banco.consulta(sql, parametros);
    while (q.next()) {
        const comum::Moeda valor = comum::Moeda::deDouble(q.value(1).toDouble());
        if (valor.zero()) continue;
        d.ItensGrafico.append({q.value(0).toString(), valor});
        d.TotalGrafico += valor;
    }
    return d;
}

// Per product line, in line code order, the sum of `valor` over the items `deOnde` joins and
// `condicao` keeps: the line's name and its sum, a zero sum giving no entry. The items are summed
// in one pass, a sum per line of the line table side by side, so they are not sorted by line
// first; when an item's line is not in that table (or the table is too long to sum side by
// side) they are grouped by line as they come.
DadosGrafico PorLinha(comum::BancoDados& banco, const QString& valor, const QString& deOnde, const QString& condicao,
                      const QVariantList& parametros) {
    QList<qint64> linhas;
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT CodigoLinha FROM Linhas ORDER BY CodigoLinha"));
        while (q.next())
            if (!q.value(0).isNull()) linhas << q.value(0).toLongLong();
    }
    const QString agrupado = QStringLiteral("SELECT ") + NomeDaLinha + QStringLiteral(", g.Soma FROM (SELECT ") +
                             QStringLiteral("VendaProdutos.CodigoSetor AS Codigo, SUM(") + valor +
                             QStringLiteral(") AS Soma ") + deOnde + QStringLiteral(" WHERE ") + condicao +
                             QStringLiteral(" GROUP BY VendaProdutos.CodigoSetor) AS g ORDER BY g.Codigo");
    constexpr int LadoALado = 64;
    if (linhas.isEmpty() || linhas.size() > LadoALado) return Entradas(banco, agrupado, parametros);

    QStringList somas, marcas;
    QVariantList valores;
    for (qint64 l : linhas) {
        somas << QStringLiteral("SUM(") + valor + QStringLiteral(") FILTER (WHERE VendaProdutos.CodigoSetor = ?)");
        marcas << QStringLiteral("?");
        valores << l;
    }
    QVariantList todos = valores;
    todos << valores << parametros;
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT ") + somas.join(QStringLiteral(", ")) +
                                     QStringLiteral(", COUNT(*) FILTER (WHERE VendaProdutos.CodigoSetor IS NULL OR "
                                                    "VendaProdutos.CodigoSetor NOT IN (") +
                                     marcas.join(QStringLiteral(", ")) + QStringLiteral(")) ") + deOnde +
                                     QStringLiteral(" WHERE ") + condicao,
                                 todos);
    q.next();
    if (q.value(int(linhas.size())).toLongLong() > 0) {
        q.finish();
        return Entradas(banco, agrupado, parametros);
    }
    QList<double> porLinha;
    for (int i = 0; i < linhas.size(); ++i)
        porLinha << q.value(i).toDouble();
    q.finish();
    QSqlQuery nomes = banco.consulta(QStringLiteral("SELECT g.Codigo, ") + NomeDaLinha +
                                     QStringLiteral(" FROM (SELECT CodigoLinha AS Codigo FROM Linhas) AS g"));
    QHash<qint64, QString> nome;
    while (nomes.next())
        nome.insert(nomes.value(0).toLongLong(), nomes.value(1).toString());
    DadosGrafico d;
    for (int i = 0; i < linhas.size(); ++i) {
        const comum::Moeda soma = comum::Moeda::deDouble(porLinha[i]);
        if (soma.zero()) continue;
        d.ItensGrafico.append({nome.value(linhas[i]), soma});
        d.TotalGrafico += soma;
    }
    return d;
}

// The first and last document dates of every quote, today's date for either when there is none.
void PeriodoDosOrcamentos(comum::BancoDados& banco, DadosGrafico& d, const QDate& hoje) {
    QSqlQuery datas =
        banco.consulta(QStringLiteral("SELECT MIN(DataDocumento), MAX(DataDocumento) FROM Venda WHERE Venda = 0"));
    datas.next();
    const QDate a = comum::DataDoBanco(datas.value(0));
    const QDate b = comum::DataDoBanco(datas.value(1));
    d.InicioPeriodo = DataGrafico(a.isValid() ? a : hoje);
    d.FimPeriodo = DataGrafico(b.isValid() ? b : hoje);
}

} // namespace

DadosGrafico GrafOrcamentoValor(comum::BancoDados& banco, int tipo, const QDate& hoje) {
    QString filtro;
    QVariantList parametros;
    switch (tipo) {
    case OrcamentosValidos:
        filtro = QStringLiteral(" AND Venda.Perdido = 0 AND Venda.DataValidade >= ?");
        parametros << comum::DataParaBanco(hoje);
        break;
    case OrcamentosVencidos:
        filtro = QStringLiteral(" AND Venda.Perdido = 0 AND Venda.DataValidade < ?");
        parametros << comum::DataParaBanco(hoje);
        break;
    case OrcamentosPerdidos:
        filtro = QStringLiteral(" AND Venda.Perdido <> 0");
        break;
    default:
        break;
    }
    DadosGrafico d;
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT Venda.Codigo, Clientes.Nome, Venda.ValorTotal "
                                      "FROM Venda INNER JOIN Clientes ON Venda.CodigoCliente = Clientes.Codigo "
                                      "WHERE Clientes.Tipo = 0 AND Venda.Venda = 0") +
                           filtro + QStringLiteral(" ORDER BY Venda.ValorTotal, Venda.DataDocumento, Venda.Codigo"),
                       parametros);
    while (q.next()) {
        const comum::Moeda valor = comum::Moeda::doBanco(q.value(2));
        d.Orcamentos.append({q.value(0).toLongLong(), q.value(1).toString(), valor});
        d.TotalGrafico += valor;
    }
    q.finish();
    PeriodoDosOrcamentos(banco, d, hoje);
    return d;
}

DadosGrafico GrafOrcamentoProduto(comum::BancoDados& banco) {
    // The quotes first, from the index of kinds, then only their items.
    return PorLinha(banco,
                    QStringLiteral("VendaProdutos.PrecoUnit * VendaProdutos.QdeComprada * "
                                   "(1 + IFNULL(Produtos.Imposto, 0) / 100.0)"),
                    QStringLiteral("FROM Venda CROSS JOIN VendaProdutos ON VendaProdutos.Codigo = Venda.Codigo "
                                   "LEFT JOIN Produtos ON Produtos.CodigoProduto = VendaProdutos.CodigoProduto"),
                    QStringLiteral("Venda.Venda = 0"), {});
}

DadosGrafico GrafRezoveVendedor(comum::BancoDados& banco, const QDate& inicio, const QDate& fim) {
    // Each order's items summed from the index of items, the orders taken by date: only the
    // orders, not every item, are then grouped by seller.
    DadosGrafico d = Entradas(
        banco,
        QStringLiteral("SELECT (SELECT Nome FROM Clientes WHERE Clientes.Codigo = g.Codigo AND Clientes.Tipo = 2 "
                       "ORDER BY Clientes.Codigo LIMIT 1), g.Soma "
                       "FROM (SELECT p.Codigo AS Codigo, SUM(p.Soma) AS Soma FROM (SELECT Venda.CodigoVendedor AS "
                       "Codigo, (SELECT SUM(VendaProdutos.PrecoUnit * VendaProdutos.QdeComprada) FROM VendaProdutos "
                       "WHERE VendaProdutos.Codigo = Venda.Codigo) AS Soma FROM Venda WHERE ") +
            NoPeriodo + QStringLiteral(") AS p GROUP BY p.Codigo) AS g ORDER BY g.Codigo"),
        Periodo(inicio, fim));
    d.InicioPeriodo = DataGrafico(inicio);
    d.FimPeriodo = DataGrafico(fim);
    return d;
}

DadosGrafico GrafRezoveProduto(comum::BancoDados& banco, const QDate& inicio, const QDate& fim) {
    DadosGrafico d = PorLinha(banco, QStringLiteral("VendaProdutos.PrecoUnit * VendaProdutos.QdeComprada"),
                              QStringLiteral("FROM Venda INNER JOIN VendaProdutos ON VendaProdutos.Codigo = "
                                             "Venda.Codigo"),
                              NoPeriodo, Periodo(inicio, fim));
    d.InicioPeriodo = DataGrafico(inicio);
    d.FimPeriodo = DataGrafico(fim);
    return d;
}

DadosGrafico GrafRezovePeriodo(comum::BancoDados& banco, const QDate& inicio, const QDate& fim) {
    DadosGrafico d;
    // Grouped by the stored date, which the date index gives in order, so the items are summed as
    // they come instead of sorted by day first; the times of one day (if any were stored) follow
    // each other and are added here.
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Venda.DataDocumento, "
                                                "SUM(VendaProdutos.PrecoUnit * VendaProdutos.QdeComprada) "
                                                "FROM Venda INNER JOIN VendaProdutos ON VendaProdutos.Codigo = "
                                                "Venda.Codigo WHERE ") +
                                     NoPeriodo +
                                     QStringLiteral(" GROUP BY Venda.DataDocumento ORDER BY Venda.DataDocumento"),
                                 Periodo(inicio, fim));
    QString dia;
    double soma = 0;
    const auto fechaDia = [&] {
        const comum::Moeda valor = comum::Moeda::deDouble(soma);
        const QDate data = comum::DataDoBanco(dia);
        if (!dia.isEmpty() && !valor.zero() && data.isValid()) {
            d.ItensGrafico.append({DataGrafico(data), valor});
            d.TotalGrafico += valor;
        }
        soma = 0;
    };
    while (q.next()) {
        const QString esteDia = q.value(0).toString().left(10);
        if (esteDia != dia) {
            fechaDia();
            dia = esteDia;
        }
        soma += q.value(1).toDouble();
    }
    fechaDia();
    d.InicioPeriodo = DataGrafico(inicio);
    d.FimPeriodo = DataGrafico(fim);
    return d;
}

DadosGrafico GrafEficienciaRezove(comum::BancoDados& banco, const QDate& hoje) {
    DadosGrafico d;
    // The totals per kind of document, from the index of kinds alone; the sums by kind are made
    // here. A document whose kind or lost mark is unset counts in the whole only.
    comum::Moeda todos, pedidos, abertos, perdidos;
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT Venda, Perdido, SUM(ValorTotal) FROM Venda GROUP BY Perdido, Venda"));
    while (q.next()) {
        const comum::Moeda soma = comum::Moeda::doBanco(q.value(2));
        todos += soma;
        if (q.value(0).isNull()) continue;
        if (q.value(0).toLongLong() != 0)
            pedidos += soma;
        else if (!q.value(1).isNull())
            (q.value(1).toLongLong() == 0 ? abertos : perdidos) += soma;
    }
    q.finish();
    PeriodoDosOrcamentos(banco, d, hoje);
    if (todos.zero()) return d;
    const struct {
        const char* legenda;
        comum::Moeda soma;
    } tipos[] = {{"Rezove", pedidos}, {"Orçamentos", abertos}, {"Rezove Perdidas", perdidos}};
    for (const auto& t : tipos)
        if (t.soma > comum::Moeda()) {
            d.ItensGrafico.append({QString::fromUtf8(t.legenda), t.soma});
            d.TotalGrafico += t.soma;
        }
    // Totals that only cancel out (negative ones) leave nothing to draw.
    d.Confirmado = !d.ItensGrafico.isEmpty();
    return d;
}

} // namespace vendas
