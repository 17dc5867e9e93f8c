#pragma once
// The stock a document's deliveries move. A purchase's deliveries come into Fisico; a sale's leave
// Fisico and the Reservado its order had made. Every row change is the stock engine's one-statement
// change (vendas::MudancasEstoque), so Disponivel is rewritten with it and another PC's change to the
// same row is never lost; SemDono follows Disponivel by the rule.
//
// Both calls run inside the caller's transaction and never commit it; each is all or nothing within
// it (a nested guard). Messages met midway come back as texts for the caller to show after its
// transaction has ended (MostraAvisosEstoque).
#include "core/Documento.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace comum {
class BancoDados;
}

namespace pagar {

// "Produto não encontrado": text and title of the message for a product code Produtos lacks.
QString TextoProdutoNaoEncontrado();

// Moves Quantidade of a composite product and of every composite product of its composition, at
// every depth, by the quantities the walk multiplies down (a component reached twice moves twice).
// Plain entries, the top one included, neither move nor expand. venda picks the direction: Flag true
// applies a delivery (purchase: Fisico up; sale: Fisico and Reservado down), false gives it back.
// Returns one "Produto não encontrado" for each entry missing from Produtos (nothing else of that
// entry moves). Throws produtos::ErroComposicao (circular or too large a tree) before anything
// changed, and comum::ErroBanco.
QStringList MovimentandoEstoque(comum::BancoDados& banco, bool venda, qint64 CodigoProduto, double Quantidade,
                                bool Flag);

// The save's stock phase: gives back each delivered total of `lidos` and then applies each of
// `atuais`; a plain product moves by itself, a composite one through MovimentandoEstoque. An unchanged
// document's passes cancel out. A product code Produtos lacks changes nothing and is reported.
// Throws as MovimentandoEstoque; on a throw no product of either pass has changed.
QStringList PassesDeEstoque(comum::BancoDados& banco, bool venda, const QList<TotalEntregue>& lidos,
                            const QList<TotalEntregue>& atuais);

// Shows each message through the message service (information icon, its own text as the title).
void MostraAvisosEstoque(const QStringList& avisos);

} // namespace pagar
