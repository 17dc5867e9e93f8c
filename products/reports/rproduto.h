#pragma once
// The stock report: the marked products and inputs by line with their physical, reserved and
// available stock and unit, the number of products of each line, and at the end the number of lines
// and of products.
#include "reports/RelatorioProduto.h"
#include <QHash>
#include <QString>

namespace produtos {

class rproduto : public RelatorioProduto {
public:
    rproduto(comum::BancoDados& banco, const QString& caminhoLogo);

protected:
    void ReportStart() override;
    void Format(comum::Secao& secao) override;
    void AfterPrint(comum::Secao& secao) override;

private:
    QHash<qint64, QString> unidades_; // NomeUnidade by CodigoUnidade, read at report start
};

} // namespace produtos
