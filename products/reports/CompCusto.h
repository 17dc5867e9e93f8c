#pragma once
// The cost composition of the marked products, by line: the concrete share of the product's mix,
// each component with its unit cost, quantity and cost, and a total row when there are two rows
// or more; a product made of nothing prints its own cost. Costs are costs with loss.
#include "RelatorioProduto.h"
#include <QHash>
#include <QList>

namespace produtos {

class CompCusto : public RelatorioProduto {
public:
    CompCusto(comum::BancoDados& banco, const QString& caminhoLogo);

    // One cost row of a product.
    struct ItemCusto {
        QString Nome;
        double PrecoUnitario = 0;
        double Quantidade = 0;
        double Preco = 0;
        bool Total = false; // the appended total row, whatever a component is called
    };
    // The cost rows of one product: the concrete share, the components in stored order and the
    // total row from two rows on. Empty for a product made of nothing.
    static QList<ItemCusto> Componentes(comum::BancoDados& banco, const ProdutoMarcado& produto);
    // The same for many products: their components in one read, each mix in use read once.
    static QHash<qint64, QList<ItemCusto>> ComponentesDe(comum::BancoDados& banco,
                                                         const QList<ProdutoMarcado>& produtos);

protected:
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void PageStart() override;
    void Format(comum::Secao& secao) override;
    void BeforePrint(comum::Secao& secao) override;
    void AfterPrint(comum::Secao& secao) override;

private:
    struct Linha {
        int produto = 0; // index in produtos_
        int item = -1;   // index in the product's rows; -1: the product's own cost
    };
    struct Produto {
        ProdutoMarcado dados;
        QString unidade;
        QList<ItemCusto> itens;
    };
    QList<Produto> produtos_;
    QList<Linha> linhas_;
    int atual_ = -1;
    bool inicioPagina_ = false;
};

} // namespace produtos
