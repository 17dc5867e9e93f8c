#include "Contas.h"

namespace contas {

void Contas::ArvoreFundo() {}
void Contas::BotaoVer_Click() {}
void Contas::NovaDefinicao() {}
void Contas::AlteraDefinicao() {}
void Contas::ExcluiDefinicao() {}
void Contas::ImprimeRelatorio(int) {}

} // namespace contas
