/*
 * Runs the score view, the note roll, the lyrics and the view switch as real widgets and measures
 * scale, scroll offset, gliding and paint counts. A test sets the playback fraction, a verse or a
 * chosen view, reads what changed at once, and then waits for the glide or paint that follows. The
 * score tests share a rig with a page of four equal systems, so expected pixels follow from simple
 * products. Animations are switched on before and after each test, because one of them turns the
 * shared setting off.
 */
#include "features/hymns/application/hymn_score_fraction.h"
#include "features/hymns/domain/hymn_score_playback.h"
#include "features/hymns/presentation/widgets/hymn_lyrics_view.h"
#include "features/hymns/presentation/widgets/hymn_note_roll_view.h"
#include "features/hymns/presentation/widgets/hymn_score_stage.h"
#include "features/hymns/presentation/widgets/hymn_score_view.h"
#include "features/hymns/presentation/widgets/hymn_sheet_view_switch.h"
#include "platform/motion_preference.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// A plain page of four systems, 1000 × 2000 units.
const char *kFourSystemSvg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1000 2000' width='1000' "
                             "height='2000'><rect x='40' y='40' width='920' height='20' fill='black'/></svg>";

// Each system is 400 units tall and starts 500 below the one before. It sounds for a quarter of
// the piece and has points at its start and its middle, so 0.3 falls in the second system, 0.55 in
// the third and 0.8 in the fourth.
HymnScoreMap fourSystemMap()
{
    HymnScoreMap map;
    map.w = 1000;
    map.h = 2000;
    for (int i = 0; i < 4; ++i) {
        map.systems.push_back(ScoreSystem{.y = 500.0 * i, .h = 400, .x = 0, .w = 1000, .rows = {}, .shared = false});
        map.cursor.push_back(CursorPoint{.f = 0.25 * i, .x = 100, .sys = i, .heads = {}});
        map.cursor.push_back(CursorPoint{.f = 0.25 * i + 0.125, .x = 500, .sys = i, .heads = {}});
    }
    return map;
}

// Half a unit per pixel: the content is 500 × 1000 in a 424 px box.
struct ScoreViewRig {
    explicit ScoreViewRig(HymnPreferencesStore *preferences = nullptr)
        : view(QString::fromLatin1(kFourSystemSvg), fourSystemMap(), &fraction,
               {.verse = 1,
                .ink = Qt::black,
                .accent = QColor(0x20, 0x60, 0xC0),
                .lyricsShown = true,
                .background = Qt::white},
               preferences)
    {
        // The scale is the smaller of two fits: 500 / 1000 = 0.5 for the width and (424 - 24) /
        // 400 = 1.0 for a system's height.
        view.resize(500, 424);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Lets work that was queued while showing the window finish, so that a test starts from a
        // settled scale and offset.
        QCoreApplication::processEvents();
    }
    [[nodiscard]] int offset() const { return view.scrollArea()->verticalScrollBar()->value(); }
    void scrollTo(int value) { view.scrollArea()->verticalScrollBar()->setValue(value); }

    // The view holds a pointer to the fraction. Being declared first, it is built before the view
    // and destroyed after it.
    HymnScoreFraction fraction;
    HymnScoreView view;
};

} // namespace

class HymnScoreViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { MotionPreference::instance().setAnimationsDisabled(false); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void theScoreFitsItsBoxAndZoomAddsSideScrolling()
    {
        TempPreferences prefs;
        HymnPreferencesStore preferences;
        ScoreViewRig rig(&preferences);
        QCOMPARE(rig.view.scale(), 0.5);
        QCOMPARE(rig.view.scrollArea()->horizontalScrollBar()->maximum(), 0);
        runWithin(preferences.setScoreZoom(2.0), 2s);
        // The view picks up the zoom from the store and multiplies its fitted scale: 0.5 * 2.0.
        QCOMPARE(rig.view.scale(), 1.0);
        QVERIFY(rig.view.scrollArea()->horizontalScrollBar()->maximum() > 0);
        // A shorter box fits one system in its height, with 24 px to spare.
        rig.view.resize(500, 224);
        // The height now gives (224 - 24) / 400 = 0.5, the same as the width, so the result does
        // not change.
        QCOMPARE(rig.view.scale(), 0.5 * 2.0);
        rig.view.resize(1000, 224);
        // The width alone would allow 1.0, but the height still limits the fit to 0.5.
        QCOMPARE(rig.view.scale(), 0.5 * 2.0);
        runWithin(preferences.setScoreZoom(1.0), 2s);
        QCOMPARE(rig.view.scrollArea()->horizontalScrollBar()->maximum(), 0);
    }

    // A box too narrow for the page at a readable size keeps the size (a system at least 160 px tall) and
    // scrolls sideways to where it plays.
    void aNarrowBoxKeepsTheScoreReadableAndFollowsThePlaySideways()
    {
        ScoreViewRig rig;
        rig.view.resize(200, 424);
        // Fitting the width would give 200 / 1000 = 0.2 and a system of 80 px. The least height of
        // 160 px raises it to 160 / 400 = 0.4, and the page, now 400 px wide, overflows the box.
        QCOMPARE(rig.view.scale(), 0.4);
        QScrollBar *sideways = rig.view.scrollArea()->horizontalScrollBar();
        QVERIFY(sideways->maximum() > 0);
        QCOMPARE(sideways->value(), 0);
        // Late in the first system: past 500 units, over 200 px in, beyond the viewport's edge.
        rig.fraction.setValue(0.24);
        // Works out the needle from its own copy of the map: units times scale, less the sideways
        // scroll, must land within the viewport.
        const auto needleShown = [&] {
            const auto bar = HymnScorePlayback::resolve(fourSystemMap(), rig.fraction.value());
            const double needle = bar->needleX * rig.view.scale() - sideways->value();
            return needle >= 0 && needle <= rig.view.scrollArea()->viewport()->width();
        };
        QTRY_VERIFY(needleShown());
        // Proves that the wait above meant something: without scrolling the needle would be
        // outside the viewport.
        QVERIFY(HymnScorePlayback::resolve(fourSystemMap(), 0.24)->needleX * rig.view.scale() >
                rig.view.scrollArea()->viewport()->width());
    }

    void aNearSystemIsReachedByAGlideThatFractionsWaitFor()
    {
        ScoreViewRig rig;
        rig.fraction.setValue(0.3); // the second system, 250..450 px
        // The glide begins inside the call that set the fraction, so no waiting is needed to see
        // it.
        QVERIFY(rig.view.isFollowing());
        rig.fraction.setValue(0.8); // ignored while gliding
        QVERIFY(QTest::qWaitFor([&] { return !rig.view.isFollowing(); }, 2000));
        // The system's top comes to rest at 16% of the viewport: 250 - 67.84 gives 182. Had 0.8
        // been followed, the view would stand at the end of the page instead.
        QCOMPARE(rig.offset(), qRound(250 - 0.16 * 424));
    }

    void aSystemInViewDoesNotScrollAndAFarOneJumps()
    {
        ScoreViewRig rig;
        // Two pixels decide the case. From offset 0 the system's bottom at 450 would lie beyond
        // 424 + 24 = 448 and the view would glide; from 2 the limit is 450 and it stays.
        rig.scrollTo(2);
        rig.fraction.setValue(0.3); // its bottom at 450 is within 24 px of 2 + 424
        QVERIFY(!rig.view.isFollowing());
        QCOMPARE(rig.offset(), 2);
        rig.fraction.setValue(0.8); // the fourth system: a jump to the end
        QVERIFY(!rig.view.isFollowing());
        // The fourth system starts at 750 px, and 750 less 16% of the height is more than the page
        // can scroll, 1000 - 424 = 576, so the offset stops at the maximum.
        QCOMPARE(rig.offset(), rig.view.scrollArea()->verticalScrollBar()->maximum());
    }

    void aNewHeightFollowsAgain()
    {
        ScoreViewRig rig;
        rig.fraction.setValue(0.8);
        rig.scrollTo(0);
        // The width still sets the scale at 0.5, so it is the height alone that makes the view
        // leave the place scrolled to by hand.
        rig.view.resize(500, 430);
        QVERIFY(QTest::qWaitFor([&] { return rig.offset() > 0; }, 2000));
        // Only a new scale or height follows again.
        rig.scrollTo(0);
        rig.view.update();
        QCoreApplication::processEvents();
        QCOMPARE(rig.offset(), 0);
    }

    void theStageCardGlidesToTheSoundingSystem()
    {
        ScoreViewRig rig;
        HymnScoreStage *stage = rig.view.stage();
        // Left and right grow by 1.4 * 180 = 252 units, which is 126 px at scale 0.5: from -126,
        // and 500 + 252 = 752 wide. The height is 400 * 0.5.
        QCOMPARE(stage->cardRect(), QRectF(-126, 0, 752, 200)); // padded by 1.4 staff spaces of 180
        rig.fraction.setValue(0.3);
        QCOMPARE(stage->systemIndex(), 1);
        QVERIFY(stage->isGliding());
        QVERIFY(QTest::qWaitFor([&] { return !stage->isGliding(); }, 2000));
        // Just the top has moved, to 500 * 0.5 = 250.
        QCOMPARE(stage->cardRect(), QRectF(-126, 250, 752, 200));

        // Must be set before the fraction moves, since the choice between gliding and jumping is
        // made then. The third system's top is 1000 * 0.5 = 500.
        MotionPreference::instance().setAnimationsDisabled(true);
        rig.fraction.setValue(0.55);
        QVERIFY(!stage->isGliding());
        QCOMPARE(stage->cardRect(), QRectF(-126, 500, 752, 200));
    }

    void onlyTheCursorRepaintsAsTheFractionMoves()
    {
        ScoreViewRig rig;
        // The first render of the sheet has to be over before paints are counted, or it could be
        // taken for one caused by the fraction.
        QVERIFY(QTest::qWaitFor([&] { return rig.view.sheetLayer()->renders() == 1; }, 2000));
        int paints = rig.view.cursorLayer()->paints();
        rig.fraction.setValue(1.0);
        QVERIFY(QTest::qWaitFor([&] { return rig.view.cursorLayer()->paints() > paints; }, 2000));
        // Past the end the cursor stands where it stood: nothing is painted.
        paints = rig.view.cursorLayer()->paints();
        rig.fraction.setValue(1.5);
        QCoreApplication::processEvents();
        QCOMPARE(rig.view.cursorLayer()->paints(), paints);
        // The sheet is still on its first render after all these moves, so the costly drawing is
        // not repeated for the cursor.
        QCOMPARE(rig.view.sheetLayer()->renders(), 1);
    }

    void aMapWithoutSizeStillShowsItsDrawing()
    {
        HymnScoreFraction fraction(0.3);
        HymnScoreMap map = fourSystemMap();
        // A width of 0 makes the map unusable for scaling and following, while the drawing itself
        // is still valid.
        map.w = 0;
        HymnScoreView view(
            QString::fromLatin1(kFourSystemSvg), map, &fraction,
            {.verse = 1, .ink = Qt::black, .accent = Qt::blue, .lyricsShown = true, .background = Qt::white}, nullptr);
        view.resize(500, 424);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.scale(), 0.5); // the drawing's own width
        // Without usable sizes there is nothing to place a cursor on, so the painter gets neither
        // a bar nor systems.
        QVERIFY(!view.cursorLayer()->currentPainter().bar);
        QVERIFY(view.cursorLayer()->currentPainter().systems.isEmpty());
    }

    void noteRollViewScalesAndPlansItsLyrics()
    {
        HymnNoteRoll roll;
        // The melody notes last 600, 400 and 600 ms, so the typical one is 600. The fourth note
        // belongs to the other voice and has no say in it.
        roll.notes = {RollNote{0, 600, 60, 0}, RollNote{600, 1000, 62, 0}, RollNote{1000, 1600, 64, 0},
                      RollNote{0, 1600, 48, 1}};
        // A roll built by hand does not fill in its pitches, so they are derived here once the
        // notes are set.
        roll.pitches = HymnNoteRoll::_distinctPitches(roll.notes);
        roll.syllables = {{{0, "Hallelujah"}, {1, "God"}, {2, "from"}}};
        HymnScoreFraction fraction(0.5);
        HymnNoteRollView view(roll, 1600, &fraction, 1, std::nullopt);
        view.resize(800, 300);
        // The scale makes a typical note 54 px wide, here 0.09 px per ms.
        QCOMPARE(view.pxPerMs(), 54.0 / 600);
        HymnNoteRollPainter painter = view.currentPainter();
        // Half of the 1,600 ms pass.
        QCOMPARE(painter.playheadMs, 800.0);
        QCOMPARE(painter.beatMs, 600.0); // no "bpm": every typical note
        QCOMPARE(painter.verseSyllables->size(), 3);
        QCOMPARE(painter.labelPlaces->size(), 3);
        QCOMPARE(painter.lanes, 2); // "Hallelujah" at 14 px bold is wider than the 54 px to "God"
        // The plan is kept while nothing it depends on changes.
        const _LyricPlan *plan = &view._planFor(view.pxPerMs());
        // The addresses are compared, not the contents: the same object must come back, which
        // shows that the labels were not measured again.
        QCOMPARE(&view._planFor(view.pxPerMs()), plan);
        // A verse beyond the lists has no syllables and no band.
        view.setVerse(2);
        painter = view.currentPainter();
        QVERIFY(painter.verseSyllables->isEmpty());
        QVERIFY(!painter.labelPlaces);
        // With no lyric band the plot reaches down to 8 px above the bottom edge, 284 - 8 = 276.
        QCOMPARE(painter._layout(QSizeF(784, 284))->plot.bottom(), 284.0 - 8);
        HymnNoteRollView withBpm(roll, 1600, &fraction, 1, 120.0);
        // A given tempo replaces the typical note: 60,000 / 120 = 500 ms per beat.
        QCOMPARE(withBpm.currentPainter().beatMs, 500.0);
        // A frame that changes nothing paints nothing.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(QTest::qWaitFor([&] { return view.paints() > 0; }, 2000));
        // The count is read again after the first paint and after each wait, so that an earlier
        // paint is not taken for the one being tested.
        int paints = view.paints();
        fraction.setValue(1.0);
        QVERIFY(QTest::qWaitFor([&] { return view.paints() > paints; }, 2000));
        paints = view.paints();
        fraction.setValue(1.7); // clamped to the same playhead
        QCoreApplication::processEvents();
        QCOMPARE(view.paints(), paints);
    }

    void lyricsViewHighlightsTheSungVerse()
    {
        const QString lyrics =
            QStringLiteral("1\nA b\nC d\n\nRefrain:\nR r\nS s\n\n2\nE f\nG h\n\n3\nI j\nK l\n\n4\nM n\nO p");
        // The verse is returned only because four numbered stanzas match the four verses. The
        // refrain is not counted.
        QCOMPARE(HymnLyricsView::activeVerseFor(lyrics, 2, 4), std::optional(2));
        QVERIFY(!HymnLyricsView::activeVerseFor(lyrics, 3, 3)); // four numbered stanzas for three verses
        QVERIFY(!HymnLyricsView::activeVerseFor(lyrics, 1, 1));
        HymnLyricsView view(lyrics, 2);
        view.resize(400, 120);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QList<HymnStanzaBlock *> &blocks = view.blocks();
        // Verses 1 to 4 with the refrain after the first, so verse n from 2 on sits at index n.
        QCOMPARE(blocks.size(), 5);
        // The refrain is lit along with the sung verse, but only the verse is current.
        QVERIFY(blocks[1]->isLit() && !blocks[1]->isCurrent()); // the refrain
        QVERIFY(blocks[2]->isCurrent());
        QVERIFY(!blocks[0]->isLit() && !blocks[3]->isLit());
        // Both conditions are needed: before the scroll starts the view is not revealing either,
        // so the offset must also have left 0.
        QVERIFY(QTest::qWaitFor(
            [&] { return view.scrollArea()->verticalScrollBar()->value() > 0 && !view.isRevealing(); }, 2000));
        // The block's place on screen is its place in the content less the scroll. It should be
        // 15% down the viewport, with 1 px allowed for rounding to whole scroll steps.
        const int top = blocks[2]->y() - view.scrollArea()->verticalScrollBar()->value();
        QVERIFY2(qAbs(top - 0.15 * view.scrollArea()->viewport()->height()) <= 1, qPrintable(QString::number(top)));
        // With no verse marked, all blocks are lit equally, so the whole text stays readable.
        view.setActiveVerse(std::nullopt);
        for (HymnStanzaBlock *block : blocks)
            QVERIFY(block->isLit() && !block->isCurrent());
    }

    void sheetViewSwitchPlacesItsThumb()
    {
        QList<HymnSheetView> chosen;
        HymnSheetViewSwitch two({HymnSheetView::sheet, HymnSheetView::notes}, HymnSheetView::notes,
                                [&chosen](HymnSheetView view) { chosen.push_back(view); });
        two.resize(206, 32);
        // With 3 px kept free at each side, two segments share 200 px, so the second starts at 3 +
        // 100 = 103. The height is 32 - 6 = 26.
        QCOMPARE(two.thumb().rectFor(two.size()).left(), 103.0);
        QCOMPARE(two.thumb().rectFor(two.size()).height(), 26.0);
        two.setLayoutDirection(Qt::RightToLeft);
        // From right to left the second segment is the left one, so the thumb must move with the
        // mirrored buttons.
        QCOMPARE(two.thumb().rectFor(two.size()).left(), 3.0);
        QVERIFY(two.segments()[0]->geometry().left() > two.segments()[1]->geometry().left());

        // Tapping the chosen segment does nothing; another gives a click and the choice.
        two.setLayoutDirection(Qt::LeftToRight);
        two.segments()[1]->click();
        QVERIFY(chosen.isEmpty());
        QCOMPARE(two.selectionClicks(), 0);
        two.segments()[0]->click();
        QCOMPARE(chosen, QList<HymnSheetView>{HymnSheetView::sheet});
        QCOMPARE(two.selectionClicks(), 1);

        HymnSheetViewSwitch padded({HymnSheetView::sheet, HymnSheetView::lyrics}, HymnSheetView::portrait, {}, true);
        padded.resize(206, padded.height());
        // The padding makes the switch taller but not the thumb, which is centred: (48 - 26) / 2 =
        // 11.
        QCOMPARE(padded.height(), 48);
        // The current view is not in the list, and the thumb then rests on the first segment
        // although none is checked.
        QCOMPARE(padded.thumb().rectFor(padded.size()), QRectF(3, 11, 100, 26));
        for (HymnSheetViewSegment *segment : padded.segments())
            QVERIFY(!segment->isChecked()); // a view not listed: every segment takes taps
    }

    void sheetViewThumbGlidesAndSegmentsAnnounceThemselves()
    {
        HymnSheetViewSwitch sheetSwitch({HymnSheetView::sheet, HymnSheetView::notes, HymnSheetView::lyrics},
                                        HymnSheetView::sheet, {});
        sheetSwitch.resize(300, 32);
        sheetSwitch.setCurrent(HymnSheetView::lyrics);
        // Read right after the change, the thumb is still on its way to index 2.
        QVERIFY(sheetSwitch.thumb().t < 2);
        QVERIFY(QTest::qWaitFor([&] { return sheetSwitch.thumb().t == 2; }, 2000));
        // A new set of views puts the thumb in place at once.
        sheetSwitch.setViews({HymnSheetView::lyrics, HymnSheetView::notes});
        // The chosen view stays lyrics, which is now first in the list, so the position is 0 with
        // no glide to wait for.
        QCOMPARE(sheetSwitch.thumb().t, 0.0);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(sheetSwitch.segments()[0]);
        QVERIFY(node);
        // Assistive tools see the segments as a group of choices with one checked, which plain
        // buttons would not tell them.
        QCOMPARE(node->role(), QAccessible::RadioButton);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Lyrics"));
        QVERIFY(node->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(sheetSwitch.segments()[1])->state().checked);
        // The clip has to be redone only when the thumb's position differs from the old one.
        QVERIFY(HymnSheetViewThumb{.t = 1}.shouldReclip(HymnSheetViewThumb{.t = 0}));
        QVERIFY(!HymnSheetViewThumb{.t = 1}.shouldReclip(HymnSheetViewThumb{.t = 1}));
    }
};

LECTORIO_TEST(HymnScoreViewTest)
#include "hymn_score_view_test.moc"
