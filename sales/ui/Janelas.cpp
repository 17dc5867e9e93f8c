/*
 * Passes each window request from the sales screen to the free function that shows that window.
 */
#include "Janelas.h"
#include "Editor.h"
#include "EstoqProd.h"
#include "ImpPedido.h"
#include "OFAvulsa.h"
#include "SelecOrdem.h"
#include "VendForm.h"
#include "core/Servicos.h"

namespace vendas {

void Janelas::Indisponivel(const QString& janela) {
    comum::MsgBox(QStringLiteral("A janela \"%1\" ainda não está disponível nesta versão.").arg(janela),
                  comum::vb::Information, QStringLiteral("Janela não disponível"));
}

void Janelas::EstoqProd(VendForm& janela) {
    MostraEstoqProd(janela);
}

void Janelas::SelecOrdem(VendForm& janela) {
    MostraSelecOrdem(janela);
}

void Janelas::OFAvulsa(VendForm& janela) {
    MostraOFAvulsa(janela);
}

void Janelas::Editor(VendForm& janela) {
    MostraEditor(janela);
    // Cleared only once MostraEditor is back, because the flag selects the empty document; the
    // next opening then shows the record's own.
    janela.EditorLivre = false;
}

void Janelas::ImpPedido(VendForm& janela) {
    MostraImpPedido(janela);
}

} // namespace vendas
