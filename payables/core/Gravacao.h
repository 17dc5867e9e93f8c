#pragma once
// The save of a purchase or a sales order: the header, then the instalments with their cash-book and
// bank postings, the items with their chart rows, the deliveries with the recount of each item, the
// settled and delivered flags, and the stock. All of it in one transaction: a failure writes
// nothing. Each detail list is rewritten only when it differs from the list as loaded.
#include "core/Documento.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace comum {
class BancoDados;
}

namespace pagar {

// A message the window shows after the commit (the save went through).
struct Aviso {
    QString titulo;
    QString texto;  // lines joined by "\r"
    int estilo = 0; // comum::vb::Estilo: OK button and icon
    bool operator==(const Aviso&) const = default;
};

struct ResultadoGravacao {
    // Alterado / Excluido: another PC changed or deleted the document since it was read; nothing
    // was written. PagtosNaoSomam: the instalments do not add up to the shown total; nothing was
    // written.
    enum Situacao { Gravado, Alterado, Excluido, PagtosNaoSomam };
    Situacao situacao = Gravado;
    qint64 Codigo = 0;            // the document saved (a new one's code given by the save)
    comum::Moeda DiferencaPagtos; // PagtosNaoSomam: shown total - sum of the instalments
    QList<Aviso> Avisos;          // "Cheques compensados", "Banco não encontrado", "Produto não encontrado"
};

// "Cheques compensados" (the delete's three lines): a cheque the bank has already reconciled,
// cancelled or archived was changed or removed on the form; it stays as the bank has it.
Aviso AvisoChequesCompensados();
// "Banco não encontrado": an instalment names an account BancosContas lacks (stored with no bank).
Aviso AvisoBancoNaoEncontrado();

// Saves `doc` (the window's current lines against the lines as loaded).
//  - doc.Venda chooses Venda/VendaPagamentos/... or Compra/CompraPagamentos/...
//  - doc.Cab.Codigo 0 is a new document: its header row is added first, inside the transaction.
//  - doc.Cab.ValorTotal is the total AS SHOWN (typed in the total field); a sale stores
//    TotalGravado of it with the order's Frete, Acrescimo and Desconto as stored now (read inside
//    the save), so an unchanged order keeps its ValorTotal. Quitado compares the paid instalments
//    with the shown total.
//  - doc.Cab.NumeroDocumento as typed: a sale's is stored trimmed, without "-", cut to 7.
//  - doc.Cab.CodigoParte/CodigoResponsavel are the resolved person codes; doc.Cab.NomeParte is the
//    party's name (cash-book history and the cheque's payee).
//  - ContaEscolhida: the window's group for postings (see AchandoCodigoConta).
// The live instalments must add up to the shown total to the cent (vendas::ParcelasNaoConferem),
// whatever changed them or the total: else PagtosNaoSomam and nothing is written.
// The instalments' bank accounts are found by Descricao (trimmed); a bank not found stores 0 with
// "Banco não encontrado". A new sale saved from this program gets Venda true (a sales order).
// A purchase's cheque that the bank has reconciled, cancelled or archived is never removed, written
// again or given back: an instalment of the same account, cheque and amount keeps it; one changed
// or removed gives "Cheques compensados". Every other cheque of the purchase (credits aside) is
// removed with its amount given back to its own account, and each new one charged and its number
// raised into NumUltimoCheque; a new one whose number another cheque of the account holds (another
// PC's) takes the next free number (banco::ChequeLivre), said in "Número do cheque". Items keep the delivery and
// production progress of the stored row of the same product and flag. The deliveries, when changed, recount every item
// row (a product listed twice gives each row its whole delivered quantity) and the delivered totals the stock applies.
// When the items changed, the deliveries of a product no live item names any more go, with their stock.
// An altered document is first compared with doc.Impressao (comum::ConfereDocumento): one changed
// or deleted since it was read is refused whole. Throws comum::ErroBanco and produtos::ErroComposicao:
// nothing is written then.
ResultadoGravacao Gravando(comum::BancoDados& banco, const Documento& doc, qint64 ContaEscolhida);

// The level-2 group (NivelCategoria2.Codigo) the cash-book and bank postings of the document take:
// the group the document's first live item names by its level-1 and level-2 names under the
// document's root (1 receipts for a sale, 2 expenses for a purchase); else ContaEscolhida when not
// 0; else 1 for a sale and 16 for a purchase.
qint64 AchandoCodigoConta(comum::BancoDados& banco, const Documento& doc, qint64 ContaEscolhida);

// Field-by-field change tests of the three lists (current against as loaded).
bool PagtosDiferem(const LinhasPagto& atuais, const LinhasPagto& lidos);
bool ItensDiferem(const LinhasItem& atuais, const LinhasItem& lidos);
// Two delivery dates that are not both dates count as equal.
bool EntregasDiferem(const LinhasEntrega& atuais, const LinhasEntrega& lidos);

} // namespace pagar
