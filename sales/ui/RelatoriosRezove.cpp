/*
 * Turns a report number into a report object ready to print and hands it to the common preview.
 * One factory needs just the database and the logo; the other is tied to a sales window and passes
 * the numbers it doesn't know on to the first. Both return closures, so the period, the sale and
 * the dialog choices are read when a number is asked for, not when the list is made.
 */
#include "ui/RelatoriosRezove.h"
#include "SelecEntregas.h"
#include "SelecFabricar.h"
#include "SelecOrdem.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/VB.h"
#include "reports/RelOEexistente.h"
#include "reports/RelOFestoque.h"
#include "reports/RelOFexistente.h"
#include "reports/RelOrdemEntrega.h"
#include "reports/RelOrdemFabrica.h"
#include "reports/RelVendaProduto.h"
#include "ui/CaixaEntrada.h"
#include "ui/VendForm.h"

namespace vendas {

comum::ListaRelatorios RelatoriosRezove(comum::BancoDados& banco, const QString& caminhoLogo) {
    comum::BancoDados* b = &banco;
    // The closure holds a plain pointer to the database, which must outlive the list, and its own
    // copy of the logo path.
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

QString NomeClienteDaVenda(const VendForm& janela) {
    // isHidden() is true only for a box hidden explicitly, so the answer doesn't depend on the
    // window itself being on screen.
    return !janela.ComboCli()->isHidden() ? janela.ComboCli()->Texto() : janela.TextoC(2)->Texto();
}

comum::ListaRelatorios RelatoriosRezove(VendForm& janela, const FonteOFestoque& avulsa) {
    VendForm* j = &janela;
    return [j, avulsa](int Numero) -> std::unique_ptr<comum::Relatorio> {
        comum::BancoDados& banco = j->banco();
        const QString& logo = j->CaminhoLogo;
        const qint64 venda = j->CodigoAtual;
        // The window outlives every preview it opens.
        const AoEmitirOrdem emitida = [j](const OrdemEmitida& o) {
            // A NumOrdem of 0 leaves the order chosen earlier in place.
            if (o.NumOrdem != 0) j->NumOrdemEscolhida = o.NumOrdem;
        };
        switch (Numero) {
        case 1:
            return std::make_unique<RelOrdemFabrica>(banco, logo, venda, NomeClienteDaVenda(*j),
                                                     SelecFabricar::Unica(*j).Escolha(), emitida);
        case 2: {
            // Looks the dialog up without creating it; if it was never opened, the report gets a
            // null date.
            const auto* selec = j->findChild<SelecOrdem*>(QString(), Qt::FindDirectChildrenOnly);
            return std::make_unique<RelOFexistente>(banco, logo, venda, NomeClienteDaVenda(*j), j->NumeroOrdem,
                                                    j->NumOrdemEscolhida,
                                                    selec ? selec->DataDaLinhaEscolhida() : QDate());
        }
        case 3:
            return std::make_unique<RelOrdemEntrega>(banco, logo, venda, NomeClienteDaVenda(*j),
                                                     SelecEntregas::Unica(*j).Escolha(), emitida);
        case 4:
            return std::make_unique<RelOEexistente>(banco, logo, venda, NomeClienteDaVenda(*j), j->NumeroOrdem);
        case 5:
            // Calling an empty std::function would throw, so a missing source ends here as no
            // report.
            if (!avulsa) return nullptr;
            return std::make_unique<RelOFestoque>(banco, logo, avulsa());
        default:
            // Number 6 is served here, and an unknown number comes back as nullptr.
            return RelatoriosRezove(banco, logo)(Numero);
        }
    };
}

void ImprimeRelatorio(VendForm& janela, int Numero, const FonteOFestoque& avulsa) {
    vendas::ImprimeRelatorio(Numero, RelatoriosRezove(janela, avulsa));
}

void ImprimeRelatorio(int Numero, const comum::ListaRelatorios& lista) {
    try {
        comum::ImprimeRelatorio(Numero, lista);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Imprime Relatório"), e.descricao(), e.numero());
    }
}

} // namespace vendas
