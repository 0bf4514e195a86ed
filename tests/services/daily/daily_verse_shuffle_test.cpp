/*
 * Pins down the daily shuffle with fixed numbers: a date becomes a day index counted from 1
 * January 2020, the index serves as a step, and the step picks one position of a salted
 * permutation. Each run of `count` steps is one cycle with its own order, so exact orders are
 * checked for a small count and completeness for a large one. Qt Test calls a _data method first
 * and then the method of the same name once per row.
 */
#include "services/daily/daily_content_service.h"
#include "services/daily/daily_verse_shuffle.h"
#include "support/test_registry.h"

#include <QSet>
#include <QTest>

using namespace lectorio;

class DailyVerseShuffleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dayNumbers()
    {
        // The expected value equals 2024 * 372 + 3 * 31 + 5. With 31 days for each month such a
        // number puts dates in order but leaves gaps, so it doesn't measure the distance between
        // them.
        QCOMPARE(DailyContentService::dayOrdinal(QDate(2024, 3, 5)), qint64(753026));
        QCOMPARE(dailyRotationDayIndex(QDate(2020, 1, 1)), qint64(0));
        QCOMPARE(dailyRotationDayIndex(QDate(2020, 1, 2)), qint64(1));
        QCOMPARE(dailyRotationDayIndex(QDate(2019, 12, 31)), qint64(-1));
        // The ordinal only grows: the last day of a month stays below the first of the next.
        QVERIFY(DailyContentService::dayOrdinal(QDate(2024, 1, 31)) < DailyContentService::dayOrdinal(QDate(2024, 2, 1)));
        QVERIFY(DailyContentService::dayOrdinal(QDate(2023, 12, 31)) < DailyContentService::dayOrdinal(QDate(2024, 1, 1)));
    }

    void drawnOrder_data()
    {
        QTest::addColumn<qint64>("firstStep");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("cycle 0") << qint64(0) << QList<int>{1, 8, 0, 5, 4, 9, 3, 6, 2, 7};
        QTest::newRow("cycle 1") << qint64(10) << QList<int>{6, 4, 8, 1, 2, 5, 3, 9, 0, 7};
    }
    void drawnOrder()
    {
        QFETCH(qint64, firstStep);
        QFETCH(QList<int>, expected);
        QList<int> drawn;
        for (qint64 s = firstStep; s < firstStep + 10; ++s)
            drawn.push_back(shuffledIndexForStep(s, 17, 10));
        QCOMPARE(drawn, expected);
    }

    void smallCountsAndOffsets()
    {
        QCOMPARE(shuffledIndexForStep(5, 17, 0), 0);
        QCOMPARE(shuffledIndexForStep(5, 17, 1), 0);
        QCOMPARE(shuffledIndexForStep(-3, 17, -4), 0);
        for (qint64 s = 0; s < 20; ++s)
            QCOMPARE(shuffledIndexForStep(s, 17, 10, 10), shuffledIndexForStep(s, 17, 10));
        QCOMPARE(shuffledIndexForStep(3, 17, 10, -1), shuffledIndexForStep(2, 17, 10));
        // The offset moves within the cycle: step 9 plus 1 wraps to step 0's pick.
        QCOMPARE(shuffledIndexForStep(9, 17, 10, 1), shuffledIndexForStep(0, 17, 10));
    }

    // Every cycle, also before 2020 and with huge salts, visits each index once.
    void cyclesVisitEveryIndex_data()
    {
        QTest::addColumn<qint64>("firstStep");
        QTest::addColumn<qint64>("salt");
        QTest::newRow("first cycle") << qint64(0) << qint64(3);
        // Step -1189 opens the cycle just before step 0. A start that is no multiple of 1189 would
        // straddle two orders and could repeat an index.
        QTest::newRow("before 2020") << qint64(-1189) << qint64(3);
        QTest::newRow("late cycle") << qint64(1189 * 40) << qint64(-99);
        QTest::newRow("huge salt") << qint64(1189) << std::numeric_limits<qint64>::max();
    }
    void cyclesVisitEveryIndex()
    {
        QFETCH(qint64, firstStep);
        QFETCH(qint64, salt);
        QSet<int> seen;
        for (qint64 s = firstStep; s < firstStep + 1189; ++s) {
            const int index = shuffledIndexForStep(s, salt, 1189);
            QVERIFY(index >= 0 && index < 1189);
            seen.insert(index);
        }
        // 1189 draws, each within 0 to 1188, leave 1189 distinct values only when none repeats and
        // none is missing.
        QCOMPARE(seen.size(), 1189);
    }

    void verseIndexFollowsTheRotationDay()
    {
        const QDate day(2025, 6, 1);
        QCOMPARE(shuffledVerseIndex(day, 5, 31, 2), shuffledIndexForStep(dailyRotationDayIndex(day), 5, 31, 2));
    }
};

LECTORIO_TEST(DailyVerseShuffleTest)
#include "daily_verse_shuffle_test.moc"
