#pragma once
// The stock reservation engine: every quantity an order or a stand-alone fabrication order commits
// or frees passes through here, down the product's composition (products/core's walk) and into the
// materials of the concrete mixes it carries (mixes/core's in-use variant and unit factors).
//
// Stock columns of Produtos: Fisico is on hand; Reservado is committed to open orders, for a
// component or material including what the products it goes into commit; Disponivel is the stored
// Fisico - Reservado (may be negative); SemDono, the free stock, is for a composite product the
// positive part of Disponivel, and 0 for any other. That one rule holds for every writer of the
// stock columns (this engine, the fabrication orders, production, the payables postings): each
// change goes through MudandoEstoque, which rewrites Disponivel and SemDono from the row's new
// values. An order owns its quantities through its reservation, so a fabrication order that serves
// part of them from stock takes nothing more out of the free stock, and its deletion gives nothing
// back: a stored SemDono lowered apart from Disponivel would be undone by the next change of the row.
// What it serves from stock does release the reservation of that part's components and mix
// materials, which nothing else would ever consume (ServindoDoEstoque).
//
// Each row change is one UPDATE computed from the row's stored values (MudandoEstoque), so another
// PC's change to the same row between two of ours is never lost. The functions run inside the
// caller's command transaction and never commit it; each call is all or nothing within it (a
// nested guard), so a refused walk or a database error leaves no row of that call changed.
//
// Messages met midway are not shown: they are returned, in the order met, for the caller to show
// once its transaction has ended (MostraAvisosReserva), so no message box waits inside a lock.
#include "products/core/EstoqueLivre.h"
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <unordered_map>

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

// The free stock of a row by the rule (the catalogue's, which every stock writer keeps).
using produtos::SemDonoPelaRegra;

// The one row change of the stock columns, for the engine and for production's and payables' own
// steps: Fisico and Reservado move by their deltas, Disponivel becomes the new Fisico - Reservado,
// SemDono follows it by the rule. One UPDATE computed from the row's stored values (Null counts as
// 0), so two PCs changing one row never lose each other's change; a zero DeltaFisico leaves Fisico
// unwritten, and both deltas 0 only set Disponivel and SemDono right.
// Runs in the caller's transaction. False when no product has that code. Throws comum::ErroBanco.
bool MudandoEstoque(comum::BancoDados& banco, qint64 CodigoProduto, double DeltaFisico, double DeltaReservado);

// The same row change for a walk over many rows: each of its statements is prepared once and run
// again for every row, which halves the cost of a long walk. Lives within one command; a failure
// throws comum::ErroBanco and the walk ends there.
class MudancasEstoque {
public:
    explicit MudancasEstoque(comum::BancoDados& banco) : banco_(banco) {}
    bool Muda(qint64 CodigoProduto, double DeltaFisico, double DeltaReservado);

private:
    comum::BancoDados& banco_;
    std::optional<QSqlQuery> preparadas_[2]; // by whether Fisico moves
};

// Flag false reserves Quantidade of the product and of everything in its composition tree (level
// by level, each entry's Reservado raised by its tree quantity; the mix materials of a composite
// product that carries concrete before the product itself); Flag true releases the same. A
// product that does not exist changes nothing and is not expanded: "Produto não encontrado".
// Throws produtos::ErroComposicao when the tree is circular or too large (nothing changed; the
// caller shows it with produtos::MostraErroComposicao after rolling back) and comum::ErroBanco.
AvisosReserva ReservandoEstoque(comum::BancoDados& banco, qint64 CodigoProduto, double Quantidade, bool Flag);

// Quantidade units of a product served from stock by a fabrication order are never made, and a
// delivery takes out only the product and its composite parts: Flag true releases the reservation
// the order's reservation holds on the rest of its tree (plain components, inputs, the mix
// materials of every composite entry); Flag false takes it again (the fabrication order deleted).
// Same messages and failures as ReservandoEstoque.
AvisosReserva ServindoDoEstoque(comum::BancoDados& banco, qint64 CodigoProduto, double Quantidade, bool Flag);

// Flag false adds Quantidade to both Fisico and Reservado of the product, when composite, and of
// every composite product of its tree at the tree's quantities (a deleted order's delivered part
// coming back); Flag true takes them out. Plain products and mix materials are passed over.
// Same messages and failures as ReservandoEstoque.
AvisosReserva ReservandoComposicao(comum::BancoDados& banco, qint64 CodigoProduto, double Quantidade, bool Flag);

// One material of a volume of concrete, in its product's own unit.
struct MaterialTraco {
    qint64 CodigoProduto = 0;
    QString NomeProduto;
    double Quantidade = 0;

    bool operator==(const MaterialTraco&) const = default;
};

struct MateriaisTraco {
    bool Encontrado = false; // the mix has a variant in use
    QList<MaterialTraco> Materiais;
    AvisosReserva Avisos;
};

// What Volume cubic metres of the in-use variant of mix CodigoTraco take: cement, fine sand, coarse
// sand, two coarse aggregates, two additives and labour, in that order, each that the variant asks
// for and whose product exists (labour on every call, even at 0; the sands and labour found by
// name). Only reads; reservation, release and production apply the list with their own row change,
// so they stay mirror images. No in-use variant: "Traço não encontrado!" and no material. A sand or
// aggregate whose unit is missing or has no litre factor, or a quantity that would divide by a zero
// or missing apparent mass or cement weight, is left out and named in a warning saying it was not
// `Feito` ("reservado", "liberado", ...). A material product that does not exist is left out in
// silence. Throws comum::ErroBanco.
MateriaisTraco MateriaisDoTraco(comum::BancoDados& banco, qint64 CodigoTraco, double Volume, const QString& Feito);

// MateriaisDoTraco for many volumes in one run (a period's explosion): each mix's variant and
// material products are read once, on first use; the figures are worked out as that function does.
// Keep it no longer than the transaction it reads in.
class MateriaisDosTracos {
public:
    explicit MateriaisDosTracos(comum::BancoDados& banco);
    ~MateriaisDosTracos();
    MateriaisDosTracos(const MateriaisDosTracos&) = delete;
    MateriaisDosTracos& operator=(const MateriaisDosTracos&) = delete;

    MateriaisTraco calcula(qint64 CodigoTraco, double Volume, const QString& Feito);

private:
    struct Lido;
    const Lido* le(qint64 CodigoTraco); // nullptr: no variant in use

    comum::BancoDados& banco_;
    std::unordered_map<qint64, std::unique_ptr<Lido>> lidos_;
};

// Kilograms of cement in one cubic metre of a variant: Cimento by mass (Volumetrico 0), Cimento
// litres times AparCim by volume (1 or 2), 0 for any other measure or none.
double KgCimentoPorM3(const QVariant& Volumetrico, double Cimento, double AparCim);

// Reserves (Flag false) or releases (true) the materials of MateriaisDoTraco on each product's
// Reservado and Disponivel (SemDono by the rule). Throws comum::ErroBanco.
AvisosReserva ReservandoMateriaisTraco(comum::BancoDados& banco, qint64 CodigoTraco, double Volume, bool Flag);

// Shows each collected message through the message service, in order.
void MostraAvisosReserva(const AvisosReserva& avisos);

} // namespace vendas
