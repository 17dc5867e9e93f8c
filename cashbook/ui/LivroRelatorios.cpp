// The cash book's two reports.
#include "Livro.h"
#include "core/Programa.h"
#include "core/VB.h"
#include "reports/RelCaixa.h"
#include "ui/ImprimeRelatorio.h"
#include <memory>

namespace caixa {

void Livro::ImprimeRelatorio(int Numero) {
    comum::BancoDados& b = banco();
    const QString logo = CaminhoLogo;
    const caixa::Visao visao = VisaoAtual();
    const comum::Moeda saldo = SaldoInicial;
    comum::ImprimeRelatorio(Numero, [&](int n) -> std::unique_ptr<comum::Relatorio> {
        switch (n) {
        case 1: {
            // The period the picker last confirmed.
            const comum::Programa& p = comum::programa();
            const QDate inicio = comum::CDate(p.PeriodoInicial);
            const QDate fim = comum::CDate(p.PeriodoFinal);
            if (!inicio.isValid() || !fim.isValid()) return nullptr;
            return std::make_unique<RelCaixa>(b, logo, visao, saldo, inicio, fim);
        }
        case 2:
            return std::make_unique<RelCaixaMarca>(b, logo);
        default:
            return nullptr;
        }
    });
}

} // namespace caixa
