#pragma once
// The list the mix window browses: every variant of every mix, in name then variant order.
#include "core/Cursor.h"
#include <QList>

namespace tracos {

comum::FonteCursor FonteTracos();
QList<comum::ListaNomeada> ListasTracos();

} // namespace tracos
