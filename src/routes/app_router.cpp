/*
 * Assembles the route table, turns it into a router and ties that router to the onboarding state,
 * the location memory and telemetry. The table starts as placeholder entries; when a container is
 * given, installers find entries by name and add builders for the screens, before the finished
 * config is moved into the router. Features that need a live router are installed after that. From
 * then on a change in the onboarding store refreshes the router, and a change in the router is
 * recorded and reported.
 */
#include "routes/app_router.h"

#include "features/ai_chat/presentation/widgets/ai_chat_sheet.h"
#include "features/auth/presentation/screens/auth_screen_routes.h"
#include "features/bible/presentation/widgets/concordance_trail/concordance_trail_install.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/reader_translation_picker.h"
#include "features/bible/presentation/screens/reader_passage_picker.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_opener.h"
#include "services/onboarding/onboarding_store.h"
#include "features/onboarding/presentation/screens/devotional_setup_screen.h"
#include "features/onboarding/presentation/screens/welcome_screen.h"
#include "features/telemetry/application/feature_telemetry.h"
#include "routes/app_router_redirect.h"
#include "routes/app_shells.h"
#include "routes/route_builders.h"
#include "routes/route_groups.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router_telemetry_location.h"
#include "shared/state/nav_location_memory.h"

#include <QPointer>

namespace lectorio {

namespace {

QList<RouteEntry> topLevelRoutes()
{
    const PageSpec standard = pageOf(PageKind::standard);
    return {
        placeholderRoute(QStringLiteral("/welcome"), QStringLiteral("welcome"), standard,
                         QStringLiteral("WelcomeScreen"), {}, RouteScope::root),
        placeholderRoute(QStringLiteral("/profile-setup"), QStringLiteral("profile-setup"), standard,
                         QStringLiteral("ProfileSetupScreen"), {}, RouteScope::root),
        placeholderRoute(QStringLiteral("/personalize"), QStringLiteral("personalize"), standard,
                         QStringLiteral("DevotionalSetupScreen"), {}, RouteScope::root),
        placeholderRoute(
            QStringLiteral("/now-playing"), QStringLiteral("now-playing"), pageOf(PageKind::full),
            QStringLiteral("HymnNowPlayingScreen"),
            argumentsOf({queryArgument(QStringLiteral("play")), queryArgument(QStringLiteral("instrument"))}),
            RouteScope::root),
    };
}

// Each name serves as path, route name and lookup key: "bible" becomes /bible, and its installer
// searches for that same string. Renaming a tab here without its installer leaves the tab without
// its screen.
QList<RouteEntry> tabRootRoutes()
{
    static constexpr std::pair<const char *, const char *> kTabs[] = {
        {"devotional", "DevotionalScreen"}, {"studies", "ReadScreen"},       {"topics", "TopicsScreen"},
        {"bible", "BibleScreen"},           {"hymns", "HymnsScreen"},        {"analyze", "AnalyzeScreen"},
        {"letters", "DrawerLettersScreen"}, {"library", "LibraryScreen"},    {"confessions", "ConfessionsScreen"},
        {"councils", "CouncilsScreen"},     {"paths", "PathsScreen"},        {"journal", "JournalScreen"},
        {"lexicon", "LexiconScreen"},       {"analytics", "AnalyticsScreen"},
    };
    QList<RouteEntry> routes;
    for (const auto &[name, screen] : kTabs) {
        ArgumentReader arguments;
        // The remaining tabs keep an empty reader and so declare no arguments.
        if (QLatin1String(name) == QLatin1String("bible"))
            arguments = [](const RouteState &s) { return s.query; }; // the reader reads its own keys
        routes.append(placeholderRoute(QLatin1Char('/') + QString::fromLatin1(name), QString::fromLatin1(name),
                                       pageOf(PageKind::tab), QString::fromLatin1(screen), arguments,
                                       RouteScope::innerShell));
    }
    return routes;
}

} // namespace

namespace {

void installWelcomeScreen(QList<RouteEntry> &routes, AppServices &services)
{
    // The builder runs long after this loop, so it captures the container by reference and takes
    // the router as an argument; the router does not exist yet at this point.
    for (RouteEntry &route : routes)
        if (route.name == QStringLiteral("welcome"))
            route.build = [&services](const RouteState &, Router &router) { return buildWelcomeScreen(router, services); };
}

void installPersonalizeScreen(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes)
        if (route.name == QStringLiteral("personalize"))
            route.build = [&services](const RouteState &, Router &router) {
                return buildDevotionalSetupScreen(router, services);
            };
}

void installBibleScreen(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes)
        if (route.name == QStringLiteral("bible")) {
            // The reader stays across its query changes and reads each new query itself.
            route.keepsPageAcrossQuery = true;
            route.build = [&services](const RouteState &, Router &router) { return buildBibleScreen(router, services); };
        }
}

// With a null container the table keeps its placeholders and no shells are set, yet the redirect,
// the location memory and telemetry are wired the same way.
std::unique_ptr<Router> makeRouter(OnboardingStore &onboarding, AppRouteServices services, AppServices *container)
{
    Router::Config config;
    if (container)
        installAppShells(config, *container);
    // All entries must be in the list before the installers run, since those only search what is
    // there. The admin members are passed without a move because adminAccess is needed again for
    // the settings screens.
    config.routes << topLevelRoutes() << buildLegalRoutes() << buildFeatureTourRoutes() << tabRootRoutes()
                  << buildDrawerUtilityRoutes() << buildLibraryRoutes()
                  << buildSettingsRoutes(services.adminAccess, services.adminReports) << buildDesktopDetailRoutes();
    if (container) {
        installWelcomeScreen(config.routes, *container);
        installPersonalizeScreen(config.routes, *container);
        installBibleScreen(config.routes, *container);
        installStudyScreens(config.routes, *container);
        installAnalyzeScreens(config.routes, *container);
        installAnalyticsScreens(config.routes, *container);
        installLexiconScreens(config.routes, *container);
        installInsightsScreens(config.routes, *container);
        installLibraryScreens(config.routes, *container);
        installConfessionScreens(config.routes, *container);
        installCouncilScreens(config.routes, *container);
        installPathsScreen(config.routes, *container);
        installJournalScreen(config.routes, *container);
        installHymnScreens(config.routes, *container);
        installDevotionalScreen(config.routes, *container);
        installDevotionalSynthesis(config.routes, *container);
        installTopicScreens(config.routes, *container);
        installBottomLinksScreen(config.routes, *container);
        installDrawerPages(config.routes, *container);
        installDrawerUtilityScreens(config.routes, *container);
        installSettingsScreens(config.routes, *container, services.adminAccess);
        installAuthScreens(config.routes, *container);
    }
    // The redirect lives inside the router and may outlast the store. QPointer turns null when the
    // store is destroyed, and the user then counts as not onboarded: /hymns would lead to /welcome
    // instead of reading a dead object.
    QPointer<OnboardingStore> store = &onboarding;
    config.redirect = [store](const RouteState &state) {
        return resolveAppRedirect(state.matchedLocation, store && store->completed());
    };

    // The config is spent here, so routes, shells and redirect must all be set above this line.
    auto router = std::make_unique<Router>(std::move(config));
    // Stays valid after the unique_ptr is returned, because the router object itself does not
    // move.
    Router *raw = router.get();
    // This installer and the four after it take a reference to the router, so they cannot run
    // until it is constructed.
    if (container)
        installBiblePassagePicker(defaultBibleScreenHooks(), *raw, *container);
    if (container)
        installReaderTranslationPicker(defaultBibleScreenHooks(), *raw, *container);
    if (container)
        installVerseSheetOpener(defaultBibleScreenHooks(), *raw, *container);
    if (container)
        installConcordanceTrail(defaultBibleScreenHooks(), *raw, *container);
    if (container)
        installAiChatHost(*container, *raw);
    QObject::connect(&onboarding, &OnboardingStore::changed, raw, &Router::refresh);
    const auto recordLocation = [raw] {
        // The first match on the stack is recorded beside the current location; with an empty
        // stack the current location fills both places.
        const QList<RouteMatch> &stack = raw->matches();
        NavLocationMemory::instance().record(raw->location(),
                                             stack.isEmpty() ? raw->location() : stack.first().state.location);
    };
    // The router is also the context object, so the connection and the raw pointer it captured end
    // together with it.
    QObject::connect(raw, &Router::changed, raw, [raw, recordLocation] {
        recordLocation();
        FeatureTelemetry::instance().locationChanged(telemetryLocationOf(*raw));
    });
    // The connection above sees only later changes, so the starting location is recorded and
    // reported once by hand, in the same order.
    recordLocation();
    FeatureTelemetry::instance().locationChanged(telemetryLocationOf(*raw));
    return router;
}

} // namespace

std::unique_ptr<Router> buildRouter(OnboardingStore &onboarding, AppRouteServices services)
{
    return makeRouter(onboarding, std::move(services), nullptr);
}

std::unique_ptr<Router> buildRouter(AppServices &container, AppRouteServices services)
{
    return makeRouter(container.onboardingStore(), std::move(services), &container);
}

} // namespace lectorio
