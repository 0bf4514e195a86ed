#pragma once

#include <QString>

#include <optional>

namespace lectorio {

// Keeps the user inside onboarding until it is complete. Given the matched
// location (the path without its query): where to go instead, or none.
[[nodiscard]] std::optional<QString> resolveAppRedirect(const QString &location, bool onboardingComplete);

} // namespace lectorio
