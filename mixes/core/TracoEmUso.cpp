/*
 * Finds a variant in Deviro whose Plantao is not zero, either by mix code or by mix name. Both
 * lookups pass their condition to one shared query and return its first row, or nothing when no
 * row matches.
 */
#include "TracoEmUso.h"
#include "core/BancoDados.h"

namespace tracos {

namespace {

// The condition is joined into the SQL text and must hold exactly one placeholder, which valor
// fills.
std::optional<VarianteEmUso> primeira(comum::BancoDados& banco, const QString& onde, const QVariant& valor) {
    // The first in table order, as a find on the whole table would stop.
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Codigo, CodigoTraco, NomeTraco, Peso, PrecoCustoComPerda "
                                                "FROM Deviro WHERE Plantao <> 0 AND ") +
                                     onde + QStringLiteral(" ORDER BY Codigo LIMIT 1"),
                                 {valor});
    if (!q.next()) return std::nullopt;
    VarianteEmUso v;
    // Read by position, so the order must follow the SELECT list.
    v.Codigo = q.value(0).toLongLong();
    v.CodigoTraco = q.value(1).toLongLong();
    v.NomeTraco = q.value(2).toString();
    v.Peso = q.value(3).toDouble();
    v.PrecoCustoComPerda = comum::Moeda::doBanco(q.value(4));
    return v;
}

} // namespace

std::optional<VarianteEmUso> TracoEmUso(comum::BancoDados& banco, qint64 codigoTraco) {
    // Codes of 0 or below find nothing and cost no query.
    if (codigoTraco <= 0) return std::nullopt;
    return primeira(banco, QStringLiteral("CodigoTraco = ?"), codigoTraco);
}

std::optional<VarianteEmUso> TracoEmUsoPorNome(comum::BancoDados& banco, const QString& nomeTraco) {
    return primeira(banco, QStringLiteral("NomeTraco = ?"), nomeTraco);
}

} // namespace tracos
