/*
 * Ties the common search dialog to the cash book: Abre builds the search definition from the
 * view's id and returns the base dialog's result.
 */
#include "ProcLivro.h"
#include "core/ProcuraLivro.h"

namespace caixa {

ProcLivro::ProcLivro(QWidget* pai) : comum::ProcurarFiltro(pai) {
    setObjectName(QStringLiteral("ProcLivro"));
    setWindowTitle(QStringLiteral("Critérios do Filtro dos Registros"));
}

int ProcLivro::Abre(comum::BancoDados& banco, Visao visao) {
    return comum::ProcurarFiltro::Abre(banco, DefinicaoProcuraLivro(IdDaVisao(visao)),
                                       QStringLiteral("Livro Caixa"));
}

} // namespace caixa
