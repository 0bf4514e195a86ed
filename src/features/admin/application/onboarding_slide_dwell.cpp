#include "features/admin/application/onboarding_slide_dwell.h"

#include "utils/json_lenient.h"
#include "utils/json_numbers.h"

namespace lectorio {

std::optional<OnboardingSlideDwell> OnboardingSlideDwell::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto slide = value.find("slide");
    OnboardingSlideDwell row;
    row.slide = slide == value.end() ? QStringLiteral("null") : json::textForm(*slide);
    row.avgMs = json::optionalTruncated(value, "avgMs").value_or(0);
    // Read but not kept; a wrong type there is a wrong report all the same.
    (void)json::optional(value, "medianMs", json::Type::Number);
    (void)json::optional(value, "n", json::Type::Number);
    return row;
}

} // namespace lectorio
