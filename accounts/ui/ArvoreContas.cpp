#include "ArvoreContas.h"

namespace contas {

ArvoreContas::ArvoreContas(QWidget* parent) : QTreeWidget(parent) {}

void ArvoreContas::Mostra(ArvoreRelatorio arvore) {
    modelo_ = std::move(arvore);
}

void ArvoreContas::DefineMarcavel(bool marcavel) {
    marcavel_ = marcavel;
}

} // namespace contas
