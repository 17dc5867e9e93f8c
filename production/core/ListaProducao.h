#pragma once
// The list the production window browses: the production reports in date then number order.
#include "core/Cursor.h"
#include <QList>

namespace producao {

comum::FonteCursor FonteRelatorios();
QList<comum::ListaNomeada> ListasProducao();

} // namespace producao
