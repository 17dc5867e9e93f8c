/*
 * Works out what has been delivered and what is missing for the items of a Documento, and builds
 * new deliveries in memory; the database is read for a sale's delivery orders and not written.
 * Sums, missing quantities and states come from the live deliveries that EntregaDoItem matches to
 * the item. For a typed delivery, OrdensDisponiveis gives the numbers allowed, VerificaEntrega
 * checks the fields and the caller places the resulting record. EntregarTudo instead appends its
 * deliveries and updates the item states itself.
 */
#include "core/Entregas.h"
#include "core/BancoDados.h"
#include "core/LancamentoPagamento.h"
#include "core/LinhasEditaveis.h"
#include "core/Parcelas.h"
#include "core/VB.h"
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace pagar {

namespace {

// NumeroDocto of CompraEntregas and of VendaEntregas.
constexpr int LarguraNumeroCompra = 12;
constexpr int LarguraNumeroVenda = 7;

// Quantities compare after rounding to six decimals, as the sales record's delivered state does:
// 10 - (3,3 + 6,7) is nothing missing, not a sliver.
double Arredonda(double v) {
    return std::round(v * 1e6) / 1e6;
}

// A delivery of the item as typed (the date written out in full).
LinhaEntrega NovaEntrega(const LinhaItem& item, const QString& data, const QString& numero, double qde) {
    // Indice stays 0 and Ativo true from the defaults; whoever stores the delivery gives it its
    // index.
    LinhaEntrega e;
    e.CodigoDocumento = item.CodigoDocumento;
    e.CodigoProduto = item.CodigoItem;
    e.DataEntrega = comum::DataDaLinha(data);
    e.NumeroDocto = numero;
    e.QdeEntregue = qde;
    e.Produto = item.Produto;
    return e;
}

} // namespace

bool EntregaDoItem(const LinhaEntrega& e, const LinhaItem& item) {
    // The code alone is not enough: product codes and account codes come from different tables and
    // may coincide.
    return e.CodigoProduto == item.CodigoItem && e.Produto == item.Produto;
}

QList<LinhaEntrega> EntregasDoItem(const LinhasEntrega& entregas, const LinhaItem& item) {
    QList<LinhaEntrega> r;
    for (int i : entregas.Vivas())
        if (EntregaDoItem(entregas[i], item)) r << entregas[i];
    // Dates are compared as dates, because as text with the day first 2 March would come before 15
    // January. Numbers compare as text, so "10" precedes "9". Equal pairs keep the order of
    // Vivas().
    std::stable_sort(r.begin(), r.end(), [](const LinhaEntrega& a, const LinhaEntrega& b) {
        const QDate da = comum::CDate(a.DataEntrega), db = comum::CDate(b.DataEntrega);
        if (da != db) return da < db;
        return a.NumeroDocto < b.NumeroDocto;
    });
    return r;
}

double QdeEntregueDoItem(const LinhasEntrega& entregas, const LinhaItem& item) {
    double soma = 0;
    for (int i : entregas.Vivas())
        if (EntregaDoItem(entregas[i], item)) soma += entregas[i].QdeEntregue;
    // Returned without rounding; FaltaEntregar rounds after subtracting.
    return soma;
}

double FaltaEntregar(const LinhasEntrega& entregas, const LinhaItem& item) {
    return Arredonda(item.Quantidade - QdeEntregueDoItem(entregas, item));
}

QList<double> FaltaAcumulada(double quantidade, const QList<LinhaEntrega>& entregas) {
    QList<double> r;
    double falta = quantidade;
    for (const LinhaEntrega& e : entregas) {
        // The running value stays unrounded and only the result is rounded, so rounding errors do
        // not add up. Results match the deliveries by position and go negative on excess: 5 with 2
        // and 4 gives 3, -1.
        falta -= e.QdeEntregue;
        r << Arredonda(falta);
    }
    return r;
}

int EstadoDoItem(double entregue, double quantidade) {
    return vendas::Entregue(entregue, quantidade);
}

bool PrecisaOrdem(bool venda, const LinhaItem& item) {
    return venda && item.Produto;
}

QStringList OrdensAbertas(comum::BancoDados& banco, qint64 codigoVenda, qint64 codigoProduto) {
    QStringList r;
    // A NULL Entregue counts as open. Orders without a number are left out, since a delivery
    // refers to its order by number. The query sees stored rows only, not deliveries still unsaved
    // in the window.
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT NumeroDocto FROM VendaEntregas WHERE Codigo = ? AND "
                                                "CodigoProduto = ? AND COALESCE(Entregue, 0) = 0 AND "
                                                "COALESCE(Produto, 0) <> 0 AND NumeroDocto IS NOT NULL ORDER BY rowid"),
                                 {codigoVenda, codigoProduto});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QStringList OrdensDisponiveis(comum::BancoDados& banco, const Documento& doc, const LinhaItem& item, int alterando) {
    // Numbers are added first and removed after. With A and B open, C confirmed when read, and
    // current deliveries holding C and A, only B remains; while the delivery with C is being
    // altered, B and C do.
    QStringList r = OrdensAbertas(banco, doc.Cab.Codigo, item.CodigoItem);
    // An order this document had confirmed when read is its own to keep or take back.
    for (int i : doc.EntregasLidas.Vivas()) {
        const LinhaEntrega& e = doc.EntregasLidas[i];
        // A confirmed order is no longer open in the table, so without this its number could not
        // be chosen again after its delivery is deleted in the window.
        if (EntregaDoItem(e, item) && !r.contains(e.NumeroDocto)) r << e.NumeroDocto;
    }
    // One delivery per order: an order another delivery of the item holds is taken.
    for (int i : doc.EntregasAtuais.Vivas()) {
        const LinhaEntrega& e = doc.EntregasAtuais[i];
        if (i != alterando && EntregaDoItem(e, item)) r.removeAll(e.NumeroDocto);
    }
    return r;
}

std::optional<double> QdeNaOrdem(comum::BancoDados& banco, qint64 codigoVenda, qint64 codigoProduto,
                                 const QString& numero) {
    // Entregue is not tested, so an order this document has already confirmed also gives its
    // quantity. If the number repeats, the first stored row counts.
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT QdeEntregue FROM VendaEntregas WHERE Codigo = ? AND "
                                                "CodigoProduto = ? AND NumeroDocto = ? ORDER BY rowid LIMIT 1"),
                                 {codigoVenda, codigoProduto, numero});
    if (!q.next()) return std::nullopt;
    // A NULL quantity reads as 0, which is distinct from nullopt, the answer for no such order.
    return q.value(0).toDouble();
}

ResultadoEntrega VerificaEntrega(bool venda, const LinhaItem& item, const QStringList& ordens, const QString& data,
                                 const QString& numero, const QString& quantidade) {
    ResultadoEntrega r;
    // Fills the refusal and returns a copy of r; Ok stays false and Entrega keeps its defaults.
    auto recusa = [&r](int campo, const QString& titulo, const QString& mensagem) {
        r.Campo = campo;
        r.Titulo = titulo;
        r.Mensagem = mensagem;
        return r;
    };
    if (PrecisaOrdem(venda, item) && !ordens.contains(numero))
        return recusa(1, QStringLiteral("Falta número da Ordem de Entrega"),
                      QStringLiteral("Só pode entregar produtos que estão na ordem de entrega"));
    if (!comum::IsDate(data.trimmed()))
        return recusa(0, QStringLiteral("Gravar ou Cancelar"), comum::TextoFaltaCompletar());
    bool ok = false;
    const double qde = comum::NumeroBR(quantidade.trimmed(), &ok);
    // Tested after rounding, so 0.0000004 is refused as zero; infinity and NaN are refused as
    // well.
    if (!ok || !std::isfinite(qde) || Arredonda(qde) == 0)
        return recusa(2, QStringLiteral("Gravar ou Cancelar"), comum::TextoFaltaCompletar());
    // The limit includes its last character: a sale's number passes with 7 and is refused with 8,
    // a purchase's passes with 12.
    const int largura = venda ? LarguraNumeroVenda : LarguraNumeroCompra;
    if (numero.size() > largura)
        return recusa(1, QStringLiteral("Número muito longo"),
                      QStringLiteral("O documento de entrega pode ter no máximo %1 caracteres.").arg(largura));
    r.Entrega = NovaEntrega(item, data, numero, qde);
    r.Ok = true;
    return r;
}

// The date and number are used as given, without the checks of VerificaEntrega, so the caller must
// have validated them.
EntregaGeral EntregarTudo(comum::BancoDados& banco, Documento& doc, const QString& data, const QString& numero) {
    EntregaGeral r;
    for (int i : doc.ItensAtuais.Vivas()) {
        LinhaItem& item = doc.ItensAtuais[i];
        const double falta = FaltaEntregar(doc.EntregasAtuais, item);
        // Covers items delivered in full and those delivered in excess, whose missing quantity is
        // negative.
        if (falta <= 0) continue;
        double qde = falta;
        if (PrecisaOrdem(doc.Venda, item)) {
            // The delivery confirms the order, so it carries the order's quantity.
            const std::optional<double> naOrdem = OrdensDisponiveis(banco, doc, item).contains(numero)
                                                      ? QdeNaOrdem(banco, doc.Cab.Codigo, item.CodigoItem, numero)
                                                      : std::nullopt;
            if (!naOrdem) {
                r.Titulo = QStringLiteral("Falta número da Ordem de Entrega");
                r.Mensagem = QStringLiteral("Só pode entregar produtos que estão na ordem de entrega");
                // The refusal concerns this item alone; the loop goes on, so other items may still
                // be delivered in the same call.
                continue;
            }
            // May differ from what is missing: with 10 missing and an order of 4, 4 is delivered
            // and the item becomes partly delivered.
            qde = *naOrdem;
        }
        LinhaEntrega e = NovaEntrega(item, data, numero, qde);
        e.Indice = doc.EntregasAtuais.ProximoIndice();
        r.Novas << doc.EntregasAtuais.Adiciona(e);
        // Has to follow Adiciona so that the sum includes the new delivery. The item reference
        // stays valid because only the list of deliveries grows.
        item.Entregue = EstadoDoItem(QdeEntregueDoItem(doc.EntregasAtuais, item), item.Quantidade);
        r.ItensEntregues << i;
    }
    return r;
}

} // namespace pagar
