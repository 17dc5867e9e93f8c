/*
 * Prices the stored mixes in one run: the product table is loaded into a map, each Deviro row is
 * joined to copies of the inputs it uses, and Total adds up its terms. A term that cannot be
 * computed throws Falha, which CustoPorM3 turns into an empty result with a reason, so one bad mix
 * does not stop the others. CustoM3 then writes either the new costs or the pending mark for each
 * row, within one transaction.
 */
#include "CustoTraco.h"
#include "Precos.h"
#include "core/BancoDados.h"
#include "core/Moeda.h"
#include "core/Transacao.h"
#include "mixes/core/FatoresUnidade.h"
#include <QSqlQuery>
#include <cmath>
#include <unordered_map>

namespace produtos {

namespace {

// Null becomes 0, which makes the term functions return before they look for a divisor.
double Quantidade(const QVariant& v) {
    return v.isNull() ? 0 : v.toDouble();
}

// An apparent mass that can multiply or divide: stored and not zero.
std::optional<double> Massa(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    // Text that is not a number converts to 0 and so is refused like a stored zero.
    const double m = v.toDouble();
    if (m == 0 || !std::isfinite(m)) return std::nullopt;
    return m;
}

// Carries the reason out of the nested term functions; CustoPorM3 catches it, so it does not reach
// CustoM3.
struct Falha {
    QString motivo;
};

// The price of one litre of an aggregate sold by its unit; throws Falha without a factor.
double PrecoPorLitro(const InsumoCusto& i, const QVariant& aparente, const QString& agregado) {
    if (!i.temUnidade) throw Falha{QStringLiteral("%1 não tem unidade").arg(i.nome)};
    const auto fator = tracos::LitrosPorUnidade(i.unidade, aparente);
    if (!fator) {
        // Asks again with an apparent mass of 1 to tell the two causes apart: if a factor now
        // comes back, the unit is known and the aggregate's mass was the problem; if not, the unit
        // itself has no factor.
        if (tracos::LitrosPorUnidade(i.unidade, 1.0))
            throw Falha{QStringLiteral("falta a massa unitária aparente do agregado %1").arg(agregado)};
        throw Falha{QStringLiteral("a unidade \"%1\" de %2 não tem fator").arg(i.unidade, i.nome)};
    }
    // The caller has already checked that there is a price. A unit of 1000 litres at 80.00 gives
    // 0.08 per litre.
    return *i.preco / *fator;
}

// Term of an aggregate: litres per m3 in a volume mix, kg per m3 turned into litres in a mass mix.
double TermoAgregado(const TracoCusto& t, const std::optional<InsumoCusto>& i, const QVariant& qtd,
                     const QVariant& aparente, const QString& agregado) {
    const double q = Quantidade(qtd);
    // This test has to come before the price per litre: a sand the mix does not use must not fail
    // the mix because its unit or mass is missing.
    if (!i || !i->preco || q == 0) return 0;
    const double porLitro = PrecoPorLitro(*i, aparente, agregado);
    if (t.volumetrico) return porLitro * q;
    const auto m = Massa(aparente);
    if (!m) throw Falha{QStringLiteral("falta a massa unitária aparente do agregado %1").arg(agregado)};
    // Kilograms divided by kilograms per litre give litres: 650 kg at 1.3 are 500 litres, which at
    // 0.10 per litre cost 50.00.
    return porLitro * q / *m;
}

// Admixtures and labour go without unit conversion, so the quantity in the mix must be in the same
// unit as the product's price.
double TermoSimples(const std::optional<InsumoCusto>& i, const QVariant& qtd) {
    const double q = Quantidade(qtd);
    if (!i || !i->preco || q == 0) return 0;
    return *i->preco * q;
}

// Throws Falha at the first term that lacks a divisor, so the reason reported is that of the first
// problem in term order. Both sands share the mass AparMiu and both gravels share AparGra.
double Total(const TracoCusto& t) {
    double termos[8] = {};
    const double cimento = Quantidade(t.Cimento);
    if (t.cimento && t.cimento->preco && cimento != 0) {
        const auto porKg = tracos::PrecoPorKg(*t.cimento->preco, t.cimento->peso);
        if (!porKg) throw Falha{QStringLiteral("o cimento %1 não tem peso").arg(t.cimento->nome)};
        if (t.volumetrico) {
            const auto m = Massa(t.AparCim);
            if (!m) throw Falha{QStringLiteral("falta a massa unitária aparente do cimento")};
            // In a volume mix the cement quantity is in litres, so the mass turns it into
            // kilograms before pricing: 300 litres at 1.2 are 360 kg.
            termos[0] = *porKg * cimento * *m;
        } else {
            termos[0] = *porKg * cimento;
        }
    }
    const QString miudo = QStringLiteral("miúdo"), graudo = QStringLiteral("graúdo");
    termos[1] = TermoAgregado(t, t.areiaFina, t.AreiaFina, t.AparMiu, miudo);
    termos[2] = TermoAgregado(t, t.areiaGrossa, t.AreiaGrossa, t.AparMiu, miudo);
    termos[3] = TermoAgregado(t, t.graudo1, t.Graudo1, t.AparGra, graudo);
    termos[4] = TermoAgregado(t, t.graudo2, t.Graudo2, t.AparGra, graudo);
    termos[5] = TermoSimples(t.aditivo1, t.AditivoQde1);
    termos[6] = TermoSimples(t.aditivo2, t.AditivoQde2);
    termos[7] = TermoSimples(t.maoDeObra, t.MaodeObra);
    double total = 0;
    // Floating-point sums can change in the last digits with the order of the terms, so keep the
    // slots in this order.
    for (double termo : termos)
        total += termo;
    return total;
}

QString NomeDoTraco(const TracoCusto& t) {
    return QStringLiteral("Traço %1, variante %2").arg(t.NomeTraco.trimmed()).arg(t.TracoVariante);
}

// The inputs by code, with their unit names, read once.
std::unordered_map<qint64, InsumoCusto> LeInsumos(comum::BancoDados& banco) {
    std::unordered_map<qint64, InsumoCusto> r;
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT p.CodigoProduto, p.NomeProduto, p.PrecoCustoComPerda, p.Peso, u.CodigoUnidade, "
                       "u.NomeUnidade FROM Produtos p LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade"));
    while (q.next()) {
        InsumoCusto i;
        i.nome = q.value(1).toString().trimmed();
        // A Null cost leaves the price empty and its term counts 0. A stored cost of 0 is still a
        // price, so its term goes on needing a weight, mass or unit factor.
        if (!q.value(2).isNull()) i.preco = comum::Moeda::doBanco(q.value(2)).paraDouble();
        i.peso = q.value(3);
        // Tested on the joined Unidades row, not on the product's own column, so a unit code that
        // matches no row counts as no unit.
        i.temUnidade = !q.value(4).isNull();
        i.unidade = q.value(5).toString();
        r.emplace(q.value(0).toLongLong(), std::move(i));
    }
    return r;
}

// With duplicate names the lowest product code wins. When no product has the name the result is 0,
// which acha turns into a missing input.
qint64 PrimeiroComNome(comum::BancoDados& banco, const char* nome) {
    return banco
        .valor(
            QStringLiteral("SELECT CodigoProduto FROM Produtos WHERE NomeProduto = ? ORDER BY CodigoProduto LIMIT 1"),
            {QString::fromUtf8(nome)})
        .toLongLong();
}

} // namespace

std::optional<double> CustoPorM3(const TracoCusto& traco, QString* motivo) {
    try {
        const double total = Total(traco);
        // Catches infinite and NaN totals as well as those too large to store. On success motivo
        // is left untouched, and CustoM3 relies on that when it tests whether the text is empty.
        if (!std::isfinite(total) || std::fabs(total) > LimiteMoeda)
            throw Falha{QStringLiteral("custo fora do limite")};
        return total;
    } catch (const Falha& f) {
        if (motivo) *motivo = f.motivo;
        return std::nullopt;
    }
}

ResultadoCustoM3 CustoM3(comum::BancoDados& banco, const QDate& hoje) {
    // Opened before the reads, so that inputs, mixes and updates belong to the same transaction.
    comum::Transacao transacao(banco);
    const auto insumos = LeInsumos(banco);
    // A Null code reads as 0 and gives no input, as does a code without a product; the mix is then
    // priced without that term.
    auto acha = [&insumos](qint64 codigo) -> std::optional<InsumoCusto> {
        if (codigo <= 0) return std::nullopt;
        auto it = insumos.find(codigo);
        if (it == insumos.end()) return std::nullopt;
        return it->second;
    };
    // The sands and the labour are the same products for all mixes, so they are looked up once,
    // outside the loop.
    const auto areiaFina = acha(PrimeiroComNome(banco, NomeAreiaFina));
    const auto areiaGrossa = acha(PrimeiroComNome(banco, NomeAreiaGrossa));
    const auto maoDeObra = acha(PrimeiroComNome(banco, NomeMaoDeObra));

    // The rows are collected first and the query ends with its block, so no read of Deviro is
    // still open when the loop below updates that table.
    std::vector<TracoCusto> tracos;
    {
        QSqlQuery q = banco.consulta(QStringLiteral(
            "SELECT Codigo, NomeTraco, TracoVariante, Volumetrico, AparCim, AparMiu, AparGra, Cimento, AreiaFina, "
            "AreiaGrossa, Graudo1, Graudo2, AditivoQde1, AditivoQde2, MaodeObra, Perda, TracoCimentoCod, "
            "TracoGraudoCod1, TracoGraudoCod2, TracoAditivoCod1, TracoAditivoCod2 FROM Deviro ORDER BY Codigo"));
        while (q.next()) {
            TracoCusto t;
            t.Codigo = q.value(0).toLongLong();
            t.NomeTraco = q.value(1).toString();
            t.TracoVariante = q.value(2).toInt();
            t.volumetrico = q.value(3).toInt() != 0;
            t.AparCim = q.value(4);
            t.AparMiu = q.value(5);
            t.AparGra = q.value(6);
            t.Cimento = q.value(7);
            t.AreiaFina = q.value(8);
            t.AreiaGrossa = q.value(9);
            t.Graudo1 = q.value(10);
            t.Graudo2 = q.value(11);
            t.AditivoQde1 = q.value(12);
            t.AditivoQde2 = q.value(13);
            t.MaodeObra = q.value(14);
            t.Perda = q.value(15).toDouble(); // an empty loss counts 0
            t.cimento = acha(q.value(16).toLongLong());
            t.graudo1 = acha(q.value(17).toLongLong());
            t.graudo2 = acha(q.value(18).toLongLong());
            t.aditivo1 = acha(q.value(19).toLongLong());
            t.aditivo2 = acha(q.value(20).toLongLong());
            t.areiaFina = areiaFina;
            t.areiaGrossa = areiaGrossa;
            t.maoDeObra = maoDeObra;
            tracos.push_back(std::move(t));
        }
    }

    ResultadoCustoM3 r;
    const QString sql = QStringLiteral("UPDATE Deviro SET PrecoCustoSemPerda = ?, PrecoCustoComPerda = ?, "
                                       "DataCotacao = ?, Atualizado = -1 WHERE Codigo = ?");
    for (const TracoCusto& t : tracos) {
        QString motivo;
        const auto total = CustoPorM3(t, &motivo);
        // The loss is a percentage on top of the unrounded total: 250 with a loss of 4 gives 260.
        const double comPerda = total ? *total * (1 + t.Perda / 100) : 0;
        // A total within the limit can still pass it once the loss is added; setting motivo here
        // sends the row to the refusal below.
        if (total && (!std::isfinite(comPerda) || std::fabs(comPerda) > LimiteMoeda))
            motivo = QStringLiteral("custo fora do limite");
        if (!total || !motivo.isEmpty()) {
            // Keeps its costs and date, left pending so the next run tries it again.
            banco.executa(QStringLiteral("UPDATE Deviro SET Atualizado = 0 WHERE Codigo = ?"), {t.Codigo});
            r.naoPrecificados << t.Codigo;
            r.motivos << QStringLiteral("%1: %2").arg(NomeDoTraco(t), motivo);
            continue;
        }
        banco.executa(sql, {comum::Moeda::deDouble(*total).paraBanco(), comum::Moeda::deDouble(comPerda).paraBanco(),
                            hoje, t.Codigo});
        ++r.precificados;
    }
    transacao.confirma();
    return r;
}

} // namespace produtos
