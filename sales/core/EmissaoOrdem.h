#pragma once
// Issuing the fabrication and delivery orders of a sale, and what their printed forms show.
// Issuing takes the next number of the kind and writes the order's rows, all in one transaction:
// the order exists whole or not at all, and two PCs never share a number.
#include "Reserva.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace comum {
class BancoDados;
}

namespace vendas {

// One row of the fabrication choice, as the choice grid holds it (texts as typed, pt-BR numbers;
// an empty quantity counts as 0).
struct LinhaFabricar {
    qint64 CodigoProduto = 0;
    QString Produto, Unidade; // as shown in the grid
    QString Restante;         // still to plan
    QString Reservar;         // from free stock
    QString Fabricar;         // to make
};

// One item row of the delivery choice (the total row excluded).
struct LinhaEntregar {
    qint64 CodigoProduto = 0;
    QString Produto, Unidade;
    QString Entregar; // empty: not on this order
    double Peso = 0;  // the row's weight: unit weight times the quantity
};

// The sale block every order form prints, read from the sale (empty texts when it is gone).
struct CabecalhoVenda {
    bool Encontrada = false;
    QString NumeroDocumento; // 7 characters, no dash
    QString Endereco, Telefone, Bairro, Cidade, Encarregado, LocalEntrega;
    QDate Limite; // DataDocumento + TempoEntrega days; invalid when DataDocumento is empty
};
CabecalhoVenda LeCabecalhoVenda(comum::BancoDados& banco, qint64 CodigoVenda);

// An order just issued.
struct OrdemEmitida {
    QString Numero;      // "FAA0013" / "EAA0001"
    qint64 NumOrdem = 0; // VendaOrdemFabrica.NumOrdem (fabrication only)
    AvisosReserva Avisos; // met releasing what was served from stock, to show after the transaction
};

// Writes the order (number F, header dated today, one VendaFabricar row per choice row, zeros
// included, QdeFalta = QdeFabricar; what is served from stock is already the sale's by its
// reservation, so the free stock only follows the stock rule, while the reservation of its components
// and mix materials is released: ServindoDoEstoque) in one transaction. A product no longer in the product
// list gets no row and no stock change. Throws comum::ErroBanco (3421 for a quantity that is no number) and leaves
// nothing written.
OrdemEmitida EmitindoOrdemFabricacao(comum::BancoDados& banco, qint64 CodigoVenda, const QList<LinhaFabricar>& linhas);
// Writes the delivery order (number E, one open VendaEntregas row dated today per row with a
// quantity; a product no longer in the product list is skipped) in one transaction; no stock
// moves. Throws comum::ErroBanco and leaves nothing written.
OrdemEmitida EmitindoOrdemEntrega(comum::BancoDados& banco, qint64 CodigoVenda, const QList<LinhaEntregar>& linhas);

// What the stand-alone order form prints: the order on show in its window.
struct OrdemAvulsaImpressa {
    QString NumeroDocumento; // 7 characters, no dash
    QString DataEmissao;     // as the window shows it, "dd-mm-yyyy"
    QStringList Linhas;      // the window's item list rows (product, unit, quantity, kind, line, position)
};

} // namespace vendas
