#pragma once
// Where a text stands in an entry box's drop-down list.
#include <QString>

class QComboBox;

namespace comum {

class CaixaEntrada;

// The position, from 1, of the first entry equal to the whole text; 0 when the list is empty or
// holds no such entry.
int ProcuraNaLista(const CaixaEntrada& lista, const QString& texto);
int ProcuraNaLista(const QComboBox& lista, const QString& texto);

} // namespace comum
