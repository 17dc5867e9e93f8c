#pragma once
// The names the window's person pickers offer: the people of one kind of Clientes (0 customers,
// 1 suppliers, 2 sellers, 3 third parties), by name.
#include <QStringList>

namespace comum {
class BancoDados;
}

namespace pagar {

// Every name of that kind, by name. A person without a name is damaged data: ErroBanco 94 and no
// list, as for a failed read.
QStringList NomesDasPartes(comum::BancoDados& banco, int tipo);

} // namespace pagar
