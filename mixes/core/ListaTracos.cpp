/*
 * Describes `Deviro` as a cursor source and offers it as the one browsable list, "Traços".
 */
#include "ListaTracos.h"

namespace tracos {

comum::FonteCursor FonteTracos() {
    comum::FonteCursor f;
    f.tabela = QStringLiteral("Deviro");
    f.ordem = QStringLiteral("NomeTraco, TracoVariante");
    return f;
}

QList<comum::ListaNomeada> ListasTracos() {
    return {{QStringLiteral("Traços"), FonteTracos()}};
}

} // namespace tracos
