#include "ContasProducao.h"
#include "MovimentoEstoque.h"
#include "core/BancoDados.h"
#include "core/VB.h"
#include "products/core/ArvoreComposicao.h"
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace producao {

namespace {

ValorConta Calculado(double valor, const QString& formato) {
    return {true, valor, comum::Format(valor, formato)};
}

// A field's value as the tab shows it: the ratios divide the shown figures.
double Mostrado(const ValorConta& campo) {
    return comum::NumeroBR(campo.Texto);
}

// Recorded against predicted, in percent. The sign is taken from the shown figure, so a recorded
// consumption equal to the prediction reads 0,00 in blue whatever the last bits of the sum.
DesvioConta Desvio(double registrado, double previsto) {
    DesvioConta d;
    if (registrado == 0 || previsto == 0) return d;
    const double desvio = (registrado / previsto - 1) * 100;
    static_cast<ValorConta&>(d) = Calculado(std::abs(desvio), QStringLiteral("##,##0.00"));
    d.Maior = comum::NumeroBR(comum::Format(desvio, QStringLiteral("##,##0.00"))) > 0;
    return d;
}

ValorConta Razao(double a, double b) {
    if (a == 0 || b == 0) return {};
    return Calculado(a / b, QStringLiteral("##,##0.00"));
}

vendas::AvisosReserva SemRepetir(const vendas::AvisosReserva& avisos) {
    vendas::AvisosReserva r;
    for (const auto& aviso : avisos)
        if (!r.contains(aviso)) r << aviso;
    return r;
}

} // namespace

ContasRelatorio FazendoContas(comum::BancoDados& banco, const QList<ItemProduzido>& itens,
                              const ConsumoRegistrado& registrado) {
    SomaConsumo soma(banco);
    for (const ItemProduzido& item : itens)
        if (item.Quantidade != 0) soma.SomandoConsumo(item.CodigoProduto, item.Quantidade);

    ContasRelatorio c;
    c.CimentoPrevisto = Calculado(soma.SomaCimento, QStringLiteral("##,##0.0"));
    c.AcoPrevisto = Calculado(soma.SomaFerragem, QStringLiteral("##,##0.0"));
    c.ConcretoPrevisto = Calculado(soma.SomaVolume, QStringLiteral("##,##0.000"));
    c.DesvioCimento = Desvio(registrado.ConsumoCimento, soma.SomaCimento);
    c.DesvioAco = Desvio(registrado.ConsumoFerragem, soma.SomaFerragem);
    const double aco = Mostrado(c.AcoPrevisto);
    const double concreto = Mostrado(c.ConcretoPrevisto);
    c.ConcretoPorHomem = Razao(concreto, registrado.HomemConcreto);
    c.ArmaduraPorHomem = Razao(aco, registrado.HomemFerragem);
    c.ConcretoArmadoPorHomem = Razao(concreto, registrado.HomemConcreto + registrado.HomemFerragem);
    c.Avisos = soma.Avisos;
    return c;
}

DadosVedididu GrafVedididuPeriodo(comum::BancoDados& banco, const QDate& inicio, const QDate& fim) {
    DadosVedididu d;
    // Lines summed per day and product first: the totals grow in proportion to the quantity, so
    // a year of reports walks each product once a day instead of once a line.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT substr(o.DataEmissao, 1, 10) AS Dia, v.CodigoProduto, SUM(v.QdeVedididu) "
                       "FROM VendaOrdemProd o INNER JOIN VendaVedididu v ON v.NumRelatorio = o.NumRelatorio "
                       "WHERE o.DataEmissao >= ? AND o.DataEmissao < ? "
                       "GROUP BY Dia, v.CodigoProduto ORDER BY Dia, v.CodigoProduto"),
        {comum::DataParaBanco(inicio), comum::DataParaBanco(fim.addDays(1))});
    struct Linha {
        QString dia;
        qint64 produto;
        double quantidade;
    };
    QList<Linha> linhas;
    while (q.next())
        linhas.append({q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toDouble()});
    q.finish();
    if (linhas.isEmpty()) return d;

    const produtos::GrafoComposicao grafo(banco);
    SomaConsumo soma(banco, grafo);
    auto fechaDia = [&](const QString& dia) {
        if (soma.SomaVolume != 0) {
            const QDate data = QDate::fromString(dia, Qt::ISODate);
            d.DiasVedididu.append({data, comum::Format(data, QStringLiteral("Short Date")), soma.SomaVolume});
        }
        d.TotalPeriodo += soma.SomaVolume;
        soma.SomaVolume = soma.SomaCimento = soma.SomaFerragem = 0;
    };
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (linhas[i].quantidade != 0) soma.SomandoConsumo(linhas[i].produto, linhas[i].quantidade);
        if (i + 1 == linhas.size() || linhas[i + 1].dia != linhas[i].dia) fechaDia(linhas[i].dia);
    }
    d.Avisos = SemRepetir(soma.Avisos);
    return d;
}

} // namespace producao
