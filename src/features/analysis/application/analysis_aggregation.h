#pragma once

#include <QList>

namespace lectorio {

// Whether a streamed analysis's aggregate shares have all arrived: some
// shares and either the later field, or shares adding up to 100 or more.
[[nodiscard]] bool analysisAggregationComplete(const QList<int> &shares, bool laterFieldArrived);

} // namespace lectorio
