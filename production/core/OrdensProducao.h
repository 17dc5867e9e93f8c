#pragma once
// The open fabrication orders a production report is typed against, the products an order still
// owes and how much of each, and the customer and sale an order belongs to. Read only; every call
// reads the rows as they are now, so an order saved on another PC shows at once.
//
// An order number is stored as seven characters ("FAA0012") and shown with a dash ("FAA-0012");
// a shown text turns back by its first three and last four characters.
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace comum {
class BancoDados;
}

namespace producao {

QString NumeroOrdemArmazenado(const QString& texto);    // "FAA-0012" -> "FAA0012"
QString NumeroOrdemMostrado(const QString& armazenado); // "FAA0012" -> "FAA-0012"

// The lines of the report on show taken into alteration since it was shown. Until the report is
// saved or cancelled, what this report holds stored for such an order and product does not count
// as produced, and the order is offered again even when it is marked produced. Held here, never
// written: a cancelled alteration leaves the database as it was.
class ItensEmAlteracao {
public:
    // The line of order NumeroDocto (either form) and product CodigoProduto of report
    // RelatorioAtual (0 for a report not stored yet) is being altered. Another report number
    // starts over.
    void AlterandoItem(qint64 RelatorioAtual, const QString& NumeroDocto, qint64 CodigoProduto);
    // After the report's save or cancel.
    void Limpa();

    qint64 relatorio() const { return relatorio_; }
    bool alterado(const QString& NumeroDocto, qint64 CodigoProduto) const;
    // The orders taken into alteration, stored form, in no particular order.
    QStringList ordens() const;

private:
    qint64 relatorio_ = 0;
    QSet<QPair<QString, qint64>> itens_; // stored number in capitals, product
};

// The fabrication order a shown or stored number names (the first of that number).
struct OrdemFabricacao {
    qint64 NumOrdem = 0;
    qint64 Codigo = 0; // the sale; 0 for a stand-alone stock order
    QString NumeroDocto;
    bool Produzido = false;
};
std::optional<OrdemFabricacao> AchaOrdem(comum::BancoDados& banco, const QString& NumeroDocto);

// The order picker's entries: every order not produced, and every order under alteration, as
// "FAA-0012", by number.
QStringList PreenchendoOF(comum::BancoDados& banco, const ItensEmAlteracao* alteracao = nullptr);

struct ProdutoDaOrdem {
    QString NomeProduto;
    qint64 CodigoProduto = 0;

    bool operator==(const ProdutoDaOrdem&) const = default;
};
// The product picker's entries for the order shown as NumeroDocto: one per VendaFabricar row, in
// stored order, whose QdeFabricar exceeds what the stored reports produced of that product on the
// order. A product listed twice may come twice; a product that no longer exists is left out; an
// unknown order gives none.
QList<ProdutoDaOrdem> PreenchendoProd(comum::BancoDados& banco, const QString& NumeroDocto,
                                      const ItensEmAlteracao* alteracao = nullptr);

// What is still owed of `fabricar` once `produzido` is made, to six decimal places.
double Restante(double fabricar, double produzido);

// What the order (either form) still owes of the product: the summed QdeFabricar of its rows for
// the product minus the summed QdeVedididu of every stored report, to six decimal places.
// Negative when more was recorded than ordered; minus the produced quantity when no order has that
// number.
double FaltaNaOrdem(comum::BancoDados& banco, qint64 CodigoProduto, const QString& NumeroDocto,
                    const ItensEmAlteracao* alteracao = nullptr);

// The fields "cliente:" and "pedido:" of an item.
struct ClienteDaOrdem {
    QString Cliente;
    QString Pedido; // "PAA-0012"

    bool operator==(const ClienteDaOrdem&) const = default;
};
// Sale code 0 (a stand-alone order): "Reposição de Estoques" and "PAA-0000". Otherwise the sale's
// customer name and document number; a sale or customer that no longer exists leaves its field
// empty.
ClienteDaOrdem EncontraCliente(comum::BancoDados& banco, qint64 CodigoVenda);

// The unit name of a product as it stands now; empty when the product or its unit is gone.
QString UnidadeDoProduto(comum::BancoDados& banco, qint64 CodigoProduto);

} // namespace producao
