/*
 * Sums each row over all series, drops totals of 0 or less and sorts the rest, while index still
 * names the original row.
 */
#include "features/analytics/application/topic_reference_bar_rows.h"

#include <algorithm>

namespace lectorio {

ReferenceBarRows referenceBarRows(int rowCount, const QList<QList<int>> &seriesValues)
{
    ReferenceBarRows out;
    for (int i = 0; i < rowCount; ++i) {
        int total = 0;
        for (const QList<int> &values : seriesValues)
            total += values.value(i, 0);
        if (total > 0)
            out.rows.push_back({i, total});
    }
    // Series 2, 0, 5 and 1, 0 leave row 2 with 5, then row 0 with 3.
    std::stable_sort(out.rows.begin(), out.rows.end(),
                     [](const ReferenceBarRow &a, const ReferenceBarRow &b) { return a.total > b.total; });
    if (!out.rows.isEmpty())
        out.maxTotal = out.rows.first().total;
    return out;
}

} // namespace lectorio
