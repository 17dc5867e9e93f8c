/*
 * Groups a name cursor by initial: each move takes the current row's initial, then looks for a row
 * whose initial compares lower or higher under ComparaPTBR.
 */
#include "Navegacao.h"
#include "core/Cursor.h"
#include "core/SqlFuncoes.h"

namespace pessoas {

QString Inicial(const QString& nome) {
    if (nome.isEmpty()) return {};
    // Form D splits an accented letter into base and mark, so "Érica" yields "E" plus an accent
    // and only "E" is kept.
    const QString base = nome.left(1).normalized(QString::NormalizationForm_D);
    return base.left(1).toUpper();
}

namespace {

int ComparaInicial(const comum::Cursor& c, const QString& s) {
    return comum::ComparaPTBR(Inicial(c.texto("Nome")), s);
}

} // namespace

bool LetraAnterior(comum::Cursor& c) {
    if (c.BOF() || c.EOF()) return false;
    const QString s = Inicial(c.texto("Nome"));
    const auto menor = [&](const comum::Cursor& r) { return ComparaInicial(r, s) < 0; };
    return c.FindPrevious(menor) || c.FindFirst(menor);
}

bool ProximaLetra(comum::Cursor& c) {
    if (c.BOF() || c.EOF()) return false;
    const QString s = Inicial(c.texto("Nome"));
    const auto maior = [&](const comum::Cursor& r) { return ComparaInicial(r, s) > 0; };
    return c.FindNext(maior) || c.FindLast(maior);
}

} // namespace pessoas
