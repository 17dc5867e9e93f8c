#include "Programa.h"
#include "BancoDados.h"
#include "Cursor.h"

namespace comum {

Programa& programa() {
    static Programa p;
    return p;
}

QString Programa::versao() const {
    // Major.Minor.Revision as the about box writes it: 4.0.1 gives 4.00.001.
    const QStringList partes = QString(SUITE_VERSION).split('.');
    return QStringLiteral("%1.%2.%3")
        .arg(partes.value(0).toInt())
        .arg(partes.value(1).toInt(), 2, 10, QChar('0'))
        .arg(partes.value(2).toInt(), 3, 10, QChar('0'));
}

} // namespace comum
