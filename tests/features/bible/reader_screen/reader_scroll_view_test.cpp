/*
 * Checks a scroll view that knows where every row lies but keeps widgets just for a window around
 * the visible part. CountedRows supplies uniform rows whose callbacks record what the view creates
 * and binds, so the tests can set row arithmetic against the widgets in place. Each test shows the
 * view and waits until it is exposed before it jumps, animates or swaps rows.
 */
#include "shared/widgets/layout/reader_scroll_view.h"
#include "platform/motion_preference.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;

namespace {

// Rows of 50 px showing (1, n); every widget made is counted.
struct CountedRows {
    int made = 0;
    // Rebinding a recycled widget overwrites its entry, so the map holds the verse each widget was
    // last given.
    QHash<QWidget *, int> shownVerse;

    // The callbacks capture this, so the CountedRows has to outlive the view; the tests declare it
    // first for that reason.
    QList<ReaderRow> rows(int count, double height = 50.0)
    {
        QList<ReaderRow> rows;
        for (int i = 1; i <= count; ++i)
            rows.append({.kind = QStringLiteral("tile"),
                         .measure = [height](double) { return height; },
                         .create = [this](QWidget *parent) {
                             ++made;
                             return new QWidget(parent);
                         },
                         .bind = [this, i](QWidget *widget) { shownVerse[widget] = i; },
                         .verse = std::pair(1, i)});
        return rows;
    }
};

} // namespace

class ReaderScrollViewTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buildsOnlyAViewportAroundTheVisiblePartAndRecycles()
    {
        CountedRows counted;
        ReaderScrollView view;
        view.resize(400, 500);
        view.setPadding({20, 12, 20, 16});
        view.setRows(counted.rows(200));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Offsets are known for every row without widgets.
        QCOMPARE(view.rowTop(199), 12.0 + 199 * 50.0);
        QCOMPARE(view.contentHeight(), 12.0 + 200 * 50.0 + 16.0);
        QCOMPARE(view.maxOffset(), view.contentHeight() - 500.0);
        // One viewport below the visible part at the top: rows 0..29 at most.
        QVERIFY(view.builtRowCount() <= 31);
        QVERIFY(view.rowWidget(0));
        QVERIFY(!view.rowWidget(40));
        const int madeAtTop = counted.made;

        view.jumpTo(5000);
        // Verse 100 is row 99, which spans 12 + 99 * 50 = 4962 to 5012, so offset 5000 cuts
        // through it and it is the top visible verse.
        const int row = *view.rowOfVerse(1, 100);
        QWidget *shown = view.rowWidget(row);
        QVERIFY(shown);
        QCOMPARE(counted.shownVerse.value(shown), 100);
        QCOMPARE(shown->y(), 12 + 99 * 50); // at its row top in the moving content
        QVERIFY(!view.rowWidget(0));
        QVERIFY(view.builtRowCount() <= 41);
        // Widgets that left the window were handed to the new rows.
        QVERIFY(counted.made < madeAtTop + 41);
        QCOMPARE(view.topVisibleVerse(1), std::optional<int>(100));
    }

    void revealPlacesARowAtThirtyPercentWithinTheExtent()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        CountedRows counted;
        ReaderScrollView view;
        view.resize(400, 500);
        view.setRows(counted.rows(100));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.animateTo(view.revealOffsetOf(*view.rowOfVerse(1, 50)));
        // The row's top is 2450, and 30 % of the 500 px viewport is 150, which gives 2300.
        QCOMPARE(view.offset(), 49 * 50.0 - 150.0);
        // Both ends clamp: verse 100 would want 4950 - 150 = 4800 but the extent ends at 4500, and
        // verse 2 would want 50 - 150 = -100.
        view.animateTo(view.revealOffsetOf(*view.rowOfVerse(1, 100)));
        QCOMPARE(view.offset(), view.maxOffset());
        view.animateTo(view.revealOffsetOf(*view.rowOfVerse(1, 2)));
        QCOMPARE(view.offset(), 0.0);
        // The preference is one shared instance, so it is put back both for the animated part
        // below and for later tests.
        MotionPreference::instance().setAnimationsDisabled(false);

        // With motion, it takes 400 ms.
        QSignalSpy ended(&view, &ReaderScrollView::scrollEnded);
        view.animateTo(2000);
        QVERIFY(view.isAnimating());
        QTRY_VERIFY_WITH_TIMEOUT(!view.isAnimating(), 1500);
        QCOMPARE(view.offset(), 2000.0);
        QTRY_COMPARE(ended.count(), 1);
    }

    void newRowsKeepTheOffsetWithinTheirExtent()
    {
        CountedRows counted;
        ReaderScrollView view;
        view.resize(400, 500);
        view.setRows(counted.rows(100));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.jumpTo(3000);
        // The pixel offset is kept, not the verse: 3000 was the top of verse 61 and is now the top
        // of verse 51. Ten rows of 50 px then just fill the viewport, which leaves 0 as the one
        // possible offset.
        view.setRows(counted.rows(100, 60.0));
        QCOMPARE(view.offset(), 3000.0);
        view.setRows(counted.rows(10));
        QCOMPARE(view.offset(), 0.0);
        QCOMPARE(view.rowOfVerse(1, 11), std::nullopt);
    }
};

LECTORIO_TEST(ReaderScrollViewTest)
#include "reader_scroll_view_test.moc"
