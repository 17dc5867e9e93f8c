#pragma once
// Unit factors of the whole suite: how many litres one unit of sale holds, and the price per kg of
// a product sold by the piece. The products, sales and production programs use these; none keeps
// a table of its own.
#include <QString>
#include <QVariant>
#include <optional>

namespace comum {
class BancoDados;
}

namespace tracos {

// Litres in one unit named `nomeUnidade` of a material of apparent mass `aparente` (kg/l):
// "litro" and "l" 1, "kg" 1 / apparent, "m3" 1000, "ton" 1000 / apparent. The name is compared
// exactly, letter case included. None for any other name, and for "kg" or "ton" when the apparent
// mass is empty (Null) or 0.
std::optional<double> LitrosPorUnidade(const QString& nomeUnidade, const QVariant& aparente);
// The same from a unit code (`Produtos.Unidade`): none when no `Unidades` row has that code.
std::optional<double> LitrosPorUnidade(comum::BancoDados& banco, const QVariant& codigoUnidade,
                                       const QVariant& aparente);

// Price per kg of a product priced per piece of `peso` kg; none when the weight is empty or 0.
std::optional<double> PrecoPorKg(double precoPeca, const QVariant& peso);

} // namespace tracos
