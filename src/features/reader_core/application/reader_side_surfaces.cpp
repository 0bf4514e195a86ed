#include "features/reader_core/application/reader_side_surfaces.h"

#include "models/chronology/pericope.h"
#include "utils/uri_encoding.h"

#include <algorithm>

namespace lectorio {

bool trailDocks(bool trailActive, bool desktopShell, double areaWidth)
{
    return trailActive && desktopShell && areaWidth >= kTrailDockMinWidth;
}

double chronologyRailHeight(bool railOn, bool indexLoaded, bool bookDated)
{
    return railOn && indexLoaded && bookDated ? kChronologyRailHeight : 0.0;
}

double meanwhileSheetHeight(double screenHeight, double ceiling)
{
    return std::clamp(screenHeight - ceiling - 8.0, 0.5 * screenHeight, 0.88 * screenHeight);
}

QString chronologyTargetLocation(const Pericope &pericope, const QString &translationId)
{
    const QueryItems query{{QStringLiteral("book"), pericope.book},
                           {QStringLiteral("chapter"), QString::number(pericope.startChapter)},
                           {QStringLiteral("verse"), QString::number(pericope.startVerse)},
                           {QStringLiteral("translation"), translationId}};
    return QStringLiteral("/bible?") + encodeQuery(query);
}

} // namespace lectorio
