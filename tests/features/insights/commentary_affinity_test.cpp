// Who reads with whom: the lookups over a book's commentary masks and the
// affinity of its commentators over chapters or verses, with its clustered
// rows, counts and closest and furthest pairs.

#include "features/insights/application/commentary_affinity.h"
#include "features/insights/application/insights_providers.h"
#include "services/bible/bible_json_service.h"
#include "services/insights/book_insights_index.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// masks: chapter -> verse -> mask
BookCommentary commentaryWith(int authors, ByVerse<qint64> masks)
{
    BookCommentary commentary;
    for (int i = 0; i < authors; ++i)
        commentary.byAuthor.push_back({.id = QStringLiteral("a%1").arg(i), .notes = 1});
    commentary.total = authors;
    commentary.authorBits = std::move(masks);
    return commentary;
}

AffinityRow rowOf(const QString &id, QList<bool> present)
{
    AffinityRow row{.commentatorId = id, .present = present};
    row.count = int(std::count(present.begin(), present.end(), true));
    return row;
}

const AffinityRow *rowFor(const CommentaryAffinity &affinity, const QString &id)
{
    for (const AffinityRow &row : affinity.rows)
        if (row.commentatorId == id)
            return &row;
    return nullptr;
}

QStringList orderOf(const CommentaryAffinity &affinity)
{
    QStringList order;
    for (const AffinityRow &row : affinity.rows)
        order.push_back(row.commentatorId);
    return order;
}

} // namespace

class CommentaryAffinityTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lookupsReadTheMasks()
    {
        BookCommentary commentary = commentaryWith(2, {{8, {{28, 3}, {1, 1}}}, {2, {{4, 2}}}});
        commentary.byVerse = {{8, {{28, {{18, 2}, {4, 1}}}}}};
        QCOMPARE(commentary.chaptersWithCommentary(), (QList<int>{2, 8}));
        QCOMPARE(commentary.versesWithCommentary(8), (QList<int>{1, 28}));
        QVERIFY(commentary.versesWithCommentary(9).isEmpty());
        QCOMPARE(commentary.maskAt(8, 28), 3);
        QCOMPARE(commentary.maskAt(8, 2), 0);
        QCOMPARE(commentary.maskAt(3, 1), 0);
        QCOMPARE(commentary.commentatorsIn(8, 28), 3);
        QVERIFY(commentary.centuriesIn(8, 1).empty());
        QCOMPARE(commentary.commentatorsIn(1, 1), 0);
    }

    void pairCountsSharedAndApart()
    {
        const AffinityPair pair = CommentaryAffinityService::pair(rowOf("x", {true, true, false, false}),
                                                                  rowOf("y", {true, false, true, false}));
        QCOMPARE(pair.first, QStringLiteral("x"));
        QCOMPARE(pair.second, QStringLiteral("y"));
        QCOMPARE(pair.similarity, 1.0 / 3);
        QCOMPARE(pair.shared, 1);
        QCOMPARE(pair.apart, 2);
        QCOMPARE(CommentaryAffinityService::pair(rowOf("x", {false, false}), rowOf("y", {false, false})).similarity,
                 0.0);
    }

    void chapterScopeUsesVerses()
    {
        // a0 on every verse, a1 on verses 1 and 3 of 1–4.
        const BookCommentary commentary = commentaryWith(2, {{5, {{1, 3}, {2, 1}, {3, 3}, {4, 1}}}});
        const CommentaryAffinity affinity =
            CommentaryAffinityService::instance().build(commentary, InsightsScope("romans", 5));
        QVERIFY(!affinity.isEmpty());
        QVERIFY(!affinity.byChapter);
        QCOMPARE(affinity.units, (QList<int>{1, 2, 3, 4}));
        const AffinityRow *second = rowFor(affinity, "a1");
        QVERIFY(second);
        QCOMPARE(second->present, (QList<bool>{true, false, true, false}));
        QCOMPARE(second->intensity, (QList<double>{1.0, 0.0, 1.0, 0.0}));
        QCOMPARE(second->count, 2);
        // The most present row leads the chain.
        QCOMPARE(affinity.rows.front().commentatorId, QStringLiteral("a0"));
        QCOMPARE(affinity.ubiquitousCount, 1);
    }

    void wholeBookSharesAreThousandthsOfAChapter()
    {
        // Chapter 5 as above; chapters 6 and 7 with one commented verse each.
        const BookCommentary commentary =
            commentaryWith(2, {{5, {{1, 3}, {2, 1}, {3, 3}, {4, 1}}}, {6, {{1, 1}}}, {7, {{2, 3}}},
                               {8, {}}});
        const CommentaryAffinity affinity =
            CommentaryAffinityService::instance().build(commentary, InsightsScope("romans"));
        QVERIFY(affinity.byChapter);
        // A chapter without commented verses is no unit.
        QCOMPARE(affinity.units, (QList<int>{5, 6, 7}));
        const AffinityRow *second = rowFor(affinity, "a1");
        QVERIFY(second);
        QCOMPARE(second->present, (QList<bool>{true, false, true}));
        QCOMPARE(second->intensity, (QList<double>{0.5, 0.0, 1.0}));
        // A third of a chapter is 333 thousandths, rounded down.
        const BookCommentary thirds = commentaryWith(2, {{1, {{1, 3}, {2, 1}, {3, 1}}}, {2, {{1, 3}}}, {3, {{1, 3}}}});
        const CommentaryAffinity thirdsAffinity = CommentaryAffinityService::instance().build(thirds, InsightsScope("romans"));
        const AffinityRow *third = rowFor(thirdsAffinity, "a1");
        QVERIFY(third);
        QCOMPARE(third->intensity.front(), 0.333);
    }

    void emptyAffinityCases_data()
    {
        QTest::addColumn<int>("authors");
        // 0: the whole book, each number a chapter; else that chapter, each number a verse.
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QList<int>>("units");
        QTest::newRow("one author") << 1 << 0 << QList<int>{1, 2, 3, 4};
        QTest::newRow("chapter of two commented verses") << 3 << 1 << QList<int>{1, 2};
        QTest::newRow("no masks") << 3 << 0 << QList<int>{};
        QTest::newRow("two chapters") << 3 << 0 << QList<int>{1, 2};
    }

    void emptyAffinityCases()
    {
        QFETCH(int, authors);
        QFETCH(int, chapter);
        QFETCH(QList<int>, units);
        ByVerse<qint64> masks;
        for (int n : units)
            if (chapter)
                masks[chapter][n] = 3;
            else
                masks[n][1] = 3;
        const InsightsScope scope = chapter ? InsightsScope("romans", chapter) : InsightsScope("romans");
        const CommentaryAffinity affinity = CommentaryAffinityService::instance().build(commentaryWith(authors, masks), scope);
        QVERIFY(affinity.isEmpty());
        QCOMPARE(affinity, CommentaryAffinity::empty());
    }

    void selectiveAndUbiquitousAtTheirBounds()
    {
        // 40 verse units: a0 on 1–36, a1 on 1–10, a2 on 38, a3 on 39, a4 on 1–11, a5 on 1–35.
        ByVerse<qint64> masks;
        for (int v = 1; v <= 40; ++v)
            masks[1][v] = (v <= 36 ? 1 : 0) | (v <= 10 ? 2 : 0) | (v == 38 ? 4 : 0) | (v == 39 ? 8 : 0)
                          | (v <= 11 ? 16 : 0) | (v <= 35 ? 32 : 0);
        const CommentaryAffinity affinity =
            CommentaryAffinityService::instance().build(commentaryWith(6, masks), InsightsScope("romans", 1));
        QCOMPARE(affinity.units.size(), 40);
        QCOMPARE(rowFor(affinity, "a0")->count, 36);
        QCOMPARE(rowFor(affinity, "a1")->count, 10);
        // 36 ≥ 36.0 is ubiquitous, 35 is not; 10 ≤ 10.0 is selective, 11 is not.
        QCOMPARE(affinity.ubiquitousCount, 1);
        QCOMPARE(affinity.selectiveCount, 3);
        // The selective a1, a2 and a3 never share a verse.
        QVERIFY(!affinity.closest);
        // Of the pairs that never meet, a0 and a2 are the furthest apart.
        QVERIFY(affinity.furthest);
        QCOMPARE(affinity.furthest->first, QStringLiteral("a0"));
        QCOMPARE(affinity.furthest->second, QStringLiteral("a2"));
        QCOMPARE(affinity.furthest->similarity, 0.0);
        QCOMPARE(affinity.furthest->apart, 37);
    }

    void closestAndFurthestPairs()
    {
        // Eight chapters; a1 and a2 selective and overlapping, a3 selective alone.
        ByVerse<qint64> masks;
        for (int c = 1; c <= 8; ++c)
            masks[c][1] = 1;
        masks[1][1] |= 2 | 4;
        masks[2][1] |= 2;
        masks[3][1] |= 8;
        const CommentaryAffinity affinity =
            CommentaryAffinityService::instance().build(commentaryWith(4, masks), InsightsScope("romans"));
        QCOMPARE(affinity.selectiveCount, 3);
        QVERIFY(affinity.closest);
        QCOMPARE(affinity.closest->first, QStringLiteral("a1"));
        QCOMPARE(affinity.closest->second, QStringLiteral("a2"));
        QCOMPARE(affinity.closest->similarity, 0.5);
        // Similarity 0 for a1–a3 and a2–a3; a1–a3 has more apart (3) and wins.
        QVERIFY(affinity.furthest);
        QCOMPARE(affinity.furthest->first, QStringLiteral("a1"));
        QCOMPARE(affinity.furthest->second, QStringLiteral("a3"));
        QCOMPARE(affinity.furthest->apart, 3);
        // The chain: a0, its likest a1, then a1's likest a2, then a3.
        QCOMPARE(orderOf(affinity), (QStringList{"a0", "a1", "a2", "a3"}));
    }

    void clusteringChainsTheLikestNext()
    {
        // a0 on all six chapters; a1 on 1–3, a2 on 4–6, a3 on 1–3 too: a3 follows a1.
        ByVerse<qint64> masks;
        for (int c = 1; c <= 6; ++c)
            masks[c][1] = 1 | (c <= 3 ? 2 | 8 : 4);
        const CommentaryAffinity affinity =
            CommentaryAffinityService::instance().build(commentaryWith(4, masks), InsightsScope("romans"));
        QCOMPARE(orderOf(affinity), (QStringList{"a0", "a1", "a3", "a2"}));
    }

    void authorsBeyondTheMaskNeverGetARow()
    {
        ByVerse<qint64> masks;
        for (int c = 1; c <= 3; ++c)
            masks[c][1] = -1; // every one of the 64 bits
        const CommentaryAffinity affinity =
            CommentaryAffinityService::instance().build(commentaryWith(70, masks), InsightsScope("romans"));
        QCOMPARE(affinity.rows.size(), 64);
        QVERIFY(rowFor(affinity, "a63"));
        QVERIFY(!rowFor(affinity, "a64"));
    }

    void providerBuildsFromTheBuiltRomans()
    {
        InsightsProviders providers({.text = &BibleJsonService::instance()});
        MemoCell<CommentaryAffinity> &cell = providers.commentaryAffinity(InsightsScope("romans", 8));
        QCOMPARE(&providers.commentaryAffinity(InsightsScope("romans", 8)), &cell);
        cell.prime();
        QTRY_VERIFY_WITH_TIMEOUT(cell.value().has_value(), 10000);
        MemoCell<BookInsightsIndex> &index = providers.bookInsightsIndex("romans");
        QVERIFY(index.value());
        QCOMPARE(*cell.value(), CommentaryAffinityService::instance().build(index.value()->commentary,
                                                                            InsightsScope("romans", 8)));
    }
};

LECTORIO_TEST(CommentaryAffinityTest)
#include "commentary_affinity_test.moc"
