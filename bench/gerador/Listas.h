#pragma once
// The lists every program browses, each asked of its program's core, by program name: what the
// list benchmark times and the list-plan test checks.
#include "core/Cursor.h"
#include <QList>
#include <QString>
#include <utility>

namespace bench {

QList<std::pair<QString, QList<comum::ListaNomeada>>> ListasDosProgramas();

} // namespace bench
