#include "routes/route_builders.h"
#include "routes/route_groups.h"

namespace lectorio {

QList<RouteEntry> buildLibraryRoutes()
{
    const PageSpec none = framedPage(kNoTab);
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
                             return RouteArguments{{QStringLiteral("era"), argumentText(s.queryValue(QStringLiteral("era")))}};
                         }),
        placeholderRoute(QStringLiteral("/library/history/:kind/:id"), QStringLiteral("library-history"),
                         framedPage(kNoTab, {PageOption::animate}), QStringLiteral("LibraryHistoryScreen"),
                         [](const RouteState &s) {
                             const QString kind = s.parameter(QStringLiteral("kind"));
                             const bool known = kind == QLatin1String("creed") || kind == QLatin1String("hymn");
                             return RouteArguments{{QStringLiteral("kind"), known ? kind : QStringLiteral("person")},
                                                   {QStringLiteral("id"), s.parameter(QStringLiteral("id"))}};
                         }),
    };
}

} // namespace lectorio
