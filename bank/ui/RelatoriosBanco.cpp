/*
 * Turns a report number into a report design for the current account and hands it to the shared
 * launcher. The account's details are gathered once into a ContaRelatorio, which the launcher's
 * callback then passes to the design it builds.
 */
#include "bank/ui/RelatoriosBanco.h"
#include "bank/core/EmpresaBanco.h"
#include "bank/core/Extrato.h"
#include "bank/reports/RelBanco.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "ui/ImprimeRelatorio.h"

namespace banco {

std::unique_ptr<comum::Relatorio> RelatorioBanco(comum::BancoDados& banco, const ContaRelatorio& conta, int Numero) {
    switch (Numero) {
    case 1:
        return std::make_unique<RelChequesEmitidos>(banco, conta);
    case 2:
        return std::make_unique<RelChequesPreDatados>(banco, conta);
    case 3:
        return std::make_unique<RelExtrato>(banco, conta);
    default:
        return nullptr;
    }
}

int NumeroDoRelatorio(const QString& id) {
    if (id == u"ID_RelChequesEmitidos") return 1;
    if (id == u"ID_RelPredatados") return 2;
    if (id == u"ID_Extrato") return 3;
    return 0;
}

void ImprimeRelatorio(int Numero) {
    // An unknown tool id, which NumeroDoRelatorio maps to 0, stops here before the database is
    // touched.
    if (Numero < 1 || Numero > 3) return;
    comum::BancoDados& banco = *comum::programa().banco;
    const EstadoBanco& estado = estadoBanco();
    ContaRelatorio conta;
    conta.CodigoBanco = estado.CodigoBancoAtual;
    conta.CaminhoLogo = estado.CaminhoLogo;
    conta.DataDoExtrato = estado.DataDoExtrato;
    try {
        // If this read fails, the error is reported and no preview opens.
        conta.NomeBanco = NomeDoBanco(banco, conta.CodigoBanco);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("ImprimeRelatorio"), e.descricao(), e.numero());
        return;
    }
    // The callback holds conta by reference, so it must not be called after this function returns.
    comum::ImprimeRelatorio(Numero, [&](int n) { return RelatorioBanco(banco, conta, n); });
}

} // namespace banco
