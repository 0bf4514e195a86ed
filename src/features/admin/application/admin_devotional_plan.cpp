/*
 * Reads two small groups of the devotional report that meet a value which is not an object
 * differently: read-through progress becomes all zeros, while first-timer return becomes none, so
 * that no data is not mistaken for nobody coming back.
 */
#include "features/admin/application/admin_devotional_plan.h"

#include "features/admin/application/admin_report_reading.h"

namespace lectorio {

using admin_json::strictCount;
using admin_json::tolerantCount;

DevotionalReadingProgress DevotionalReadingProgress::fromJson(const Json &value)
{
    if (!value.is_object())
        return {};
    return {.readers = tolerantCount(value, "readers"),
            .finishers = tolerantCount(value, "finishers"),
            .chapters = tolerantCount(value, "chapters"),
            .readingDays = tolerantCount(value, "readingDays")};
}

std::optional<DevotionalRetention> DevotionalRetention::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    // Braced initialisers run in written order, so when several counts are malformed the first one
    // listed throws, people before bankedDay1.
    return DevotionalRetention{.people = strictCount(value, "people"),
                               .bankedDay1 = strictCount(value, "bankedDay1"),
                               .openedDay2 = strictCount(value, "openedDay2"),
                               .bankedDay2 = strictCount(value, "bankedDay2"),
                               .returnedWithin7 = strictCount(value, "returnedWithin7"),
                               .returnedAny = strictCount(value, "returnedAny")};
}

} // namespace lectorio
