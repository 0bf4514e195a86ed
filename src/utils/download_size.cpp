#include "utils/download_size.h"

#include "utils/byte_size.h"

#include <cmath>

namespace lectorio {

QString formatDownloadSize(qint64 bytes)
{
    constexpr qint64 kMega = 1024 * 1024;
    constexpr qint64 kGiga = kMega * 1024;
    // Bytes, kilobytes and gigabytes read as the byte-size formatter writes them.
    if (bytes < kMega || bytes >= kGiga)
        return formatByteSize(bytes);
    return QString::number(std::llround(double(bytes) / double(kMega))) + QStringLiteral(" MB");
}

} // namespace lectorio
