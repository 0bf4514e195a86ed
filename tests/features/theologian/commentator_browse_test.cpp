// A commentator's browser: its data from a downloaded commentary or the
// backend's verse index (paged, streamed from the local backend), the
// controller's choices, pages, late answers and failures, and the card's
// texts and controls over them.

#include "config/app_paths.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/theologian/application/commentator_browse.h"
#include "features/theologian/application/commentator_browse_controller.h"
#include "features/theologian/presentation/widgets/commentator_browse/commentator_browse_card.h"
#include "features/theologian/presentation/widgets/commentator_browse/commentator_browse_views.h"
#include "local_backend.h"
#include "services/bible/bible_canon.h"
#include "services/connectivity/connectivity_service.h"
#include "services/library/installed_content_env.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "support/booted_window.h"
#include "support/gate.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The Song has a name here that differs from the one in the hand-made index, so lookups by plain
// book name would miss it. The order also matters: a test picks Jude as the third chip of the book
// grid.
const QList<CanonBook> kCanon{{.id = "romans", .name = "Romans", .chapterCount = 16},
                              {.id = "song-of-solomon", .name = "Song of Songs", .chapterCount = 8},
                              {.id = "jude", .name = "Jude", .chapterCount = 1}};

// Jude stands first so that the default book differs from both the canon's first book and the
// usual test book. It is listed as covered although the hand-made index holds nothing for it,
// which gives a book with no chapters.
Commentator henry(QList<QPair<QString, int>> books = {{"jude", 3}, {"romans", 7}, {"song-of-solomon", 2}})
{
    return {.id = "mhcc", .name = "Matthew Henry", .century = 18, .books = std::move(books)};
}

// Romans 1 holds seven remarks over verses 1, 2, 3 and 5 (and an "intro" key);
// Romans 2 one remark; the Song is keyed by another of its names.
CommentaryCompactIndex handMadeIndex()
{
    // Verse 5 is written ahead of verse 1 so that the stored text is not already in reading order.
    // The keys "intro" and "preface" are no numbers and have to be skipped as a verse and as a
    // chapter.
    return CommentaryCompactIndex::fromJson(Json::parse(R"({
        "meta": {"id": "mhcc", "author": "Matthew Henry", "category": "Puritans"},
        "entries": {
            "Romans": {
                "1": {"5": [{"t": "five a"}, {"t": "five b", "w": "Exposition"}],
                      "1": [{"t": "one"}], "intro": [{"t": "skipped"}],
                      "2": [{"t": "two a"}, {"t": "two b"}], "3": [{"t": "three"}, {"t": "three b"}]},
                "2": {"1": [{"t": "chapter two"}]},
                "preface": {"1": [{"t": "no chapter"}]}},
            "Song of Solomon": {"1": {"1": [{"t": "the song"}]}}}})"));
}

// What a fake installed-commentary load does. Tests and running loads share one object, so a test
// can change it while a load is held: an empty index means not installed, and without a gate the
// load does not wait.
struct Loaders {
    std::optional<CommentaryCompactIndex> index;
    std::shared_ptr<Gate> gate;
    bool failing = false;
};

// The pointer is taken by value, so the coroutine's frame keeps the loaders alive while it waits
// at the gate, even if the caller has let go of them.
QCoro::Task<std::optional<CommentaryCompactIndex>> installedFrom(std::shared_ptr<Loaders> loaders)
{
    if (loaders->gate)
        co_await loaders->gate->passed();
    // Read after the gate, so what counts is the value at the time the load goes on, not the one
    // it had when the load began.
    if (loaders->failing)
        throw std::runtime_error("unreadable index");
    // A copy: the task's result is moved out of what it returns.
    std::optional<CommentaryCompactIndex> index = loaders->index;
    co_return index;
}

QCoro::Task<QList<CanonBook>> handMadeCanon() { co_return kCanon; }

CommentatorBrowse browseOver(std::shared_ptr<Loaders> loaders)
{
    // The lambda ignores the commentary id and passes a copy of its pointer on. It is not a
    // coroutine itself, so a suspended load does not depend on the lambda's captures.
    return CommentatorBrowse([loaders](QString) { return installedFrom(loaders); }, handMadeCanon);
}

// Without an argument the commentary is installed with the hand-made index. Passing nullopt makes
// it not installed, which sends the reads to the backend.
std::shared_ptr<Loaders> installed(std::optional<CommentaryCompactIndex> index = handMadeIndex())
{
    auto loaders = std::make_shared<Loaders>();
    loaders->index = std::move(index);
    return loaders;
}

QStringList textsOf(const QList<CommentatorEntry> &entries)
{
    QStringList texts;
    for (const CommentatorEntry &entry : entries)
        texts.push_back(entry.text);
    return texts;
}

void waitSettled(const CommentatorBrowseController &controller)
{
    // On a timeout this macro records the failure and returns from this helper, not from the test
    // that called it, so the caller's next checks still run.
    QTRY_VERIFY_WITH_TIMEOUT(!controller.loading(), 10000);
}

// Verse, text and work are plain Json so that a test can pass null for them, as the index table
// may hold. The book is fixed to Romans.
Json verseRow(const QString &id, int chapter, Json verse, int segment, Json text, Json work = nullptr)
{
    return Json{{"commentary_id", id.toStdString()}, {"book_id", "romans"}, {"chapter", chapter}, {"verse", verse},
                {"segment_index", segment},          {"work", work},        {"text", text}};
}

} // namespace

class CommentatorBrowseTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void entryReadsAsAReference()
    {
        // Double spaces and the line break have to shrink to single spaces. The 200 letters at the
        // end push the text over the snippet's limit, so it must end in an ellipsis.
        const CommentatorEntry entry{.bookId = "romans", .bookName = "Romans", .chapter = 8, .verse = 28,
                                     .text = "All  things\n work together " + QString(200, 'x')};
        QCOMPARE(entry.reference(), QStringLiteral("Romans 8:28"));
        QVERIFY(entry.snippet().startsWith("All things work together"));
        QVERIFY(entry.snippet().endsWith(QChar(0x2026)));
    }

    void defaultBookIsTheGivenOneTheyCoverElseTheirFirst_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("covered") << "romans" << "romans";
        QTest::newRow("not covered") << "genesis" << "jude";
        QTest::newRow("none given") << "" << "jude";
    }

    void defaultBookIsTheGivenOneTheyCoverElseTheirFirst()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        // The table holds plain strings, so an empty one stands for no given book and is turned
        // into nullopt here.
        QCOMPARE(CommentatorBrowseController::defaultBook(henry(), given.isEmpty() ? std::nullopt : std::optional(given)),
                 std::optional(expected));
        // With no books there is nothing to fall back on, so the result is empty even when a book
        // was given.
        QCOMPARE(CommentatorBrowseController::defaultBook(henry({}), given), std::nullopt);
    }

    void installedCommentaryIsReadByChapterAndVerse()
    {
        const CommentatorBrowse browse = browseOver(installed());
        const CommentatorBrowse::Chapters chapters = runToEnd(browse.chapters("mhcc", "romans"));
        // The "preface" key beside the two numbered chapters does not show up as a chapter.
        QCOMPARE(chapters.chapters, (QList<int>{1, 2}));
        QCOMPARE(chapters.source, CommentatorBrowseSource::installed);
        const CommentatorBrowse::Entries entries = runToEnd(browse.entries("mhcc", "romans", 1));
        // Ordered by verse, stored order kept within one; "intro" left out.
        QCOMPARE(textsOf(entries.entries),
                 (QStringList{"one", "two a", "two b", "three", "three b", "five a", "five b"}));
        QCOMPARE(entries.entries[6].work, std::optional<QString>("Exposition"));
        QCOMPARE(entries.entries[6].reference(), QStringLiteral("Romans 1:5"));
        // The canon's "Song of Songs" finds the index's "Song of Solomon".
        QCOMPARE(runToEnd(browse.chapters("mhcc", "song-of-solomon")).chapters, QList<int>{1});
        QCOMPARE(textsOf(runToEnd(browse.entries("mhcc", "song-of-solomon", 1)).entries), QStringList{"the song"});
        // A book or chapter the index lacks is empty, not a failure.
        QVERIFY(runToEnd(browse.chapters("mhcc", "jude")).chapters.isEmpty());
        QVERIFY(runToEnd(browse.entries("mhcc", "romans", 9)).entries.isEmpty());
    }

    void theBuiltInConciseCommentaryReadsRomansEight()
    {
        QFile file(assetPath("commentaries/mhcc/index.compact.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const CommentatorBrowse browse = browseOver(installed(CommentaryCompactIndex::fromJson(Json::parse(file.readAll().toStdString()))));
        // Reads the index that ships with the app's assets instead of the hand-made one, so the
        // figures here depend on that file and change with its contents.
        QCOMPARE(runToEnd(browse.chapters("mhcc", "romans")).chapters.size(), 16);
        const QList<CommentatorEntry> entries = runToEnd(browse.entries("mhcc", "romans", 8)).entries;
        QCOMPARE(entries.size(), 6);
        QCOMPARE(entries.front().reference(), QStringLiteral("Romans 8:1"));
    }

    void pagesOfThreeAndTheVerseFilter()
    {
        CommentatorBrowseController controller(henry(), browseOver(installed()), QStringLiteral("romans"));
        // One call brings both the chapters and the entries of the first chapter, which is picked
        // without being asked for.
        runToEnd(controller._loadChapters());
        QCOMPARE(controller.chapter(), std::optional(1));
        QCOMPARE(controller.entries().size(), 7);
        QCOMPARE(controller.source(), std::optional(CommentatorBrowseSource::installed));
        // Seven entries at three to a page make pages of 3, 3 and 1.
        QCOMPARE(controller.pageCount(), 3);
        // The verses that can be picked are those with remarks, each listed once: verse 4 is
        // missing, and verse 2 with its two remarks appears a single time.
        QCOMPARE(controller.versesWithEntries(), (QList<int>{1, 2, 3, 5}));
        QCOMPARE(controller.pageEntries().size(), 3);
        QSignalSpy changes(&controller, &CommentatorBrowseController::changed);
        // Going back from the first page, like going on from the last one below, is ignored
        // without a signal. So four page calls give two changes.
        controller.previousPage();
        QCOMPARE(changes.size(), 0);
        controller.nextPage();
        QCOMPARE(controller.pageEntries().size(), 3);
        controller.nextPage();
        QCOMPARE(controller.page(), 2);
        QCOMPARE(textsOf(controller.pageEntries()), QStringList{"five b"});
        controller.nextPage();
        QCOMPARE(controller.page(), 2);
        QCOMPARE(changes.size(), 2);
        // A verse starts again at the first page, and the same verse changes nothing.
        controller.pickVerse(5);
        QCOMPARE(controller.page(), 0);
        QCOMPARE(textsOf(controller.filtered()), (QStringList{"five a", "five b"}));
        QCOMPARE(controller.pageCount(), 1);
        controller.pickVerse(5);
        QCOMPARE(changes.size(), 3);
        controller.pickVerse(std::nullopt);
        QCOMPARE(controller.filtered().size(), 7);
        // Another chapter loads afresh.
        controller.pickChapter(2);
        waitSettled(controller);
        QCOMPARE(textsOf(controller.entries()), QStringList{"chapter two"});
        QCOMPARE(controller.verse(), std::nullopt);
    }

    void aCommentatorWithoutBooksNeverLoads()
    {
        auto loaders = installed();
        CommentatorBrowseController controller(henry({}), browseOver(loaders), QStringLiteral("romans"));
        QSignalSpy changes(&controller, &CommentatorBrowseController::changed);
        runToEnd(controller._loadChapters());
        QCOMPARE(controller.book(), std::nullopt);
        // The generation goes up when a load starts. Zero, together with no signal, shows that the
        // call ended before any loading state was set.
        QCOMPARE(controller.generation(), 0);
        QCOMPARE(changes.size(), 0);
        CommentatorBrowseCard card(henry({}), kCanon, QStringLiteral("romans"), {}, browseOver(loaders));
        QCOMPARE(card.card().caption(), QStringLiteral("Pick a book they wrote on, then a chapter"));
        QCOMPARE(card.bookName(), QStringLiteral("Commentary"));
        QCOMPARE(card.results()->note(),
                 QStringLiteral("No books indexed for this commentator."));
        // With no book there are no chapters or verses to choose from, so both fields are disabled
        // rather than opening empty grids.
        QVERIFY(!card.chapterField()->isEnabled());
        QVERIFY(!card.verseField()->isEnabled());
    }

    void aLateAnswerForAnotherBookIsDropped()
    {
        auto loaders = installed();
        // A closed gate holds the loads at their start, so the test can act while they are still
        // under way.
        loaders->gate = std::make_shared<Gate>();
        CommentatorBrowseController controller(henry(), browseOver(loaders), QStringLiteral("jude"));
        controller.loadChapters();
        QVERIFY(controller.loading());
        const int first = controller.generation();
        // The reader moves on while Jude's chapters are still coming.
        controller.pickBook("romans");
        // A new pick raises the generation at once, without waiting for the older load. That
        // number is how an answer is known to be out of date when it arrives.
        QCOMPARE(controller.generation(), first + 1);
        // Releases both held loads together. Jude has no chapters in this index, so if its answer
        // were taken, the chapters and entries below would be empty.
        loaders->gate->open();
        waitSettled(controller);
        QCOMPARE(controller.book(), std::optional<QString>("romans"));
        QCOMPARE(controller.chapters(), (QList<int>{1, 2}));
        QCOMPARE(controller.entries().size(), 7);
        // The same book again loads nothing.
        const int settled = controller.generation();
        // Picking the book already shown is ignored, which keeps the loaded chapters and saves a
        // second read.
        controller.pickBook("romans");
        QCOMPARE(controller.generation(), settled);
    }

    void aLateFailureIsDroppedAndDisposeSilences()
    {
        auto loaders = installed();
        loaders->gate = std::make_shared<Gate>();
        loaders->failing = true;
        CommentatorBrowseController controller(henry(), browseOver(loaders), QStringLiteral("jude"));
        controller.loadChapters();
        controller.pickBook("romans");
        loaders->failing = false;
        loaders->gate->open();
        waitSettled(controller);
        QCOMPARE(controller.error(), std::nullopt);
        // After dispose an answer changes nothing.
        auto later = installed();
        later->gate = std::make_shared<Gate>();
        CommentatorBrowseController disposed(henry(), browseOver(later), QStringLiteral("romans"));
        disposed.loadChapters();
        // The spy is attached after the load has started, so it counts what happens from dispose()
        // on and not the change to loading.
        QSignalSpy changes(&disposed, &CommentatorBrowseController::changed);
        disposed.dispose();
        later->gate->open();
        QTRY_VERIFY(later->gate->isOpen());
        // Gives the released load a turn of the event loop, so an answer that was still applied
        // after dispose() would show in the checks below.
        QCoreApplication::processEvents();
        QVERIFY(disposed.entries().isEmpty());
        QCOMPARE(changes.size(), 0);
    }

    void failuresReadAsTheCardsTexts()
    {
        // Not installed, and the backend not configured: the offline text.
        {
            // Lives for this block, so the cases after it do not run under it.
            UnconfiguredBackend unconfigured;
            // With nullopt the commentary counts as not installed and the controller turns to the
            // backend. That cannot be reached either, and both facts go into one message.
            CommentatorBrowseController offline(henry(), browseOver(installed(std::nullopt)), QStringLiteral("romans"));
            runToEnd(offline._loadChapters());
            QCOMPARE(offline.error(), std::optional<QString>("Matthew Henry isn't downloaded, and you're offline. "
                                                             "Download it from the Commentaries catalog to read it "
                                                             "offline."));
            QVERIFY(!offline.loading());
        }
        auto loaders = installed();
        loaders->failing = true;
        CommentatorBrowseCard card(henry(), kCanon, QStringLiteral("romans"), {}, browseOver(loaders));
        // The card starts loading by itself when it is made, so the test waits for the outcome
        // instead of calling the controller.
        QTRY_VERIFY_WITH_TIMEOUT(card.controller().error().has_value(), 10000);
        QCOMPARE(*card.controller().error(), QStringLiteral("Couldn't load their commentary — try again."));
        QCOMPARE(card.results()->note(), *card.controller().error());
        // After a failure the card names neither a source nor a number of entries, since it has
        // neither; the error in the results is the one text left.
        QCOMPARE(card.card().caption(), QString());
        QCOMPARE(card.card().scopeLabel(), QString());
    }

    void theCardPagesAndPicks()
    {
        CommentatorBrowseCard card(henry(), kCanon, QStringLiteral("romans"), {}, browseOver(installed()));
        QTRY_VERIFY_WITH_TIMEOUT(card.controller().entries().size() == 7, 10000);
        QCOMPARE(card.card().scopeLabel(), QStringLiteral("7 entries"));
        QCOMPARE(card.card().caption(), QStringLiteral("Reading the downloaded commentary"));
        QCOMPARE(card.card().hint(), QStringLiteral("Tap to read"));
        // Asks the card for its results view at each use rather than keeping a pointer, so the
        // checks hold even if the card replaces that view after a change.
        const auto results = [&card] { return card.results(); };
        QCOMPARE(results()->rows().size(), 3);
        QCOMPARE(results()->rangeLabel(), QStringLiteral("1–3 of 7"));
        QVERIFY(!results()->previousButton()->isEnabled());
        QVERIFY(results()->nextButton()->isEnabled());
        // The card follows its controller: two steps lead to the last page, whose single entry
        // reads "7 of 7" and not "7–7 of 7".
        card.controller().nextPage();
        card.controller().nextPage();
        QCOMPARE(results()->rangeLabel(), QStringLiteral("7 of 7"));
        QVERIFY(results()->previousButton()->isEnabled());
        QVERIFY(!results()->nextButton()->isEnabled());
        // One entry: the singular, and no pager.
        card.controller().pickVerse(1);
        QCOMPARE(card.card().scopeLabel(), QStringLiteral("1 entry"));
        QCOMPARE(results()->rangeLabel(), QString());
        QCOMPARE(results()->rows().size(), 1);
        // Page index 1, one row shown, four in all: with three to a page the first row there is 1
        // × 3 + 1 = 4, which is also the last.
        QCOMPARE(CommentatorBrowseResults::rangeText(1, 1, 4), QStringLiteral("4 of 4"));
        // The book picker closes an open grid, and a picked book closes the picker.
        card.resize(700, 900);
        card.show();
        tap(card.chapterField());
        QVERIFY(card.chapterGridOpen() && card.grid());
        // Looked up by type inside the body, because the card gives no accessor for the toggle
        // that the test could use here.
        auto *toggle = card.card().body()->findChild<CommentatorBrowseBooksToggle *>();
        QVERIFY(toggle);
        tap(toggle);
        QVERIFY(card.booksOpen());
        QVERIFY(!card.chapterGridOpen() && !card.grid());
        QVERIFY(saveSettledShot(card, QStringLiteral("commentator-browse-books-open-700.png")));
        auto *bookGrid = card.card().body()->findChild<BookAbbreviationGrid *>();
        QVERIFY(bookGrid);
        const QList<PickerChip *> chips = bookGrid->chips();
        QCOMPARE(chips.size(), 3);
        // The grid has a chip for each of the three canon books. Jude's is enabled because the
        // commentator lists the book, whether or not its source turns out to hold any remarks.
        QVERIFY(chips[2]->isChipEnabled());
        // A book without chapters in its source.
        tap(chips[2]);
        // The picker closes with the tap itself, while the chapters are still to come; hence the
        // wait before the texts are checked.
        QVERIFY(!card.booksOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!card.controller().loading(), 10000);
        QCOMPARE(card.controller().book(), std::optional<QString>("jude"));
        QCOMPARE(results()->note(), QStringLiteral("No entries in Jude."));
        // The book has no chapters, so there is nothing the chapter grid could offer.
        QVERIFY(!card.chapterField()->isEnabled());
    }

    void onlineRowsComeFromTheVerseIndex()
    {
        InstalledContentEnv env;
        // Connectivity is a process-wide service, so the test gives it a scripted source instead
        // of letting the result hang on the machine's own network. The last line of the test takes
        // it away again.
        ConnectivityService::instance().setSourceForTesting(std::make_shared<ScriptedConnectivitySource>());
        Json rows = Json::array();
        // 1,000 rows of chapter 16 fill the first page (chapters descending); the rest only the second holds.
        for (int i = 0; i < 1000; ++i)
            rows.push_back(verseRow("bulk", 16, 1, i, "filler"));
        for (int i = 0; i < 500; ++i)
            rows.push_back(verseRow("bulk", 1 + i % 5, 1 + i / 5, 0, "early"));
        rows.push_back(verseRow("bulk", 7, nullptr, 1, "no verse", "Notes"));
        rows.push_back(verseRow("bulk", 7, 3, 0, nullptr));
        // Segment 1 is seeded before segment 0, so the order of the two in the result has to come
        // from sorting and not from insertion.
        rows.push_back(verseRow("bulk", 7, 2, 1, "second segment"));
        rows.push_back(verseRow("bulk", 7, 2, 0, "first segment"));
        env.server().seedRows("commentary_verse_index", rows);
        const CommentatorBrowse browse = browseOver(installed(std::nullopt));
        const CommentatorBrowse::Chapters chapters = runToEnd(browse.chapters("bulk", "romans"));
        QCOMPARE(chapters.source, CommentatorBrowseSource::online);
        // Chapters 1 to 7 can come from the second page alone, so a read that stopped after 1,000
        // rows would return just 16. Repeated rows fold into one chapter, and the result is
        // ascending although the pages run downwards.
        QCOMPARE(chapters.chapters, (QList<int>{1, 2, 3, 4, 5, 7, 16}));
        const CommentatorBrowse::Entries entries = runToEnd(browse.entries("bulk", "romans", 7));
        QCOMPARE(entries.source, CommentatorBrowseSource::online);
        // A null verse counts as verse 1 (though the server orders nulls last); a text that is no text is left out.
        QCOMPARE(textsOf(entries.entries), (QStringList{"first segment", "second segment", "no verse"}));
        QCOMPARE(entries.entries.back().verse, 1);
        QCOMPARE(entries.entries.back().work, std::optional<QString>("Notes"));
        QCOMPARE(entries.entries.front().work, std::nullopt);
        // This chapter is as long as one full page, and has to come back complete and without
        // repeats.
        QCOMPARE(runToEnd(browse.entries("bulk", "romans", 16)).entries.size(), 1000);

        // Scofield's Romans remarks as the local backend lists them.
        QVERIFY(local::seedSampleCommentaryVerseIndex(env.server(), qEnvironmentVariable("LECTORIO_TEST_COMMENTARY_DIR"),
                                                      "scofield")
                > 0);
        CommentatorBrowseCard card({.id = "scofield", .name = "C. I. Scofield", .books = {{"romans", 132}}}, kCanon,
                                   QStringLiteral("romans"), {}, browseOver(installed(std::nullopt)));
        QTRY_VERIFY_WITH_TIMEOUT(!card.controller().loading() && !card.controller().entries().isEmpty(), 10000);
        QCOMPARE(card.card().caption(), QStringLiteral("Streamed online"));
        // The chapters come from the rows that were seeded, not from the number of remarks given
        // with the commentator above.
        QCOMPARE(card.controller().chapters().size(), 16);

        // Offline, the same commentary cannot be read.
        ConnectivityService::instance().setSourceForTesting(
            std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::none}));
        // Uses the same browse object that has just read online, so the connection has to be
        // looked up at the time of a load and not remembered from when the object was made.
        CommentatorBrowseController offline(henry(), browse, QStringLiteral("romans"));
        runToEnd(offline._loadChapters());
        QVERIFY(offline.error() && offline.error()->contains("isn't downloaded, and you're offline"));
        // Drops the offline source, which would otherwise stay in the shared service for the tests
        // that run after this one.
        ConnectivityService::instance().setSourceForTesting(nullptr);
    }
};

LECTORIO_TEST(CommentatorBrowseTest)
#include "commentator_browse_test.moc"
