#pragma once
// The sales-by-product report: every product sold in the orders of a period, grouped by product
// line (the line's name in capitals, so names that differ only in letter case share one group),
// with quantity, weight, concrete volume, sale value, cost and their difference, a total per line
// and a grand total. A4 landscape; the contents list each line and each line\product.
#include "core/DocumentosDoPeriodo.h"
#include "core/Moeda.h"
#include "reports/Relatorio.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace comum {
class BancoDados;
}

namespace vendas {

// One product of the report, as read at its start.
struct ProdutoVendido {
    QString NomeLinha;   // as stored; empty when the product's line is gone
    QString NomeProduto; // as stored
    QString Unidade;     // the unit's name; empty when the product's unit is not found
    QVariant Quantidade; // double: the quantity sold
    QVariant Peso;       // double, tonnes; null when the product has no weight
    QVariant Volume;     // double, cubic metres
    QVariant Venda;      // Moeda: unit price times quantity
    QVariant Custo;      // Moeda: cost price times quantity
    QVariant Lucro;      // Moeda: Venda - Custo
};

class RelVendaProduto : public comum::Relatorio {
public:
    // inicio and fim: the period's days, both included.
    // produtosPorParte: how many products' sums one read takes while the pages are made.
    RelVendaProduto(comum::BancoDados& banco, const QString& caminhoLogo, const QDate& inicio, const QDate& fim,
                    int produtosPorParte = 60);

    // The products sold in the orders of the period (items marked as products), by line name and
    // product name, each once with the sums of its items. A value that cannot be read stays empty.
    static QList<ProdutoVendido> LeProdutos(comum::BancoDados& banco, const QDate& inicio, const QDate& fim);

    // "Período: De dd-mm-yyyy a dd-mm-yyyy".
    static QString TextoPeriodo(const QDate& inicio, const QDate& fim);

protected:
    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;
    void AfterPrint(comum::Secao& secao) override;
    void ReportEnd() override;

private:
    // LeProdutos, of the given products only when codigos is given; their orders looked up in
    // the private table `pedidos` ("temp.<name>") of the period's orders when one is given.
    static QList<ProdutoVendido> Le(comum::BancoDados& banco, const QDate& inicio, const QDate& fim,
                                    const QList<qint64>* codigos, const QString& pedidos = {});
    comum::DocumentosDoPeriodo& Pedidos();
    void ApagaPedidos();

    comum::BancoDados& banco_;
    QString caminhoLogo_;
    QDate inicio_, fim_;
    int produtosPorParte_;
    // A long period is read a part of the products at a time, in the report's order: the
    // products still to read; the part read.
    QList<qint64> codigos_;
    std::unique_ptr<comum::DocumentosDoPeriodo> pedidos_; // the period's orders, for the parts; none until made
    int proximoCodigo_ = 0;
    QList<ProdutoVendido> produtos_;
    int atual_ = -1;
    QString linhaDoGrupo_; // contents entry of the line group being printed
};

} // namespace vendas
