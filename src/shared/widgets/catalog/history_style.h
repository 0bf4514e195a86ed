#pragma once

// The colours and text styles every history view shares: the era accents,
// the cream of the accent cards and the kicker and section-title looks.

#include "services/library/history/library_history.h"
#include "shared/widgets/text/kit_text.h"

#include <QColor>

namespace lectorio {

class Router;

[[nodiscard]] QColor historyCream();
[[nodiscard]] QColor historyCreamMuted();
[[nodiscard]] QColor eraAccent(const QString &eraId);
[[nodiscard]] QColor entryAccent(const HistoryEntry &entry);
// The era accent readable (3:1) on a background, for dots and bars.
[[nodiscard]] QColor eraMark(const QString &eraId, const QColor &background);
[[nodiscard]] QColor inkOnLightChip(const QColor &accent);
[[nodiscard]] KitTextStyle kickerStyle(ColourRole colour);
[[nodiscard]] KitTextStyle sectionTitleStyle();
[[nodiscard]] KitText *historySectionTitle(const QString &text);

// Pushes a location over the current page, when the router is still there.
void pushHistoryRoute(Router *router, const QString &location);

} // namespace lectorio
