#pragma once
// What hangs on an order once it is issued (payments, fabrication orders, production, delivery
// orders, deliveries), and the three commands that must deal with it: a quote becoming an order,
// an order going back to a quote with its events reversed, and the deletion of a document.
//
// Each command is one transaction. Inside it the command first checks that the stored document is
// the one the screen showed (its fingerprint) and that the events are the ones the user agreed to;
// otherwise it writes nothing and says so (ResultadoEvento::alterado). Messages of the stock walk
// are collected for the window to show after the transaction. A database error (comum::ErroBanco)
// or a composition cycle (produtos::ErroComposicao) leaves the whole command undone and is thrown.
#include "DocumentoVenda.h"
#include "Reserva.h"
#include <QByteArray>
#include <QString>

namespace comum {
class BancoDados;
}

namespace vendas {

// The five checks, each one count on the shared database.
bool EstaQuitado(comum::BancoDados& banco, qint64 Codigo);   // a payment line marked paid
bool EstaEntregue(comum::BancoDados& banco, qint64 Codigo);  // an item with a delivered quantity
bool EstaFabricado(comum::BancoDados& banco, qint64 Codigo); // a fabrication order issued
bool EstaProduzido(comum::BancoDados& banco, qint64 Codigo); // an item with a produced quantity
bool EstaOEntrega(comum::BancoDados& banco, qint64 Codigo);  // a delivery-order line

struct EventosPedido {
    bool quitado = false, fabricado = false, produzido = false, entregue = false, oEntrega = false;
    bool algum() const { return quitado || fabricado || produzido || entregue || oEntrega; }
    bool operator==(const EventosPedido&) const = default;
};
// The five checks in the callers' order. Throws comum::ErroBanco.
EventosPedido VerificandoEventos(comum::BancoDados& banco, qint64 Codigo);

// The question shown before the events are reversed. The conversion lists deliveries before
// delivery orders, the deletion after them.
QString TextoEventosConversao(const EventosPedido& eventos);
QString TextoEventosExclusao(const EventosPedido& eventos);

struct ResultadoEvento {
    bool alterado = false;   // the stored document, its kind or its events are not as shown: nothing written
    QString numero;          // a conversion: the document's NumeroDocumento now
    QString origem;          // and its NumeroDocOrigem
    bool numeroNovo = false; // a number was taken from the company counters
    AvisosReserva avisos;    // the stock walk's messages, in the order met
};

// The quote `codigo` becomes an order: its former order number back, or the next order number;
// the quote number as its origin; not lost; the stock of its items reserved. `itens` are the items
// shown (found in the catalogue by their names, on the current tables).
ResultadoEvento TransformandoOrcPed(comum::BancoDados& banco, qint64 codigo, const QByteArray& impressao,
                                    const LinhasProd& itens);

// The order `codigo` becomes a quote: the numbers exchanged, not settled, delivered or lost, its
// events reversed when `eventos` (what the user agreed to) holds any, the stock of `itens` released.
ResultadoEvento TransformandoPedOrc(comum::BancoDados& banco, qint64 codigo, const QByteArray& impressao,
                                    const EventosPedido& eventos, const LinhasProd& itens);

// Deletes the document: a quote with its rows only; an order with its events undone when `eventos`
// holds any, then its items released, then its rows.
ResultadoEvento ExcluindoDocumento(comum::BancoDados& banco, qint64 codigo, bool pedido, const QByteArray& impressao,
                                   const EventosPedido& eventos, const LinhasProd& itens);

// The steps the deletion and the reversal share, inside the caller's transaction.
// Delivered quantities back into stock (a composed product through ReservandoComposicao), the
// items' delivered state cleared.
AvisosReserva DevolvendoEntregas(comum::BancoDados& banco, qint64 Codigo);
// The rows that hang on an order through production, fabrication and the cash book, and the stock
// they hold. `estorno` keeps the payment lines, unpaid, instead of deleting them.
AvisosReserva ExcluindoSequelas(comum::BancoDados& banco, qint64 Codigo, bool estorno = false);
// The reversal of an order's events before it becomes a quote.
AvisosReserva EstornandoEventos(comum::BancoDados& banco, qint64 Codigo);

// A produced quantity of a combined product taken back apart: the product's physical stock down
// (a composed one) or up, its direct components up (plain) or their reservation down (composed).
AvisosReserva LimpandoCombinado(comum::BancoDados& banco, qint64 CodigoProduto, double Quantidade);

} // namespace vendas
