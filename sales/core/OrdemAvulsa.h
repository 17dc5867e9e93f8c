#pragma once
// The stand-alone fabrication orders: orders the factory issues for its own stock, a
// VendaOrdemFabrica row with Codigo 0 and its VendaFabricar rows (QdeReservar 0). Saving one
// reserves its items down their composition; deleting one releases them. A new order takes its
// number inside the save's transaction; the number shown while it is typed is only the proposal.
#include "Reserva.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace comum {
class BancoDados;
}

namespace vendas {

// One item of the order as the window edits it.
struct ItemAvulso {
    QString Tipo;        // "Insumo", "Produto", or empty when the product or its line is missing
    QString NomeProduto; // names as shown
    QString NomeLinha;
    QString NomeUnidade;
    double Quantidade = 0;    // 0: a removed line, neither written nor reserved
    qint64 CodigoProduto = 0; // the product it was shown or chosen with; 0 when none
    int Posicao = 0;          // its position in the item array (1..n)

    bool operator==(const ItemAvulso&) const = default;
};
// Positions 1..n; element 0 unused (index = Posicao).
using ItensAvulsos = QList<ItemAvulso>;

// Header of an open stand-alone order.
struct OrdemAvulsa {
    qint64 NumOrdem = 0;
    QString NumeroDocto; // may be empty when stored so
    QDate DataEmissao;
};

// The open stand-alone orders (Codigo 0, not produced), in NumOrdem order.
QList<OrdemAvulsa> OrdensAvulsasAbertas(comum::BancoDados& banco);

// The items of an order as stored, with current product, line and unit names; a product or line
// that is gone gives its not-found texts ("Produto não encontrado", "Linha não encontrada",
// "Unidade não encontrada") and a message in avisos. Element 0 is an empty item.
ItensAvulsos LeItensAvulsos(comum::BancoDados& banco, qint64 NumOrdem, AvisosReserva& avisos);

// The product of a line picked in the item entry, read now: its code and its unit name (empty when
// the unit is gone). NomeProduto is compared trimmed, as a value. Empty when no such product.
struct ProdutoAvulso {
    qint64 CodigoProduto = 0;
    QString NomeUnidade;
};
std::optional<ProdutoAvulso> ProdutoDaLinhaAvulso(comum::BancoDados& banco, const QString& NomeProduto,
                                                  qint64 CodigoLinha);

// Production recorded for the order number (VendaVedididu.NumeroDocto).
bool TemProducao(comum::BancoDados& banco, const QString& NumeroDocto);

// Product, line, unit name, quantity or product code differ at some position, or the sizes differ
// (the kind is not compared).
bool ItensMudaram(const ItensAvulsos& itens, const ItensAvulsos& guardados);

struct GravacaoAvulsa {
    enum Resultado { Gravada, Produzida, NaoEncontrada };
    Resultado resultado = Gravada;
    qint64 NumOrdem = 0;
    QString NumeroDocto; // the number taken (new) or kept
    AvisosReserva avisos;
};
// Saves the order in one transaction: NumOrdem 0 inserts a new order and takes the next "F"
// number; otherwise rewrites that order (refused when production was recorded meanwhile, or when
// another PC deleted it). Only when itens differ from guardados are the items rewritten: the rows
// stored now released, then the live items (quantity not 0) written and reserved by their product
// code; an item without a code is written without one and reserves nothing. Throws
// produtos::ErroComposicao and comum::ErroBanco, leaving nothing written.
GravacaoAvulsa GravandoOrdemAvulsa(comum::BancoDados& banco, qint64 NumOrdem, const QDate& DataEmissao,
                                   const ItensAvulsos& itens, const ItensAvulsos& guardados);

// Deletes the order and releases its stored items, in one transaction. Produzida when production
// is recorded for it, NaoEncontrada when another PC deleted it first (nothing changed either way).
// Throws like GravandoOrdemAvulsa.
GravacaoAvulsa ExcluindoOrdemAvulsa(comum::BancoDados& banco, qint64 NumOrdem);

// The minimum-stock proposal: one "Produto" item per product of a product line whose Disponivel is
// below its Minimo, quantity Minimo - Disponivel, by line name then product name, positions 1..n.
ItensAvulsos PropostaEstoqueMinimo(comum::BancoDados& banco);

} // namespace vendas
