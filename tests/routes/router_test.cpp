/*
 * Tests the router without building any page: the redirect rule, the stack of matches, the route
 * table, and the memory of the last location in each tab. Most tests build the full app router on
 * an OnboardingStore, whose completed flag decides where a location may lead, and then read
 * location(), matches() or resolve(). The redirect limit and duplicate name tests use small
 * hand-made configurations instead. Router changes are recorded in the NavLocationMemory
 * singleton, which is shared by the whole process and so is cleared before each test.
 */
#include "services/onboarding/onboarding_store.h"
#include "routes/app_router.h"
#include "routes/app_router_redirect.h"
#include "shared/navigation/router.h"
#include "shared/state/nav_location_memory.h"
#include "support/test_registry.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;

namespace {

// Builds an entry with nothing but a path and a name. That is enough where only matching,
// redirects and name checks matter, since no page is made from it.
RouteEntry bare(const QString &path, const QString &name)
{
    RouteEntry route;
    route.path = path;
    route.name = name;
    return route;
}

} // namespace

class RouterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so a location remembered by
    // one router cannot leak into the next test.
    void init() { NavLocationMemory::instance().clear(); }

    void redirectRule_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("expected"); // empty: stays
        QTest::newRow("not onboarded bible") << "/bible" << false << "/welcome";
        QTest::newRow("not onboarded root") << "/" << false << "/welcome";
        QTest::newRow("not onboarded legal") << "/legal/privacy" << false << "";
        QTest::newRow("not onboarded profile setup") << "/profile-setup" << false << "/welcome";
        QTest::newRow("not onboarded sign-in") << "/sign-in" << false << "";
        QTest::newRow("not onboarded verify") << "/verify-email" << false << "";
        QTest::newRow("not onboarded welcome") << "/welcome" << false << "";
        // Paths are compared with case, so this spelling is not taken for the open sign-in page.
        QTest::newRow("case matters") << "/Sign-in" << false << "/welcome";
        QTest::newRow("onboarded root") << "/" << true << "/bible";
        // Once onboarding is complete, the welcome and personalize pages lead on to the reader,
        // while sign-up, settings and legal pages can still be opened.
        QTest::newRow("onboarded welcome") << "/welcome" << true << "/bible";
        QTest::newRow("onboarded personalize") << "/personalize" << true << "/bible";
        QTest::newRow("onboarded settings") << "/settings" << true << "";
        QTest::newRow("onboarded sign-up") << "/sign-up" << true << "";
        QTest::newRow("onboarded legal") << "/legal/terms" << true << "";
    }
    void redirectRule()
    {
        QFETCH(QString, location);
        QFETCH(bool, complete);
        QFETCH(QString, expected);
        // The rule answers with an optional; value_or folds "no redirect" into the table's mark
        // for staying.
        QCOMPARE(resolveAppRedirect(location, complete).value_or(QString()), expected);
    }

    void routerRedirectsByMatchedLocation()
    {
        OnboardingStore onboarding;
        auto router = buildRouter(onboarding);
        // The redirect is already applied while the router is being built: no go() has been
        // called, and the new store counts as not completed.
        QCOMPARE(router->location(), QStringLiteral("/welcome"));
        // The rule sees the matched path "/sign-in" without its query, so the page is allowed and
        // the query survives in the location. If the rule compared the full location, this would
        // end on "/welcome".
        router->go(QStringLiteral("/sign-in?notice=x"));
        QCOMPARE(router->location(), QStringLiteral("/sign-in?notice=x"));
        QCOMPARE(router->top().state.name, QStringLiteral("sign-in"));
        // A redirect replaces the whole location: the book query is not carried over to
        // "/welcome".
        router->go(QStringLiteral("/bible?book=john"));
        QCOMPARE(router->location(), QStringLiteral("/welcome"));
    }

    void onboardingChangeReappliesRedirect()
    {
        OnboardingStore onboarding;
        auto router = buildRouter(onboarding);
        QSignalSpy spy(router.get(), &Router::changed);
        // Changing the store is enough to run the redirect again on the current location; nobody
        // navigates here.
        onboarding.setCompleted(true);
        QCOMPARE(router->location(), QStringLiteral("/bible"));
        router->go(QStringLiteral("/settings"));
        router->push(QStringLiteral("/lexicon/G26"));
        QCOMPARE(router->matches().size(), 2);
        // The reset hits a stack of two pages. The redirect replaces the stack as go() does, so
        // the pushed lexicon page goes as well and one match is left.
        onboarding.setCompleted(false);
        QCOMPARE(router->location(), QStringLiteral("/welcome"));
        QCOMPARE(router->matches().size(), 1);
        // "/legal/" pages stay through a reset.
        onboarding.setCompleted(true);
        router->go(QStringLiteral("/legal/privacy"));
        // The count is taken just before the reset, to show that a redirect check that changes
        // nothing emits no changed signal either.
        const qsizetype before = spy.count();
        onboarding.setCompleted(false);
        QCOMPARE(router->location(), QStringLiteral("/legal/privacy"));
        QCOMPARE(spy.count(), before);
    }

    void goReplacesAndPushStacks()
    {
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        auto router = buildRouter(onboarding);
        router->go(QStringLiteral("/bible"));
        router->push(QStringLiteral("/settings"));
        // Pushing a location that is already on top still adds a match. Each gets its own pageKey,
        // which keeps the two pages apart although their locations are equal.
        router->push(QStringLiteral("/settings"));
        QCOMPARE(router->matches().size(), 3);
        QVERIFY(router->matches()[1].state.pageKey != router->matches()[2].state.pageKey);
        QVERIFY(router->canPop());
        router->pop();
        router->pop();
        QCOMPARE(router->location(), QStringLiteral("/bible"));
        QVERIFY(!router->canPop());
        // Popping the last match does nothing, so the stack never becomes empty through pop().
        router->pop();
        QCOMPARE(router->matches().size(), 1);
        router->push(QStringLiteral("/hymns"));
        // go() drops what was pushed before it: the reader and the hymns page both make way for a
        // single match.
        router->go(QStringLiteral("/topics"));
        QCOMPARE(router->matches().size(), 1);
    }

    void replaceSwapsTheTopForAFreshPage()
    {
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        auto router = buildRouter(onboarding);
        router->go(QStringLiteral("/paths"));
        router->push(QStringLiteral("/paths/trivia/play?scope=chapter&book=genesis&chapter=1"));
        const QString key = router->top().state.pageKey;
        // The same route under another query, and even the same location, gets a page of its own.
        router->replace(QStringLiteral("/paths/trivia/play?scope=missed&level=any&count=20"));
        // The depth stays at two, since replace() exchanges the top match and leaves the one below
        // alone. That is why the pop at the end lands on "/paths".
        QCOMPARE(router->matches().size(), 2);
        QVERIFY(router->top().state.pageKey != key);
        QCOMPARE(router->location(), QStringLiteral("/paths/trivia/play?scope=missed&level=any&count=20"));
        const QString missedKey = router->top().state.pageKey;
        router->replace(router->location());
        QVERIFY(router->top().state.pageKey != missedKey);
        router->pop();
        QCOMPARE(router->location(), QStringLiteral("/paths"));
    }

    void redirectLimitAndLoopsEndOnAnError()
    {
        Router::Config config;
        config.routes = {bare(QStringLiteral("/a"), QStringLiteral("a")), bare(QStringLiteral("/b"), QStringLiteral("b"))};
        config.initialLocation = QStringLiteral("/a");
        // The rule has two parts. "/a" and "/b" point at each other, which makes an endless loop;
        // "/n/<number>" counts upwards one redirect at a time and stops at 10, so the starting
        // number sets the length of the chain.
        config.redirect = [](const RouteState &s) -> std::optional<QString> {
            if (s.matchedLocation == QLatin1String("/a"))
                return QStringLiteral("/b");
            if (s.matchedLocation == QLatin1String("/b"))
                return QStringLiteral("/a");
            if (s.matchedLocation.startsWith(QLatin1String("/n/"))) {
                // mid(3) cuts off "/n/" and leaves the number.
                const int n = s.matchedLocation.mid(3).toInt();
                return n < 10 ? std::optional(QStringLiteral("/n/%1").arg(n + 1)) : std::nullopt;
            }
            return std::nullopt;
        };
        Router router(config);
        // The loop starts at the initial location, so the error is there as soon as the
        // constructor is done. It ends as an error match on the stack, not as an exception.
        QVERIFY(router.top().isError());
        QVERIFY(router.top().error.contains(QLatin1String("redirect")));
        router.go(QStringLiteral("/n/6")); // 4 redirects to /n/10: within the limit, but no route
        QVERIFY(router.top().isError());
        // The reported location depends on the error. When no route fits, it is where the
        // redirects ended; when the limit is passed, it is the location first asked for, as the
        // "/n/4" case shows.
        QCOMPARE(router.location(), QStringLiteral("/n/10"));
        router.go(QStringLiteral("/n/4")); // 6 redirects: over the limit of 5
        QVERIFY(router.top().error.contains(QLatin1String("Too many redirects")));
        QCOMPARE(router.location(), QStringLiteral("/n/4"));
    }

    void duplicateRouteNamesAreRefused()
    {
        Router::Config config;
        config.routes = {bare(QStringLiteral("/a"), QStringLiteral("x")), bare(QStringLiteral("/b"), QStringLiteral("x"))};
        // The constructor refuses the table, because namedLocation looks routes up by name and a
        // second "x" would make that ambiguous. The two paths differ, so the name alone causes the
        // refusal.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Router{config});
    }

    void everyRouteHasAUniqueNameAndScreen()
    {
        OnboardingStore onboarding;
        auto router = buildRouter(onboarding);
        QSet<QString> names;
        for (const RouteEntry &route : router->routes()) {
            QVERIFY2(!route.screenName.isEmpty(), qPrintable(route.name));
            QVERIFY(!names.contains(route.name));
            names.insert(route.name);
        }
        // The exact size is fixed here, so adding or removing a route means changing this number
        // too.
        QCOMPARE(router->routes().size(), 84);
    }

    void tableOrderAndPatterns_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("name");
        // Several rows have a literal path that a parameter pattern would fit as well: "quiz"
        // could be read as a lexeme's id. The literal route has to win, so it must stand before
        // the pattern in the table; moving it behind would open the wrong screen.
        QTest::newRow("lexicon quiz before lexeme") << "/lexicon/quiz" << "lexicon-quiz";
        QTest::newRow("lexeme") << "/lexicon/G26" << "lexeme";
        QTest::newRow("confessions literal") << "/confessions/compare?a=x&b=y" << "confession-compare";
        QTest::newRow("westminster") << "/confessions/westminster" << "westminster-confession-legacy";
        QTest::newRow("confession reader") << "/confessions/heidelberg" << "confession-reader";
        QTest::newRow("trivia play before path session") << "/paths/trivia/play" << "paths-trivia";
        QTest::newRow("path session") << "/paths/grace/3" << "path-session";
        QTest::newRow("letters author") << "/letters/author/paul" << "letters-by-author";
        QTest::newRow("letter picker") << "/letters/pick?subtitle=Insert" << "letter-picker";
        QTest::newRow("letter") << "/letters/abc" << "letter-reader";
        QTest::newRow("tab root") << "/analyze" << "analyze";
        QTest::newRow("deeper analyze") << "/analyze/stub" << "analyze-stub";
        QTest::newRow("trailing slash") << "/settings/" << "settings";
        // The path is split into segments before it is decoded. Decoding first would give
        // "/topics/a/b", with three segments instead of two, and the topic route would no longer
        // fit.
        QTest::newRow("encoded slash stays in its segment") << "/topics/a%2Fb" << "topic-detail";
    }
    void tableOrderAndPatterns()
    {
        QFETCH(QString, location);
        QFETCH(QString, name);
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        auto router = buildRouter(onboarding);
        // resolve() only computes the match, so the router's own stack plays no part in these
        // rows.
        QCOMPARE(router->resolve(location).state.name, name);
    }

    void parametersAreDecodedAndBuiltEncoded()
    {
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        auto router = buildRouter(onboarding);
        // The query is split before decoding too, so "%26" becomes an ampersand inside the value
        // and does not start a new pair. Of the two x values the last one counts.
        const RouteMatch match = router->resolve(QStringLiteral("/topics/a%2Fb%20c?x=1+2&x=3%26y"));
        QCOMPARE(match.state.parameter(QStringLiteral("id")), QStringLiteral("a/b c"));
        QCOMPARE(match.state.queryValue(QStringLiteral("x")), QStringLiteral("3&y"));
        // Path and query are encoded by different rules: the slash and question mark in the id
        // become "%2F" and "%3F", while a space in the query becomes a plus sign.
        QCOMPARE(router->namedLocation(QStringLiteral("topic-detail"), {{QStringLiteral("id"), QStringLiteral("a/b?c")}},
                                       {{QStringLiteral("q"), QStringLiteral("x&y=z #")}}),
                 QStringLiteral("/topics/a%2Fb%3Fc?q=x%26y%3Dz+%23"));
        // A name alone is not enough for a route with a path parameter: without the id there is no
        // location. An unknown name also yields nullopt, not an error match.
        QVERIFY(!router->namedLocation(QStringLiteral("topic-detail")).has_value());
        QVERIFY(!router->namedLocation(QStringLiteral("nope")).has_value());
        // The slashes in the value must be encoded, or its ".." parts would become path segments
        // and could lead to another route. Resolving the built location has to return the same
        // route and the same text.
        const QString built = *router->namedLocation(QStringLiteral("confession-reader"),
                                                     {{QStringLiteral("documentId"), QStringLiteral("x/../../settings")}});
        const RouteMatch back = router->resolve(built);
        QCOMPARE(back.state.name, QStringLiteral("confession-reader"));
        QCOMPARE(back.state.parameter(QStringLiteral("documentId")), QStringLiteral("x/../../settings"));
    }

    void featureTourRedirect()
    {
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        auto router = buildRouter(onboarding);
        router->go(QStringLiteral("/tour/analyze"));
        QCOMPARE(router->top().state.name, QStringLiteral("feature-tour"));
        // A tour that does not exist is sent to the reader, not shown as an error page.
        router->go(QStringLiteral("/tour/nothing"));
        QCOMPARE(router->location(), QStringLiteral("/bible"));
    }

    void tabIndexForLocation_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("tab"); // -1: none
        QTest::newRow("reader with query") << "/bible?book=john&chapter=3" << 2;
        QTest::newRow("lexeme") << "/lexicon/G26" << 10;
        QTest::newRow("confessions compare") << "/confessions/compare" << 6;
        // A tab root matches by whole segments, so "/biblestudy" does not belong to the "/bible"
        // tab although the text starts the same way.
        QTest::newRow("prefix of a root") << "/biblestudy" << -1;
        QTest::newRow("analytics") << "/analytics/network" << -1;
        QTest::newRow("root") << "/" << -1;
        QTest::newRow("studies") << "/studies" << 0;
        QTest::newRow("paths") << "/paths/a/1" << 12;
    }
    void tabIndexForLocation()
    {
        QFETCH(QString, location);
        QFETCH(int, tab);
        // Qualified because the slot of the same name hides the free function; value_or(-1) gives
        // the table's "none".
        QCOMPARE(lectorio::tabIndexForLocation(location).value_or(-1), tab);
    }

    void tabRootsAndMemory()
    {
        // Indexes outside the tabs, on either side, fall back to "/" instead of reading past the
        // list.
        QCOMPARE(tabRootPath(13), QStringLiteral("/"));
        QCOMPARE(tabRootPath(-1), QStringLiteral("/"));
        QCOMPARE(tabRootPath(7), QStringLiteral("/devotional"));
        auto &memory = NavLocationMemory::instance();
        // This location belongs to no tab, so recording it must leave the letters tab, index 3,
        // without a memory.
        memory.record(QStringLiteral("/analytics/references"), QStringLiteral("/analytics/references"));
        QVERIFY(!memory.lastFor(3).has_value());
        memory.record(QStringLiteral("/letters/abc?x=1"), QStringLiteral("/letters/abc?x=1"));
        QCOMPARE(memory.lastFor(3), QStringLiteral("/letters/abc?x=1"));
        // Returning to a tab's root replaces the deeper location, so the tab does not jump back to
        // the letter that was left.
        memory.record(QStringLiteral("/letters"), QStringLiteral("/letters"));
        QCOMPARE(memory.lastFor(3), QStringLiteral("/letters"));
        // A letter opened from the Library is the Library's visit.
        memory.record(QStringLiteral("/letters/abc"), QStringLiteral("/library"));
        QCOMPARE(memory.lastFor(3), QStringLiteral("/letters"));
    }

    void locationChangesAreRemembered()
    {
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        NavLocationMemory::instance().clear();
        auto router = buildRouter(onboarding);
        // Nothing calls record() here: the router's own changes have to reach the memory, for
        // go(), push() and pop() alike.
        router->go(QStringLiteral("/bible?book=john"));
        router->push(QStringLiteral("/lexicon/G26"));
        router->pop();
        QCOMPARE(NavLocationMemory::instance().lastFor(2), QStringLiteral("/bible?book=john"));
        // The word page opened over the reader is the Bible's visit, not the Lexicon's to restore.
        QVERIFY(!NavLocationMemory::instance().lastFor(10).has_value());
    }
};

LECTORIO_TEST(RouterTest)
#include "router_test.moc"
