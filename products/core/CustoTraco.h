#pragma once
// The cost of a cubic metre of every stored mix variant (`Deviro`), in use or not, from the
// current input costs: cement by its product code and weight, the two sands and the labour by the
// first product of their fixed names, the gravels and admixtures by their codes; the unit factors
// are the mix program's (tracos::LitrosPorUnidade, tracos::PrecoPorKg).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace comum {
class BancoDados;
}

namespace produtos {

// The fixed product names the costing looks up.
inline constexpr const char* NomeAreiaFina = "Areia Fina";
inline constexpr const char* NomeAreiaGrossa = "Areia Grossa";
inline constexpr const char* NomeMaoDeObra = "Mão-de-Obra";

// One input as the costing sees it.
struct InsumoCusto {
    std::optional<double> preco; // PrecoCustoComPerda; none when empty
    QVariant peso;               // Peso as stored (Null when empty)
    QString unidade;             // NomeUnidade of its unit; empty when it has none
    bool temUnidade = false;     // Unidade points at a Unidades row
    QString nome;
};

// One Deviro row's inputs to the cost: the per-m3 quantities and masses as stored (Null when
// empty) and the products its terms take (none when missing).
struct TracoCusto {
    qint64 Codigo = 0;
    QString NomeTraco;
    int TracoVariante = 0;
    bool volumetrico = false; // Volumetrico other than 0
    QVariant AparCim, AparMiu, AparGra;
    QVariant Cimento, AreiaFina, AreiaGrossa, Graudo1, Graudo2, AditivoQde1, AditivoQde2, MaodeObra;
    double Perda = 0;
    std::optional<InsumoCusto> cimento, areiaFina, areiaGrossa, graudo1, graudo2, aditivo1, aditivo2, maoDeObra;
};

// The cost of one m3 without loss: the eight terms summed in order. Empty quantities count 0 and a
// term of quantity 0 counts 0 whatever its divisor; a missing or unpriced input adds nothing. None,
// with the reason in `motivo` (Portuguese, for the user), when a priced input with a quantity has
// no usable divisor: the cement's weight, an apparent mass, a unit factor.
std::optional<double> CustoPorM3(const TracoCusto& traco, QString* motivo = nullptr);

struct ResultadoCustoM3 {
    int precificados = 0;
    QList<qint64> naoPrecificados; // Deviro.Codigo of the rows that kept their previous costs
    QStringList motivos;           // one text per row above: the mix, its variant and why
};

// Prices every Deviro row: PrecoCustoSemPerda (the total rounded by the column),
// PrecoCustoComPerda (from the unrounded total and the row's own loss, an empty loss counting 0),
// DataCotacao = hoje, Atualizado True. A row that cannot be priced keeps its costs and date and is
// marked not updated (Atualizado False).
// Runs inside the caller's transaction when there is one, else in its own. Throws comum::ErroBanco.
ResultadoCustoM3 CustoM3(comum::BancoDados& banco, const QDate& hoje = QDate::currentDate());

} // namespace produtos
