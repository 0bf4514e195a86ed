#pragma once

#include <QString>

namespace lectorio {

// Every byte count a download screen shows: "1023 B", "1.5 KB", "12 MB",
// "1.2 GB" (powers of 1,024; megabytes without a decimal, the others with
// one). Not formatByteSize, which gives megabytes a decimal.
[[nodiscard]] QString formatDownloadSize(qint64 bytes);

} // namespace lectorio
