// The cash book's two reports.
#include "Livro.h"
#include "core/Programa.h"
#include "core/VB.h"
#include "reports/RelCaixa.h"
#include "ui/ImprimeRelatorio.h"
#include <memory>

namespace caixa {

// The returned function builds a report only when called with its number. The logo path, view and
// opening balance are fixed at this call, but report 1 reads its period when it is built.
comum::ListaRelatorios RelatoriosLivro(comum::BancoDados& banco, const QString& caminhoLogo, Visao visao,
                                       comum::Moeda saldoInicial) {
    // The returned function outlives this call and keeps only a pointer, so the database must
    // outlive it.
    comum::BancoDados* b = &banco;
    return [b, caminhoLogo, visao, saldoInicial](int n) -> std::unique_ptr<comum::Relatorio> {
        switch (n) {
        case 1: {
            // The period the picker last confirmed.
            const comum::Programa& p = comum::programa();
            const QDate inicio = comum::CDate(p.PeriodoInicial);
            const QDate fim = comum::CDate(p.PeriodoFinal);
            // A date that does not convert gives null, just as an unknown number does.
            if (!inicio.isValid() || !fim.isValid()) return nullptr;
            return std::make_unique<RelCaixa>(*b, caminhoLogo, visao, saldoInicial, inicio, fim);
        }
        case 2:
            return std::make_unique<RelCaixaMarca>(*b, caminhoLogo);
        default:
            return nullptr;
        }
    };
}

void Livro::ImprimeRelatorio(int Numero) {
    comum::ImprimeRelatorio(Numero, RelatoriosLivro(banco(), CaminhoLogo, VisaoAtual(), SaldoInicial));
}

} // namespace caixa
