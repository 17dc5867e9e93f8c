#include "Janelas.h"
#include "VendForm.h"
#include "core/Servicos.h"

namespace vendas {

void Janelas::Indisponivel(const QString& janela) {
    comum::MsgBox(QStringLiteral("A janela \"%1\" ainda não está disponível nesta versão.").arg(janela),
                  comum::vb::Information, QStringLiteral("Janela não disponível"));
}

void Janelas::EstoqProd(VendForm&) {
    Indisponivel(QStringLiteral("Estoque de Produtos"));
}

void Janelas::SelecOrdem(VendForm& janela) {
    Indisponivel(janela.TipoOrdem == 2 ? QStringLiteral("Ordem de Entrega") : QStringLiteral("Ordem de Fabricação"));
}

void Janelas::OFAvulsa(VendForm&) {
    Indisponivel(QStringLiteral("Ordem de Fabricação Avulsa"));
}

void Janelas::Editor(VendForm& janela) {
    Indisponivel(QStringLiteral("Editor de Texto"));
    janela.EditorLivre = false;
}

void Janelas::ImpPedido(VendForm& janela) {
    Indisponivel(janela.ModoPedido ? QStringLiteral("Pedido Formulário") : QStringLiteral("Orçamento Formulário"));
}

} // namespace vendas
