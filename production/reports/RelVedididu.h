#pragma once
// "Produtos Produzidos": every product the production reports of a period recorded, with quantity,
// weight, concrete volume and cost without losses, grouped by line with line and grand totals.
#include "MolduraProducao.h"
#include <QDate>

namespace comum {
class BancoDados;
}

namespace producao {

class RelVedididu : public MolduraProducao {
public:
    // The period's ends count, compared as whole days.
    RelVedididu(comum::BancoDados& banco, const QString& caminhoLogo, const QDate& inicio, const QDate& fim);

protected:
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;

private:
    comum::BancoDados& banco_;
    QDate inicio_, fim_;
};

} // namespace producao
