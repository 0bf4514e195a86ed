/*
 * Checks the figures and sentences derived from one lemma's counts per book: dispersion, rates,
 * ranking, the one-line usage summary and the split by author group. A fixture turns plain lists
 * into a small corpus and a lemma record, LexemeStats::from makes per-book figures of the pair,
 * and AuthorShare::from groups those figures further. The usage line takes another path: it is
 * given a whole index and finds the lemma by its strong key. The inputs are small enough to work
 * out the expected values by hand.
 */
#include "features/lexeme_analysis/application/author_share.h"
#include "services/lexicon/index/lexeme_stats.h"
#include "features/lexeme_analysis/application/lexeme_usage_line.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

using UsageCounts = LexemeBookCounts;

// A corpus of the given books (id, words) in that order and one lemma with the given counts.
struct StatsFixture {
    // Also holds the record under its strong key, so a lookup through the corpus meets the same
    // counts as the field below.
    LexemeCorpus corpus;
    LexemeRecord record;
};

// Book ids must be distinct: a repeated one would stand twice in the order and add its words twice
// to the total, while the map keeps one entry for it. The counts may name books that the corpus
// lacks, which usageLineOf relies on.
StatsFixture statsFixture(const QString &name, const QList<std::pair<QString, int>> &books,
                          const LexemeBookCounts &counts)
{
    StatsFixture fixture{.corpus = {.name = name}, .record = {.strong = QStringLiteral("G0001"), .books = counts}};
    for (const auto &[book, words] : books) {
        fixture.corpus.order << book;
        fixture.corpus.books.insert(book, words);
        fixture.corpus.totalWords += words;
    }
    // The total is summed from the same counts the record holds, so the two agree: 10, 5, 10 and
    // 20 give 45.
    for (const int count : counts)
        fixture.record.count += count;
    // Treats every occurrence as standing in a verse of its own.
    fixture.record.verses = fixture.record.count;
    // Has to follow the totals, because the corpus stores the record as it is at this point.
    fixture.corpus.lemmas.insert(fixture.record.strong, fixture.record);
    return fixture;
}

// Together 4,500 words. Mark is half and John twice as long as the other two, so equal counts in
// two books need not mean equal rates.
const QList<std::pair<QString, int>> kGospels{{"matthew", 1000}, {"mark", 500}, {"luke", 1000}, {"john", 2000}};

// Builds an index of one corpus around the counts and asks for the line of the fixture's fixed
// key, G0001. Empty when there is no line to show.
std::optional<QString> usageLineOf(const LexemeBookCounts &counts)
{
    LexemeIndex index;
    // The corpus gets no books, order or word totals, so the sentence has to come from the lemma's
    // counts alone.
    index.corpora.insert(QStringLiteral("TAGNT"), statsFixture(QStringLiteral("TAGNT"), {}, counts).corpus);
    return LexemeUsageLine::forStrong(QStringLiteral("G0001"), index);
}

} // namespace

// Qt Test runs each private slot as a test of its own; a slot ending in _data supplies the rows
// for the slot of the same name without that ending.
class LexemeStatsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aLexemeInProportionToBookSizesIsWide()
    {
        // Each book comes to 10 per 1,000 words, for example 5 of 500 in Mark and 20 of 2,000 in
        // John, and so does the whole corpus with 45 of 4,500.
        const StatsFixture even = statsFixture(QStringLiteral("TAGNT"), kGospels,
                                               {{"matthew", 10}, {"mark", 5}, {"luke", 10}, {"john", 20}});
        const LexemeStats stats = LexemeStats::from(even.corpus, even.record);
        QCOMPARE(stats.books.size(), 4);
        QCOMPARE(stats.dispersion(), 1.0);
        QCOMPARE(stats.dispersionInWords(), QStringLiteral("Wide"));
        QCOMPARE(stats.dispersionNote(), QStringLiteral("Used across most of the canon, not just one writer"));
        QCOMPARE(stats.overallRate(), 10.0);
        QCOMPARE(stats.attestedBookCount(), 4);
        QVERIFY(stats.absentBooks().isEmpty());
        // Equal rates: the earliest book in corpus order.
        QCOMPARE(stats.mostConcentrated()->bookId, QStringLiteral("matthew"));
        // The densest book's rate over the overall rate: 10 / 10.
        QCOMPARE(stats.concentrationFactor(), 1.0);
        QCOMPARE(stats.maxValueFor(LexemeMeasure::raw), 20.0);
        // Ranking by raw count puts John first with 20. Matthew and Luke tie at 10 for the second
        // place, so the test checks the size of the result but not who comes second.
        QCOMPARE(stats.ranked(LexemeMeasure::raw, 2).front().bookId, QStringLiteral("john"));
        QCOMPARE(stats.ranked(LexemeMeasure::raw, 2).size(), 2);
        QCOMPARE(stats.books.at(1).division, BibleCanonDivision::gospelsAndActs);
    }

    void aLexemeOfOneBookIsNarrow()
    {
        // The use sits in the shortest book, at 5 of 500 words.
        const StatsFixture single = statsFixture(QStringLiteral("TAGNT"), kGospels, {{"mark", 5}});
        const LexemeStats stats = LexemeStats::from(single.corpus, single.record);
        QCOMPARE(stats.attestedBookCount(), 1);
        QCOMPARE(stats.dispersion(), 0.0);
        QCOMPARE(stats.dispersionInWords(), QStringLiteral("Narrow"));
        QCOMPARE(stats.dispersionNote(), QStringLiteral("Concentrated — largely one writer or one book"));
        QCOMPARE(stats.mostConcentrated()->bookId, QStringLiteral("mark"));
        QCOMPARE(stats.absentBooks().size(), 3);
        // Books without a use keep their entry at rate 0, so indexes follow the corpus order: 0 is
        // Matthew, 1 is Mark.
        QCOMPARE(stats.books.at(0).valueFor(LexemeMeasure::ratePerThousand), 0.0);
        QCOMPARE(stats.books.at(1).valueFor(LexemeMeasure::ratePerThousand), 10.0);
        // 5 of 4,500 words overall, 10 per 1,000 in Mark: 9 times as dense.
        QCOMPARE(stats.concentrationFactor(), 9.0);
    }

    void degenerateCorporaHaveNoDispersion()
    {
        // A single book holds its uses in perfect proportion to its size, yet the expected
        // dispersion is 0 and not 1, since there is nothing to spread across.
        const StatsFixture oneBook = statsFixture(QStringLiteral("TAGNT"), {{"jude", 400}}, {{"jude", 3}});
        QCOMPARE(LexemeStats::from(oneBook.corpus, oneBook.record).dispersion(), 0.0);
        const StatsFixture unused = statsFixture(QStringLiteral("TAGNT"), kGospels, {});
        const LexemeStats stats = LexemeStats::from(unused.corpus, unused.record);
        QCOMPARE(stats.dispersion(), 0.0);
        QCOMPARE(stats.maxValueFor(LexemeMeasure::ratePerThousand), 0.0);
        // Ranking leaves out books without a use, so the result is empty although the corpus has
        // four books.
        QVERIFY(stats.ranked(LexemeMeasure::raw, 5).isEmpty());
        QVERIFY(!stats.mostConcentrated());
        // The overall rate is 0 here, so the factor has to be 0 and not the result of a division
        // by zero.
        QCOMPARE(stats.concentrationFactor(), 0.0);
        // A book without words has rate 0.
        const StatsFixture wordless = statsFixture(QStringLiteral("TAGNT"), {{"jude", 0}, {"john", 100}}, {{"jude", 2}});
        QCOMPARE(LexemeStats::from(wordless.corpus, wordless.record).books.at(0).valueFor(LexemeMeasure::ratePerThousand), 0.0);
    }

    void usageLines_data()
    {
        QTest::addColumn<UsageCounts>("counts");
        QTest::addColumn<QString>("line");
        QTest::newRow("once") << UsageCounts{{"ruth", 1}} << "Occurs once in the whole canon.";
        QTest::newRow("a few in one book") << UsageCounts{{"ruth", 5}} << "Occurs 5 times, all in one book.";
        // Seven uses still get the line for rare words, while the row with eight uses further down
        // gets a share of a division.
        QTest::newRow("a few across books") << UsageCounts{{"ruth", 2}, {"job", 2}, {"acts", 3}}
                                            << "Occurs only 7 times, across 3 books.";
        // Hosea and Amos fall in one division and add up: 3 + 3 of 10 is 60%, enough for a
        // division to be named alone.
        QTest::newRow("mostly the minor prophets")
            << UsageCounts{{"hosea", 3}, {"amos", 3}, {"genesis", 4}} << "Mostly in the minor prophets — 60% of its uses.";
        // The shares are 9, 6 and 5 of 20, or 45%, 30% and 25%. The first is too small to stand
        // alone, but the first two reach 75% together.
        QTest::newRow("mainly two divisions") << UsageCounts{{"matthew", 9}, {"romans", 6}, {"revelation", 5}}
                                              << "Mainly in the Gospels and Acts and in Paul's letters.";
        // The largest division has 40% and the next 20%. Their 60% together is not enough to name
        // the pair.
        QTest::newRow("spread widely") << UsageCounts{{"genesis", 4}, {"joshua", 2}, {"job", 2}, {"isaiah", 2}}
                                       << "Spread widely — no single part of the canon owns it.";
        QTest::newRow("a book outside the canon counts as other")
            << UsageCounts{{"tobit", 8}} << "Mostly outside the main canon — 100% of its uses.";
        QTest::newRow("general epistles") << UsageCounts{{"james", 5}, {"1-peter", 4}, {"acts", 1}}
                                          << "Mostly in the general epistles — 90% of its uses.";
    }
    void usageLines()
    {
        QFETCH(UsageCounts, counts);
        QFETCH(QString, line);
        // A missing line turns into an empty string, which differs from the text in each row, so
        // the test fails cleanly instead of reading an empty optional.
        QCOMPARE(usageLineOf(counts).value_or(QString()), line);
    }

    void noUsageLineWithoutUses()
    {
        // Two ways to have no line: the lemma is in the index with a count of 0, or the index has
        // no corpus to look in.
        QVERIFY(!usageLineOf({}));
        QVERIFY(!LexemeUsageLine::forStrong(QStringLiteral("G0002"), LexemeIndex()));
    }

    void authorShares()
    {
        const StatsFixture gospels = statsFixture(QStringLiteral("TAGNT"),
                                                  {{"john", 1000}, {"romans", 1000}, {"1-john", 100}},
                                                  {{"john", 10}});
        const AuthorShare one = AuthorShare::from(LexemeStats::from(gospels.corpus, gospels.record));
        // Groups whose books are in the corpus count here even without a use; attested() keeps
        // just the one that has uses.
        QCOMPARE(one.groups.size(), 3);
        QCOMPARE(one.attested().size(), 1);
        QVERIFY(!one.orderFlips());
        QCOMPARE(*one.caption(), QStringLiteral("Mostly Gospels & Acts — 100% of all uses, and the densest too."));

        // 60 % in the Gospels, but 1-john uses it 8x as thickly.
        const StatsFixture flipped = statsFixture(QStringLiteral("TAGNT"),
                                                  {{"john", 1000}, {"romans", 1000}, {"1-john", 100}},
                                                  {{"john", 6}, {"romans", 2}, {"1-john", 2}});
        const AuthorShare share = AuthorShare::from(LexemeStats::from(flipped.corpus, flipped.record));
        QVERIFY(share.orderFlips());
        QCOMPARE(share.byShare().front().group.label, QStringLiteral("Gospels & Acts"));
        // John has 6 per 1,000 words and 1-john 2 of 100, which is 20 per 1,000; 20 / 6 rounds to
        // 3.3.
        QCOMPARE(*share.caption(), QStringLiteral("Gospels & Acts has 60% of all uses, but Johannine Letters uses it far more "
                                                  "thickly — about 3.3x as dense."));

        // A density ratio under 1.5 leaves the tail out.
        const StatsFixture close = statsFixture(QStringLiteral("TAGNT"), {{"john", 1000}, {"1-john", 400}},
                                                {{"john", 10}, {"1-john", 5}});
        // The share is 10 of 15, or 67%. The densities are 10 and 12.5 per 1,000, a ratio of 1.25,
        // so the order still flips but the caption gives no factor.
        QCOMPARE(*AuthorShare::from(LexemeStats::from(close.corpus, close.record)).caption(),
                 QStringLiteral("Gospels & Acts has 67% of all uses, but Johannine Letters uses it far more thickly."));

        const StatsFixture none = statsFixture(QStringLiteral("TAGNT"), {{"john", 1000}}, {});
        QVERIFY(!AuthorShare::from(LexemeStats::from(none.corpus, none.record)).caption());
    }

    void hebrewAuthorGroupsAreTheDivisions()
    {
        // The corpus name selects the grouping: TAHOT gets the Hebrew divisions, where the TAGNT
        // fixtures above get groups such as Johannine Letters.
        const QList<LexemeAuthorGroup> &groups = AuthorShare::groupsFor(QStringLiteral("TAHOT"));
        QStringList labels;
        for (const LexemeAuthorGroup &group : groups)
            labels << group.label;
        QCOMPARE(labels, (QStringList{"Pentateuch", "Historical", "Wisdom & Poetry", "Major Prophets", "Minor Prophets"}));
        QCOMPARE(groups.front().books, (QStringList{"genesis", "exodus", "leviticus", "numbers", "deuteronomy"}));
        QCOMPARE(groups.at(4).books.size(), 12);
        // The order value is the zero-based position in the list.
        QCOMPARE(groups.at(4).order, 4);

        const StatsFixture law = statsFixture(QStringLiteral("TAHOT"), {{"genesis", 1000}, {"psalms", 1000}},
                                              {{"genesis", 3}, {"psalms", 1}});
        const AuthorShare share = AuthorShare::from(LexemeStats::from(law.corpus, law.record));
        // Two of the five groups remain, because the other three have no book in this corpus.
        QCOMPARE(share.groups.size(), 2);
        // Pentateuch has 3 of 4 uses and also the higher density, 3 against 1 per 1,000 words, so
        // share and density agree.
        QCOMPARE(*share.caption(), QStringLiteral("Mostly Pentateuch — 75% of all uses, and the densest too."));
    }
};

LECTORIO_TEST(LexemeStatsTest)
#include "lexeme_stats_test.moc"
