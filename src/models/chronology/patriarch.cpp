/*
 * Reads one life from JSON. Missing birth and death years become 1, while the alternative years
 * and the stated lifespan stay unset, so a caller can tell that the source gave none.
 */
#include "models/chronology/patriarch.h"

#include "utils/json_numbers.h"

namespace lectorio {

Patriarch Patriarch::fromJson(const Json &object)
{
    json::requireObject(object, "patriarch");
    Patriarch patriarch;
    patriarch.name = json::stringOr(object, "name");
    patriarch.born = json::optionalTruncatedInt(object, "born").value_or(1);
    patriarch.died = json::optionalTruncatedInt(object, "died").value_or(1);
    patriarch.lane = json::stringOr(object, "lane", patriarch.lane);
    patriarch.bornTo = json::optionalTruncatedInt(object, "bornTo");
    patriarch.diedTo = json::optionalTruncatedInt(object, "diedTo");
    patriarch.lived = json::optionalTruncatedInt(object, "lived");
    (void)json::optionalString(object, "ref"); // checked, not kept
    return patriarch;
}

} // namespace lectorio
