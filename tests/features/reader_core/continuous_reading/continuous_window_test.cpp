/*
 * Checks the state behind a reader that scrolls through several chapters at once, using John 3 as
 * the loaded chapter and made-up verses around it. One group drives a window object: it is synced
 * to a key, given a row layout, filled above and below, then asked which chapter a row or scroll
 * offset belongs to. Free functions that pick the chapter being read and estimate extents and
 * verse offsets are fed plain numbers, so no view is laid out. A second group steps between
 * chapters through the KJV index. The last captures a reading position from verse tops and
 * restores it against tops that have moved.
 */
#include "features/reader_core/application/continuous_reading/chapter_step.h"
#include "features/reader_core/application/continuous_reading/continuous_window.h"
#include "features/reader_core/application/continuous_reading/reading_spot.h"
#include "features/reader_core/application/continuous_reading/verse_offset_estimate.h"
#include "services/bible/bible_json_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Numbers the verses from 1, as a chapter does, so the list's size equals its last verse number. A
// count of 0 gives an empty list.
QList<BibleVerseData> versesOf(int count)
{
    QList<BibleVerseData> verses;
    for (int verse = 1; verse <= count; ++verse)
        verses.append({verse, QStringLiteral("verse %1").arg(verse), std::nullopt});
    return verses;
}

// John 3 loaded, John 2 above, John 4 and 5 below.
ContinuousWindow johnWindow(bool tiles)
{
    ContinuousWindow window;
    // The key comes first because a sync to a different key empties the window; chapters added
    // before it would be lost.
    window.sync(QStringLiteral("kjv"), QStringLiteral("john"), 3, 21);
    // In tiles each verse is a row, so the loaded chapter takes 36 rows. In prose the whole
    // chapter is one flow and takes 1.
    window.setRowLayout(tiles, tiles ? 36 : 1);
    window.addPrepended(2, versesOf(25));
    // Chapters are added outwards from the loaded one, 4 before 5, so appended()[0] is John 4,
    // which the tests below rely on.
    window.addAppended(4, versesOf(54));
    window.addAppended(5, versesOf(47));
    return window;
}

} // namespace

// Covers the window itself and the estimates that work from its measured starts. A chapter's
// start, its reveal, is an optional scroll offset that stays empty until it is measured, and much
// of the class is about what may still be concluded while some are empty.
class ContinuousWindowTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected counts include the loaded chapter's divider: 1 + 20 verses + 1 divider = 22 in
    // tiles, 1 + 1 flow + 1 divider = 3 in prose.
    void prependedChapterRows_data()
    {
        QTest::addColumn<bool>("tiles");
        QTest::addColumn<int>("above");
        QTest::newRow("tiles: divider of the loaded chapter, 20 verses and a divider") << true << 22;
        QTest::newRow("prose: the divider of the loaded chapter, one flow and a divider") << false << 3;
    }
    void prependedChapterRows()
    {
        QFETCH(bool, tiles);
        QFETCH(int, above);
        ContinuousWindow window;
        window.sync(QStringLiteral("kjv"), QStringLiteral("john"), 3, 21);
        window.setRowLayout(tiles, 1);
        // With nothing above, the loaded chapter has no divider either, so the upper half starts
        // empty. The first prepended chapter therefore adds two dividers, not one.
        QCOMPARE(window.aboveRowCount(), 0);
        window.addPrepended(2, versesOf(20));
        // The loaded chapter's own divider is the one row beyond the chapter's.
        QCOMPARE(window.aboveRowCount() - 1, tiles ? 21 : 2);
        QCOMPARE(window.aboveRowCount(), above);
        // Rows of the upper half are counted upwards from the loaded chapter. Row 0 is John 3's
        // own divider, rows 1 to above - 1 are John 2's, and the next index is past the end and
        // gives no chapter.
        QCOMPARE(window.chapterForRow(true, 3, 0), 3);
        QCOMPARE(window.chapterForRow(true, 3, 1), 2);
        QCOMPARE(window.chapterForRow(true, 3, above - 1), 2);
        QCOMPARE(window.chapterForRow(true, 3, above), std::nullopt);
    }

    void rowsOfTheLowerHalfBelongToTheirChapters()
    {
        const ContinuousWindow window = johnWindow(true);
        // Each appended chapter takes its verses plus one divider: 54 + 1 for John 4 and 47 + 1
        // for John 5, 103 rows beyond the loaded chapter.
        QCOMPARE(window.extraRowCount(), 55 + 48);
        // The lower half counts downwards from the loaded chapter's first row: 0 to 35 are John 3,
        // 36 to 90 John 4, 91 to 138 John 5. Row 139 is the first past them.
        QCOMPARE(window.chapterForRow(false, 3, 0), 3);
        QCOMPARE(window.chapterForRow(false, 3, 35), 3);
        QCOMPARE(window.chapterForRow(false, 3, 36), 4); // John 4's divider
        QCOMPARE(window.chapterForRow(false, 3, 36 + 54), 4);
        QCOMPARE(window.chapterForRow(false, 3, 36 + 55), 5);
        // The trailing rows belong to no chapter.
        QCOMPARE(window.chapterForRow(false, 3, 36 + 55 + 48), std::nullopt);
        ContinuousWindow unprepended;
        unprepended.setRowLayout(true, 36);
        // Row 0 above stands for the loaded chapter's divider just when a chapter has been
        // prepended, so this empty window answers with no chapter.
        QCOMPARE(unprepended.chapterForRow(true, 3, 0), std::nullopt);
    }

    void chapterFromCaches_data()
    {
        QTest::addColumn<std::optional<double>>("mainReveal");
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("chapter");
        // QTest matches a streamed value to its column by exact type, so the empty case needs a
        // variable of type std::optional<double>; a bare std::nullopt would not fit.
        const std::optional<double> unmeasured;
        // John 2 starts at 0 and John 4 at 5000, so 3000 has passed John 2 without reaching John
        // 4. The unmeasured loaded chapter lies between them and is the answer, not John 2.
        QTest::newRow("between the measured starts: the unmeasured John 3") << unmeasured << 3000.0 << 3;
        // 4998.5 is 1.5 px short of John 4's start at 5000, inside the tolerance, so John 4
        // already counts as reached.
        QTest::newRow("John 4's start within the 2 px line") << unmeasured << 4998.5 << 4;
        // John 5 has no measured start here, so however far the offset runs, the last measured
        // chapter keeps it.
        QTest::newRow("past John 4") << unmeasured << 9000.0 << 4;
        QTest::newRow("John 3 measured: before it, John 2") << std::optional(2500.0) << 100.0 << 2;
        QTest::newRow("John 3 measured: on it") << std::optional(2500.0) << 3000.0 << 3;
    }
    void chapterFromCaches()
    {
        QFETCH(std::optional<double>, mainReveal);
        QFETCH(double, offset);
        QFETCH(int, chapter);
        ContinuousWindow window = johnWindow(true);
        // Index 0 is the neighbour next to the loaded chapter on either side: John 2 above, John 4
        // below. John 5 is left unmeasured on purpose.
        window.prepended()[0].reveal = 0.0;
        window.appended()[0].reveal = 5000.0;
        window.mainReveal = mainReveal;
        QCOMPARE(window.chapterFromCaches(3, offset), chapter);
    }

    void nothingMeasuredDecidesNothing()
    {
        ContinuousWindow window = johnWindow(true);
        // No answer is given instead of falling back to the loaded chapter, so a caller can tell
        // "unknown" from "John 3".
        QCOMPARE(window.chapterFromCaches(3, 100.0), std::nullopt);
        // Without chapters above, the loaded chapter starts at 0 once one appended start is known.
        ContinuousWindow below;
        below.sync(QStringLiteral("kjv"), QStringLiteral("john"), 3, 21);
        below.addAppended(4, versesOf(54));
        below.appended()[0].reveal = 4000.0;
        // mainReveal is still empty here. With John 4 at 4000, an offset of 100 falls to John 3
        // and 4100 to John 4.
        QCOMPARE(below.chapterFromCaches(3, 100.0), 3);
        QCOMPARE(below.chapterFromCaches(3, 4100.0), 4);
    }

    void aTypographyChangeForgetsEveryMeasuredStart()
    {
        ContinuousWindow window = johnWindow(true);
        // The first key counts as a change and returns true. It is applied before the starts are
        // set because a change wipes them.
        QVERIFY(window.applyTypographyKey(QStringLiteral("17|400|Spectral|0|1|1")));
        window.prepended()[0].reveal = -4000.0;
        window.appended()[0].reveal = 5000.0;
        window.mainReveal = -30.0;
        window.aboveEstimate = 4100.0;
        window.belowEstimate = 12000.0;
        // Applying the same key again must return false and keep the measurements; otherwise each
        // repeated call would throw away starts that still hold.
        QVERIFY(!window.applyTypographyKey(QStringLiteral("17|400|Spectral|0|1|1")));
        QCOMPARE(window.appended()[0].reveal, 5000.0);
        // A single differing field, 17 to 18, is enough. The chapters stay in the window, which is
        // why index 0 can still be read; just their starts and the two extent estimates are reset.
        QVERIFY(window.applyTypographyKey(QStringLiteral("18|400|Spectral|0|1|1")));
        QCOMPARE(window.prepended()[0].reveal, std::nullopt);
        QCOMPARE(window.appended()[0].reveal, std::nullopt);
        QCOMPARE(window.mainReveal, std::nullopt);
        QCOMPARE(window.aboveEstimate, 0.0);
        QCOMPARE(window.belowEstimate, 0.0);
    }

    void aNewKeyEmptiesTheWindowAndItsFlags()
    {
        ContinuousWindow window = johnWindow(true);
        window.appending = true;
        window.userScrolled = true;
        window.displayChapter = 4;
        // An unchanged key returns false and leaves the added chapters in place, so sync can be
        // called repeatedly without losing them.
        QVERIFY(!window.sync(QStringLiteral("kjv"), QStringLiteral("john"), 3, 21));
        QCOMPARE(window.appended().size(), 2);
        // Changing just the translation makes a new key. Chapters, the appending flag, the user's
        // scroll flag and the displayed chapter go together, so no state from the old text carries
        // over.
        QVERIFY(window.sync(QStringLiteral("web"), QStringLiteral("john"), 3, 21));
        QVERIFY(window.appended().isEmpty());
        QVERIFY(window.prepended().isEmpty());
        QVERIFY(!window.appending);
        QVERIFY(!window.userScrolled);
        QCOMPARE(window.displayChapter, std::nullopt);
        QCOMPARE(window.key(), QStringLiteral("web|john|3"));
    }

    void theBookEdgesAddNothing()
    {
        ContinuousWindow last;
        // The last argument is the book's chapter count. At 21 of 21 nothing can follow, while 20
        // can still be put above.
        last.sync(QStringLiteral("kjv"), QStringLiteral("john"), 21, 21);
        QCOMPARE(last.nextToAppend(21), std::nullopt);
        QCOMPARE(last.nextToPrepend(21), 20);
        QVERIFY(!last.moreChaptersComing(21));
        ContinuousWindow first;
        first.sync(QStringLiteral("kjv"), QStringLiteral("john"), 1, 21);
        QCOMPARE(first.nextToPrepend(1), std::nullopt);
        QCOMPARE(first.nextToAppend(1), 2);
        const ContinuousWindow window = johnWindow(true);
        // The argument is the loaded chapter, not the outermost one. The window goes by what it
        // already holds: 2 to 5 are present, so the next are 6 below and 1 above.
        QCOMPARE(window.nextToAppend(3), 6);
        QCOMPARE(window.nextToPrepend(3), 1);
        QVERIFY(window.isChapterOnScreen(5, 3));
        QVERIFY(!window.isChapterOnScreen(6, 3));
    }

    void theChapterShownIsTheOneBeingRead_data()
    {
        // Each row gives its chapter, its top relative to the view, its height and, where set,
        // that it opens its chapter. A negative top has scrolled above the view.
        QTest::addColumn<QList<VisibleChapterRow>>("rows");
        QTest::addColumn<std::optional<int>>("chapter");
        // The view is 800 high; a row that opens its chapter is its heading or its first verse.
        QTest::newRow("John 2's last lines over a screen of John 3")
            << QList<VisibleChapterRow>{{2, -700, 760}, {3, 60, 40, true}, {3, 100, 60, true}, {3, 160, 2000}}
            << std::optional<int>(3);
        // John 3 fills the view down to -400 + 1100 = 700 of 800, so the opening rows of John 4
        // beneath it do not take over.
        QTest::newRow("most of one chapter over the start of the next")
            << QList<VisibleChapterRow>{{3, -400, 1100}, {4, 700, 100, true}, {4, 800, 50}} << std::optional<int>(3);
        // The largest share does not decide. John 5 fills 450 px, from 350 to 800, but John 4 is
        // fully in view from 150 to 350 and comes first, while John 3 has just its last 150 px
        // left.
        QTest::newRow("a short chapter under the tail of another")
            << QList<VisibleChapterRow>{{3, -500, 650}, {4, 150, 200, true}, {5, 350, 900, true}}
            << std::optional<int>(4);
        QTest::newRow("Psalm 117 opened at its heading, 118 below it")
            << QList<VisibleChapterRow>{{117, 0, 40, true}, {117, 40, 60, true}, {117, 100, 50}, {118, 150, 40, true},
                                        {118, 190, 2000, true}}
            << std::optional<int>(117);
        // The heading is cut off, but verse 1 starts at 10, inside the view, so the chapter still
        // counts as being read from its beginning.
        QTest::newRow("Psalm 117 with its heading half above the top")
            << QList<VisibleChapterRow>{{117, -30, 40, true}, {117, 10, 60, true}, {117, 70, 50}, {118, 120, 40, true},
                                        {118, 160, 2000, true}}
            << std::optional<int>(117);
        // Here the opening row starts at -50, above the view, and the rest of the psalm ends at
        // 60. With its beginning gone, the short remainder yields to 118.
        QTest::newRow("Psalm 117 with its first verse's start scrolled away, 118 below")
            << QList<VisibleChapterRow>{{117, -50, 60, true}, {117, 10, 50}, {118, 60, 40, true}, {118, 100, 2000, true}}
            << std::optional<int>(118);
        QTest::newRow("John 2's first paragraph ending over a screen of John 3")
            << QList<VisibleChapterRow>{{2, -500, 560, true}, {3, 60, 40, true}, {3, 100, 2000, true}}
            << std::optional<int>(3);
        QTest::newRow("Psalm 117's last verse alone above 118")
            << QList<VisibleChapterRow>{{117, -40, 50}, {118, 10, 40, true}, {118, 50, 2000, true}}
            << std::optional<int>(118);
        // John 3 ends at -400 + 420 = 20 and John 4 starts at 0.5, so both lie across the top of
        // the view. The one that starts lower is chosen.
        QTest::newRow("covering, the lower start wins")
            << QList<VisibleChapterRow>{{3, -400, 420}, {4, 0.5, 100, true}, {4, 101, 50}} << std::optional<int>(4);
        QTest::newRow("a row ending on the line does not cover it")
            << QList<VisibleChapterRow>{{3, -99, 100}, {4, 2, 60}} << std::optional<int>(4);
        // The rows are listed with the farther one first, at 300 before 40, so the distance
        // decides and not the list order.
        QTest::newRow("none covering: the nearest below")
            << QList<VisibleChapterRow>{{5, 300, 20}, {4, 40, 20}} << std::optional<int>(4);
        // The rows end at -400 and -10. With nothing in view or below, the one nearest to the top
        // is taken.
        QTest::newRow("only rows above") << QList<VisibleChapterRow>{{2, -500, 100}, {3, -90, 80}}
                                         << std::optional<int>(3);
        QTest::newRow("nothing") << QList<VisibleChapterRow>{} << std::optional<int>();
    }
    void theChapterShownIsTheOneBeingRead()
    {
        QFETCH(QList<VisibleChapterRow>, rows);
        QFETCH(std::optional<int>, chapter);
        QCOMPARE(chapterAtReadingLine(rows, 800), chapter);
    }

    // Each call passes the first and last row laid out, where they start and end, and the row
    // count. The estimate is the end plus the remaining rows at the average height, and a scroll
    // bar fed by it would jump if it fell.
    void theExtentEstimateNeverShrinksUntilTheEnd()
    {
        MonotonicExtentEstimate estimate;
        // A last index of -1 with no rows is the empty list. It gives 0 and must not divide by a
        // row count of zero.
        QCOMPARE(estimate.estimate(0, -1, 0, 0, 0), 0.0);
        // Ten rows of 100 of a hundred: 10,000.
        QCOMPARE(estimate.estimate(0, 9, 0, 1000, 100), 10000.0);
        // Shorter rows further on would lower it: it stays.
        QCOMPARE(estimate.estimate(40, 49, 4000, 4500, 100), 10000.0);
        // The call above averaged 500 / 10 = 50 px, giving 4500 + 50 * 50 = 7000, below the 10,000
        // held. The next one averages 200 px and gives 6000 + 50 * 200 = 16,000, which replaces
        // it.
        QCOMPARE(estimate.stored(), 10000.0);
        // Taller rows raise it.
        QCOMPARE(estimate.estimate(40, 49, 4000, 6000, 100), 16000.0);
        // The last row laid out gives the exact extent, lower or not.
        QCOMPARE(estimate.estimate(90, 99, 8000, 9100, 100), 9100.0);
        QCOMPARE(estimate.stored(), 9100.0);
    }

    void mountedAnchorsExtendTheirLine()
    {
        // The anchors pair an index with its offset and are out of order on purpose. The line
        // rises (1400 - 1000) / (9 - 5) = 100 px an index, so 7 lies between them at 1200 and 12
        // beyond them at 1700.
        const QList<std::pair<int, double>> anchors{{9, 1400.0}, {5, 1000.0}};
        QCOMPARE(offsetFromMountedAnchors(anchors, 7), 1200.0);
        QCOMPARE(offsetFromMountedAnchors(anchors, 12), 1700.0);
        // One anchor gives no slope, and two at the same offset give a flat one. Both are refused,
        // since a flat line would put every index at the same place.
        QCOMPARE(offsetFromMountedAnchors({{5, 1000.0}}, 7), std::nullopt);
        QCOMPARE(offsetFromMountedAnchors({{5, 1000.0}, {9, 1000.0}}, 7), std::nullopt);
    }

    void chapterSpansSpreadTheirVerses()
    {
        // A span is a chapter, its verse count and its start. Verses are spread evenly between a
        // chapter's start and the next one, so verse n lies (n - 1) / count of the way down.
        const QList<ContinuousChapterSpan> spans{{3, 36, 0.0}, {4, 54, 6000.0}, {5, 47, std::nullopt}};
        QCOMPARE(offsetFromChapterSpan(spans, 4, 1, 20000.0), 6000.0);
        // The last measured chapter before an unmeasured one ends at the maximum extent.
        QCOMPARE(offsetFromChapterSpan(spans, 4, 28, 11400.0), 6000.0 + 5400.0 * 27 / 54);
        // Verse 19 of 36 has 18 verses before it, half of the 6000 px between John 3 and John 4,
        // so it lands at 3000.
        QCOMPARE(offsetFromChapterSpan(spans, 3, 19, 20000.0), 6000.0 * 18 / 36);
        // Three ways to have no answer: a chapter without a start, a chapter not in the list, and
        // a maximum extent of 5000 that lies above the chapter's own start at 6000.
        QCOMPARE(offsetFromChapterSpan(spans, 5, 1, 20000.0), std::nullopt);
        QCOMPARE(offsetFromChapterSpan(spans, 6, 1, 20000.0), std::nullopt);
        QCOMPARE(offsetFromChapterSpan(spans, 4, 2, 5000.0), std::nullopt);
    }

    void windowSpansRunTopDown()
    {
        ContinuousWindow window = johnWindow(true);
        window.prepended()[0].reveal = -3000.0;
        window.mainReveal = -40.0;
        // The loaded chapter is not stored among the added ones, so its number and verse count are
        // passed in and its start comes from mainReveal. It must land between the two halves, or
        // the spans would not run in scroll order.
        const QList<ContinuousChapterSpan> spans = window.spans(3, 36);
        QCOMPARE(spans.size(), 4);
        QCOMPARE(spans[0].chapter, 2);
        QCOMPARE(spans[0].reveal, -3000.0);
        QCOMPARE(spans[1].chapter, 3);
        QCOMPARE(spans[1].reveal, -40.0);
        QCOMPARE(spans[3].chapter, 5);
    }
};

// Steps one chapter back or forward, crossing into the neighbouring book at a book's edge.
class ChapterStepTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this once before the other slots. The index is read directly later on, so the
    // load has to be finished here, not just started.
    void initTestCase() { runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv"))); }

    void stepsCrossBooks_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("crosses");
        // An empty label stands for "no step". Both ends of the Bible have none, and neither does
        // a book missing from the index.
        QTest::newRow("Genesis 1 back") << "genesis" << 1 << false << QString() << false;
        QTest::newRow("Revelation 22 on") << "revelation" << 22 << true << QString() << false;
        // Going back over a book's edge lands on the last chapter of the book before, not on its
        // first.
        QTest::newRow("Exodus 1 back") << "exodus" << 1 << false << "Genesis 50" << true;
        QTest::newRow("Malachi 4 on") << "malachi" << 4 << true << "Matthew 1" << true;
        QTest::newRow("John 3 on") << "john" << 3 << true << "John 4" << false;
        QTest::newRow("John 3 back") << "john" << 3 << false << "John 2" << false;
        QTest::newRow("a book the index lacks") << "enoch" << 1 << true << QString() << false;
    }
    void stepsCrossBooks()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(bool, forward);
        QFETCH(QString, label);
        QFETCH(bool, crosses);
        const BibleIndex &index = BibleJsonService::instance().getBibleIndex(QStringLiteral("kjv"));
        const std::optional<ChapterStep> step = ChapterStep::from(index, book, chapter, forward);
        QCOMPARE(step.has_value(), !label.isEmpty());
        // The cases without a step end here, since reading through an empty optional is undefined.
        if (!step)
            return;
        QCOMPARE(step->label(), label);
        QCOMPARE(step->crossesBook, crosses);
    }
};

// Keeps the reader's place when the text is laid out anew: the distance into a verse is stored
// with the verse's extent, so it can be scaled to the new one.
class ReadingSpotTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void intoFor_data()
    {
        QTest::addColumn<double>("into");
        QTest::addColumn<std::optional<double>>("extent");
        QTest::addColumn<std::optional<double>>("newExtent");
        QTest::addColumn<double>("expected");
        // 30 of 90 px is a third, and a third of the new 120 px is 40. If either extent is unknown
        // there is no ratio, and the 30 px are kept as they are.
        QTest::newRow("a third of 90 is a third of 120") << 30.0 << std::optional(90.0) << std::optional(120.0)
                                                          << 40.0;
        QTest::newRow("at the verse's top") << 0.0 << std::optional(90.0) << std::optional(120.0) << 0.0;
        QTest::newRow("no extent keeps the distance") << 30.0 << std::optional<double>() << std::optional(120.0)
                                                      << 30.0;
        QTest::newRow("no new extent keeps the distance") << 30.0 << std::optional(90.0) << std::optional<double>()
                                                          << 30.0;
        // 200 px into a 90 px verse would scale to about 267, so the result is capped at the new
        // extent of 120 and stays within the verse.
        QTest::newRow("past the verse: its whole new height") << 200.0 << std::optional(90.0)
                                                              << std::optional(120.0) << 120.0;
    }
    void intoFor()
    {
        QFETCH(double, into);
        QFETCH(std::optional<double>, extent);
        QFETCH(std::optional<double>, newExtent);
        QFETCH(double, expected);
        const ReadingSpot spot{QStringLiteral("john"), 3, 10, into, extent, std::nullopt};
        QCOMPARE(spot.intoFor(newExtent), expected);
    }

    void captureFindsTheVerseAtTheTop()
    {
        // Each entry is height, top and verse number, and each top is the previous top plus its
        // height: 16 + 100 = 116, 116 + 80 = 196.
        const QList<MountedVerseTop> tops{{100, 16, 1}, {80, 116, 2}, {90, 196, 3}, {60, 286, 4}};
        // At the very top of the loaded chapter nothing is kept.
        QCOMPARE(captureReadingSpot(QStringLiteral("john"), 3, true, tops, 0.5, 0.0), std::nullopt);
        // A third into verse 3.
        const auto spot = captureReadingSpot(QStringLiteral("john"), 3, true, tops, 226, 0.0);
        // Offset 226 is 30 px below verse 3's top at 196, and verse 4 starts 90 px below that top.
        // Further down, 193 is 3 px short of 196 and so counts as verse 3 too.
        QVERIFY(spot);
        QCOMPARE(spot->verse, 3);
        QCOMPARE(spot->into, 30.0);
        QCOMPARE(spot->extent, 90.0);
        QCOMPARE(spot->pastTop, std::nullopt);
        // Within 4 px above a verse's top counts as on it.
        QCOMPARE(captureReadingSpot(QStringLiteral("john"), 3, true, tops, 193, 0.0)->verse, 3);
        // The last verse's extent is its own height.
        QCOMPARE(captureReadingSpot(QStringLiteral("john"), 3, true, tops, 300, 0.0)->extent, 60.0);
        // With no verse mounted there is nothing to anchor to, so no spot is returned.
        QCOMPARE(captureReadingSpot(QStringLiteral("john"), 3, true, {}, 300, 0.0), std::nullopt);
    }

    void aViewportAboveVerseOneKeepsItsDistanceBelowTheChapterStart()
    {
        // A heading of 60 px between the chapter's start and verse 1.
        const QList<MountedVerseTop> tops{{100, 76, 1}, {80, 176, 2}};
        // Offset 40 is well above verse 1's top at 76, beyond the 4 px tolerance. The spot still
        // names verse 1, but pastTop holds the distance from the chapter's start and is what the
        // restore goes by.
        const auto spot = captureReadingSpot(QStringLiteral("psalms"), 23, true, tops, 40, 0.0);
        QVERIFY(spot);
        QCOMPARE(spot->verse, 1);
        QCOMPARE(spot->pastTop, 40.0);
        QCOMPARE(restoredSpotOffset(*spot, {{110, 80, 1}, {90, 190, 2}}), 40.0);
        // A shorter heading in the new text: never past verse 1's top.
        QCOMPARE(restoredSpotOffset(*spot, {{110, 30, 1}, {90, 140, 2}}), 30.0);
        // In an added chapter the distance counts from that chapter's start.
        const auto added = captureReadingSpot(QStringLiteral("john"), 4, false, {{90, 5100, 1}}, 5070, 5050.0);
        // 5070 - 5050 = 20. Without a known start for the added chapter there is nothing to count
        // from, so pastTop stays empty.
        QCOMPARE(added->pastTop, 20.0);
        QCOMPARE(captureReadingSpot(QStringLiteral("john"), 4, false, {{90, 5100, 1}}, 5070, std::nullopt)->pastTop,
                 std::nullopt);
    }

    void restoreLandsTheSameProportionIntoTheVerse()
    {
        // Verse 3 has grown from 90 to 120 px, so 30 px in becomes 40, and 236 + 40 = 276. When
        // verse 3 is not among the mounted tops, no offset is guessed.
        const ReadingSpot spot{QStringLiteral("john"), 3, 3, 30.0, 90.0, std::nullopt};
        QCOMPARE(restoredSpotOffset(spot, {{100, 16, 1}, {120, 116, 2}, {120, 236, 3}, {70, 356, 4}}), 276.0);
        QCOMPARE(restoredSpotOffset(spot, {{100, 16, 1}, {120, 116, 2}}), std::nullopt);
    }
};

// QTest finds the private slots through the meta-object. As these Q_OBJECT classes are declared in
// a .cpp, their generated code has to be included after them, at the end.
LECTORIO_TEST(ContinuousWindowTest)
LECTORIO_TEST(ChapterStepTest)
LECTORIO_TEST(ReadingSpotTest)

#include "continuous_window_test.moc"
