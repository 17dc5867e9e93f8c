#pragma once
// A purchase or a sales order as the payables window holds it: the header, and each of its
// instalments, items and deliveries twice, as they now stand (Atuais) and as they were read (Lidos);
// the save compares the two and writes what differs. Delivered totals are kept one per product.
// The row texts of the window's lists, and their reading back, are here too, so the display, the
// tabs and the save agree on one format.
#include "core/LinhasEditaveis.h"
#include "core/Moeda.h"
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace comum {
class BancoDados;
struct FormaDocumento;
}

namespace pagar {

// The views (TipoConta): 1 and 2 hold sales orders, 3 and 4 purchases; 0 none.
enum Visao { SemVisao = 0, ContasReceber = 1, ContasRecebidas = 2, ContasPagar = 3, ContasPagas = 4 };
inline bool VisaoDeVenda(int TipoConta) {
    return TipoConta == ContasReceber || TipoConta == ContasRecebidas;
}

// One instalment. Dates "dd-mm-yyyy" or empty; Banco is the account's BancosContas.Descricao.
// A removed instalment keeps its element with ValorPagto 0.
struct LinhaPagto {
    QString DataVencto;
    QString DataPagto;
    QString NumeroDup;
    comum::Moeda ValorPagto;
    QString NumeroCheque;
    QString Banco;
    int Indice = 0; // own index, the row's last cell
    bool operator==(const LinhaPagto&) const = default;
};
comum::Moeda ValorDaLinha(const LinhaPagto& l);
void ZeraLinha(LinhaPagto& l);

// One item: a catalogue product or input (Produto true, CodigoItem a Produtos.CodigoProduto) or an
// account item (CodigoItem a NivelCategoria4.Codigo). Nivel1..3 and NomeItem are the category path
// as shown. A removed item keeps its element, marked, whatever its amount (an item may cost 0).
struct LinhaItem {
    QString NomeUnidade;
    double Quantidade = 0;
    double PrecoUnit = 0;
    comum::Moeda Valor;
    int Entregue = 0; // 0 nothing delivered, 1 all, 2 part
    QString Nivel1;
    QString Nivel2;
    QString Nivel3;
    QString NomeItem; // level 4: the product or the account item
    bool Produto = false;
    qint64 CodigoDocumento = 0;
    qint64 CodigoItem = 0;
    int Indice = 0;
    bool Removido = false;
    bool operator==(const LinhaItem&) const = default;
};
comum::Moeda ValorDaLinha(const LinhaItem& l);
void ZeraLinha(LinhaItem& l); // marks it removed (amount and quantity 0)
bool LinhaViva(const LinhaItem& l);

// One delivery of an item, which it belongs to by CodigoProduto and Produto. A purchase's are its
// CompraEntregas rows; a sale's are the confirmed rows of its delivery orders (VendaEntregas with
// Entregue true), and a delivery typed on a sale confirms the order row of that number and product.
struct LinhaEntrega {
    qint64 CodigoDocumento = 0;
    qint64 CodigoProduto = 0;
    QString DataEntrega; // "dd-mm-yyyy"
    QString NumeroDocto;
    double QdeEntregue = 0;
    bool Ativo = true; // false once deleted
    bool Produto = false;
    int Indice = 0;
    bool operator==(const LinhaEntrega&) const = default;
};
comum::Moeda ValorDaLinha(const LinhaEntrega& l); // always 0: deliveries carry no amount
void ZeraLinha(LinhaEntrega& l);                  // Ativo false
bool LinhaViva(const LinhaEntrega& l);            // Ativo

using LinhasPagto = comum::LinhasEditaveis<LinhaPagto>;
using LinhasItem = comum::LinhasEditaveis<LinhaItem>;
using LinhasEntrega = comum::LinhasEditaveis<LinhaEntrega>;

// The delivered quantity of one catalogue product of the document (one entry per product code).
struct TotalEntregue {
    qint64 CodigoProduto = 0;
    double QdeEntregue = 0;
    bool operator==(const TotalEntregue&) const = default;
};

// The header as stored. Null columns read as empty, 0 or false.
struct Cabecalho {
    qint64 Codigo = 0;       // 0: a new document, given its code by the save
    QString NumeroDocumento; // as stored (a sale's seven characters without the dash)
    QDate DataDocumento;
    qint64 CodigoParte = 0;       // supplier (purchase) or customer (sale)
    qint64 CodigoResponsavel = 0; // buyer (purchase) or seller (sale)
    QString NomeParte;            // "" when the person is not in Clientes
    QString NomeResponsavel;
    QString Historico;
    comum::Moeda ValorTotal; // as stored
    comum::Moeda Frete;      // sales only; 0 for a purchase
    comum::Moeda Acrescimo;
    comum::Moeda Desconto;
    QString NumeroRequisicao; // purchases only
    bool Entregue = false;
    bool Quitado = false;
    bool operator==(const Cabecalho&) const = default;
};

// The total the window shows: a sale's ValorTotal + Frete + Acrescimo - Desconto, a purchase's
// ValorTotal.
comum::Moeda TotalMostrado(const Cabecalho& c);
// The ValorTotal a save stores for a shown total: the shown total - Frete - Acrescimo + Desconto
// for a sale (so saving an unchanged order keeps its ValorTotal), the shown total for a purchase.
comum::Moeda TotalGravado(const Cabecalho& c, comum::Moeda mostrado);

struct Documento {
    bool Venda = false;
    bool Encontrado = false; // false: the row is gone (deleted on another PC)
    Cabecalho Cab;
    LinhasPagto PagtosAtuais, PagtosLidos;
    LinhasItem ItensAtuais, ItensLidos;
    LinhasEntrega EntregasAtuais, EntregasLidas;
    QList<TotalEntregue> EntreguesAtuais, EntreguesLidos;
    // What the display says after reading, in order: "não encontrei ..." for an account item whose
    // chart level is missing.
    QStringList Avisos;
    // The stored rows' fingerprint as read (comum::ImpressaoDocumento): the save refuses a document
    // changed or deleted since.
    QByteArray Impressao;
};

// The tables the save's stale-screen check compares: the header with its instalments, items and
// deliveries (a sale's as the sales program checks them, with its delivery rows).
const comum::FormaDocumento& FormaDocumento(bool venda);

// The document of code `codigo` as the display reads it, all of it as of one moment: the header with
// the party names; the instalments in the order DataVencto, NumeroDup, CodigoBanco, NumeroCheque
// (Indice 1..n); the items with their category paths ("não encontrei ..." where a level is missing,
// "???" for an unknown unit); the confirmed deliveries; the delivered totals per product. Atuais and
// Lidos hold the same lines. Throws comum::ErroBanco.
Documento LeDocumento(comum::BancoDados& banco, bool venda, qint64 codigo);

// Whether the party of that name already has a document of that number as it would be stored (a
// sale's order for a customer, a purchase for a supplier). Throws comum::ErroBanco.
bool DocumentoJaLancado(comum::BancoDados& banco, bool venda, const QString& nomeParte, const QString& numero);

// The row texts of the lists, cells joined by tabs: Lista's seven (due date, payment date, duplicate,
// bank, cheque, value, index), ListaProd's fourteen (name, unit, quantity, price, amount, "" for the
// picture, state, level 1, level 2, level 3, "True"/"False", document code, item code, index), the
// picker ListaItem's three (name, quantity, level 3) and ListaEntrega's six (date, number, quantity,
// missing quantity ("" when not yet worked out), "True", index). Numbers in the plain pt-BR form.
QString LinhaDoPagto(const LinhaPagto& l);
QString LinhaDoItem(const LinhaItem& l);
QString LinhaDoPicker(const LinhaItem& l);
QString LinhaDaEntrega(const LinhaEntrega& l, const QString& falta);

} // namespace pagar
