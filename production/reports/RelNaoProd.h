#pragma once
// "Ordens de Fabricação não produzidas": every fabrication order not produced and, under it, the
// products it still owes with the quantity missing, as the orders stand now.
#include "MolduraProducao.h"
#include "core/LeituraPorPartes.h"
#include <QDate>
#include <QList>
#include <optional>

namespace comum {
class BancoDados;
}

namespace producao {

class RelNaoProd : public MolduraProducao {
public:
    RelNaoProd(comum::BancoDados& banco, const QString& caminhoLogo);

    // One product still owed by one order, as the report prints it.
    struct Linha {
        QString NumeroDocto; // the order, stored form
        QDate DataEmissao;
        QString Pedido;  // the sale's number, stored form; "PAA0000" without a sale
        QString Cliente; // "Reposição do Estoque" for a stock order; empty when the customer is gone
        QString NomeProduto;
        QVariant Peso; // null when the product is gone or has none
        QString Unidade;
        double Falta = 0;
    };
    // The rows to print, read now: lines owing nothing are left out.
    static QList<Linha> LinhasNaoProduzidas(comum::BancoDados& banco);

protected:
    void Initialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;
    void AfterPrint(comum::Secao& secao) override;

private:
    comum::BancoDados& banco_;
    std::optional<comum::LeituraPorPartes> leitura_;
    Linha atual_;
    bool temLinha_ = false;
};

} // namespace producao
