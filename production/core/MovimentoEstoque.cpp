/*
 * Turns a product's composition walk into stock changes or into totals of concrete, cement and
 * steel. MovimentandoEstoque expands the tree, then passes each found entry's own change to the
 * stock engine and, for entries carrying concrete, the mix materials through MudandoMateriais,
 * which MovimentandoTraco also uses directly. SomaConsumo makes a similar walk but only adds up,
 * keeping the products and mixes it has read in two hashes. Missing products and mixes don't stop
 * either walk, and warnings gather in a list.
 */
#include "MovimentoEstoque.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "mixes/core/TracoEmUso.h"
#include "products/core/ArvoreComposicao.h"
#include <QSqlQuery>
#include <QString>

namespace producao {

namespace {

// The lines a new database creates as "Cimentos" and "Ferragens"; the totals know them by code.
constexpr qint64 LinhaCimento = 2, LinhaFerragem = 3;

vendas::AvisoReserva ProdutoNaoEncontrado() {
    return {QStringLiteral("Produto não encontrado"), QStringLiteral("Produto não encontrado"),
            comum::vb::OKOnly | comum::vb::Information};
}

void MudandoMateriais(comum::BancoDados& banco, vendas::MudancasEstoque& mudancas, qint64 CodigoTraco, double Volume,
                      bool Aplicando, vendas::AvisosReserva& avisos) {
    const vendas::MateriaisTraco m = vendas::MateriaisDoTraco(
        banco, CodigoTraco, Volume, Aplicando ? QStringLiteral("baixado") : QStringLiteral("devolvido"));
    // Materials run opposite to the made product: a material quantity of 600 passes -600 to both
    // Fisico and Reservado when applying, and +600 to both when taking back.
    const double sinal = Aplicando ? -1 : 1;
    for (const vendas::MaterialTraco& x : m.Materiais)
        mudancas.Muda(x.CodigoProduto, sinal * x.Quantidade, sinal * x.Quantidade);
    avisos += m.Avisos;
}

} // namespace

vendas::AvisosReserva MovimentandoEstoque(comum::BancoDados& banco, qint64 CodigoProduto, double Qde, bool Aplicando,
                                          bool SemVenda) {
    comum::Transacao guarda(banco);
    // The whole tree is read and checked for cycles before the first row changes.
    const produtos::Expansao arvore = produtos::ExpandeComposicao(banco, CodigoProduto, Qde);
    vendas::MudancasEstoque mudancas(banco);
    vendas::AvisosReserva avisos;
    const double sinal = Aplicando ? 1 : -1;
    for (size_t i = 0; i < arvore.size(); ++i) {
        const produtos::EntradaExpansao& e = arvore[i];
        if (!e.Encontrado) {
            avisos.append(ProdutoNaoEncontrado());
            continue;
        }
        // Applying 10 units with SemVenda gives the made product Fisico +10 and Reservado -10,
        // while a component input with expanded quantity 40 gets -40 on both. Taking back flips q,
        // and with it each of these signs.
        const double q = sinal * e.Quantidade;
        // The unsigned e.Quantidade goes in because MudandoMateriais picks the direction from
        // Aplicando; passing q would reverse it twice. The division gives cubic metres: 10 units
        // with Volume 250 make 2.5.
        if (e.Composto && e.CodigoTraco > 0 && e.Quantidade * e.Volume != 0)
            MudandoMateriais(banco, mudancas, e.CodigoTraco, e.Quantidade * e.Volume / 1000, Aplicando, avisos);
        if (!e.Insumo)
            mudancas.Muda(e.CodigoProduto, q, SemVenda ? -q : 0);
        else if (i == 0)
            mudancas.Muda(e.CodigoProduto, 0, 0); // an input made on an order moves nothing of its own
        else
            mudancas.Muda(e.CodigoProduto, -q, -q);
    }
    guarda.confirma();
    return avisos;
}

vendas::AvisosReserva MovimentandoTraco(comum::BancoDados& banco, qint64 CodigoTraco, double Volume, bool Aplicando) {
    comum::Transacao guarda(banco);
    vendas::MudancasEstoque mudancas(banco);
    vendas::AvisosReserva avisos;
    MudandoMateriais(banco, mudancas, CodigoTraco, Volume, Aplicando, avisos);
    guarda.confirma();
    return avisos;
}

SomaConsumo::SomaConsumo(comum::BancoDados& banco) : banco_(banco) {}

SomaConsumo::SomaConsumo(comum::BancoDados& banco, const produtos::GrafoComposicao& grafo)
    : banco_(banco), grafo_(&grafo) {}

std::optional<SomaConsumo::Produto> SomaConsumo::produto(qint64 codigo) {
    const auto achado = produtos_.constFind(codigo);
    if (achado != produtos_.constEnd()) return *achado;
    std::optional<Produto> p;
    QSqlQuery q =
        banco_.consulta(QStringLiteral("SELECT CodigoLinha, Peso FROM Produtos WHERE CodigoProduto = ?"), {codigo});
    if (q.next()) p = Produto{q.value(0).toLongLong(), q.value(1).toDouble()};
    // An absent product is stored too, as an empty optional, so meeting it again costs no second
    // query.
    produtos_.insert(codigo, p);
    return p;
}

const SomaConsumo::Traco& SomaConsumo::traco(qint64 codigo) {
    const auto achado = tracos_.constFind(codigo);
    if (achado != tracos_.constEnd()) return *achado;
    // The product conditions sit in the join's ON, so a variant without a cement product still
    // comes back, with null product columns. In the WHERE they would make it look like a mix not
    // found.
    Traco t;
    // The variant in use as mixes/core defines it, the first in table order, with its cement product.
    QSqlQuery q = banco_.consulta(
        QStringLiteral("SELECT Deviro.Volumetrico, Deviro.Cimento, Deviro.AparCim, p.CodigoProduto, p.CodigoLinha "
                       "FROM Deviro LEFT JOIN Produtos p ON p.CodigoProduto = Deviro.TracoCimentoCod "
                       "AND Deviro.TracoCimentoCod > 0 WHERE ") +
            QLatin1String(tracos::CondicaoEmUso) +
            QStringLiteral(" AND Deviro.CodigoTraco = ? ORDER BY Deviro.Codigo LIMIT 1"),
        {codigo});
    if (codigo > 0 && q.next()) {
        t.Encontrado = true;
        const double kg = vendas::KgCimentoPorM3(q.value(0), q.value(1).toDouble(), q.value(2).toDouble());
        // A mix without a cement product counts no concrete either.
        if (kg > 0 && !q.value(3).isNull()) {
            t.KgCimento = kg;
            t.CimentoNaLinha = q.value(4).toLongLong() == LinhaCimento;
        }
    }
    // The reference points into the hash, where a later insert may move entries, so a caller must
    // finish with it before looking up another mix.
    return *tracos_.insert(codigo, t);
}

void SomaConsumo::SomandoTraco(qint64 CodigoTraco, double Volume) {
    const Traco& t = traco(CodigoTraco);
    if (!t.Encontrado) {
        Avisos.append({QStringLiteral("Traço não encontrado!"), QStringLiteral("Traço não encontrado"),
                       comum::vb::OKOnly | comum::vb::Information});
        return;
    }
    if (t.KgCimento <= 0) return;
    // KgCimento is per cubic metre: 300 with Volume 2 adds 600 to SomaCimento and 2 to SomaVolume.
    // When the cement product is of another line, only the 2 is added.
    if (t.CimentoNaLinha) SomaCimento += t.KgCimento * Volume;
    SomaVolume += Volume;
}

void SomaConsumo::SomandoConsumo(qint64 CodigoProduto, double Quantidade) {
    // The whole walk is read (and a cycle refused) before anything is added.
    const produtos::Expansao arvore = grafo_ ? grafo_->Expande(CodigoProduto, Quantidade)
                                             : produtos::ExpandeComposicao(banco_, CodigoProduto, Quantidade);
    for (const produtos::EntradaExpansao& e : arvore) {
        if (!e.Encontrado) continue;
        const std::optional<Produto> p = produto(e.CodigoProduto);
        if (!p) continue; // gone since the graph was read
        if (e.Composto && e.CodigoTraco > 0 && e.Quantidade * e.Volume != 0)
            SomandoTraco(e.CodigoTraco, e.Quantidade * e.Volume / 1000);
        if (p->CodigoLinha == LinhaFerragem) SomaFerragem += p->Peso * e.Quantidade;
    }
}

} // namespace producao
