#pragma once

// How every admin card writes money, counts, windows and billing-cycle
// dates: fixed English forms, no grouping separators.

#include <QDateTime>
#include <QString>

namespace lectorio {

// "$" and two decimal places from 1 up, four below ("$3.00", "$0.0123").
[[nodiscard]] QString formatUsd(double amount);
// "999", "1.0k", "1.2M": one decimal place from a thousand up.
[[nodiscard]] QString formatUnits(qint64 count);
// "24h" up to a day, whole days beyond ("25" hours is "1d").
[[nodiscard]] QString formatWindowLabel(qint64 hours);
// The date as "Jan 5", English months whatever the locale.
[[nodiscard]] QString formatMonthDay(const QDate &date);
// The UTC date as "Jan 5".
[[nodiscard]] QString formatCycleDay(const QDateTime &moment);
// "Jan 5 – Feb 4".
[[nodiscard]] QString formatCycleRange(const QDateTime &start, const QDateTime &end);
// "Resets Feb 4 · 2 days left"; once the end has come "resets today" alone.
[[nodiscard]] QString formatCycleReset(const QDateTime &end, const QDateTime &now = QDateTime::currentDateTimeUtc());

} // namespace lectorio
