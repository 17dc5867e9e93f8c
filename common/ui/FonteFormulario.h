#pragma once
// The small dialog font the windows' fields were laid out with: their designed places (in twips)
// only hold their texts in an Arial-wide face of 8 points.
#include <QFont>

namespace comum {

inline QFont FonteFormulario(QFont base) {
    base.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    base.setPointSize(8);
    return base;
}

} // namespace comum
