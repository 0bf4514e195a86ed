/*
 * Turns byte counts into short display text, with unit and precision chosen by size.
 */
#include "features/letters/application/letter_download_sizes.h"

#include <cmath>

namespace lectorio {

QString formatLetterDownloadBytes(qint64 bytes)
{
    if (bytes < 1)
        return QStringLiteral("0 KB");
    const double megabytes = double(bytes) / 1048576.0;
    // 104857 bytes falls just short and gives "102 KB"; 104858 gives "0.1 MB". Decimals are chosen
    // before rounding, so 9.96 MB reads "10.0 MB".
    if (megabytes >= 0.1)
        return QString::number(megabytes, 'f', megabytes < 10 ? 1 : 0) + QStringLiteral(" MB");
    return QString::number(qint64(std::round(double(bytes) / 1024.0))) + QStringLiteral(" KB");
}

QString savedLettersSummary(int count, qint64 totalBytes)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" letter") : QStringLiteral(" letters"))
           + QStringLiteral(" · ") + formatLetterDownloadBytes(totalBytes);
}

} // namespace lectorio
