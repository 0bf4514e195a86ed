/*
 * Exercises the topic map on three levels: single panel widgets built from small hand-made data,
 * the tooltip, info card and search on a six-topic sample cloud, and the whole desktop map on the
 * loaded topic cloud. The widget tests read back the texts, counts and callbacks that a widget
 * derives from its input. The desktop tests drive the map through its controller, buttons and
 * chips, then check that selection, history, panel and router location agree. Loading tasks run
 * under a time limit, and state that settles through the event loop is polled with the QTRY
 * macros.
 */
#include "services/study/bible_study_store.h"
#include "features/topic_orbit/application/topic_cloud_provider.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"
#include "features/topics/application/topic_cloud_text.h"
#include "features/topics/application/topic_map_panel_data.h"
#include "features/topics/presentation/widgets/map/topic_cloud_link_chip.h"
#include "features/topics/presentation/widgets/map/topics_map_canon.h"
#include "features/topics/presentation/widgets/map/topics_map_desktop.h"
#include "features/topics/presentation/widgets/map/topics_map_info_button.h"
#include "features/topics/presentation/widgets/map/topics_map_info_card.h"
#include "features/topics/presentation/widgets/map/topics_map_panel.h"
#include "features/topics/presentation/widgets/map/topics_map_panel_parts.h"
#include "features/topics/presentation/widgets/map/topics_map_search.h"
#include "features/topics/presentation/widgets/map/topics_map_stage.h"
#include "features/topics/presentation/widgets/map/topics_map_tooltip.h"
#include "features/topic_orbit/orbit_card_rig.h"
#include "services/topics/topic_associations_service.h"
#include "support/manual_frame_clock.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "support/topic_cloud_samples.h"
#include "utils/frame_ticker.h"

#include <QEnterEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

TopicCloudPtr sixTopicMapCloud() { return TopicCloud::fromJson(sixTopicCloudJson(), topicCloudNamesFor(sixTopicIds())); }

// Ids count from 0 and names from 1, so books(66) runs from "b0" / "Book 1" to "b65" / "Book 66".
// Expected texts below are therefore always one higher than the id or cell index.
QList<std::pair<QString, QString>> books(int count)
{
    QList<std::pair<QString, QString>> list;
    for (int i = 0; i < count; ++i)
        list.append({QStringLiteral("b%1").arg(i), QStringLiteral("Book %1").arg(i + 1)});
    return list;
}

// The first number is the verse count, the second how many of those verses are cited; id and name
// are fixed because the grounding figures don't depend on them.
TopicCloudNode node(int n, int g) { return {.id = "t", .name = "T", .verseCount = n, .citedCount = g}; }

} // namespace

class TopicsMapPanelPartsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With a null data pointer the counts come from the cloud node alone: no confession figure is
    // known, 10 are cited, and 40 - 10 = 30 remain as AI-tagged. A zero count keeps its key text
    // but gets no segment, hence three texts and two segments.
    void withoutDataTheGroundingComesFromTheCloud()
    {
        const TopicCloudNode forty = node(40, 10);
        TopicsMapGrounded grounded(forty, nullptr);
        QCOMPARE(grounded.keyTexts(),
                 (QStringList{"0 confession proof-texts", "10 cited by theologians", "30 AI-tagged only"}));
        QCOMPARE(grounded.segmentCount(), 2);
        // The subtraction would give 5 - 9 = -4 here; the count must stop at 0 instead of going
        // negative.
        const TopicCloudNode over = node(5, 9); // more cited than verses
        QCOMPARE(TopicsMapGroundedCounts::of(over, nullptr).aiTagged, 0);
        // Once panel data is present it replaces the node's figures completely: the node still
        // says 40 and 10, yet 3, 1,234 and 0 are shown. This time the AI-tagged part is the empty
        // one, so two segments remain again.
        const TopicMapPanelData data{.confessionalCount = 3, .citationCount = 1234, .otherCount = 0};
        TopicsMapGrounded loaded(forty, &data);
        QCOMPARE(loaded.keyTexts(),
                 (QStringList{"3 confession proof-texts", "1,234 cited by theologians", "0 AI-tagged only"}));
        QCOMPARE(loaded.segmentCount(), 2);
    }

    // Qt Test pairs this table with the function of the same name without the "_data" suffix and
    // runs that function once for each row.
    void swatchesReadTheStudyColourElseTheTopicColour_data()
    {
        QTest::addColumn<std::optional<QString>>("colour");
        QTest::addColumn<QColor>("shown");
        const QColor topic(0x34, 0xC4, 0x6B);
        QTest::newRow("none") << std::optional<QString>() << topic;
        QTest::newRow("hex") << std::optional<QString>("#1E88E5") << QColor(0x1E, 0x88, 0xE5);
        // With eight digits the first pair is the alpha, so 80 is dropped and 1E88E5 remains,
        // giving the same colour as the six-digit row.
        QTest::newRow("alpha digits ignored") << std::optional<QString>("#801E88E5") << QColor(0x1E, 0x88, 0xE5);
        // Text that can't be read as a colour, like the empty text in the next row, falls back to
        // the topic colour instead of yielding an invalid QColor.
        QTest::newRow("not hexadecimal") << std::optional<QString>("#ZZTOP1") << topic;
        QTest::newRow("empty") << std::optional<QString>("") << topic;
    }

    void swatchesReadTheStudyColourElseTheTopicColour()
    {
        QFETCH(std::optional<QString>, colour);
        QTEST(topicsMapSwatch(colour), "shown");
    }

    void theFooterDimsWhatCannotBeDone()
    {
        int backs = 0;
        // Back does have a callback here and is off only because canGoBack is false; next and open
        // are off because nothing was supplied for them. Without a next name the label is the bare
        // "Next".
        TopicsMapPanelFooter none({.canGoBack = false, .onBack = [&] { ++backs; }});
        QCOMPARE(none.nextButton()->label(), QString("Next"));
        QVERIFY(!none.nextButton()->isOn());
        QVERIFY(!none.backButton()->isOn());
        QVERIFY(!none.openButton()->isOn());
        QTest::mouseClick(none.backButton(), Qt::LeftButton);
        QCOMPARE(backs, 0);

        int nexts = 0, opens = 0;
        // The back counter is still 0 after the click on the disabled button, so one click on each
        // enabled button must leave all three counters at exactly 1.
        TopicsMapPanelFooter all({.canGoBack = true,
                                  .nextName = QString("Grace"),
                                  .onBack = [&] { ++backs; },
                                  .onNext = [&] { ++nexts; },
                                  .onOpen = [&] { ++opens; }});
        all.resize(400, 60);
        all.show();
        QVERIFY(QTest::qWaitForWindowExposed(&all));
        QCOMPARE(all.nextButton()->label(), QString("Next: Grace"));
        for (TopicsMapFootButton *button : {all.backButton(), all.nextButton(), all.openButton()}) {
            QVERIFY(button->isOn());
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(std::tuple(backs, nexts, opens), std::tuple(1, 1, 1));
    }

    void keyVersesOpenTheReaderAlsoWithoutText()
    {
        QList<TopicVerseRef> opened;
        // The second verse has no text on purpose: its block must show a prompt in place of the
        // text and still open the reader. Its citation also shows the book id "1-john" turned into
        // the readable "1 John".
        const QList<TopicMapKeyVerse> verses{
            {.ref = {.bookId = "romans", .chapter = 3, .verse = 28, .confessionCount = 2},
             .text = "Therefore we conclude that a man is justified by faith.",
             .confessional = true},
            {.ref = {.bookId = "1-john", .chapter = 1, .verse = 9, .authorCount = 1}, .text = "", .confessional = false}};
        TopicsMapKeyVerses list(verses, [&](const TopicVerseRef &ref) { opened.append(ref); });
        list.resize(380, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.blocks().size(), 2);
        QCOMPARE(list.blocks()[1]->shownText(), QString("Open in the reader."));
        QCOMPARE(list.blocks()[1]->accessibleName(), QString("Read 1 John 1:9"));
        // The blocks are clicked in reverse order, so the recorded list proves that each block
        // passes on its own reference and not simply the next one in the list.
        QTest::mouseClick(list.blocks()[1], Qt::LeftButton);
        QTest::mouseClick(list.blocks()[0], Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(opened, (QList<TopicVerseRef>{verses[1].ref, verses[0].ref}));
    }

    void theStripCountsTheTopics()
    {
        QCOMPARE(TopicsMapPanelStrip(1500).countText(), QString("1,500 TOPICS"));
        QCOMPARE(TopicsMapPanelStrip(6).countText(), QString("6 TOPICS"));
    }

    // The first 39 books form the Old Testament and whatever follows the New: 66 books split into
    // 39 + 27, while 30 books all land in the first group. The readout ranks books by falling
    // count, not by canon order or by the order of the hash.
    void theCanonSplitsItsCellsAndNamesTheBusiestBooks()
    {
        QHash<QString, int> counts{{"b3", 9}, {"b0", 12}, {"b45", 7}};
        TopicsMapCanon canon(books(66), counts);
        QCOMPARE(canon.oldTestamentCells(), 39);
        QCOMPARE(canon.newTestamentCells(), 27);
        QCOMPARE(canon.readoutText(), QString("Most in Book 1 12 · Book 4 9 · Book 46 7"));
        QCOMPARE(canon.cells()[3]->accessibleName(), QString("Book 4: 9 verses"));
        QCOMPARE(canon.cells()[5]->accessibleName(), QString("Book 6: no verses"));

        // A missing hash and an empty one mean different things: nullopt says the counts are still
        // being worked out, an empty hash says they are known and there are none.
        TopicsMapCanon thirty(books(30), std::nullopt);
        QCOMPARE(thirty.oldTestamentCells(), 30);
        QCOMPARE(thirty.newTestamentCells(), 0);
        QCOMPARE(thirty.readoutText(), QString("Counting its verses…"));
        QCOMPARE(TopicsMapCanon(books(5), QHash<QString, int>{}).readoutText(), QString("No verses linked yet."));
    }

    void hoveringABookReadsItsCount()
    {
        QWidget host;
        // The host owns the canon through the parent link, so the bare pointer needs no delete.
        auto *canon = new TopicsMapCanon(books(66), QHash<QString, int>{{"b1", 1}, {"b2", 1234}}, &host);
        canon->setGeometry(0, 0, 400, 80);
        host.resize(400, 80);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QWidget *one = canon->cells()[1];
        // The move is sent to the native window, not the cell, so the cell's centre must first be
        // mapped to host coordinates. The hover then arrives through the event loop, which is why
        // the next check polls.
        QTest::mouseMove(host.windowHandle(), one->mapTo(&host, one->rect().center()));
        QTRY_COMPARE(canon->hovered(), std::optional(1));
        QCOMPARE(canon->readoutText(), QString("Book 2 · 1 verse linked"));
        QWidget *many = canon->cells()[2];
        QTest::mouseMove(host.windowHandle(), many->mapTo(&host, many->rect().center()));
        QTRY_COMPARE(canon->hovered(), std::optional(2));
        QCOMPARE(canon->readoutText(), QString("Book 3 · 1,234 verses linked"));
        // Index 40 lies past the 39 Old Testament cells, so this also covers hovering in the
        // second group. "b40" has no entry in the hash, which reads as no verses and not as an
        // error.
        QWidget *empty = canon->cells()[40];
        QTest::mouseMove(host.windowHandle(), empty->mapTo(&host, empty->rect().center()));
        QTRY_COMPARE(canon->hovered(), std::optional(40));
        QCOMPARE(canon->readoutText(), QString("Book 41 · no verses linked"));
    }

    void theTooltipFollowsTheHoverAndLetsThePointerThrough()
    {
        const TopicCloudPtr cloud = sixTopicMapCloud();
        QWidget stage;
        stage.resize(600, 400);
        TopicsMapHoverHolder hover;
        auto *tooltip = new TopicsMapTooltip(cloud, hover, &stage);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        // Without this attribute the tooltip could take the mouse events meant for the stage
        // beneath it and so disturb the very hover that shows it.
        QVERIFY(tooltip->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!tooltip->isVisible());
        tooltip->setSelected(cloud->byId("justification"));
        // The hovered topic is also the selected one, so the third line says "Selected"; a topic
        // can't share verses with itself. For any other hovered neighbour that line gives the
        // shared verses, as the next hover on faith shows.
        hover.set(TopicsMapHover{cloud->byId("justification"), QPointF(100, 100)});
        QVERIFY(tooltip->isVisible());
        const TopicCloudNode &justification = *cloud->byId("justification");
        QCOMPARE(tooltip->lines(),
                 (QStringList{"Justification",
                              QStringLiteral("%1 verses · %2% cited by theologians")
                                  .arg(justification.verseCount)
                                  .arg(topicsCloudCitedPercent(justification)),
                              "Selected"}));
        hover.set(TopicsMapHover{cloud->byId("faith"), QPointF(595, 100)});
        QCOMPARE(tooltip->lines()[2], QString("Shares 40 verses with Justification, 30 of them cited by theologians"));
        // 5 px from the right edge the box sits left of the pointer, inside the stage.
        const QRect box = tooltip->geometry().adjusted(6, 6, -6, -6);
        QVERIFY2(box.right() < 595 && box.left() >= 8, qPrintable(QString::number(box.left())));
        hover.set(std::nullopt);
        QVERIFY(!tooltip->isVisible());
    }

    void theInfoCardGivesTheCloudsFigures()
    {
        const TopicCloudPtr cloud = sixTopicMapCloud();
        int closes = 0;
        // The card only reports the click through its callback; closing it is left to the owner,
        // so the test counts calls and doesn't expect the card to vanish.
        TopicsMapInfoCard card(*cloud, [&] { ++closes; });
        QCOMPARE(card.figures(), (QStringList{QStringLiteral("%1 topics with at least one connection").arg(cloud->nodes().size()),
                                              QStringLiteral("%1 connections drawn").arg(cloud->edges().size()),
                                              QStringLiteral("%1 verses in the topic backbone").arg(cloud->verses())}));
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QTest::mouseClick(card.closeButton(), Qt::LeftButton);
        QCOMPARE(closes, 1);
    }

    void searchListsMatchesAndEnterPicksTheFirst()
    {
        const TopicCloudPtr cloud = sixTopicMapCloud();
        QStringList chosen;
        QWidget host;
        host.resize(500, 500);
        auto *search = new TopicsMapSearch(cloud, [&](const QString &id) { chosen.append(id); }, &host);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        search->field()->setFocus();
        QTest::keyClicks(search->field(), "o");
        QVERIFY(search->resultsOpen());
        QStringList ids;
        // Each row carries its topic id as object name, which lets the test compare ids without
        // depending on how a row is painted.
        for (QWidget *row : search->rows())
            ids.append(row->objectName());
        QCOMPARE(ids, (QStringList{"hope", "justification", "love", "works"})); // none starts with "o"; by verses
        for (QWidget *row : search->rows())
            QVERIFY(row->isVisible() && row->height() > 0);
        // Being visible isn't enough, since a parent that is too low would clip the rows. The
        // search widget itself has to grow by at least 36 px for each of the four rows.
        QVERIFY(search->height() >= TopicsMapSearch::fieldHeight + 4 * 36); // the drop-down shows all four
        // The keys are added to the "o" already in the field, so the query becomes "ozz". The
        // no-match message takes up a visible row, so the list isn't just left blank.
        QTest::keyClicks(search->field(), "zz");
        QCOMPARE(search->emptyText(), QString("No topic on the map matches “ozz”."));
        QVERIFY(search->rows().first()->isVisible());
        search->field()->clear();
        QTest::keyClicks(search->field(), "h");
        // Picking a topic with Return reports its id once, empties the field and closes the list.
        // Dismissing, tested further down, only closes the list and keeps the typed text.
        QTest::keyClick(search->field(), Qt::Key_Return);
        QCOMPARE(chosen, QStringList{"hope"});
        QVERIFY(search->field()->text().isEmpty());
        QVERIFY(!search->resultsOpen());
        search->field()->setFocus();
        QTest::keyClicks(search->field(), "fa");
        QVERIFY(search->resultsOpen());
        search->dismiss(); // a click elsewhere
        QVERIFY(!search->resultsOpen());
        QCOMPARE(search->field()->text(), QString("fa"));
    }
};

// These tests share the process-wide associations service, so whatever one of them sets there must
// be undone before the next runs.
class TopicsMapDesktopTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this slot after every test function, also after a failed one, so the counts
    // planted in the singleton can't leak into a later test.
    void cleanup() { TopicAssociationsService::instance().resetForTesting(); }

    void panelDataReadsKeyVersesAndTags()
    {
        TopicAssociationsService &associations = TopicAssociationsService::instance();
        // The letter and hymn counts differ, 1 and 2, so swapping the two in the loaded data would
        // be noticed.
        associations.letterCounts = QHash<QString, int>{{"faith", 1}};
        associations.hymnCounts = QHash<QString, int>{{"faith", 2}};
        associations.letterTopicIds = QHash<QString, QStringList>{};
        associations.hymnTopicIds = QHash<QString, QStringList>{};
        const TopicMapPanelData faith = runWithin(loadTopicMapPanelData("faith"), 30s);
        QCOMPARE(std::pair(faith.letterCount, faith.hymnCount), std::pair(1, 2));
        QVERIFY(faith.confessionalCount + faith.citationCount + faith.otherCount > 0);
        // The same verses are counted in two ways, by book and by kind of grounding. Both sums
        // must agree, so a verse that is counted twice or dropped on one side shows up here.
        int perBook = 0;
        for (const int count : faith.versesByBook)
            perBook += count;
        QCOMPARE(perBook, faith.confessionalCount + faith.citationCount + faith.otherCount);
        QCOMPARE(faith.keyVerses.size(), 3);
        for (const TopicMapKeyVerse &verse : faith.keyVerses)
            QVERIFY2(!verse.text.isEmpty() && !verse.text.contains('\\'), qPrintable(verse.ref.citation()));

        // An id that doesn't exist is no error: the task still finishes and yields zero counts and
        // empty lists.
        const TopicMapPanelData unknown = runWithin(loadTopicMapPanelData("no-such-topic"), 30s);
        QCOMPARE(std::pair(unknown.letterCount, unknown.hymnCount), std::pair(0, 0));
        QVERIFY(unknown.keyVerses.isEmpty());
        QVERIFY(unknown.versesByBook.isEmpty());
    }

    void theMapOpensOnJustificationAndWalksItsHistory()
    {
        TempPreferences prefs;
        BibleStudyStore study; // with the built-in topics
        // The push target does nothing, so snapshots handed to it go nowhere. It is set before the
        // store is initialised, so it is already in place when the store starts up.
        study.setPushTarget([](BibleStudySnapshot, QString) {});
        runWithin(BibleStudyStoreLifecycle::initialize(&study), 10s);
        // Holds the store by reference and owns the router. The store is declared earlier and so
        // outlives this struct, as the reference requires.
        struct {
            BibleStudyStore &study;
            std::unique_ptr<Router> router = orbitCardRouter();
        } rig{study};
        const TopicCloudPtr cloud = runWithin(topicCloudProvider(rig.study).get(), 30s);
        QVERIFY(cloud->nodes().size() > 100);
        QWidget host;
        host.resize(1280, 900);
        auto *column = new QVBoxLayout(&host);
        auto *map = new TopicsMapDesktop(*rig.router, rig.study, cloud, &host);
        column->addWidget(map);
        // The stretch takes up the spare height of the 900 px host, so the layout leaves the map
        // at its own 680 px.
        column->addStretch();
        // The map's height follows the window's, but not in proportion: 700, 900 and 2000 px give
        // 620, 680 and 880.
        QCOMPARE(TopicsMapDesktop::heightFor(900), 680);
        QCOMPARE(TopicsMapDesktop::heightFor(700), 620);
        QCOMPARE(TopicsMapDesktop::heightFor(2000), 880);
        ManualFrameClock frames;
        // Hooked up before the window is shown, so the view takes its frames from the manual clock
        // and not from real time.
        map->stage()->view()->frameTicker().useManualTicks(frames.clock());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(map->height(), 680);
        QCOMPARE(map->panel()->width(), TopicsMapPanel::panelWidth);
        // The opening selection may not be there yet when the window appears, so the null check
        // has to come before the id is read on each poll.
        QTRY_VERIFY_WITH_TIMEOUT(map->selected() && map->selected()->id == "justification", 10000);
        QCOMPARE(map->history().ids(), QStringList{"justification"});
        QVERIFY(map->panel()->texts().contains("Justification"));
        QVERIFY(!map->panel()->footer()->backButton()->isOn());
        QCOMPARE(map->panel()->strip()->countText(), topicCloudCount(qint64(cloud->nodes().size())) + " TOPICS");

        const QList<const TopicCloudNode *> around = cloud->neighboursOf(*cloud->byId("justification"));
        // Guards the three index accesses below; QVERIFY leaves the test function when it fails.
        QVERIFY(around.size() >= 3);
        const QString a = around[0]->id, b = around[1]->id, c = around[2]->id;
        for (const QString &id : {a, b, c})
            map->controller().focus(id);
        QCOMPARE(map->history().ids(), (QStringList{"justification", a, b, c}));
        QVERIFY(map->panel()->footer()->backButton()->isOn());
        // Going back removes the newest entry and selects the one before it: justification, a, b,
        // c becomes justification, a, b, with b selected.
        QTest::mouseClick(map->panel()->footer()->backButton(), Qt::LeftButton);
        QCOMPARE(map->selected()->id, b);
        QCOMPARE(map->history().ids(), (QStringList{"justification", a, b}));
        // Focusing the topic that is already selected must not add a second b, otherwise the next
        // step back would appear to do nothing.
        map->controller().focus(b);
        QCOMPARE(map->history().ids(), (QStringList{"justification", a, b}));

        // "Next" offers the first neighbour of the topic not yet visited.
        const std::optional<QString> next = map->nextId();
        QVERIFY(next);
        // A visited topic may be offered only when every linked topic of the selected one has been
        // visited; as long as one is new, the suggestion has to be new too.
        QVERIFY(!map->history().visited().contains(*next) ||
                std::all_of(map->selected()->links.cbegin(), map->selected()->links.cend(),
                            [&](const TopicCloudLink &l) { return map->history().visited().contains(l.targetId); }));
        QCOMPARE(map->panel()->footer()->nextButton()->label(), "Next: " + cloud->byId(*next)->name);
        QTest::mouseClick(map->panel()->footer()->nextButton(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(map->selected()->id, *next);

        // "All topics" pulls the cloud back; the panel and the history stay.
        const QStringList before = map->history().ids();
        map->controller().showAll();
        QVERIFY(!map->stage()->view()->focused());
        QCOMPARE(map->selected()->id, *next);
        QCOMPARE(map->history().ids(), before);
        QVERIFY(map->panel()->texts().contains(cloud->byId(*next)->name));

        // The panel's chips focus their topic and carry the visited mark.
        QVERIFY(!map->panel()->chips().isEmpty());
        TopicCloudLinkChip *chip = map->panel()->chips().first();
        // The target is copied out of the chip because it is still needed after the click below
        // has moved the panel to another topic.
        const QString chipTarget = chip->link().targetId;
        // While the pointer is over a chip its connection is spotlit in the cloud.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), chip->mapToGlobal(QPointF(2, 2)));
        // sendEvent delivers the event before it returns, so the spotlight can be compared at once
        // without polling, and the real pointer position plays no part.
        QCoreApplication::sendEvent(chip, &enter);
        QCOMPARE(map->stage()->view()->spotlight(), std::optional(chipTarget));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(chip, &leave);
        QCOMPARE(map->stage()->view()->spotlight(), std::nullopt);
        QTest::mouseClick(chip, Qt::LeftButton);
        QTRY_COMPARE(map->selected()->id, chipTarget);

        // A key verse opens the reader there, with a fresh flash each time.
        QTRY_VERIFY_WITH_TIMEOUT(map->panel()->keyVerses() && !map->panel()->keyVerses()->blocks().isEmpty(), 20000);
        const TopicMapKeyVerse first = map->panel()->data()->keyVerses.first();
        QTest::mouseClick(map->panel()->keyVerses()->blocks().first(), Qt::LeftButton, {}, QPoint(4, 4));
        // Only the start of the location is compared, because the part after the verse differs
        // from one opening to the next.
        QVERIFY2(rig.router->location().startsWith(QStringLiteral("/bible?book=%1&chapter=%2&verse=%3")
                                                       .arg(first.ref.bookId)
                                                       .arg(first.ref.chapter)
                                                       .arg(first.ref.verse)),
                 qPrintable(rig.router->location()));

        // Open topic goes to the topic's page.
        QTest::mouseClick(map->panel()->footer()->openButton(), Qt::LeftButton);
        QCOMPARE(rig.router->location(), "/topics/" + chipTarget);
    }

    void theInfoButtonOpensAndClosesTheCard()
    {
        OrbitCardRig rig;
        const TopicCloudPtr cloud = sixTopicMapCloud();
        TopicsMapDesktop map(*rig.router, rig.study, cloud);
        map.resize(1100, 700);
        map.show();
        QVERIFY(QTest::qWaitForWindowExposed(&map));
        QVERIFY(!map.stage()->infoCard());
        QTest::mouseClick(map.stage()->infoButton(), Qt::LeftButton);
        QVERIFY(map.infoOpen());
        QVERIFY(map.stage()->infoCard() && map.stage()->infoCard()->isVisible());
        QVERIFY(map.stage()->infoButton()->isOpen());
        const QRect card = map.stage()->infoCard()->geometry();
        QCOMPARE(card.top(), TopicsMapStage::infoCardTop);
        // QRect::right() is left + width - 1, so the 1 is added back to get the true edge, which
        // must sit one inset from the stage's right side.
        QCOMPARE(card.right() + 1, map.stage()->width() - TopicsMapStage::inset);
        QTest::mouseClick(map.stage()->infoCard()->closeButton(), Qt::LeftButton);
        QVERIFY(!map.infoOpen());
        // The open state changes with the click, but the card itself may go only once the event
        // loop has run, so its absence is polled.
        QTRY_VERIFY(!map.stage()->infoCard());
        QVERIFY(!map.stage()->infoButton()->isOpen());
    }
};

// Registers both classes with the test runner. The moc file has to be included here because the
// Q_OBJECT classes are defined in this source file, and it must come after them since the
// generated code needs their full definitions.
LECTORIO_TEST(TopicsMapPanelPartsTest)
LECTORIO_TEST(TopicsMapDesktopTest)
#include "topic_map_desktop_test.moc"
