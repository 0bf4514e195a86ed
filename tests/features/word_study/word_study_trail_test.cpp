/*
 * Tests the list of verses behind a word study and the trail that a tapped verse starts. A study
 * of thirty verses built in memory feeds both: functions turn it into a trail with a start index,
 * a scope and a way back, and a drawer widget shows it as cards that page, filter and report taps.
 * The tests rely on positions in that list, so its order and lengths must stay as they are.
 * Animations are switched off for the length of a test and on again after it.
 */
#include "features/word_study/application/word_study_trail.h"
#include "features/word_study/presentation/widgets/word_study_examples_list.h"
#include "features/word_study/presentation/widgets/word_study_verse_text.h"
#include "features/word_study/presentation/widgets/word_study_verses_drawer.h"
#include "platform/motion_preference.h"
#include "support/test_registry.h"

#include <QScrollArea>
#include <QTest>

#include <algorithm>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The text and the rendering are the same for each verse, so occurrences differ by place alone.
// The text contains "loved", which gives a card a word to emphasise.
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
    // Romans takes indices 0 to 11 and John 12 to 29. Index 2 is thus Romans 8:3, and index 20 is
    // John 3:9.
    for (int v = 1; v <= 12; ++v)
        study.occurrences.append(occurrenceAt(QStringLiteral("romans"), QStringLiteral("Romans"), 8, v));
    for (int v = 1; v <= 18; ++v)
        study.occurrences.append(occurrenceAt(QStringLiteral("john"), QStringLiteral("John"), 3, v));
    return study;
}

// Every card of the drawer's list as tall as its verse needs at the width it is shown at, and the
// page as tall as its cards: a card laid out at another width would be squeezed or gapped.
void verifyCardsFitTheirWidth(const WordStudyVersesDrawerContent &drawer)
{
    const QList<QWidget *> cards = drawer.examples()->cards();
    QVERIFY(!cards.isEmpty());
    QWidget *page = drawer.scrollArea()->widget();
    int bottom = 0;
    for (QWidget *card : cards) {
        // The width is checked first because the next check asks for the height at the card's own
        // width: a card laid out too narrow would pass that one.
        QCOMPARE(card->width(), drawer.scrollArea()->viewport()->width());
        QCOMPARE(card->height(), card->heightForWidth(card->width()));
        const auto *verse = card->findChild<WordStudyVerseText *>();
        QVERIFY(verse);
        // The verse is 28 pixels narrower than its card, so in a card 400 wide it gets 372.
        QCOMPARE(verse->width(), card->width() - 28);
        QCOMPARE(verse->height(), verse->heightForWidth(verse->width()));
        QVERIFY(verse->geometry().bottom() < card->height());
        // Bottom edges are mapped into the page's coordinates to be comparable; the lowest of them
        // is the least height the page may have.
        bottom = std::max(bottom, card->mapTo(page, QPoint(0, card->height())).y());
    }
    QVERIFY(page->height() >= bottom);
}

} // namespace

class WordStudyTrailTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    // The preference is one object for the whole process, and QTest calls this after a failed test
    // too, so later tests do not inherit the setting.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void aTrailKeepsToTheFilteredBookAndStartsAtTheTappedVerse()
    {
        WordStudyResult study = literalStudy();
        study.strong = QStringLiteral("G0025");
        study.lexiconEntry = LexiconEntryRecord{};
        // The spaces show that the headword is trimmed. G0025 likewise loses its leading zeros and
        // becomes G25 in the trail.
        study.lexiconEntry->lemma = QStringLiteral(" agapaō ");
        const WordStudyOccurrence tapped = study.occurrences.at(2);
        const WordStudyTrailReturn back =
            wordStudyTrailReturn(study, QStringLiteral("john"), 3, 16, QStringLiteral("kjv"));
        QCOMPARE(back.label, QStringLiteral("John 3:16"));
        QCOMPARE(back.route, QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=kjv"));

        const WordStudyTrailStart scoped = wordStudyTrailStart(study, QStringLiteral("romans"), tapped, back);
        QCOMPARE(scoped.verses.size(), 12);
        // The start index counts within the filtered list; both lists begin with Romans, so the
        // tapped verse is at 2 in either.
        QCOMPARE(scoped.startIndex, 2);
        QCOMPARE(scoped.trail.headword, QStringLiteral("agapaō"));
        QCOMPARE(scoped.trail.strong, std::optional<QString>(QStringLiteral("G25")));
        QCOMPARE(scoped.trail.scopeLabel, std::optional<QString>(QStringLiteral("Romans")));
        // A scoped trail carries no total: the study's 30 would not fit a list of 12 verses.
        QVERIFY(!scoped.trail.total);
        QCOMPARE(scoped.trail.returnLabel, std::optional<QString>(QStringLiteral("John 3:16")));
        QCOMPARE(scoped.verses.at(2).snippet, tapped.text);

        // With no filter, no lexicon entry and an empty way back, the headword falls back to the
        // word itself, the total is the study's 30, and there is no return route.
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
        // The verses of both studies are equal; the counts by book alone make the difference
        // between no pager and a pager.
        latin.bookCounts = OrderedBookCounts{{QStringLiteral("romans"), 12}};
        QVERIFY(!wordStudyTrailPager(latin, std::nullopt));
        QVERIFY(wordStudyTrailPager(literalStudy(), std::nullopt));
    }

    // The drawer is built before it has its place: its verses are laid out at the width it shows them
    // at, long verses wrapped over several lines, and again at a new width.
    void theDrawerFitsEachVerseCardToTheWidthItShowsItAt()
    {
        WordStudyResult study = literalStudy();
        // Indices 0, 3, 6 and so on get the long text, so card 0 is long and card 1 short, as the
        // comparison of heights below needs.
        for (qsizetype i = 0; i < study.occurrences.size(); i += 3)
            study.occurrences[i].text =
                QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever "
                               "believeth in him should not perish, but have everlasting life.");
        WordStudyVersesDrawerContent drawer(study, QStringLiteral("kjv"), {}, {});
        drawer.resize(480, 860);
        drawer.show();
        verifyCardsFitTheirWidth(drawer);
        const QWidget *longCard = drawer.examples()->cards().at(0);
        const QWidget *shortCard = drawer.examples()->cards().at(1);
        QVERIFY2(longCard->height() > shortCard->height(), "the long verse wraps over more lines");
        drawer.resize(360, 860);
        // The new width reaches the cards through the event loop, so the first card is awaited,
        // width before height, and then the whole list is checked.
        QTRY_COMPARE(drawer.examples()->cards().constFirst()->width(), drawer.scrollArea()->viewport()->width());
        QTRY_COMPARE(drawer.examples()->cards().constFirst()->height(),
                     drawer.examples()->cards().constFirst()->heightForWidth(
                         drawer.examples()->cards().constFirst()->width()));
        verifyCardsFitTheirWidth(drawer);
    }

    void theDrawerPagesFiltersAndOpensAVerse()
    {
        // Declared before the drawer, whose callback refers to them, so they are destroyed after
        // it.
        std::optional<QString> openedFilter;
        std::optional<WordStudyOccurrence> opened;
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
        // The first page has 25 cards, which leaves 5 of the 30 verses for loadMore().
        QCOMPARE(drawer.examples()->cards().size(), 25);
        QCOMPARE(drawer.summaryText(), QStringLiteral("Showing 25 of 30 verses in KJV."));
        QVERIFY(!drawer.examples()->cardEmphasis(0).isEmpty());
        drawer.loadMore();
        QCOMPARE(drawer.examples()->cards().size(), 30);
        QCOMPARE(drawer.visibleCount(), 30);

        // The filter works on the whole study, and its 12 verses fit on one page, so the summary
        // says 12 of 12.
        drawer.tapBook(QStringLiteral("romans"));
        QCOMPARE(drawer.summaryText(), QStringLiteral("Showing 12 of 12 verses in KJV (filtered to Romans)."));
        QCOMPARE(drawer.examples()->cards().size(), 12);
        // Card 2 of the filtered list is Romans 8:3, and the callback receives the filter in force
        // at the tap.
        QTest::mouseClick(drawer.examples()->cards().at(2), Qt::LeftButton);
        QCOMPARE(openedFilter, std::optional<QString>(QStringLiteral("romans")));
        QVERIFY(opened);
        QCOMPARE(opened->verse, 3);
        // The same book again clears the filter.
        drawer.tapBook(QStringLiteral("romans"));
        QVERIFY(!drawer.bookFilter());
        // Clearing the filter goes back to the first page, not to the 30 cards that loadMore() had
        // reached.
        QCOMPARE(drawer.visibleCount(), WordStudyVersesDrawerContent::kPage);
    }
};

LECTORIO_TEST(WordStudyTrailTest)
#include "word_study_trail_test.moc"
