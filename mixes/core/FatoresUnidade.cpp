/*
 * Converts units of sale to litres and piece prices to prices per kg. The overload taking a unit
 * code reads the unit's name from the database and passes it to the overload taking a name. An
 * empty result means the factor cannot be known, and callers must test for it before using the
 * value.
 */
#include "FatoresUnidade.h"
#include "core/BancoDados.h"

namespace tracos {

namespace {

// A Null or non-numeric apparent mass counts as missing, as does 0.
std::optional<double> massa(const QVariant& aparente) {
    if (!aparente.isValid() || aparente.isNull()) return std::nullopt;
    bool ok = false;
    const double v = aparente.toDouble(&ok);
    // Zero is turned away here because both users of this function divide by the result.
    if (!ok || v == 0) return std::nullopt;
    return v;
}

} // namespace

std::optional<double> LitrosPorUnidade(const QString& nomeUnidade, const QVariant& aparente) {
    if (nomeUnidade == QLatin1String("litro") || nomeUnidade == QLatin1String("l")) return 1.0;
    if (nomeUnidade == QLatin1String("m3")) return 1000.0;
    const bool kg = nomeUnidade == QLatin1String("kg");
    if (!kg && nomeUnidade != QLatin1String("ton")) return std::nullopt;
    const auto m = massa(aparente);
    if (!m) return std::nullopt;
    // For an apparent mass of 1.25 kg/l, one kg gives 1 / 1.25 = 0.8 litres and one ton gives 800.
    return (kg ? 1.0 : 1000.0) / *m;
}

std::optional<double> LitrosPorUnidade(comum::BancoDados& banco, const QVariant& codigoUnidade,
                                       const QVariant& aparente) {
    if (!codigoUnidade.isValid() || codigoUnidade.isNull()) return std::nullopt;
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT NomeUnidade FROM Unidades WHERE CodigoUnidade = ?"), {codigoUnidade});
    if (!q.next()) return std::nullopt;
    return LitrosPorUnidade(q.value(0).toString(), aparente);
}

std::optional<double> PrecoPorKg(double precoPeca, const QVariant& peso) {
    const auto p = massa(peso);
    if (!p) return std::nullopt;
    // A piece priced 6.00 that weighs 2.5 kg costs 2.40 per kg.
    return precoPeca / *p;
}

} // namespace tracos
