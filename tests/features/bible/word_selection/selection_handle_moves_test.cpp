/*
 * Checks how the two ends of a word selection are moved by handles, first as plain calls on a
 * made-up line of words, then through the handle widgets laid over that line, and last how
 * selected words become a new study. The line rig gives each word a fixed rectangle and passes a
 * lookup into those rectangles to the code under test. Moves change the selection held by the word
 * layer, and the tests read it back as a pair of word positions. The study tests need no rig and
 * work from hand-made selections.
 */
#include "features/reader_core/application/word_selection/selection_handle_moves.h"
#include "features/bible/presentation/widgets/selection_handles/reader_selection_handles.h"
#include "features/bible/presentation/widgets/selection_handles/selection_handle.h"
#include "features/word_study/presentation/widgets/reader_new_study.h"
#include "services/bible/bible_json_service.h"
#include "support/analytics_study_fixture.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "features/reader_core/word_selection/word_layer_rig.h"

#include "shared/widgets/sheets/snack_bar.h"

#include <QGuiApplication>
#include <QImage>
#include <QStyleHints>
#include <QTest>

#include <cmath>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Must name the same book, chapter and verse that HandleMovesRig builds, since tokens and
// rectangles are looked up under it.
const QString kHandleVerse = QStringLiteral("book:1:1");

// The token index of each word of a built verse, in order.
QList<int> handleWordTokens(const WordLayerRig &rig, const QString &verseId)
{
    QList<int> tokens;
    // A verse that was not built has no scope, and the loop condition then leaves the list empty.
    // Token indexes are not word positions, because spaces and punctuation are tokens as well.
    const VisibleVerseSelectionScope *scope = rig.scopes.find(verseId);
    for (int i = 0; scope && i < scope->tokens.size(); ++i)
        if (scope->tokens.at(i).isWord)
            tokens.append(i);
    return tokens;
}

// Words 0..n-1 of one verse, each on its own 10 px cell of one line.
struct HandleMovesRig {
    // Declared before moves, which works on these scopes and this layer, so moves is destroyed
    // first. The rectangle lookup also captures this, so the rig must stay where it was
    // constructed.
    WordLayerRig words;
    QList<int> tokens;
    std::unique_ptr<SelectionHandleMoves> moves;

    explicit HandleMovesRig(int count = 30)
    {
        QStringList text;
        // Two letters keep the words distinct: 0 gives "wordaa", 25 gives "wordza" and 26 gives
        // "wordab".
        for (int i = 0; i < count; ++i)
            text << QStringLiteral("word") + QChar(u'a' + i % 26) + QChar(u'a' + i / 26);
        // The tail adds a comma token and one more word, so tokens holds count + 1 entries. With
        // the default of 30, "end" is at position 30.
        words.build("book", 1, 1, text.join(' ') + QStringLiteral(", end"));
        tokens = handleWordTokens(words, kHandleVerse);
        // Cells are 10 px apart and rectangles 8 px wide, leaving a gap of 2 px. Word 3 covers x
        // from 30 to 38.
        for (int i = 0; i < tokens.size(); ++i)
            words.rects.insert(wordInteractionId(kHandleVerse, tokens.at(i)), QRectF(i * 10, 0, 8, 8));
        // Tokens without a rectangle, such as the spaces and the comma, give nullopt, so only
        // words can be hit.
        moves = std::make_unique<SelectionHandleMoves>(
            words.scopes, *words.layer,
            [this](const QString &id) { return words.rects.contains(id) ? std::optional(words.rects.value(id)) : std::nullopt; });
    }

    // Both ends are inclusive, and the new run replaces whatever was selected before.
    void select(int first, int last)
    {
        QList<WordStudySelection> run;
        for (int i = first; i <= last; ++i)
            run.append(words.word(kHandleVerse, tokens.at(i)));
        words.layer->_replaceAllWordSelections(run);
    }

    // The run as word positions.
    std::pair<int, int> run() const
    {
        // The bounds are dereferenced unchecked, so something must be selected. A bound that is
        // not a word token would come back as -1.
        const std::optional<VerseSelectionBounds> bounds = words.layer->currentSelectionBounds();
        return {int(tokens.indexOf(bounds->first.tokenIndex)), int(tokens.indexOf(bounds->last.tokenIndex))};
    }

    QPointF centreOf(int word) const { return QPointF(word * 10 + 4, 4); }
};

// The handle layer over that line, in a shown window.
struct HandleLayerRig {
    // The handles are declared last and so destroyed first, while the scopes, the layer and the
    // reader widget they were given still exist.
    HandleMovesRig line;
    QWidget reader;
    bool rtl = false;
    std::unique_ptr<ReaderSelectionHandles> handles;

    HandleLayerRig()
    {
        // The 31 words end at x = 308, so the whole line fits within the reader's width of 400.
        reader.resize(400, 200);
        reader.show();
        // Both hooks read the rig when they are called, so a test can set rtl after construction
        // and still have it count.
        handles = std::make_unique<ReaderSelectionHandles>(
            line.words.scopes, *line.words.layer,
            ReaderSelectionHandles::Hooks{.tokenRect = [this](const QString &id) {
                                              return line.words.rects.contains(id) ? std::optional(line.words.rects.value(id))
                                                                                   : std::nullopt;
                                          },
                                          .rightToLeft = [this] { return rtl; },
                                          .reader = &reader});
    }

    QRectF rectOf(int word) const { return line.words.rects.value(wordInteractionId(kHandleVerse, line.tokens.at(word))); }
};

// Screen coordinates, the same space as the rig's rectangles, so a box can be compared with them
// wherever the reader window is placed.
QPointF handleBoxOnScreen(const SelectionHandle *handle) { return QPointF(handle->mapToGlobal(QPoint(0, 0))); }

// The handle painted alone on a clear picture.
QImage paintedHandle(SelectionHandle &handle)
{
    QImage image(handle.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the handle is drawn.
    // DrawChildren alone leaves out the window background, which would otherwise hide the handle's
    // own alpha.
    image.fill(Qt::transparent);
    handle.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Plain ARGB32 keeps the colour channels unscaled by alpha, so the bar's red and blue can be
    // compared directly although it is translucent.
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class SelectionHandleMovesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneWordCannotContract()
    {
        HandleMovesRig rig;
        rig.select(0, 0);
        // With the first word selected alone, the start has no word before it and only the end can
        // grow. The last word below is the mirror case.
        QVERIFY(!rig.moves->canContract());
        QVERIFY(!rig.moves->canExpand(true));
        QVERIFY(rig.moves->canExpand(false));
        const int last = int(rig.tokens.size()) - 1;
        rig.select(last, last);
        QVERIFY(rig.moves->canExpand(true));
        QVERIFY(!rig.moves->canExpand(false));
        // An inner-half tap on a one-word run still moves it: outward.
        QCOMPARE(triggerStep(shouldExpandFromTouch(40, true), rig.moves->canExpand(true), rig.moves->canContract()),
                 HandleStep::expand);
    }

    void tapsStepOneWord()
    {
        HandleMovesRig rig;
        rig.select(5, 9);
        QVERIFY(rig.moves->canContract());
        // The end handle's bar is on the right: an inner-half tap is on its left.
        QVERIFY(!shouldExpandFromTouch(10, false));
        // The first argument says whether to expand and the second whether it is the start handle.
        // This call shrinks at the end, taking 5 to 9 down to 5 to 8.
        QVERIFY(rig.moves->adjustFromHandle(false, false));
        QCOMPARE(rig.run(), std::pair(5, 8));
        // The start handle's bar is on the left: an outer-half tap is on its left.
        rig.select(5, 9);
        QVERIFY(shouldExpandFromTouch(10, true));
        QVERIFY(rig.moves->adjustFromHandle(true, true));
        QCOMPARE(rig.run(), std::pair(4, 9));
        rig.select(0, 0);
        QVERIFY(!rig.moves->adjustFromHandle(true, true));
        // Asks the start handle to shrink a run of one word, which is refused just as growing past
        // the first word is.
        QVERIFY(!rig.moves->adjustFromHandle(false, true));
    }

    // The touch area is 50 wide and splits at 25. The middle itself expands for either bar side,
    // and x = 80 counts as the right edge.
    void touchHalves_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("barOnLeft");
        QTest::addColumn<bool>("expand");
        QTest::newRow("left bar, outer") << 3.0 << true << true;
        QTest::newRow("left bar, middle") << 25.0 << true << true;
        QTest::newRow("left bar, inner") << 30.0 << true << false;
        QTest::newRow("right bar, middle") << 25.0 << false << true;
        QTest::newRow("right bar, inner") << 3.0 << false << false;
        QTest::newRow("clamped past the area") << 80.0 << false << true;
    }
    void touchHalves()
    {
        QFETCH(double, x);
        QFETCH(bool, barOnLeft);
        QFETCH(bool, expand);
        QCOMPARE(shouldExpandFromTouch(x, barOnLeft), expand);
    }

    void dragsFollowTheFingerAndTurnAround()
    {
        HandleMovesRig rig;
        rig.select(10, 20);
        // Moving the start past the end keeps the old end, 20, as the fixed side, so the run
        // becomes 20 to 25.
        QVERIFY(rig.moves->setBoundaryFromGlobalPosition(true, rig.centreOf(25)));
        QCOMPARE(rig.run(), std::pair(20, 25));
        // Each call starts from the current run, not from where the drag began. The end is now 25,
        // so moving the start to 26 gives 25 to 26.
        QVERIFY(rig.moves->setBoundaryFromGlobalPosition(true, rig.centreOf(26)));
        QCOMPARE(rig.run(), std::pair(25, 26));
        // The end dragged above the first word turns the run around.
        rig.select(10, 12);
        // The point lies above the line, yet word 3 is still the nearest. The start, 10, stays
        // fixed and becomes the end of the run.
        QVERIFY(rig.moves->setBoundaryFromGlobalPosition(false, rig.centreOf(3) + QPointF(0, -30)));
        QCOMPARE(rig.run(), std::pair(3, 10));
        // The same place again changes nothing.
        QVERIFY(!rig.moves->setBoundaryFromGlobalPosition(true, rig.centreOf(3)));
    }

    void handleBoxesStandOnTheRunsEdges_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void handleBoxesStandOnTheRunsEdges()
    {
        QFETCH(bool, rtl);
        // Right to left changes only which edge counts as outer; the rectangles keep their places.
        // Word 5 covers 50 to 58 and word 9 covers 90 to 98, so the boxes start at x = 34 and 64
        // left to right, and at 24 and 74 right to left.
        HandleLayerRig rig;
        rig.rtl = rtl;
        rig.line.select(5, 9);
        // The handles appear some time after the selection, so the pointer is tested before its
        // visibility is asked for.
        QTRY_VERIFY(rig.handles->startHandle() && rig.handles->startHandle()->isVisible()
                    && rig.handles->endHandle()->isVisible());
        const QRectF first = rig.rectOf(5);
        const QRectF last = rig.rectOf(9);
        // Each box reaches 16 beyond the run's outer edge and 34 into its token, from 10 above it.
        const QPointF start = rtl ? QPointF(first.right() - 34, first.top() - 10) : QPointF(first.left() - 16, first.top() - 10);
        const QPointF end = rtl ? QPointF(last.left() - 16, last.top() - 10) : QPointF(last.right() - 34, last.top() - 10);
        QTRY_COMPARE(handleBoxOnScreen(rig.handles->startHandle()), start);
        QCOMPARE(handleBoxOnScreen(rig.handles->endHandle()), end);
        // The bar stands on the run's outer edge: 16 into the box when it is on the left, 34 when
        // it is on the right. Together they make the box width of 50.
        QCOMPARE(rig.handles->startHandle()->spec().barOnLeft, !rtl);
        QCOMPARE(rig.handles->endHandle()->spec().barOnLeft, rtl);
        QCOMPARE(rig.handles->startHandle()->size(), QSize(50, 48));
    }

    void aHandleOnTheFirstVisibleWordRestsDisabled()
    {
        HandleLayerRig rig;
        rig.line.select(0, 0);
        QTRY_VERIFY(rig.handles->startHandle() && rig.handles->startHandle()->isVisible()
                    && rig.handles->endHandle()->isVisible());
        SelectionHandle *start = rig.handles->startHandle();
        SelectionHandle *end = rig.handles->endHandle();
        QVERIFY(!start->isEnabledHandle());
        QVERIFY(end->isEnabledHandle());
        // The bar is the handle colour at 90 %, and the disabled handle is drawn at 45 %.
        const QImage off = paintedHandle(*start);
        const QImage on = paintedHandle(*end);
        QVERIFY(std::abs(qRed(on.pixel(34, 24)) - 0x4A) <= 2 && std::abs(qBlue(on.pixel(34, 24)) - 0xE2) <= 2);
        // 90 % of 255 is about 229, and 45 % of that is about 103 for the disabled bar. The knob
        // has no transparency of its own, so 45 % of 255 gives about 115.
        QVERIFY(std::abs(qAlpha(on.pixel(34, 24)) - 229) <= 2);
        QVERIFY(std::abs(qAlpha(off.pixel(16, 24)) - 103) <= 2);
        // The knob, 15 across on the bar's top end, left of the bar where the bar does not show through.
        QVERIFY(std::abs(qAlpha(off.pixel(12, 10)) - 115) <= 2);
        // The knob reaches 7.5 to each side of the bar at 16, so x = 12 is inside it and x = 6 is
        // outside.
        QCOMPARE(qAlpha(off.pixel(6, 10)), 0);

        // The disabled handle takes no touch; the enabled one steps outward even from its inner half.
        QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(10, 24));
        QCOMPARE(rig.line.words.layer->handleTouchHolds(), 0);
        QCOMPARE(rig.line.run(), std::pair(0, 0));
        // At x = 10 the end handle is touched on its inner half, which asks to shrink. A single
        // word cannot, so the run grows to 0 to 1, and the hold taken by the press must be gone
        // after the release.
        QTest::mouseClick(end, Qt::LeftButton, {}, QPoint(10, 24));
        QCOMPARE(rig.line.run(), std::pair(0, 1));
        QCOMPARE(rig.line.words.layer->handleTouchHolds(), 0);
    }

    void aDraggedHandleGrowsAndGlows()
    {
        HandleLayerRig rig;
        rig.line.select(3, 6);
        QTRY_VERIFY(rig.handles->endHandle() && rig.handles->endHandle()->isVisible());
        SelectionHandle *end = rig.handles->endHandle();
        // Outside the knob at rest, inside it at its dragging size of 19.
        const QPoint rim(24, 38);
        QCOMPARE(qAlpha(paintedHandle(*end).pixel(rim)), 0);
        QTest::mousePress(end, Qt::LeftButton, {}, QPoint(25, 24));
        // Moving 20 px with the button down is enough to begin a drag without waiting for the hold
        // time.
        QTest::mouseMove(end, QPoint(45, 24));
        QVERIFY(end->isDragging());
        // The growth is animated, so it is polled until it reaches its end value before the rim is
        // measured.
        QTRY_COMPARE(end->dragGrowth(), 1.0);
        QVERIFY(qAlpha(paintedHandle(*end).pixel(rim)) > 200);
        // The drag moved the end, and the same control still carries the drag.
        QCOMPARE(rig.handles->endHandle(), end);
        QVERIFY(end->isDragging());
        QTest::mouseRelease(end, Qt::LeftButton, {}, QPoint(45, 24));
        QTRY_COMPARE(end->dragGrowth(), 0.0);
        QCOMPARE(qAlpha(paintedHandle(*end).pixel(rim)), 0);

        // Held still, the handle starts a drag; letting go then steps nothing.
        const std::pair<int, int> before = rig.line.run();
        QTest::mousePress(end, Qt::LeftButton, {}, QPoint(25, 24));
        QTRY_VERIFY_WITH_TIMEOUT(end->isDragging(), QGuiApplication::styleHints()->mousePressAndHoldInterval() + 2000);
        // A quick tap at x = 25 would expand the run, since the middle counts as outer. An
        // unchanged run therefore shows that the release ended a drag and was not taken as a tap.
        QTest::mouseRelease(end, Qt::LeftButton, {}, QPoint(25, 24));
        QCOMPARE(rig.line.run(), before);
        QCOMPARE(rig.line.words.layer->handleTouchHolds(), 0);
    }

    void equalDistancesPickTheFirstBuilt()
    {
        WordLayerRig rig;
        // Verse 2 is built before verse 1, so build order and verse order disagree and the test
        // can tell which one decides.
        rig.build("book", 1, 2, "later verse");
        rig.build("book", 1, 1, "first verse");
        const QString laterId = wordInteractionId("book:1:2", handleWordTokens(rig, "book:1:2").at(0));
        const QString firstId = wordInteractionId("book:1:1", handleWordTokens(rig, "book:1:1").at(0));
        const QString secondWord = wordInteractionId("book:1:2", handleWordTokens(rig, "book:1:2").at(1));
        rig.rects.insert(laterId, QRectF(0, 0, 10, 10));
        rig.rects.insert(firstId, QRectF(20, 0, 10, 10));
        rig.rects.insert(secondWord, QRectF(0, 20, 10, 10));
        SelectionHandleMoves moves(rig.scopes, *rig.layer,
                                   [&](const QString &id) { return rig.rects.contains(id) ? std::optional(rig.rects.value(id)) : std::nullopt; });
        // The point is 5 px from both rectangles, one in each verse, and the verse built first
        // wins although its number is higher.
        QCOMPARE(moves.nearestWord({15, 5})->interactionId, laterId);
        // Here the tie is between two words of the same verse, and the earlier token wins.
        QCOMPARE(moves.nearestWord({5, 15})->interactionId, laterId);
    }

    void theEndStandsAfterClosingPunctuation()
    {
        HandleMovesRig rig;
        rig.select(27, 29);
        const QString comma = extendedEndTokenInteractionId(*rig.words.layer->currentSelectionBounds(), rig.words.scopes);
        QCOMPARE(comma, wordInteractionId(kHandleVerse, rig.tokens.at(29) + 1));
        QCOMPARE(rig.words.scopes.find(kHandleVerse)->tokens.at(rig.tokens.at(29) + 1).text, QStringLiteral(","));
        // The same comma follows, but a run of a single word is not extended and keeps its own
        // token.
        rig.select(29, 29);
        QCOMPARE(extendedEndTokenInteractionId(*rig.words.layer->currentSelectionBounds(), rig.words.scopes),
                 wordInteractionId(kHandleVerse, rig.tokens.at(29)));
    }

    void aDragOverAWholeVerseOpensItsSources()
    {
        HandleMovesRig rig(3);
        rig.select(0, 0);
        // Far to the right of the line, the nearest word is the last one, "end". The run then
        // covers all four words, and exactly one source entry is recorded for the verse.
        QVERIFY(rig.moves->setBoundaryFromGlobalPosition(false, QPointF(1000, 4)));
        QCOMPARE(rig.words.sources.size(), 1);
        QCOMPARE(rig.words.sources.constFirst().verse.verse, 1);
    }

    void studyRangesStayInOneChapter()
    {
        const auto word = [](const QString &book, int chapter, int verse) {
            return WordStudySelection{.translationId = "kjv", .book = book, .chapter = chapter, .verse = verse};
        };
        // The words are given out of order, and the range still runs from the lowest verse to the
        // highest.
        QCOMPARE(studyRangeOfSelection({word("john", 3, 5), word("john", 3, 3), word("john", 3, 4)}),
                 std::optional(ReaderStudyRange{"john", 3, 3, 5, "kjv"}));
        QCOMPARE(studyRangeOfSelection({word("john", 3, 36), word("john", 4, 1)}), std::nullopt);
        QCOMPARE(studyRangeOfSelection({}), std::nullopt);
    }

    void aNewStudyConnectsThenOpensTheDiagram()
    {
        // The store makes a passage from the translation's text, whichever test ran before.
        runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")));
        EmptyAnalyticsStudy study;
        QWidget context;
        context.resize(400, 300);
        context.show();
        QStringList steps;
        const auto word = [](int chapter, int verse) {
            return WordStudySelection{.translationId = "kjv", .book = "john", .chapter = chapter, .verse = verse};
        };
        // The three callbacks write to one list, so the order between them is checked as well. The
        // connect coroutine uses a captured reference, which lives in the lambda and not in the
        // coroutine frame, so flow has to outlive each run.
        NewStudyFromSelection flow{
            .store = &study.store,
            .connect = [&steps](QPointer<QWidget>, QString passageId) -> QCoro::Task<> {
                steps << QStringLiteral("connect ") + passageId;
                co_return;
            },
            .push = [&steps](const QString &location) { steps << location; },
            .countAction = [&steps](const QString &action) { steps << action; }};
        runToEnd(startNewStudyFromSelection(&context, {word(3, 5), word(3, 3), word(3, 4)}, flow));
        // Looking the passage up by its range shows that the store holds it, and gives the id
        // expected in the later steps.
        const std::optional<QString> made = study.store.passageIdForRange("john", 3, 3, 5);
        QVERIFY(made);
        QCOMPARE(steps, (QStringList{"new_study", "connect " + *made, "/diagram/" + *made}));

        // Across chapters nothing is made and the snack says why.
        steps.clear();
        runToEnd(startNewStudyFromSelection(&context, {word(3, 36), word(4, 1)}, flow));
        // The action is counted even though the study is refused, so the count comes before the
        // range check.
        QCOMPARE(steps, QStringList{"new_study"});
        QTRY_VERIFY(SnackBar::shownOver(&context));
        QCOMPARE(SnackBar::shownOver(&context)->message(), QStringLiteral("Studies must stay within one chapter."));

        // A passage the store cannot make: nothing is connected, and the snack says so.
        steps.clear();
        runToEnd(startNewStudyFromSelection(
            &context, {WordStudySelection{.translationId = "kjv", .book = "nobook", .chapter = 1, .verse = 1}}, flow));
        QCOMPARE(steps, QStringList{"new_study"});
        // Waits for the message itself, because the snack from the previous case may still be
        // showing.
        QTRY_VERIFY(SnackBar::shownOver(&context)
                    && SnackBar::shownOver(&context)->message() == QStringLiteral("Could not create study for this passage."));
    }
};

LECTORIO_TEST(SelectionHandleMovesTest)
#include "selection_handle_moves_test.moc"
