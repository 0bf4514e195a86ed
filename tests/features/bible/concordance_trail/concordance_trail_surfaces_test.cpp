/*
 * Drives the bar, the sheet and the panel of a concordance trail, and checks the routes they lead
 * to. The view tests start a store with stops, click or tap in a view, then read the outcome in
 * two places: the store's index and the router's location. Store and router are declared before
 * the widgets that are given them, so they are destroyed last. The expected texts rest on the
 * fixtures, where the stop at index i is Romans 8, verse i + 1.
 */
#include "features/bible/presentation/widgets/concordance_trail/concordance_trail_list.h"
#include "features/bible/presentation/widgets/concordance_trail/concordance_trail_surfaces.h"
#include "features/lexicon_text/presentation/widgets/concordance_trail_navigation.h"
#include "platform/motion_preference.h"
#include "services/bible/bible_json_service.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "support/kit_fixtures.h"
#include "support/shown_sheet.h"
#include "support/test_registry.h"

#include <QScrollBar>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Index and verse number differ by one: trailStops(5) runs from Romans 8:1 to 8:5, so index 3 is
// verse 4. The tests below count on that offset.
QList<ConcordanceTrailVerse> trailStops(int count)
{
    QList<ConcordanceTrailVerse> verses;
    for (int i = 0; i < count; ++i)
        verses.append({QStringLiteral("romans"), QStringLiteral("Romans"), 8, i + 1, QStringLiteral("Verse text %1").arg(i + 1)});
    return verses;
}

// Knows just the three routes the tests visit and is already at the given location when returned,
// so a test can read the translation out of its starting route.
std::unique_ptr<Router> trailRouter(const QString &at)
{
    Router::Config config;
    config.routes = {kitRoute(QStringLiteral("/"), QStringLiteral("home")),
                     kitRoute(QStringLiteral("/bible"), QStringLiteral("bible")),
                     kitRoute(QStringLiteral("/lexicon/:strong"), QStringLiteral("lexeme"))};
    auto router = std::make_unique<Router>(config);
    router->go(at);
    return router;
}

// Takes the part after the first question mark. A location without one gives an empty query, so
// hasQueryItem is then false.
QUrlQuery queryOf(const QString &location) { return QUrlQuery(location.section(QLatin1Char('?'), 1)); }

// The return route carries flash=3 so that a test can tell a renewed flash value from a copied
// one. Without a total, a view has to count the loaded stops instead.
ConcordanceTrail lovedTrail(std::optional<int> total = std::nullopt)
{
    return {.headword = QStringLiteral("agapaō"), .strong = QStringLiteral("G25"),
            .returnRoute = QStringLiteral("/bible?book=genesis&chapter=1&verse=1&translation=kjv&flash=3"),
            .returnLabel = QStringLiteral("Genesis 1:1"), .total = total};
}

} // namespace

class ConcordanceTrailSurfacesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init before and cleanup after each test function, even a failed one. The
    // preference is a shared instance, so leaving it set would change how later test classes in
    // the same process behave.
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void theBarShowsTheStopAndStepsInTheRoutesTranslation()
    {
        ConcordanceTrailStore store;
        auto router = trailRouter(QStringLiteral("/bible?book=romans&chapter=8&verse=1&translation=web"));
        bool docked = false;
        int changes = 0;
        QWidget host;
        // The host owns the bar. Both callbacks capture locals by reference, which works because
        // docked and changes are declared before the host and so outlive the bar.
        auto *bar = new ConcordanceTrailBar(
            store, BibleJsonService::instance(), *router, QStringLiteral("web"),
            {.docked = [&docked] { return docked; }, .changed = [&changes] { ++changes; }}, &host);
        QVERIFY(bar->isEmptyBar());
        QCOMPARE(bar->sizeHint().height(), 0);

        // The empty pager means nothing more can be loaded: two stops are the whole trail, and at
        // index 0 there is a next stop but no previous one.
        store.start(0, {}, lovedTrail(), trailStops(2));
        QCOMPARE(changes, 1);
        QVERIFY(!bar->isEmptyBar());
        QCOMPARE(bar->titleText(), QStringLiteral("agapaō · G25"));
        QCOMPARE(bar->subtitleText(), QStringLiteral("Romans 8:1 · 1 of 2"));
        QVERIFY(!bar->previousButton()->hasAction());
        QVERIFY(bar->nextButton()->hasAction());

        QTest::mouseClick(bar->nextButton(), Qt::LeftButton);
        QTRY_COMPARE(store.index(), 1);
        QTRY_VERIFY(router->location().contains(QLatin1String("verse=2")));
        const QUrlQuery query = queryOf(router->location());
        QCOMPARE(query.queryItemValue(QStringLiteral("book")), QStringLiteral("romans"));
        QCOMPARE(query.queryItemValue(QStringLiteral("translation")), QStringLiteral("web"));
        QVERIFY(query.hasQueryItem(QStringLiteral("flash")));
        // The last stop of a trail with nothing more to load has no "Next verse".
        QVERIFY(!bar->nextButton()->hasAction());
        QVERIFY(bar->previousButton()->hasAction());

        // The bar asks for the docked state through its callback and gets no signal when the local
        // flips, so sync() has to be called to make it look again.
        docked = true;
        bar->sync();
        QVERIFY(bar->isEmptyBar());
        QVERIFY(bar->isHidden());

        QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
        docked = false;
        store.clear();
        QVERIFY(bar->isEmptyBar());
    }

    void aStopsLocationCarriesOnlyTheRoutesOwnTranslation()
    {
        const ConcordanceTrailVerse stop{QStringLiteral("john"), QStringLiteral("John"), 3, 16, {}};
        // The starting route has no translation, so the new location must not gain one either; the
        // stop supplies book, chapter and verse.
        auto router = trailRouter(QStringLiteral("/bible?book=john&chapter=3"));
        goToTrailVerse(*router, stop);
        QVERIFY(!queryOf(router->location()).hasQueryItem(QStringLiteral("translation")));
        // A route value cannot add keys of its own.
        const QString location = concordanceTrailVerseLocation(stop, QStringLiteral("kjv&drawer=open"));
        // FullyDecoded turns the percent-encoded ampersand back into a plain one, so the whole
        // string can be compared as a single value.
        QCOMPARE(queryOf(location).queryItemValue(QStringLiteral("translation"), QUrl::FullyDecoded),
                 QStringLiteral("kjv&drawer=open"));
        QVERIFY(!queryOf(location).hasQueryItem(QStringLiteral("drawer")));
    }

    void theOriginGoesBackToTheReaderOrPushesTheLexicon()
    {
        auto router = trailRouter(QStringLiteral("/bible?book=romans&chapter=8&verse=1"));
        const QString origin = QStringLiteral("/bible?book=genesis&chapter=1&verse=1&translation=kjv&flash=3");
        openTrailOrigin(*router, origin);
        // One match means the reader route was replaced and not stacked on the old one. The
        // lexicon route below is pushed, which raises the count to two.
        QCOMPARE(router->matches().size(), 1);
        QVERIFY(router->location().startsWith(QLatin1String("/bible?book=genesis&chapter=1&verse=1&translation=kjv")));
        // The rest of the return route is kept, but the flash value must differ from the stored 3.
        QVERIFY(queryOf(router->location()).queryItemValue(QStringLiteral("flash")) != QStringLiteral("3"));
        openTrailOrigin(*router, QStringLiteral("/lexicon/G25"));
        QCOMPARE(router->matches().size(), 2);
        QCOMPARE(router->location(), QStringLiteral("/lexicon/G25"));
    }

    void theSheetListsTheStopsAndARowGoesThere()
    {
        ConcordanceTrailStore store;
        auto router = trailRouter(QStringLiteral("/bible?book=romans&chapter=8&verse=1&translation=kjv"));
        QWidget window;
        window.resize(420, 860);
        window.show();
        store.start(0, {}, lovedTrail(), trailStops(5));
        // The translation passed here is web while the route says kjv. The last check of this test
        // shows that the route's own value wins.
        showConcordanceTrailSheet(&window, store, BibleJsonService::instance(), *router, QStringLiteral("web"));
        ConcordanceTrailList *list = nullptr;
        // The sheet's content may not exist yet when the call returns, so the lookup is repeated
        // while events run.
        QTRY_VERIFY((list = shownSheetContent<ConcordanceTrailList>()));
        QCOMPARE(list->subtitleText(), QStringLiteral("5 verses"));
        QVERIFY(!list->nextButton()); // the sheet's list does not step
        QVERIFY(list->originButton()->isVisibleTo(list));
        QCOMPARE(list->rows()->rowCount(), 5);
        list->rows()->tapRow(3);
        QCOMPARE(store.index(), 3);
        QTRY_VERIFY(!shownSheetContent<ConcordanceTrailList>());
        QVERIFY(router->location().contains(QLatin1String("verse=4")));
        QCOMPARE(queryOf(router->location()).queryItemValue(QStringLiteral("translation")), QStringLiteral("kjv"));
    }

    void thePanelStepsAndKeepsTheCurrentRowInView()
    {
        ConcordanceTrailStore store;
        auto router = trailRouter(QStringLiteral("/bible?book=romans&chapter=8&verse=1"));
        int pages = 0;
        store.start(30,
                    [&pages](int offset, int) -> QCoro::Task<QList<ConcordanceTrailVerse>> {
                        // Builds all stops up to offset + 10 and drops the first offset of them.
                        // With offset 40 that is 50 stops less 40, leaving verses 41 to 50.
                        ++pages;
                        QList<ConcordanceTrailVerse> page = trailStops(offset + 10).mid(offset);
                        co_return page;
                    },
                    lovedTrail(), trailStops(40));
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        QWidget *panel =
            buildConcordanceTrailPanel(store, BibleJsonService::instance(), *router, QStringLiteral("kjv"), &window);
        layout->addWidget(panel);
        window.resize(340, 600);
        window.show();
        auto *list = panel->findChild<ConcordanceTrailList *>();
        QVERIFY(list);
        // Index 30 is shown as 31, and the plus sign says that the pager may still bring more than
        // the 40 loaded stops.
        QCOMPARE(list->subtitleText(), QStringLiteral("31 of 40+ verses"));
        QCOMPARE(list->rows()->rowCount(), 41); // and the spinner row
        QScrollBar *bar = list->scrollArea()->verticalScrollBar();
        // The list scrolls to row 29, one above the current row 30, so the preceding verse stays
        // visible. A scroll bar cannot pass its maximum, hence the smaller of the two values.
        QTRY_COMPARE(bar->value(), std::min(29 * ConcordanceTrailRows::kRowHeight, bar->maximum()));

        QTest::mouseClick(list->nextButton(), Qt::LeftButton);
        QTRY_COMPARE(store.index(), 31);
        QTRY_VERIFY(router->location().contains(QLatin1String("verse=32")));
        // Within ten stops of the end the next page comes: a short one ends the trail.
        QTRY_COMPARE(pages, 1);
        QTRY_COMPARE(store.verses().size(), 50);
        QVERIFY(store.exhausted());
        QTRY_COMPARE(list->rows()->rowCount(), 50);
        QCOMPARE(list->subtitleText(), QStringLiteral("32 of 50 verses"));
    }
};

// The moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file needs
// its generated code compiled in that same file.
LECTORIO_TEST(ConcordanceTrailSurfacesTest)
#include "concordance_trail_surfaces_test.moc"
