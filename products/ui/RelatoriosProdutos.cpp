#include "ui/RelatoriosProdutos.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "reports/CompCusto.h"
#include "reports/Compsele.h"
#include "reports/rproduto.h"
#include "reports/rtabprec.h"
#include "ui/Produtela.h"

namespace produtos {

comum::ListaRelatorios RelatoriosProdutos(comum::BancoDados& banco, const QString& caminhoLogo) {
    comum::BancoDados* b = &banco;
    return [b, caminhoLogo](int Numero) -> std::unique_ptr<comum::Relatorio> {
        switch (Numero) {
        case 1:
            return std::make_unique<CompCusto>(*b, caminhoLogo);
        case 2:
            return std::make_unique<Compsele>(*b, caminhoLogo);
        case 3:
            return std::make_unique<rproduto>(*b, caminhoLogo);
        case 4:
            return std::make_unique<rtabprec>(*b, caminhoLogo);
        default:
            return nullptr;
        }
    };
}

void ImprimeRelatorio(Produtela& janela, int Numero) {
    produtos::ImprimeRelatorio(Numero, RelatoriosProdutos(janela.banco(), janela.CaminhoLogo));
}

// The common preview covers the main window on each activation, from the measures the products
// window keeps as it moves and resizes.
void ImprimeRelatorio(int Numero, const comum::ListaRelatorios& lista) {
    try {
        comum::ImprimeRelatorio(Numero, lista);
    } catch (const comum::ErroBanco& e) {
        // A design that cannot even be made (its source refused) is reported, never raised.
        comum::MostraErro(QStringLiteral("Imprime Relatório"), e.descricao(), e.numero());
    }
}

} // namespace produtos
