#pragma once

// The welcome and the settings a journey passes on its way, each reached where it is drawn.

#include "features/bible/presentation/screens/bible_screen.h"
#include "features/chronology/presentation/widgets/chronology_rail.h"
#include "features/onboarding/presentation/screens/welcome_screen.h"
#include "features/onboarding/presentation/widgets/library_setup_views.h"
#include "features/onboarding/presentation/widgets/welcome_button.h"
#include "features/onboarding/presentation/widgets/welcome_footer.h"
#include "features/onboarding/presentation/widgets/welcome_library_slide.h"
#include "features/settings/presentation/screens/settings_reading_screen.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "journey_boot.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"

namespace lectorio::test {

// Through the welcome to its library offer: Continue, then "Skip setup"; why not, or empty.
inline QString skipToTheLibraryOfferOnWindow(QWidget &window)
{
    WelcomeScreen *welcome = nullptr;
    if (!QTest::qWaitFor([&] { return (welcome = shownWidgetOf<WelcomeScreen>(window)); }, 10000))
        return QStringLiteral("no welcome is shown");
    const auto turnedTo = [&](int page) {
        return QTest::qWaitFor([&] { return welcome->currentPage() == page && !welcome->pageController()->isMoving(); },
                               10000);
    };
    if (const QString why = clickDrawn(window, welcome->footer()->button()); !why.isEmpty())
        return why;
    if (!turnedTo(1))
        return QStringLiteral("Continue did not turn the welcome");
    if (const QString why = clickDrawn(window, welcome->footer()->skipLink()); !why.isEmpty())
        return why;
    if (!turnedTo(2))
        return QStringLiteral("Skip did not turn the welcome to its library offer");
    return {};
}

// Through the welcome as a user who sets nothing up: Continue, Skip, and no library; why not, or empty.
inline QString skipTheWelcomeOnWindow(QWidget &window)
{
    if (const QString why = skipToTheLibraryOfferOnWindow(window); !why.isEmpty())
        return why;
    return clickDrawn(window, shownWidgetOf<WelcomeScreen>(window)->librarySlide()->offer()->skipButton());
}

inline SettingsToggleRow *toggleRowTitled(QWidget &root, const QString &title)
{
    for (SettingsToggleRow *row : root.findChildren<SettingsToggleRow *>())
        if (row->isVisible() && row->title() == title)
            return row;
    return nullptr;
}

// The account menu's "Reading & Text", its "Chronological Timeline" switched on; why not, or empty.
inline QString switchOnTimelineOnWindow(Journey &journey)
{
    MainWindow &window = journey.window();
    DesktopUtilityMenuButton *account = journey.scaffold()->rail()->accountButton();
    if (const QString why = clickDrawn(window, account); !why.isEmpty())
        return why;
    if (const QString why = clickMenuEntry(window, account->menu(), QStringLiteral("Reading & Text")); !why.isEmpty())
        return why;
    SettingsToggleRow *timeline = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                auto *settings = shownWidgetOf<SettingsReadingScreen>(window);
                return settings && pagesSettledIn(window)
                       && (timeline = toggleRowTitled(*settings, QStringLiteral("Chronological Timeline")));
            },
            20000))
        return QStringLiteral("Reading & Text shows no Chronological Timeline");
    if (timeline->value())
        return QStringLiteral("the timeline was on already");
    if (!scrollIntoViewOnWindow(window, timeline->toggle()))
        return QStringLiteral("the timeline's switch cannot be scrolled into view");
    if (const QString why = clickDrawn(window, timeline->toggle()); !why.isEmpty())
        return why;
    return QTest::qWaitFor([&] { return timeline->value(); }, 5000) ? QString()
                                                                    : QStringLiteral("the timeline stayed off");
}

// The timeline switched on, then the Bible from the rail, its date strip shown and the page settled;
// why not, or empty.
inline QString readWithTimelineOnWindow(Journey &journey)
{
    if (const QString why = switchOnTimelineOnWindow(journey); !why.isEmpty())
        return why;
    if (const QString why = journey.clickRailEntry(QStringLiteral("Bible")); !why.isEmpty())
        return why;
    MainWindow &window = journey.window();
    const auto stripShown = [&window] {
        auto *reader = shownWidgetOf<BibleScreen>(window);
        ChronologyRail *rail = reader ? reader->chronologyRail() : nullptr;
        return rail && rail->isVisible() && rail->height() == ChronologyRail::kHeight && pagesSettledIn(window);
    };
    return QTest::qWaitFor(stripShown, 20000) ? QString() : QStringLiteral("back in the Bible, no date strip shows");
}

} // namespace lectorio::test
