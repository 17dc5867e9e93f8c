/*
 * Opens the shared search dialog with the sales field definition. The mode flag picks both that
 * definition and the caption, and the static entry keeps its dialog on the stack, destroyed once
 * the result is returned.
 */
#include "ProcurarRezove.h"
#include "core/ProcuraRezove.h"

namespace vendas {

ProcurarRezove::ProcurarRezove(QWidget* pai) : comum::ProcurarFiltro(pai) {
    setObjectName(QStringLiteral("ProcurarRezove"));
    setWindowTitle(QStringLiteral("Critérios do Filtro dos Registros"));
}

int ProcurarRezove::Abre(comum::BancoDados& banco, bool modoPedido) {
    return comum::ProcurarFiltro::Abre(banco, DefinicaoProcuraRezove(modoPedido),
                                       modoPedido ? QStringLiteral("Pedidos") : QStringLiteral("Orçamentos"));
}

int ProcurarRezove::Executa(comum::BancoDados& banco, bool modoPedido, QWidget* pai) {
    ProcurarRezove dialogo(pai);
    return dialogo.Abre(banco, modoPedido);
}

} // namespace vendas
