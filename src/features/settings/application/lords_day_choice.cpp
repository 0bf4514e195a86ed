/*
 * Maps between a LordsDayWindow and the option value that stands for it, and words the window's
 * label by way of that same value.
 */
#include "features/settings/application/lords_day_choice.h"

namespace lectorio {

QString lordsDayChoiceOf(const LordsDayWindow &window)
{
    // Tested first, so a disabled evening-to-evening window reads as "off".
    if (!window.enabled)
        return QStringLiteral("off");
    return window.eveningToEvening ? QStringLiteral("evening") : QStringLiteral("sunday");
}

LordsDayWindow lordsDayWindowFor(const QString &choice, const LordsDayWindow &current)
{
    // Here `current` plays no part; the other choices are derived from it.
    if (choice == QLatin1String("evening"))
        return LordsDayWindow::eveningWindow();
    const LordsDayWindow sunday = current.copyWith(true, 7, 0, 7, 1440, false);
    if (choice == QLatin1String("off"))
        return sunday.copyWith(false);
    // An unrecognised choice also ends here.
    return sunday;
}

QString lordsDayWindowLabel(const LordsDayWindow &window)
{
    const QString choice = lordsDayChoiceOf(window);
    if (choice == QLatin1String("evening"))
        return QStringLiteral("Sat eve \u2013 Sun eve");
    if (choice == QLatin1String("sunday"))
        return QStringLiteral("Sunday (all day)");
    return QStringLiteral("Off");
}

} // namespace lectorio
