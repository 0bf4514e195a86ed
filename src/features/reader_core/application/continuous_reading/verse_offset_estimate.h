#pragma once

// Where a verse that is not laid out would stand: on the line through the
// laid-out verses of its chapter, else spread evenly over its chapter's span
// in the continuous window.

#include "features/reader_core/application/continuous_reading/continuous_window.h"

#include <QList>

#include <optional>
#include <utility>

namespace lectorio {

// `anchors` holds (verse, offset) of the chapter's laid-out verses, in any order.
[[nodiscard]] std::optional<double> offsetFromMountedAnchors(const QList<std::pair<int, double>> &anchors, int verse);

// The chapter's span ends at the next measured start, else at `maxExtent`.
[[nodiscard]] std::optional<double> offsetFromChapterSpan(const QList<ContinuousChapterSpan> &spans, int chapter,
                                                          int verse, double maxExtent);

// A lazily measured list's extent that never shrinks while rows remain
// unmeasured, and is exact once the last row is measured.
class MonotonicExtentEstimate final {
public:
    // Rows first..last are measured from `leading` to `trailing` of `rowCount`.
    double estimate(int first, int last, double leading, double trailing, int rowCount);
    [[nodiscard]] double stored() const { return _stored; }
    void reset() { _stored = 0.0; }

private:
    double _stored = 0.0;
};

} // namespace lectorio
