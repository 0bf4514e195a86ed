#pragma once

#include <QString>

namespace lectorio {

// The size of saved letters: "0 KB" below 1 byte, megabytes from 0.1 MB on
// (one decimal below 10), else whole kilobytes rounded half away from zero.
[[nodiscard]] QString formatLetterDownloadBytes(qint64 bytes);
// "<n> letter(s) · <size>", the downloads sheet's summary.
[[nodiscard]] QString savedLettersSummary(int count, qint64 totalBytes);

} // namespace lectorio
