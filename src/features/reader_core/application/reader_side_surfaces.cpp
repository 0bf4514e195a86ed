/*
 * Pure layout rules over the caller's measurements, and the reader link for a dated passage after
 * its verse is renumbered for the translation.
 */
#include "features/reader_core/application/reader_side_surfaces.h"

#include "models/chronology/pericope.h"
#include "services/bible/versification.h"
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
    // On a screen 800 high a ceiling of 100 gives 692; a ceiling of 50 gives 742, cut to 704, and
    // one of 500 gives 292, raised to 400.
    return std::clamp(screenHeight - ceiling - 8.0, 0.5 * screenHeight, 0.88 * screenHeight);
}

QString chronologyTargetLocation(const Pericope &pericope, const QString &translationId)
{
    // The chronology names its passages in the common numbering.
    const HeldVerses held = Versification::spanOfCommon(translationId, pericope.book, pericope.startChapter,
                                                        pericope.startVerse, pericope.startVerse);
    // Chapter and verse both come from the mapped span, since the translation may number the
    // passage differently from the pericope.
    const QueryItems query{{QStringLiteral("book"), pericope.book},
                           {QStringLiteral("chapter"), QString::number(held.chapter)},
                           {QStringLiteral("verse"), QString::number(held.firstVerse)},
                           {QStringLiteral("translation"), translationId}};
    return QStringLiteral("/bible?") + encodeQuery(query);
}

} // namespace lectorio
