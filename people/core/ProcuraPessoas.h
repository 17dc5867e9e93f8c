#pragma once
// The registry's search: the people of one kind, by the eight fields of its dialog.
#include "core/Procura.h"

namespace pessoas {

// Fields "Nome", "Contato", "CNPJ/CPF", "Atividade", "Fone", "Fax", "Cidade", "Estado".
comum::DefinicaoProcura DefinicaoProcuraPessoas(int tipo);

} // namespace pessoas
