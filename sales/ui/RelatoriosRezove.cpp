#include "ui/RelatoriosRezove.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/VB.h"
#include "reports/RelVendaProduto.h"
#include "ui/VendForm.h"

namespace vendas {

comum::ListaRelatorios RelatoriosRezove(comum::BancoDados& banco, const QString& caminhoLogo) {
    comum::BancoDados* b = &banco;
    return [b, caminhoLogo](int Numero) -> std::unique_ptr<comum::Relatorio> {
        switch (Numero) {
        case 6: {
            const QDate inicio = comum::CDate(comum::programa().PeriodoInicial);
            const QDate fim = comum::CDate(comum::programa().PeriodoFinal);
            if (!inicio.isValid() || !fim.isValid()) return nullptr;
            return std::make_unique<RelVendaProduto>(*b, caminhoLogo, inicio, fim);
        }
        default:
            return nullptr;
        }
    };
}

void ImprimeRelatorio(VendForm& janela, int Numero, const FonteOFestoque&) {
    vendas::ImprimeRelatorio(Numero, RelatoriosRezove(janela.banco(), janela.CaminhoLogo));
}

void ImprimeRelatorio(int Numero, const comum::ListaRelatorios& lista) {
    try {
        comum::ImprimeRelatorio(Numero, lista);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Imprime Relatório"), e.descricao(), e.numero());
    }
}

} // namespace vendas
