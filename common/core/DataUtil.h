#pragma once
// The due-date rule of the whole system: a due date never falls on a weekend. A Saturday moves to
// the Monday after (two days), a Sunday to the Monday after (one day); holidays are not known. The
// sales instalments, the hand-entered payment lines and the payables instalments all use it.
#include <QDate>
#include <QString>

namespace comum {

// The date moved off a weekend; an invalid date stays invalid.
QDate DiaUtil(const QDate& Data);
// DiaUtil as the payment lines store it, "dd-mm-yyyy"; empty for an invalid date or one whose
// move leaves the years the suite writes (after 31-12-9999).
QString DataUtil(const QDate& Data);

} // namespace comum
