/*
 * Turns the figures asset into lists of figures and turning points, and works out the span of
 * years the figures cover. Reading appends to the lists, so they must be empty beforehand or
 * entries would appear twice. Array items that are not objects are skipped.
 */
#include "features/chronology/application/figure_index.h"

#include "utils/json.h"

#include <algorithm>

namespace lectorio {

FigureIndex::FigureIndex(ChronologyAssetReader reader) : ChronologyAssetIndex(std::move(reader)) {}

void FigureIndex::_clear()
{
    _source.clear();
    _figures.clear();
    _turningPoints.clear();
}

void FigureIndex::_read(const QString &text)
{
    const Json root = json::parseObject(text);
    _source = json::stringOr(root, "source");
    if (const Json *figures = json::optionalArray(root, "figures")) {
        for (const Json &item : *figures) {
            if (item.is_object())
                _figures.push_back(BibleFigure::fromJson(item));
        }
    }
    if (const Json *points = json::optionalArray(root, "turningPoints")) {
        for (const Json &item : *points) {
            if (item.is_object())
                _turningPoints.push_back(BibleTurningPoint::fromJson(item));
        }
    }
}

std::pair<int, int> FigureIndex::bounds() const
{
    if (_figures.isEmpty())
        return {930, 586};
    int first = _figures.first().from, last = _figures.first().to;
    for (const BibleFigure &figure : _figures) {
        // Years count down towards the later date, so the earliest is the largest: 930 to 913 and
        // 873 to 852 give {930, 852}.
        first = std::max(first, figure.from);
        last = std::min(last, figure.to);
    }
    return {first, last};
}

} // namespace lectorio
