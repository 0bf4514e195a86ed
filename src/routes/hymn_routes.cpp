/*
 * Supplies the screens for the hymn list, catalog, reader, picker, score demo and now-playing
 * routes. Entries are found by name, and their builders fetch playback, preference and
 * connectivity stores when a page opens. Path and query values are turned into constructor
 * arguments on the way.
 */
#include "features/hymns/application/hymn_reader_entry.h"
#include "routes/route_groups.h"

#include "features/hymns/presentation/screens/hymn_now_playing_screen.h"
#include "features/hymns/presentation/screens/hymn_picker_screen.h"
#include "features/hymns/presentation/screens/hymn_score_demo_screen.h"
#include "features/hymns/presentation/screens/hymn_sheet_reader_screen.h"
#include "features/hymns/presentation/screens/hymnal_catalog_screen.h"
#include "features/hymns/presentation/screens/hymns_screen.h"
#include "shared/app/app_services.h"

namespace lectorio {

void installHymnScreens(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes) {
        // These tests are separate, but each compares with a different name, so at most one
        // succeeds for an entry. A list lacking one of the names is accepted silently.
        if (route.name == QLatin1String("hymns"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new HymnsScreen(router, services.bottomNavVisibilityStore(), services.connectivityStore(),
                                       services.hymnAudioPlaybackStore());
            };
        if (route.name == QLatin1String("hymnal-catalog"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new HymnalCatalogScreen(router, services.libraryBulkInstallController(),
                                               &services.connectivityStore());
            };
        if (route.name == QLatin1String("hymn-read"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                // Kept in a variable because the notice below is set on the finished screen. The
                // title stays optional, so a missing one can be told from a given one.
                auto *reader = new HymnSheetReaderScreen(state.parameter(QStringLiteral("hymnId")),
                                                         state.queryValue(QStringLiteral("title")), router,
                                                         services.hymnPreferencesStore());
                // The audio query value is turned into an optional reason. With no reason, the
                // reader opens without the notice.
                if (const auto why = hymnReaderAudioMissing(state.queryValue(QStringLiteral("audio"))))
                    reader->showAudioMissing(*why);
                return reader;
            };
        if (route.name == QLatin1String("hymn-picker"))
            route.build = [](const RouteState &state, Router &router) -> QWidget * {
                // With no subtitle in the query, the screen gets an empty string.
                return new HymnPickerScreen(state.queryValue(QStringLiteral("subtitle")).value_or(QString()), router);
            };
        if (route.name == QLatin1String("hymn-score-demo"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                // Only the exact text "true" starts autoplay. "True", "1" and a missing value all
                // compare unequal and give false, because the comparison is case sensitive and an
                // empty optional does not equal a string.
                return new HymnScoreDemoScreen(state.queryValue(QStringLiteral("autoplay")) == QStringLiteral("true"),
                                               router, services.hymnPreferencesStore(), services.desktopSidebarStore());
            };
        if (route.name == QLatin1String("now-playing"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                // Both query values are passed as they come, without a default, so the screen
                // decides what a missing hymn or instrument means.
                return new HymnNowPlayingScreen(state.queryValue(QStringLiteral("play")),
                                                state.queryValue(QStringLiteral("instrument")), router,
                                                services.hymnAudioPlaybackStore(), services.hymnPreferencesStore(),
                                                services.connectivityStore());
            };
    }
}

} // namespace lectorio
