#pragma once
// The variant of a mix that is in use: among the `Deviro` rows that share a `CodigoTraco` (the
// variants of one mix), the one with `Plantao` true. Products point at the mix by its number, and
// the products window shows and searches the name of that variant.
#include "core/Moeda.h"
#include <QString>
#include <optional>

namespace comum {
class BancoDados;
}

namespace tracos {

struct VarianteEmUso {
    qint64 Codigo = 0; // the variant's own row (`Deviro.Codigo`)
    qint64 CodigoTraco = 0;
    QString NomeTraco;
    double Peso = 0; // Null reads as 0
    comum::Moeda PrecoCustoComPerda;
};

// The in-use variant of mix number n; none for n <= 0 or when no variant of it is in use.
std::optional<VarianteEmUso> TracoEmUso(comum::BancoDados& banco, qint64 codigoTraco);
// The first in-use variant with that name (compared as a value, case-insensitive as every text).
std::optional<VarianteEmUso> TracoEmUsoPorNome(comum::BancoDados& banco, const QString& nomeTraco);

// Condition on `Deviro` (unaliased) that keeps only variants in use: for queries that join it.
inline constexpr const char* CondicaoEmUso = "Deviro.Plantao <> 0";

} // namespace tracos
