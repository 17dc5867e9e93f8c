#include "VolumesPorDia.h"
#include "MovimentoEstoque.h"
#include "core/BancoDados.h"
#include "core/VB.h"
#include "products/core/ArvoreComposicao.h"
#include <QHash>
#include <QSqlQuery>
#include <map>
#include <optional>

namespace producao {

namespace {

// The concrete of one unit of each product, and the warnings its walk met; walked once a product.
class VolumeUnitario {
public:
    explicit VolumeUnitario(comum::BancoDados& banco) : grafo_(banco), soma_(banco, grafo_) {}

    double volume(qint64 produto, vendas::AvisosReserva& avisos) {
        const auto achado = volumes_.constFind(produto);
        if (achado != volumes_.constEnd()) return *achado;
        soma_.SomaVolume = 0;
        const qsizetype antes = soma_.Avisos.size();
        soma_.SomandoConsumo(produto, 1);
        for (qsizetype i = antes; i < soma_.Avisos.size(); ++i)
            if (!avisos.contains(soma_.Avisos[i])) avisos.append(soma_.Avisos[i]);
        return *volumes_.insert(produto, soma_.SomaVolume);
    }

private:
    const produtos::GrafoComposicao grafo_;
    SomaConsumo soma_;
    QHash<qint64, double> volumes_;
};

} // namespace

DadosVedididu VolumesPorDia(comum::BancoDados& banco, const QDate& inicio, const QDate& fim) {
    DadosVedididu d;
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT o.DataEmissao, v.CodigoProduto, v.QdeVedididu "
                       "FROM VendaOrdemProd o INNER JOIN VendaVedididu v ON v.NumRelatorio = o.NumRelatorio "
                       "WHERE o.DataEmissao >= ? AND o.DataEmissao < ? ORDER BY o.DataEmissao"),
        {comum::DataParaBanco(inicio), comum::DataParaBanco(fim.addDays(1))});
    // The graph is read only when the period has lines.
    std::optional<VolumeUnitario> unitario;
    QString dia;                        // "yyyy-MM-dd" of the day being summed
    std::map<qint64, double> produtos; // that day's quantity per product, in product order
    const auto fechaDia = [&] {
        if (produtos.empty()) return;
        if (!unitario) unitario.emplace(banco);
        double volume = 0;
        for (const auto& [produto, quantidade] : produtos)
            if (quantidade != 0) volume += quantidade * unitario->volume(produto, d.Avisos);
        if (volume != 0) {
            const QDate data = QDate::fromString(dia, Qt::ISODate);
            d.DiasVedididu.append({data, comum::Format(data, QStringLiteral("Short Date")), volume});
        }
        d.TotalPeriodo += volume;
        produtos.clear();
    };
    while (q.next()) {
        // A report's date with a time still falls on its day.
        const QString esteDia = q.value(0).toString().left(10);
        if (esteDia != dia) {
            fechaDia();
            dia = esteDia;
        }
        produtos[q.value(1).toLongLong()] += q.value(2).toDouble();
    }
    fechaDia();
    return d;
}

} // namespace producao
