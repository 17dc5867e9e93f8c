/*
 * Shifts weekend dates to Monday; the text form builds on that shift.
 */
#include "DataUtil.h"
#include "VB.h"

namespace comum {

QDate DiaUtil(const QDate& Data) {
    if (!Data.isValid()) return QDate();
    switch (Weekday(Data)) {
    case 1: // Sunday
        return Data.addDays(1);
    case 7: // Saturday
        return Data.addDays(2);
    default:
        return Data;
    }
}

QString DataUtil(const QDate& Data) {
    const QDate d = DiaUtil(Data);
    // Tests the moved date, since the shift can change the year: Saturday 31-12-2022 becomes
    // 02-01-2023.
    if (!d.isValid() || d.year() < 100 || d.year() > 9999) return QString();
    return Format(d, QStringLiteral("dd-mm-yyyy"));
}

} // namespace comum
