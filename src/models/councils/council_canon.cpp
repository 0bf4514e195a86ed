/*
 * Reads one entry of a council's "canonHighlights", called through Council::fromJson; an absent
 * number becomes 0.
 */
#include "models/councils/council_canon.h"

#include "utils/json_numbers.h"

namespace lectorio {

CouncilCanon CouncilCanon::fromJson(const Json &object)
{
    json::requireObject(object, "canon");
    return CouncilCanon{json::optionalTruncatedInt(object, "number").value_or(0), json::stringOr(object, "epitome"),
                        json::stringOr(object, "why")};
}

} // namespace lectorio
