/*
 * Adapts the common filter dialog to the production reports by handing its shared opening routine
 * this window's own field definition and title text.
 */
#include "ProcVedididu.h"
#include "core/ProcuraVedididu.h"

namespace producao {

ProcVedididu::ProcVedididu(QWidget* pai) : comum::ProcurarFiltro(pai) {
    setObjectName(QStringLiteral("ProcVedididu"));
    setWindowTitle(QStringLiteral("Critérios do Filtro dos Registros"));
}

int ProcVedididu::Abre(comum::BancoDados& banco) {
    return comum::ProcurarFiltro::Abre(banco, DefinicaoProcuraVedididu(), QStringLiteral("Produção"));
}

} // namespace producao
