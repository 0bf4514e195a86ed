/*
 * Checks how a word study becomes a concordance trail and how the drawer that lists its verses
 * pages, filters and reports a tap. Both tests use one literal study whose order fixes all
 * expected positions: indexes 0 to 11 are Romans 8:1-12 and 12 to 29 are John 3:1-18. The first
 * calls the trail functions directly, while the second works a shown drawer and captures what its
 * callback receives.
 */
#include "features/bible/application/word_study/word_study_trail.h"
#include "features/bible/presentation/widgets/word_study/word_study_examples_list.h"
#include "features/bible/presentation/widgets/word_study/word_study_verses_drawer.h"
#include "platform/motion_preference.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// All occurrences share one text and one rendering, so book, chapter and verse are what tell them
// apart.
WordStudyOccurrence occurrenceAt(const QString &bookId, const QString &bookName, int chapter, int verse)
{
    return {.bookId = bookId, .bookName = bookName, .chapter = chapter, .verse = verse,
            .text = QStringLiteral("For God so loved the world"), .testament = QStringLiteral("NT"),
            .renderings = {QStringLiteral("loved")}};
}

// A literal-word study of 30 verses: 12 in Romans, then 18 in John.
WordStudyResult literalStudy()
{
    WordStudyResult study;
    study.word = QStringLiteral("loved");
    study.query = QStringLiteral("loved");
    study.totalOccurrences = 30;
    for (int v = 1; v <= 12; ++v)
        study.occurrences.append(occurrenceAt(QStringLiteral("romans"), QStringLiteral("Romans"), 8, v));
    for (int v = 1; v <= 18; ++v)
        study.occurrences.append(occurrenceAt(QStringLiteral("john"), QStringLiteral("John"), 3, v));
    return study;
}

} // namespace

class WordStudyTrailTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Set and undone around each test function, since the preference instance is shared with other
    // test classes.
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void aTrailKeepsToTheFilteredBookAndStartsAtTheTappedVerse()
    {
        WordStudyResult study = literalStudy();
        // The padded number and the spaces around the lemma are deliberate input: the trail must
        // come out with G25 and a trimmed headword.
        study.strong = QStringLiteral("G0025");
        study.lexiconEntry = LexiconEntryRecord{};
        study.lexiconEntry->lemma = QStringLiteral(" agapaō ");
        // Index 2 is Romans 8:3. Filtering to Romans keeps the first twelve occurrences in place,
        // so the start index stays 2.
        const WordStudyOccurrence tapped = study.occurrences.at(2);
        const WordStudyTrailReturn back =
            wordStudyTrailReturn(study, QStringLiteral("john"), 3, 16, QStringLiteral("kjv"));
        QCOMPARE(back.label, QStringLiteral("John 3:16"));
        QCOMPARE(back.route, QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=kjv"));

        const WordStudyTrailStart scoped = wordStudyTrailStart(study, QStringLiteral("romans"), tapped, back);
        QCOMPARE(scoped.verses.size(), 12);
        QCOMPARE(scoped.startIndex, 2);
        QCOMPARE(scoped.trail.headword, QStringLiteral("agapaō"));
        QCOMPARE(scoped.trail.strong, std::optional<QString>(QStringLiteral("G25")));
        QCOMPARE(scoped.trail.scopeLabel, std::optional<QString>(QStringLiteral("Romans")));
        // The study's total of 30 covers both books, so a trail limited to Romans carries no
        // total.
        QVERIFY(!scoped.trail.total);
        QCOMPARE(scoped.trail.returnLabel, std::optional<QString>(QStringLiteral("John 3:16")));
        QCOMPARE(scoped.verses.at(2).snippet, tapped.text);

        // This study is built afresh while the tapped verse comes from the first one, so it has to
        // be found by its contents. Index 20 is John 3:9, eight places after John 3:1 at index 12.
        // With no lemma the headword falls back to the searched word.
        const WordStudyTrailStart all = wordStudyTrailStart(literalStudy(), std::nullopt, study.occurrences.at(20), {});
        QCOMPARE(all.verses.size(), 30);
        QCOMPARE(all.startIndex, 20);
        QCOMPARE(all.trail.total, std::optional<int>(30));
        QCOMPARE(all.trail.headword, QStringLiteral("loved"));
        QVERIFY(!all.trail.returnRoute);
        // A verse that is not in the list starts at the first stop.
        QCOMPARE(wordStudyTrailStart(study, std::nullopt, occurrenceAt(QStringLiteral("acts"), QStringLiteral("Acts"), 1, 1),
                                     {})
                     .startIndex,
                 0);
        // A Latin study's verses are complete: its trail has no pager.
        WordStudyResult latin = literalStudy();
        latin.bookCounts = OrderedBookCounts{{QStringLiteral("romans"), 12}};
        QVERIFY(!wordStudyTrailPager(latin, std::nullopt));
        QVERIFY(wordStudyTrailPager(literalStudy(), std::nullopt));
    }

    void theDrawerPagesFiltersAndOpensAVerse()
    {
        std::optional<QString> openedFilter;
        std::optional<WordStudyOccurrence> opened;
        // The callback writes to the two optionals by reference; they are declared first and so
        // outlive the drawer.
        WordStudyVersesDrawerContent drawer(
            literalStudy(), QStringLiteral("kjv"),
            [&](const WordStudyResult &, const std::optional<QString> &filter, const WordStudyOccurrence &tapped) {
                openedFilter = filter;
                opened = tapped;
            },
            {});
        drawer.resize(480, 860);
        drawer.show();
        // A literal word asks for no counts: no distribution, and no placeholder that never ends.
        QVERIFY(!drawer.countingDistribution());
        QVERIFY(!drawer.findChild<QWidget *>(QStringLiteral("WordStudyDistributionPlaceholder")));
        QVERIFY(!drawer.loading());
        // The first page shows 25 of the 30 occurrences, and loadMore() adds the remaining five.
        QCOMPARE(drawer.examples()->cards().size(), 25);
        QCOMPARE(drawer.summaryText(), QStringLiteral("Showing 25 of 30 verses in KJV."));
        QVERIFY(!drawer.examples()->cardEmphasis(0).isEmpty());
        drawer.loadMore();
        QCOMPARE(drawer.examples()->cards().size(), 30);
        QCOMPARE(drawer.visibleCount(), 30);

        // The filter works on the whole study and not just on the visible cards, and the summary
        // then counts against the 12 verses of Romans.
        drawer.tapBook(QStringLiteral("romans"));
        QCOMPARE(drawer.summaryText(), QStringLiteral("Showing 12 of 12 verses in KJV (filtered to Romans)."));
        QCOMPARE(drawer.examples()->cards().size(), 12);
        // Card 2 is the third Romans verse, so the callback must get verse 3 along with the active
        // filter.
        QTest::mouseClick(drawer.examples()->cards().at(2), Qt::LeftButton);
        QCOMPARE(openedFilter, std::optional<QString>(QStringLiteral("romans")));
        QVERIFY(opened);
        QCOMPARE(opened->verse, 3);
        // The same book again clears the filter.
        drawer.tapBook(QStringLiteral("romans"));
        QVERIFY(!drawer.bookFilter());
        // Clearing the filter goes back to the first page, not to the 30 cards that were loaded
        // before it was set.
        QCOMPARE(drawer.visibleCount(), WordStudyVersesDrawerContent::kPage);
    }
};

// Registration comes after the class is complete, and the moc include below supplies the
// meta-object code for its Q_OBJECT.
LECTORIO_TEST(WordStudyTrailTest)
#include "word_study_trail_test.moc"
