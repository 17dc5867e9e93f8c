/*
 * Collects one kind's names row by row; a Null name throws and discards those gathered, while an
 * empty text stays in the list.
 */
#include "Partes.h"
#include "core/BancoDados.h"
#include <QSqlQuery>

namespace pagar {

QStringList NomesDasPartes(comum::BancoDados& banco, int tipo) {
    QStringList nomes;
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Nome FROM Clientes WHERE Tipo = ? ORDER BY Nome"), {tipo});
    while (q.next()) {
        if (q.value(0).isNull()) throw comum::ErroBanco(94, comum::TextoDoErro(94));
        nomes << q.value(0).toString();
    }
    return nomes;
}

} // namespace pagar
