/*
 * Keeps one search dialog per window, found again by its object name among the window's direct
 * children, and runs it with the definition of the requested view.
 */
#include "ui/Procurar.h"
#include "core/ProcuraTesmira.h"
#include "ui/ProcurarFiltro.h"
#include <QWidget>

namespace pagar {

comum::ProcurarFiltro& DialogoProcurarEntr(QWidget* janela) {
    static const QString Nome = QStringLiteral("ProcurarEntr");
    if (auto* d = janela->findChild<comum::ProcurarFiltro*>(Nome, Qt::FindDirectChildrenOnly)) return *d;
    auto* d = new comum::ProcurarFiltro(janela);
    d->setObjectName(Nome);
    return *d;
}

int ProcurarEntr(QWidget* janela, comum::BancoDados& banco, int TipoConta) {
    const comum::DefinicaoProcura def = DefinicaoProcuraTesmira(TipoConta);
    // Without fields there is nothing to search, so no dialog is made.
    if (def.campos.isEmpty()) return -1;
    return DialogoProcurarEntr(janela).Abre(banco, def, QString());
}

} // namespace pagar
