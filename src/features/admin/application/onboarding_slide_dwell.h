#pragma once

// The operators' onboarding report's time per slide.

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// One row of the operators' onboarding report.
struct OnboardingSlideDwell {
    QString slide;
    qint64 avgMs = 0;

    // None unless value is an object; "slide" in its text form ("null" when
    // absent), "avgMs" truncated (0 when absent). A non-number under "avgMs",
    // "medianMs" or "n" throws JsonError: the whole report is wrong.
    [[nodiscard]] static std::optional<OnboardingSlideDwell> fromJson(const Json &value);
};

} // namespace lectorio
