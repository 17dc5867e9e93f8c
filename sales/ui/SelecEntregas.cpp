#include "SelecEntregas.h"
#include "VendForm.h"

namespace vendas {

SelecEntregas& SelecEntregas::Unica(VendForm& janela) {
    auto* d = janela.findChild<SelecEntregas*>(QString(), Qt::FindDirectChildrenOnly);
    return d ? *d : *new SelecEntregas(janela);
}

SelecEntregas::SelecEntregas(VendForm& janela) : QDialog(&janela), janela_(janela) {}

void SelecEntregas::PreenchendoEntregas() {}

void SelecEntregas::Mostra() {
    janela_.Confirmado = false;
}

QList<LinhaEntregar> SelecEntregas::Escolha() const {
    return {};
}

} // namespace vendas
