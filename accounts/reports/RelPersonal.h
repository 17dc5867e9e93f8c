#pragma once
// The receipts and expenses report of a stored definition: for every chosen item, under the headings
// of its category, sector, group and account, its quantity and amount over the period, from the sales
// orders for "Receitas" and from the purchases for "Despesas"; accounts of two or more items close
// with their sum, and the report ends with the receipts, the expenses and their balance.
#include "core/DefinicoesRelatorio.h"
#include "core/Moeda.h"
#include "reports/Relatorio.h"
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace comum {
class BancoDados;
}

namespace contas {

class RelPersonal : public comum::Relatorio {
public:
    RelPersonal(comum::BancoDados& banco, const QList<ContaEscolhida>& ContasEscolhidas,
                const QString& NomeRelatorioAtual, const QDate& DataInicial, const QDate& DataFinal,
                const QString& caminhoLogo);

    // An item's figures over the period.
    struct Figuras {
        double Qde = 0;
        comum::Moeda Preco;
    };

protected:
    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;

private:
    struct Soma {
        double qde = 0;
        comum::Moeda valor;
    };
    using Somas = QHash<QString, Soma>;
    static QString ChaveSoma(bool produto, qint64 codigo, qint64 setor);
    // The period's sums per item row kind (product or account), item code and line or sector code:
    // one grouped query for the whole report rather than one per item.
    Somas LeSomas(bool vendas) const;
    void LendoEntrada(const ContaEscolhida& entrada);
    Figuras SomandoRezove() const;
    Figuras SomandoCompras() const;
    Figuras Somando(const Somas& somas, const QString& setorProdutos, const QString& grupo1,
                    const QString& grupo2) const;

    comum::BancoDados& banco_;
    QList<ContaEscolhida> escolhidas_;
    QString nome_;
    QDate inicio_, fim_;
    QString caminhoLogo_;

    // Products by line and product name (letter case ignored), the first in the catalogue's order.
    QHash<QString, QPair<qint64, qint64>> produtos_;
    Somas vendas_, compras_;

    // The entry last read: the current names and codes of levels 0 to 4.
    QString nomes_[5];
    qint64 codigos_[5] = {};
    bool escolhido_ = false;

    int cursor_ = -1;
    Figuras atual_;
    comum::Moeda receitas_, despesas_;
    int itensConta_ = 0;
    comum::Moeda somaConta_;
    QString contaAnterior_;
};

} // namespace contas
