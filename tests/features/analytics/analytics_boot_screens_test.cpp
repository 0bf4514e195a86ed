// The Analytics screen and its lenses over the real boot: reached from the
// rail, empty and then over the fixture and the real KJV index, in the
// desktop and the narrow layout, with screenshots.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/analytics/presentation/screens/analytics_focus_screen.h"
#include "features/analytics/presentation/screens/analytics_screen.h"
#include "features/analytics/presentation/screens/analytics_screen_widgets.h"
#include "features/analytics/presentation/widgets/reference_insights.h"
#include "features/analytics/presentation/widgets/reference_type_radar.h"
#include "features/analytics/presentation/widgets/topic_circular_network.h"
#include "features/analytics/presentation/widgets/topic_heatmap.h"
#include "features/analytics/presentation/widgets/topic_network_painter.h"
#include "features/analytics/presentation/widgets/topic_reference_heatmap.h"
#include "features/analytics/presentation/widgets/topic_testament_radar.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "services/study/bible_study_store.h"
#include "shared/app/app_services.h"
#include "shared/navigation/page_stack.h"
#include "shared/navigation/router.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/widgets/shell/bottom_nav_bar.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/analytics_study_fixture.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Matches the exact label and gives nullptr when no entry carries it. The first test checks the
// pointer with QVERIFY; later callers use the result directly and rely on that check of the label.
DesktopRailItem *railItem(TabScaffold *scaffold, const QString &label)
{
    for (DesktopRailItem *item : scaffold->rail()->items())
        if (item->item().label == label)
            return item;
    return nullptr;
}
// Takes the views in the order the screen holds them and keeps what follows the last "::" of each
// class name, so "lectorio::TopicHeatmap" becomes "TopicHeatmap". metaObject() reports the nearest
// class with Q_OBJECT, so a view without that macro would appear under its base's name.
QStringList viewClasses(AnalyticsFocusScreen *screen)
{
    QStringList names;
    for (QWidget *view : screen->views())
        names.push_back(QString::fromLatin1(view->metaObject()->className()).section(QStringLiteral("::"), -1));
    return names;
}

} // namespace

// The slots share one booted window and one study store, and Qt Test runs them in declaration
// order. emptyStudyFromTheRail needs the study that initTestCase emptied, so it has to stay ahead
// of overTheFixture, which fills the same store for good.
class AnalyticsBootScreensTest final : public QObject {
    Q_OBJECT
private slots:
    // Boots the real app once for all slots. A failed check in here makes Qt Test skip every slot,
    // so none of them runs with a null _app.
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        prepareBootedWindow(_data, ConnectionKind::wifi);
        {
            // The flag is written before the window exists, so the boot finds it already stored.
            // The inner block ends the life of this handle before MainWindow is built on the same
            // data.
            auto prefs = PreferenceStore::open(_data.filePath(QStringLiteral("preferences.sqlite")));
            prefs->setBool(BibleCoachmarkFlag::kKey, true);
        }
        _window = std::make_unique<MainWindow>();
        _app = bootIntoWindow(*_window);
        QVERIFY(_app);
        // The snapshot below must be that of a loaded store; taken sooner, it could lack what the
        // load still brings.
        QTRY_VERIFY(_window->services()->bibleStudyStore().isLoaded());
        // The boot's built-in topics are not the subject here.
        BibleStudyStore &store = _window->services()->bibleStudyStore();
        BibleStudySnapshot empty = store.currentSnapshot();
        // Topics alone are cleared; everything else in the snapshot goes back as it was read. The
        // first test then expects 0 for topics, references and passages.
        empty.topics.clear();
        runWithin(store.refreshFromSync(empty), 10s);
    }

    void cleanupTestCase()
    {
        // The window goes first, ahead of releaseBootedWindow() and of the data folder, instead of
        // living on until the test object is destroyed.
        _window.reset();
        releaseBootedWindow();
    }

    // Enters by a real tap on the rail, then turns the screen's cards, lenses and guide into
    // string lists, so that one comparison each pins wording, number and order.
    void emptyStudyFromTheRail()
    {
        Router &router = _app->router();
        // QTRY_VERIFY keeps the event loop running while it polls, so the shell can finish
        // building; the plain lookup after it then has something to find.
        QTRY_VERIFY(shownWidgetOf<TabScaffold>(*_window));
        TabScaffold *scaffold = shownWidgetOf<TabScaffold>(*_window);
        DesktopRailItem *entry = railItem(scaffold, QStringLiteral("Analytics"));
        QVERIFY(entry);
        tap(entry);
        QTRY_COMPARE(router.location(), QStringLiteral("/analytics"));
        QTRY_VERIFY(shownWidgetOf<AnalyticsScreen>(*_window));
        AnalyticsScreen *screen = shownWidgetOf<AnalyticsScreen>(*_window);
        QStringList summary;
        // A card becomes "label=value/caption", for example "Topics=0/tracked".
        for (AnalyticsSummaryCard *card : screen->summary()->cards())
            summary.push_back(card->label() + QLatin1Char('=') + card->value() + QLatin1Char('/') + card->caption());
        QCOMPARE(summary, (QStringList{"Topics=0/tracked", "References=0/linked", "Passages=0/in study"}));
        QStringList lenses;
        for (AnalyticsFocusCard *card : screen->focusCards())
            lenses.push_back(card->title() + QStringLiteral(": ") + card->description());
        // lensCardsPushTheirLenses picks these cards by index, so a change of order here also
        // needs a change in its list of locations.
        QCOMPARE(lenses, (QStringList{
                             "Reference Patterns: See which reference types and tags dominate your study graph.",
                             "Topic Network: Inspect the strongest topic co-occurrence relationships.",
                             "Heatmaps: Track topic distribution by testament and by biblical book.",
                             "Topic Links: See which reference types cluster most often inside each topic."}));
        QStringList guide;
        for (AnalyticsBullet *bullet : screen->guide()->bullets())
            guide.push_back(bullet->title());
        QCOMPARE(guide, (QStringList{"Start narrow", "Look for imbalance", "Use the charts diagnostically"}));
        // The rail marks Analytics, and no tab besides it.
        TabScaffold *shown = shownWidgetOf<TabScaffold>(*_window);
        QTRY_VERIFY(railItem(shown, QStringLiteral("Analytics"))->isSelected());
        QVERIFY(!railItem(shown, QStringLiteral("Studies"))->isSelected());
        // Each lens shows its empty states.
        router.push(QStringLiteral("/analytics/network"));
        QTRY_VERIFY(shownWidgetOf<TopicCircularNetwork>(*_window));
        QVERIFY(shownWidgetOf<TopicCircularNetwork>(*_window)->showsEmptyCard());
        // Each push is undone before the next, so the second lens also lies directly on the
        // Analytics page and the last pop ends at /analytics.
        router.pop();
        router.push(QStringLiteral("/analytics/topic-links"));
        QTRY_VERIFY(shownWidgetOf<TopicReferenceHeatmap>(*_window));
        QVERIFY(shownWidgetOf<TopicReferenceHeatmap>(*_window)->showsEmptyCard());
        router.pop();
        QTRY_COMPARE(router.location(), QStringLiteral("/analytics"));
    }

    void lensesByKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("views");
        QTest::newRow("references") << "references" << "Reference Patterns"
                                    << QStringList{"ReferenceInsights", "ReferenceTypeRadar"};
        QTest::newRow("network") << "network" << "Topic Network" << QStringList{"TopicCircularNetwork"};
        QTest::newRow("heatmap") << "heatmap" << "Heatmaps" << QStringList{"TopicTestamentRadar", "TopicHeatmap"};
        QTest::newRow("topic-links") << "topic-links" << "Topic Links" << QStringList{"TopicReferenceHeatmap"};
        // Keys are matched with their case: "Network" is not "network" and gets the same lens as
        // the unknown "x".
        QTest::newRow("capital Network") << "Network" << "Topic Links" << QStringList{"TopicReferenceHeatmap"};
        QTest::newRow("unknown") << "x" << "Topic Links" << QStringList{"TopicReferenceHeatmap"};
    }
    // Runs once per data row: opens the lens by its address, compares what it shows, and leaves by
    // the back arrow.
    void lensesByKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFETCH(QStringList, views);
        Router &router = _app->router();
        // go() starts from the Analytics page whatever the row before left behind, which gives the
        // back arrow a page to return to.
        router.go(QStringLiteral("/analytics"));
        QTRY_VERIFY(shownWidgetOf<AnalyticsScreen>(*_window));
        router.push(QStringLiteral("/analytics/") + key);
        QTRY_VERIFY(shownWidgetOf<AnalyticsFocusScreen>(*_window));
        AnalyticsFocusScreen *screen = shownWidgetOf<AnalyticsFocusScreen>(*_window);
        // The screen reports the key as it came in the address. For "x" it still says "x",
        // although title and views are those of Topic Links.
        QCOMPARE(screen->view(), key);
        QCOMPARE(screen->title(), title);
        QCOMPARE(viewClasses(screen), views);
        // The back arrow returns to the Analytics screen.
        tap(screen->backButton());
        QTRY_COMPARE(router.location(), QStringLiteral("/analytics"));
        QTRY_VERIFY(shownWidgetOf<AnalyticsScreen>(*_window));
    }

    // No view and an unknown view are different cases: a null string becomes "references", while
    // an unknown key ends at Topic Links. Both helpers are called directly, without the router.
    void aMissingViewShowsReferencePatterns()
    {
        QCOMPARE(focusViewOrDefault(QString()), QStringLiteral("references"));
        QCOMPARE(configForView(focusViewOrDefault(QString())).title, QStringLiteral("Reference Patterns"));
    }

    void lensCardsPushTheirLenses()
    {
        Router &router = _app->router();
        router.go(QStringLiteral("/analytics"));
        QTRY_VERIFY(shownWidgetOf<AnalyticsScreen>(*_window));
        // Index i pairs a location with the card at the same place in focusCards().
        const QStringList locations{"/analytics/references", "/analytics/network", "/analytics/heatmap",
                                    "/analytics/topic-links"};
        for (int i = 0; i < locations.size(); ++i) {
            QTRY_VERIFY(shownWidgetOf<AnalyticsScreen>(*_window));
            // The screen is looked up again each round, so no card pointer is carried over a push
            // and a pop.
            AnalyticsFocusCard *card = shownWidgetOf<AnalyticsScreen>(*_window)->focusCards().at(i);
            tap(card->tapTarget());
            QTRY_COMPARE(router.location(), locations[i]);
            // Two matches show that the lens was pushed on top of Analytics and did not replace
            // it; the pop below depends on that.
            QCOMPARE(router.matches().size(), 2);
            // The focus page keeps the rail's Analytics entry marked.
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(*_window)
                        && railItem(shownWidgetOf<TabScaffold>(*_window), QStringLiteral("Analytics"))->isSelected());
            router.pop();
        }
    }

    void overTheFixture()
    {
        AnalyticsStudyData fixture;
        // Fills the booted app's own store, so the screens show the fixture through the same path
        // as a user's study.
        fixture.fill(_window->services()->bibleStudyStore());
        Router &router = _app->router();
        // The slot before ended at /analytics. Going to /bible first makes the tap on the rail a
        // real change of page.
        router.go(QStringLiteral("/bible"));
        QTRY_VERIFY(shownWidgetOf<TabScaffold>(*_window));
        tap(railItem(shownWidgetOf<TabScaffold>(*_window), QStringLiteral("Analytics")));
        QTRY_VERIFY(shownWidgetOf<AnalyticsScreen>(*_window));
        AnalyticsScreen *screen = shownWidgetOf<AnalyticsScreen>(*_window);
        // Places 0, 1 and 2 are Topics, References and Passages, the order pinned by the first
        // test.
        QCOMPARE(screen->summary()->cards().at(0)->value(), QStringLiteral("15"));
        QCOMPARE(screen->summary()->cards().at(1)->value(), QStringLiteral("40"));
        QCOMPARE(screen->summary()->cards().at(2)->value(), QStringLiteral("61"));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("analytics-from-rail-1280x800.png")));

        // The network: two columns, two nodes selected.
        router.push(QStringLiteral("/analytics/network"));
        QTRY_VERIFY(shownWidgetOf<TopicCircularNetwork>(*_window));
        TopicCircularNetwork *network = shownWidgetOf<TopicCircularNetwork>(*_window);
        QTRY_VERIFY(network->twoColumns());
        // Kept as a list of its own, so both ids stay valid while the toggles change the network's
        // state.
        const QList<CircularNode> nodes = network->canvas()->nodes();
        QVERIFY(nodes.size() >= 2);
        network->toggleNode(nodes[0].topicId);
        network->toggleNode(nodes[1].topicId);
        QVERIFY(network->statusText().startsWith(QStringLiteral("2 topics selected • ")));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("analytics-network-1280x800.png")));
        router.pop();
        // Reopened, the lens has forgotten its selection.
        router.push(QStringLiteral("/analytics/network"));
        // The old pointer serves as a mere address here and is not followed, since its page has
        // been popped. The wait ends when another widget is shown, so the outgoing one is not
        // checked by mistake.
        QTRY_VERIFY(shownWidgetOf<TopicCircularNetwork>(*_window) && shownWidgetOf<TopicCircularNetwork>(*_window) != network);
        QVERIFY(shownWidgetOf<TopicCircularNetwork>(*_window)->state().selectedIds.isEmpty());
        router.pop();

        // The heatmaps: the coverage radar over the grid.
        router.push(QStringLiteral("/analytics/heatmap"));
        QTRY_VERIFY(shownWidgetOf<TopicHeatmap>(*_window));
        TopicHeatmap *heatmap = shownWidgetOf<TopicHeatmap>(*_window);
        QTRY_COMPARE(heatmap->view(), TopicHeatmap::View::chart);
        // The summary counts 15 topics, yet the grid names 10: the heatmap charts a part of them,
        // against all 66 books.
        QCOMPARE(heatmap->subtitle(), QStringLiteral("10 topics • 66 books"));
        AnalyticsFocusScreen *focus = shownWidgetOf<AnalyticsFocusScreen>(*_window);
        QScrollBar *bar = focus->scrollArea()->verticalScrollBar();
        // Scrolls down to bring the grid into the shot, but no further than the list goes: a
        // maximum of 200 gives 200, one of 900 gives 280.
        bar->setValue(std::min(bar->maximum(), 280));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("analytics-heatmaps-1280x800.png")));
        router.pop();

        // The topic links: a cell's sheet.
        router.push(QStringLiteral("/analytics/topic-links"));
        QTRY_VERIFY(shownWidgetOf<TopicReferenceHeatmap>(*_window));
        TopicReferenceHeatmap *links = shownWidgetOf<TopicReferenceHeatmap>(*_window);
        TopicReferenceGridView *grid = links->gridView();
        // The click below lands on row 0, column 0. This line and the next make sure that the cell
        // belongs to Faith and holds at least one link.
        QCOMPARE(grid->grid().rowTopics.first().id, QStringLiteral("faith"));
        QVERIFY(grid->grid().count(QStringLiteral("faith"), grid->grid().columnTypes.first()) > 0);
        // The cell is found by its rectangle in the grid's own coordinates, as the click goes to
        // the grid itself and not to a child widget.
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(0, 0).center().toPoint());
        QTRY_VERIFY(_window->findChild<ModalSheet *>());
        ModalSheet *sheet = _window->findChild<ModalSheet *>();
        // Fully in: the panel's bottom meets the window's.
        QTRY_COMPARE(sheet->panel()->geometry().bottom(), sheet->height() - 1 - sheet->bottomGap());
        QVERIFY(saveSettledShot(*_window, QStringLiteral("analytics-topic-links-sheet-1280x800.png")));
        _window->findChild<ModalSheet *>()->close();
        // The sheet has to be gone before the page under it is popped.
        QTRY_VERIFY(!_window->findChild<ModalSheet *>());
        router.pop();
    }

    void narrowLeavesTheBottomBarClear()
    {
        Router &router = _app->router();
        _window->resize(420, 860);
        router.go(QStringLiteral("/analytics"));
        // Waits for the scaffold to switch layouts before any pointer into it is taken.
        QTRY_VERIFY(shownWidgetOf<TabScaffold>(*_window) && !shownWidgetOf<TabScaffold>(*_window)->desktopLayout());
        QTRY_VERIFY(shownWidgetOf<AnalyticsScreen>(*_window));
        AnalyticsScreen *screen = shownWidgetOf<AnalyticsScreen>(*_window);
        TabScaffold *scaffold = shownWidgetOf<TabScaffold>(*_window);
        BottomNavBar *bottom = scaffold->bottomBar();
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        // A maximum above 0 means the list is taller than its viewport; otherwise scrolling to the
        // end would prove nothing.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        // Scrolling may have slid the bar away; it is brought back to check the list's end against it.
        _window->services()->bottomNavVisibilityStore().setVisible(true);
        // At 0.0 the bar stands in its full place. Measured halfway through the slide, its top
        // would lie lower and the check below would be too lenient.
        QTRY_COMPARE(scaffold->barHiddenFactor(), 0.0);
        QTRY_VERIFY(bottom->isVisible());
        // At the end of the list the guide stands above the bar.
        const int guideBottom = screen->guide()->mapTo(_window.get(), QPoint(0, screen->guide()->height())).y();
        const int barTop = bottom->mapTo(_window.get(), QPoint(0, 0)).y();
        QVERIFY2(guideBottom <= barTop, qPrintable(QStringLiteral("%1 > %2").arg(guideBottom).arg(barTop)));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("analytics-420x860.png")));
        // Back to the size that the wide screenshots carry in their names.
        _window->resize(1280, 800);
    }

private:
    // Declared first and so destroyed last: the folder outlives the window that keeps its data
    // there.
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // Set by bootIntoWindow() and not deleted by this class.
    LectorioApp *_app = nullptr;
};

LECTORIO_TEST(AnalyticsBootScreensTest)

#include "analytics_boot_screens_test.moc"
