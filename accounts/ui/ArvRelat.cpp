#include "ArvRelat.h"
#include "Contas.h"

namespace contas {

ArvRelat::ArvRelat(Contas& janela) : QDialog(&janela), janela_(janela) {}

void ArvRelat::Abre() {}

} // namespace contas
