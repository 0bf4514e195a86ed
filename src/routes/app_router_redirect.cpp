/*
 * Decides by path comparison whether a location stands or must be replaced. Its targets, /welcome
 * while onboarding is open and /bible once it is complete, are themselves answered with none, so
 * one redirect does not set off another.
 */
#include "routes/app_router_redirect.h"

#include <array>

namespace lectorio {

std::optional<QString> resolveAppRedirect(const QString &location, bool onboardingComplete)
{
    static const QString kBible = QStringLiteral("/bible");
    static const QString kWelcome = QStringLiteral("/welcome");
    static constexpr std::array<const char *, 5> kOpenBeforeOnboarding{
        "/welcome", "/sign-in", "/sign-up", "/verify-email", "/forgot-password"};

    if (location.startsWith(QLatin1String("/legal/")))
        return std::nullopt;
    // Checked ahead of the open list, so these two paths are redirected in either state.
    if (location == QLatin1String("/profile-setup") || location == QLatin1String("/personalize"))
        return onboardingComplete ? kBible : kWelcome;
    if (!onboardingComplete) {
        for (const char *open : kOpenBeforeOnboarding)
            if (location == QLatin1String(open))
                return std::nullopt;
        return kWelcome;
    }
    if (location == kWelcome || location == QLatin1String("/"))
        return kBible;
    return std::nullopt;
}

} // namespace lectorio
