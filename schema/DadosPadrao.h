#pragma once
// The default rows of a blank database (used by the blank-database creation only).
#include <QDate>

namespace comum {
class BancoDados;
}

namespace esquema {

// Appends the default rows into freshly created, empty tables, table after table in a fixed
// order: other programs rely on the counters that order produces. Throws comum::ErroBanco.
void GravaDadosPadrao(comum::BancoDados& banco, const QDate& hoje);

} // namespace esquema
