/*
 * Sums the shares received so far; an empty list is never complete, even once the later field is
 * in.
 */
#include "features/analysis/application/analysis_aggregation.h"

#include <numeric>

namespace lectorio {

bool analysisAggregationComplete(const QList<int> &shares, bool laterFieldArrived)
{
    if (shares.isEmpty())
        return false;
    return laterFieldArrived || std::accumulate(shares.begin(), shares.end(), 0) >= 100;
}

} // namespace lectorio
