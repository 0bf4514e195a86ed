/*
 * Formats download sizes and counts for display and turns a saved record back into a library hymn
 * by copying its fields.
 */
#include "features/hymns/application/hymn_download_bytes.h"

#include "features/letters/application/letter_download_sizes.h"

namespace lectorio {

QString formatHymnBytes(qint64 bytes)
{
    // Zero and negative sizes both give "0 MB"; the letter formatter only sees sizes from 1 byte
    // up.
    return bytes < 1 ? QStringLiteral("0 MB") : formatLetterDownloadBytes(bytes);
}

QString savedHymnsSummary(int count, qint64 totalBytes)
{
    // Only exactly 1 is singular: 1 and 0 bytes give "1 hymn · 0 MB", while a count of 0 gives "0
    // hymns".
    return QString::number(count) + (count == 1 ? QStringLiteral(" hymn") : QStringLiteral(" hymns"))
           + QStringLiteral(" · ") + formatHymnBytes(totalBytes);
}

Hymn hymnFromDownload(const DownloadedHymn &download)
{
    Hymn hymn;
    hymn.id = download.id;
    hymn.title = download.title;
    hymn.firstLine = download.firstLine;
    hymn.author = download.author;
    hymn.meter = download.meter;
    hymn.kind = hymnKindNamed(download.kind.toStdString());
    hymn.psalmNumber = download.psalmNumber;
    hymn.lyrics = download.lyrics;
    hymn.version = download.version;
    return hymn;
}

} // namespace lectorio
