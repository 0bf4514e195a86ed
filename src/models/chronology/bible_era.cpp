/*
 * Parses an era and places a year within it as a fraction. Years shrink as time passes, so offsets
 * are measured downwards from the first year.
 */
#include "models/chronology/bible_era.h"

#include "utils/json_numbers.h"

#include <algorithm>

namespace lectorio {

BibleEra BibleEra::fromJson(const Json &object)
{
    json::requireObject(object, "era");
    BibleEra era;
    era.id = json::requireTruncatedInt(object, "id");
    era.from = json::requireTruncatedInt(object, "from");
    era.to = json::requireTruncatedInt(object, "to");
    era.name = json::requireString(object, "name");
    era.shortName = json::requireString(object, "short");
    era.textShare = json::optionalTruncatedInt(object, "textShare").value_or(1);
    era.reach = json::optionalTruncatedInt(object, "reach").value_or(15);
    era.reading = json::stringOr(object, "reading");
    if (const Json *world = json::optionalArray(object, "world")) {
        // Elements that are not objects are skipped, but an object without a numeric year throws
        // and fails the whole era.
        for (const Json &element : *world) {
            if (element.is_object())
                era.world.push_back({json::stringOr(element, "event"), json::requireTruncatedInt(element, "year")});
        }
    }
    return era;
}

double BibleEra::fractionOf(int year) const
{
    const double span = double(from) - double(to);
    // Zero and reversed spans end here, before the division.
    if (span < 1)
        return 0;
    // For an era from 1000 to 600, year 900 gives 100/400 = 0.25, and year 1200 gives -0.5,
    // clamped to 0.
    return std::clamp((double(from) - year) / span, 0.0, 1.0);
}

} // namespace lectorio
