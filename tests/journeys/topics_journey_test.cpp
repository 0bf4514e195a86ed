/*
 * Plays the Topics tab and the topic pages in the booted window: the list, its search, the user's
 * own topics, motion below the fold, a topic's hymns, the AI scan and renaming. Each class is one
 * stage, which boots a journey, acts by clicks and keys, and waits for the outcome by polling.
 * Rows and scan kinds are put on the local server before boot. Two journeys have a second stage
 * that boots on the folder and kept server of the first, so those stages must run in their listed
 * order. Widgets are mostly reached through finders, because pages are rebuilt when the store
 * changes.
 */
#include "journey_boot.h"
#include "journey_topics.h"

#include "features/hymns/presentation/widgets/tab/hymn_list_card.h"
#include "features/topics/presentation/screens/topic_detail_screen.h"
#include "features/topics/presentation/screens/topics_screen.h"
#include "features/topics/presentation/widgets/detail/topic_detail_hero.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"
#include "features/topics/presentation/widgets/detail/topic_related_layout.h"
#include "features/topics/presentation/widgets/map/topics_cloud_section.h"
#include "features/topics/presentation/widgets/map/topics_map_desktop.h"
#include "features/topics/presentation/widgets/map/topics_map_stage.h"
#include "features/topics/presentation/widgets/scan/topic_scan_chips.h"
#include "features/topics/presentation/widgets/scan/topic_scan_sheet.h"
#include "features/topics/presentation/widgets/topic_edit_dialog.h"
#include "features/topics/presentation/widgets/featured_topics_grid.h"
#include "features/topics/presentation/widgets/topic_list_row.h"
#include "features/topics/presentation/widgets/topics_your_topics.h"
#include "features/topics/presentation/widgets/topics_search_bar.h"
#include "local_backend.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "services/study/bible_study_store.h"
#include "services/sync/sync_service.h"
#include "shared/app/app_services.h"
#include "shared/state/auth_store.h"
#include "sqlite_db.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "topic_scan_kinds.h"
#include "utils/animation_controller.h"
#include "utils/frame_ticker.h"

#include <QPushButton>
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/status/loading_ring.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <set>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The distinct left edges of the list's rows, as drawn in the window.
int drawnColumns(TopicsScreen &screen)
{
    // Counts columns without asking the layout: rows in the same column share a left edge, and the
    // set keeps each edge once. Six rows at x 300, 600 and 900 give 3. Edges are mapped to the
    // window so that rows with different parents can be compared.
    std::set<int> lefts;
    for (TopicListRow *row : screen.rows())
        if (row->isVisible())
            lefts.insert(row->mapTo(row->window(), QPoint(0, 0)).x());
    return int(lefts.size());
}

// The map's cloud on whichever shell shows it; null while it loads.
TopicCloudView *shownCloud(QWidget &window)
{
    // Each step can be missing while the page loads, so every pointer is checked before the next
    // is taken, and callers can poll this.
    TopicsScreen *screen = shownWidgetOf<TopicsScreen>(window);
    TopicsCloudSection *section = screen ? screen->cloudSection() : nullptr;
    if (!section)
        return nullptr;
    // A view held by the section itself comes first; otherwise the one on the desktop map's stage
    // is used, if there is a desktop map.
    if (section->view())
        return section->view();
    return section->desktopMap() ? section->desktopMap()->stage()->view() : nullptr;
}

// Whether any of the widget is drawn inside the page's viewport.
bool inViewport(QAbstractScrollArea &area, QWidget &widget)
{
    // Both rectangles are in the viewport's coordinates. In a viewport 700 high, a widget whose
    // top is at 750 lies outside, while one at -50 with a height of 100 still counts as seen.
    const QRect drawn(widget.mapTo(area.viewport(), QPoint(0, 0)), widget.size());
    return drawn.intersects(area.viewport()->rect());
}

} // namespace

// The Topics tab as first seen on the desktop: the list of all topics in its
// grid, and a search that shows it is running.
class TopicsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstView()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        const QString toTopics = journey->clickRailEntry(QStringLiteral("Topics"));
        QVERIFY2(toTopics.isEmpty(), qPrintable(toTopics));
        TopicsScreen *screen = nullptr;
        // At least six rows are awaited, so that the column count that follows has enough rows to
        // spread over a grid of three or more columns.
        QTRY_VERIFY_WITH_TIMEOUT((screen = shownWidgetOf<TopicsScreen>(window)) && screen->rows().size() >= 6, 20000);
        // The first view already lays the topics out as the desktop grid.
        QTRY_VERIFY2(drawnColumns(*screen) >= 3, qPrintable(QString::number(drawnColumns(*screen))));
        QVERIFY(saveSettledShot(window, QStringLiteral("topics-first-view-1280x800.png")));

        // Typing: the field shows its busy spinner until the search is applied.
        QLineEdit *field = screen->searchBar()->field();
        // The click comes first because the keys are typed on the window and go to whichever field
        // has the focus.
        JOURNEY_CLICK(window, field);
        typeOnWindow(window, QStringLiteral("gra"));
        // The busy state is looked for right after typing, since it ends once the search is
        // applied. The spinner's picture is therefore taken before the wait for it to end.
        QTRY_VERIFY(screen->searchBar()->isBusy());
        auto *spinner = screen->searchBar()->findChild<LoadingRing *>();
        QVERIFY(spinner && spinner->isVisible());
        QVERIFY(saveSettledShot(window, QStringLiteral("topics-searching-1280x800.png")));
        QTRY_VERIFY(!screen->searchBar()->isBusy());
        // Read after the field stopped being busy: until then the applied query may still be the
        // previous one.
        QCOMPARE(screen->appliedQuery(), QStringLiteral("gra"));
        QVERIFY(!spinner->isVisible());
        QVERIFY(journey->saveScreen(QStringLiteral("topics")));
    }
};

namespace {

// The user's own topics visible on the shown page.
QList<QWidget *> shownOwnTopicCards(QWidget &window)
{
    // Finds the cards by the prefix of their object names, so the topic behind a card doesn't
    // matter. Hidden cards are left out, and a missing page or section gives an empty list, which
    // fits polling.
    TopicsScreen *screen = shownWidgetOf<TopicsScreen>(window);
    QList<QWidget *> cards;
    if (screen && screen->yourTopics())
        for (QWidget *card : screen->yourTopics()->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^YourTopicCard:"))))
            if (card->isVisible())
                cards.append(card);
    // Children are found in the order of the object tree, which need not be the order on screen.
    // Sorting by x makes the first card the leftmost, as the gap check between the first and
    // second card needs.
    std::sort(cards.begin(), cards.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    return cards;
}

} // namespace

// Two topics of the user's own on the Topics page at 1280 wide, then the
// window narrowed to 1024: the own topics are cells side by side in their
// row, and the Browse Topics tiles stay low at both widths.
class TopicsOwnAndBrowseJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void atTwoWidths()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        BibleStudyStore &study = window.services()->bibleStudyStore();
        // The topics are added through the store directly, so it has to be loaded first.
        QTRY_VERIFY_WITH_TIMEOUT(study.isLoaded(), 30000);
        // Each addition is run to its end, within ten seconds, before the next starts. A topic
        // with an empty id counts as not added.
        for (const QString &name : {QStringLiteral("Hope in Trials"), QStringLiteral("Sabbath Rest")})
            QVERIFY(!runWithin(study.addTopic(name, QStringLiteral("#3366AA"), QStringLiteral("Notes of my own")),
                               std::chrono::seconds(10))
                         .id.isEmpty());
        JOURNEY_CHECK(journey->clickRailEntry(QStringLiteral("Topics")));
        // The section is built again as the store changes: it is found afresh each turn.
        const auto ownSection = [&]() -> QWidget * {
            TopicsScreen *shown = shownWidgetOf<TopicsScreen>(window);
            return shown ? shown->yourTopics() : nullptr;
        };
        TopicsScreen *screen = nullptr;
        // The wait asks for both cards before scrolling, and for settled pages last, so that the
        // positions measured below are final.
        QTRY_VERIFY_WITH_TIMEOUT((screen = shownWidgetOf<TopicsScreen>(window)) && shownOwnTopicCards(window).size() == 2
                                     && scrollFoundIntoView(window, ownSection) && pagesSettledIn(window),
                                 20000);
        const QList<QWidget *> cards = shownOwnTopicCards(window);
        for (QWidget *card : cards) {
            // At this width a card is a grid cell with an upper limit on its width; in the
            // narrower window further down the width is compared exactly.
            QVERIFY2(card->width() <= TopicsYourTopics::kGridCellMaxWidth,
                     qPrintable(QStringLiteral("%1 is %2 px wide").arg(card->objectName()).arg(card->width())));
            // An equal y for each card means that they stand in one row rather than on top of each
            // other.
            QCOMPARE(card->y(), cards.first()->y());
        }
        // The gap between neighbours is 10 pixels: with a first card 300 wide at x 0, the second
        // must start at x 310.
        QCOMPARE(cards[1]->x() - cards[0]->x(), cards[0]->width() + 10);
        QVERIFY(saveSettledShot(window, QStringLiteral("topics-own-cards-1280x800.png")));

        window.resize(1024, 800);
        // A missing or empty grid answers false, since a loop over no tiles would otherwise report
        // them all as low. A tile of exactly 112 pixels still passes.
        const auto tilesLow = [&] {
            TopicsScreen *shown = shownWidgetOf<TopicsScreen>(window);
            if (!shown || !shown->featuredGrid() || shown->featuredGrid()->tiles().isEmpty())
                return false;
            for (const FeaturedTopicTile *tile : shown->featuredGrid()->tiles())
                if (tile->height() > 112)
                    return false;
            return true;
        };
        // The new width is awaited first, as a resize need not have taken effect when the call
        // returns. The screen is then looked up anew, because the narrower layout may have
        // replaced it.
        QTRY_VERIFY_WITH_TIMEOUT(window.width() == 1024 && (screen = shownWidgetOf<TopicsScreen>(window))
                                     && scrollIntoViewOnWindow(window, screen->featuredGrid()) && pagesSettledIn(window),
                                 20000);
        QVERIFY2(tilesLow(), qPrintable(QStringLiteral("a Browse tile is %1 px tall at 1024")
                                            .arg(screen->featuredGrid()->tiles().first()->height())));
        QVERIFY(saveSettledShot(window, QStringLiteral("topics-browse-1024x800.png")));
        // Narrower than the desktop shell, the own topics stand in a strip of cards side by side.
        QTRY_VERIFY_WITH_TIMEOUT(shownOwnTopicCards(window).size() == 2 && scrollFoundIntoView(window, ownSection)
                                     && pagesSettledIn(window),
                                 20000);
        // The cards are fetched again: those held from the wider window may have been deleted when
        // the section changed from grid to strip.
        const QList<QWidget *> strip = shownOwnTopicCards(window);
        for (QWidget *card : strip) {
            // In the strip the width is fixed, so it must match exactly, and the shared y again
            // shows that the cards stand side by side.
            QCOMPARE(card->width(), TopicsYourTopics::kStripCardWidth);
            QCOMPARE(card->y(), strip.first()->y());
        }
        QVERIFY(saveSettledShot(window, QStringLiteral("topics-own-cards-1024x800.png")));
        QVERIFY(journey->saveScreen(QStringLiteral("topics-own-and-browse")));
    }
};

// What moves below the fold waits there: the map's cloud and the list's
// loading ring rest until the wheel brings them into view.
class TopicsBelowTheFoldJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Checks the resting state first and the moving state after the wheel. The order can't be
    // turned round, since scrolling to the cloud is what ends its rest.
    void motionWaitsToBeSeen()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        const QString toTopics = journey->clickRailEntry(QStringLiteral("Topics"));
        QVERIFY2(toTopics.isEmpty(), qPrintable(toTopics));
        TopicCloudView *cloud = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((cloud = shownCloud(window)), 30000);
        TopicsScreen *screen = shownWidgetOf<TopicsScreen>(window);
        // The spinner row shows that the list is still loading; its ring is one of the two motions
        // examined here.
        QTRY_VERIFY_WITH_TIMEOUT(screen->showsSpinnerRow(), 20000);
        auto *page = screen->findChild<QScrollArea *>();
        QVERIFY(page);
        // The tile stands in for the content above the map. Once it is there and at rest, the
        // cloud's place on the page can be measured; earlier, the cloud might still be drawn
        // higher up.
        QTRY_VERIFY_WITH_TIMEOUT(featuredTopicTile(window, QStringLiteral("Prayer")), 20000);
        // An empty text means at rest; otherwise it holds the reason, which the check below
        // prints.
        const QString settled = whyNotAtRest(featuredTopicTile(window, QStringLiteral("Prayer")));
        QVERIFY2(settled.isEmpty(), qPrintable(settled));
        QVERIFY(!inViewport(*page, *cloud));

        FrameTicker &ticker = cloud->frameTicker();
        // Running and resting are checked together: a ticker that was not started would also be
        // still, but this one has been started and is being held.
        QVERIFY(ticker.isRunning());
        QVERIFY(ticker.isResting());
        // Its swoop is held for the user to see, not spent out of sight.
        QVERIFY(cloud->camera().flight());
        // The flight exists but has hardly advanced: time spent on the waits above would have
        // carried it past 0.5 if it had been running out of sight.
        QVERIFY2(cloud->camera().flight()->elapsed < 0.5, qPrintable(QString::number(cloud->camera().flight()->elapsed)));
        // A row the list laid out again stays a moment, hidden, until it is deleted.
        const auto shownListRing = [screen]() -> LoadingRing * {
            // More than one row can bear this name for a moment, so the first visible one is
            // taken, not the first found.
            for (QWidget *row : screen->findChildren<QWidget *>(QStringLiteral("TopicsListSpinner")))
                if (row->isVisible())
                    return row->findChild<LoadingRing *>();
            return nullptr;
        };
        LoadingRing *listRing = nullptr;
        QTRY_VERIFY((listRing = shownListRing()));
        // A widget scrolled out of view still counts as visible in Qt, so visibility and place are
        // checked apart. The message gives both, with the viewport's height, to show which one
        // failed.
        QVERIFY2(listRing->isVisible() && !inViewport(*page, *listRing),
                 qPrintable(QStringLiteral("visible %1, at %2 in a viewport %3 high")
                                .arg(listRing->isVisible())
                                .arg(listRing->mapTo(page->viewport(), QPoint(0, 0)).y())
                                .arg(page->viewport()->height())));
        // As with the cloud, the ring's animation must be repeating and resting at once, which
        // tells a held animation from one that was not started.
        auto *turn = listRing->findChild<AnimationController *>();
        QVERIFY(turn && turn->isRepeating());
        QVERIFY(turn->isResting());

        JOURNEY_CHECK(wheelPageToShow(window, cloud));
        QTRY_VERIFY(!ticker.isResting());
        // The count is taken after the ticker woke, and must then grow by at least three: from 5
        // it has to reach 8. A single repaint caused by the scroll is not enough to pass.
        const int painted = cloud->framesPainted();
        QTRY_VERIFY(cloud->framesPainted() > painted + 2);
        QVERIFY(journey->saveScreen(QStringLiteral("topics-below-the-fold")));
    }
};

// Faith's page from its featured tile, its hymns on the hymn list card.
class TopicHymnsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void faithHymns()
    {
        // The mark, the seeded hymn and its link to the topic all come before boot, so the program
        // finds them at its first load.
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        journey.backend().server().seedRows(
            QStringLiteral("hymn_catalog"),
            Json::array({Json{{"id", "faith-of-our-fathers"}, {"title", "Faith of Our Fathers"}, {"author", "Frederick Faber"},
                              {"hymnal_short_code", "TH"}, {"hymnal_tradition", "Reformed"}, {"kind", "hymn"},
                              {"status", "approved"}, {"audio_url", "https://example.org/faith.mp3"}}}));
        // The link joins the two sides by id: hymn_id repeats the catalogue row's id, and topic_id
        // is the id the page is checked for below.
        journey.backend().server().seedRows(
            QStringLiteral("hymn_topics"),
            Json::array({Json{{"id", "f1"}, {"hymn_id", "faith-of-our-fathers"}, {"topic_id", "faith"}, {"attestation_kind", "word"}}}));
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Topics")));
        const auto faithTile = [&window] { return featuredTopicTile(window, QStringLiteral("Faith")); };
        QTRY_VERIFY_WITH_TIMEOUT(faithTile() && scrollIntoViewOnWindow(window, faithTile()) && pagesSettledIn(window), 20000);
        JOURNEY_CLICK(window, faithTile());
        const auto detail = [&window] { return shownWidgetOf<TopicDetailScreen>(window); };
        QTRY_VERIFY_WITH_TIMEOUT(detail() && detail()->topicId() == QStringLiteral("faith") && detail()->isLoaded()
                                     && pagesSettledIn(window),
                                 20000);
        // The count is part of the search, not just the label: the segment is not found until it
        // counts the one seeded hymn, so the click waits for the hymns to be loaded.
        const auto hymnsSegment = [&detail]() -> QWidget * {
            if (detail() && detail()->tabs())
                for (TopicTabSegment *segment : detail()->tabs()->segments())
                    if (segment->label() == QStringLiteral("Hymns") && segment->count() == 1)
                        return segment;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(hymnsSegment() && scrollIntoViewOnWindow(window, hymnsSegment()), 20000);
        JOURNEY_CLICK_FOUND(window, hymnsSegment);
        HymnListCard *card = nullptr;
        // The selected tab is checked before the card is looked for, so the card found belongs to
        // the page after the click took effect.
        QTRY_VERIFY_WITH_TIMEOUT(detail() && detail()->selectedTab() == TopicRelatedTab::hymns
                                     && (card = detail()->findChild<HymnListCard *>()) && card->isVisible(),
                                 20000);
        QVERIFY(scrollIntoViewOnWindow(window, card));
        QVERIFY(journey.saveScreen(QStringLiteral("topic-hymns")));
    }
};

namespace {

// The name expected of the topic that saving the scan makes. The restart stage has no id from the
// stage before it and finds the topic by this name.
const QString kScanTopic = QStringLiteral("Faith & Trust (AI scan)");

// The page as it settled: not flagged out of date, its header counting what it lists.
void checkFreshScanPage(TopicDetailScreen &page)
{
    // Used right after saving and again after a restart. The flag and the banner are both checked,
    // so neither the page's state nor what it shows may say out of date.
    QVERIFY2(!page.isStale() && !page.staleBanner(), "the new scan topic says it is out of date");
    // Its verses as the Topic Map counts them (confessional ones too), its studies apart.
    int verses = int(page.mergedScripture().confessional.size());
    int studies = 0;
    // A segment's count is optional, and one without a count adds nothing. With 4 confessional
    // verses and 30 on the Scripture tab the total is 34; the studies are kept out of it.
    for (TopicTabSegment *segment : page.tabs()->segments()) {
        if (segment->label() == QStringLiteral("Scripture"))
            verses += segment->count().value_or(0);
        if (segment->label() == QStringLiteral("Studies"))
            studies = segment->count().value_or(0);
    }
    // Without this, a page that lists nothing could agree with a header that counts nothing.
    QVERIFY(verses > 0);
    // The studies part is left out at zero and has its own singular: 34 verses with no study read
    // "34 verses", with one "34 verses · 1 study", with two "34 verses · 2 studies".
    QCOMPARE(page.hero()->countText(),
             QStringLiteral("%1 verses").arg(verses)
                 + (studies == 0   ? QString()
                    : studies == 1 ? QStringLiteral(" \u00b7 1 study")
                                   : QStringLiteral(" \u00b7 %1 studies").arg(studies)));
}

} // namespace

// Booted, signed up, Faith renamed "Faith & Trust" and its Scan with AI sheet
// open and ready; null when a step did not come.
TopicScanSheet *openFaithScan(Journey &journey, const QString &email)
{
    // The steps are plain conditions with early returns, because the QVERIFY macros return without
    // a value and can't be used in a function that returns a pointer. Callers check the result for
    // null.
    if (!journey.boot())
        return nullptr;
    MainWindow &window = journey.window();
    // Signing up follows the wait for the rail, as the window must be ready first. An empty text
    // from it means success.
    if (!QTest::qWaitFor([&journey] { return journey.scaffold() && journey.scaffold()->rail(); }, 30000)
        || !journey.signUp(email).isEmpty())
        return nullptr;
    BibleStudyStore &study = window.services()->bibleStudyStore();
    // The rename waits for the store and for the work that follows signing in, so that it is made
    // on settled data.
    if (!QTest::qWaitFor([&] { return study.isLoaded() && journey.signInWorkDone(); }, 30000))
        return nullptr;
    // Only the name changes; the id stays "faith". The result isn't read here: had the rename not
    // taken hold, the tile of the new name would not be found below and the function would return
    // null.
    runWithin(study.updateTopic(QStringLiteral("faith"), QStringLiteral("Faith & Trust")), std::chrono::seconds(10));
    if (!journey.clickRailEntry(QStringLiteral("Topics")).isEmpty())
        return nullptr;
    const auto faithTile = [&window] { return featuredTopicTile(window, QStringLiteral("Faith & Trust")); };
    if (!QTest::qWaitFor([&] { return faithTile() && scrollIntoViewOnWindow(window, faithTile()) && pagesSettledIn(window); },
                         20000)
        || !clickDrawn(window, faithTile()).isEmpty())
        return nullptr;
    const auto detail = [&window] { return shownWidgetOf<TopicDetailScreen>(window); };
    // The page is recognised by its id, which the rename left alone, while the tile before it was
    // found by the new name.
    if (!QTest::qWaitFor([&] {
            return detail() && detail()->topicId() == QStringLiteral("faith") && detail()->isLoaded() && pagesSettledIn(window);
        }, 20000)
        || !scrollIntoViewOnWindow(window, detail()->scanButton()) || !clickDrawn(window, detail()->scanButton()->face()).isEmpty())
        return nullptr;
    TopicScanSheet *sheet = nullptr;
    // The sheet is assigned inside the condition, and the checks after it run only when one was
    // found. An enabled Start button is what makes the sheet ready for the callers.
    const bool ready = QTest::qWaitFor([&] {
        return (sheet = window.findChild<TopicScanSheet *>()) && sheet->isVisible() && sheet->startButton()->isEnabled()
               && pagesSettledIn(window);
    }, 20000);
    // After a timeout the pointer may hold a sheet that was found but did not become ready, so it
    // is returned only on success.
    return ready ? sheet : nullptr;
}

// Faith renamed "Faith & Trust" by its user: its tile follows the name, and a
// whole-Bible scan on the local server finds the verses of either word. Saved,
// it makes "Faith & Trust (AI scan)", whose page opens fresh.
class TopicScanFaithJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scanFaith()
    {
        Journey::markPastFirstRun(journeyDataPath());
        // The server is kept, because the restart stage boots again on the same folder and expects
        // the saved topic there.
        Journey journey(journeyDataPath(), JourneyBackend::kept);
        local::LocalBackend &server = journey.backend().server();
        // The scan kinds are registered before the sheet is opened, so that the local server can
        // answer both the sheet's questions and the scan itself.
        local::registerTopicScanKinds(server, {});
        // The single hymn has the tradition "unknown" and no letters are seeded here. The sheet's
        // subtitles, its one chip and the summary's "Hymns 1" all follow from this.
        server.seedRows(QStringLiteral("hymn_catalog"),
                        Json::array({Json{{"id", "faith-is-the-victory"}, {"title", "Faith Is the Victory"},
                                          {"hymnal_short_code", "GH"}, {"hymnal_tradition", "unknown"}, {"kind", "hymn"},
                                          {"status", "approved"}}}));
        TopicScanSheet *const sheet = openFaithScan(journey, QStringLiteral("scanner@example.org"));
        QVERIFY(sheet);
        MainWindow &window = journey.window();
        const auto detail = [&window] { return shownWidgetOf<TopicDetailScreen>(window); };
        // The sheet takes the user's name for the topic, not the built-in one.
        QCOMPARE(sheet->nameField()->text(), QStringLiteral("Faith & Trust"));
        // The server's catalogues answered: no letters there, one hymn of an unknown tradition.
        QCOMPARE(sheet->corpusSubtitles(),
                 (QStringList{QStringLiteral("Whole Bible"),
                              QStringLiteral("The server offers no letters \u2014 nothing will be scanned"),
                              QStringLiteral("1 in scope")}));
        // One hymn of one tradition gives a single chip, whose label ends with the number of hymns
        // in it.
        QCOMPARE(sheet->hymnChips()->chips().size(), 1);
        QCOMPARE(sheet->hymnChips()->chips().constFirst()->label(), QStringLiteral("Unknown tradition \u00b7 1"));
        // Return in the name field starts the scan.
        JOURNEY_CLICK(window, sheet->nameField());
        pressKeyOnWindow(window, Qt::Key_Return);
        // The scan goes over the whole Bible, so it gets a longer limit than the other waits.
        // Settled pages are asked for too, as the summary's buttons are clicked next.
        QTRY_VERIFY_WITH_TIMEOUT(sheet->stage() == TopicScanSheet::Stage::summary && pagesSettledIn(window), 60000);
        // The number of verses isn't fixed here, just that there are some; the summary's counts
        // are printed if there are none.
        QVERIFY2(sheet->run().result.verses.size() > 0, qPrintable(sheet->summaryCounts().join(QStringLiteral(", "))));
        QVERIFY(sheet->summaryCounts().contains(QStringLiteral("Hymns 1")));
        QVERIFY(saveSettledShot(window, QStringLiteral("topic-scan-faith-1280x800.png")));

        JOURNEY_CLICK(window, sheet->saveButton());
        // The page the scan was started from may still be shown after saving, so a page with the
        // id "faith" is refused. The new topic's id isn't known beforehand, which is why its name
        // is compared, once the page is loaded and has a topic.
        const auto scanPage = [&]() -> TopicDetailScreen * {
            TopicDetailScreen *page = detail();
            return page && page->topicId() != QStringLiteral("faith") && page->isLoaded() && page->topic()
                           && page->topic()->name == kScanTopic && pagesSettledIn(window)
                       ? page
                       : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(scanPage(), 20000);
        checkFreshScanPage(*scanPage());
        QVERIFY(saveSettledShot(window, QStringLiteral("scan-topic-fresh-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("topic-scan-faith")));
    }
};

// The server gone once the sheet is ready: Start says at once that it was not
// reached, and the sheet stays to try again, rather than running every part
// into the same wall.
class TopicScanUnreachedJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The sheet has to be opened while the server still runs, since signing up and filling the
    // sheet need it. Stopping it just before Start puts the failure in the scan alone.
    void aScanWithTheServerGoneSaysSo()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        local::registerTopicScanKinds(journey.backend().server(), {});
        TopicScanSheet *const sheet = openFaithScan(journey, QStringLiteral("unreached@example.org"));
        QVERIFY(sheet);
        MainWindow &window = journey.window();
        // From here on requests find no server, while the sheet is already open with Start
        // enabled.
        journey.backend().server().stop();
        JOURNEY_CLICK(window, sheet->nameField());
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(window.findChild<SnackBar *>(), 20000);
        // The text is compared in full, so the user must be told that the account server was not
        // reached rather than shown a general failure.
        QCOMPARE(window.findChild<SnackBar *>()->message(),
                 QStringLiteral("Couldn't reach the account server for the topic scan. Check your connection and try again."));
        // The scan must not have passed to its summary, which would present a failed run as a
        // result.
        QVERIFY(sheet->stage() != TopicScanSheet::Stage::summary);
        // The reason stands clear of the sheet, whose Start the user presses to try again.
        SnackBar *reason = window.findChild<SnackBar *>();
        // The bar and the button have different parents, so both are mapped to the window before
        // they are compared.
        const QRect barDrawn(reason->mapTo(&window, QPoint(0, 0)), reason->size());
        const QRect startDrawn(sheet->startButton()->mapTo(&window, QPoint(0, 0)), sheet->startButton()->size());
        // A bar from y 40 to 90 leaves a button from 600 to 640 free; sharing a single pixel would
        // fail. The message prints both ranges.
        QVERIFY2(!barDrawn.intersects(startDrawn),
                 qPrintable(QStringLiteral("the snack bar at y %1-%2 covers Start at y %3-%4")
                                .arg(barDrawn.top()).arg(barDrawn.bottom()).arg(startDrawn.top()).arg(startDrawn.bottom())));
        QVERIFY(sheet->startButton()->isEnabled());
        // A push the stopped server cut off retries for a while; the journey ends once it has given up.
        QTRY_VERIFY_WITH_TIMEOUT(!SyncService::instance().isPushing(), 20000);
        QVERIFY(saveSettledShot(window, QStringLiteral("topic-scan-unreached-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("topic-scan-unreached")));
    }
};

// Started again on the same folder and server: the scan topic, found by the
// Topics search, still opens fresh.
class TopicScanFreshRestartJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stillFresh()
    {
        // Runs after the scan stage and needs what it left: the folder already carries the
        // first-run mark and the signed-in user, so neither step is repeated here.
        Journey journey(journeyDataPath(), JourneyBackend::kept);
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        BibleStudyStore &study = window.services()->bibleStudyStore();
        // The store must be loaded and the sign-in work done before the search, because the row
        // finder below reads the topics from the store.
        QTRY_VERIFY_WITH_TIMEOUT(study.isLoaded() && journey.signInWorkDone(), 30000);
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Topics")));
        TopicsScreen *topics = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((topics = shownWidgetOf<TopicsScreen>(window)) && pagesSettledIn(window), 20000);
        JOURNEY_CLICK(window, topics->searchBar()->field());
        typeOnWindow(window, QStringLiteral("AI scan"));
        // A row is matched to its topic through the id, and the name is then read from the store.
        // Null while the search result isn't there yet, so it can be polled.
        const auto row = [&]() -> QWidget * {
            for (TopicListRow *candidate : topics->rows())
                if (candidate->isVisible())
                    for (const Topic &topic : study.topics())
                        if (topic.id == candidate->topicId() && topic.name == kScanTopic)
                            return candidate;
            return nullptr;
        };
        // The busy check comes first: until the search is applied, the rows may still be those of
        // the list without it.
        QTRY_VERIFY_WITH_TIMEOUT(!topics->searchBar()->isBusy() && row() && scrollIntoViewOnWindow(window, row())
                                     && pagesSettledIn(window),
                                 20000);
        JOURNEY_CLICK_FOUND(window, row);
        TopicDetailScreen *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<TopicDetailScreen>(window)) && page->isLoaded() && page->topic()
                                     && page->topic()->name == kScanTopic && pagesSettledIn(window),
                                 20000);
        // The same checks as right after saving: a flag that went wrong when the topic was stored
        // and read back would show here.
        checkFreshScanPage(*page);
        QVERIFY(saveSettledShot(window, QStringLiteral("scan-topic-fresh-after-restart-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("topic-scan-fresh-restart")));
    }
};

namespace {

// The rename stage types towards this name, and the restart stage opens the tile by it, so both
// must use the same text.
const QString kRenamed = QStringLiteral("Faith & Trust");

// The name the server holds for the user's topic, or empty.
QString serverTopicName(local::LocalBackend &server, const QString &topicId)
{
    // Reads the server's own table, past the program, so it shows what was really pushed. A row
    // marked as deleted does not count.
    const QList<local::SqlRow> rows = server.database().query(
        QStringLiteral("SELECT name FROM user_topics WHERE id = ? AND deleted_at IS NULL"), {topicId});
    // The column comes as a variant. No row, or a value that is not text such as NULL, both give
    // an empty string, so callers can poll this until the name arrives.
    return rows.isEmpty() || !std::holds_alternative<QString>(rows.first().value(0)) ? QString()
                                                                                       : std::get<QString>(rows.first().value(0));
}

// From the Topics page, the tile of that name opened; its page once loaded, or none.
TopicDetailScreen *openTopicTile(Journey &journey, const QString &name)
{
    // Each failing step records its own reason with qFail before returning null, since a QVERIFY
    // can't be used in a function that returns a pointer. A caller that gets null has the failure
    // recorded already.
    MainWindow &window = journey.window();
    const QString toTopics = journey.clickRailEntry(QStringLiteral("Topics"));
    if (!toTopics.isEmpty()) {
        QTest::qFail(qPrintable(toTopics), __FILE__, __LINE__);
        return nullptr;
    }
    // The name is copied into the finder, the window is taken by reference. The finder serves both
    // the wait and the click, so a tile rebuilt between the two is found again.
    const auto tile = [&window, name] { return featuredTopicTile(window, name); };
    if (!QTest::qWaitFor([&] { return tile() && scrollIntoViewOnWindow(window, tile()) && pagesSettledIn(window); }, 20000)) {
        QTest::qFail(qPrintable(QStringLiteral("no settled tile \"%1\" on the Topics page").arg(name)), __FILE__, __LINE__);
        return nullptr;
    }
    // An empty text means that the click was made; otherwise it holds the reason, which becomes
    // the failure's message.
    if (const QString why = clickDrawnFound(window, tile); !why.isEmpty()) {
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        return nullptr;
    }
    TopicDetailScreen *detail = nullptr;
    // The page is accepted once loaded, whichever topic it shows, so callers that care compare the
    // id themselves.
    if (!QTest::qWaitFor([&] { return (detail = shownWidgetOf<TopicDetailScreen>(window)) && detail->isLoaded() && pagesSettledIn(window); },
                         20000)) {
        QTest::qFail("the topic's page did not load", __FILE__, __LINE__);
        return nullptr;
    }
    return detail;
}

} // namespace

// A signed-in user renames the built-in Faith "Faith & Trust" in its Edit
// Topic dialog: the tile follows, and the server is sent the new name.
class TopicRenameJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void renamed()
    {
        Journey::markPastFirstRun(journeyDataPath());
        // Kept for the restart stage, which checks that both the folder and the server still hold
        // the new name.
        Journey journey(journeyDataPath(), JourneyBackend::kept);
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        JOURNEY_CHECK(journey.signUp(QStringLiteral("renamer@example.org")));
        BibleStudyStore &study = window.services()->bibleStudyStore();
        // Waiting for the sign-in work keeps its merge apart from the edit, so the name checked
        // later comes from the dialog.
        QTRY_VERIFY_WITH_TIMEOUT(study.isLoaded() && journey.signInWorkDone(), 30000);

        TopicDetailScreen *detail = openTopicTile(journey, QStringLiteral("Faith"));
        // The reason was recorded where it arose, so the test just stops here.
        if (!detail)
            return;
        QCOMPARE(detail->topicId(), QStringLiteral("faith"));
        // The edit button is looked up when it is clicked, as the page's header may have been
        // built again since the page opened.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            auto *shown = shownWidgetOf<TopicDetailScreen>(window);
            return shown && shown->hero() ? shown->hero()->editButton() : nullptr;
        });
        TopicEditPanel *panel = nullptr;
        // The field must be drawn at rest, or the click could aim at where it was while the dialog
        // was still moving.
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<TopicEditPanel>(window)) && drawnAtRest(panel->nameField()), 10000);
        JOURNEY_CLICK(window, panel->nameField());
        // The click can leave the cursor anywhere in the text. End moves it behind "Faith", so
        // typing " & Trust" gives "Faith & Trust".
        pressKeyOnWindow(window, Qt::Key_End);
        typeOnWindow(window, QStringLiteral(" & Trust"));
        QCOMPARE(panel->nameField()->text(), kRenamed);
        // Return in the name field saves the edit.
        pressKeyOnWindow(window, Qt::Key_Return);
        // The dialog being gone shows that Return was taken; whether the name was saved is checked
        // next, in the store and then on the server.
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<TopicEditPanel>(window), 10000);
        // Finds the topic by its id, which the rename must not change. An empty name means that no
        // topic has that id.
        const auto faith = [&study] {
            for (const Topic &topic : study.topics())
                if (topic.id == QStringLiteral("faith"))
                    return topic.name;
            return QString();
        };
        QTRY_COMPARE(faith(), kRenamed);
        // The push carries the new name to the server.
        QTRY_COMPARE_WITH_TIMEOUT(serverTopicName(journey.backend().server(), QStringLiteral("faith")), kRenamed, 20000);
        // Opening the tile by its new name shows that the Topics page follows the store as well.
        QVERIFY(openTopicTile(journey, kRenamed));
        QVERIFY(journey.saveScreen(QStringLiteral("topic-rename")));
    }
};

// The program quit and started again on the same folder, still signed in,
// over the same server: the tile, the topic page and the store keep the new name.
class TopicRenameRestartJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keptAfterRestart()
    {
        // Neither the first-run mark nor a sign-up is repeated: both must come from the folder
        // that the rename stage left.
        Journey journey(journeyDataPath(), JourneyBackend::kept);
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        // A session without a new sign-up shows that the program restored it from the folder. It
        // is awaited before the sign-in work, which belongs to it.
        QTRY_VERIFY_WITH_TIMEOUT(window.services()->authStore().session().has_value(), 20000);
        BibleStudyStore &study = window.services()->bibleStudyStore();
        // The pull at start has been merged.
        QTRY_VERIFY_WITH_TIMEOUT(study.isLoaded() && journey.signInWorkDone(), 30000);
        // Opened after the pull was merged, so an old name coming back from the server would
        // already have replaced the new one.
        TopicDetailScreen *detail = openTopicTile(journey, kRenamed);
        if (!detail)
            return;
        // The renamed tile must lead to the same topic, not to a copy under another id.
        QCOMPARE(detail->topicId(), QStringLiteral("faith"));
        QVERIFY(!featuredTopicTile(window, QStringLiteral("Faith")));
        // The server is asked again after the restart, since a push at start could have
        // overwritten the name there.
        QCOMPARE(serverTopicName(journey.backend().server(), QStringLiteral("faith")), kRenamed);
        QVERIFY(saveSettledShot(window, QStringLiteral("topic-renamed-after-restart-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("topic-rename-survives-restart")));
    }
};

// The names given here are the ones the registrations below list, so a change in one place has to
// be made in the other.
LECTORIO_JOURNEY_STAGE("topics", TopicsJourney)
LECTORIO_JOURNEY_STAGE("topics-below-the-fold", TopicsBelowTheFoldJourney)
LECTORIO_JOURNEY_STAGE("topics-own-and-browse", TopicsOwnAndBrowseJourney)
LECTORIO_JOURNEY_STAGE("topic-hymns", TopicHymnsJourney)
LECTORIO_JOURNEY_STAGE("topic-scan-faith", TopicScanFaithJourney)
LECTORIO_JOURNEY_STAGE("topic-scan-unreached", TopicScanUnreachedJourney)
LECTORIO_JOURNEY_STAGE("topic-scan-fresh-restart", TopicScanFreshRestartJourney)
LECTORIO_JOURNEY_STAGE("topic-rename", TopicRenameJourney)
LECTORIO_JOURNEY_STAGE("topic-rename-restart", TopicRenameRestartJourney)
namespace {
// These constants are there for their initializers, which register the journeys while the program
// starts. Most journeys have a single stage of the same name.
const bool kTopicsJourney = registerJourney("topics", {QStringLiteral("topics")});
const bool kTopicScanUnreachedJourney = registerJourney("topic-scan-unreached", {QStringLiteral("topic-scan-unreached")});
const bool kTopicsBelowTheFoldJourney =
    registerJourney("topics-below-the-fold", {QStringLiteral("topics-below-the-fold")});
const bool kTopicsOwnAndBrowseJourney =
    registerJourney("topics-own-and-browse", {QStringLiteral("topics-own-and-browse")});
const bool kTopicHymnsJourney = registerJourney("topic-hymns", {QStringLiteral("topic-hymns")});
// The stages are listed in the order they depend on: the scan saves the topic that the restart
// stage then searches for.
const bool kTopicScanFaithJourney = registerJourney(
    "topic-scan-faith", {QStringLiteral("topic-scan-faith"), QStringLiteral("topic-scan-fresh-restart")});
// The journey has a name of its own, apart from its stages. The rename comes first, as the second
// stage checks what it left behind.
const bool kTopicRenameJourney = registerJourney("topic-rename-survives-restart",
                                                 {QStringLiteral("topic-rename"), QStringLiteral("topic-rename-restart")});
}
#include "topics_journey_test.moc"
