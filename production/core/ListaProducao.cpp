/*
 * Describes the production window's list as a cursor source over VendaOrdemProd, with the report
 * number breaking ties between equal dates.
 */
#include "ListaProducao.h"

namespace producao {

comum::FonteCursor FonteRelatorios() {
    comum::FonteCursor f;
    f.tabela = QStringLiteral("VendaOrdemProd");
    f.ordem = QStringLiteral("DataEmissao, NumRelatorio");
    return f;
}

QList<comum::ListaNomeada> ListasProducao() {
    return {{QStringLiteral("Relatórios de produção"), FonteRelatorios()}};
}

} // namespace producao
