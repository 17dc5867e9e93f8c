#pragma once
// The cash book's steps between days, asked of the database so the book is never read whole.
// Every step lands on a day that holds an entry of the view (a step past either end stays on the
// first or last day); a day without one of the view is never shown.
#include "LivroCaixa.h"
#include <QDate>

namespace comum {
class BancoDados;
}

namespace caixa {

// The six buttons of the day row: 0 first day, 1 previous day, 2 previous month, 3 next month,
// 4 next day, 5 last day. The day the step lands on from diaAtual; diaExibido is the day last drawn
// (the month steps fall back to the first or last day when they would redraw it). Invalid when the
// view has no entry.
QDate PassoDia(comum::BancoDados& banco, Visao visao, int botao, const QDate& diaAtual, const QDate& diaExibido);

// The filtered browse (buttons 0 first, 1 previous, 3 next, 4 last): the nearest day holding a
// marked entry of the view in that direction, staying on the first or last such day at either end.
// Invalid when no entry of the view is marked.
QDate PassoMarcado(comum::BancoDados& banco, Visao visao, int botao, const QDate& diaAtual);

} // namespace caixa
