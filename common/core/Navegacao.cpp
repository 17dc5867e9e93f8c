/*
 * Moves a cursor between initial-letter groups: both moves take the current row's initial, then
 * let the cursor search for a row whose initial compares lower or higher under ComparaPTBR.
 */
#include "Navegacao.h"
#include "Cursor.h"
#include "SqlFuncoes.h"

namespace comum {

QString Inicial(const QString& nome) {
    if (nome.isEmpty()) return {};
    // Decomposition splits "É" into "E" and a combining accent; keeping the first character puts
    // "Érica" and "Eva" in one group.
    const QString base = nome.left(1).normalized(QString::NormalizationForm_D);
    return base.left(1).toUpper();
}

namespace {

int ComparaInicial(const Cursor& c, const QString& coluna, const QString& s) {
    return ComparaPTBR(Inicial(c.texto(coluna)), s);
}

} // namespace

bool LetraAnterior(Cursor& c, const QString& coluna) {
    if (c.BOF() || c.EOF()) return false;
    const QString s = Inicial(c.texto(coluna));
    const auto menor = [&](const Cursor& r) { return ComparaInicial(r, coluna, s) < 0; };
    return c.FindPrevious(menor) || c.FindFirst(menor);
}

bool ProximaLetra(Cursor& c, const QString& coluna) {
    if (c.BOF() || c.EOF()) return false;
    const QString s = Inicial(c.texto(coluna));
    const auto maior = [&](const Cursor& r) { return ComparaInicial(r, coluna, s) > 0; };
    return c.FindNext(maior) || c.FindLast(maior);
}

} // namespace comum
