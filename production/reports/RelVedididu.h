#pragma once
// "Produtos Produzidos": every product the production reports of a period recorded, with quantity,
// weight, concrete volume and cost without losses, grouped by line with line and grand totals.
#include "MolduraProducao.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace comum {
class BancoDados;
}

namespace producao {

// One product of the report as read: its line and names as stored, the quantity made, and its
// weight, volume and cost without losses for that quantity (null when the product has none).
struct ProdutoDoRelatorio {
    QString NomeLinha;
    QString NomeProduto;
    QString Unidade; // empty when the unit is gone
    double Quantidade = 0;
    QVariant Peso;      // double, tonnes
    QVariant Volume;    // double, cubic metres
    QVariant PrecoUnit; // comum::Moeda
};

class RelVedididu : public MolduraProducao {
public:
    // The period's ends count, compared as whole days. A period holding over a third of the
    // reports is read produtosPorParte products at a time as the pages are made; 0 reads it whole
    // at the start.
    RelVedididu(comum::BancoDados& banco, const QString& caminhoLogo, const QDate& inicio, const QDate& fim,
                int produtosPorParte = 60);

protected:
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;

private:
    // The period's products, of the given ones only when codigos is given, in the report's order.
    QList<ProdutoDoRelatorio> Le(const QList<qint64>* codigos) const;

    comum::BancoDados& banco_;
    QDate inicio_, fim_;
    int produtosPorParte_;
    // Read by parts: every product of a line still there, in the report's order; the next to read.
    QList<qint64> codigos_;
    qsizetype proximoCodigo_ = 0;
    QList<ProdutoDoRelatorio> produtos_; // the part read
    qsizetype atual_ = -1;
};

} // namespace producao
