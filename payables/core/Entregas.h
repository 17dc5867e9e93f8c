#pragma once
// The rules of the deliveries tab, without widgets: which deliveries belong to an item, what is
// still missing, the item's delivered state, the delivery orders a sale's catalogue item may be
// delivered against, and "Entregar tudo".
#include "core/Documento.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace comum {
class BancoDados;
}

namespace pagar {

// A delivery belongs to an item by product code and product flag.
bool EntregaDoItem(const LinhaEntrega& e, const LinhaItem& item);
// The item's live deliveries, sorted as the list shows them: by date, then by number as text.
QList<LinhaEntrega> EntregasDoItem(const LinhasEntrega& entregas, const LinhaItem& item);
// The sum of the item's live deliveries.
double QdeEntregueDoItem(const LinhasEntrega& entregas, const LinhaItem& item);
// The item's quantity minus what its live deliveries hold (negative when more was delivered).
double FaltaEntregar(const LinhasEntrega& entregas, const LinhaItem& item);
// The missing quantity after each delivery in turn: 10 with 4 and 6 gives 6, 0.
QList<double> FaltaAcumulada(double quantidade, const QList<LinhaEntrega>& entregas);
// The delivered state (0 nothing, 1 all, 2 part): the sales record's rule, quantities rounded.
int EstadoDoItem(double entregue, double quantidade);

// A sale's catalogue item is delivered only against a delivery order of the sale.
bool PrecisaOrdem(bool venda, const LinhaItem& item);
// The numbers of the sale's delivery orders of the product that are still open (VendaEntregas
// with Entregue false or empty, Produto true), in the table's order, as stored.
QStringList OrdensAbertas(comum::BancoDados& banco, qint64 codigoVenda, qint64 codigoProduto);
// The orders a delivery of the item may take now: the open ones and the ones this document
// confirmed when it was read, less the numbers other live deliveries of the item already hold.
// alterando: the index of the delivery being altered (its own number stays available), 0 none.
QStringList OrdensDisponiveis(comum::BancoDados& banco, const Documento& doc, const LinhaItem& item, int alterando = 0);
// The quantity of the sale's delivery order of that product and number (read into the quantity
// field when the number is chosen); nullopt when there is no such order.
std::optional<double> QdeNaOrdem(comum::BancoDados& banco, qint64 codigoVenda, qint64 codigoProduto,
                                 const QString& numero);

// The checks of "Gravar Entrega" on the fields as typed and the record they give (Indice 0: the
// panel appends it or writes it at the altered index). ordens: OrdensDisponiveis for a sale's
// catalogue item (ignored otherwise). Refusals, in order: a sale's catalogue item under a number
// that is not an order (campo 1), a date that is no date (campo 0), a quantity 0 or not a number
// (campo 2).
struct ResultadoEntrega {
    bool Ok = false;
    QString Titulo, Mensagem;
    int Campo = -1; // 0 date, 1 number, 2 quantity
    LinhaEntrega Entrega;
};
ResultadoEntrega VerificaEntrega(bool venda, const LinhaItem& item, const QStringList& ordens, const QString& data,
                                 const QString& numero, const QString& quantidade);

// "Entregar tudo" on doc's current lines: for each live item still missing a quantity, one delivery
// dated data under numero is appended to EntregasAtuais and the item's state set. A purchase's item
// takes any number and the whole missing quantity. A sale's catalogue item is delivered only when
// numero is an order available to it (with the order's quantity); otherwise it is passed over and
// keeps its state, and the refusal is returned once.
struct EntregaGeral {
    QList<int> Novas;          // indexes of the deliveries appended
    QList<int> ItensEntregues; // indexes of the items whose state was set
    QString Titulo, Mensagem;  // the refusal, empty when none
};
EntregaGeral EntregarTudo(comum::BancoDados& banco, Documento& doc, const QString& data, const QString& numero);

} // namespace pagar
