/*
 * Picks the report to run from the state held on the sales window. The choice dialogs answer
 * through Confirmado there rather than by a return value, and it is read straight after Mostra, so
 * Mostra must not return before the choice is made.
 */
#include "EmitindoOrdem.h"
#include "RelatoriosRezove.h"
#include "SelecEntregas.h"
#include "SelecFabricar.h"
#include "VendForm.h"

namespace vendas {

void EmitindoOrdem(VendForm& janela) {
    if (janela.Resposta == 0 && (janela.TipoOrdem == 1 || janela.TipoOrdem == 2)) {
        const bool fabricacao = janela.TipoOrdem == 1;
        // Only this choice's OK may issue the order, never a confirmation left from another dialog.
        janela.Confirmado = false;
        if (fabricacao) {
            SelecFabricar& d = SelecFabricar::Unica(janela);
            d.PreenchendoFabricar();
            d.Mostra();
        } else {
            SelecEntregas& d = SelecEntregas::Unica(janela);
            d.PreenchendoEntregas();
            d.Mostra();
        }
        if (!janela.Confirmado) return;
        // Used up here, so one confirmation issues one order.
        janela.Confirmado = false;
        ImprimeRelatorio(janela, fabricacao ? 1 : 3);
    } else if (janela.Resposta == 1 && janela.TipoOrdem == 1) {
        ImprimeRelatorio(janela, 2);
    } else if (janela.Resposta == 1 && janela.TipoOrdem == 2) {
        ImprimeRelatorio(janela, 4);
    }
}

} // namespace vendas
