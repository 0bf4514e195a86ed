/*
 * Describes the Library's sub-pages as placeholder entries, then swaps their build functions for
 * real screens in a second step. The two steps are tied together only by the route name: if a name
 * changes in one place alone, the placeholder simply stays, with no error. The second step also
 * looks for "library" and "commentary-catalog", which the first does not create, so it has to run
 * on a list that already holds those entries too. Its lambdas keep a reference to the container,
 * which must outlive the routes.
 */
#include "routes/route_builders.h"
#include "features/library/application/bible_audio_bulk_download.h"
#include "features/library/application/library_restore_store.h"
#include "routes/route_groups.h"

#include "features/commentaries/presentation/screens/commentary_catalog_screen.h"
#include "features/library/presentation/screens/bible_audio_catalog_screen.h"
#include "features/library/presentation/screens/bible_translation_catalog_screen.h"
#include "features/library/presentation/screens/lexicon_data_catalog_screen.h"
#include "features/library/presentation/screens/illustrations_catalog_screen.h"
#include "features/library/presentation/screens/library_history_screen.h"
#include "features/library/presentation/screens/library_screen.h"
#include "features/library/presentation/screens/library_timeline_screen.h"
#include "shared/app/app_services.h"

namespace lectorio {
namespace {

// Handed to framedPage as the selected-tab override, so the selection does not depend on the
// location.
constexpr int kLibraryTab = 4;

} // namespace

QList<RouteEntry> buildLibraryRoutes()
{
    // The Library's own pages keep its entry selected on the rail.
    const PageSpec none = framedPage(kLibraryTab);
    // None of these entries names a scope, so they take placeholderRoute's default, the outer
    // shell.
    return {
        placeholderRoute(QStringLiteral("/bible-audio/catalog"), QStringLiteral("bible-audio-catalog"), none,
                         QStringLiteral("BibleAudioCatalogScreen")),
        placeholderRoute(QStringLiteral("/bible-translations/catalog"), QStringLiteral("bible-translation-catalog"), none,
                         QStringLiteral("BibleTranslationCatalogScreen")),
        placeholderRoute(QStringLiteral("/library/lexicon"), QStringLiteral("library-lexicon"), none,
                         QStringLiteral("LexiconDataCatalogScreen")),
        placeholderRoute(QStringLiteral("/library/illustrations"), QStringLiteral("library-illustrations"), none,
                         QStringLiteral("IllustrationsCatalogScreen")),
        placeholderRoute(QStringLiteral("/library/timeline"), QStringLiteral("library-timeline"), none,
                         QStringLiteral("LibraryTimelineScreen"),
                         [](const RouteState &s) {
                             // The placeholder takes plain text, so an absent era becomes "none"
                             // here, while the real screen receives the optional itself.
                             return RouteArguments{{QStringLiteral("era"), argumentText(s.queryValue(QStringLiteral("era")))}};
                         }),
        placeholderRoute(QStringLiteral("/library/history/:kind/:id"), QStringLiteral("library-history"),
                         framedPage(kLibraryTab, {PageOption::animate}), QStringLiteral("LibraryHistoryScreen"),
                         [](const RouteState &s) {
                             const QString kind = s.parameter(QStringLiteral("kind"));
                             // Only these two kinds are kept as written; any other text becomes
                             // "person". So "/library/history/hymn/7" gives kind "hymn" and id
                             // "7", and "/library/history/other/7" gives kind "person" with the
                             // same id. The real screen's builder below repeats this fallback, so
                             // a new kind has to be added in both places.
                             const bool known = kind == QLatin1String("creed") || kind == QLatin1String("hymn");
                             return RouteArguments{{QStringLiteral("kind"), known ? kind : QStringLiteral("person")},
                                                   {QStringLiteral("id"), s.parameter(QStringLiteral("id"))}};
                         }),
    };
}

void installLibraryScreens(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes) {
        // An entry has one name and so takes at most one branch; entries that match none keep the
        // build function they came with.
        if (route.name == QLatin1String("library"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                // The stores are asked of the container inside the lambda, so the lookup happens
                // when the route is built, not when the screens are installed.
                return new LibraryScreen({.translations = &services.bibleDownloadStore(),
                                          .bibleAudio = &services.bibleAudioDownloadStore(),
                                          .study = &services.bibleStudyStore(),
                                          .assetPacks = &services.assetPackStore(),
                                          .restore = &services.featureStore<LibraryRestoreStore>()},
                                         router);
            };
        else if (route.name == QLatin1String("bible-audio-catalog"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                // The bulk download is requested from the container by type, while the catalogue's
                // sources are put together anew for each screen built.
                return new BibleAudioCatalogScreen(services.featureStore<BibleAudioBulkDownload>(), router,
                                                   BibleAudioCatalogScreen::Sources::program(
                                                       &services.bibleAudioDownloadStore(), services.bibleText()),
                                                   &services.connectivityStore());
            };
        else if (route.name == QLatin1String("bible-translation-catalog"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new BibleTranslationCatalogScreen(services.bibleDownloadStore(), router);
            };
        else if (route.name == QLatin1String("commentary-catalog"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new CommentaryCatalogScreen(services.libraryBulkInstallController(), router,
                                                   CommentaryCatalogScreen::Sources::program(services.bibleStudyStore()),
                                                   &services.connectivityStore());
            };
        else if (route.name == QLatin1String("library-lexicon"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                // The illustrations catalogue below is given the same asset pack store, so both
                // pages work on one set of packs.
                return new LexiconDataCatalogScreen(services.assetPackStore(), router);
            };
        else if (route.name == QLatin1String("library-illustrations"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new IllustrationsCatalogScreen(services.assetPackStore(), router);
            };
        else if (route.name == QLatin1String("library-timeline"))
            route.build = [](const RouteState &state, Router &router) -> QWidget * {
                // Nothing comes from the container here, so the lambda captures nothing. The era
                // is passed on as an optional: without "era" in the query the screen gets no
                // value, while "?era=" gives it an empty string.
                return new LibraryTimelineScreen(state.queryValue(QStringLiteral("era")), router);
            };
        else if (route.name == QLatin1String("library-history"))
            route.build = [](const RouteState &state, Router &router) -> QWidget * {
                const QString kind = state.parameter(QStringLiteral("kind"));
                // The comparison is exact and case-sensitive: "creed" gives HistoryKind::creed,
                // "hymn" gives HistoryKind::hymn, and everything else, "Creed" included, gives
                // HistoryKind::person. An unknown kind therefore still opens a page.
                const HistoryKind shelf = kind == QLatin1String("creed")  ? HistoryKind::creed
                                          : kind == QLatin1String("hymn") ? HistoryKind::hymn
                                                                          : HistoryKind::person;
                return new LibraryHistoryScreen(shelf, state.parameter(QStringLiteral("id")), router);
            };
    }
}

} // namespace lectorio
