/*
 * Checks dailyRailPick(), which takes a run of items from a list and moves the run on with the
 * date. The expected start is (day number × count) modulo the number of items, and the run wraps
 * round at the end of the list. A table covers windows, month ends and short lists; a second test
 * shows that the hour does not matter.
 */
#include "services/daily/daily_rail_pick.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// Each item equals its own index, so the expected lists can be read as positions.
QList<int> railItems(int count)
{
    QList<int> items;
    for (int i = 0; i < count; ++i)
        items << i;
    return items;
}

QDateTime railMoment(int year, int month, int day) { return QDateTime(QDate(year, month, day), QTime(12, 0)); }

} // namespace

class DailyRailPickTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void picksAWindowThatMovesEachDay_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("count");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QList<int>>("picked");
        // 2026-12-14: day ordinal 2026 × 372 + 12 × 31 + 14 = 754058.
        QTest::newRow("24 items, 5 a day") << 24 << 5 << railMoment(2026, 12, 14) << QList<int>{10, 11, 12, 13, 14};
        QTest::newRow("the next day moves on by 5") << 24 << 5 << railMoment(2026, 12, 15) << QList<int>{15, 16, 17, 18, 19};
        QTest::newRow("10 items, 4 a day") << 10 << 4 << railMoment(2026, 12, 14) << QList<int>{2, 3, 4, 5};
        // (754058 × 5) mod 12 = 10: the window wraps round to the start.
        QTest::newRow("12 items wrap round") << 12 << 5 << railMoment(2026, 12, 14) << QList<int>{10, 11, 0, 1, 2};
        QTest::newRow("7 items wrap round") << 7 << 5 << railMoment(2026, 12, 15) << QList<int>{4, 5, 6, 0, 1};
        // A month counts as 31 days: after 30 November the window moves on two days' worth.
        QTest::newRow("end of a short month") << 12 << 5 << railMoment(2026, 11, 30) << QList<int>{7, 8, 9, 10, 11};
        // The day number goes from 754043 to 754045, so the start moves from 7 to 17 mod 12 = 5,
        // and not to 0 as after a single step.
        QTest::newRow("first of the next") << 12 << 5 << railMoment(2026, 12, 1) << QList<int>{5, 6, 7, 8, 9};
        QTest::newRow("no more items than wanted") << 5 << 5 << railMoment(2026, 12, 14) << railItems(5);
        // The formula would start at 3770290 mod 3 = 1, but a list that is too short comes back
        // whole and in its own order.
        QTest::newRow("fewer items than wanted") << 3 << 5 << railMoment(2026, 12, 14) << railItems(3);
        // An empty list has to be answered before the modulo, which would divide by zero.
        QTest::newRow("nothing to pick from") << 0 << 5 << railMoment(2026, 12, 14) << QList<int>{};
    }
    void picksAWindowThatMovesEachDay()
    {
        QFETCH(int, items);
        QFETCH(int, count);
        QFETCH(QDateTime, now);
        QFETCH(QList<int>, picked);
        QCOMPARE(dailyRailPick(railItems(items), count, now), picked);
    }

    void theSameDayGivesTheSamePick()
    {
        const QList<int> items = railItems(12);
        QCOMPARE(dailyRailPick(items, 5, QDateTime(QDate(2026, 3, 1), QTime(0, 5))),
                 dailyRailPick(items, 5, QDateTime(QDate(2026, 3, 1), QTime(23, 55))));
        // Without a fixed moment the items cannot be foretold, so only the size is checked.
        QCOMPARE(dailyRailPick(items, 5).size(), 5);
    }
};

LECTORIO_TEST(DailyRailPickTest)
#include "daily_rail_pick_test.moc"
