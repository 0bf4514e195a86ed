/*
 * Pins down the exact output of a seeded generator and what is built on it: raw 64-bit draws,
 * doubles, bounded integers and a shuffle. Several tests run two generators from one seed side by
 * side, so a method that took more or fewer draws than expected would put them out of step.
 */
#include "support/test_registry.h"
#include "utils/seeded_random.h"

#include <QTest>

#include <algorithm>

using namespace lectorio;

class SeededRandomTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The published first outputs of SplitMix64 seeded with 0.
    void matchesTheReferenceSequence()
    {
        SeededRandom random(0);
        QCOMPARE(random.nextUint64(), 0xE220A8397B1DCDAFULL);
        QCOMPARE(random.nextUint64(), 0x6E789E6AA1B965F4ULL);
        QCOMPARE(random.nextUint64(), 0x06C45D188009454FULL);
    }

    void doublesComeFromTheTop53Bits()
    {
        SeededRandom bits(304891);
        SeededRandom doubles(304891);
        for (int i = 0; i < 1000; ++i) {
            // Dropping 11 of 64 bits leaves 53, and the divisor is 2^53, so the largest result is
            // (2^53 - 1) / 2^53, just below 1.
            const double expected = double(bits.nextUint64() >> 11) / 9007199254740992.0;
            // Each double must take exactly one draw, or the two generators part from the next
            // round on.
            const double value = doubles.nextDouble();
            QCOMPARE(value, expected);
            QVERIFY(value >= 0.0 && value < 1.0);
        }
    }

    void oneSeedRepeatsAndAnotherDiffers()
    {
        SeededRandom a(42), b(42), c(43);
        bool differs = false;
        for (int i = 0; i < 16; ++i) {
            const quint64 x = a.nextUint64();
            QCOMPARE(b.nextUint64(), x);
            // Once a difference is found, || skips the call, so c draws no further.
            differs = differs || c.nextUint64() != x;
        }
        QVERIFY(differs);
    }

    void boundedDrawsStayInRangeAndReachEveryValue()
    {
        SeededRandom random(7);
        QList<int> seen(6, 0);
        for (int i = 0; i < 600; ++i) {
            const qint64 v = random.nextBelow(6);
            QVERIFY(v >= 0 && v < 6);
            ++seen[int(v)];
        }
        // The fixed seed gives the same draws on each run, so the bound cannot fail by chance. An
        // even spread would be 600 / 6 = 100 each, and 50 leaves room.
        for (int count : seen)
            QVERIFY2(count > 50, "each of six values turns up near a sixth of the time");
    }

    // A bound of one or less answers 0 and still takes its draw, so the draws after it do not shift.
    void aTrivialBoundTakesItsDraw()
    {
        SeededRandom a(9), b(9);
        QCOMPARE(a.nextBelow(1), 0);
        QCOMPARE(a.nextBelow(0), 0);
        (void)b.nextUint64();
        (void)b.nextUint64();
        QCOMPARE(a.nextUint64(), b.nextUint64());
    }

    // A permutation that repeats for one seed and changes with another.
    void shuffleIsARepeatablePermutation()
    {
        const QList<int> identity{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        auto shuffled = [&identity](quint64 seed) {
            QList<int> items = identity;
            SeededRandom random(seed);
            seededShuffle(items, random);
            return items;
        };
        const QList<int> first = shuffled(42);
        QCOMPARE(shuffled(42), first);
        QVERIFY(shuffled(43) != first);
        QList<int> sorted = first;
        std::sort(sorted.begin(), sorted.end());
        // Equal to the identity once sorted, so no item was lost or doubled.
        QCOMPARE(sorted, identity);

        QList<int> one{5};
        SeededRandom random(1);
        seededShuffle(one, random);
        QCOMPARE(one, QList<int>{5});
    }
};

LECTORIO_TEST(SeededRandomTest)
#include "seeded_random_test.moc"
