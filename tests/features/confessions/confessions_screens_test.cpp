// The confessions tab, its saved and catalogue screens and the offline
// button, over the real confession library and a local backend.

#include "confessions_env.h"
#include "services/confessions/downloads/confession_audio_download_service.h"
#include "services/confessions/downloads/confession_offline_pack_service.h"
#include "features/confessions/application/confession_reader_store.h"
#include "services/confessions/downloads/downloaded_confession_audio_store.h"
#include "features/confessions/presentation/screens/confession_catalog_screen.h"
#include "features/confessions/presentation/screens/confession_saved_screen.h"
#include "features/confessions/presentation/screens/confessions_screen.h"
#include "features/confessions/presentation/widgets/confession_catalog_admin_card.h"
#include "features/confessions/presentation/widgets/confession_emblem_card.h"
#include "features/confessions/presentation/widgets/confession_offline_download_button.h"
#include "features/confessions/presentation/widgets/confessions_browse_list.h"
#include "features/confessions/presentation/widgets/confessions_discover_view.h"
#include "features/confessions/presentation/widgets/confessions_filter_pills.h"
#include "features/confessions/presentation/widgets/confessions_hero.h"
#include "features/confessions/presentation/widgets/confessions_saved_rails.h"
#include "features/confessions/presentation/widgets/confessions_search_pill.h"
#include "features/confessions/presentation/widgets/confessions_search_view.h"
#include "shared/widgets/catalog/library_download_all_button.h"
#include "services/library/starter_kit/library_bulk_install_controller.h"
#include "platform/motion_preference.h"
#include "shared/navigation/router.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "features/review/presentation/widgets/quiz_teaser_parts.h"
#include "services/connectivity/connectivity_service.h"
#include "services/library/confession_storage_service.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/buttons/hero_circle_button.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/pills/library_part_chips.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "services/confessions/confession_library_service.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/settled_window.h"
#include "support/state_wait.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QPointer>
#include <QLineEdit>

#include <qcoro/qcorosignal.h>
#include <QHBoxLayout>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The routes build blank widgets: the tests read the router's location after a tap and never look
// at the page behind it.
std::unique_ptr<Router> confessionsRouter()
{
    Router::Config config;
    // The fixed paths stand ahead of "/confessions/:id", whose pattern would fit "catalog" and
    // "saved" as well.
    for (const char *path : {"/confessions", "/confessions/catalog", "/confessions/saved", "/confessions/:id"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    config.initialLocation = QStringLiteral("/confessions");
    return std::make_unique<Router>(std::move(config));
}

// A device, a router, the reader store and a connection for one screen.
struct ConfessionsRig {
    explicit ConfessionsRig(ConnectionKind connection = ConnectionKind::wifi)
    {
        // The setting is process-wide, so the destructor turns animations on again for the tests
        // that follow.
        MotionPreference::instance().setAnimationsDisabled(true);
        // The scripted source has to be in place before the store below is made, or its first
        // check would ask another source.
        ConnectivityService::instance().setSourceForTesting(
            std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{connection}));
        connectivity = std::make_unique<ConnectivityStore>();
        // Its first check has answered.
        drainQueuedWork();
        // The reader's saved state is loaded before a screen is built on it, so bookmarks toggled
        // by a test start from a finished load.
        runWithin(reader.initialize(), 5s);
    }
    ~ConfessionsRig() { MotionPreference::instance().setAnimationsDisabled(false); }

    // Call it once for each rig: it gives the window its layout, and a widget takes just one. The
    // layout also makes the screen a child of the window, which then deletes it.
    void show(QWidget *screen, QSize size)
    {
        // A bare QWidget doesn't carry the program's page colour, so the scaffold colour is set as
        // its background for the saved pictures.
        window.setAutoFillBackground(true);
        QPalette shades = window.palette();
        shades.setColor(QPalette::Window, AppColors::scaffold());
        window.setPalette(shades);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(screen);
        window.resize(size);
        window.show();
        // A failed QVERIFY returns from this helper alone; the test that called it runs on, with
        // the failure recorded.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // The picture is taken only after the window has settled; if it never does, the result is
    // false and no file is written.
    bool save(const QString &name) { return waitUntilSettled(window) && saveSettledShot(window, name); }

    // The order of these members matters. The environment comes first, so its reset runs before
    // the reader and the connectivity store exist. Destruction goes the other way: the window
    // takes its screen down while the router, reader and store that the screen refers to are still
    // alive.
    ConfessionsEnv env;
    std::unique_ptr<Router> router = confessionsRouter();
    ConfessionReaderStore reader;
    std::unique_ptr<ConnectivityStore> connectivity;
    QWidget window;
};

// Uses the screen's default loaders, so the documents come from the real library and from whatever
// the test published beforehand.
ConfessionsScreen *openTab(ConfessionsRig &rig, QSize size)
{
    auto *screen = new ConfessionsScreen(*rig.router, rig.reader, *rig.connectivity);
    rig.show(screen, size);
    return screen;
}

// The tab holds 21 documents when nothing is published, and a published one adds to that, as with
// the 22 expected further down. The view is tested first because documents() is a pointer and may
// not be ready.
bool fullyLoaded(ConfessionsScreen *screen)
{
    return QTest::qWaitFor([screen] { return screen->discoverView() && screen->documents()->size() >= 21; }, 20000);
}

// Replaces the whole text in one step, spaces included, so a test can see what the screen itself
// trims.
void typeQuery(ConfessionsScreen *screen, const QString &text) { screen->searchPill()->field()->setText(text); }

// Gives the first visible bar's message, or an empty string when none is up, so a test can poll
// it. Hidden bars are passed over, as one may linger after its message has gone.
QString shownSnack()
{
    for (SnackBar *bar : qApp->findChildren<SnackBar *>())
        if (bar->isVisible())
            return bar->message();
    for (QWidget *top : QApplication::topLevelWidgets())
        for (SnackBar *bar : top->findChildren<SnackBar *>())
            if (bar->isVisible())
                return bar->message();
    return {};
}

// Null means that no dialog is visible. Tests wait for a non-null result before they read the
// title or press an action.
AlertDialogPanel *shownAlert()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        for (AlertDialogPanel *panel : top->findChildren<AlertDialogPanel *>())
            if (panel->isVisible())
                return panel;
    return nullptr;
}

// Works on its own copy and returns it. Passing "" still sets the period, to an empty string,
// which is not the same as leaving it unset.
ConfessionDocument withPeriodAndTradition(ConfessionDocument document, const QString &period, const QString &tradition)
{
    document.meta.period = period;
    document.meta.tradition = tradition;
    document.meta.description = QStringLiteral("A document of marked test text for the search.");
    return document;
}

// The library's quick list at once, its full list once `release` fires.
ConfessionsScreen::Loaders fullListOnRelease(std::shared_ptr<lectorio::detail::Signal> release)
{
    // The quick list goes straight to the library while the full one waits, which holds the screen
    // between its two loads for as long as a test needs.
    return {.preview = [] { return ConfessionLibraryService::instance().loadCatalogPreview(); },
            .full = [release]() -> QCoro::Task<QList<ConfessionDocument>> {
                // A Qt signal is not remembered: the wait has to have begun before the test fires
                // it, so the tests first wait for the quick list to be on screen.
                co_await qCoro(release.get(), &lectorio::detail::Signal::fired);
                co_return co_await ConfessionLibraryService::instance().loadCatalog();
            }};
}

} // namespace

// Each slot that opens the tab builds its own rig, so filters, bookmarks and published documents
// don't carry over from one to the next.
class ConfessionsTabTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void builtInsShowFeaturedCreedsAndTheBrowseGrid()
    {
        // Nothing is published here, so the 21 documents counted below are the ones the program
        // brings along.
        ConfessionsRig rig;
        ConfessionsScreen *screen = openTab(rig, {1280, 800});
        QVERIFY(fullyLoaded(screen));
        ConfessionsDiscoverView *discover = screen->discoverView();
        QVERIFY(discover->showsFeatured());
        QVERIFY(!discover->showsSaved());
        QCOMPARE(discover->browseHeading(), QStringLiteral("All Documents"));
        QCOMPARE(discover->browseCount(), 21);
        // Two columns at 1280 pixels; the third comes at 1500, as gridColumnsFor is tested for
        // below.
        QCOMPARE(discover->browseList()->columns(), 2);
        QVERIFY(screen->hero()->hasPicture());
        QCOMPARE(screen->hero()->catalogButton()->toolTip(), QStringLiteral("Creed catalog"));
        // The desktop has no drawer for the menu button to open: it is not offered.
        QVERIFY(screen->hero()->leadingButton()->isHidden());
        QVERIFY(rig.save(QStringLiteral("confessions-tab-1280x800.png")));

        // The tap changes the router's location while the tab stays in the window, since nothing
        // here displays the router's pages.
        tap(screen->hero()->catalogButton());
        QCOMPARE(rig.router->location(), QStringLiteral("/confessions/catalog"));
    }

    // A change of the review store shows the new counts in the quiz card:
    // the page, its quiz card and its button stay under the pointer.
    void aChangeOfTheReviewStoreKeepsThePage()
    {
        ConfessionsRig rig;
        // Shares the rig's preference store, so grades go to the test's own preferences.
        ReviewStore review(&rig.env.preferences());
        ConfessionsScreen *screen = openTab(rig, {1280, 800});
        screen->setReviewStore(review);
        QVERIFY(fullyLoaded(screen));
        // Work queued by handing over the store or by loading is finished first; otherwise a late
        // rebuild could be blamed on the grade below.
        drainQueuedWork();
        // A QPointer turns null when its widget is deleted. The checks below ask for non-null as
        // well as for the same address, because a new widget could be given the address of a
        // deleted one.
        const QPointer<ConfessionsDiscoverView> discover(screen->discoverView());
        const QPointer<QuizTeaserCard> card(discover->findChild<QuizTeaserCard *>());
        QVERIFY(card && card->goButton());
        const QPointer<QWidget> go(card->goButton());
        // Measured in window coordinates, so a shift of any parent between the button and the
        // window shows up too.
        const QPoint goAt = go->mapTo(&rig.window, QPoint());

        // The id belongs to no published document: the grade is there to make the store change.
        runToEnd(review.grade(QStringLiteral("confession:any"), false));
        drainQueuedWork();
        QVERIFY(discover && discover == screen->discoverView());
        QVERIFY(card && card == discover->findChild<QuizTeaserCard *>());
        QVERIFY(go && go == card->goButton());
        // Keeping the same button is not enough: had new counts pushed it aside, it would no
        // longer be under the pointer.
        QCOMPARE(go->mapTo(&rig.window, QPoint()), goAt);
    }

    void theNarrowTabListsOneCardPerLine()
    {
        ConfessionsRig rig;
        ConfessionsScreen *screen = openTab(rig, {420, 860});
        QVERIFY(fullyLoaded(screen));
        // At 420 pixels the browse list drops to one column, against two at 1280.
        QCOMPARE(screen->discoverView()->browseList()->columns(), 1);
        QVERIFY(screen->hero()->leadingButton()->isVisible());
        QVERIFY(rig.save(QStringLiteral("confessions-tab-420x860.png")));
        // Widened to the desktop layout, the menu button goes; narrowed, it comes back.
        screen->window()->resize(1280, 800);
        // Polled, because the screen may take the new width in a later turn of the event loop.
        QTRY_VERIFY(screen->hero()->leadingButton()->isHidden());
        screen->window()->resize(420, 860);
        QTRY_VERIFY(screen->hero()->leadingButton()->isVisible());
    }

    void anyFacetHidesTheStripsAndSavedOnlyExplainsItsEmptyList()
    {
        ConfessionsRig rig;
        // Bookmarked before the tab opens, so the saved strip is there from the start and its
        // disappearance can be put down to the filter.
        runWithin(rig.reader.toggleBookmark(QStringLiteral("apostles-creed"), QStringLiteral("apc-1")), 5s);
        ConfessionsScreen *screen = openTab(rig, {1280, 800});
        QVERIFY(fullyLoaded(screen));
        QVERIFY(screen->discoverView()->showsSaved());
        // The view is asked for again at each step, since a change of filter may replace it and a
        // kept pointer could then dangle.
        screen->discoverView()->filterPills()->pill(QStringLiteral("Creeds"))->tap();
        QTRY_VERIFY(screen->filters().kindGroup.has_value());
        ConfessionsDiscoverView *discover = screen->discoverView();
        QVERIFY(!discover->showsFeatured());
        QVERIFY(!discover->showsSaved());
        QCOMPARE(discover->browseHeading(), QStringLiteral("Filtered"));
        // Three of the 21 documents are creeds, so the count shows that the facet narrows the list
        // as well as changing the heading.
        QCOMPARE(discover->browseCount(), 3);

        // A second tap on the same pill lifts the facet. Left on, it would be combined with the
        // Saved filter below.
        screen->discoverView()->filterPills()->pill(QStringLiteral("Creeds"))->tap();
        // Toggling the same section again removes its bookmark, which leaves the Saved filter with
        // nothing to list.
        runWithin(rig.reader.toggleBookmark(QStringLiteral("apostles-creed"), QStringLiteral("apc-1")), 5s);
        screen->discoverView()->filterPills()->pill(QStringLiteral("Saved"))->tap();
        QTRY_VERIFY(screen->filters().savedOnly);
        discover = screen->discoverView();
        QVERIFY(discover->browseList()->showsEmptyText());
        QCOMPARE(discover->browseCount(), 0);
        // The list offers no accessor for its wording, so the labels inside it are searched for
        // the sentence.
        bool found = false;
        for (KitText *text : discover->browseList()->findChildren<KitText *>())
            found = found || text->text() == QStringLiteral("Nothing saved yet. Bookmark a document or a section from the "
                                                              "reader and it shows up here.");
        QVERIFY(found);
    }

    // The rule is a static function of the width, so both sides of the limit are checked without a
    // window: 1499 still gives two columns, 1500 gives three.
    void gridsTakeThreeColumnsFromFifteenHundredPixels()
    {
        QCOMPARE(ConfessionsBrowseList::gridColumnsFor(1499), 2);
        QCOMPARE(ConfessionsBrowseList::gridColumnsFor(1500), 3);
    }

    void searchCountsResultsAndSendsTheTrimmedQuery()
    {
        ConfessionsRig rig;
        QList<ConfessionDocument> documents;
        // Three documents of four sections each. Periods 1640 and 1560 and an empty one give the
        // sort an order to prove, and the two traditions serve the later search.
        for (const auto &[id, period, tradition] : {std::tuple{"test-grace-a", "1560", "Reformed"},
                                                    std::tuple{"test-grace-b", "1640", "Reformed"},
                                                    std::tuple{"test-grace-c", "", "Lutheran"}}) {
            ConfessionDocument document =
                withPeriodAndTradition(markedTestDocument(QString::fromLatin1(id), 4), period, tradition);
            // Every section gets the word "grace", twelve in all, before one is changed below.
            for (ConfessionSection &section : document.chapters[0].sections)
                section.text = QStringLiteral("Of saving grace, marked test text of ") + section.id + QLatin1Char('.');
            documents.push_back(document);
        }
        // This is section test-grace-c-4. "gracious" does not contain "grace", so an exact search
        // finds 12 - 1 = 11 sections, still spread over three documents.
        documents[2].chapters[0].sections[3].text = QStringLiteral("A gracious word, marked test text.");
        rig.env.publishCatalog(documents);
        ConfessionsScreen *screen = openTab(rig, {1280, 800});
        // 21 documents of the program's own plus the three published make 24; a search begun
        // earlier could miss some of them.
        QVERIFY(QTest::qWaitFor([screen] { return screen->documents() && screen->documents()->size() >= 24; }, 20000));
        // The spaces around the word are deliberate: the location checked after the tap has to
        // carry "q=grace" without them.
        typeQuery(screen, QStringLiteral("  grace "));
        QTRY_VERIFY_WITH_TIMEOUT(screen->searchView(), 20000);
        QVERIFY(screen->searchPill()->clearShown());
        screen->searchView()->chooseTab(ConfessionSearchTab::exact);
        QCOMPARE(screen->searchTab(), ConfessionSearchTab::exact);
        QCOMPARE(screen->searchView()->countText(), QStringLiteral("11 RESULTS IN 3 DOCUMENTS"));
        // By period, 1640 comes before 1560 and the document with the empty period goes last,
        // hence b first and c last.
        screen->searchView()->chooseSort(ConfessionSearchSort::newest);
        QCOMPARE(screen->searchView()->sortText(), QStringLiteral("Sort: Newest"));
        QCOMPARE(screen->searchView()->cards().first()->document().meta.id, QStringLiteral("test-grace-b"));
        QCOMPARE(screen->searchView()->cards().last()->document().meta.id, QStringLiteral("test-grace-c"));
        QVERIFY(rig.save(QStringLiteral("confessions-search-1280x800.png")));

        // The first card is test-grace-b after the sort, and its link names the section that
        // matched first along with the query, so the reader can open at that place.
        tap(screen->searchView()->cards().first()->findChild<InteractiveCard *>());
        QCOMPARE(rig.router->location(), QStringLiteral("/confessions/test-grace-b?section=test-grace-b-1&q=grace"));
        // Takes the router back to the tab's location; the search itself was never left, so the
        // next steps go on from it.
        rig.router->pop();

        screen->searchView()->chooseTab(ConfessionSearchTab::documents);
        typeQuery(screen, QStringLiteral("Reformed"));
        // Drops the leading number and compares the rest, as the program's own documents match too
        // and their number is not what is tested. A count of sections, such as "11 RESULTS IN 3
        // DOCUMENTS", would not pass.
        QCOMPARE(screen->searchView()->countText().section(QLatin1Char(' '), 1), QStringLiteral("DOCUMENTS"));
        QStringList ids;
        for (ConfessionEmblemCard *card : screen->searchView()->cards())
            ids.push_back(card->document().meta.id);
        // Documents a and b match by their tradition alone, since "Reformed" is not in their text;
        // c is Lutheran and has to stay out.
        QVERIFY(ids.contains("test-grace-a") && ids.contains("test-grace-b") && !ids.contains("test-grace-c"));
        // One of the program's own documents is expected as well, so the search covers them
        // together with the published ones.
        QVERIFY(ids.contains("heidelberg-catechism"));

        // A query found nowhere gives the short "0 RESULTS", without the part about documents.
        typeQuery(screen, QStringLiteral("zzqx"));
        screen->searchView()->chooseTab(ConfessionSearchTab::all);
        QCOMPARE(screen->searchView()->countText(), QStringLiteral("0 RESULTS"));
        QVERIFY(screen->searchView()->showsNoResults());

        // Clearing brings the discover view back with the tab and sort kept.
        tap(screen->searchPill()->clearButton());
        // Checked straight after the tap, without waiting: clearing has to change the view at
        // once.
        QVERIFY(screen->discoverView());
        QVERIFY(!screen->searchPill()->clearShown());
        QCOMPARE(screen->searchSort(), ConfessionSearchSort::newest);
    }

    void typingBeforeTheFullListShowsTheWaitingRow()
    {
        ConfessionsRig rig;
        const ConfessionDocument remote = markedTestDocument(QStringLiteral("test-slow"), 2);
        auto release = std::make_shared<lectorio::detail::Signal>();
        const ConfessionsScreen::Loaders loaders = fullListOnRelease(release);
        auto *screen = new ConfessionsScreen(*rig.router, rig.reader, *rig.connectivity, loaders);
        rig.show(screen, {1280, 800});
        QTRY_VERIFY_WITH_TIMEOUT(screen->discoverView(), 20000);
        // Typed while the full list is still held back, so the screen has just the quick list to
        // go on.
        typeQuery(screen, QStringLiteral("Pontius"));
        // The screen says that it is waiting instead of giving a count that could be too low.
        QVERIFY(screen->showsPendingRow());
        // From here the query must be answered without being typed again.
        release->fire();
        QTRY_VERIFY_WITH_TIMEOUT(screen->searchView(), 20000);
        // One section in one document also brings out the singular forms of both words.
        QCOMPARE(screen->searchView()->countText(), QStringLiteral("1 RESULT IN 1 DOCUMENT"));
    }

    // The full list coming in after the quick one leaves the page as it is when it draws the same,
    // so the tile the keys are on stays; a document whose text came draws it again.
    void theFullListKeepsThePageItDrawsAlike_data()
    {
        // One row publishes nothing, so both lists draw alike; the other publishes a document,
        // whose text arrives with the full list.
        QTest::addColumn<bool>("remoteText");
        QTest::newRow("the same documents") << false;
        QTest::newRow("a text from the server") << true;
    }
    void theFullListKeepsThePageItDrawsAlike()
    {
        QFETCH(bool, remoteText);
        ConfessionsRig rig;
        if (remoteText)
            rig.env.publishCatalog({markedTestDocument(QStringLiteral("test-remote"), 2)});
        auto release = std::make_shared<lectorio::detail::Signal>();
        const ConfessionsScreen::Loaders loaders = fullListOnRelease(release);
        auto *screen = new ConfessionsScreen(*rig.router, rig.reader, *rig.connectivity, loaders);
        rig.show(screen, {1280, 800});
        // A widget has keyboard focus only while its window is active, so the checks on hasFocus
        // need this wait.
        rig.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&rig.window));
        // A page just built shows its tiles a turn later: the keys go to one once it is shown.
        QPointer<InteractiveCard> tile;
        // Run again at each poll. The loop does not stop at the first match, so it ends on the
        // last visible featured tile; which one is of no matter to the test.
        const auto shownTile = [&] {
            for (InteractiveCard *card : screen->findChildren<InteractiveCard *>())
                if (card->objectName().startsWith(QStringLiteral("ConfessionFeaturedTile:")) && card->isVisible())
                    tile = card;
            return screen->discoverView() && tile;
        };
        QTRY_VERIFY_WITH_TIMEOUT(shownTile(), 20000);
        tile->setFocus(Qt::TabFocusReason);
        QVERIFY(tile->hasFocus());
        // Kept from the quick stage for comparison: the view shows whether the page was rebuilt,
        // the list's address whether the full list has come.
        const QPointer<ConfessionsDiscoverView> quick = screen->discoverView();
        const QList<ConfessionDocument> *quickList = screen->documents();

        release->fire();
        // A changed address is the sign that the full list has arrived. Without this wait the row
        // that expects no change would pass before anything had happened.
        QTRY_VERIFY_WITH_TIMEOUT(screen->documents() != quickList, 20000);
        if (remoteText) {
            // Holds whether the old page is hidden or already deleted, since a deleted one leaves
            // the pointer null. The focus checks below don't apply to a new page, so this row ends
            // here.
            QVERIFY(screen->discoverView() != quick);
            return;
        }
        // The same page must still be up, and the tile must have kept the focus on its own, not
        // have got it back after a rebuild.
        QCOMPARE(screen->discoverView(), quick.data());
        QVERIFY2(tile && tile->hasFocus(), "the tile the keys were on was built again");
    }

    // A text from the server builds the page again: the new page is shown the turn it comes, the keys on its tiles.
    void aPageBuiltAgainIsShownTheTurnItComes()
    {
        ConfessionsRig rig;
        rig.env.publishCatalog({markedTestDocument(QStringLiteral("test-remote"), 2)});
        auto release = std::make_shared<lectorio::detail::Signal>();
        auto *screen = new ConfessionsScreen(*rig.router, rig.reader, *rig.connectivity, fullListOnRelease(release));
        rig.show(screen, {1280, 800});
        rig.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&rig.window));
        QPointer<InteractiveCard> tile;
        // The tile is assigned inside the condition, so each poll takes it from the page of that
        // moment and stops at the first one that is visible.
        QTRY_VERIFY_WITH_TIMEOUT(screen->discoverView() && (tile = screen->discoverView()->findChild<InteractiveCard *>())
                                         && tile->isVisible(),
                                 20000);
        tile->setFocus(Qt::TabFocusReason);
        const QPointer<ConfessionsDiscoverView> quick = screen->discoverView();
        release->fire();
        // Records whether the page was visible at the moment it was first seen. A check made after
        // the wait could pass even if the page had been shown a turn late.
        bool shown = false;
        QVERIFY(waitForState([&] {
            // Both a gap with no page and the old page still standing mean that the new one has
            // not come yet.
            if (!screen->discoverView() || screen->discoverView() == quick)
                return false;
            shown = screen->discoverView()->isVisible();
            return true;
        }, 20000));
        QVERIFY2(shown, "the page built again arrived hidden");
        // The focus may be on any widget inside the new page, but not on the page itself, as
        // isAncestorOf is false for the widget it is asked on. The null check comes first because
        // the focus may be nowhere.
        QVERIFY2(QApplication::focusWidget() && screen->discoverView()->isAncestorOf(QApplication::focusWidget()),
                 "the keys left the page");
    }

    void aDocumentThatFailsToLoadLeavesTheQuickListInUse()
    {
        ConfessionsRig rig;
        ConfessionDocument broken = markedTestDocument(QStringLiteral("test-broken"), 2);
        // The words searched for below are in this description and nowhere in the sections, so a
        // match can come from the header alone.
        broken.meta.description = QStringLiteral("A catalogue document whose text cannot be fetched.");
        rig.env.publishCatalog({broken});
        // The catalogue row stays readable while the fetch of its text answers 500, so just one
        // part of the load fails.
        rig.env.server().failObject(QStringLiteral("confessions"), QStringLiteral("test-broken.json"), 500);
        ConfessionsScreen *screen = openTab(rig, {1280, 800});
        QVERIFY(fullyLoaded(screen));
        // The 21 of the program's own plus the broken one, which keeps its place although it has
        // no text.
        QCOMPARE(screen->documents()->size(), 22);
        // One text that can't be fetched does not count as a failed load, so no error takes the
        // list's place.
        QVERIFY(screen->messageText().isEmpty());
        // Not pending: the header-only document is found by its header, under "All" as well.
        typeQuery(screen, QStringLiteral("cannot be fetched"));
        QTRY_VERIFY_WITH_TIMEOUT(screen->searchView(), 20000);
        QCOMPARE(screen->searchView()->countText(), QStringLiteral("1 RESULT IN 1 DOCUMENT"));
        QCOMPARE(screen->searchView()->cards().size(), 1);
        QCOMPARE(screen->searchView()->cards().first()->document().meta.id, QStringLiteral("test-broken"));
        screen->searchView()->chooseTab(ConfessionSearchTab::documents);
        // The Documents tab counts documents alone, so the part about results is gone.
        QCOMPARE(screen->searchView()->countText(), QStringLiteral("1 DOCUMENT"));
    }

    void bothLoadsFailingSaysSo()
    {
        ConfessionsRig rig;
        // The co_return after the throw is never reached, but it makes the lambda a coroutine: the
        // exception is kept in the task and comes out where the task is awaited, not at the call.
        // The second loader works the same way.
        ConfessionsScreen::Loaders loaders{.preview = []() -> QCoro::Task<QList<ConfessionDocument>> {
                                               throw std::runtime_error("no preview");
                                               co_return {};
                                           },
                                           .full = []() -> QCoro::Task<QList<ConfessionDocument>> {
                                               throw std::runtime_error("no catalogue");
                                               co_return {};
                                           }};
        auto *screen = new ConfessionsScreen(*rig.router, rig.reader, *rig.connectivity, loaders);
        rig.show(screen, {1280, 800});
        // The message appears only when neither list came; with a quick list in hand the screen
        // goes on using it, as in the test before.
        QTRY_COMPARE(screen->messageText(), QStringLiteral("Unable to load confessions."));
    }
};

// Covers the saved screen and the rail of saved sections, both fed with marked documents whose
// section ids are known.
class ConfessionSavedScreenTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupsFollowTheNewestSectionAndTheQueryFilters()
    {
        ConfessionsRig rig;
        const ConfessionDocument a = markedTestDocument(QStringLiteral("test-a"), 3);
        const ConfessionDocument b = markedTestDocument(QStringLiteral("test-b"), 2);
        rig.env.publishCatalog({a, b});
        // The order of the toggles is the point: test-a-1, test-b-1, test-a-2, then "gone", each
        // finished before the next. Document a holds the newest section that exists and so leads
        // b, though b was saved after a's first.
        for (const auto &[doc, section] : {std::pair{"test-a", "test-a-1"}, std::pair{"test-b", "test-b-1"},
                                           std::pair{"test-a", "test-a-2"}, std::pair{"test-a", "gone"}})
            runWithin(rig.reader.toggleBookmark(QString::fromLatin1(doc), QString::fromLatin1(section)), 5s);
        // A bookmark on a whole document, not a section: it brings up the documents part and does
        // not enter the section total.
        runWithin(rig.reader.toggleDocumentBookmark(QStringLiteral("westminster-shorter-catechism")), 5s);
        auto *screen = new ConfessionSavedScreen(*rig.router, rig.reader);
        rig.show(screen, {1280, 800});
        QTRY_VERIFY_WITH_TIMEOUT(screen->isLoaded(), 20000);
        QCOMPARE(screen->groupTitles(), QStringList({a.meta.title, b.meta.title}));
        const QList<ConfessionDocument> both{a, b};
        // The grouping function is called directly, because the screen shows its group titles but
        // not the order of sections inside them.
        const QList<ConfessionSavedGroup> groups = confessionSavedGroups(both, rig.reader);
        // Newest first within the group: a-2 was saved after a-1. The bookmark "gone" names no
        // section of the document and gives no entry.
        QCOMPARE(groups[0].sections[0].id, QStringLiteral("test-a-2"));
        QCOMPARE(groups[0].sections[1].id, QStringLiteral("test-a-1"));
        // Four sections were bookmarked, and the one that does not exist is left out: two of a and
        // one of b.
        QCOMPARE(screen->sectionTotal(), 3);
        QVERIFY(screen->showsDocuments());
        QVERIFY(rig.save(QStringLiteral("confessions-saved-1280x800.png")));

        // Trimmed, this fits the title "Test Document test-b". The total falls from 3 to 1, and
        // the bookmarked catechism, which doesn't match, takes the documents part away with it.
        screen->searchPill()->field()->setText(QStringLiteral("  Document test-b "));
        QCOMPARE(screen->groupTitles(), QStringList({b.meta.title}));
        QCOMPARE(screen->sectionTotal(), 1);
        QVERIFY(!screen->showsDocuments());
        screen->searchPill()->field()->setText(QStringLiteral(" zq "));
        // The line quotes the query without the spaces typed around it.
        QCOMPARE(screen->emptyLine(), QStringLiteral("No saved sections match “zq”."));
    }

    void aRailOfTwelveShowsEightDots()
    {
        ConfessionsRig rig;
        const ConfessionDocument document = markedTestDocument(QStringLiteral("test-many"), 12);
        QList<ConfessionSavedSection> items;
        for (const ConfessionSection &section : document.sections())
            items.push_back({document, section});
        // The rail is built on the stack and never shown, so its footer has to be right from
        // construction.
        ConfessionsSavedSectionsRail rail(items, {}, {});
        // Twelve items share eight dots, while the label still gives the true number.
        QCOMPARE(rail.footer()->dotCount(), 8);
        QCOMPARE(rail.footer()->label(), QStringLiteral("12 saved"));
        // Pages count from 0, so page 10 is the eleventh of twelve and has no dot of its own; the
        // last dot, index 7, is lit for it.
        rail.controller()->jumpToPage(10);
        QCOMPARE(rail.footer()->activeDot(), 7);
        // One item is the smallest rail tested: it keeps a single dot and does not go without.
        ConfessionsSavedSectionsRail single(items.mid(0, 1), {}, {});
        QCOMPARE(single.footer()->dotCount(), 1);
        QCOMPARE(single.footer()->label(), QStringLiteral("1 saved"));
    }
};

// Covers the catalogue screen against a local server: live rows, proposals, installs and a table
// that is not there.
class ConfessionCatalogScreenTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void liveRowsChipsAndProposals()
    {
        ConfessionsRig rig;
        ConfessionDocument live = markedTestDocument(QStringLiteral("test-live"), 3);
        live.meta.description = QStringLiteral("A live document of marked test text.");
        // Two rows are published but a single live card is expected below: nicaea-i-creed adds
        // none.
        rig.env.publishCatalog({live, markedTestDocument(QStringLiteral("nicaea-i-creed"), 1)});
        LibraryBulkInstallController bulk;
        auto *screen = new ConfessionCatalogScreen(*rig.router, bulk);
        rig.show(screen, {1280, 800});
        // The wait is for the end of loading; chips and cards read earlier would not yet reflect
        // the server.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 20000);
        // The one proposal left waits on permission: none is queued, as the public-domain track says.
        QCOMPARE(screen->summaryChips(), QStringList({"1 live", "0 queued", "1 permission", "0 proof pending", "0 installed"}));
        QCOMPARE(screen->liveCards().size(), 1);
        QCOMPARE(screen->proposalCards().size(), 1);
        QCOMPARE(screen->proposalCards()[0]->inputs().statusLabel, QStringLiteral("Permission required"));
        QVERIFY(screen->headings().contains(QStringLiteral("Restricted or Permission-Bound")));
        QVERIFY(screen->downloadAll()->isShown());
        QVERIFY(rig.save(QStringLiteral("confession-catalog-1280x800.png")));

        // A real install through the card's chip: the text is fetched from the server and stored
        // on the device.
        tap(screen->card("test-live")->partChips()->textChip());
        // The storage is checked first, then the summary, then the chip, so a failure shows how
        // far the install got. The card is looked up by id again because a storage change builds
        // new ones.
        QTRY_VERIFY_WITH_TIMEOUT(ConfessionOfflinePackService::isTextInstalled("test-live"), 20000);
        QTRY_COMPARE(screen->summaryChips().last(), QStringLiteral("1 installed"));
        QTRY_COMPARE(screen->card("test-live")->partChips()->textChip()->state(), LibraryPartState::installed);
    }

    // A change of what is installed builds the page again: its new cards can
    // be pressed in the turn they come.
    void aStorageChangeShowsTheNewCardsAtOnce()
    {
        ConfessionsRig rig;
        rig.env.publishCatalog({markedTestDocument(QStringLiteral("test-live"), 1)});
        LibraryBulkInstallController bulk;
        auto *screen = new ConfessionCatalogScreen(*rig.router, bulk);
        rig.show(screen, {1280, 800});
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 20000);
        // The first card must be visible before the change, or a new hidden card would prove
        // nothing about the rebuild.
        QTRY_VERIFY(isShown(screen->card("test-live")->partChips()->textChip()));
        const QPointer<QWidget> before = screen->card("test-live");
        // The signal is sent by hand with nothing installed, and the next lines run with no turn
        // of the event loop between. The rebuild and the showing of the cards must both happen
        // during the emit.
        Q_EMIT ConfessionStorageService::instance().changed();
        // A null pointer, left when the old card is deleted, counts as a different card too.
        QVERIFY2(screen->card("test-live") != before, "the change built no new card");
        QVERIFY2(isShown(screen->card("test-live")->partChips()->textChip()), "the new card was hidden in the turn it came");
    }

    void aLiveBelharLeavesTheQueue()
    {
        ConfessionsRig rig;
        // Publishing this id makes the proposal a live row: permission goes from 1 in the test
        // above to 0, and the heading over the restricted ones goes with it.
        ConfessionDocument belhar = markedTestDocument(QStringLiteral("belhar-confession"), 1);
        rig.env.publishCatalog({belhar});
        LibraryBulkInstallController bulk;
        auto *screen = new ConfessionCatalogScreen(*rig.router, bulk);
        rig.show(screen, {1280, 800});
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 20000);
        QCOMPARE(screen->summaryChips().mid(0, 3), QStringList({"1 live", "0 queued", "0 permission"}));
        QVERIFY(!screen->headings().contains(QStringLiteral("Restricted or Permission-Bound")));
    }

    void aMissingTableExplainsItselfAndAFailedInstallSaysWhy()
    {
        ConfessionsRig rig;
        // The server answers as if the table had never been created, which the screen has to tell
        // apart from an empty catalogue.
        rig.env.server().hideTable(QStringLiteral("confession_catalog"));
        LibraryBulkInstallController bulk;
        auto *screen = new ConfessionCatalogScreen(*rig.router, bulk);
        rig.show(screen, {1280, 800});
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 20000);
        QCOMPARE(screen->bannerText(), QStringLiteral("Remote catalog not provisioned in this environment.\nSwitch to the "
                                                      "dev Supabase project or run the confession catalog migration here."));
        QVERIFY(screen->liveCards().isEmpty());

        // The address points at an object that was never stored, so the fetch of the text fails.
        ConfessionCatalogEntry broken{.id = "test-broken", .title = "Broken",
                                      .dataUrl = rig.env.server().url().toString() + "/storage/v1/object/public/confessions/none.json"};
        // Called directly, as the missing table leaves no card to press.
        runWithin(screen->_install(broken), 20s);
        // Just the opening words are compared; the reason that follows depends on the error.
        QTRY_VERIFY(shownSnack().startsWith(QStringLiteral("Install failed: ")));
    }
};

// Covers the button for one part of a document, text or narration, in the states it can show.
class ConfessionOfflineButtonTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void builtInTextIsIncludedAndOfflineWithoutItIsAnEmptySquare()
    {
        ConfessionsRig rig(ConnectionKind::none);
        // The store has to know that it is offline before the buttons are made, as both cases
        // below are about having no connection.
        QTRY_VERIFY(!rig.connectivity->isOnline());
        // The document carries an id and no sections, yet the text counts as included.
        ConfessionDocument apostles;
        apostles.meta.id = QStringLiteral("apostles-creed");
        ConfessionOfflineDownloadButton builtIn(apostles, ConfessionDownloadPart::text, 20, true, *rig.connectivity);
        QCOMPARE(builtIn.iconName(), QStringLiteral("check_circle"));
        QCOMPARE(builtIn.tip(), QStringLiteral("Included with the app"));
        QVERIFY(!builtIn.isTappable());
        // A press on an included text must do nothing: there is no download to remove, so no
        // dialog may ask about it.
        builtIn.press();
        QVERIFY(!shownAlert());

        ConfessionDocument nicene;
        nicene.meta.id = QStringLiteral("nicene-creed");
        ConfessionOfflineDownloadButton headerOnly(nicene, ConfessionDownloadPart::text, 20, true, *rig.connectivity);
        // With no connection and no text there is nothing to offer, so the icon name is empty; the
        // button still keeps its 32 by 32 pixels, so its neighbours don't move.
        QCOMPARE(headerOnly.iconName(), QString());
        QCOMPARE(headerOnly.size(), QSize(32, 32));
    }

    // The narration of a text the server does not have is not offered, and leaves no empty
    // square where its button would stand.
    void aNarrationThatCannotBeHadTakesNoRoom()
    {
        ConfessionsRig rig;
        const ConfessionDocument document = markedTestDocument(QStringLiteral("test-unpublished"), 1);
        auto *host = new QWidget;
        auto *row = new QHBoxLayout(host);
        // Both buttons stand side by side for the same unpublished document: the text one stays to
        // explain itself, the narration one has to vanish.
        auto *text = new ConfessionOfflineDownloadButton(document, ConfessionDownloadPart::text, 24, false, *rig.connectivity);
        auto *narration =
            new ConfessionOfflineDownloadButton(document, ConfessionDownloadPart::audio, 24, false, *rig.connectivity);
        row->addWidget(text);
        row->addWidget(narration);
        rig.show(host, {300, 200});
        // This tip shows that the server's answer has arrived, so the narration button is judged
        // on what is known and not on its first state.
        QTRY_COMPARE_WITH_TIMEOUT(text->tip(), QStringLiteral("Not on this server"), 20000);
        QTRY_VERIFY(!narration->isVisible());
        QCOMPARE(narration->iconName(), QString());
    }

    void narrationDownloadInstallsTheTextThenOffersRemoval()
    {
        ConfessionsRig rig;
        const ConfessionDocument document = markedTestDocument(QStringLiteral("test-narrated"), 2);
        // Text and recordings are both published, since downloading the narration is expected to
        // bring the text along.
        rig.env.publishCatalog({document});
        rig.env.publishNarration(document);
        auto *button = new ConfessionOfflineDownloadButton(document, ConfessionDownloadPart::audio, 24, false, *rig.connectivity);
        rig.show(button, {300, 200});
        QCOMPARE(button->tip(), QStringLiteral("Download narration for offline"));
        button->press();
        // Progress is set within the press itself, so the button shows at once that the tap was
        // taken.
        QVERIFY(button->progress().has_value());
        // Progress empties when the download ends, whether it worked or not, so the result is
        // checked separately below.
        QTRY_VERIFY_WITH_TIMEOUT(!button->progress(), 20000);
        // Only the narration was asked for; the text has to be there too.
        QVERIFY(ConfessionOfflinePackService::isTextInstalled("test-narrated"));
        QCOMPARE(button->iconName(), QStringLiteral("headphones"));
        QCOMPARE(button->tip(), QStringLiteral("Narration downloaded · tap to remove"));

        // On a downloaded part a second press asks first and removes nothing until the dialog's
        // action is chosen.
        button->press();
        QTRY_VERIFY(shownAlert());
        QCOMPARE(shownAlert()->title(), QStringLiteral("Remove offline download?"));
        tap(shownAlert()->action(QStringLiteral("Remove")));
        // First the recordings go from the device, then the button offers the download again, so
        // the whole round can be repeated.
        QTRY_VERIFY(!ConfessionOfflinePackService::isAudioDownloaded("test-narrated"));
        QTRY_COMPARE(button->tip(), QStringLiteral("Download narration for offline"));
    }

    // A text the server does not have is said to be missing there (no "Try again": a retry cannot
    // bring it), and the button still offers the download.
    // A text the server's catalogue lacks is not offered as a download: a tap says why.
    void aTextTheServerLacksIsShownNotAvailable()
    {
        ConfessionsRig rig;
        // Never published, so the catalogue on the local server has no row for it.
        const ConfessionDocument document = markedTestDocument(QStringLiteral("test-unpublished"), 1);
        auto *button = new ConfessionOfflineDownloadButton(document, ConfessionDownloadPart::text, 24, false, *rig.connectivity);
        rig.show(button, {300, 200});
        QTRY_COMPARE_WITH_TIMEOUT(button->tip(), QStringLiteral("Not on this server"), 20000);
        QCOMPARE(button->iconName(), QStringLiteral("cloud_off"));
        // The press is still answered, with a message, and the check on progress below makes sure
        // that no download was started.
        button->press();
        QTRY_COMPARE(shownSnack(), QStringLiteral("The account server doesn't offer this text."));
        QVERIFY(!button->progress());
    }
};

// Each class is registered by name. They are declared in a source file, not a header, so the moc
// output included at the end has to be there for their Q_OBJECT macros to link.
LECTORIO_TEST(ConfessionsTabTest)
LECTORIO_TEST(ConfessionSavedScreenTest)
LECTORIO_TEST(ConfessionCatalogScreenTest)
LECTORIO_TEST(ConfessionOfflineButtonTest)

#include "confessions_screens_test.moc"
