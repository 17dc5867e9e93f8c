#pragma once
// What a production line does to the stock, and the concrete, cement and steel it holds. Both walk
// the product with the catalog's composition walk (products/core), so a stored cycle is refused
// before anything moves or adds up.
//
// The stock movement runs inside the caller's save or delete transaction and never commits it;
// each call is all or nothing within it. Every row change is the stock engine's (sales/core), one
// UPDATE computed from the row as stored, so another PC's change between two of ours is kept.
// Messages met midway are returned, in order, for the caller to show once its transaction has
// ended (vendas::MostraAvisosReserva).
#include "sales/core/Reserva.h"
#include <QHash>
#include <QtGlobal>
#include <optional>

namespace comum {
class BancoDados;
}

namespace produtos {
class GrafoComposicao;
}

namespace producao {

// Records (Aplicando true) or takes back (false) Qde units of the product made on a production
// line; SemVenda when the line's fabrication order belongs to no sale. Per entry of the walk:
// - a product line (also a product whose line is missing), the made product or any component:
//   Fisico + q, and Reservado - q when SemVenda;
// - an input line inside the composition: Reservado - q and Fisico - q;
// - an input line as the made product: nothing but Disponivel rewritten;
// - a composite entry with a mix and concrete: its mix materials leave Fisico and Reservado first.
// Taking back makes exactly the opposite changes. Disponivel is rewritten on every row changed;
// SemDono follows Disponivel by the rule. A missing product: "Produto não encontrado", skipped, not expanded.
// Throws produtos::ErroComposicao (nothing moved; show it with produtos::MostraErroComposicao
// after rolling back) and comum::ErroBanco.
vendas::AvisosReserva MovimentandoEstoque(comum::BancoDados& banco, qint64 CodigoProduto, double Qde, bool Aplicando,
                                          bool SemVenda);

// The materials of Volume cubic metres of concrete of mix CodigoTraco (vendas::MateriaisDoTraco)
// leave Fisico and Reservado (Aplicando) or come back to both. No variant in use: "Traço não
// encontrado!" and nothing moves; a material without a unit factor or with a zero divisor is left
// out with a warning naming it. Throws comum::ErroBanco.
vendas::AvisosReserva MovimentandoTraco(comum::BancoDados& banco, qint64 CodigoTraco, double Volume, bool Aplicando);

// Running totals of the concrete (m3), cement (kg) and steel (kg) of produced items. The caller
// makes one per computation, calls SomandoConsumo per item and reads the totals. It reads the
// database only; product weights, lines and mixes are read once per object, so it lives within
// one command.
class SomaConsumo {
public:
    // Walks each item's current composition.
    explicit SomaConsumo(comum::BancoDados& banco);
    // Walks a graph read once, for a command over many items (the chart of a period).
    SomaConsumo(comum::BancoDados& banco, const produtos::GrafoComposicao& grafo);

    double SomaVolume = 0;
    double SomaCimento = 0;
    double SomaFerragem = 0;
    // "Traço não encontrado!" once per composite entry whose mix has no variant in use.
    vendas::AvisosReserva Avisos;

    // Adds Quantidade of the product over the same walk as the stock movement: steel for every
    // entry of line 3 (Peso × quantity), the mix of every composite entry with concrete. A missing
    // product adds nothing, silently. Throws produtos::ErroComposicao (the totals untouched) and
    // comum::ErroBanco.
    void SomandoConsumo(qint64 CodigoProduto, double Quantidade);
    // Cement and concrete of Volume m3 of the mix in use: both only when the mix asks for cement
    // and its cement product exists; the cement only when that product is of line 2.
    void SomandoTraco(qint64 CodigoTraco, double Volume);

private:
    struct Produto {
        qint64 CodigoLinha = 0;
        double Peso = 0;
    };
    struct Traco {
        bool Encontrado = false;
        double KgCimento = 0;        // per m3; 0 when the mix asks for none or has no cement product
        bool CimentoNaLinha = false; // its cement product is of the cement line
    };
    std::optional<Produto> produto(qint64 codigo);
    const Traco& traco(qint64 codigo);

    comum::BancoDados& banco_;
    const produtos::GrafoComposicao* grafo_ = nullptr;
    QHash<qint64, std::optional<Produto>> produtos_;
    QHash<qint64, Traco> tracos_;
};

} // namespace producao
