/*
 * Declares the drawer's utility routes along with the devotional, hymn and letter subpages, and
 * supplies the export screen. Most entries start as placeholders that pair a path with a name, a
 * page frame and a function turning the route state into named arguments. Install functions later
 * find these entries by name and replace their builders, so the list must be built before they
 * run. The about route is complete at once, since its screen needs only the router.
 */
#include "features/settings/presentation/screens/drawer_about_screen.h"
#include "features/export/presentation/screens/export_screen.h"
#include "routes/route_builders.h"
#include "routes/route_groups.h"
#include "shared/app/app_services.h"

namespace lectorio {

namespace {

// The first verse number of "16" or "16-18".
std::optional<int> leadingVerseOf(const std::optional<QString> &verse)
{
    // An absent verse stays absent rather than turning into a number.
    if (!verse)
        return std::nullopt;
    // For "16-18" the dash is at index 2, so the first two characters, "16", are parsed. For "16"
    // there is no dash, the index is -1 and the whole text is parsed.
    const qsizetype dash = verse->indexOf(QLatin1Char('-'));
    // The views point into the caller's string without copying it, which is fine because that
    // string lives until the call returns. Text that is not a number is left to parseInteger to
    // judge.
    return parseInteger(dash < 0 ? QStringView(*verse) : QStringView(*verse).left(dash));
}

RouteEntry aboutRoute(const PageSpec &page)
{
    // Starts from a placeholder so that path, name and page are set up as for the other routes.
    // Only the builder is then replaced, and no install function has to look for this name.
    RouteEntry route = placeholderRoute(QStringLiteral("/about"), QStringLiteral("about"), page,
                                        QStringLiteral("DrawerAboutScreen"));
    route.build = [](const RouteState &, Router &router) -> QWidget * { return new DrawerAboutScreen(&router); };
    return route;
}

} // namespace

// The route names are keys: installDrawerPages, installHymnScreens and the other install functions
// compare against them. Renaming one here alone leaves its entry as placeholderRoute made it, with
// no error.
QList<RouteEntry> buildDrawerUtilityRoutes()
{
    const PageSpec none = framedPage(kNoTab);
    // The pattern /letters/:id also fits /letters/pick and /letters/catalog, which stand before
    // it. Keep that order, since a router that takes the first match would otherwise read "pick"
    // as a letter id.
    return {
        aboutRoute(none),
        placeholderRoute(QStringLiteral("/account"), QStringLiteral("account"), none, QStringLiteral("AccountScreen")),
        // The session is the devotional's own page: the rail keeps the devotional marked, as its location says.
        placeholderRoute(QStringLiteral("/devotional/session"), QStringLiteral("devotional-session"), framedPage(std::nullopt),
                         QStringLiteral("DevotionalSessionScreen"),
                         [](const RouteState &s) {
                             // Level is written as decimal text and falls back to 1, the same
                             // default the devotional-session builder uses. Change both together.
                             return RouteArguments{
                                 {QStringLiteral("step"), argumentText(s.queryValue(QStringLiteral("step")))},
                                 {QStringLiteral("level"), QString::number(s.queryInt(QStringLiteral("level")).value_or(1))}};
                         }),
        placeholderRoute(QStringLiteral("/devotional/synthesis"), QStringLiteral("devotional-synthesis"), none,
                         QStringLiteral("DevotionalSynthesisScreen"),
                         [](const RouteState &s) {
                             // A query of chapter=3 and verse=16-18 yields chapter 3 and verse 16,
                             // since only the start of a verse range is kept. With no level given,
                             // the level text is "1".
                             return RouteArguments{
                                 {QStringLiteral("book"), argumentText(s.queryValue(QStringLiteral("book")))},
                                 {QStringLiteral("chapter"), argumentText(s.queryInt(QStringLiteral("chapter")))},
                                 {QStringLiteral("verse"), argumentText(leadingVerseOf(s.queryValue(QStringLiteral("verse"))))},
                                 {QStringLiteral("level"), QString::number(s.queryInt(QStringLiteral("level")).value_or(1))},
                                 {QStringLiteral("hard"), argumentText(s.queryFlag(QStringLiteral("hard"), QStringLiteral("1")))}};
                         }),
        placeholderRoute(QStringLiteral("/history"), QStringLiteral("history"), none, QStringLiteral("DrawerHistoryScreen")),
        placeholderRoute(QStringLiteral("/notes"), QStringLiteral("notes-index"), none, QStringLiteral("DrawerNotesScreen")),
        placeholderRoute(QStringLiteral("/hymns/catalog"), QStringLiteral("hymnal-catalog"), framedPage(1, {PageOption::bar}),
                         QStringLiteral("HymnalCatalogScreen")),
        placeholderRoute(QStringLiteral("/hymns/read/:hymnId"), QStringLiteral("hymn-read"), framedPage(1),
                         QStringLiteral("HymnSheetReaderScreen"),
                         [](const RouteState &s) {
                             // The hymn id is taken from the path, so it is plain text, while the
                             // title is an optional query value and goes through argumentText.
                             return RouteArguments{{QStringLiteral("hymnId"), s.parameter(QStringLiteral("hymnId"))},
                                                   {QStringLiteral("title"), argumentText(s.queryValue(QStringLiteral("title")))}};
                         }),
        placeholderRoute(QStringLiteral("/hymns/pick"), QStringLiteral("hymn-picker"), framedPage(1),
                         QStringLiteral("HymnPickerScreen"),
                         [](const RouteState &s) {
                             // A missing subtitle becomes empty text here, matching what the
                             // hymn-picker builder passes to its screen.
                             return RouteArguments{{QStringLiteral("subtitle"), s.queryValue(QStringLiteral("subtitle")).value_or(QString())}};
                         }),
        placeholderRoute(QStringLiteral("/hymns/score-demo"), QStringLiteral("hymn-score-demo"), framedPage(1),
                         QStringLiteral("HymnScoreDemoScreen"),
                         [](const RouteState &s) {
                             // The flag is tested against the text "true", the same word the
                             // hymn-score-demo builder compares with, whereas hard on the
                             // synthesis route uses "1".
                             return RouteArguments{{QStringLiteral("autoplay"),
                                                    argumentText(s.queryFlag(QStringLiteral("autoplay"), QStringLiteral("true")))}};
                         }),
        placeholderRoute(QStringLiteral("/letters/pick"), QStringLiteral("letter-picker"), framedPage(3),
                         QStringLiteral("LetterPickerScreen"),
                         [](const RouteState &s) {
                             return RouteArguments{{QStringLiteral("subtitle"), s.queryValue(QStringLiteral("subtitle")).value_or(QString())}};
                         }),
        placeholderRoute(QStringLiteral("/letters/catalog"), QStringLiteral("letter-collection-catalog"),
                         framedPage(3, {PageOption::bar}), QStringLiteral("LetterCollectionCatalogScreen")),
        placeholderRoute(QStringLiteral("/letters/author/:authorSlug"), QStringLiteral("letters-by-author"),
                         framedPage(3, {PageOption::bar}), QStringLiteral("LettersByAuthorScreen"),
                         [](const RouteState &s) {
                             // The key and the path segment share the name authorSlug. The
                             // letters-by-author builder reads that same parameter, so a new name
                             // must be used in all these places.
                             return RouteArguments{{QStringLiteral("authorSlug"), s.parameter(QStringLiteral("authorSlug"))}};
                         }),
        placeholderRoute(QStringLiteral("/letters/:id"), QStringLiteral("letter-reader"), framedPage(3, {PageOption::dock}),
                         QStringLiteral("LetterReaderScreen"),
                         [](const RouteState &s) { return RouteArguments{{QStringLiteral("id"), s.parameter(QStringLiteral("id"))}}; }),
        placeholderRoute(QStringLiteral("/highlights"), QStringLiteral("highlights"), none, QStringLiteral("DrawerHighlightsScreen")),
        placeholderRoute(QStringLiteral("/sync-backup"), QStringLiteral("sync-backup"), none, QStringLiteral("DrawerSyncBackupScreen")),
        placeholderRoute(QStringLiteral("/export"), QStringLiteral("export"), none, QStringLiteral("ExportScreen")),
    };
}

// Must run on a list that already holds the export entry. Without it, the call changes nothing.
void installDrawerUtilityScreens(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes)
        if (route.name == QLatin1String("export"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                // The services are reached through a reference when the page opens, so they must
                // still exist then.
                return new ExportScreen(services.bibleStudyStore(), router);
            };
}

} // namespace lectorio
