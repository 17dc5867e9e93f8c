#pragma once
// The stock reservation engine: every quantity an order or a stand-alone fabrication order commits
// or frees passes through here, down the product's composition (products/core's walk) and into the
// materials of the concrete mixes it carries (mixes/core's in-use variant and unit factors).
//
// Stock columns of Produtos: Fisico is on hand; Reservado is committed to open orders, for a
// component or material including what the products it goes into commit; Disponivel is the stored
// Fisico - Reservado (may be negative); SemDono is, for a composite product, the positive part of
// Disponivel that no order owns, and 0 for any other. Every row this engine changes gets its
// Disponivel and SemDono rewritten (mix materials keep their SemDono).
//
// Each row change is one UPDATE computed from the row's stored values, so another PC's change to
// the same row between two of ours is never lost. The functions run inside the caller's command
// transaction and never commit it; each call is all or nothing within it (a nested guard), so a
// refused walk or a database error leaves no row of that call changed.
//
// Messages met midway are not shown: they are returned, in the order met, for the caller to show
// once its transaction has ended (MostraAvisosReserva), so no message box waits inside a lock.
#include <QList>
#include <QString>
#include <QtGlobal>

namespace comum {
class BancoDados;
}

namespace vendas {

struct AvisoReserva {
    QString texto;
    QString titulo;
    int estilo = 0; // as comum::vb::Estilo: OK button and icon

    bool operator==(const AvisoReserva&) const = default;
};
using AvisosReserva = QList<AvisoReserva>;

// Flag false reserves Quantidade of the product and of everything in its composition tree (level
// by level, each entry's Reservado raised by its tree quantity; the mix materials of a composite
// product that carries concrete before the product itself); Flag true releases the same. A
// product that does not exist changes nothing and is not expanded: "Produto não encontrado".
// Throws produtos::ErroComposicao when the tree is circular or too large (nothing changed; the
// caller shows it with produtos::MostraErroComposicao after rolling back) and comum::ErroBanco.
AvisosReserva ReservandoEstoque(comum::BancoDados& banco, qint64 CodigoProduto, double Quantidade, bool Flag);

// Flag false adds Quantidade to both Fisico and Reservado of the product, when composite, and of
// every composite product of its tree at the tree's quantities (a deleted order's delivered part
// coming back); Flag true takes them out. Plain products and mix materials are passed over.
// Same messages and failures as ReservandoEstoque.
AvisosReserva ReservandoComposicao(comum::BancoDados& banco, qint64 CodigoProduto, double Quantidade, bool Flag);

// Reserves (Flag false) or releases (true) the materials of the in-use variant of mix CodigoTraco
// for Volume cubic metres of concrete: cement, fine and coarse sand, two coarse aggregates, two
// additives and labour, each on its product's Reservado and Disponivel. No in-use variant: "Traço
// não encontrado!" and nothing changes. A material product that does not exist is skipped in
// silence; a sand or aggregate whose unit is missing or has no litre factor, or a quantity that
// would divide by a zero or missing apparent mass or cement weight, reserves nothing and is named
// in a warning. Throws comum::ErroBanco.
AvisosReserva ReservandoMateriaisTraco(comum::BancoDados& banco, qint64 CodigoTraco, double Volume, bool Flag);

// Shows each collected message through the message service, in order.
void MostraAvisosReserva(const AvisosReserva& avisos);

} // namespace vendas
