/*
 * Writes years of the backward scale as BC or AD text, singly or as a range.
 */
#include "utils/bible_year.h"

#include <cmath>

namespace lectorio {

namespace {

const QString kDash = QStringLiteral(" \u2013 ");

// The AD number of a year at or after AD 1.
qint64 adNumber(qint64 n) { return n == 0 ? 1 : -n; }

} // namespace

QString formatBibleYear(double year)
{
    // Rounding comes before the era is chosen: 0.4 becomes 0 and reads "AD 1", while 0.5 becomes 1
    // and reads "1 BC".
    const qint64 n = std::llround(year);
    if (n > 0)
        return QString::number(n) + QStringLiteral(" BC");
    return QStringLiteral("AD ") + QString::number(adNumber(n));
}

QString formatBibleYearRange(int first, int last)
{
    if (first == last)
        return formatBibleYear(first);
    if (first > 0 && last > 0)
        return QString::number(first) + kDash + QString::number(last) + QStringLiteral(" BC");
    // Across the eras each end carries its own label: 4 and -30 give "4 BC – AD 30".
    if ((first > 0) != (last > 0))
        return formatBibleYear(first) + kDash + formatBibleYear(last);
    return QStringLiteral("AD ") + QString::number(adNumber(first)) + kDash + QString::number(adNumber(last));
}

} // namespace lectorio
