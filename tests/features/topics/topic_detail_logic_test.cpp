// What a topic's page derives from its data: century buckets and figures,
// the bar chart's geometry, the per-book counts, the merged lists, the stale
// test, paging and the width thresholds.

#include "features/topics/application/topic_century_buckets.h"
#include "features/topics/application/topic_definition_change.h"
#include "features/topics/application/topic_detail_model.h"
#include "features/topics/application/topic_scripture_books.h"
#include "features/topics/presentation/widgets/detail/topic_chart_painter.h"
#include "features/topics/presentation/widgets/detail/topic_related_layout.h"
#include "features/topics/presentation/widgets/topic_color_dialog.h"
#include "constants/letter_traditions.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QTest>

using namespace lectorio;

namespace {

// Builds a letter whose id doubles as its title, so a test can name a letter in one word. A year
// of std::nullopt makes it undated. The defaults give a letter with a tradition and an author but
// no attestation kind, which the split tests rely on as the unattested case.
TopicLetterSummary datedLetter(const QString &id, std::optional<int> year, const QString &tradition = QStringLiteral("Reformed"),
                               std::optional<QString> kind = std::nullopt, const QString &author = QStringLiteral("Calvin"))
{
    return {.id = id, .title = id, .author = author, .yearWritten = year, .tradition = tradition, .attestationKind = kind};
}

// Numbers the verses from 1 up to count within one chapter, so two calls for the same book overlap
// from verse 1 on. The per-book count test uses that overlap as its duplicate.
QList<TopicVerseRef> versesIn(const QString &book, int count, int chapter = 1)
{
    QList<TopicVerseRef> verses;
    for (int verse = 1; verse <= count; ++verse)
        verses.append({.bookId = book, .chapter = chapter, .verse = verse});
    return verses;
}

// Reduces the geometry to its label texts, in axis order, so a test can compare which centuries
// are labelled without fixing their positions.
QStringList axisTexts(const TopicChartGeometry &geometry)
{
    QStringList texts;
    for (const TopicChartAxisLabel &label : geometry.axisLabels)
        texts.append(label.text);
    return texts;
}

// The id stays the same whatever the name, so the stale test varies just the name and the
// description.
Topic topicNamed(const QString &name, std::optional<QString> description)
{
    return {.id = QStringLiteral("t1"), .name = name, .color = QStringLiteral("#336699"), .description = description};
}

} // namespace

class TopicDetailLogicTest final : public QObject {
    Q_OBJECT
private slots:
    void centuryBucketsSpanEveryCenturyBetweenTheLetters()
    {
        // 320 falls in the 4th century and 1540 in the 16th, so the buckets run from 4 to 16: 13
        // of them, with 11 empty ones between the two that hold a letter. The letters are given
        // late first, so the span can't depend on input order, and the undated one adds no bucket.
        const QList<TopicLetterSummary> letters{datedLetter("late", 1540), datedLetter("early", 320),
                                                datedLetter("undated", std::nullopt)};
        const QList<CenturyBucket> buckets = bucketLettersByCentury(letters);
        QCOMPARE(buckets.size(), 13);
        QCOMPARE(buckets.first().century, 4);
        QCOMPARE(buckets.last().century, 16);
        QCOMPARE(std::count_if(buckets.cbegin(), buckets.cend(), [](const CenturyBucket &b) { return b.letters.isEmpty(); }),
                 11);
        // Index 5 is the 9th century (4 + 5), which has no letters and so no tradition to take a
        // colour from. An empty bucket gets this opaque grey instead.
        QCOMPARE(buckets[5].color, 0xFFB0B0B0u);
        // The tiles come in a fixed order: letters, authors, traditions, centuries, references.
        // The checks below index into that order, so a tile inserted earlier would shift them.
        const QList<TopicHistoryTile> tiles = topicHistoryTiles(letters, buckets, {});
        QCOMPARE(tiles[3], (TopicHistoryTile{QStringLiteral("4c\u201316c"), QStringLiteral("centuries")}));
        // The letters tile counts the undated letter too, although the chart leaves it out.
        QCOMPARE(tiles[0], (TopicHistoryTile{QStringLiteral("3"), QStringLiteral("letters")}));
        QCOMPARE(undatedLettersNote(letters), QStringLiteral("+ 1 undated letter not shown on chart"));
        // The years 100 and 101 lie in the 1st and the 2nd century.
        QCOMPARE(centuryOfYear(100), 1);
        // A century ends with its hundredth year, so dividing the year by 100 and adding one would
        // put the year 100 a century too late.
        QCOMPARE(centuryOfYear(101), 2);
        QCOMPARE(centuryOfYear(1517), 16);
    }

    void oneLetterReadsInTheSingular()
    {
        const QList<TopicLetterSummary> letters{datedLetter("heidelberg", 1563)};
        const QList<CenturyBucket> buckets = bucketLettersByCentury(letters);
        QCOMPARE(buckets.size(), 1);
        // A reference to a single verse, without an end verse. It gives the last tile a count of
        // one, so that each tile is read in the singular.
        const LetterScriptureRef ref{.letterId = QStringLiteral("heidelberg"), .bookId = QStringLiteral("romans"),
                                     .chapterStart = 3, .verseStart = 28};
        const QList<TopicHistoryTile> tiles = topicHistoryTiles(letters, buckets, {ref});
        // With one century the tile shows "16c" alone, not a range from 16c to 16c.
        QCOMPARE(tiles, (QList<TopicHistoryTile>{{"1", "letter"}, {"1", "author"}, {"1", "tradition"}, {"16c", "century"},
                                                 {"1", "ref"}}));
        QVERIFY(undatedLettersNote(letters).isEmpty());
    }

    void undatedLettersAreNotedAndCounted()
    {
        const QList<TopicLetterSummary> letters{datedLetter("a", 200), datedLetter("b", 300), datedLetter("c", 400),
                                                datedLetter("d", std::nullopt), datedLetter("e", std::nullopt)};
        QCOMPARE(undatedLettersNote(letters), QStringLiteral("+ 2 undated letters not shown on chart"));
        // Three dated and two undated letters make 5 on the tile, while the note accounts for the
        // two that the chart doesn't show.
        QCOMPARE(topicHistoryTiles(letters, bucketLettersByCentury(letters), {}).first().value, QStringLiteral("5"));
        // With no dated letter there is no first or last century to span, so the result is an
        // empty list, not a single empty bucket.
        QVERIFY(bucketLettersByCentury({datedLetter("x", std::nullopt)}).isEmpty());
    }

    void theDominantTraditionTakesTheBucketAndTiesGoToTheFirst()
    {
        // All four years lie in the 16th century and each tradition has two letters, so the bucket
        // is tied. The Lutheran letter of 1530 comes first in the input but the Reformed one of
        // 1520 is the earliest, which tells input order from year order.
        const QList<TopicLetterSummary> letters{datedLetter("l1", 1530, "Lutheran"), datedLetter("r1", 1520, "Reformed"),
                                                datedLetter("l2", 1550, "Lutheran"), datedLetter("r2", 1540, "Reformed")};
        const QList<CenturyBucket> buckets = bucketLettersByCentury(letters);
        QCOMPARE(buckets.size(), 1);
        // The bucket sorts its letters by year, and the tie goes to the first of that sorted list.
        // If ties were settled in input order, the colour below would be the Lutheran one.
        QCOMPARE(buckets[0].letters.first().id, QStringLiteral("r1"));
        QCOMPARE(buckets[0].color, traditionColorArgb(QStringLiteral("Reformed")));
        // Reformed leads with two letters. Patristic and Anglican have one each and keep the order
        // in which they first appear.
        QCOMPARE(topTraditions({datedLetter("a", 1, "Patristic"), datedLetter("b", 1, "Reformed"),
                                datedLetter("c", 1, "Reformed"), datedLetter("d", 1, "Anglican")}),
                 (QStringList{"Reformed", "Patristic", "Anglican"}));
    }

    void attestationSplitAndDistinctReferences()
    {
        // The fifth letter has no attestation kind and counts on neither side, so the split adds
        // up to 4 of the 5 letters.
        const QList<TopicLetterSummary> letters{datedLetter("a", 1, "R", "word"), datedLetter("b", 1, "R", "word"),
                                                datedLetter("c", 1, "R", "word"), datedLetter("d", 1, "R", "definition"),
                                                datedLetter("e", 1)};
        const AttestationSplit split = attestationSplitOf(letters);
        QCOMPARE(split.word, 3);
        QCOMPARE(split.definition, 1);
        const LetterScriptureRef verse{.letterId = "a", .bookId = "john", .chapterStart = 3, .verseStart = 16};
        LetterScriptureRef sameVerse = verse;
        sameVerse.letterId = QStringLiteral("b");
        // A reference to the whole chapter has no verse and differs from one to verse 16. The two
        // verse references differ just in their letter, which is not part of what makes a
        // reference distinct, so three references come to 2.
        const LetterScriptureRef chapter{.letterId = "c", .bookId = "john", .chapterStart = 3};
        QCOMPARE(distinctRefCount({verse, sameVerse, chapter}), 2);
    }

    void centuryLabelsTakeTheirOrdinals()
    {
        // 11, 12, 13 and 111 take "th" despite their last digit, while 21 and 101 follow it. A
        // rule that looks at the last digit alone would fail on the first group.
        const QList<QPair<int, QString>> cases{{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {11, "11th"},
                                               {12, "12th"}, {13, "13th"}, {21, "21st"}, {101, "101st"}, {111, "111th"}};
        for (const auto &[century, label] : cases)
            QCOMPARE(centuryLabel(century), label);
    }

    void theChartLabelsItsAxisAndMarksTheFourthCentury()
    {
        // The years 150 and 450 give four buckets, the 2nd to the 5th century. The axis labels the
        // empty ones as well, but bars and values exist just for the two that hold letters.
        const QList<CenturyBucket> buckets = bucketLettersByCentury({datedLetter("a", 150), datedLetter("b", 450)});
        const TopicChartGeometry geometry = topicChartGeometry(buckets, {408, 146}, false);
        QCOMPARE(axisTexts(geometry), (QStringList{"2c", "3c", "4c", "5c"}));
        QCOMPARE(geometry.bars.size(), 2);
        QCOMPARE(geometry.values.size(), 2);
        // Four slots of 100: the 4th century's left edge.
        QVERIFY(geometry.guideX);
        // The 4th century is the third slot, so two slots of 100 lie to its left, and the plot
        // starts 4 in from the edge: 4 + 2 × 100 = 204. The check before it returns from the test
        // when the guide is absent, which keeps this dereference valid.
        QCOMPARE(*geometry.guideX, 204.0);
        // The guide needs the 4th century within the span of the buckets. Here the span is the 5th
        // century alone, and in the next check the 3rd alone, so it is missing on either side.
        // Above, the 4th century had a guide although its bucket was empty.
        QVERIFY(!topicChartGeometry(bucketLettersByCentury({datedLetter("a", 450)}), {408, 146}, false).guideX);
        QVERIFY(!topicChartGeometry(bucketLettersByCentury({datedLetter("a", 250)}), {408, 146}, false).guideX);
        // Twelve centuries: every second one plus the last; twenty: every fourth plus the last.
        QCOMPARE(axisTexts(topicChartGeometry(bucketLettersByCentury({datedLetter("a", 50), datedLetter("b", 1150)}),
                                              {408, 146}, false)),
                 (QStringList{"1c", "3c", "5c", "7c", "9c", "11c", "12c"}));
        QCOMPARE(axisTexts(topicChartGeometry(bucketLettersByCentury({datedLetter("a", 50), datedLetter("b", 1950)}),
                                              {408, 146}, false)),
                 (QStringList{"1c", "5c", "9c", "13c", "17c", "20c"}));
    }

    void oneCenturyFillsThePlotAndTheSplitSkipsUnattestedLetters()
    {
        // Both letters lie in the 16th century and neither has an attestation kind. One bucket is
        // also the tallest, so its bar takes the full plot height, which is the chart's height
        // less 34.
        const QList<CenturyBucket> one = bucketLettersByCentury({datedLetter("a", 1520), datedLetter("b", 1530)});
        const TopicChartGeometry plain = topicChartGeometry(one, {400, 150}, false);
        QCOMPARE(plain.bars.size(), 1);
        QCOMPARE(plain.bars[0].rect.height(), 150.0 - 34);
        // The single slot is far wider than this, so the bar's width is capped and doesn't fill
        // its slot.
        QCOMPARE(plain.bars[0].rect.width(), 28.0);
        // The same bucket drawn as a split has nothing to stack: without a kind a letter is
        // neither word nor definition, so both the bar and its value disappear.
        const TopicChartGeometry split = topicChartGeometry(one, {400, 150}, true);
        QVERIFY(split.bars.isEmpty());
        QVERIFY(split.values.isEmpty());
        // One word letter and one definition letter give two stacked segments, with the word
        // segment listed first. The value reads 2, not 3, because the letter of 1540 has no kind.
        const TopicChartGeometry stacked =
            topicChartGeometry(bucketLettersByCentury({datedLetter("a", 1520, "R", "word"), datedLetter("b", 1530, "R", "definition"),
                                                       datedLetter("c", 1540)}),
                               {400, 150}, true);
        QCOMPARE(stacked.bars.size(), 2);
        QCOMPARE(stacked.bars[0].color, kTopicWordColor);
        QCOMPARE(stacked.values[0].text, QStringLiteral("2"));
    }

    void versesAreCountedOncePerBookInCanonOrder()
    {
        const QList<CanonBook> canon{{"genesis", "Genesis", 50}, {"psalms", "Psalms", 150}, {"romans", "Romans", 16}};
        // Genesis 1:1 is both confessional and AI-tagged, so Genesis counts 2, not 3. Psalms has 3
        // and Romans 6. The sources are filled in an order unlike the canon's, which shows that
        // the result is sorted by canon.
        TopicScriptureSources sources;
        sources.cited = versesIn("romans", 6);
        sources.confessional = versesIn("genesis", 2);
        sources.aiTagged = versesIn("psalms", 3) + versesIn("genesis", 1);
        sources.scanCited = {{.bookId = "zzz-unknown", .chapter = 1, .verse = 1}};
        const QList<TopicBookCount> books = topicVerseCountsByBook(sources, canon);
        QCOMPARE(books.size(), 4);
        QCOMPARE(books[0].name, QStringLiteral("Genesis"));
        QCOMPARE(books[0].count, 2);
        QCOMPARE(books[1].name, QStringLiteral("Psalms"));
        QCOMPARE(books[2].name, QStringLiteral("Romans"));
        // Fractions are relative to the book with the most verses. Romans with 6 is the full bar
        // and Genesis gets 2 of 6.
        QCOMPARE(books[2].fraction, 1.0);
        QCOMPARE(books[0].fraction, 2.0 / 6);
        // A book id that the canon doesn't know is kept, placed after the known books, and shown
        // under its raw id.
        QCOMPARE(books[3].name, QStringLiteral("zzz-unknown"));
        sources.scanCited.clear();
        // Once the unknown book is cleared, three books remain with 2 + 3 + 6 = 11 verses.
        QCOMPARE(topicBooksSummary(topicVerseCountsByBook(sources, canon)),
                 QStringLiteral("3 books \u00b7 11 verses. Tap a book to open its Insights with this topic plotted."));
        TopicScriptureSources lopsided;
        // One verse against 200 is a fraction of 0.005, which would hardly show as a bar. The
        // bar's fraction is therefore raised to a minimum of 0.03.
        lopsided.cited = versesIn("genesis", 1) + versesIn("psalms", 200);
        const QList<TopicBookCount> sliver = topicVerseCountsByBook(lopsided, canon);
        QCOMPARE(topicBookBarFraction(sliver[0].fraction), 0.03);
        QVERIFY(topicVerseCountsByBook({}, canon).isEmpty());
    }

    void scanItemsJoinTheCuratedOnesOnce()
    {
        const QList<TopicLetterSummary> curated{datedLetter("a", 1500), datedLetter("b", 1510)};
        // The same letter as the scan returns it: equal id, but with an attestation kind. The
        // merge goes by id, so "b" stays once, in its curated place, and the new letter "c"
        // follows the curated ones.
        TopicLetterSummary again = datedLetter("b", 1510);
        again.attestationKind = QStringLiteral("word");
        const QList<TopicLetterSummary> merged = mergedTopicLetters(curated, {again, datedLetter("c", 1520)});
        QCOMPARE(merged.size(), 3);
        QCOMPARE(merged[1].id, QStringLiteral("b"));
        QCOMPARE(merged[2].id, QStringLiteral("c"));
        QCOMPARE(aiMatchedText(QStringLiteral("word")), QStringLiteral("Matched by AI \u00b7 uses the word"));
        QCOMPARE(aiMatchedText(QStringLiteral("definition")), QStringLiteral("Matched by AI \u00b7 teaches the idea"));
        QCOMPARE(aiMatchedText(std::nullopt), QStringLiteral("Matched by AI"));
    }

    void theScanGoesStaleWhenTheNameOrDescriptionChanges()
    {
        // The scan remembers the name and definition it ran with, and staleness compares these
        // with the topic as it is now. Without a scan there is nothing to be stale. Surrounding
        // whitespace is ignored, but letter case is not.
        const TopicScanResult scan{.topicId = "t1", .topicName = "Grace", .definition = "Unmerited favour", .scannedAt = 5};
        QVERIFY(!topicScanIsStale(std::nullopt, topicNamed("Other", "x")));
        QVERIFY(!topicScanIsStale(scan, topicNamed("Grace", "Unmerited favour")));
        QVERIFY(!topicScanIsStale(scan, topicNamed("  Grace ", "Unmerited favour\n")));
        QVERIFY(topicScanIsStale(scan, topicNamed("Grace of God", "Unmerited favour")));
        QVERIFY(topicScanIsStale(scan, topicNamed("Grace", "Favour")));
        QVERIFY(topicScanIsStale(scan, topicNamed("grace", "Unmerited favour")));
        // A scan made without a definition matches a topic that has no description, so the two
        // kinds of "nothing" have to compare equal.
        const TopicScanResult blank{.topicId = "t1", .topicName = "Grace"};
        QVERIFY(!topicScanIsStale(blank, topicNamed("Grace", std::nullopt)));
    }

    void pagingRevealsTwentyFiveAtEachScrollEndNearTheBottom()
    {
        // The arguments are the scroll position, its maximum, whether the scroll has ended, and
        // how many items there are. At 100 of 2000 the end is far off; at 1500 it is near enough
        // to page.
        TopicTabPaging paging;
        QCOMPARE(paging.visibleCount(), 25);
        QVERIFY(!paging.onScroll(100, 2000, true, 60));
        QVERIFY(paging.onScroll(1500, 2000, true, 60));
        QCOMPARE(paging.visibleCount(), 50);
        // Without leaving the zone near the end, a second end reveals nothing.
        TopicTabPaging held;
        QVERIFY(held.onScroll(1900, 2000, true, 60));
        QVERIFY(!held.onScroll(2000, 2000, true, 60));
        QCOMPARE(held.visibleCount(), 50);
        // Leaving the zone near the end arms the paging again, so the next end there reveals
        // another page. The count goes to 75 although there are 60 items, so a caller can't use it
        // as an index bound.
        QVERIFY(!held.onScroll(0, 2000, true, 60));
        QVERIFY(held.onScroll(2000, 2000, true, 60));
        QCOMPARE(held.visibleCount(), 75);
        // The paging is armed again, but 75 already covers all 60 items, so there is no further
        // page to reveal.
        QVERIFY(!held.onScroll(0, 2000, true, 60));
        QVERIFY(!held.onScroll(2000, 2000, true, 60));
        held.reset();
        QCOMPARE(held.visibleCount(), 25);
        // A scroll still under way does not page.
        QVERIFY(!held.onScroll(2000, 2000, false, 60));
    }

    void tabsAndGridFollowTheWidth()
    {
        // Each pair tests the last width before a threshold and the threshold itself. The tabs go
        // from two rows to one at 560, and the grid gains a column at 720 and another at 1100.
        const QList<QPair<int, int>> rows{{559, 2}, {560, 1}};
        for (const auto &[width, expected] : rows)
            QCOMPARE(topicTabRowsAt(width), expected);
        const QList<QPair<int, int>> columns{{719, 1}, {720, 2}, {1099, 2}, {1100, 3}};
        for (const auto &[width, expected] : columns)
            QCOMPARE(topicGridColumnsAt(width), expected);
        TopicRelatedTabs tabs(TopicRelatedTab::letters, {1, 2, 3, 4}, [](TopicRelatedTab) {});
        // A hidden widget gets its resize event just when it is shown, so the tabs are shown
        // first. Each resize below then lays them out at once.
        tabs.show();
        tabs.resize(559, tabs.heightForWidth(559));
        // In two rows the third segment opens the second row, one segment height plus the gap
        // down. At 560 the fourth segment is back at the top.
        QCOMPARE(tabs.segments()[2]->y(), tabs.segments()[0]->height() + TopicRelatedTabs::kGap);
        tabs.resize(560, tabs.heightForWidth(560));
        QCOMPARE(tabs.segments()[3]->y(), 0);
        QList<QWidget *> cards;
        for (int i = 0; i < 4; ++i) {
            auto *card = new QLabel(QStringLiteral("card %1").arg(i));
            // The minimum heights are 40, 50, 60 and 70. The maximum of 200 leaves each card free
            // to stretch to the tallest of its row.
            card->setMinimumHeight(40 + 10 * i);
            card->setMaximumHeight(200);
            cards.append(card);
        }
        TopicRelatedGrid grid(cards);
        grid.show();
        grid.resize(1100, grid.heightForWidth(1100));
        QCOMPARE(grid.columnCount(), 3);
        // Three columns put the first three cards in one row, whose height is the tallest minimum,
        // 60. The fourth card starts one gap below it, and the first card is stretched from 40 to
        // 60.
        QCOMPARE(cards[3]->y(), 60 + TopicRelatedGrid::kGap);
        QCOMPARE(cards[0]->height(), 60);
        grid.resize(719, grid.heightForWidth(719));
        QCOMPARE(grid.columnCount(), 1);
        QCOMPARE(cards[1]->width(), 719);
    }

    void definitionChangesByWordOverlap()
    {
        struct Case {
            std::optional<QString> previous;
            QString next;
            bool changed;
        };
        // Case and small words such as "the" and "of" don't count, so the first pair is unchanged.
        // Keeping two of three words is no substantial change, but keeping one of two while adding
        // two is. With no previous text, a next text with real words is a change, and one made of
        // small words alone is not.
        const QList<Case> cases{
            {QStringLiteral("Grace of God"), QStringLiteral("The grace of God"), false},
            {QStringLiteral("faith works love"), QStringLiteral("faith works hope"), false},
            {QStringLiteral("faith love"), QStringLiteral("faith hope grace"), true},
            {QStringLiteral("alpha beta gamma delta"), QStringLiteral("alpha beta epsilon"), false},
            {std::nullopt, QStringLiteral("covenant"), true},
            {std::nullopt, QStringLiteral("the of"), false},
            {QStringLiteral("1689 confession"), QStringLiteral("1689"), false},
        };
        for (const Case &c : cases)
            QCOMPARE(definitionSubstantiallyChanged(c.previous, c.next), c.changed);
        // The accented letter splits its word in two. The piece "th" is dropped along with the
        // small words, which leaves "ologie".
        QCOMPARE(topicDefinitionWords(QStringLiteral("th\u00e9ologie, is; an a")), (QSet<QString>{"ologie"}));
        QCOMPARE(topicColorHex(QColor(0, 212, 170)), QStringLiteral("#00D4AA"));
        // Hex digits are read in either case and the result is given full alpha. Colour names are
        // refused below, although QColor itself would accept "teal".
        QCOMPARE(topicColorOf(QStringLiteral("#00d4aa")), std::optional<quint32>(0xFF00D4AAu));
        QVERIFY(!topicColorOf(QStringLiteral("teal")));
    }
};

// Registers the class with the shared test runner. The moc include after it is needed because a
// class with Q_OBJECT is defined in a source file, and it has to follow the class definition.
LECTORIO_TEST(TopicDetailLogicTest)

#include "topic_detail_logic_test.moc"
