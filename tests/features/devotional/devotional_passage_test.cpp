/*
 * Drives the scripture step's widgets with taps, holds, drags, scrolling and player positions,
 * then checks the text, state or seek that results. Each test builds its own rig, which supplies
 * the services and the faked player. A widget that must be on screen goes into a window declared
 * after the rig, so it is destroyed before the services it uses. Chapters come from one shared
 * Bible service: a test that needs the text at once loads it beforehand, the others poll for it.
 * Playback is simulated by emitting positions and track indexes, so no sound or real time is
 * involved.
 */
#include "devotional_scripture_rig.h"
#include "devotional_views_fixture.h"
#include "features/listening/application/bible_audio_cursor_controller.h"
#include "features/lexicon_text/presentation/widgets/lexicon_underline_pill.h"
#include "features/reader_core/presentation/translation/translation_pill.h"
#include "features/devotional/presentation/widgets/devotional_listen_button.h"
#include "features/devotional/presentation/widgets/devotional_passage_view.h"
#include "features/devotional/presentation/widgets/devotional_verse_list.h"
#include "features/listening/application/bible_playing_chapter.h"
#include "shared/navigation/page_stack.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_fixtures.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kKjv = QStringLiteral("kjv");

// A chapter that cannot be read gives an empty list and no failure here. The test then fails
// later, when a verse it looks for never turns up.
QList<BibleVerseData> kjvChapter(const QString &bookId, int chapter)
{
    return BibleJsonService::instance().getChapterVersesSync(bookId, chapter, kKjv).value_or(QList<BibleVerseData>());
}

QList<int> verseNumbers(const QList<BibleVerseData> &verses)
{
    QList<int> numbers;
    for (const BibleVerseData &verse : verses)
        numbers.push_back(verse.number);
    return numbers;
}

// The layout gives the view to the window as its child, so the window deletes it and the caller's
// bare new needs no owner. A widget holds one layout, so a window hosts one view. The window is
// shown only after the view is in place, so the first layout already includes it.
template <typename View> View *hosted(DevotionalScreenWindow &host, View *view)
{
    auto *layout = new QVBoxLayout(&host.window);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(view);
    host.show();
    return view;
}

// The chapter in memory, as a session that reached its step has it.
void loadChapter(const QString &bookId, int chapter)
{
    // Run to its end, so a view made on the next line finds the chapter in memory and starts
    // without a spinner.
    QVERIFY(!runToEnd(BibleJsonService::instance().getChapterVerses(bookId, chapter, kKjv)).isEmpty());
}

// Scrolls the list through every row so that each is built and the range settles.
void buildEveryRow(DevotionalVerseList &list)
{
    // Rows are built as they come into reach, and their real heights change the scroll range, so
    // the maximum is read again on every turn. One viewport height per step leaves no row out, and
    // the guard ends the loop should the end keep moving away.
    QScrollBar *bar = list.verticalScrollBar();
    for (int guard = 0; guard < 400 && bar->value() < bar->maximum(); ++guard)
        bar->setValue(bar->value() + list.viewport()->height());
    // Back to the top, so callers start from a known position with the range already settled.
    bar->setValue(0);
}

QPoint centreOf(const QRectF &rect)
{
    return rect.center().toPoint();
}

// The player on John 3 with a timing of 400 ms per verse, sounding the verse.
void soundJohn3Verse(DevotionalScriptureRig &rig, int verse)
{
    // Verse n spans the 400 ms from (n - 1) * 400. The extra 100 lands inside that span and not on
    // its edge: verse 1 sounds at 100 ms, verse 7 at 2500 ms, verse 36 at 14100 ms.
    rig.listening.main.rig.platform->emitPosition((verse - 1) * 400 + 100);
}

} // namespace

// The scripture step's passage, its verse list and its listen button over
// the real KJV and WEB, the real word alignment and a faked platform player.
class DevotionalPassageTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thePassageShowsTheFocusVersesInViewAndReader()
    {
        DevotionalScriptureRig rig;
        loadChapter(QStringLiteral("john"), 3);
        DevotionalScreenWindow host(QSize(900, 700));
        auto *view = hosted(host, new DevotionalPassageView(rig.services(), {.bookId = QStringLiteral("john"),
                                                                             .chapter = 3,
                                                                             .firstVerse = 16,
                                                                             .lastVerse = 20,
                                                                             .headerLabel = QStringLiteral("John 3")}));
        QCOMPARE(view->state(), QStringLiteral("passage")); // the chapter was in memory: no spinner
        QCOMPARE(view->translationId(), kKjv);
        // Both ends of the range are included, so 16 to 20 gives five verses.
        QCOMPARE(verseNumbers(view->shownVerses()), (QList<int>{16, 17, 18, 19, 20}));
        QCOMPARE(view->translationPill()->primaryText(), QStringLiteral("KJV"));
        // An alpha, since John belongs to the Greek testament; Genesis gets an aleph in the next
        // test.
        QCOMPARE(view->underlinePill()->glyph(), QStringLiteral("\u03B1"));

        auto *expand = view->findChild<PaintedIconButton *>(QStringLiteral("DevotionalPassageExpand"));
        QVERIFY(expand);
        QCOMPARE(expand->spokenLabel(), QStringLiteral("Expand"));
        tap(expand);
        QWidget *reader = nullptr;
        // The assignment inside the check is intended: each poll stores what it finds, and the
        // lines below use the pointer once it is set. The inner parentheses mark it as an
        // assignment, not a mistyped comparison.
        QTRY_VERIFY((reader = host.window.findChild<QWidget *>(QStringLiteral("DevotionalPassageReader"))));
        auto *title = reader->findChild<KitText *>(QStringLiteral("DevotionalPassageReaderTitle"));
        QCOMPARE(title->text(), QStringLiteral("John 3"));
        auto *readerList = reader->findChild<DevotionalVerseList *>();
        QVERIFY(readerList);
        QList<int> readerVerses;
        for (const DevotionalVerseList::Row &row : readerList->rows())
            readerVerses.push_back(row.verse);
        // The expanded reader keeps to the same focus verses and does not open out to all of John
        // 3.
        QCOMPARE(readerVerses, (QList<int>{16, 17, 18, 19, 20}));
    }

    void underlinePillMarksTheTestament()
    {
        DevotionalScriptureRig rig;
        // One book from each testament: Romans must show the Greek alpha and Genesis the Hebrew
        // aleph.
        for (const auto &[book, glyph] : {std::pair{QStringLiteral("romans"), QStringLiteral("\u03B1")},
                                          std::pair{QStringLiteral("genesis"), QStringLiteral("\u05D0")}}) {
            // The view lives on the stack without a window, as the pill depends on the book and
            // not on being shown. A new one is made for each book, so no state carries over.
            DevotionalPassageView view(rig.services(), {.bookId = book, .chapter = 1, .firstVerse = 1});
            QTRY_VERIFY(view.underlinePill());
            QCOMPARE(view.underlinePill()->glyph(), glyph);
        }
    }

    void theProgressBarFollowsScrollingInSteps()
    {
        DevotionalScriptureRig rig;
        {
            // The inner scope destroys the first window before the second is made.
            DevotionalScreenWindow host(QSize(900, 700));
            auto *view = hosted(host, new DevotionalPassageView(rig.services(), {.bookId = QStringLiteral("psalms"),
                                                                                 .chapter = 117}));
            QTRY_COMPARE(verseNumbers(view->shownVerses()), (QList<int>{1, 2}));
            // Nothing to scroll: read in full after the first frame.
            QTRY_COMPARE(view->progressBar()->progress(), 1.0);
        }
        DevotionalScreenWindow host(QSize(700, 500));
        auto *view = hosted(host, new DevotionalPassageView(rig.services(), {.bookId = QStringLiteral("psalms"),
                                                                             .chapter = 119}));
        QTRY_VERIFY(view->verseList());
        DevotionalVerseList *list = view->verseList();
        // Builds all of Psalm 119 first. Otherwise rows built during the scrolling below would
        // change the maximum, and the same scroll value would stand for another share of the text.
        buildEveryRow(*list);
        QScrollBar *scroll = list->verticalScrollBar();
        const int maximum = scroll->maximum();
        // The range must be long enough for fractions of a percent to be whole pixels: at 2000,
        // the 0.4 percent step below is 8 px and one pixel is only 0.05 percent.
        QVERIFY(maximum > 2000);
        scroll->setValue(maximum / 2);
        const double half = view->progressBar()->progress();
        QVERIFY(std::abs(half - 0.5) < 0.01);
        // The bar moves in steps of about half a percent, so a scroll of 0.4 percent must leave it
        // where it is. With a maximum of 10000, going from 5000 to 5040 changes nothing.
        scroll->setValue(scroll->value() + int(std::floor(0.004 * maximum)));
        QCOMPARE(view->progressBar()->progress(), half);
        // Measured from the bar's last value, not from the scroll position just set. In the same
        // example 5060 is 0.6 percent past 5000, so the bar moves and shows more than 0.505.
        scroll->setValue(int(std::ceil((half + 0.006) * maximum)));
        QVERIFY(view->progressBar()->progress() > half + 0.005);
        // Confirms that the range held still during the test, without which the fractions above
        // would not be comparable.
        QCOMPARE(scroll->maximum(), maximum);
    }

    void theTranslationChoiceSwitchesOrOpensTheSources()
    {
        DevotionalScriptureRig rig;
        Router::Config config;
        config.routes = {kitRoute(QStringLiteral("/"), QStringLiteral("home")),
                         kitRoute(QStringLiteral("/about"), QStringLiteral("about"))};
        Router router(config);
        DevotionalScriptureServices services = rig.services();
        // The router goes into this test's own services object. It is declared before the window,
        // so it outlives the view that navigates with it.
        services.listening.router = &router;
        loadChapter(QStringLiteral("john"), 3);
        DevotionalScreenWindow host(QSize(900, 700));
        auto *view = hosted(host, new DevotionalPassageView(services, {.bookId = QStringLiteral("john"),
                                                                       .chapter = 3,
                                                                       .firstVerse = 16}));
        const QString kjvText = view->shownVerses().value(0).text;

        // This value in the choice list stands for a destination, not a translation: the router
        // moves to /about and the translation must stay as it was.
        runToEnd(view->applyChoice(QStringLiteral("::copyrights")));
        QCOMPARE(router.location(), QStringLiteral("/about"));
        QCOMPARE(view->translationId(), kKjv);

        // The choice arrives in capitals and is stored as the lower-case id. It goes to the shared
        // translation store, and the view follows from there, so its own id and text are polled.
        runToEnd(view->applyChoice(QStringLiteral("WEB")));
        QCOMPARE(rig.translations.translationId(), QStringLiteral("web"));
        QTRY_COMPARE(view->translationId(), QStringLiteral("web"));
        QTRY_COMPARE(view->state(), QStringLiteral("passage"));
        // The focus survives the switch. With a first verse and no last one, the view shows that
        // verse alone.
        QCOMPARE(verseNumbers(view->shownVerses()), QList<int>{16});
        QVERIFY(view->shownVerses().value(0).text != kjvText);
        // Being different from the KJV is not enough, since an empty text would be too. The phrase
        // shows that the WEB's own verse has come.
        QVERIFY(view->shownVerses().value(0).text.contains(QStringLiteral("only born Son")));
        QCOMPARE(view->translationPill()->primaryText(), QStringLiteral("WEB"));
    }

    void aChapterThatCannotLoadIsUnavailable()
    {
        DevotionalScriptureRig rig;
        DevotionalScreenWindow host(QSize(600, 400));
        // John has 21 chapters, so chapter 99 cannot be found and the load has to fail. The state
        // is polled because that failure may come after the view is built.
        auto *view = hosted(host, new DevotionalPassageView(rig.services(), {.bookId = QStringLiteral("john"),
                                                                             .chapter = 99}));
        QTRY_COMPARE(view->state(), QStringLiteral("unavailable"));
        auto *message = view->findChild<KitText *>(QStringLiteral("DevotionalPassageUnavailable"));
        QVERIFY(message && message->isVisible());
        QCOMPARE(message->text(), QStringLiteral("Passage unavailable."));
    }

    void theAlignmentMakesStudyWordsLexical()
    {
        DevotionalScriptureRig rig;
        DevotionalScreenWindow host(QSize(700, 500));
        auto *list = hosted(host, new DevotionalVerseList(rig.services(), {.verses = kjvChapter("psalms", 110),
                                                                           .translationId = kKjv,
                                                                           .bookId = QStringLiteral("psalms"),
                                                                           .chapter = 110}));
        // The verses are there from the start, but the word alignment comes later, so the first
        // row's words are polled for.
        QTRY_VERIFY(!list->wordsOf(1).isEmpty());
        QHash<QString, QString> byKey;
        // A key is the lower-case word and its occurrence within the verse, counted from 0. Psalm
        // 110:1 begins "The LORD said unto my Lord", which gives lord|0 and lord|1.
        for (const DevotionalWordTap &word : list->wordsOf(1))
            byKey.insert(word.key, word.strong);
        QVERIFY(byKey.contains(QStringLiteral("lord|0")));
        QVERIFY(byKey.contains(QStringLiteral("lord|1")));
        // The two stand for different Hebrew words, so they need different Strong's numbers.
        // Matching by spelling alone would give both the same one.
        QVERIFY(byKey.value(QStringLiteral("lord|0")) != byKey.value(QStringLiteral("lord|1")));
        // "unto" has no entry in the list, so it is not offered as a study word.
        QVERIFY(!byKey.contains(QStringLiteral("unto|0")));
        // One alignment request per built row, none for rows out of reach.
        QVERIFY(list->alignmentRequested(1));
        QVERIFY(list->isBuilt(1));
    }

    void aQuickTapActsOnTheVerseAndAHoldOpensTheLexeme()
    {
        DevotionalScriptureRig rig;
        QList<int> tapped;
        DevotionalScreenWindow host(QSize(700, 500));
        auto *list = hosted(host, new DevotionalVerseList(rig.services(),
                                                          {.verses = kjvChapter("psalms", 110),
                                                           .onVerseTap = [&tapped](int verse) { tapped << verse; },
                                                           .translationId = kKjv,
                                                           .bookId = QStringLiteral("psalms"),
                                                           .chapter = 110}));
        QTRY_VERIFY(!list->wordsOf(1).isEmpty());
        // A precondition: with underlines pinned, a quick tap opens the word instead of acting on
        // the verse, as the end of this test shows.
        QVERIFY(!rig.listening.underlines.pinned());
        const QString word = list->wordsOf(1).first().word;
        // The rectangle is optional and is read without a check, which holds here because the row
        // is built and the word was just taken from it. The point is in viewport coordinates,
        // where the mouse events are sent.
        const QPoint at = centreOf(*list->pieceRect(1, word));
        QSignalSpy opened(list, &DevotionalVerseList::wordOpened);

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(tapped, QList<int>{1});
        QCOMPARE(opened.count(), 0);

        // Pressed without a release: the polling below runs the event loop with the button still
        // down, which lets the hold run its time.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 2000);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        // The release after a hold must not count as a tap too, so the list still has only the
        // verse from the first click.
        QCOMPARE(tapped, QList<int>{1});
        QCOMPARE(opened.first().first().value<DevotionalWordTap>().word, word);
        QTRY_VERIFY(host.window.findChild<ModalSheet *>());

        // With underlines on, a tap on the word opens it at once.
        host.window.findChild<ModalSheet *>()->close();
        rig.listening.underlines.setPinned(true);
        // The rectangle is asked for again and the earlier point is not reused, as showing the
        // underlines may lay the text out anew.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOf(*list->pieceRect(1, word)));
        QCOMPARE(opened.count(), 2);
        // The tap on the word was used up by opening it and did not reach the verse callback.
        QCOMPARE(tapped, QList<int>{1});
    }

    void aTapWhileTheChapterPlaysSeeksTheRecording()
    {
        DevotionalScriptureRig rig;
        rig.listening.install(QStringLiteral("john"), {3});
        QList<int> tapped;
        DevotionalScreenWindow host(QSize(700, 600));
        auto *list = hosted(host, new DevotionalVerseList(rig.services(),
                                                          {.verses = kjvChapter("john", 3),
                                                           .onVerseTap = [&tapped](int verse) { tapped << verse; },
                                                           .translationId = kKjv,
                                                           .bookId = QStringLiteral("john"),
                                                           .chapter = 3}));
        rig.listening.main.playBook(QStringLiteral("john"), QStringLiteral("John"), 3);
        soundJohn3Verse(rig, 1);
        BibleAudioCursorController &cursor = rig.listening.main.cursor;
        // Seeking needs the verse timings, which may arrive after playback starts. A click before
        // then would have no position to go to.
        QTRY_VERIFY(cursor.positionForVerse(QStringLiteral("john"), 3, kKjv, 7).has_value());
        // Starting the chapter may itself have caused seeks, so the test counts from here and
        // expects exactly one more.
        const QList<std::pair<qint64, std::optional<int>>> before = rig.listening.main.rig.platform->seeks;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOf(*list->rowRect(7)));
        QTRY_COMPARE(rig.listening.main.rig.platform->seeks.size(), before.size() + 1);
        // Verse 7 begins at (7 - 1) * 400 = 2400 ms, the start of the verse and not the middle.
        QCOMPARE(rig.listening.main.rig.platform->seeks.last().first, 2400);
        // While the chapter plays, the seek replaces the usual tap action and does not come on top
        // of it.
        QVERIFY(tapped.isEmpty());
    }

    void followingPausesAfterADragAndJumpsToFarVerses()
    {
        DevotionalScriptureRig rig;
        rig.listening.install(QStringLiteral("john"), {3});
        // A low window, so that verse 36, the last of John 3, is far out of reach and not yet
        // built.
        DevotionalScreenWindow host(QSize(600, 320));
        auto *list = hosted(host, new DevotionalVerseList(rig.services(), {.verses = kjvChapter("john", 3),
                                                                           .translationId = kKjv,
                                                                           .bookId = QStringLiteral("john"),
                                                                           .chapter = 3}));
        QVERIFY(!list->isBuilt(36));
        rig.listening.main.playBook(QStringLiteral("john"), QStringLiteral("John"), 3);
        BibleAudioCursorController &cursor = rig.listening.main.cursor;
        soundJohn3Verse(rig, 36);
        QTRY_COMPARE(cursor.activeVerse(), std::optional(36));
        QTRY_COMPARE(list->followedVerse(), std::optional(36));
        QTRY_VERIFY(list->isBuilt(36));
        // An unbuilt row has no known place, so the list jumps to an estimated one and may correct
        // itself once the real heights are known. More than two jumps would mean that it is
        // hunting for the row.
        QVERIFY(list->estimatedJumps() >= 1 && list->estimatedJumps() <= 2);
        QTRY_VERIFY(list->rowRect(36)->top() < list->viewport()->height());

        // A drag: the next verses are not followed for 6 s.
        const QPoint from(100, 150);
        // Moving 80 px in two steps with the button down makes this a drag and not a tap.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(list->viewport(), from + QPoint(0, 40));
        QTest::mouseMove(list->viewport(), from + QPoint(0, 80));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, from + QPoint(0, 80));
        // The pause is counted on the rig's clock, which moves only when the test changes it, so
        // the end can be compared exactly.
        QCOMPARE(list->followPauseEnd(), rig.nowMs + 6000);
        soundJohn3Verse(rig, 2);
        QTRY_COMPARE(cursor.activeVerse(), std::optional(2));
        // The cursor has already moved to verse 2, so the list has had its chance to follow and
        // stayed with 36 because of the pause.
        QCOMPARE(list->followedVerse(), std::optional(36));
        // One millisecond past the end of the pause. A new verse then sounds, so the list has a
        // change to follow.
        rig.nowMs += 6001;
        soundJohn3Verse(rig, 3);
        QTRY_COMPARE(cursor.activeVerse(), std::optional(3));
        QTRY_COMPARE(list->followedVerse(), std::optional(3));
    }

    // Leaving the page the passage stands on ends its chapter as the page is taken off, before the
    // page that replaces it is made, not when the leaving page's widget goes after its way out.
    void aPassageTakenOffItsNavigatorEndsItsChapterAtOnce()
    {
        DevotionalScriptureRig rig;
        rig.listening.install(QStringLiteral("john"), {3});
        loadChapter(QStringLiteral("john"), 3);
        HymnAudioPlaybackStore &player = *rig.listening.main.rig.store;
        DevotionalScreenWindow host(QSize(700, 600));
        auto *stack = hosted(host, new PageStack);
        // Turns null by itself when the view is deleted, which lets the test tell a page taken off
        // from a widget destroyed.
        QPointer<DevotionalPassageView> view;
        // The stack calls create during setPages, so the captured references are still valid and
        // the view is set on return.
        stack->setPages({{.key = QStringLiteral("walk"), .signature = QStringLiteral("john-3"), .create = [&]() -> QWidget * {
                              view = new DevotionalPassageView(rig.services(), {.bookId = QStringLiteral("john"),
                                                                                .chapter = 3,
                                                                                .firstVerse = 16,
                                                                                .lastVerse = 18,
                                                                                .headerLabel = QStringLiteral("John 3")});
                              return view;
                          }}});
        QVERIFY(view);
        // Turned on again at every look: the passage's first turn sets listening off.
        QTRY_VERIFY_WITH_TIMEOUT((rig.listening.listen.setListening(true), isBibleTrackCurrent(player)), 15000);

        // Three outcomes are kept apart: empty if the next page was never made, true if the
        // chapter still played at that moment, false if it had ended. Only the last one passes.
        std::optional<bool> playingAsTheNextPageWasMade;
        stack->setPages({{.key = QStringLiteral("other"), .signature = QStringLiteral("1"), .create = [&]() -> QWidget * {
                              // Read inside create because the order is what matters: a check
                              // after setPages could not tell whether the chapter ended before or
                              // after the new page was made.
                              playingAsTheNextPageWasMade = player.currentTrack().has_value();
                              return new QWidget;
                          }}});
        QCOMPARE(playingAsTheNextPageWasMade, std::optional(false));
        // The old widget still exists here, so its destructor cannot be what ended the chapter.
        QVERIFY2(view, "the passage went before its way out");
        QVERIFY(!player.currentTrack());
        // Listening is left on, as the user left it; nothing plays again.
        QVERIFY(rig.listening.listen.listening());
        QTRY_VERIFY(!view);
        // Checked again after the widget is gone, since listening is still on and its removal must
        // not start the chapter anew.
        QVERIFY(!player.currentTrack());
    }

    void theListenButtonFollowsThePlayer()
    {
        DevotionalScriptureRig rig;
        rig.listening.install(QStringLiteral("john"), {2, 3, 4});
        // No audio for the WEB: nothing at all, while the KJV's pill has come.
        DevotionalListenButton web(rig.listening.services(), QStringLiteral("web"), QStringLiteral("john"), 3);
        int opened = 0;
        DevotionalListenButton button(rig.listening.services(), kKjv, QStringLiteral("john"), 3, [&opened] { ++opened; });
        QTRY_COMPARE(button.face(), DevotionalListenButton::Face::idle);
        QCOMPARE(web.face(), DevotionalListenButton::Face::none);
        QCOMPARE(web.sizeHint(), QSize(0, 0));
        // The id names the translation and the book but no chapter. The button therefore has to
        // compare the chapter separately, as the next case shows: chapter 4 plays from the same
        // book and the pill stays.
        QCOMPARE(button.wantId(), QStringLiteral("bible:kjv:john"));

        // The idle pill turns listening on and opens the reader.
        tap(button.idleSurface());
        QVERIFY(rig.listening.listen.listening());
        QCOMPARE(opened, 1);

        // Another chapter of the book plays: still the pill.
        rig.listening.main.playBook(QStringLiteral("john"), QStringLiteral("John"), 4);
        QCOMPARE(button.face(), DevotionalListenButton::Face::idle);

        // Started at chapter 2, moved on to the next: this chapter, the transport.
        rig.listening.main.playBook(QStringLiteral("john"), QStringLiteral("John"), 2);
        // Playback started at chapter 2, which is index 0 of the queue, so index 1 is chapter 3,
        // the one this button stands for.
        rig.listening.main.rig.platform->emitIndex(1);
        QTRY_COMPARE(button.face(), DevotionalListenButton::Face::loaded);
        // Toggled only if it is playing, since a blind toggle could start a paused player instead
        // of stopping it.
        if (rig.listening.main.rig.store->isPlaying())
            runToEnd(rig.listening.main.rig.store->togglePlayPause());
        QTRY_VERIFY(!rig.listening.main.rig.store->isPlaying());
        QCOMPARE(button.labelText(), QStringLiteral("Listen"));
        QCOMPARE(button.spokenLabel(), QStringLiteral("Listen. Open full player"));
        runToEnd(rig.listening.main.rig.store->togglePlayPause());
        // The label names what a press would do, not the present state: "Pause" while playing and
        // "Listen" while paused.
        QTRY_COMPARE(button.labelText(), QStringLiteral("Pause"));
        QCOMPARE(button.spokenLabel(), QStringLiteral("Pause. Open full player"));
    }
};

LECTORIO_TEST(DevotionalPassageTest)
#include "devotional_passage_test.moc"
