// The Analyze hub over the real boot and the local backend: reached from the
// rail, the drawer and the bottom bar, a pair ready to analyse, a starter
// cluster's synthesis in the column beside the hub, the narrow window, and
// the browse-topics, see-all and My Analyses pages, with screenshots.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/analysis/presentation/screens/multi_reference_weight_view.h"
#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/presentation/screens/analyze_browse_topics_screen.h"
#include "features/analyze/presentation/screens/analyze_my_analyses_screen.h"
#include "features/analyze/presentation/screens/analyze_screen.h"
#include "features/analyze/presentation/screens/analyze_see_all_screen.h"
#include "features/analyze/presentation/widgets/adaptive_passage_picker.h"
#include "features/analyze/presentation/widgets/analyze_classic_shelves.h"
#include "features/analyze/presentation/widgets/analyze_contextual_sections.h"
#include "features/analyze/presentation/widgets/analyze_cta.h"
#include "features/analyze/presentation/widgets/analyze_desktop_split.h"
#include "features/analyze/presentation/widgets/analyze_history_list.h"
#include "features/analyze/presentation/widgets/analyze_inline_panel_host.h"
#include "features/analyze/presentation/widgets/analyze_mode_chips.h"
#include "shared/app/app_services.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "features/analyze/presentation/widgets/analyze_mode_sections.h"
#include "features/analyze/presentation/widgets/analyze_pressable.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "shared/widgets/layout/analyze_switcher.h"
#include "shared/widgets/effects/keyed_slide_switcher.h"
#include "features/analyze/presentation/widgets/heavy_verse_card.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/bible/presentation/widgets/bible_drawer/drawer_menu_row.h"
#include "analysis_kinds.h"
#include "shared/navigation/router.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/analysis/multi_reference_weight_service.h"
#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/navigation/nav_entries.h"
#include "shared/widgets/shell/bottom_nav_bar.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_backend.h"
#include "support/booted_rail.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The hub of the current page, once its home data is shown. Pages a
// navigation left are torn down first: they stay visible until deleted.
AnalyzeScreen *shownHub(QWidget &window)
{
    // A null receiver delivers the pending deletions of every object. Pointers to widgets of a
    // page that was left must not be used after this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AnalyzeScreen *screen = shownWidgetOf<AnalyzeScreen>(window);
    // Null until the picker exists, which lets callers poll this function with the QTRY macros.
    return screen && screen->picker() ? screen : nullptr;
}

// No box of the hub is cross-fading or easing its height.
bool hubSettled(AnalyzeScreen *hub)
{
    // The search goes through all descendants, so boxes within boxes count too. A hub without any
    // box counts as settled.
    const QList<AnalyzeSwitcher *> boxes = hub->findChildren<AnalyzeSwitcher *>();
    return std::none_of(boxes.cbegin(), boxes.cend(),
                        [](AnalyzeSwitcher *box) { return box->isFading() || box->isResizing(); });
}

// The history's "My Analyses" link once the hub shows the recorded saved
// and recent analyses; looked up afresh, since every reload rebuilds it.
KitText *myAnalysesLinkOf(QWidget &window)
{
    AnalyzeScreen *hub = shownHub(window);
    // Sections, history and home data arrive at different times. Each missing one gives null, so
    // the caller keeps polling instead of reading through a null pointer.
    if (!hub || !hub->sections() || !hub->sections()->history() || !hub->homeData())
        return nullptr;
    const AnalyzeHomeData &home = *hub->homeData();
    // All three lists must be filled, which rules out a history drawn before the last recorded
    // entry had arrived.
    if (home.savedClusters.isEmpty() || home.recentPairs.isEmpty() || home.recentClusters.isEmpty())
        return nullptr;
    auto *list = hub->sections()->history()->findChild<AnalyzeRecentList *>();
    return list && list->header() ? list->header()->action() : nullptr;
}

// Accepts either a pressable or a card that holds one. The tap goes to the surface, because the
// padding around it does not answer. A failed QVERIFY returns from this helper only, and the
// calling test goes on to its next line.
void tapPressableIn(QWidget *card)
{
    auto *pressable = qobject_cast<AnalyzePressable *>(card);
    if (!pressable)
        pressable = card->findChild<AnalyzePressable *>();
    QVERIFY(pressable);
    tap(pressable->surface());
}

// The id is passed separately because lower case alone would not always give it: 1 Peter goes with
// 1-peter.
AnalysisActivityRef bootRef(const char *id, const char *book, int chapter, int verse, std::optional<int> end = {})
{
    return {.id = QString::fromLatin1(id), .b = QString::fromLatin1(book), .c = chapter, .v = verse, .e = end};
}

// The date is counted back from now, so an entry keeps its age on whatever day the test runs. The
// shares are the same for every entry and add up to 100.
AnalysisActivityEntry bootEntry(const char *kind, QList<AnalysisActivityRef> refs, int daysAgo,
                                std::optional<QString> type = {})
{
    return {.kind = QString::fromLatin1(kind),
            .refs = std::move(refs),
            .shares = {{"Substitution", 52}, {"Covenant", 28}, {"Healing", 20}},
            .type = type,
            .at = QDateTime::currentDateTime().addDays(-daysAgo)};
}

// The counterpart of bootRef for the query controller, which works with PassageRef instead of the
// history's own reference type.
PassageRef bootPassage(const char *id, const char *book, int chapter, int verse, std::optional<int> end = {})
{
    return {.bookId = QString::fromLatin1(id), .book = QString::fromLatin1(book), .chapter = chapter,
            .verseStart = verse, .verseEnd = end};
}

} // namespace

// All slots share one booted application, started in initTestCase. Qt runs them in the order they
// are declared, and the first leaves the window at 1280 by 800, the width at which the next finds
// the hub in its split layout. Each later slot navigates to the hub itself and fetches its widgets
// again.
class AnalyzeScreenBootTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        _backend = std::make_unique<BootedBackend>();
        // The kinds have to be registered before an analysis is requested; the synthesis further
        // down is answered by this server.
        local::registerAnalysisKinds(_backend->server());
        // The services are singletons that live as long as the process, so what earlier tests left
        // in them is cleared before the boot, and again at the end.
        SupabaseService::instance().resetForTesting();
        MultiReferenceWeightService::instance().clearMemoryCache();
        QVERIFY(_data.isValid());
        prepareBootedWindow(_data, ConnectionKind::wifi);
        {
            // The flag has to be in the preferences before the window boots. The inner scope lets
            // go of the store first.
            auto prefs = PreferenceStore::open(_data.filePath(QStringLiteral("preferences.sqlite")));
            prefs->setBool(BibleCoachmarkFlag::kKey, true);
        }
        _window = std::make_unique<MainWindow>();
        _app = bootIntoWindow(*_window);
        QVERIFY(_app);
        // Analyses are answered for signed-in users.
        runToEnd(SupabaseService::instance().client().auth().signUp(QStringLiteral("analyze@example.org"),
                                                                     QStringLiteral("secret-pass")));
    }

    void cleanupTestCase()
    {
        // The window goes first, while the backend and the services its widgets use are still
        // there. The backend follows, and the singletons are reset once neither is left.
        _window.reset();
        releaseBootedWindow();
        _backend.reset();
        SupabaseService::instance().resetForTesting();
        MultiReferenceWeightService::instance().clearMemoryCache();
    }

    // Takes the three ways into the hub in turn, wide window first, then narrow. Between them it
    // moves to another tab, so that each entry really has to navigate.
    void reachedFromTheRailTheBarAndTheDrawer()
    {
        MainWindow &window = *_window;
        Router &router = _app->router();
        QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
        DesktopRailItem *entry = railItemLabelled(shownWidgetOf<TabScaffold>(window), QStringLiteral("Analyze"));
        QVERIFY(entry);
        tap(entry);
        QTRY_COMPARE(router.location(), QStringLiteral("/analyze"));
        // The hub counts as shown only once its home data has come from the backend, which may
        // take longer than the five seconds QTRY_VERIFY allows.
        QTRY_VERIFY_WITH_TIMEOUT(shownHub(window), 20000);
        AnalyzeScreen *hub = shownHub(window);
        QCOMPARE(hub->layoutShown(), AnalyzeScreen::Layout::desktopSplit);
        // The rail item is looked up again at each poll instead of being reused from before the
        // navigation.
        QTRY_VERIFY(railItemLabelled(shownWidgetOf<TabScaffold>(window), QStringLiteral("Analyze"))->isSelected());
        QTRY_VERIFY(hub->sections()->findChild<AnalyzeClassicRail *>());
        // Keeps boxes that are still fading or resizing out of the screenshot.
        QTRY_VERIFY(hubSettled(hub));
        QVERIFY(saveSettledShot(window, QStringLiteral("analyze-from-rail-1280x800.png")));

        // Back from "See all" with nothing chosen: the hub is where the user left it.
        {
            AnalyzeClassicRail *shelf = hub->sections()->findChild<AnalyzeClassicRail *>();
            QScrollBar *bar = hub->scrollArea()->verticalScrollBar();
            // Until the content has its height the maximum is 0, and a scroll bar would clamp any
            // value set to that.
            QTRY_VERIFY(bar->maximum() > 0);
            // The shelf's header at the top of the column, as far as the column scrolls.
            bar->setValue(shelf->mapTo(hub->scrollArea()->widget(), QPoint(0, 0)).y());
            // Read back rather than taken from the request, because the bar clamps the value when
            // the column cannot scroll that far.
            const int left = bar->value();
            // At 0 the check after returning would prove nothing, since an untouched hub also
            // stands at 0.
            QVERIFY(left > 0);
            tap(shelf->header()->action());
            QTRY_COMPARE(router.location(), QStringLiteral("/analyze/see-all/pairs"));
            AnalyzeSeeAllScreen *seeAll = nullptr;
            QTRY_VERIFY((seeAll = shownWidgetOf<AnalyzeSeeAllScreen>(window)) && seeAll->rows().size() == 24);
            // The history changes meanwhile (a sync), so the hidden hub loads again.
            const int loads = hub->loadsStarted();
            // Sent by hand in place of a real change to the history. The count taken just before
            // tells the load it sets off from those already done.
            Q_EMIT AnalysisActivityStore::instance().changed();
            // Both parts are needed: the loading flag alone could be read as clear before the new
            // load has even begun.
            QTRY_VERIFY(hub->loadsStarted() > loads && !hub->showsLoading());
            tap(seeAll->backButton());
            QTRY_COMPARE(router.location(), QStringLiteral("/analyze"));
            // The pointer must be the same: the hub stays alive underneath the page and is not
            // built anew on return.
            QTRY_VERIFY(shownHub(window) == hub && hubSettled(hub));
            QCOMPARE(hub->scrollArea()->verticalScrollBar()->value(), left);
            // Back to the top, so the rest of the slot does not start from a scrolled column.
            bar->setValue(0);
        }

        // The bottom bar's slot at 420 px.
        window.resize(420, 860);
        router.go(QStringLiteral("/studies"));
        // The bar belongs to the narrow layout, so the switch has to be complete before
        // bottomBar() is asked for.
        QTRY_VERIFY(shownWidgetOf<TabScaffold>(window) && !shownWidgetOf<TabScaffold>(window)->desktopLayout());
        BottomNavBar *bar = shownWidgetOf<TabScaffold>(window)->bottomBar();
        OvalNavItem *slot = nullptr;
        for (OvalNavItem *item : bar->slotItems())
            if (item->option().label == QStringLiteral("Analyze"))
                slot = item;
        // Stays null if no item carries the label; stopping here avoids reading through it below.
        QVERIFY(slot);
        QTRY_VERIFY(slot->isVisible());
        tap(slot);
        QTRY_COMPARE(router.location(), QStringLiteral("/analyze"));
        QTRY_VERIFY_WITH_TIMEOUT(shownHub(window), 20000);
        // Fetched again, because the hub from the wide layout belongs to a page the navigation has
        // left.
        hub = shownHub(window);
        QCOMPARE(hub->layoutShown(), AnalyzeScreen::Layout::single);
        // Written straight to the shared controller, which the hub follows: one passage gives the
        // button "Generate Analysis", a pair "Analyze Reference".
        _window->services()->featureStore<AnalyzeQueryController>().setSingle(bootPassage("romans", "Romans", 8, 28));
        QTRY_COMPARE(hub->cta()->text(), QStringLiteral("Generate Analysis"));
        QTRY_VERIFY(hubSettled(hub));
        QVERIFY(saveSettledShot(window, QStringLiteral("analyze-420x860.png")));

        // "See all 24" of the classic pairs.
        AnalyzeClassicRail *pairs = hub->sections()->findChild<AnalyzeClassicRail *>();
        QVERIFY(pairs && pairs->header()->action());
        // The number in the link has to agree with the rows the page lists, also 24.
        QCOMPARE(pairs->header()->action()->text(), QStringLiteral("See all 24"));
        tap(pairs->header()->action());
        QTRY_COMPARE(router.location(), QStringLiteral("/analyze/see-all/pairs"));
        AnalyzeSeeAllScreen *seeAll = nullptr;
        QTRY_VERIFY((seeAll = shownWidgetOf<AnalyzeSeeAllScreen>(window)) && seeAll->rows().size() == 24);
        QVERIFY(saveSettledShot(window, QStringLiteral("analyze-see-all-pairs-420x860.png")));
        tap(seeAll->backButton());
        QTRY_COMPARE(router.location(), QStringLiteral("/analyze"));

        // The drawer's "Analyze", from another tab.
        router.go(QStringLiteral("/studies"));
        // Waits until the hub is gone; otherwise the check after the drawer tap could be met by
        // the old one.
        QTRY_VERIFY(!shownHub(window));
        DrawerAnimationStore &drawer = DrawerAnimationStore::instance();
        drawer.openDrawer();
        // Only a fully open drawer is tapped, as its rows are still moving before that.
        QTRY_COMPARE(drawer.dragProgress(), 1.0);
        DrawerMenuRow *row = nullptr;
        QTRY_VERIFY((row = window.findChild<DrawerMenuRow *>(QStringLiteral("DrawerMenuRow:Analyze"))) && row->isVisible());
        tap(row);
        QTRY_COMPARE(router.location(), QStringLiteral("/analyze"));
        QTRY_VERIFY_WITH_TIMEOUT(shownHub(window), 20000);
        // Choosing a row must also close the drawer again.
        QTRY_COMPARE(drawer.dragProgress(), 0.0);
        // The next slots work with the split layout, so the wide window is restored here.
        window.resize(1280, 800);
        QTRY_VERIFY(shownHub(window) && shownHub(window)->layoutShown() == AnalyzeScreen::Layout::desktopSplit);
    }

    void aPairThenAStarterClustersSynthesisInTheColumn()
    {
        MainWindow &window = *_window;
        _app->router().go(QStringLiteral("/analyze"));
        QTRY_VERIFY_WITH_TIMEOUT(shownHub(window), 20000);
        AnalyzeScreen *hub = shownHub(window);
        AnalyzeQueryController &query = _window->services()->featureStore<AnalyzeQueryController>();
        query.setPair(bootPassage("isaiah", "Isaiah", 6, 1, 5), bootPassage("john", "John", 12, 41),
                      AnalyzeLinkType::samePerson);
        QTRY_COMPARE(hub->cta()->text(), QStringLiteral("Analyze Reference"));
        QStringList chips;
        // The star marks the selected chip, so one comparison covers labels, order and selection.
        for (SelectableChip *chip : hub->modeChips()->chips())
            chips.append(chip->label() + (chip->isSelected() ? QStringLiteral("*") : QString()));
        QCOMPARE(chips, (QStringList{"Same Person*", "Typology", "Quotation", "Prophecy", "Thematic"}));
        QTRY_VERIFY(hubSettled(hub));
        QVERIFY(saveSettledShot(window, QStringLiteral("analyze-pair-1280x800.png")));

        AnalyzeStarterClustersRail *clusters = hub->sections()->findChild<AnalyzeStarterClustersRail *>();
        QVERIFY(clusters && !clusters->cards().isEmpty());
        // A copy, taken before the tap: the checks below need the clusters as they were shown,
        // even if the hub loads its data again.
        const QList<StarterCluster> shown = hub->homeData()->starterClusters;
        qsizetype pick = -1;
        // Takes the first cluster with at least three passages, since two would make a pair and
        // open no synthesis. The condition on pick ends the loop at that match.
        for (qsizetype i = 0; i < shown.size() && pick < 0; ++i)
            if (shown[i].refs.size() >= 3)
                pick = i;
        QVERIFY(pick >= 0);
        // The cards stand in the order of the home data, so the same index picks the same cluster.
        tapPressableIn(clusters->cards().at(pick));
        // The query holds at most six passages, so a larger cluster arrives cut to that.
        QCOMPARE(query.state().passages.size(), std::min<qsizetype>(shown[pick].refs.size(), 6));
        AnalyzeDesktopSplit *split = hub->desktopSplit();
        QTRY_VERIFY_WITH_TIMEOUT(split->panel(), 10000);
        auto *view = split->findChild<MultiReferenceWeightView *>();
        QVERIFY(view);
        // One passage is the anchor and is carried apart from the others, so a cluster of four
        // gives three refs.
        QCOMPARE(view->request().refs.size(), shown[pick].refs.size() - 1);
        // The column eases open, so its final width is waited for.
        QTRY_COMPARE(split->columnWidth(), 468);
        // The view may be destroyed during the long wait. The guard turns null then, which ends
        // the wait at once and fails the check after it, where a raw pointer would dangle.
        QPointer<MultiReferenceWeightView> guard(view);
        QTRY_VERIFY_WITH_TIMEOUT(!guard || guard->isFinished(), 30000);
        QVERIFY(guard);
        // The error text becomes the failure message, so a refused analysis says why.
        QVERIFY2(!guard->error(), qPrintable(guard->error().value_or(QString())));
        QVERIFY(guard->result());
        QTRY_VERIFY(!split->switcher()->switching());
        // Opening the panel must also bring the hub's own column back to its top.
        QTRY_COMPARE(hub->scrollArea()->verticalScrollBar()->value(), 0);
        QTRY_VERIFY(hubSettled(hub));
        QVERIFY(saveSettledShot(window, QStringLiteral("analyze-inline-synthesis-1280x800.png")));
        // The panel is closed by its token, read at this moment so that it belongs to the one now
        // showing.
        hub->inlineHost().closeInline(hub->inlineHost().inlinePanelToken());
        QTRY_COMPARE(split->columnWidth(), 0);
    }

    void browseTopicsAndMyAnalyses()
    {
        MainWindow &window = *_window;
        Router &router = _app->router();
        AnalysisActivityStore &activity = AnalysisActivityStore::instance();
        // Recorded before the hub is opened, each call waited for with a limit of five seconds. Of
        // these entries, the saved synthesis, the recent reference and the recent synthesis fill
        // the three lists myAnalysesLinkOf waits for.
        runWithin(activity.recordSaved(bootEntry("interpretive", {bootRef("romans", "Romans", 8, 28)}, 12)), 5s);
        runWithin(activity.recordSaved(bootEntry("synthesis",
                                                 {bootRef("genesis", "Genesis", 1, 1), bootRef("john", "John", 1, 1, 3),
                                                  bootRef("hebrews", "Hebrews", 11, 3)},
                                                 20)),
                  5s);
        runWithin(activity.recordRecent(bootEntry("reference",
                                                  {bootRef("isaiah", "Isaiah", 53, 5), bootRef("1-peter", "1 Peter", 2, 24)},
                                                  1, QStringLiteral("fulfillment"))),
                  5s);
        runWithin(activity.recordRecent(bootEntry("topic", {bootRef("john", "John", 3, 16)}, 0)), 5s);
        runWithin(activity.recordRecent(bootEntry("synthesis",
                                                  {bootRef("genesis", "Genesis", 1, 2), bootRef("jeremiah", "Jeremiah", 4, 23),
                                                   bootRef("psalms", "Psalms", 104, 30)},
                                                  3)),
                  5s);
        router.go(QStringLiteral("/analyze"));
        QTRY_VERIFY_WITH_TIMEOUT(shownHub(window), 20000);
        AnalyzeScreen *hub = shownHub(window);
        AnalyzeQueryController &query = _window->services()->featureStore<AnalyzeQueryController>();
        // The previous slot left a whole cluster in the shared query. Emptying it returns the mode
        // to verseWeight, where the topic kind set next takes effect.
        query.setCluster({});
        query.setWeightKind(WeightKind::topic);
        // The topic sections are built anew for the weight: the user presses Browse topics once it shows.
        const auto shownBrowseTopics = [hub]() -> QWidget * {
            // findChildren returns hidden widgets as well, and more than one topic section may
            // exist during a change. The isShown check picks the link the user could actually
            // press.
            for (auto *topic : hub->sections()->findChildren<AnalyzeTopicWeightSection *>())
                for (AnalyzeSectionHeader *header : topic->findChildren<AnalyzeSectionHeader *>())
                    if (header->action() && header->action()->text() == QStringLiteral("Browse topics")
                        && isShown(header->action()))
                        return header->action();
            return nullptr;
        };
        QWidget *browseTopics = nullptr;
        // Keeps the last result of the lookup, so the tap uses the very link the poll has just
        // found.
        QTRY_VERIFY_WITH_TIMEOUT((browseTopics = shownBrowseTopics()), 15000);
        tap(browseTopics);
        QTRY_COMPARE(router.location(), QStringLiteral("/analyze/browse-topics"));
        AnalyzeBrowseTopicsScreen *browse = nullptr;
        QTRY_VERIFY((browse = shownWidgetOf<AnalyzeBrowseTopicsScreen>(window)));
        QVERIFY(saveSettledShot(window, QStringLiteral("analyze-browse-topics-1280x800.png")));
        // The second card of the second rail, the one that holds Titus 2:11.
        tapPressableIn(browse->railCards().at(1).at(1));
        QTRY_COMPARE(router.location(), QStringLiteral("/analyze"));
        QTRY_VERIFY(shownHub(window));
        // Choosing a topic replaces the query with its one passage, besides returning to the hub.
        QTRY_COMPARE(query.state().passages.size(), 1);
        QCOMPARE(query.state().passages.first().label(), QStringLiteral("Titus 2:11"));

        // The history's "My Analyses" link.
        QTRY_VERIFY(myAnalysesLinkOf(window));
        tap(myAnalysesLinkOf(window));
        QTRY_COMPARE(router.location(), QStringLiteral("/analyze/my-analyses"));
        AnalyzeMyAnalysesScreen *mine = nullptr;
        // Waits for the rows too, as the page can be on show before its entries have loaded.
        QTRY_VERIFY((mine = shownWidgetOf<AnalyzeMyAnalysesScreen>(window)) && !mine->rows().isEmpty());
        // Saved and recent analyses were both recorded above, so both sections appear, saved
        // first.
        QCOMPARE(mine->sectionLabels(), (QStringList{"Saved", "Recent"}));
        QVERIFY(saveSettledShot(window, QStringLiteral("analyze-my-analyses-1280x800.png")));
        tap(mine->backButton());
        QTRY_COMPARE(router.location(), QStringLiteral("/analyze"));
    }

private:
    // Members are destroyed in reverse order, so the window would go before the backend even
    // without cleanupTestCase.
    std::unique_ptr<BootedBackend> _backend;
    // Holds the preferences the application boots with; the folder is removed along with the test
    // object.
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // Set by bootIntoWindow and not deleted here. It must not be used once cleanupTestCase has
    // reset the window.
    LectorioApp *_app = nullptr;
};

LECTORIO_TEST(AnalyzeScreenBootTest)

#include "analyze_screen_boot_test.moc"
