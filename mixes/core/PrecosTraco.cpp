/*
 * Works out the proportion texts and the cost of a mix from its working values and the product
 * prices. CalculandoPrecos parses the typed fields into the Trabalho and hands its quantities to
 * CustoDoMetro, which reads the prices, brings them to the unit of each quantity and adds them up.
 * An empty result means a price could not be converted or the sum overflowed, and then no cost is
 * given at all. MontandoProporcoes is separate and needs no database.
 */
#include "PrecosTraco.h"
#include "FatoresUnidade.h"
#include "Trabalho.h"
#include "core/BancoDados.h"
#include "core/Moeda.h"
#include "core/VB.h"
#include <QHash>
#include <cmath>
#include <initializer_list>

namespace tracos {

namespace {

// Cement is the leading 1 and each value adds one term. A single non-finite value empties the
// whole text, which troca takes as the sign to keep the old one.
QString termos(std::initializer_list<double> valores) {
    QString texto = QStringLiteral("1");
    for (double v : valores) {
        if (!std::isfinite(v)) return {};
        texto += QLatin1Char(':') + comum::Format(v, QStringLiteral("0.00"));
    }
    return texto;
}

// Keeps the old text when the new one could not be built (an overflow).
void troca(QString& alvo, const QString& novo) {
    if (!novo.isEmpty()) alvo = novo;
}

// TemUnidade is taken from the joined unit's code, so a unit row with an empty name is still told
// apart from a missing row.
struct Produto {
    QVariant Peso;
    QVariant Preco;  // PrecoCustoComPerda, Null when empty
    QString Unidade; // NomeUnidade; empty when the code has no Unidades row
    bool TemUnidade = false;
};

} // namespace

// Each text is rebuilt only when its divisor is above zero, otherwise it keeps its previous value.
// With Cimento 300, Areia 600, Graudo 900 and Agua 150 the mass terms are 1, 2, 3 and 0.5, and the
// aggregate ratio is 1 to 5.
void MontandoProporcoes(Trabalho& t) {
    if (t.Cimento > 0) troca(t.PropMassa, termos({t.Areia / t.Cimento, t.Graudo / t.Cimento, t.Agua / t.Cimento}));
    if (t.CimentoLitros > 0)
        troca(t.PropVolume, termos({t.AreiaLitros / t.CimentoLitros, t.GraudoLitros / t.CimentoLitros,
                                    t.AguaAdic / t.CimentoLitros}));
    if (t.Cimento > 0) troca(t.RelAgregCimento, termos({(t.Areia + t.Graudo) / t.Cimento}));
}

// The densities and the moisture are written into `t` before the prices are looked up, so they
// change even when no cost comes back. PrecoCustoSemPerda changes only on success; the cost with
// losses is returned, not stored.
std::optional<double> CalculandoPrecos(comum::BancoDados& banco, Trabalho& t, const CamposPreco& campos) {
    t.EspeAgregados = 2.65;
    // The pointers follow the order of campos.Massas; swapping two would put a typed value in the
    // wrong field without any error.
    double* massas[] = {&t.EspeCim, &t.AparCim, &t.EspeMiu, &t.AparMiu, &t.EspeGra, &t.AparGra};
    for (int i = 0; i < 6; ++i)
        *massas[i] = NumeroDigitado(campos.Massas[i]);
    // Typed as a percentage, kept as a fraction: 6 becomes 0.06.
    t.UmidadeAreia = NumeroDigitado(campos.Massas[6]) / 100;
    // The order must match `unitario` in CustoDoMetro: cement by mass, the sands and gravels in
    // litres, then the admixtures and labour.
    const auto custo = CustoDoMetro(banco, campos,
                                    {t.Cimento, t.AreiaFinaLitros, t.AreiaGrossaLitros, t.Graudo1Litros,
                                     t.Graudo2Litros, t.AditivoQde1, t.AditivoQde2, t.MaodeObra},
                                    NumeroDigitado(campos.Perdas));
    if (!custo) return std::nullopt;
    t.PrecoCustoSemPerda = custo->semPerda;
    return custo->comPerda;
}

std::optional<CustoMetro> CustoDoMetro(comum::BancoDados& banco, const CamposPreco& campos,
                                       const std::array<double, 8>& quantidade, double perda) {
    const double aparMiu = NumeroDigitado(campos.Massas[3]);
    const double aparGra = NumeroDigitado(campos.Massas[5]);
    const QString cimento = campos.Cimento.trimmed();
    const QString pedra1 = campos.Pedra1.trimmed();
    const QString pedra2 = campos.Pedra2.trimmed();
    const QString aditivo1 = campos.Aditivo1.trimmed();
    const QString aditivo2 = campos.Aditivo2.trimmed();
    const QString areiaFina = QStringLiteral("Areia Fina");
    const QString areiaGrossa = QStringLiteral("Areia Grossa");
    const QString maoDeObra = QStringLiteral("Mão-de-Obra");

    // One query for the eight names; the first row of a name in table order wins, as a find would.
    // Names compare as the database compares text, so the map keys are case-folded the same way.
    QHash<QString, Produto> achados;
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT p.NomeProduto, p.Peso, p.PrecoCustoComPerda, u.NomeUnidade, u.CodigoUnidade "
                       "FROM Produtos p LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade "
                       "WHERE p.NomeProduto IN (?, ?, ?, ?, ?, ?, ?, ?) ORDER BY p.CodigoProduto"),
        {cimento, areiaFina, areiaGrossa, pedra1, pedra2, aditivo1, aditivo2, maoDeObra});
    while (q.next()) {
        const QString chave = q.value(0).toString().toCaseFolded();
        if (achados.contains(chave)) continue;
        achados.insert(chave, {q.value(1), q.value(2), q.value(3).toString(), !q.value(4).isNull()});
    }
    // A blank name never matches, so an unused material adds nothing. The returned pointer points
    // into `achados`, which must not be changed after the loop above.
    auto acha = [&](const QString& nome) -> const Produto* {
        if (nome.isEmpty()) return nullptr;
        auto it = achados.constFind(nome.toCaseFolded());
        return it == achados.constEnd() ? nullptr : &*it;
    };
    auto preco = [](const Produto& p) { return comum::Moeda::doBanco(p.Preco).paraDouble(); };
    // Tells a missing price from a stored zero, because a missing one skips the unit conversion
    // and so cannot make it fail.
    auto temPreco = [](const Produto& p) { return p.Preco.isValid() && !p.Preco.isNull(); };

    // Starts at zero so that a product not found, or one without a price, adds nothing instead of
    // stopping the calculation.
    std::array<double, 8> unitario{};
    if (const Produto* p = acha(cimento); p && temPreco(*p)) {
        const auto porKg = PrecoPorKg(preco(*p), p->Peso);
        if (!porKg) return std::nullopt;
        unitario[0] = *porKg;
    }
    // Per litre: the price over the litres in one unit of sale.
    auto porLitro = [&](const Produto* p, double aparente, double& alvo) {
        // True with `alvo` left at zero means nothing to charge; false means a price exists but
        // its unit gives no litres, which ends the whole calculation. A price of 140 for a unit of
        // 1000 litres gives 0.14.
        if (!p || !temPreco(*p)) return true;
        const auto fator = p->TemUnidade ? LitrosPorUnidade(p->Unidade, aparente) : std::nullopt;
        if (!fator) return false;
        alvo = preco(*p) / *fator;
        return true;
    };
    if (!porLitro(acha(areiaFina), aparMiu, unitario[1])) return std::nullopt;
    if (!porLitro(acha(areiaGrossa), aparMiu, unitario[2])) return std::nullopt;
    if (!porLitro(acha(pedra1), aparGra, unitario[3])) return std::nullopt;
    if (!porLitro(acha(pedra2), aparGra, unitario[4])) return std::nullopt;
    // Admixtures and labour take the stored price as it is, with no conversion, so their
    // quantities must be in the unit of sale.
    if (const Produto* p = acha(aditivo1); p && temPreco(*p)) unitario[5] = preco(*p);
    if (const Produto* p = acha(aditivo2); p && temPreco(*p)) unitario[6] = preco(*p);
    if (const Produto* p = acha(maoDeObra); p && temPreco(*p)) unitario[7] = preco(*p);

    double soma = 0;
    for (int i = 0; i < 8; ++i)
        soma += unitario[i] * quantidade[size_t(i)];
    // Losses are a percentage on top of the sum: 200 with 5 gives 210.
    const double comPerda = soma * (1 + perda / 100);
    if (!std::isfinite(soma) || !std::isfinite(comPerda)) return std::nullopt;
    return CustoMetro{soma, comPerda};
}

} // namespace tracos
