/*
 * Holds the free-stock rule in two forms, C++ and SQL, which must change together to agree.
 */
#include "EstoqueLivre.h"

namespace produtos {

double SemDonoPelaRegra(bool Composto, double Disponivel) {
    return Composto && Disponivel > 0 ? Disponivel : 0;
}

QString SemDonoSql(const QString& composto, const QString& disponivel) {
    return QStringLiteral("CASE WHEN COALESCE(%1, 0) <> 0 THEN MAX(%2, 0) ELSE 0 END").arg(composto, disponivel);
}

} // namespace produtos
