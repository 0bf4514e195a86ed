#pragma once

// The built-in "Classic pairs": well-known passages where a New Testament
// text takes up an Old Testament one, each a ready query for the
// reference-weight analysis. Compiled in, built once, never changed.

#include "features/analyze/application/analysis_activity_history.h"

#include <QList>

namespace lectorio {

// The 24 pairs in their fixed order (the pair of the day is found by index).
[[nodiscard]] const QList<AnalysisPair> &kClassicPairsPool();

} // namespace lectorio
