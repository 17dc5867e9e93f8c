#include "ProContas.h"
#include "core/ProcuraContas.h"

namespace contas {

ProContas::ProContas(QWidget* pai) : comum::ProcurarFiltro(pai) {
    setObjectName(QStringLiteral("ProContas"));
    setWindowTitle(QStringLiteral("Critérios do Filtro de Procura - Plano de Contas"));
}

int ProContas::Abre(comum::BancoDados& banco) {
    comum::DefinicaoProcura def = DefinicaoProcuraContas();
    // This dialog's rows: the link a little further right, the value a little further left.
    def.layout.chave.moveLeft(180);
    def.layout.conteudo.moveLeft(4860);
    return comum::ProcurarFiltro::Abre(banco, def, QStringLiteral("Plano de Contas"));
}

} // namespace contas
