// A topic's page from the real boot: "Topics" → a list row, over the built
// detail files and the local backend's letters and hymns tagged with topics.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/hymns/presentation/widgets/hymn_card_pieces.h"
#include "features/hymns/presentation/widgets/hymn_download_button.h"
#include "features/hymns/presentation/widgets/tab/hymn_list_card.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "services/study/bible_study_store.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "features/topics/presentation/screens/topic_detail_screen.h"
#include "features/topics/presentation/screens/topics_screen.h"
#include "features/topics/presentation/widgets/detail/topic_attestation_chart.h"
#include "features/topics/presentation/widgets/detail/topic_detail_hero.h"
#include "features/topics/presentation/widgets/detail/topic_historical_chart.h"
#include "features/topics/presentation/widgets/detail/topic_related_cards.h"
#include "features/topics/presentation/widgets/detail/topic_related_layout.h"
#include "features/topics/presentation/widgets/detail/topic_scripture_by_book.h"
#include "features/topics/presentation/widgets/detail/topic_scripture_section.h"
#include "features/topics/presentation/widgets/detail/topic_verse_chip.h"
#include "features/topics/presentation/widgets/topic_list_row.h"
#include "features/topics/presentation/widgets/topics_search_bar.h"
#include "shared/app/app_services.h"
#include "shared/navigation/page_stack.h"
#include "shared/navigation/router.h"
#include "services/hymns/hymn_data_service.h"
#include "services/session/supabase_service.h"
#include "services/topics/topic_associations_service.h"
#include "services/links/share_links.h"
#include "shared/state/nav_location_memory.h"
#include "shared/widgets/sheets/share_link.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "topics_boot_rig.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The year is passed as Json and not as a number so that a letter can have none: On Assurance
// passes nullptr, and its year_written is stored as null.
Json catalogueLetter(const std::string &id, const std::string &title, const std::string &author, Json year,
                     const std::string &tradition)
{
    return Json{{"id", id}, {"title", title}, {"author", author}, {"year_written", year}, {"tradition", tradition}};
}

// Ties one letter to one topic by their ids. The kind is "word", "definition" or null;
// calvin-farel is linked with a null kind and still counts among the topic's letters.
Json topicLink(const std::string &id, const std::string &letterId, const std::string &topic, Json kind)
{
    return Json{{"id", id}, {"letter_id", letterId}, {"topic_id", topic}, {"attestation_kind", kind}};
}

// Letters from the 2nd to the 16th century, one undated; word and definition kinds.
void seedJustificationLetters(local::LocalBackend &server)
{
    // Nine letters go into the catalogue but only eight are linked below. scan-only has no link,
    // so the topic page can show it only when a saved scan names it. Seven of the linked letters
    // have a year, from 110 to 1541, and puritan-undated has none. The counts and centuries in the
    // tests come from these rows, so a change here has to be carried over to them.
    const Json letters = Json::array({
        catalogueLetter("ignatius-smyrnaeans", "To the Smyrnaeans", "Ignatius of Antioch", 110, "Patristic"),
        catalogueLetter("augustine-simplician", "To Simplician", "Augustine of Hippo", 397, "Patristic"),
        catalogueLetter("augustine-spirit", "On the Spirit and the Letter", "Augustine of Hippo", 412, "Patristic"),
        catalogueLetter("luther-freedom", "On the Freedom of a Christian", "Martin Luther", 1520, "Lutheran"),
        catalogueLetter("luther-melanchthon", "To Philip Melanchthon", "Martin Luther", 1521, "Lutheran"),
        catalogueLetter("calvin-sadoleto", "Reply to Sadoleto", "John Calvin", 1539, "Reformed"),
        catalogueLetter("calvin-farel", "To William Farel", "John Calvin", 1541, "Reformed"),
        catalogueLetter("puritan-undated", "On Assurance", "A Puritan Pastor", nullptr, "Reformed"),
        catalogueLetter("scan-only", "Of Imputed Righteousness", "Thomas Cranmer", 1547, "Anglican"),
    });
    // seedManyGraceLetters fills the same two tables afterwards, and the tests expect both sets,
    // eight letters for justification and sixty for grace. The seeding therefore has to add rows
    // and keep those already there, and ids must not repeat between the two functions.
    server.seedRows(QStringLiteral("letters_catalog"), letters);
    server.seedRows(QStringLiteral("letter_topics"),
                    Json::array({topicLink("j1", "ignatius-smyrnaeans", "justification", "definition"),
                                 topicLink("j2", "augustine-simplician", "justification", "definition"),
                                 topicLink("j3", "augustine-spirit", "justification", "definition"),
                                 topicLink("j4", "luther-freedom", "justification", "word"),
                                 topicLink("j5", "luther-melanchthon", "justification", "word"),
                                 topicLink("j6", "calvin-sadoleto", "justification", "word"),
                                 topicLink("j7", "calvin-farel", "justification", nullptr),
                                 topicLink("j8", "puritan-undated", "justification", "word")}));
    // Neither hymn carries a status or an audio address, and the tests expect both to show as
    // cards that cannot be played.
    server.seedRows(QStringLiteral("hymn_catalog"),
                    Json::array({Json{{"id", "rock-of-ages"}, {"title", "Rock of Ages"}, {"author", "Augustus Toplady"},
                                      {"hymnal_short_code", "TH"}, {"hymnal_tradition", "Reformed"}, {"kind", "hymn"}},
                                 Json{{"id", "psalm-32"}, {"title", "Blessed Is the Man"}, {"author", "Isaac Watts"},
                                      {"hymnal_short_code", "PS"}, {"hymnal_tradition", "Reformed"}, {"kind", "psalm"}}}));
    // Only rock-of-ages is linked. psalm-32 stays in the catalogue without a topic, so that a scan
    // can bring it in as the second hymn.
    server.seedRows(QStringLiteral("hymn_topics"),
                    Json::array({Json{{"id", "h1"}, {"hymn_id", "rock-of-ages"}, {"topic_id", "justification"},
                                      {"attestation_kind", "word"}}}));
}

// Sixty dated letters tagged with grace.
void seedManyGraceLetters(local::LocalBackend &server)
{
    Json letters = Json::array();
    Json links = Json::array();
    // Sixty letters make two full pages of 25 and a short one of 10. The index gives each letter
    // its own id and year: letter 8 is "grace-letter-8" by "Author 1" from 1508, and being even it
    // is Lutheran.
    for (int i = 0; i < 60; ++i) {
        const std::string id = "grace-letter-" + std::to_string(i);
        letters.push_back(catalogueLetter(id, "Letter " + std::to_string(i), "Author " + std::to_string(i % 7), 1500 + i,
                                          i % 2 ? "Reformed" : "Lutheran"));
        // The link ids start with g, apart from the j ids of the justification links, because both
        // sets end up in one table.
        links.push_back(topicLink("g" + std::to_string(i), id, "grace", "word"));
    }
    server.seedRows(QStringLiteral("letters_catalog"), letters);
    server.seedRows(QStringLiteral("letter_topics"), links);
}

// What a test needs in place before a window boots. Tests create it outside the block that holds
// the window, so the backend and the directory are still there when the window is destroyed.
struct DetailBootData {
    DetailBootData()
    {
        // Both members exist by the time this body runs, since members are constructed before it.
        // They are destroyed in reverse order, the directory first and then the backend.
        prepareTopicsBoot(data);
        seedJustificationLetters(backend.server());
        seedManyGraceLetters(backend.server());
    }

    BootedBackend backend;
    QTemporaryDir data;
};

// Waits up to 20 seconds for the page of the given topic to be shown, loaded and hydrated. The
// shown widget is looked up again on each poll, because another page may be on top at first. The
// id is compared so that the page of a different topic is not taken for this one.
TopicDetailScreen *openedDetail(MainWindow &window, const QString &id)
{
    TopicDetailScreen *screen = nullptr;
    const bool opened = QTest::qWaitFor([&] {
        screen = shownWidgetOf<TopicDetailScreen>(window);
        return screen && screen->topicId() == id && screen->isLoaded() && screen->isHydrated();
    }, 20000);
    // After a timeout the pointer may still hold a page that is the wrong one or not ready, so
    // null is returned instead. Callers check for null before they use the result.
    return opened ? screen : nullptr;
}

// Waits for page changes to end and then handles the events still queued. QVERIFY returns only
// from the function it stands in: a timeout here marks the test as failed, but the calling test
// goes on with its next line.
void settle(MainWindow &window)
{
    QVERIFY(QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000));
    QCoreApplication::processEvents();
}

// Matches the label exactly and returns null when no tab has it. Most callers use the result
// directly, so a renamed tab has to be renamed in the tests as well.
TopicTabSegment *segmentNamed(TopicDetailScreen &screen, const QString &label)
{
    for (TopicTabSegment *segment : screen.tabs()->segments())
        if (segment->label() == label)
            return segment;
    return nullptr;
}

// Keeps the order of the grid and skips cards of other types, so it gives an empty list on a tab
// without letter cards.
QStringList letterCardIds(TopicDetailScreen &screen)
{
    QStringList ids;
    for (QWidget *card : screen.grid()->cards())
        if (auto *letter = qobject_cast<TopicLetterCard *>(card))
            ids.append(letter->letterId());
    return ids;
}

void scrollToEnd(TopicDetailScreen &screen)
{
    // Pending events are handled first so that a layout change still in the queue can update the
    // bar's maximum; otherwise the jump could stop at an old end. When the bar already stands at
    // its maximum, setValue changes nothing and emits no valueChanged.
    QScrollBar *bar = screen.scrollArea()->verticalScrollBar();
    QCoreApplication::processEvents();
    bar->setValue(bar->maximum());
}

// Builds a result for the topic justification, with Nahum 3:19 as its one verse and the letters
// and hymns of the caller. The definition is left empty here; the scan test replaces it and the
// name with the topic's own before saving.
TopicScanResult graceScan(qint64 scannedAt, QList<TopicScanContentMatch> letters, QList<TopicScanContentMatch> hymns)
{
    return TopicScanResult{.topicId = QStringLiteral("justification"),
                           .topicName = QStringLiteral("Justification"),
                           .definition = {},
                           .scopeLabel = QStringLiteral("Everything"),
                           .scannedAt = scannedAt,
                           .verses = {{.bookId = "nahum", .chapter = 3, .verse = 19}},
                           .letters = std::move(letters),
                           .hymns = std::move(hymns)};
}

// Names the one book that graceScan cites and marks letters and hymns as completely scanned, in
// step with the result it is saved with.
const TopicScanCoverage kFullCoverage{.bookIds = {QStringLiteral("nahum")}, .lettersComplete = true, .hymnsComplete = true};

} // namespace

// Each test boots the whole application against its own seeded backend and drives it through
// widgets and routes. They share one frame: the data first, then a block that owns the window,
// then releaseBootedWindow once that block has destroyed it. Pointers to pages, cards and stores
// are valid only inside the block.
class TopicDetailBootTest final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row. The singletons
    // live as long as the process, so without the resets a test could read what the previous
    // backend had served.
    void init()
    {
        SupabaseService::instance().resetForTesting();
        TopicAssociationsService::instance().resetForTesting();
        // The catalogue library is kept once built: each test's backend builds its own.
        HymnDataService::instance().resetForTesting();
        // The remembered location is process-wide too and would otherwise carry over from the test
        // before.
        NavLocationMemory::instance().clear();
    }

    // Follows one visit from the navigation rail to the topic, through its tabs, and on to the
    // insights page and the reader. The steps build on each other: the selected tab, the expanded
    // chips and the route are left as they are for the step that follows.
    void theTopicsListOpensATopicWithItsLettersChartAndScripture()
    {
        DetailBootData boot;
        {
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            DesktopRailItem *entry = topicsRailEntry(window);
            QVERIFY(entry);
            tap(entry);
            QTRY_VERIFY(shownWidgetOf<TopicsScreen>(window));
            TopicsScreen *topics = shownWidgetOf<TopicsScreen>(window);
            topics->searchBar()->field()->setText(QStringLiteral("Justification"));
            TopicListRow *row = nullptr;
            // The search runs again on each poll, since the list may still be filling or
            // filtering. The assignment inside the condition keeps the row that was found, and
            // null keeps the wait going.
            QTRY_VERIFY_WITH_TIMEOUT((row = [&]() -> TopicListRow * {
                                         for (TopicListRow *candidate : topics->rows())
                                             if (candidate->topicId() == QStringLiteral("justification"))
                                                 return candidate;
                                         return nullptr;
                                     }()),
                                     10000);
            // A row can exist before it can be clicked, so the test waits for the page change to
            // end and then for the row to be shown.
            QVERIFY(QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000));
            QTRY_VERIFY_WITH_TIMEOUT(isShown(row), 15000);
            tap(row);
            QTRY_COMPARE(app->router().location(), QStringLiteral("/topics/justification"));
            TopicDetailScreen *screen = openedDetail(window, QStringLiteral("justification"));
            QVERIFY(screen);
            // The hero counts the topic's verses as the Topic Map does, confessional ones among them,
            // where the Scripture tab counts those it lists by source.
            QCOMPARE(screen->hero()->countText(),
                     QStringLiteral("%1 verses").arg(segmentNamed(*screen, "Scripture")->count().value_or(-1) +
                                                     screen->mergedScripture().confessional.size()));
            // Without a confessional verse the count above would also hold if the hero left them
            // out, so the built data must have at least one for this topic.
            QVERIFY(!screen->mergedScripture().confessional.isEmpty());
            // Sharing copies the topic's link and offers to save it.
            tap(screen->hero()->shareButton());
            QCOMPARE(QGuiApplication::clipboard()->text(),
                     buildShareUrl(QStringLiteral("topics"), {{QStringLiteral("id"), QStringLiteral("justification")}}));
            QTRY_VERIFY(SnackBar::shownOver(screen) && SnackBar::shownOver(screen)->message() == kShareLinkCopied);
            // Closed here so that it does not lie over the page in the clicks and pictures that
            // follow.
            SnackBar::shownOver(screen)->dismiss();
            // No scan has been saved for this topic yet, so the button offers a first one, and
            // there is nothing that could be out of date.
            QCOMPARE(screen->scanButton()->subtitle(), TopicScanCtaButton::kFirstScan);
            QVERIFY(!screen->staleBanner());
            // Eight tagged letters, one hymn (a navigation card: no hymnal installed).
            QCOMPARE(segmentNamed(*screen, "Letters")->count().value_or(-1), 8);
            QCOMPARE(segmentNamed(*screen, "Hymns")->count().value_or(-1), 1);
            const int scriptureCount = segmentNamed(*screen, "Scripture")->count().value_or(-1);
            QVERIFY(scriptureCount > 0);
            // The tab counts the cited verses alone; the confessional ones are added only in the
            // hero.
            QCOMPARE(scriptureCount, int(screen->mergedScripture().cited.size()));
            TopicHistoricalChart *chart = screen->historicalChart();
            QVERIFY(chart && !chart->isEmpty());
            // The tile counts all eight linked letters, including the one without a year that the
            // chart cannot place.
            QCOMPARE(chart->tiles()[0].value, QStringLiteral("8"));
            // The span comes from the dated letters: 110 falls in the 2nd century and 1541 in the
            // 16th. scan-only, from 1547, has no link and plays no part here.
            QCOMPARE(chart->tiles()[3].value, QStringLiteral("2c\u201316c"));
            QCOMPARE(chart->undatedNote(), QStringLiteral("+ 1 undated letter not shown on chart"));
            // The linked letters have both kinds, three by definition and four by word, which
            // gives the chart something to split.
            QVERIFY(chart->hasSplit());
            QCOMPARE(chart->blocks().size(), 4);
            tap(chart->blocks()[0]->header());
            QVERIFY(chart->blocks()[0]->isExpanded());
            // The letter from the year 110, the earliest of the eight, comes first.
            QCOMPARE(letterCardIds(*screen).first(), QStringLiteral("ignatius-smyrnaeans"));
            settle(window);
            // The position of the tabs inside the scrolled content is also the scroll value that
            // brings them to the top of the view, as far as the bar's range allows.
            screen->scrollArea()->verticalScrollBar()->setValue(screen->tabs()->mapTo(screen->scrollArea()->widget(), QPoint()).y());
            QCoreApplication::processEvents();
            QVERIFY(saveSettledShot(window, QStringLiteral("topic-detail-letters-1280x800.png")));

            tap(segmentNamed(*screen, "Hymns"));
            QTRY_COMPARE(screen->selectedTab(), TopicRelatedTab::hymns);
            auto *hymn = qobject_cast<TopicHymnCard *>(screen->grid()->cards().first());
            QVERIFY(hymn && !hymn->isPlayable());
            // The chart belongs to the Letters tab and is gone on this one, so the chart pointer
            // taken above must not be used from here on.
            QVERIFY(!screen->historicalChart());

            tap(segmentNamed(*screen, "Scripture"));
            QTRY_VERIFY(screen->scriptureSection());
            TopicScriptureSection *section = screen->scriptureSection();
            QVERIFY(section->toggle());
            // At first only the collapsed number of chips is built, with a single button for the
            // rest. Pressing it below has to bring the chips to the full count of the tab, so the
            // topic needs more verses than kCollapsedChips.
            QCOMPARE(section->chips().size(), TopicScriptureSection::kCollapsedChips);
            QCOMPARE(section->moreButtons().size(), 1);
            QVERIFY(screen->quizButton()->isVisibleTo(screen));
            settle(window);
            QVERIFY(saveSettledShot(window, QStringLiteral("topic-detail-justification-1280x800.png")));
            tap(section->moreButtons().first());
            QTRY_COMPARE(section->chips().size(), scriptureCount);

            // The toggle is one widget with several options, so the click is aimed at the centre
            // of the rectangle of option 1, the view by book.
            QTest::mouseClick(section->toggle(), Qt::LeftButton, {}, section->toggle()->optionRect(1).center());
            QTRY_VERIFY(section->isByBook());
            auto *byBook = section->findChild<TopicScriptureByBook *>();
            QVERIFY(byBook);
            QVERIFY(byBook->summary().startsWith(QStringLiteral("%1 books").arg(byBook->rows().size())));
            // Genesis comes first, as in the order of the Bible; sorted by name, Acts or Amos
            // would stand before it if cited.
            QCOMPARE(byBook->rows().first()->book().name, QStringLiteral("Genesis"));
            settle(window);
            // The list has exactly the height it asks for, so its rows are neither cut off nor
            // stretched.
            QCOMPARE(byBook->height(), byBook->sizeHint().height());
            QVERIFY(saveSettledShot(window, QStringLiteral("topic-detail-by-book-1280x800.png")));
            TopicBookRow *romans = nullptr;
            for (TopicBookRow *bookRow : byBook->rows())
                if (bookRow->book().bookId == QStringLiteral("romans"))
                    romans = bookRow;
            QVERIFY(romans);
            tap(romans);
            QTRY_COMPARE(app->router().location(), QStringLiteral("/insights/romans?topic=justification"));
            app->router().pop();
            // Going back must show the same page object again and not a new one, because the steps
            // below go on using this pointer.
            QTRY_VERIFY(shownWidgetOf<TopicDetailScreen>(window) == screen);

            // The same chip twice: the reader each time, with a new flash counter.
            screen->scriptureSection()->setByBook(false);
            TopicVerseChip *chip = screen->scriptureSection()->chips().first();
            QStringList flashes;
            for (int i = 0; i < 2; ++i) {
                QTRY_VERIFY_WITH_TIMEOUT(isShown(chip), 15000);
                tap(chip);
                QTRY_VERIFY(app->router().location().startsWith(QStringLiteral("/bible?")));
                // The flash value is read from the query of the reader's route. It is kept for
                // each round so that the two can be compared after the loop.
                flashes.append(QUrlQuery(QUrl(app->router().location()).query()).queryItemValue(QStringLiteral("flash")));
                if (i == 0) {
                    // Only the first round has to return, as the second ends in the reader. Going
                    // to the route may build a new page, so the page, its tab and the chip are all
                    // fetched again; the old chip pointer may no longer be valid. The first chip
                    // stands for the same verse in both rounds.
                    app->router().go(QStringLiteral("/topics/justification"));
                    screen = openedDetail(window, QStringLiteral("justification"));
                    QVERIFY(screen);
                    screen->selectTab(TopicRelatedTab::scripture);
                    chip = screen->scriptureSection()->chips().first();
                }
            }
            QVERIFY(!flashes[0].isEmpty() && flashes[0] != flashes[1]);
        }
        // Called after the window's block has ended and while the backend still exists, in the
        // same order in each test.
        releaseBootedWindow();
    }

    // Faith's hymns from the approved catalogue show on the hymn list card;
    // one the catalogue has not approved stays a row that navigates.
    void faithShowsItsCatalogueHymnsOnTheHymnCard()
    {
        DetailBootData boot;
        // Seeded before the window boots, on top of the rows DetailBootData has added. The first
        // hymn has the status approved and an audio address; the second has neither, and that
        // difference decides which card each one gets.
        boot.backend.server().seedRows(
            QStringLiteral("hymn_catalog"),
            Json::array({Json{{"id", "faith-of-our-fathers"}, {"title", "Faith of Our Fathers"}, {"author", "Frederick Faber"},
                              {"hymnal_short_code", "TH"}, {"hymnal_tradition", "Reformed"}, {"kind", "hymn"},
                              {"status", "approved"}, {"audio_url", "https://example.org/faith.mp3"}},
                         Json{{"id", "my-faith-looks-up"}, {"title", "My Faith Looks Up to Thee"}, {"author", "Ray Palmer"},
                              {"hymnal_short_code", "TH"}, {"hymnal_tradition", "Reformed"}, {"kind", "hymn"}}}));
        boot.backend.server().seedRows(
            QStringLiteral("hymn_topics"),
            Json::array({Json{{"id", "f1"}, {"hymn_id", "faith-of-our-fathers"}, {"topic_id", "faith"}, {"attestation_kind", "word"}},
                         Json{{"id", "f2"}, {"hymn_id", "my-faith-looks-up"}, {"topic_id", "faith"}, {"attestation_kind", "word"}}}));
        {
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            app->router().push(QStringLiteral("/topics/faith"));
            TopicDetailScreen *screen = openedDetail(window, QStringLiteral("faith"));
            QVERIFY(screen);
            tap(segmentNamed(*screen, "Hymns"));
            QTRY_COMPARE(screen->selectedTab(), TopicRelatedTab::hymns);
            TopicHymnCard *approved = nullptr;
            // The card may be there before it is playable, so the wait covers both. It is looked
            // up by object name on each poll, which also finds a card that has been replaced in
            // the meantime.
            QTRY_VERIFY_WITH_TIMEOUT((approved = screen->findChild<TopicHymnCard *>(
                                          QStringLiteral("TopicHymnCard:faith-of-our-fathers")))
                                         && approved->isPlayable(),
                                     15000);
            const QList<HymnListCard *> cards = approved->findChildren<HymnListCard *>();
            // Exactly one list card, so the hymn is not drawn twice inside its topic card; the
            // download button inside it carries the hymn's id.
            QCOMPARE(cards.size(), 1);
            QVERIFY(cards.first()->findChild<HymnDownloadButton *>(QStringLiteral("HymnDownload:faith-of-our-fathers")));
            auto *pending = screen->findChild<TopicHymnCard *>(QStringLiteral("TopicHymnCard:my-faith-looks-up"));
            QVERIFY(pending && !pending->isPlayable());
            // The other hymn must have no list card at all, only a single leading thumb of 36 by
            // 36 pixels.
            QVERIFY(pending->findChildren<HymnListCard *>().isEmpty());
            QCOMPARE(pending->findChildren<HymnLeadingThumb *>().size(), 1);
            QCOMPARE(pending->findChild<HymnLeadingThumb *>()->size(), QSize(36, 36));
            settle(window);
            screen->scrollArea()->verticalScrollBar()->setValue(
                screen->tabs()->mapTo(screen->scrollArea()->widget(), QPoint()).y());
            QCoreApplication::processEvents();
            QVERIFY(saveSettledShot(window, QStringLiteral("topic-detail-faith-hymns-1280x800.png")));
            // The hymn the catalogue has not approved opens the player by its id.
            tap(pending->findChild<InteractiveCard *>());
            QTRY_COMPARE(app->router().location(), QStringLiteral("/now-playing?play=my-faith-looks-up"));
        }
        releaseBootedWindow();
    }

    // Saves a scan, then a newer one, and then edits the topic. The banner depends on the name and
    // definition stored with the scan compared with the topic's present ones, so each edit is
    // undone before the next is tried.
    void aScanMergesItsFindingsAndGoesStaleWithTheTopic()
    {
        DetailBootData boot;
        {
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            // Both stores are reached through the window's services, so these references must not
            // be used after the block ends.
            BibleStudyStore &study = window.services()->bibleStudyStore();
            TopicScanResultsStore &scans = window.services()->featureStore<TopicScanResultsStore>();
            QTRY_VERIFY(study.isLoaded() && scans.isLoaded());
            app->router().push(QStringLiteral("/topics/justification"));
            TopicDetailScreen *screen = openedDetail(window, QStringLiteral("justification"));
            QVERIFY(screen);
            // A copy and not a reference: the original name and description are needed later to
            // undo the edits, after the topic itself has changed.
            const Topic topic = *screen->topic();
            // One letter is already linked to the topic and one is not, so the page has to merge
            // the first and add the second. Of the hymns, psalm-32 is new beside rock-of-ages.
            TopicScanResult scan = graceScan(1000,
                                             {{.id = "calvin-sadoleto", .attestation = TopicScanAttestation::word},
                                              {.id = "scan-only", .attestation = TopicScanAttestation::definition}},
                                             {{.id = "psalm-32", .attestation = TopicScanAttestation::word}});
            // The scan must carry the topic's own name and definition, as a difference in either
            // one is what brings up the banner. A missing description is stored as an empty
            // string.
            scan.topicName = topic.name;
            scan.definition = topic.description.value_or(QString());
            runWithin(scans.save(scan, kFullCoverage), 10s);
            // Eight linked letters and two found ones, with calvin-sadoleto in both lists, make 8
            // + 2 - 1 = 9. The page fetches the new letter after the save, hence the wait.
            QTRY_VERIFY_WITH_TIMEOUT(screen->isHydrated() && screen->allLetters().size() == 9, 20000);
            const QList<TopicLetterSummary> letters = screen->allLetters();
            QCOMPARE(std::count_if(letters.cbegin(), letters.cend(),
                                   [](const TopicLetterSummary &l) { return l.id == QStringLiteral("calvin-sadoleto"); }),
                     1);
            // A letter known only from the scan comes after the linked ones.
            QCOMPARE(letters.last().id, QStringLiteral("scan-only"));
            QCOMPARE(screen->scanButton()->subtitle(), TopicScanCtaButton::kRescan);
            // The linked letter keeps its single card and gains the tag of the scan, whose wording
            // follows the attestation kind, here word.
            auto *tagged = screen->findChild<TopicLetterCard *>(QStringLiteral("TopicLetterCard:calvin-sadoleto"));
            QVERIFY(tagged && tagged->aiTag());
            QCOMPARE(tagged->aiTag()->text(), QStringLiteral("Matched by AI \u00b7 uses the word"));
            QCOMPARE(screen->mergedScripture().aiTagged.last().bookId, QStringLiteral("nahum"));
            QVERIFY(!screen->staleBanner());
            screen->selectTab(TopicRelatedTab::hymns);
            QCOMPARE(screen->allHymns().size(), 2);
            auto *scanHymn = screen->findChild<TopicHymnCard *>(QStringLiteral("TopicHymnCard:psalm-32"));
            QVERIFY(scanHymn && !scanHymn->isPlayable() && scanHymn->aiTag());
            screen->selectTab(TopicRelatedTab::letters);

            // The same scannedAt again changes nothing; a new one hydrates again.
            runWithin(scans.save(scan, kFullCoverage), 10s);
            // Checked at once and without a wait: a retry would also pass if the page had started
            // to hydrate again and finished in time.
            QVERIFY(screen->isHydrated());
            TopicScanResult rescan = scan;
            rescan.scannedAt = 2000;
            // The new scan replaces the findings of the old one. augustine-spirit is already
            // linked and adds nothing, and scan-only is no longer found, so the count goes from 9
            // back to 8.
            rescan.letters = {{.id = "augustine-spirit", .attestation = TopicScanAttestation::word}};
            runWithin(scans.save(rescan, kFullCoverage), 10s);
            QTRY_VERIFY_WITH_TIMEOUT(screen->isHydrated(), 20000);
            QCOMPARE(screen->allLetters().size(), 8);

            // Renaming or redescribing the topic warns; changing it back, or white space, does not.
            runWithin(study.updateTopic(topic.id, QStringLiteral("Justified by Faith")), 10s);
            QTRY_VERIFY(screen->staleBanner());
            QVERIFY(screen->staleBanner()->findChild<KitText *>()->text() == TopicDetailScreen::kStale
                    || std::any_of(screen->staleBanner()->findChildren<KitText *>().cbegin(),
                                   screen->staleBanner()->findChildren<KitText *>().cend(),
                                   [](KitText *text) { return text->text() == TopicDetailScreen::kStale; }));
            // The original name with spaces around it counts as unchanged, so this edit both
            // undoes the renaming and tests the white space rule.
            runWithin(study.updateTopic(topic.id, QStringLiteral("  ") + topic.name + QStringLiteral(" ")), 10s);
            QTRY_VERIFY(!screen->staleBanner());
            // Only the description is given this time, so the banner must react to it alone while
            // the name still matches the scan.
            runWithin(study.updateTopic(topic.id, std::nullopt, std::nullopt, QStringLiteral("Declared righteous")), 10s);
            QTRY_VERIFY(screen->staleBanner());
            runWithin(study.updateTopic(topic.id, std::nullopt, std::nullopt, topic.description.value_or(QString())), 10s);
            QTRY_VERIFY(!screen->staleBanner());
        }
        releaseBootedWindow();
    }

    // Uses the sixty grace letters for paging, and then a topic id that does not exist for the
    // page without content.
    void longTabsPageByTwentyFiveAndUnknownTopicsAreNotFound()
    {
        DetailBootData boot;
        {
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            app->router().push(QStringLiteral("/topics/grace"));
            TopicDetailScreen *screen = openedDetail(window, QStringLiteral("grace"));
            QVERIFY(screen);
            QCOMPARE(int(screen->allLetters().size()), 60);
            // All sixty letters are already held, but only the first 25 have cards; the others are
            // built as the end of the page comes near.
            QCOMPARE(screen->grid()->cards().size(), 25);
            QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
            scrollToEnd(*screen);
            QTRY_COMPARE(screen->grid()->cards().size(), 50);
            // The grown page moved the end away, so the next end near the bottom pages again.
            scrollToEnd(*screen);
            // The third page has only the ten letters that are left, so the count stops at 60 and
            // not at 75.
            QTRY_COMPARE(screen->grid()->cards().size(), 60);
            scrollToEnd(*screen);
            // Stands in for the user letting go of the scroll bar at the end. Nothing is left to
            // add, so the count must stay at 60.
            emit bar->sliderReleased();
            QCOMPARE(screen->grid()->cards().size(), 60);
            tap(segmentNamed(*screen, "Studies"));
            QTRY_COMPARE(screen->selectedTab(), TopicRelatedTab::notes);
            // Changing the tab starts again at one page of 25 instead of keeping the 60 reached on
            // Letters. The tab labelled Studies is the one the code calls notes.
            QCOMPARE(screen->visibleCount(), 25);
            QCOMPARE(screen->emptyText(), QStringLiteral("No studies have been assigned this topic yet."));

            app->router().push(QStringLiteral("/topics/no-such-topic"));
            // The grace page was shown before this push, so the id is part of the wait; otherwise
            // the checks below could read the old page.
            QTRY_VERIFY(shownWidgetOf<TopicDetailScreen>(window)
                        && shownWidgetOf<TopicDetailScreen>(window)->topicId() == QStringLiteral("no-such-topic"));
            QCOMPARE(shownWidgetOf<TopicDetailScreen>(window)->emptyText(), TopicDetailScreen::kNotFound);
            QVERIFY(!shownWidgetOf<TopicDetailScreen>(window)->tabs());
        }
        releaseBootedWindow();
    }

    // A tab's next page of cards comes under those shown: Tab walking the cards
    // to the last of the first page keeps that card, its focus and every card's place.
    void theNextPageComesUnderTheFocusedCard_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("grown");
        // Each row gives the number of cards after one more page: 60 letters go from 25 to 50,
        // while 30 hymns go from 25 to 30 and so cover a short last page.
        QTest::newRow("letters") << QStringLiteral("Letters") << 50;
        QTest::newRow("hymns") << QStringLiteral("Hymns") << 30;
    }
    void theNextPageComesUnderTheFocusedCard()
    {
        QFETCH(QString, tab);
        QFETCH(int, grown);
        DetailBootData boot;
        // Thirty hymns for grace, five more than one page. They are seeded for both data rows,
        // though only the hymns row opens their tab.
        Json hymns = Json::array();
        Json links = Json::array();
        for (int i = 0; i < 30; ++i) {
            const std::string id = "grace-hymn-" + std::to_string(i);
            hymns.push_back(Json{{"id", id}, {"title", "Hymn of Grace " + std::to_string(i)}, {"author", "Isaac Watts"},
                                 {"hymnal_short_code", "TH"}, {"hymnal_tradition", "Reformed"}, {"kind", "hymn"}});
            links.push_back(Json{{"id", "gh" + std::to_string(i)}, {"hymn_id", id}, {"topic_id", "grace"},
                                 {"attestation_kind", "word"}});
        }
        boot.backend.server().seedRows(QStringLiteral("hymn_catalog"), hymns);
        boot.backend.server().seedRows(QStringLiteral("hymn_topics"), links);
        {
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            app->router().push(QStringLiteral("/topics/grace"));
            TopicDetailScreen *screen = openedDetail(window, QStringLiteral("grace"));
            QVERIFY(screen);
            // Letters is the tab a page opens with, so only the other row has to change it. The
            // comparison below names hymns directly, so a third row would need its own expected
            // tab.
            if (tab != QStringLiteral("Letters")) {
                QTRY_VERIFY_WITH_TIMEOUT(isShown(segmentNamed(*screen, tab)), 15000);
                tap(segmentNamed(*screen, tab));
                QTRY_COMPARE(screen->selectedTab(), TopicRelatedTab::hymns);
            }
            QTRY_VERIFY_WITH_TIMEOUT(screen->grid() && screen->grid()->cards().size() == 25, 15000);
            settle(window);
            // QPointer turns null when its object is deleted. A grid or card that is rebuilt
            // therefore shows up as a failed check, where a plain pointer would be left dangling.
            QPointer<TopicRelatedGrid> grid = screen->grid();
            QList<QPointer<QWidget>> cards;
            for (QWidget *card : grid->cards())
                cards.append(card);
            QPointer<QWidget> last = cards.last();
            const auto inLast = [&last] { return last && last->isAncestorOf(QApplication::focusWidget()); };
            // The keys go to the window, so focus moves along the real Tab order. The loop ends
            // when the last card has the focus or has been deleted, and after 400 presses at the
            // latest, so a focus that never arrives there cannot hang the test.
            for (int presses = 0; last && !inLast() && presses < 400; ++presses)
                QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
            QVERIFY2(last, "the cards were built again while Tab walked them");
            QVERIFY(inLast());
            // Taken before the next page arrives. The positions are measured against the viewport,
            // so both a scroll jump and a layout shift would change them.
            QPointer<QWidget> focused = QApplication::focusWidget();
            QWidget *viewport = screen->scrollArea()->viewport();
            QList<QPoint> placed;
            for (const QPointer<QWidget> &card : std::as_const(cards))
                placed.append(card->mapTo(viewport, QPoint()));
            // Nothing is scrolled by hand here: moving the focus to the last card must be enough
            // to bring in the next page. A deleted grid also ends the wait, so that the check
            // below can report it by its own message and not as a timeout.
            QTRY_VERIFY_WITH_TIMEOUT(!grid || grid->cards().size() == grown, 15000);
            QVERIFY2(grid && screen->grid() == grid.data(), "the tab's cards were built again");
            // The focus must still be on the very same widget, not on a new one in the same place.
            QVERIFY2(focused && focused == QApplication::focusWidget(), "the focused card was built again");
            QCoreApplication::processEvents();
            for (int i = 0; i < cards.size(); ++i) {
                QVERIFY2(cards.at(i), qPrintable(QStringLiteral("card %1 was built again").arg(i)));
                QCOMPARE(cards.at(i)->mapTo(viewport, QPoint()), placed.at(i));
            }
            // The cards added show under the others.
            QVERIFY(isShown(grid->cards().last()));
            QVERIFY(grid->cards().last()->mapTo(viewport, QPoint()).y() > placed.last().y());
        }
        releaseBootedWindow();
    }

    // At 420 pixels wide the tabs and the statistic tiles each take two rows, and the cards stand
    // in one column. The route is opened directly, without the rail that the first test taps.
    void theNarrowWindowStacksTheTabsInTwoRows()
    {
        DetailBootData boot;
        {
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window, {420, 900});
            QVERIFY(app);
            app->router().go(QStringLiteral("/topics"));
            QTRY_VERIFY(shownWidgetOf<TopicsScreen>(window));
            app->router().push(QStringLiteral("/topics/justification"));
            TopicDetailScreen *screen = openedDetail(window, QStringLiteral("justification"));
            QVERIFY(screen);
            settle(window);
            QCOMPARE(screen->tabs()->rowCount(), 2);
            QCOMPARE(screen->grid()->columnCount(), 1);
            QCOMPARE(screen->historicalChart()->statTiles()->rowCount(), 2);
            QVERIFY(saveSettledShot(window, QStringLiteral("topic-detail-420x900.png")));
        }
        releaseBootedWindow();
    }
};

// The class is declared in a source file and uses Q_OBJECT, so the moc output has to be included
// below, after the class definition; without it the slots would have no meta-object code.
LECTORIO_TEST(TopicDetailBootTest)

#include "topic_detail_boot_test.moc"
