/*
 * Builds the part of the route table that holds the detail pages. Apart from the era route, the
 * entries are placeholders: installers look them up by name and add the screen, so a name is a key
 * that must match theirs. Argument readers turn path and query values into named text, and a few
 * of them replace unknown input with a default. A framed page names a fixed tab index, leaves the
 * index out so that the location decides, or uses kNoTab.
 */
#include "routes/route_builders.h"
#include "routes/route_groups.h"

#include "features/chronology/presentation/screens/era_screen.h"

namespace lectorio {

namespace {

// Reads the bytes as Latin-1, so keep the literals to ASCII; a UTF-8 letter outside it would turn
// into two or more characters.
QString S(const char *text) { return QString::fromLatin1(text); }

// Reduces the query value to a known mode: topics is accepted as another word for topic-weight,
// notes stays notes, and a missing or unfamiliar value becomes reference.
QString diagramModeOf(const std::optional<QString> &mode)
{
    if (mode == S("topics") || mode == S("topic-weight"))
        return S("topic-weight");
    // An empty optional equals no string, so *mode is read only when there is a value.
    for (const char *known : {"notes", "concept", "interpretive", "synthesis", "connections"})
        if (mode == S(known))
            return *mode;
    return S("reference");
}

// Matching is exact and case-sensitive: clusters stays clusters, while Clusters or abc becomes
// pairs.
QString seeAllKindOf(const QString &kind)
{
    if (kind == S("verses") || kind == S("clusters"))
        return kind;
    return S("pairs");
}

// The fallback covers only text that parseInteger gives no value for; a number that does parse
// goes on without a range check.
int integerOr(const QString &text, int fallback) { return parseInteger(text).value_or(fallback); }

// Carries its builder from the start, because the screen needs only the era id and the router. It
// therefore also works in a table made without a container, where no installers run.
RouteEntry eraRoute()
{
    RouteEntry route = placeholderRoute(S("/chronology/era/:eraId"), S("chronology-era"), framedPage(2, {PageOption::bar}),
                                        S("EraScreen"));
    route.build = [](const RouteState &state, Router &router) -> QWidget * {
        return buildEraScreen(state.parameter(S("eraId")), router);
    };
    return route;
}

} // namespace

QList<RouteEntry> buildDesktopDetailRoutes()
{
    // Without a fixed tab index the selected tab is left to follow the location.
    const PageSpec byLocation = framedPage(std::nullopt);
    // Ignores the state: both routes that use it report this same fixed text.
    auto analyzeRepository = [](const RouteState &) {
        return RouteArguments{{S("repository"), S("built-in analyze repository (kjv)")}};
    };
    // Fixed paths stand ahead of parameter paths that would also fit them: /lexicon/quiz before
    // /lexicon/:strong, /topics/quiz before /topics/:id, /confessions/saved before
    // /confessions/:documentId, and /paths/trivia/play before /paths/:setId/:index. Keep that
    // order when adding entries, since the later pattern could otherwise take quiz as the value of
    // :strong.
    QList<RouteEntry> routes{
        placeholderRoute(S("/analyze/stub"), S("analyze-stub"), byLocation, S("AnalyzeStubScreen"),
                         argumentsOf({queryArgumentOr(S("title"), S("Coming soon"))})),
        placeholderRoute(S("/analyze/browse-topics"), S("analyze-browse-topics"), byLocation, S("AnalyzeBrowseTopicsScreen")),
        placeholderRoute(S("/analyze/see-all/:kind"), S("analyze-see-all"), byLocation, S("AnalyzeSeeAllScreen"),
                         [](const RouteState &s) { return RouteArguments{{S("kind"), seeAllKindOf(s.parameter(S("kind")))}}; }),
        placeholderRoute(S("/analyze/my-analyses"), S("analyze-my-analyses"), byLocation, S("AnalyzeMyAnalysesScreen"),
                         analyzeRepository),
        placeholderRoute(S("/analyze/themes"), S("analyze-all-themes"), byLocation, S("AnalyzeAllThemesScreen"),
                         analyzeRepository),
        eraRoute(),
        placeholderRoute(S("/commentaries/catalog"), S("commentary-catalog"), framedPage(4, {PageOption::bar}),
                         S("CommentaryCatalogScreen")),
        // Follows the location, so the rail keeps its Analytics entry marked.
        placeholderRoute(S("/analytics/:view"), S("analytics-focus"), byLocation, S("AnalyticsFocusScreen"),
                         argumentsOf({pathArgument(S("view"))})),
        placeholderRoute(S("/insights/:bookId"), S("insights"), framedPage(kNoTab, {PageOption::expand}), S("InsightsScreen"),
                         argumentsOf({pathArgument(S("bookId")), queryIntArgument(S("chapter")), queryArgument(S("strong")),
                                      queryArgument(S("topic")), queryArgument(S("focus")),
                                      [](const RouteState &) { return qMakePair(S("embedded"), S("false")); }})),
        placeholderRoute(S("/theologian/:authorId"), S("theologian"), framedPage(kNoTab, {PageOption::animate}),
                         S("TheologianScreen"), argumentsOf({pathArgument(S("authorId")), queryArgument(S("book"))})),
        placeholderRoute(S("/edition/:editionId"), S("edition"), framedPage(kNoTab, {PageOption::animate}), S("EditionScreen"),
                         argumentsOf({pathArgument(S("editionId"))})),
        placeholderRoute(S("/lexicon/quiz"), S("lexicon-quiz"), framedPage(10), S("LexiconQuizScreen"),
                         argumentsOf({queryArgument(S("set"))})),
        placeholderRoute(S("/lexicon/:strong"), S("lexeme"), framedPage(10, {PageOption::expand}), S("LexemeScreen"),
                         argumentsOf({pathArgument(S("strong"))})),
        placeholderRoute(S("/confessions/catalog"), S("confession-catalog"), framedPage(6, {PageOption::bar}),
                         S("ConfessionCatalogScreen")),
        placeholderRoute(S("/confessions/saved"), S("confession-saved"), framedPage(6, {PageOption::bar}),
                         S("ConfessionSavedScreen")),
        placeholderRoute(S("/confessions/compare"), S("confession-compare"), framedPage(6, {PageOption::bar}),
                         S("ConfessionCompareScreen"), argumentsOf({queryArgument(S("a")), queryArgument(S("b"))})),
        placeholderRoute(S("/paths/trivia/book/:bookId"), S("paths-trivia-book"), framedPage(12, {PageOption::expand}),
                         S("TriviaBookJourneyScreen"), argumentsOf({pathArgument(S("bookId"))})),
        placeholderRoute(S("/paths/trivia/play"), S("paths-trivia"), framedPage(12, {PageOption::expand}),
                         S("TriviaSessionScreen"),
                         [](const RouteState &s) { return s.query; }),
        placeholderRoute(S("/paths/:setId/:index"), S("path-session"), framedPage(12), S("PathSessionScreen"),
                         [](const RouteState &s) {
                             // An index that does not parse falls back to 1: /paths/abc/3 gives 3
                             // and /paths/abc/x gives 1. The number is turned back into text
                             // because the arguments hold text.
                             return RouteArguments{{S("setId"), s.parameter(S("setId"))},
                                                   {S("index"), QString::number(integerOr(s.parameter(S("index")), 1))}};
                         }),
        placeholderRoute(S("/confessions/quiz"), S("confession-quiz"), framedPage(6), S("ConfessionQuizScreen"),
                         argumentsOf({queryArgument(S("doc"))})),
        placeholderRoute(S("/confessions/westminster"), S("westminster-confession-legacy"), framedPage(6, {PageOption::dock}),
                         S("ConfessionReaderScreen"),
                         argumentsOf({[](const RouteState &) { return qMakePair(S("documentId"), S("westminster-confession")); },
                                      queryArgument(S("section")), queryArgument(S("q"))})),
        placeholderRoute(S("/confessions/:documentId"), S("confession-reader"), framedPage(6, {PageOption::dock}),
                         S("ConfessionReaderScreen"),
                         argumentsOf({pathArgument(S("documentId")), queryArgument(S("section")), queryArgument(S("q"))})),
        placeholderRoute(S("/councils/:councilId"), S("council"), framedPage(11, {PageOption::bar, PageOption::animate}),
                         S("CouncilScreen"), argumentsOf({pathArgument(S("councilId"))})),
        placeholderRoute(S("/diagram/:id"), S("diagram"), framedPage(0), S("DiagramScreen"),
                         [](const RouteState &s) {
                             // The arguments hold the reduced mode, not the raw query:
                             // ?mode=topics is stored as topic-weight, and no mode at all as
                             // reference. The forceAnimate entry reads the same animate flag as
                             // the page adjustment after the list, so the two must keep the same
                             // key and value.
                             return RouteArguments{{S("id"), s.parameter(S("id"))},
                                                   {S("mode"), diagramModeOf(s.queryValue(S("mode")))},
                                                   {S("forceAnimate"), argumentText(s.queryFlag(S("animate"), S("1")))}};
                         }),
        placeholderRoute(S("/journal/:id"), S("journal-detail"), framedPage(9), S("JournalEntryDetailScreen"),
                         argumentsOf({pathArgument(S("id"))})),
        placeholderRoute(S("/add-topic"), S("add-topic"), framedPage(5), S("AddTopicScreen")),
        placeholderRoute(S("/topics/quiz"), S("topic-quiz"), framedPage(5), S("TopicQuizScreen"),
                         argumentsOf({queryArgument(S("topic"))})),
        placeholderRoute(S("/topics/:id"), S("topic-detail"), framedPage(5), S("TopicDetailScreen"),
                         argumentsOf({pathArgument(S("id"))})),
        placeholderRoute(S("/add-note"), S("add-note"), framedPage(0), S("AddNoteScreen"),
                         argumentsOf({queryArgument(S("passageId"))})),
        placeholderRoute(S("/sign-in"), S("sign-in"), pageOf(PageKind::plain), S("SignInScreen"),
                         argumentsOf({queryArgument(S("notice"))})),
        placeholderRoute(S("/forgot-password"), S("forgot-password"), pageOf(PageKind::plain), S("ForgotPasswordScreen")),
        placeholderRoute(S("/sign-up"), S("sign-up"), pageOf(PageKind::plain), S("SignUpScreen")),
        placeholderRoute(S("/verify-email"), S("verify-email"), pageOf(PageKind::plain), S("VerifyEmailScreen"),
                         argumentsOf({queryArgumentOr(S("email"), QString()), queryArgumentOr(S("flow"), S("signup"))})),
        placeholderRoute(S("/add-reference"), S("add-reference"), framedPage(0), S("AddReferenceScreen"),
                         argumentsOf({queryArgument(S("passageId")), queryArgument(S("fromBook")), queryArgument(S("toBook")),
                                      queryIntArgument(S("fromChapter")), queryIntArgument(S("fromVerse")),
                                      queryIntArgument(S("fromVerseEnd")), queryIntArgument(S("toChapter")),
                                      queryIntArgument(S("toVerseStart")), queryIntArgument(S("toVerseEnd"))})),
    };
    // The animate flag sits in the query and is unknown while the table is built, so the diagram
    // route gets a hook that reads it from the route state instead of a fixed page setting.
    for (RouteEntry &route : routes)
        if (route.name == S("diagram"))
            route.adjustPage = [](PageSpec &page, const RouteState &s) {
                // The "or" keeps an animation the page already asks for: ?animate=1 can turn it
                // on, but leaving the flag out cannot turn it off.
                page.forceAnimate = page.forceAnimate || s.queryFlag(S("animate"), S("1"));
            };
    return routes;
}

} // namespace lectorio
