#pragma once

// The themes of the day's classic pairs and the user's recent reference
// analyses, with how many of those pairs carry each.

#include "features/analyze/application/analyze_home_data.h"

#include <QList>

namespace lectorio {

// The pair of the day, the shelf's pairs, then the recent analyses' pairs:
// each share counts its name once (a theme keeps the hue it was first met
// with); most frequent first, ties by name in character-code order.
[[nodiscard]] QList<ThemeIndexEntry> analyzeThemeIndex(const AnalyzeHomeData &homeData);

} // namespace lectorio
