/*
 * Picks the largest fitting unit of 1,024 and formats the count in whole tenths.
 */
#include "utils/byte_size.h"

#include <cmath>

namespace lectorio {

namespace {

// One decimal, halves rounded up, so that 5.25 shows as 5.3 on every platform.
QString tenths(qint64 bytes, qint64 unit, const char *suffix)
{
    // Counting in tenths leaves integer digits to split: 1536 bytes make 15 tenths of a KB,
    // written "1.5 KB".
    const long long scaled = std::llround(double(bytes) * 10.0 / double(unit));
    return QString::number(scaled / 10) + QLatin1Char('.') + QString::number(scaled % 10) + QLatin1Char(' ')
           + QLatin1String(suffix);
}

} // namespace

QString formatByteSize(qint64 bytes)
{
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = kKilo * 1024;
    constexpr qint64 kGiga = kMega * 1024;
    if (bytes < kKilo)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < kMega)
        return tenths(bytes, kKilo, "KB");
    if (bytes >= kGiga)
        return tenths(bytes, kGiga, "GB");
    // The unit is chosen before rounding, so one byte under a gigabyte reads "1024.0 MB".
    return tenths(bytes, kMega, "MB");
}

} // namespace lectorio
