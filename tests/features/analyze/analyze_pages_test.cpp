// The Analyze hub's pushed pages: the see-all lists, "My Analyses", "Browse
// topics", "All themes" and the stub page, on their routes and with what
// they hand back to the hub.

#include "analyze_hub_rig.h"
#include "features/analyze/application/analyze_theme_index.h"
#include "features/analyze/application/classic_pairs_pool.h"
#include "features/analyze/presentation/screens/analyze_all_themes_screen.h"
#include "features/analyze/presentation/screens/analyze_browse_topics_screen.h"
#include "features/analyze/presentation/screens/analyze_my_analyses_screen.h"
#include "features/analyze/presentation/screens/analyze_see_all_screen.h"
#include "features/analyze/presentation/screens/analyze_stub_screen.h"
#include "features/analyze/presentation/widgets/heavy_verse_card.h"
#include "features/study/presentation/studies_rig.h"
#include "shared/navigation/router_result.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Pages lower in the stack can still exist as children of the view, so only a visible one counts.
// Null when there is none, which lets a QTRY_VERIFY poll for a page to appear or, negated, to go
// away.
template <typename Page> Page *shownPage(RouterView &view)
{
    for (Page *page : view.findChildren<Page *>())
        if (page->isVisible())
            return page;
    return nullptr;
}

// The data is taken by value, so the coroutine holds its own copy and does not depend on the
// caller's object.
QCoro::Task<AnalyzeHomeData> pagesHome(AnalyzeHomeData data) { co_return data; }

QCoro::Task<AnalyzeHomeData> pagesBrokenHome()
{
    // The co_return below is never reached but makes this function a coroutine. The exception is
    // therefore kept in the task and surfaces where it is awaited, instead of being thrown at the
    // call.
    throw std::runtime_error("no home data");
    co_return AnalyzeHomeData{};
}

// The returned loader shares ownership of the repository, which lives as long as any copy of the
// loader. The activity store comes in as a plain pointer and stays owned by the caller.
AnalyzeHomeLoader pagesLoaderOf(AnalysisActivityStore *activity)
{
    auto repository = std::make_shared<const LocalAnalyzeRepository>(LocalAnalyzeRepository::local(activity));
    return [repository] { return hubHomeFrom(repository); };
}

// The outer optional tells whether the route has finished, the inner one whether it closed with a
// value. The pointer is written only after the await, so its target must still exist then.
QCoro::Task<> awaitThemeChoice(QPointer<Router> router, std::optional<std::optional<QVariant>> *result)
{
    std::optional<QVariant> chosen = co_await pushAwaitingResult(router, QStringLiteral("/analyze/stub"));
    *result = chosen;
}

// Starts from a real pair of the pool and replaces only its themes, so the other fields stay
// filled in.
AnalysisPair themedPair(std::initializer_list<ThemeShare> themes)
{
    AnalysisPair pair = kClassicPairsPool().first();
    pair.themes = themes;
    return pair;
}

} // namespace

// Pages are reached in two ways. Some tests push a route and look the page up in the rig's view;
// others build the page directly with a loader of their own. Where such a page is expected to
// close itself, the stub route is pushed first, so there is something on the router to pop and
// canPop() shows whether it happened.
class AnalyzePagesTest final : public QObject {
    Q_OBJECT
private slots:
    void seeAllListsEveryPairOfAnyOtherKind()
    {
        HubRig rig;
        // "foo" names no kind, and the route then falls back to the pairs list.
        rig.router->push(QStringLiteral("/analyze/see-all/foo"));
        AnalyzeSeeAllScreen *page = nullptr;
        // The assignment sits inside the condition so that each poll looks again and the last hit
        // is kept for the checks below.
        QTRY_VERIFY((page = shownPage<AnalyzeSeeAllScreen>(*rig.view)));
        QCOMPARE(page->kind(), AnalyzeSeeAllKind::pairs);
        QCOMPARE(page->title(), QStringLiteral("Classic pairs"));
        QTRY_COMPARE(page->rows().size(), 24);
        QCOMPARE(page->rows().first()->data().title, QStringLiteral("Isa 6:1\u20135 \u22EF John 12:41"));
        QCOMPARE(page->rows().first()->data().kicker, QStringLiteral("SAME PERSON"));
        QCOMPARE(page->rows().first()->data().hues.size(), 3);
    }

    // Qt Test pairs this with the test of the same name without the suffix and runs that once per
    // row. The kind travels as an int and is cast back there.
    void seeAllOfAMissingAssetHasNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("verses") << int(AnalyzeSeeAllKind::verses) << "Classic verses";
        // The hub's shelf falls back to the built-in clusters; the full list does not.
        QTest::newRow("clusters") << int(AnalyzeSeeAllKind::clusters) << "Starter clusters";
    }
    void seeAllOfAMissingAssetHasNothing()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        HubRig rig;
        // Both loaders point at a file that does not exist, so the same page serves either row. A
        // failed load has to end in the empty text, not in an endless loading state or in built-in
        // content.
        AnalyzeSeeAllScreen page(AnalyzeSeeAllKind(kind), *rig.router,
                                 {.clusters = StarterClustersLoader(QStringLiteral("assets/analyze/gone.json")),
                                  .verses = ClassicVersesLoader(QStringLiteral("assets/analyze/gone.json"))});
        QCOMPARE(page.title(), title);
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(page.emptyText(), QStringLiteral("Nothing here yet."));
        QVERIFY(page.rows().isEmpty());
        // The real assets list every verse and cluster.
        AnalyzeSeeAllScreen real(AnalyzeSeeAllKind(kind), *rig.router);
        QTRY_VERIFY(!real.isLoading());
        QCOMPARE(real.rows().size(), kind == int(AnalyzeSeeAllKind::verses) ? 12 : 6);
    }

    void aSeeAllRowComesBackAsTheQuery()
    {
        HubRig rig;
        QVERIFY(rig.ready());
        // Back without a row changes nothing.
        rig.screen->_seeAllVerses();
        // The list must be seen before the pop, otherwise the pop could come before the page is up
        // and the check for its absence would prove nothing.
        QTRY_VERIFY(shownPage<AnalyzeSeeAllScreen>(*rig.view));
        rig.router->pop();
        QTRY_VERIFY(!shownPage<AnalyzeSeeAllScreen>(*rig.view));
        QVERIFY(rig.query().state().passages.isEmpty());
        QCOMPARE(rig.opened().opened(), 0);

        rig.screen->_seeAllPairs();
        AnalyzeSeeAllScreen *page = nullptr;
        // Waits for the page and its rows together, as the rows arrive after the page; index 3
        // below needs them.
        QTRY_VERIFY((page = shownPage<AnalyzeSeeAllScreen>(*rig.view)) && page->rows().size() == 24);
        QTRY_VERIFY(tappable(page->rows().at(3)->tapTarget()));
        tap(page->rows().at(3)->tapTarget());
        QTRY_COMPARE(queryLabels(rig.query()), (QStringList{"Psalm 110:1", "Hebrews 1:13"}));
        // The row hands over the pair's link type along with its two passages, and the reference
        // analysis then opens without a further tap.
        QCOMPARE(rig.query().state().referenceType, AnalyzeLinkType::quotation);
        QTRY_COMPARE(rig.opened().reference.size(), 1);
    }

    void browseTopicsHandsAVerseToTheHub()
    {
        HubRig rig;
        QVERIFY(rig.ready());
        // Choosing the topic weight makes the hub build its topic sections, which hold the header
        // looked up below.
        rig.query().setWeightKind(WeightKind::topic);
        // The topic sections are built anew for the weight: the user presses the header's action once it shows.
        const auto shownHeaviest = [&rig]() -> AnalyzeSectionHeader * {
            // The whole search is repeated on each poll, because the sections may be rebuilt in
            // between and a header kept from an earlier pass could be gone.
            for (auto *topic : rig.screen->sections()->findChildren<AnalyzeTopicWeightSection *>())
                for (AnalyzeSectionHeader *header : topic->findChildren<AnalyzeSectionHeader *>())
                    if (header->title() == QStringLiteral("Heaviest verses \u00B7 Providence") && isShown(header->action()))
                        return header;
            return nullptr;
        };
        AnalyzeSectionHeader *heaviest = nullptr;
        // Given 15 seconds in place of Qt Test's default of five.
        QTRY_VERIFY_WITH_TIMEOUT((heaviest = shownHeaviest()), 15000);
        QCOMPARE(heaviest->action()->text(), QStringLiteral("Browse topics"));
        tap(heaviest->action());
        AnalyzeBrowseTopicsScreen *page = nullptr;
        QTRY_VERIFY((page = shownPage<AnalyzeBrowseTopicsScreen>(*rig.view)));
        QCOMPARE(page->title(), QStringLiteral("Browse topics"));
        QCOMPARE(page->railTitles().size(), 11);
        // The rails follow the topics: index 0 is Providence, as the kicker below shows, and index
        // 1 is Grace.
        QCOMPARE(page->railTitles().at(1), QStringLiteral("Heaviest verses \u00B7 Grace"));
        for (const QList<HeavyVerseCard *> &rail : page->railCards())
            QCOMPARE(rail.size(), 3);
        // The kicker joins the topic in capitals and the verse's weight as a percentage.
        QCOMPARE(HeavyVerseCard::kickerText(page->railCards().at(0).at(0)->verse()), QStringLiteral("PROVIDENCE \u00B7 61%"));
        // Second rail, second card: the Grace verse that should arrive in the query as Titus 2:11.
        HeavyVerseCard *titus = page->railCards().at(1).at(1);
        QCOMPARE(titus->verse().weight, 53);
        QTRY_VERIFY(tappable(titus));
        tapAnalyzeCard(titus);
        QTRY_COMPARE(queryLabels(rig.query()), QStringList{"Titus 2:11"});
        // Choosing a card also closes the page, not just fills the query.
        QTRY_VERIFY(!shownPage<AnalyzeBrowseTopicsScreen>(*rig.view));
        // Loaded, not started; the picker shows it.
        QCOMPARE(rig.opened().opened(), 0);
        QTRY_COMPARE(rig.screen->picker()->slotPills().at(0)->mainLine(), QStringLiteral("Titus 2:11"));
    }

    void myAnalysesListsSavedAndRecent()
    {
        HubRig rig;
        // Declared before the pages whose loaders point to it, so it is destroyed after them.
        AnalysisActivityStore activity(&rig.launch.prefs.store());
        // The page under test is built directly, so this route stands in for it on the router.
        // Later checks read from it whether the page closed itself.
        rig.router->push(QStringLiteral("/analyze/stub"));
        QTRY_VERIFY(rig.router->canPop());
        {
            // The inner scope ends this page before anything is recorded, so the empty state is
            // tested on its own.
            AnalyzeMyAnalysesScreen empty(*rig.router, pagesLoaderOf(&activity), rig.query(), rig.launchServices());
            QCOMPARE(empty.title(), QStringLiteral("My Analyses"));
            QTRY_VERIFY(!empty.showsLoading());
            QCOMPARE(empty.centredText(), QStringLiteral("No analyses yet \u2014 pick a passage to start."));
        }
        // Verses 1 to 8 of Psalm 119, more than the six passages the query will hold in the end.
        QList<AnalysisActivityRef> eight;
        for (int verse = 1; verse <= 8; ++verse)
            eight.append(hubActivityRef("psalms", "Psalm", 119, verse));
        // Each save is run to its end, for at most five seconds, before the next begins, so the
        // order of the two entries is fixed and both exist when the page loads.
        runWithin(activity.recordSaved(hubActivityEntry(QStringLiteral("synthesis"), eight)), 5s);
        runWithin(activity.recordSaved(hubActivityEntry(
                      QStringLiteral("reference"),
                      {hubActivityRef("jonah", "Jonah", 1, 17), hubActivityRef("matthew", "Matthew", 12, 40)},
                      QStringLiteral("typology"))),
                  5s);
        QWidget window;
        window.resize(900, 800);
        auto *page = new AnalyzeMyAnalysesScreen(*rig.router, pagesLoaderOf(&activity), rig.query(),
                                                 rig.launchServices(), &window);
        page->resize(window.size());
        window.show();
        QTRY_VERIFY(!page->rows().isEmpty());
        // Saved only: no "Recent".
        QCOMPARE(page->sectionLabels(), QStringList{"Saved"});
        QCOMPARE(page->rows().size(), 2);
        // The newest entry comes first: the Jonah pair was saved after the synthesis and takes row
        // 0, which leaves the synthesis in row 1.
        QCOMPARE(page->rows().at(0)->entry().title, QStringLiteral("Jon 1:17 \u22EF Matt 12:40"));
        QCOMPARE(page->rows().at(1)->entry().kicker, QStringLiteral("SYNTHESIS \u00B7 8 TEXTS"));
        // A pair opens over the page, which stays.
        tapAnalyzeCard(page->rows().at(0));
        QTRY_COMPARE(rig.opened().reference.size(), 1);
        QCOMPARE(rig.opened().presenterGiven.first(), false);
        // The location is unchanged, so the pair was opened without popping the route.
        QCOMPARE(rig.router->location(), QStringLiteral("/analyze/stub"));
        // A cluster of eight closes the page and leaves six passages.
        tapAnalyzeCard(page->rows().at(1));
        // Of the eight saved verses the first six are kept and 7 and 8 are dropped, so the last
        // passage starts at verse 6.
        QCOMPARE(rig.query().state().passages.size(), 6);
        QCOMPARE(rig.query().state().passages.last().verseStart, 6);
        QTRY_VERIFY(!rig.router->canPop());
        // The cluster only fills the query: no synthesis is opened for it.
        QCOMPARE(rig.opened().synthesis.size(), 0);
    }

    void pagesOverAFailedLoadOfferARetry()
    {
        HubRig rig;
        int loads = 0;
        // The counter is captured by reference, so it goes on counting across calls and copies of
        // the loader: call 1 gives the failing task, later calls give the theme index.
        AnalyzeHomeLoader failingOnce = [&loads] {
            return ++loads == 1 ? pagesBrokenHome() : pagesHome(AnalyzeHomeData{.themeIndex = builtInAnalyzeThemeIndex()});
        };
        AnalyzeAllThemesScreen themes(*rig.router, failingOnce);
        QTRY_VERIFY(themes.showsFailure());
        auto *failure = themes.findChild<AnalyzeLoadFailure *>();
        QVERIFY(failure);
        tap(failure->retryButton());
        // One load from the constructor and one from the retry. Read straight after the tap, so
        // the retry must start its load at once.
        QCOMPARE(themes.loadsStarted(), 2);
        QTRY_VERIFY(!themes.rows().isEmpty());
        QVERIFY(!themes.showsFailure());

        // This loader fails on each call, so the page has to settle in its failure state.
        AnalyzeMyAnalysesScreen mine(*rig.router, [] { return pagesBrokenHome(); }, rig.query(), rig.launchServices());
        QTRY_VERIFY(mine.showsFailure());
    }

    void allThemesIndexTheDaysPairs()
    {
        HubRig rig;
        AnalyzeHomeData home{.themeIndex = builtInAnalyzeThemeIndex()};
        // With no pair to count, the built-in themes in their stored order.
        {
            // The lambda copies home as it is now, so the pairs added to it further down do not
            // reach this page.
            AnalyzeAllThemesScreen builtIn(*rig.router, [home] { return pagesHome(home); });
            QTRY_COMPARE(builtIn.rows().size(), 4);
            QCOMPARE(builtIn.rows().at(0)->entry().name, QStringLiteral("Christophany"));
            QCOMPARE(builtIn.rows().at(1)->entry().name, QStringLiteral("Divine Name"));
        }
        // Covenant and Christophany appear in both pairs and Kingship only in the second, which
        // gives counts of 2, 2 and 1. The shares of 50, 60 or 20 do not enter the count.
        home.featuredPair = themedPair({{QStringLiteral("Covenant"), AnalyzeHue::sky, 50},
                                        {QStringLiteral("Christophany"), AnalyzeHue::amber, 50}});
        home.classicPairs = {themedPair({{QStringLiteral("Covenant"), AnalyzeHue::teal, 60},
                                         {QStringLiteral("Christophany"), AnalyzeHue::sky, 20},
                                         {QStringLiteral("Kingship"), AnalyzeHue::amber, 20}})};
        rig.router->push(QStringLiteral("/analyze/stub"));
        QTRY_VERIFY(rig.router->canPop());
        QWidget window;
        auto *themes = new AnalyzeAllThemesScreen(*rig.router, [home] { return pagesHome(home); }, &window);
        themes->resize(800, 700);
        window.resize(800, 700);
        window.show();
        QCOMPARE(themes->title(), QStringLiteral("All themes"));
        // Once there are pairs to count, only their themes are listed: Divine Name, a built-in
        // theme that neither pair carries, has no row.
        QTRY_COMPARE(themes->rows().size(), 3);
        QStringList shown;
        for (AnalyzeThemeRow *row : themes->rows())
            shown.append(row->entry().name + QLatin1Char(' ') + AnalyzeThemeRow::countText(row->entry().count));
        // Higher counts come first. In the tie at 2 Christophany leads although both pairs name
        // Covenant first, so the order of meeting does not settle ties. A count of one takes the
        // singular "analysis".
        QCOMPARE(shown, (QStringList{"Christophany 2 analyses", "Covenant 2 analyses", "Kingship 1 analysis"}));
        // Each theme keeps the hue it was first met with.
        QCOMPARE(themes->rows().at(1)->entry().hue, AnalyzeHue::sky);
        QCOMPARE(themes->rows().at(0)->entry().hue, AnalyzeHue::amber);
        // A tapped theme closes the page with its name.
        tap(themes->rows().at(1)->tapTarget());
        QTRY_VERIFY(!rig.router->canPop());
    }

    void aTappedThemeIsTheRoutesResult()
    {
        HubRig rig;
        // Empty until the awaited route closes; a close without a value would leave it set but
        // holding an empty inner optional.
        std::optional<std::optional<QVariant>> result;
        startDetached(awaitThemeChoice(rig.router.get(), &result));
        // The tap below can only deliver a result once the pushed route is in place to be popped.
        QTRY_VERIFY(rig.router->canPop());
        QWidget window;
        auto *themes = new AnalyzeAllThemesScreen(
            *rig.router, [] { return pagesHome(AnalyzeHomeData{.themeIndex = builtInAnalyzeThemeIndex()}); }, &window);
        window.resize(800, 700);
        themes->resize(window.size());
        window.show();
        QTRY_COMPARE(themes->rows().size(), 4);
        // Row 2 is the third of the four built-in themes, Covenant, which is the name expected
        // back.
        tap(themes->rows().at(2)->tapTarget());
        QTRY_VERIFY(result.has_value());
        // An inner value shows that the route closed with a choice and was not merely left.
        QVERIFY(result->has_value());
        QCOMPARE((*result)->toString(), QStringLiteral("Covenant"));
    }

    void theStubPageReadsItsTitle_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("title");
        QTest::newRow("no title") << "/analyze/stub" << "Coming soon";
        // The space is percent-encoded in the location and must come out decoded in the title.
        QTest::newRow("a title") << "/analyze/stub?title=Word%20threads" << "Word threads";
    }
    void theStubPageReadsItsTitle()
    {
        QFETCH(QString, location);
        QFETCH(QString, title);
        HubRig rig;
        rig.router->push(location);
        AnalyzeStubScreen *page = nullptr;
        QTRY_VERIFY((page = shownPage<AnalyzeStubScreen>(*rig.view)));
        QCOMPARE(page->title(), title);
        // The heading stays the same whatever title the location carries.
        QCOMPARE(page->heading(), QStringLiteral("Coming soon"));
        QStringList texts;
        for (KitText *text : page->findChildren<KitText *>())
            texts.append(text->text());
        // With the default title, title and heading read alike and the text occurs twice; with
        // "Word threads" only the heading is left, so it occurs once.
        QCOMPARE(texts.count(QStringLiteral("Coming soon")), title == QStringLiteral("Coming soon") ? 2 : 1);
    }
};

LECTORIO_TEST(AnalyzePagesTest)

#include "analyze_pages_test.moc"
