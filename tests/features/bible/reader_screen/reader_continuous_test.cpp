/*
 * Drives a real reader window through its continuous scrolling, where neighbouring chapters of a
 * book join the one that was opened. Each test but the first setup step swaps in a chapter loader
 * that records its requests and can stall, fail or return nothing, then opens a route, scrolls,
 * and reads back the window's state, row geometry and stores. The loader must be in place before
 * the rig is built and must outlive it, so the tests declare the text, then the scope, then the
 * rig. Loads finish on the event loop, so checks on their results poll with a timeout, while
 * checks that nothing happens pump events for a fixed time first.
 */
#include "support/booted_window.h"
#include "reader_screen_rig.h"

#include "features/reader_core/application/bible_location_store.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/reader_core/application/word_selection/word_study_selection.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "features/lexicon_text/application/lexicon_underline_store.h"
#include "features/bible/presentation/screens/bible_chapter_header.h"
#include "services/recents/reading_progress_service.h"
#include "support/test_registry.h"

#include <QTest>
#include <QWheelEvent>

#include <qcoro/qcorosignal.h>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The continuous window's chapter loads: the real text, held back for the
// chapters the test names until it releases them, or failing or empty.
class ContinuousText final : public QObject {
    Q_OBJECT
public:
    // The three sets are read in this order for each load: a held chapter waits first, then a
    // failing one gives nullopt, then an empty one gives a list without verses. They are read
    // after the wait, so a test may still change the outcome of a load in flight.
    QSet<int> held;
    QSet<int> failing;
    QSet<int> empty;
    // Every chapter asked for, with its translation.
    QList<QPair<QString, int>> requests;

    // Only wakes the waiting loads; each one then looks at held again. Clear the chapter from held
    // before calling this, or its load goes straight back to waiting.
    void release() { Q_EMIT released(); }
    // Counts over all translations, so the same chapter asked for in kjv and then in web gives 2.
    [[nodiscard]] int requestsFor(int chapter) const
    {
        return int(std::count_if(requests.cbegin(), requests.cend(),
                                 [chapter](const auto &request) { return request.second == chapter; }));
    }

    // The lambda is a coroutine and takes its arguments by value, because references to the
    // caller's strings could dangle once it suspends.
    decltype(ParallelChapterLoaders::chapter) loader()
    {
        // A guarded pointer, since a screen may still hold the loader, or a load may still be
        // suspended, when this object goes away.
        QPointer<ContinuousText> text = this;
        return [text](QString translationId, QString bookId,
                      int chapter) -> QCoro::Task<std::optional<QList<BibleVerseData>>> {
            if (!text)
                co_return std::nullopt;
            // Recorded before the wait, so a test can see that a held chapter was asked for while
            // its load is still pending.
            text->requests.append({translationId, chapter});
            // A loop and not a single wait: releasing one chapter signals every waiting load, and
            // those whose chapter is still held must wait again.
            while (text && text->held.contains(chapter))
                co_await qCoro(text.data(), &ContinuousText::released);
            // The object may have been destroyed while the load was suspended, so it is tested
            // again before the sets are read.
            if (!text || text->failing.contains(chapter))
                co_return std::nullopt;
            if (text->empty.contains(chapter))
                co_return QList<BibleVerseData>{};
            auto load = BibleJsonService::instance().getChapterVerses(bookId, chapter, translationId);
            QList<BibleVerseData> verses = co_await std::move(load);
            co_return verses;
        };
    }

Q_SIGNALS:
    void released();
};

// Swaps the process-wide chapter source for the lifetime of a test. Declared after the text and
// before the rig, it is destroyed after the rig and before the text, so the shared default never
// keeps this test's loader for the next one.
class ContinuousScope final {
public:
    // The initializer copies the sources before the body replaces the loader; the other sources
    // stay as they were.
    explicit ContinuousScope(ContinuousText &text) : _saved(defaultBibleScreenSources())
    {
        defaultBibleScreenSources().continuousChapter = text.loader();
    }
    ~ContinuousScope() { defaultBibleScreenSources() = _saved; }

private:
    BibleScreenSources _saved;
};

// Runs the event loop for the whole time and never returns early. It serves the checks that have
// no condition to wait for, such as a chapter not being asked for.
void pumpEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Chapter numbers in the order the window holds them, so a test can check order and duplicates as
// well as presence.
QList<int> appendedChapters(const BibleScreen *screen)
{
    QList<int> chapters;
    for (const ContinuousSegment &segment : screen->continuousWindow().appended())
        chapters.append(segment.chapter);
    return chapters;
}

// Where a verse's row stands on the window, in pixels.
int screenTopOf(ReaderRig &rig, int chapter, int verse)
{
    // The verse must already have a row, as the optional is dereferenced unchecked. A row without
    // a widget gives -1.
    QWidget *widget = rig.scroll()->rowWidget(*rig.scroll()->rowOfVerse(chapter, verse));
    return widget ? widget->mapTo(rig.view.get(), QPoint(0, 0)).y() : -1;
}

// Sends a real wheel event instead of calling jumpTo, because the test that uses it is about a
// scroll made by the user. One notch is 120 units and a negative delta scrolls down, so 2 steps
// send -240.
void wheelDown(ReaderScrollView *scroll, int steps)
{
    // The middle of the viewport, so that the event has a position over the text.
    const QPoint at(scroll->viewport()->width() / 2, scroll->viewport()->height() / 2);
    QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(scroll->viewport(), &wheel);
}

// The divider row above an added chapter's first verse (John has no title lines).
int dividerRowOf(ReaderScrollView *scroll, int chapter) { return *scroll->rowOfVerse(chapter, 1) - 1; }

} // namespace

// Each slot builds its own rig and loader and shares no members with the others; what they do
// share is the process-wide services and the books warmed for them.
class ReaderContinuousTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. Those that need another book or translation at hand warm it
    // themselves.
    void initTestCase() { warmBooks(QStringLiteral("kjv"), {QStringLiteral("john")}); }

    // Without a scroll, chapters must be added below until 3000 px of text lie under the view, and
    // then no more.
    void anUnscrolledChapterAppendsUntilEnoughTextLiesBelow()
    {
        ContinuousText text;
        ContinuousScope scope(text);
        ReaderRig rig({1280, 800}, {}, true);
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")));
        BibleScreen *screen = rig.screen();
        ReaderScrollView *scroll = rig.scroll();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->continuousWindow().appended().isEmpty(), 10000);
        // Both conditions are needed: the distance alone could be met while one more chapter is
        // still on its way.
        QTRY_VERIFY_WITH_TIMEOUT(
            !screen->continuousWindow().appending && scroll->maxOffset() - scroll->offset() >= 3000, 10000);
        // Leaves time for a surplus append to arrive, which the check on the last chapter would
        // then catch.
        pumpEvents(150);
        const QList<int> chapters = appendedChapters(screen);
        QCOMPARE(chapters.first(), 4);
        for (qsizetype i = 1; i < chapters.size(); ++i)
            QCOMPARE(chapters.at(i), chapters.at(i - 1) + 1);
        // The last one came while less than 3000 px remained below the viewport.
        const double trailing = scroll->contentHeight() - scroll->rowTop(scroll->rowCount() - 1);
        // The divider's top plus the height from the last row's top to the end is the content
        // height before the last chapter came. At offset 0, subtracting the view gives what lay
        // below: a divider at 3500, 100 trailing and a 700 px view give 2900, so another chapter
        // was due.
        QVERIFY(scroll->rowTop(dividerRowOf(scroll, chapters.last())) + trailing - scroll->viewportHeight() < 3000);
        // Opening never prepends.
        QVERIFY(screen->continuousWindow().prepended().isEmpty());
        QCOMPARE(scroll->minOffset(), 0.0);
        // The chapter before must not even be requested, which an empty prepended list alone would
        // not show.
        QCOMPARE(text.requestsFor(2), 0);
        QCOMPARE(scroll->offset(), 0.0);
        // The route keeps the chapter it opened.
        QCOMPARE(rig.router->location(), QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
    }

    // John 2 is held back so that the text's position can be noted while the load is pending and
    // compared once the rows stand above it.
    void aUserScrollPrependsWithoutMovingTheText()
    {
        ContinuousText text;
        text.held = {2};
        ContinuousScope scope(text);
        ReaderRig rig({1280, 800}, {}, true);
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")));
        BibleScreen *screen = rig.screen();
        ReaderScrollView *scroll = rig.scroll();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->continuousWindow().appended().isEmpty(), 10000);
        // The chapter before is asked for only after the user scrolls, so this event is what
        // starts the load.
        wheelDown(scroll, 2);
        QTRY_VERIFY_WITH_TIMEOUT(text.requestsFor(2) == 1, 5000);
        QVERIFY(screen->continuousWindow().prepending);
        const double offset = scroll->offset();
        QVERIFY(offset > 0);
        // The topmost visible verse of John 3 is followed by its pixel position, since that is
        // what a reader would see jump.
        const int verse = *scroll->topVisibleVerse(3);
        const int before = screenTopOf(rig, 3, verse);
        text.held.clear();
        text.release();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->continuousWindow().prepended().isEmpty(), 5000);
        QCOMPARE(screen->continuousWindow().prepended().first().chapter, 2);
        // Rows added above take negative offsets and leave 0 where the opened chapter starts. That
        // is why the current offset can stay exactly the same.
        QVERIFY(scroll->minOffset() < -1000);
        QCOMPARE(scroll->offset(), offset);
        // Both tops are whole pixels, so the tolerance of 0.5 accepts only a difference of 0.
        QVERIFY(std::abs(screenTopOf(rig, 3, verse) - before) <= 0.5);
        // The loaded chapter's divider now stands above it, John 2 above that.
        QCOMPARE(scroll->rowsAbove(), screen->continuousWindow().aboveRowCount());
        // Verse 25 is the last of John 2. With the next check on verse 1, this places the whole
        // chapter between the new top and John 3.
        QVERIFY(*scroll->verseTop(2, 25) < *scroll->verseTop(3, 1));
        QVERIFY(*scroll->verseTop(2, 1) >= scroll->minOffset());
    }

    void theLastChapterAppendsNothing()
    {
        ContinuousText text;
        ContinuousScope scope(text);
        ReaderRig rig({1280, 800}, {}, true);
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=21&translation=kjv")));
        // John has 21 chapters, so there is no load to wait for; the time only gives a wrong
        // request the chance to show up.
        pumpEvents(300);
        QVERIFY(rig.screen()->continuousWindow().appended().isEmpty());
        QVERIFY(!rig.screen()->continuousWindow().appending);
        QCOMPARE(text.requestsFor(22), 0);
        // Unscrolled, the chapter before is not asked for either.
        QCOMPARE(text.requestsFor(20), 0);
    }

    // The kjv load of John 4 is left pending while the translation changes, so that two loads for
    // the same chapter finish together and only the newer one may be used.
    void aTranslationChangeDuringAnAppendDiscardsIt()
    {
        warmBooks(QStringLiteral("web"), {QStringLiteral("john")});
        ContinuousText text;
        text.held = {4};
        ContinuousScope scope(text);
        ReaderRig rig({1280, 800}, {}, true);
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")));
        QTRY_VERIFY_WITH_TIMEOUT(text.requestsFor(4) == 1, 5000);
        rig.router->go(QStringLiteral("/bible?book=john&chapter=3&translation=web"));
        // The count covers both translations: 1 for kjv and 1 for web. The check after it makes
        // sure that the second really is web.
        QTRY_VERIFY_WITH_TIMEOUT(text.requestsFor(4) == 2, 5000);
        QCOMPARE(text.requests.last().first, QStringLiteral("web"));
        text.held.clear();
        // Wakes both pending loads at once. The old one still returns its verses, so it is up to
        // the window to drop them.
        text.release();
        BibleScreen *screen = rig.screen();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->continuousWindow().appended().isEmpty(), 5000);
        pumpEvents(300);
        const QList<int> chapters = appendedChapters(screen);
        QCOMPARE(chapters.count(4), 1);
        // A set drops duplicates, so equal sizes mean that no chapter was added twice.
        QCOMPARE(QSet<int>(chapters.cbegin(), chapters.cend()).size(), chapters.size());
        const auto web = runToEnd(BibleJsonService::instance().getChapterVerses(QStringLiteral("john"), 4,
                                                                                QStringLiteral("web")));
        // The chapter number alone would not tell the translations apart, so the text of John 4:1
        // is compared with web loaded directly.
        QCOMPARE(screen->continuousWindow().appended().first().verses.first().text, web.first().text);
    }

    void aRingStandsUnderTheTextWhileTheNextChapterLoads()
    {
        ContinuousText text;
        text.held = {4};
        ContinuousScope scope(text);
        ReaderRig rig({1280, 800}, {}, true);
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")));
        QTRY_VERIFY_WITH_TIMEOUT(text.requestsFor(4) == 1, 5000);
        ReaderScrollView *scroll = rig.scroll();
        // Brings the end of the chapter into view, as the check needs the row under the last verse
        // to have a widget.
        scroll->jumpTo(scroll->maxOffset());
        const int last = *scroll->rowOfVerse(3, 36);
        QTRY_VERIFY_WITH_TIMEOUT(scroll->rowWidget(last + 1), 5000);
        QCOMPARE(scroll->rowWidget(last + 1)->objectName(), QStringLiteral("ContinuousAppendingIndicator"));
        // John 3 has 36 verses in as many rows; the ring and one closing row make 38. Without the
        // ring it is 37, as in the test for loads that give nothing.
        QCOMPARE(scroll->rowCount(), 36 + 2);
        QVERIFY(saveSettledShot(*rig.view, QStringLiteral("reader-continuous-appending-1280x800.png")));

        text.held.clear();
        text.release();
        QTRY_VERIFY_WITH_TIMEOUT(appendedChapters(rig.screen()).contains(4), 5000);
        // Rows without a widget are passed over, so this looks for a leftover ring among the
        // widgets that exist.
        for (int row = 0; row < scroll->rowCount(); ++row)
            QVERIFY(!scroll->rowWidget(row)
                    || scroll->rowWidget(row)->objectName() != QStringLiteral("ContinuousAppendingIndicator"));
    }

    void aLoadThatGivesNothingAddsNothing_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("failed") << true;
        QTest::newRow("empty") << false;
    }
    // A failed load and a chapter without verses must end alike: no rows, no ring and no marker
    // that would prevent a later try.
    void aLoadThatGivesNothingAddsNothing()
    {
        QFETCH(bool, fails);
        ContinuousText text;
        (fails ? text.failing : text.empty) = {4};
        ContinuousScope scope(text);
        ReaderRig rig({1280, 800}, {}, true);
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")));
        QTRY_VERIFY_WITH_TIMEOUT(text.requestsFor(4) >= 1, 5000);
        BibleScreen *screen = rig.screen();
        // The request is recorded when the load starts, so the window must also be seen to finish
        // with it before its result is checked.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->continuousWindow().appending, 5000);
        QVERIFY(screen->continuousWindow().appended().isEmpty());
        QCOMPARE(rig.scroll()->rowCount(), 36 + 1);
        // A nothing is not warmed ahead.
        QCOMPARE(text.requestsFor(5), 0);
        // The next scroll near the end tries again.
        (fails ? text.failing : text.empty).clear();
        // Clearing the set does not start a load by itself; it takes this scroll to the end to ask
        // for chapter 4 again.
        rig.scroll()->jumpTo(rig.scroll()->maxOffset());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->continuousWindow().appended().isEmpty(), 5000);
        QCOMPARE(appendedChapters(screen).first(), 4);
    }

    // Psalm 117 has only two verses, so the next chapter already fills much of the view while 117
    // is at the top. The title must not skip it.
    void aShortChapterKeepsItsTitleWhileItsStartIsInView()
    {
        ContinuousText text;
        ContinuousScope scope(text);
        ReaderRig rig({1280, 800}, {}, true);
        QVERIFY(rig.open(QStringLiteral("/bible?book=psalms&chapter=116&translation=kjv")));
        BibleScreen *screen = rig.screen();
        ReaderScrollView *scroll = rig.scroll();
        // Waits for 118, because without the chapter that follows there would be nothing to
        // compete for the title.
        QTRY_VERIFY_WITH_TIMEOUT(appendedChapters(screen).contains(118), 10000);
        // Psalm 117's first verse at the top, its heading just above, 118 starting in the upper half.
        scroll->jumpTo(scroll->rowTop(*scroll->rowOfVerse(117, 1)));
        QTRY_COMPARE_WITH_TIMEOUT(screen->continuousWindow().displayChapter, std::optional<int>(117), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(screen->header()->chapterText(), QStringLiteral("117"), 2000);
        // Only its last verse is left: 118 is read.
        scroll->jumpTo(scroll->rowTop(*scroll->rowOfVerse(117, 2)));
        QTRY_COMPARE_WITH_TIMEOUT(screen->continuousWindow().displayChapter, std::optional<int>(118), 2000);
    }

    // Moves the border between John 3 and John 4 through the view and checks that the title, the
    // control bar, the saved location and the reading progress change together while the route
    // stays put.
    void theChapterBeingReadIsTheOneShown()
    {
        ContinuousText text;
        ContinuousScope scope(text);
        ReaderRig rig({1280, 800}, {}, true);
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")));
        BibleScreen *screen = rig.screen();
        ReaderScrollView *scroll = rig.scroll();
        QTRY_VERIFY_WITH_TIMEOUT(appendedChapters(screen).contains(4), 10000);
        BibleLocationStore &location = rig.services->featureStore<BibleLocationStore>();
        // John 3's last rows fill six tenths of the view, John 4 starts below the middle: still John 3.
        const int divider = dividerRowOf(scroll, 4);
        // The jumps place the divider at a share of the view's height: in a 700 px view, 0.6 puts
        // it 420 px below the top and 0.1 puts it at 70 px. The rounding keeps the target a whole
        // distance from the divider.
        const double view = scroll->viewportHeight();
        scroll->jumpTo(scroll->rowTop(divider) - std::round(0.6 * view));
        pumpEvents(50);
        // An empty display chapter means that the opened one is being read; a value names a
        // neighbour.
        QCOMPARE(screen->continuousWindow().displayChapter, std::nullopt);
        const double savedThree = location.offsetFor(QStringLiteral("john"), 3);
        // For the opened chapter the saved offset is the plain scroll offset, since its text
        // starts at 0.
        QCOMPARE(savedThree, scroll->rowTop(divider) - std::round(0.6 * view));
        // John 3's last lines over the top tenth, John 4 starting below them: John 4.
        scroll->jumpTo(scroll->rowTop(divider) - std::round(0.1 * view));
        QTRY_COMPARE_WITH_TIMEOUT(screen->continuousWindow().displayChapter, std::optional<int>(4), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(screen->header()->chapterText(), QStringLiteral("4"), 2000);
        QCOMPARE(screen->shownChapter(), 4);
        QCOMPARE(screen->controlBarInputs().bookId, QStringLiteral("john"));
        QVERIFY(screen->controlBarInputs().listenHere);
        QCOMPARE(location.chapter(), 4);
        const auto progress = ReadingProgressService::instance().load();
        QVERIFY(progress);
        QCOMPARE(progress->chapter, 4);
        QCOMPARE(progress->verse, std::nullopt);
        // Reading on into John 4 updates the stores but does not navigate.
        QCOMPARE(rig.router->location(), QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
        // John 4 keeps the offset it will have opened alone: its first verse where John 3's stands.
        scroll->jumpTo(scroll->rowTop(divider) + 300);
        pumpEvents(50);
        const double fromVerseOne = scroll->offset() - scroll->rowTop(*scroll->rowOfVerse(4, 1));
        // With the offset at 5300, John 4:1 at 5050 and John 3:1 at 60, the view is 250 px past
        // verse 1, and 250 + 60 = 310 is saved. Saving the raw 5300 would reopen John 4 far too
        // low.
        QCOMPARE(location.offsetFor(QStringLiteral("john"), 4), fromVerseOne + scroll->rowTop(*scroll->rowOfVerse(3, 1)));
        // Reading John 4 must leave the offset saved for John 3 untouched.
        QCOMPARE(location.offsetFor(QStringLiteral("john"), 3), savedThree);
        // Back into John 3.
        scroll->jumpTo(400);
        QTRY_COMPARE_WITH_TIMEOUT(screen->continuousWindow().displayChapter, std::optional<int>(), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(screen->header()->chapterText(), QStringLiteral("3"), 2000);
        QCOMPARE(location.chapter(), 3);
        QCOMPARE(ReadingProgressService::instance().load()->chapter, 3);
        // Listening from here is offered only while a neighbour is shown, so it is gone again in
        // the opened chapter.
        QVERIFY(!screen->controlBarInputs().listenHere);
    }

    // The reveal of an added chapter is the offset of its divider. It depends on the height of the
    // text above, so values measured at one font size are wrong at another.
    void aFontSizeChangeMeasuresTheChapterStartsAgain()
    {
        ContinuousText text;
        ContinuousScope scope(text);
        ReaderRig rig({1280, 800}, {}, true);
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")));
        BibleScreen *screen = rig.screen();
        ReaderScrollView *scroll = rig.scroll();
        QTRY_VERIFY_WITH_TIMEOUT(appendedChapters(screen).contains(4), 10000);
        scroll->jumpTo(scroll->rowTop(dividerRowOf(scroll, 4)) + 10);
        QTRY_COMPARE_WITH_TIMEOUT(screen->continuousWindow().displayChapter, std::optional<int>(4), 2000);
        const std::optional<double> before = screen->continuousWindow().appended().first().reveal;
        QVERIFY(before);
        // Not followed by a wait: the next two checks must see the state before the event loop
        // runs again and the starts are measured anew.
        startDetached(rig.services->readingPreferencesStore().setFontSize(18));
        // The build under the new size forgot every start …
        QCOMPARE(screen->continuousWindow().appended().first().reveal, std::nullopt);
        QCOMPARE(screen->continuousWindow().belowEstimate, 0.0);
        // … and the frame after measures them under it.
        QTRY_VERIFY_WITH_TIMEOUT(screen->continuousWindow().appended().first().reveal.has_value(), 2000);
        // Larger text makes John 3 taller and pushes the divider down, so an equal value would be
        // the old one kept.
        QVERIFY(*screen->continuousWindow().appended().first().reveal > *before);
        QCOMPARE(*screen->continuousWindow().appended().first().reveal, scroll->rowTop(dividerRowOf(scroll, 4)));
    }

    void stepsCrossBooksAndStayInTheWindow()
    {
        warmBooks(QStringLiteral("kjv"), {QStringLiteral("genesis"), QStringLiteral("exodus"),
                                          QStringLiteral("malachi"), QStringLiteral("matthew")});
        QStringList actions;
        // The hook appends to the list by reference, so the list is declared first and outlives
        // it.
        DefaultReaderHooks hooks({.telemetryAction = [&actions](const QString &action) { actions.append(action); }});
        ContinuousText text;
        ContinuousScope scope(text);
        ReaderRig rig({1280, 800}, {}, true);
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=1&translation=kjv")));
        BibleScreen *screen = rig.screen();
        // Genesis 1 has nothing before it, so that step is an empty function. The next chapter is
        // in the same book and therefore needs no label.
        QVERIFY(!screen->controlBarInputs().previous);
        QVERIFY(screen->controlBarInputs().next);
        QCOMPARE(screen->controlBarInputs().nextLabel, std::nullopt);

        QVERIFY(rig.open(QStringLiteral("/bible?book=malachi&chapter=4&translation=kjv")));
        // Malachi 4 ends its book, so the next step leads to Matthew 1 and is labelled with the
        // book's name. The label may come after the chapter opens, hence the wait.
        QTRY_COMPARE_WITH_TIMEOUT(screen->controlBarInputs().nextLabel, std::optional<QString>("Matthew 1"), 5000);
        QVERIFY(screen->controlBarInputs().nextCrossesBook);

        QVERIFY(rig.open(QStringLiteral("/bible?book=exodus&chapter=1&translation=kjv")));
        QTRY_COMPARE_WITH_TIMEOUT(screen->controlBarInputs().previousLabel, std::optional<QString>("Genesis 50"),
                                  5000);
        QVERIFY(screen->controlBarInputs().previousCrossesBook);
        // Scrolls away from the top first; otherwise the later check for offset 0 would also pass
        // if the old offset were simply kept.
        rig.scroll()->jumpTo(300);
        screen->controlBarInputs().previous();
        QCOMPARE(rig.router->location(), QStringLiteral("/bible?book=genesis&chapter=50&translation=kjv"));
        QCOMPARE(actions, QStringList{QStringLiteral("chapter_prev")});
        QTRY_COMPARE_WITH_TIMEOUT(screen->chapter(), std::optional<int>(50), 5000);
        pumpEvents(200);
        QCOMPARE(rig.scroll()->offset(), 0.0);

        // In the window: John 3 loaded, John 4 shown; back to John 3 without navigating.
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")));
        QTRY_VERIFY_WITH_TIMEOUT(appendedChapters(screen).contains(4), 10000);
        rig.scroll()->jumpTo(rig.scroll()->rowTop(dividerRowOf(rig.scroll(), 4)) + 200);
        QTRY_COMPARE_WITH_TIMEOUT(screen->shownChapter(), 4, 2000);
        // John 3 is in the same book, so the step back has no label but must still be callable.
        QTRY_COMPARE_WITH_TIMEOUT(screen->controlBarInputs().previousLabel, std::optional<QString>(), 2000);
        QVERIFY(screen->controlBarInputs().previous);
        screen->controlBarInputs().previous();
        QCOMPARE(rig.router->location(), QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
        // The step only scrolls to the start of John 3, which is offset 0, and the route is the
        // one it had before.
        QCOMPARE(rig.scroll()->offset(), 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(screen->shownChapter(), 3, 2000);
        // Listening from the chapter shown opens it.
        rig.scroll()->jumpTo(rig.scroll()->rowTop(dividerRowOf(rig.scroll(), 4)) + 200);
        QTRY_VERIFY_WITH_TIMEOUT(screen->controlBarInputs().listenHere, 2000);
        // Unlike the step back, listening navigates: John 4 becomes the opened chapter and the
        // route names it.
        screen->controlBarInputs().listenHere();
        QCOMPARE(rig.router->location(), QStringLiteral("/bible?book=john&chapter=4&translation=kjv"));
    }

    void theSourcesCloseOnceTheirChapterLeavesTheWindow()
    {
        ContinuousText text;
        ContinuousScope scope(text);
        ReaderRig rig({1280, 800}, {}, true);
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")));
        BibleScreen *screen = rig.screen();
        ReaderScrollView *scroll = rig.scroll();
        QTRY_VERIFY_WITH_TIMEOUT(appendedChapters(screen).contains(4), 10000);
        const QString anchor = QStringLiteral("john:4:2");
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // Jumps again at each poll, from the divider's current place, so that the verse
                // stays in view even if the rows above change height while waiting.
                scroll->jumpTo(scroll->rowTop(dividerRowOf(scroll, 4)) + 100);
                return screen->firstWordInteractionIdInVerse(anchor).has_value();
            }(),
            5000);
        screen->openVerseSourcesSheet({"john", 4, "kjv", 2}, {});
        QVERIFY(screen->sourcesSheetOpen());
        const QStringList verseWords = screen->wordLayer().selectedWordIds();
        // More than five words shows that the band covers the verse and not just a single word;
        // the next check ties it to John 4:2.
        QVERIFY(verseWords.size() > 5);
        QCOMPARE(verseIdOfWord(verseWords.constFirst()), anchor);
        // A rebuild while John 4 is still in the window keeps the surface and its band.
        startDetached(rig.services->readingPreferencesStore().setFontSize(18));
        // The font change clears the measured start, so a value here means that the rebuild is
        // over and the checks below see its result.
        QTRY_VERIFY_WITH_TIMEOUT(screen->continuousWindow().appended().first().reveal.has_value(), 2000);
        QVERIFY(screen->sourcesSheetOpen());
        QCOMPARE(screen->wordLayer().selectedWordIds(), verseWords);
        // The reader moves on to John 6: John 4 leaves the window, and the surfaces close with it.
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=6&translation=kjv")));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->sourcesSheetOpen(), 2000);
        QVERIFY(!screen->isWordStudySurfaceOpen());
        QCOMPARE(screen->wordLayer().sourcesAnchorVerseId(), std::nullopt);
        QVERIFY(!screen->continuousWindow().isChapterOnScreen(4, 6));
    }

    // With the lexicon underlines on, the chapter below the one read is underlined as soon as its
    // words are looked up, not only once it becomes the chapter read.
    void theChapterBelowIsUnderlinedOnceItsWordsAreLookedUp_data()
    {
        QTest::addColumn<bool>("verseByVerse");
        QTest::newRow("verse by verse") << true;
        QTest::newRow("prose") << false;
    }
    // Runs in both layouts, since the words sit in rows per verse in one and in a flowing text in
    // the other.
    void theChapterBelowIsUnderlinedOnceItsWordsAreLookedUp()
    {
        QFETCH(bool, verseByVerse);
        warmBooks(QStringLiteral("kjv"), {QStringLiteral("psalms")});
        ContinuousText text;
        ContinuousScope scope(text);
        ReaderRig rig({1280, 800}, {}, true, verseByVerse);
        // Pinned before the route opens, so the underlines are already on when the chapters are
        // first built.
        rig.services->featureStore<LexiconUnderlineStore>().setPinned(true);
        QVERIFY(rig.open(QStringLiteral("/bible?book=psalms&chapter=30&translation=kjv")));
        BibleScreen *screen = rig.screen();
        QTRY_VERIFY_WITH_TIMEOUT(appendedChapters(screen).contains(31), 10000);
        // Searches the flows afresh at each call, as a rebuild may replace the widgets. The first
        // item that matches the verse and the exact text decides, and a word that is not found
        // counts as not underlined.
        const auto underlined = [screen](const QString &verseId, const QString &word) {
            for (VerseFlowView *flow : screen->scrollView()->findChildren<VerseFlowView *>())
                for (const VerseFlowItem &item : flow->items())
                    if (item.verseId == verseId && item.text == word)
                        return item.wordUnderline == VerseWordUnderline::lexical;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(underlined(QStringLiteral("psalms:30:1"), QStringLiteral("extol")), 20000);
        // The key is translation, book, chapter and verse. Waiting for it separates a slow lookup
        // from an underline that fails to follow one.
        QTRY_VERIFY_WITH_TIMEOUT(
            screen->wordLayer().prefetch().verseStrongMaps().contains(QStringLiteral("kjv|psalms|31|1")), 20000);
        // Psalm 31:1 "In thee, O LORD, do I put my trust".
        QTRY_VERIFY_WITH_TIMEOUT(underlined(QStringLiteral("psalms:31:1"), QStringLiteral("trust")), 10000);
        // The test never scrolls, so Psalm 30 is still the opened chapter and the underline in 31
        // did not come from moving on to it.
        QCOMPARE(screen->chapter(), std::optional<int>(30));
    }

    void theScreenShowsTheChapterBoundary()
    {
        ContinuousText text;
        ContinuousScope scope(text);
        ReaderRig rig({1280, 800}, {}, true, false);
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")));
        BibleScreen *screen = rig.screen();
        ReaderScrollView *scroll = rig.scroll();
        QTRY_VERIFY_WITH_TIMEOUT(appendedChapters(screen).contains(4), 10000);
        // Prose: John 3's flow, John 4's divider (the 28 px gap under drop caps) and its flow.
        const int divider = scroll->rowsAbove() + 1;
        // In prose the opened chapter is a single row, right after those above it. With nothing
        // above, John 3 is row 0 and the divider row 1.
        QCOMPARE(scroll->rowHeight(divider), 28.0);
        const double boundary = scroll->rowTop(divider);
        // Puts the boundary at 45 percent of the view, 315 px down in a view of 700, so that the
        // picture shows text of both chapters.
        scroll->jumpTo(boundary - scroll->viewportHeight() * 0.45);
        pumpEvents(300);
        QVERIFY(saveSettledShot(*rig.view, QStringLiteral("reader-continuous-john-3-4-1280x800.png")));
    }
};

LECTORIO_TEST(ReaderContinuousTest)

#include "reader_continuous_test.moc"
