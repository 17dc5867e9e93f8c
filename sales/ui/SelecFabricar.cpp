#include "SelecFabricar.h"
#include "VendForm.h"

namespace vendas {

SelecFabricar& SelecFabricar::Unica(VendForm& janela) {
    auto* d = janela.findChild<SelecFabricar*>(QString(), Qt::FindDirectChildrenOnly);
    return d ? *d : *new SelecFabricar(janela);
}

SelecFabricar::SelecFabricar(VendForm& janela) : QDialog(&janela), janela_(janela) {}

void SelecFabricar::PreenchendoFabricar() {}

void SelecFabricar::Mostra() {
    janela_.Confirmado = false;
}

QList<LinhaFabricar> SelecFabricar::Escolha() const {
    return {};
}

} // namespace vendas
