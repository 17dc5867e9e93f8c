#pragma once
// "Relatório de Consumo de Insumos": every input the production of a period consumed (the
// explosion of production/core's Consumo), one row per input with quantity, weight in tonnes and
// cost, under its line's name, a total per line and a grand total.
#include "MolduraProducao.h"
#include "core/Consumo.h"
#include <QDate>
#include <QList>

namespace comum {
class BancoDados;
}

namespace producao {

class RelConsumo : public MolduraProducao {
public:
    // The period's ends count, compared as whole days.
    RelConsumo(comum::BancoDados& banco, const QString& caminhoLogo, const QDate& inicio, const QDate& fim);

    // The explosion was refused (a composition cycle): the catalog's message was shown and the
    // report lists nothing, not even its totals.
    bool recusado() const { return recusado_; }

    // "Período: De dd-mm-yyyy a dd-mm-yyyy".
    static QString TextoPeriodo(const QDate& inicio, const QDate& fim);

protected:
    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;

private:
    comum::BancoDados& banco_;
    QDate inicio_, fim_;
    QList<InsumoConsumido> insumos_;
    int atual_ = -1;
    bool recusado_ = false;
};

} // namespace producao
