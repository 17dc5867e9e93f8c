#pragma once
// The receipts and expenses report of a stored definition: for every chosen item, under the headings
// of its category, sector, group and account, its quantity and amount over the period, from the sales
// orders for "Receitas" and from the purchases for "Despesas"; accounts of two or more items close
// with their sum, and the report ends with the receipts, the expenses and their balance.
#include "core/DefinicoesRelatorio.h"
#include "core/DocumentosDoPeriodo.h"
#include "core/Moeda.h"
#include "reports/Relatorio.h"
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace comum {
class BancoDados;
}

namespace contas {

class RelPersonal : public comum::Relatorio {
public:
    RelPersonal(comum::BancoDados& banco, const QList<ContaEscolhida>& ContasEscolhidas,
                const QString& NomeRelatorioAtual, const QDate& DataInicial, const QDate& DataFinal,
                const QString& caminhoLogo, int itensPorParte = 60);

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
    void ReportEnd() override;

private:
    struct Soma {
        double qde = 0;
        comum::Moeda valor;
    };
    using Somas = QHash<QString, Soma>;
    struct ChaveItem {
        bool produto = false;
        qint64 codigo = 0, setor = 0;
    };
    static QString ChaveSoma(const ChaveItem& chave);
    // Adds to r the period's sums per item row kind (product or account), item code and line or
    // sector code: of every row when no codes are given, else of the rows of those codes and of
    // the kind `produtos`. One grouped query for a part of the report, or for the whole of a short
    // period, rather than one per item.
    void LeSomas(Somas& r, bool vendas, const QList<qint64>* codigos, bool produtos = false);
    // The private table of the period's orders (vendas) or purchases, for the parts after the
    // first: a part then looks each of its lines up there, not in the wide document rows.
    comum::DocumentosDoPeriodo& DocumentosDoPeriodo(bool vendas);
    void ApagaDocumentosDoPeriodo();
    // The sums of the chosen items from entry `desde` on, a part at a time, so the first page waits
    // for its own items only and not for the whole period's movement.
    void LeParte(int desde);
    void LendoEntrada(const ContaEscolhida& entrada);
    // Where the current entry's item is summed; none for a product item whose product is gone.
    std::optional<ChaveItem> ChaveRezove() const;
    std::optional<ChaveItem> ChaveCompras() const;
    std::optional<ChaveItem> ChaveDe(const QString& setorProdutos, const QString& grupo1, const QString& grupo2) const;
    Figuras Somando(const Somas& somas, const std::optional<ChaveItem>& chave) const;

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
    int itensPorParte_;
    bool umaLeitura_ = false;
    int parteAte_ = 0; // the entries whose sums are read end before this one
    std::unique_ptr<comum::DocumentosDoPeriodo> documentos_[2]; // purchases [0] and orders [1]; none until made
    bool primeiraParte_ = true;
    Figuras atual_;
    comum::Moeda receitas_, despesas_;
    int itensConta_ = 0;
    comum::Moeda somaConta_;
    QString contaAnterior_;
};

} // namespace contas
