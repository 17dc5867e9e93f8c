#pragma once
// "Ordem de Fabricação - Estoques": the stand-alone fabrication order on show in its window,
// printed as the factory's restocking order ("Reposição de Estoque", delivered to "Estoque da
// Fabrica"). Prints only: the order's number, rows and stock belong to its save.
#include "MolduraOrdem.h"
#include "core/EmissaoOrdem.h"
#include <QList>
#include <QString>

namespace comum {
class BancoDados;
}

namespace vendas {

class RelOFestoque : public MolduraOrdem {
public:
    // ordem: what the window shows (number, issue date text, its item list rows).
    RelOFestoque(comum::BancoDados& banco, const QString& caminhoLogo, const OrdemAvulsaImpressa& ordem);

protected:
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;

private:
    comum::BancoDados& banco_;
    OrdemAvulsaImpressa ordem_;
    QList<QString> pesos_; // per item: the weight of its product in its line, "0.00", or empty
    int atual_ = -1;
};

} // namespace vendas
