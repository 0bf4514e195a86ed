#pragma once

#include "models/hymns/downloaded_hymn.h"
#include "models/hymns/hymn.h"

#include <QString>

namespace lectorio {

// "0 MB" below 1 byte; otherwise megabytes from 0.1 MB on (one decimal below 10), else whole kilobytes.
[[nodiscard]] QString formatHymnBytes(qint64 bytes);
// "<n> hymn(s) · <size>".
[[nodiscard]] QString savedHymnsSummary(int count, qint64 totalBytes);
// The saved hymn as the library's hymn (no year written); an unknown kind is a hymn.
[[nodiscard]] Hymn hymnFromDownload(const DownloadedHymn &download);

} // namespace lectorio
