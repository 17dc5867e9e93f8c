#pragma once
// "Contas a Pagar e Receber": the open receivables (credits) and payables (debits) of the period in
// one list by due date, with the running balance and the page sums. Reads Consulta as
// MontandoConsulta left it.
#include "RelPeriodo.h"

namespace pagar {

class RelTesmira : public RelPeriodo {
public:
    RelTesmira(comum::BancoDados& banco, const QString& caminhoLogo, const QDate& de, const QDate& ate);

    comum::Moeda SomaCredito() const { return credito_; }
    comum::Moeda SomaDebito() const { return debito_; }
    comum::Moeda Saldo() const { return credito_ - debito_; }

protected:
    void ReportStart() override;
    void PreparaLinha(const LinhaConsulta& linha) override;
    void PreparaRodape(const comum::Moeda& creditoImpresso, const comum::Moeda& debitoImpresso) override;

private:
    comum::Moeda credito_, debito_;
};

} // namespace pagar
