#include "ProContas.h"
#include "core/ProcuraContas.h"

namespace contas {

ProContas::ProContas(QWidget* pai) : comum::ProcurarFiltro(pai) {
    setObjectName(QStringLiteral("ProContas"));
    setWindowTitle(QStringLiteral("Critérios do Filtro de Procura - Plano de Contas"));
}

int ProContas::Abre(comum::BancoDados& banco) {
    comum::DefinicaoProcura def = DefinicaoProcuraContas();
    // This dialog's rows: the link a little further right and narrower, the value a little further
    // left. The field's list button takes room the designed width did not count, so the field
    // starts a little earlier and the label after it a little later: "Qualquer campo" shows whole.
    comum::LayoutProcura& l = def.layout;
    l.chave.setRect(180, l.chave.y(), 420, l.chave.height());
    l.campo.setRect(615, l.campo.y(), 1680, l.campo.height());
    l.titulos[0].moveLeft(615);
    l.texto.setRect(2340, l.texto.y(), 900, l.texto.height());
    l.conteudo.moveLeft(4860);
    l.titulos[2].moveLeft(4860);
    return comum::ProcurarFiltro::Abre(banco, def, QStringLiteral("Plano de Contas"));
}

} // namespace contas
