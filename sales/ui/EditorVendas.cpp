// The editor opened from the sales window: what it reads of it. Kept apart from the window so the
// editor can be made on a plain origin (tests, benchmarks) without the sales window.
#include "Editor.h"
#include "VendForm.h"

#include "ui/CampoMascara.h"

namespace vendas {

OrigemEditor OrigemDoEditor(VendForm& janela) {
    OrigemEditor o;
    o.geometria = janela.geometry();
    o.ModoPedido = janela.ModoPedido;
    o.NumeroDocumento = janela.NumeroDocumento() ? janela.NumeroDocumento()->Texto() : QString();
    // The count the list keeps; asking the list again would move the sales window's record.
    o.TemRegistros = janela.TotalRegistros != 0;
    o.CaminhoLogo = janela.CaminhoLogo;
    o.EditorEmBranco = janela.EditorLivre;
    o.venda = [&janela] { return janela.VendaNaTela(); };
    return o;
}

void MostraEditor(VendForm& janela) {
    Editor editor(OrigemDoEditor(janela), janela.banco(), &janela);
    if (editor.Carrega()) editor.exec();
}

} // namespace vendas
