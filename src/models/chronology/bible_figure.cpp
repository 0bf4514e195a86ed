/*
 * Reads figures and dated events from JSON. A figure tolerates missing keys, its years then
 * becoming 0, whereas a turning point without a year is rejected, as the year is what dates it.
 */
#include "models/chronology/bible_figure.h"

#include "utils/json_numbers.h"

namespace lectorio {

BibleFigure BibleFigure::fromJson(const Json &object)
{
    json::requireObject(object, "figure");
    BibleFigure figure;
    figure.name = json::stringOr(object, "name");
    figure.lane = json::stringOr(object, "lane", figure.lane);
    figure.from = json::optionalTruncatedInt(object, "from").value_or(0);
    figure.to = json::optionalTruncatedInt(object, "to").value_or(0);
    return figure;
}

BibleTurningPoint BibleTurningPoint::fromJson(const Json &object)
{
    json::requireObject(object, "turning point");
    return {json::stringOr(object, "event"), json::requireTruncatedInt(object, "year")};
}

} // namespace lectorio
