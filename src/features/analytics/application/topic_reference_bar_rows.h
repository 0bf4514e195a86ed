#pragma once

// The rows of the topic reference bars: each row's total over the shown
// series, rows without references left out, largest first.

#include <QList>

namespace lectorio {

struct ReferenceBarRow {
    int index = 0;
    int total = 0;
    friend bool operator==(const ReferenceBarRow &, const ReferenceBarRow &) = default;
};

struct ReferenceBarRows {
    QList<ReferenceBarRow> rows;
    // The first row's total, or 1 without rows.
    int maxTotal = 1;
};

// `seriesValues` holds each shown series' values; a missing value counts 0.
[[nodiscard]] ReferenceBarRows referenceBarRows(int rowCount, const QList<QList<int>> &seriesValues);

} // namespace lectorio
