/*
 * Checks how the scroll view changes its row list while it is on screen, and whom it names as the
 * source of a scroll. MeasuredRows counts measuring calls and records which verse each widget
 * shows, so a test can tell a local change from a full rebuild. Offset 0 stays tied to the first
 * row that was not put above it, so rows added in front get negative tops and the list index of
 * later rows shifts while their position does not.
 */
#include "shared/widgets/layout/reader_scroll_view.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <climits>

using namespace lectorio;

namespace {

// Rows of a chapter showing (chapter, n), each measured once per width; every measure is counted.
struct MeasuredRows {
    // Tests set this to 0 just before the call under test, so that the count belongs to that call
    // alone.
    int measures = 0;
    QHash<QWidget *, std::pair<int, int>> shown;

    QList<ReaderRow> rows(int chapter, int count, double height = 50.0)
    {
        QList<ReaderRow> rows;
        for (int i = 1; i <= count; ++i)
            rows.append({.kind = QStringLiteral("tile"),
                         .measure =
                             [this, height](double) {
                                 ++measures;
                                 return height;
                             },
                         .create = [](QWidget *parent) { return new QWidget(parent); },
                         .bind = [this, chapter, i](QWidget *widget) { shown[widget] = {chapter, i}; },
                         .verse = std::pair(chapter, i)});
        return rows;
    }
};

// Gives a row's top in viewport coordinates, which shows what the reader sees whatever the
// content's own origin is. A row without a widget gives INT_MIN, a value no row on screen can
// have.
int onScreenTop(const ReaderScrollView &view, int row)
{
    QWidget *widget = view.rowWidget(row);
    return widget ? widget->mapTo(view.viewport(), QPoint(0, 0)).y() : INT_MIN;
}

} // namespace

class ReaderScrollWindowTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void prependedRowsLieAboveOffsetZeroAndMoveNothing()
    {
        MeasuredRows rows;
        ReaderScrollView view;
        view.resize(400, 500);
        view.setPadding({20, 12, 20, 16});
        view.setRows(rows.rows(3, 40));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Verse 6 has its top at 12 + 5 * 50 = 262, so after this jump it stands 32 px below the
        // viewport's top edge and has a widget to follow through the change.
        view.jumpTo(230);
        const int row = *view.rowOfVerse(3, 6);
        const int before = onScreenTop(view, row);
        QWidget *widget = view.rowWidget(row);
        rows.measures = 0;

        view.prependRows(rows.rows(2, 20, 30.0));
        // Only the new rows were measured; the offset and the text on screen stayed.
        QCOMPARE(rows.measures, 20);
        QCOMPARE(view.offset(), 230.0);
        QCOMPARE(view.rowsAbove(), 20);
        // Twenty rows of 30 px lie above zero. The top padding moves up with them, so the first
        // new row starts at 12 - 600 = -588.
        QCOMPARE(view.minOffset(), -600.0);
        QCOMPARE(*view.rowOfVerse(3, 6), row + 20);
        // The same widget must serve the row under its new index; a rebuilt one could stand in the
        // right place and still lose its state.
        QCOMPARE(view.rowWidget(row + 20), widget);
        QCOMPARE(onScreenTop(view, row + 20), before);
        QCOMPARE(view.rowTop(*view.rowOfVerse(3, 1)), 12.0);
        QCOMPARE(view.rowTop(*view.rowOfVerse(2, 1)), 12.0 - 600.0);
        // The prepended text scrolls into view above.
        view.jumpTo(-600);
        QCOMPARE(view.offset(), -600.0);
        QCOMPARE(onScreenTop(view, *view.rowOfVerse(2, 1)), 12);
        QCOMPARE(rows.shown.value(view.rowWidget(*view.rowOfVerse(2, 1))), std::pair(2, 1));
        view.jumpTo(-5000);
        QCOMPARE(view.offset(), -600.0);
        // Thirty percent of the viewport above row 0 would be -588 - 150 = -738, which is held at
        // the lower end of the extent.
        QCOMPARE(view.revealOffsetOf(0), -600.0);
    }

    void splicedRowsReplaceOnlyTheirRange()
    {
        MeasuredRows rows;
        ReaderScrollView view;
        view.resize(400, 500);
        QList<ReaderRow> first = rows.rows(3, 10);
        first.append(rows.rows(99, 2, 80.0)); // the trailing rows
        view.setRows(first);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.maxOffset(), 10 * 50.0 + 160.0 - 500.0);
        rows.measures = 0;
        QList<ReaderRow> added = rows.rows(4, 12);
        added.append(rows.rows(99, 1, 80.0));
        // The two trailing rows at index 10 give way to twelve verses and one trailing row: 10 +
        // 13 = 23 rows. The ten rows in front are not measured again.
        view.spliceRows(10, 2, added);
        QCOMPARE(rows.measures, 13);
        QCOMPARE(view.rowCount(), 23);
        QCOMPARE(view.rowTop(*view.rowOfVerse(4, 1)), 500.0);
        QCOMPARE(view.contentHeight(), 22 * 50.0 + 80.0);
        QCOMPARE(view.maxOffset(), 22 * 50.0 + 80.0 - 500.0);
        QCOMPARE(view.offset(), 0.0);
        QVERIFY(!view.rowOfVerse(99, 2));
        // Rows built before the splice keep their widgets and content.
        QCOMPARE(rows.shown.value(view.rowWidget(0)), std::pair(3, 1));
        // A splice never reaches above offset 0.
        view.prependRows(rows.rows(2, 3));
        // The index counts from the first row at offset 0, not from the start of the list. Index 0
        // is therefore verse (3, 1), which stands at list index 3 behind the three prepended rows.
        view.spliceRows(0, 1, rows.rows(5, 1));
        QCOMPARE(view.rowsAbove(), 3);
        QVERIFY(view.rowOfVerse(2, 1));
        QVERIFY(!view.rowOfVerse(3, 1));
        QCOMPARE(*view.rowOfVerse(5, 1), 3);
    }

    void newRowsForTheWholeListKeepTheRowsAbove()
    {
        MeasuredRows rows;
        ReaderScrollView view;
        view.resize(400, 500);
        QList<ReaderRow> all = rows.rows(2, 4);
        all.append(rows.rows(3, 20));
        // The second argument says how many leading rows lie above offset 0; four of 50 px make
        // the lowest offset -200.
        view.setRows(all, 4);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.minOffset(), -200.0);
        QCOMPARE(view.rowTop(*view.rowOfVerse(3, 1)), 0.0);
        view.jumpTo(-150);
        // Same kinds and count: the rows above stay above.
        QList<ReaderRow> again = rows.rows(2, 4);
        again.append(rows.rows(3, 20));
        // No count of rows above is passed here, so the view has to carry over its own 4. With 0
        // instead, the offset of -150 would fall outside the extent.
        view.refreshRows(again);
        QCOMPARE(view.rowsAbove(), 4);
        QCOMPARE(view.offset(), -150.0);
    }

    // The wheel turns in the same turn of the loop as our jump, so ours has
    // not rested yet whatever the machine's speed.
    void aWheelBeforeOurJumpHasRestedIsTheUsers()
    {
        MeasuredRows rows;
        ReaderScrollView view;
        view.resize(400, 500);
        view.setRows(rows.rows(3, 40));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy started(&view, &ReaderScrollView::scrollStarted);
        view.jumpTo(200);
        // The signal's argument tells whether the user started the scroll; a jump from code
        // reports false.
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.last().at(0).toBool(), false);
        const QPoint at(200, 250);
        // An angle delta of -120 is one wheel notch towards the end of the text, so the offset
        // must grow past 200.
        QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers the event before it returns, so the event loop gets no turn in which
        // the jump's scroll could end.
        QCoreApplication::sendEvent(view.viewport(), &wheel);
        QVERIFY(view.offset() > 200);
        QCOMPARE(started.size(), 2);
        QCOMPARE(started.last().at(0).toBool(), true);
        // Further movement of the same scroll starts nothing new, ours included;
        // the user's wheel after our jump is the user's again.
        QCoreApplication::sendEvent(view.viewport(), &wheel);
        // The jump emits nothing but still takes the scroll over from the user, which is why the
        // next wheel event counts as a third start.
        view.jumpTo(100);
        QCOMPARE(started.size(), 2);
        QCoreApplication::sendEvent(view.viewport(), &wheel);
        QCOMPARE(started.size(), 3);
        QCOMPARE(started.last().at(0).toBool(), true);
    }
};

LECTORIO_TEST(ReaderScrollWindowTest)

#include "reader_scroll_window_test.moc"
