#pragma once
// The make-up of the marked products, by line, without prices: each product's unit and concrete
// volume, then its components with their unit and quantity; each line ends with the number of
// its products.
#include "RelatorioProduto.h"
#include <QHash>
#include <QList>
#include <vector>

namespace produtos {

class Compsele : public RelatorioProduto {
public:
    Compsele(comum::BancoDados& banco, const QString& caminhoLogo);

    // One composition row of a product.
    struct ItemComposicao {
        QString Nome;    // the component's name; blank when it no longer exists
        QString Unidade; // the name of the component's unit; blank when none
        double Quantidade = 0;
    };
    // The composition rows of one product, in stored order.
    static QList<ItemComposicao> Componentes(comum::BancoDados& banco, qint64 codigoProduto);
    // The same for many products, in one read.
    static QHash<qint64, QList<ItemComposicao>> ComponentesDe(comum::BancoDados& banco,
                                                              const std::vector<qint64>& codigos);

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
        int item = -1;   // index in the product's rows; -1: a product without components
    };
    struct Produto {
        ProdutoMarcado dados;
        QString unidade;
        QString volume;
        int produtosDaLinha = 0; // marked products printed in its line group
        QList<ItemComposicao> itens;
    };
    QList<Produto> produtos_;
    QList<Linha> linhas_;
    int atual_ = -1;
    bool inicioPagina_ = false;
};

} // namespace produtos
