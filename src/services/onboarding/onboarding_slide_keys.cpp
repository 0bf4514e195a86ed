/*
 * Derives the carousel's and the funnel's slide lists from one function, so that their shared
 * slides keep the same order and "library_setup" stays last whichever optional slides are
 * included.
 */
#include "services/onboarding/onboarding_slide_keys.h"

namespace lectorio {

QStringList _slideKeys(bool navSwap, bool notifications)
{
    QStringList keys{QStringLiteral("welcome"), QStringLiteral("appearance")};
    if (navSwap)
        keys.append(QStringLiteral("nav_swap"));
    if (notifications)
        keys.append(QStringLiteral("notifications"));
    keys.append(QStringLiteral("library_setup"));
    return keys;
}

QStringList welcomeSlideKeys() { return _slideKeys(false, false); }

QStringList liveFunnelSlideKeys() { return _slideKeys(true, true); }

} // namespace lectorio
