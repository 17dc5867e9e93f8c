/*
 * Finds an exact, case-sensitive text in a combo box, or asks the entry box's own search, with 0
 * kept for an empty list.
 */
#include "ProcuraNaLista.h"

#include "CaixaEntrada.h"

#include <QComboBox>

namespace comum {

int ProcuraNaLista(const CaixaEntrada& lista, const QString& texto) {
    if (lista.Quantidade() < 1) return 0;
    return lista.Procura(texto);
}

int ProcuraNaLista(const QComboBox& lista, const QString& texto) {
    if (lista.count() < 1) return 0;
    for (int i = 0; i < lista.count(); ++i)
        if (lista.itemText(i) == texto) return i + 1;
    return 0;
}

} // namespace comum
