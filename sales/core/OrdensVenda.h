#pragma once
// The fabrication and delivery orders of one sale, as its orders dialog lists and deletes them.
// Everything reads the current rows. A delete is one transaction: its checks, the reservation a
// fabrication order released taken again, its rows deleted; a refusal writes nothing and comes back as
// messages for the window to show once the transaction has ended.
#include "Reserva.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace comum {
class BancoDados;
}

namespace vendas {

// One order of the sale as the list shows it.
struct OrdemDaVenda {
    QString NumeroDocto;
    QDate DataEmissao;   // invalid when stored empty
    qint64 NumOrdem = 0; // fabrication orders only

    bool operator==(const OrdemDaVenda&) const = default;
};

// The sale's fabrication orders by NumeroDocto (NumOrdem as tie-break).
QList<OrdemDaVenda> OrdensFabricacaoDaVenda(comum::BancoDados& banco, qint64 CodigoVenda);
// The sale's delivery orders, one per NumeroDocto, by number; the date is that of its first row.
QList<OrdemDaVenda> OrdensEntregaDaVenda(comum::BancoDados& banco, qint64 CodigoVenda);

// Some item of the sale (inputs too) has less on the sale's fabrication orders (QdeFabricar +
// QdeReservar of every order, per product, Null counting 0) than its QdeComprada.
bool PodeFabricar(comum::BancoDados& banco, qint64 CodigoVenda);
// Some product item (Produto true) of the sale has less on its delivery rows (QdeEntregue, delivered
// or only ordered) than its QdeComprada.
bool PodeEntregar(comum::BancoDados& banco, qint64 CodigoVenda);

// NumOrdem of the sale's fabrication order with that number (the first one stored); 0 when none.
qint64 NumOrdemDaVenda(comum::BancoDados& banco, qint64 CodigoVenda, const QString& NumeroDocto);

struct ExclusaoOrdem {
    enum Resultado { Excluida, NaoEncontrada, Recusada };
    Resultado resultado = NaoEncontrada;
    qint64 NumOrdem = 0;  // the fabrication order found (0 for a delivery order or none)
    AvisosReserva avisos; // the refusal, to show after the transaction
};

// Deletes the sale's fabrication order NumeroDocto: refused when production is recorded for any of
// its products; otherwise what each line served from stock has its components and mix materials
// reserved again (ServindoDoEstoque) and the order and its lines are deleted; avisos then holds the
// messages met doing so. Throws comum::ErroBanco, leaving nothing changed.
ExclusaoOrdem ExcluindoOrdemFabr(comum::BancoDados& banco, qint64 CodigoVenda, const QString& Numero);
// Deletes the sale's delivery order NumeroDocto: refused when one of its products is no item of the
// sale, or its item (a product item before an input one) has a delivered quantity on the sale. No
// stock moves. Throws comum::ErroBanco.
ExclusaoOrdem ExcluindoOrdemEntr(comum::BancoDados& banco, qint64 CodigoVenda, const QString& Numero);

} // namespace vendas
