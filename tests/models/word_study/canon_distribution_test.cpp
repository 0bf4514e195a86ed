/*
 * Feeds hand-made book counts to CanonDistribution::fromCounts and checks the division totals, the
 * per-division book lists and the empty case. The input mixes letter case, zero and negative
 * counts and a book outside the named divisions, so one distribution exercises the filtering, the
 * grouping and the order.
 */
#include "models/word_study/canon_distribution.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class CanonDistributionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void foldsBooksIntoDivisionsInOrderOfAppearance()
    {
        // John 12 and Luke 5 make 17, Genesis 3 and Exodus 4 make 7. Acts at -1 has to be dropped
        // before adding, or the first total would be 16.
        const CanonDistribution distribution = CanonDistribution::fromCounts(
            {{QStringLiteral("john"), 12}, {QStringLiteral("Genesis"), 3}, {QStringLiteral("romans"), 0},
             {QStringLiteral("luke"), 5}, {QStringLiteral("exodus"), 4}, {QStringLiteral("tobit"), 2},
             {QStringLiteral("acts"), -1}});
        QVERIFY(!distribution.isEmpty());
        // Gospels come before the Pentateuch because john precedes Genesis in the input; canonical
        // order plays no part.
        QCOMPARE(distribution.divisionTotals,
                 (QList<CanonDistribution::DivisionTotal>{{BibleCanonDivision::gospelsAndActs, 17},
                                                         {BibleCanonDivision::pentateuch, 7},
                                                         {BibleCanonDivision::other, 2}}));
        QCOMPARE(distribution.booksOf(BibleCanonDivision::gospelsAndActs),
                 (BookCounts{{QStringLiteral("john"), 12}, {QStringLiteral("luke"), 5}}));
        QCOMPARE(distribution.booksOf(BibleCanonDivision::pentateuch),
                 (BookCounts{{QStringLiteral("Genesis"), 3}, {QStringLiteral("exodus"), 4}}));
        // The only Pauline book given had count 0, so its division reads as absent: total 0 and no
        // books.
        QCOMPARE(distribution.totalOf(BibleCanonDivision::paulineEpistles), 0);
        QVERIFY(distribution.booksOf(BibleCanonDivision::paulineEpistles).isEmpty());
    }

    void nothingPositiveIsEmpty()
    {
        QVERIFY(CanonDistribution::fromCounts({}).isEmpty());
        QVERIFY(CanonDistribution::fromCounts({{QStringLiteral("john"), 0}, {QStringLiteral("acts"), -3}}).isEmpty());
        QCOMPARE(CanonDistribution::fromCounts({}), CanonDistribution::empty());
    }
};

LECTORIO_TEST(CanonDistributionTest)
#include "canon_distribution_test.moc"
