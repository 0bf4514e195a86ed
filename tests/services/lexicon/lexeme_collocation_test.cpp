/*
 * Checks two analyses: the words that stand near a lexeme in its verses, and the statistics of
 * several lexemes set side by side. The collocation tests build verses by hand from Strong's
 * numbers and morphology codes, so each expected count can be worked out from the tokens, and they
 * fill the finder index only where names and glosses are checked. The comparison test loads the
 * lexicon indexes and takes its expected values from them.
 */
#include "features/lexeme_analysis/application/lexeme_collocation.h"
#include "features/lexeme_analysis/application/lexeme_comparison.h"
#include "services/lexicon/index/lexeme_index.h"
#include "services/lexicon/index/lexicon_finder_index.h"
#include "lexicon_providers_rig.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kLexeme = QStringLiteral("G0026");

LexemeToken collocationToken(const QString &strong, const QString &morph)
{
    return {.form = QStringLiteral("x"), .strong = strong, .morph = morph};
}

// A verse of the given tokens whose lexeme tokens are its matches.
LexemeOccurrence collocationVerse(const QList<LexemeToken> &tokens)
{
    // Every verse made here has the same reference, John 1:1. The ranking test below therefore
    // relies on each occurrence being counted, even when several name one verse.
    LexemeOccurrence occurrence{.bookId = QStringLiteral("john"), .chapter = 1, .verse = 1, .tokens = tokens};
    // Matches are token positions, not words: lexeme, noun, lexeme gives 0 and 2. The distance to
    // a neighbour is measured from these positions.
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (tokens.at(i).strong == kLexeme)
            occurrence.matchIndexes << int(i);
    return occurrence;
}

// Gives G1000 for 0, G1011 for 11 and so on. The numbers rise as the counts in rankedNeighbours
// fall, so the expected ranking is simply the order of i.
QString neighbour(int i) { return QStringLiteral("G%1").arg(1000 + i, 4, 10, QLatin1Char('0')); }

// `distinct` nouns, the i-th beside the lexeme in distinct − i verses.
QList<LexemeOccurrence> rankedNeighbours(int distinct)
{
    QList<LexemeOccurrence> verses;
    // For 5 nouns, G1000 gets 5 verses, G1001 gets 4, and so on down to 1 for G1004, 15 verses in
    // all. No two counts are equal, so the expected order does not depend on how ties are broken.
    for (int i = 0; i < distinct; ++i)
        for (int n = 0; n < distinct - i; ++n)
            verses << collocationVerse({collocationToken(kLexeme, "N-NSF"), collocationToken(neighbour(i), "N-GSM")});
    return verses;
}

} // namespace

class LexemeCollocationTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aFieldOfFunctionWordsIsEmpty()
    {
        const LexiconFinderIndex finder;
        QCOMPARE(LexemeCollocation::build(finder, {}, kLexeme).total, 0);
        // The matches are at 1 and 7, and every other token is within five places of one of them.
        // So it is their kind, not their distance, that keeps them out: the article, pronoun,
        // preposition, conjunction and particle by their morphology codes, and the noun at 6
        // because it has no number.
        const CollocationField field = LexemeCollocation::build(
            finder,
            {collocationVerse({collocationToken("G3588", "T-NSF"), collocationToken(kLexeme, "N-NSF"),
                               collocationToken("G1473", "P-1NS"), collocationToken("G1722", "PREP"),
                               collocationToken("G1063", "CONJ"), collocationToken("G3756", "PRT-N"),
                               collocationToken("", "N-NSM"), collocationToken(kLexeme, "N-GSF")})},
            kLexeme);
        QVERIFY(field.collocates.isEmpty());
        QCOMPARE(field.total, 0);
        QCOMPARE(field.capNote(), std::nullopt);
        QCOMPARE(field.maxCount(), 0);
    }

    void keepsTheTwelveCommonest_data()
    {
        QTest::addColumn<int>("distinct");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("note");
        QTest::newRow("thirty") << 30 << 12 << "Showing the top 12 of 30 — the rest are in the table view.";
        // The boundary case: twelve of twelve leaves nothing out, so the field is not capped and
        // has no note.
        QTest::newRow("exactly twelve") << 12 << 12 << "";
        QTest::newRow("five") << 5 << 5 << "";
    }
    void keepsTheTwelveCommonest()
    {
        QFETCH(int, distinct);
        QFETCH(int, kept);
        QFETCH(QString, note);
        const CollocationField field = LexemeCollocation::build(LexiconFinderIndex(), rankedNeighbours(distinct), kLexeme);
        // The total counts the distinct neighbours before the cut, so it is 30 while 12 are kept.
        // The note needs both figures.
        QCOMPARE(field.total, distinct);
        QStringList commonest;
        for (int i = 0; i < kept; ++i)
            commonest << neighbour(i);
        QCOMPARE(strongsOf(field.collocates), commonest);
        QCOMPARE(field.isCapped(), !note.isEmpty());
        QCOMPARE(field.capNote().value_or(QString()), note);
        // The commonest neighbour, number 0, stands in as many verses as there are distinct
        // neighbours.
        QCOMPARE(field.maxCount(), distinct);
        // Without a finder entry a collocate is named by its number.
        QCOMPARE(field.collocates.first().lemma, neighbour(0));
        QVERIFY(field.collocates.first().gloss.isEmpty());
    }

    void looksFiveWordsEachWayWithinTheVerse()
    {
        LexiconFinderIndex finder;
        finder.lemmas.insert("G2222", {.strong = "G2222", .lemma = "ζωή", .translit = "zōē", .gloss = "life"});
        // Positions: 0 noun, 1 verb, 2 the lexeme, 3..7 fillers, 8 a noun six away, then
        // the lexeme again at 9, which brings position 8 and the adjective at 10 in.
        QList<LexemeToken> tokens{collocationToken("G2222", "N-NSF"), collocationToken("G4160", "V-AAI-3S"),
                                  collocationToken(kLexeme, "N-NSF")};
        // The articles are not collocates themselves, but they take up places. Without them the
        // noun at 8 would be within reach of the lexeme at 2.
        for (int i = 0; i < 5; ++i)
            tokens << collocationToken("G3588", "T-NSM");
        tokens << collocationToken("G3056", "N-NSM") << collocationToken(kLexeme, "N-GSF")
               << collocationToken("G0018", "A-NSM");
        // The first nine tokens hold one match, at 2, whose reach ends at 7. The noun at 8 is one
        // place too far, so only the two words before the match remain.
        const CollocationField near =
            LexemeCollocation::build(finder, {collocationVerse(tokens.mid(0, 9))}, kLexeme);
        QCOMPARE(strongsOf(near.collocates), (QStringList{"G2222", "G4160"}));

        // The second match, at 9, reaches back to 4 and on to the end, which adds the words at 8
        // and 10 and counts those at 0 and 1 no further. All four counts are 1, so the part of
        // speech decides the order between the groups.
        const CollocationField field = LexemeCollocation::build(finder, {collocationVerse(tokens)}, kLexeme);
        // Nouns first, then verbs, then adjectives; each by count.
        QCOMPARE(strongsOf(field.collocates), (QStringList{"G2222", "G3056", "G4160", "G0018"}));
        const Collocate &life = field.collocates.first();
        QCOMPARE(life.lemma, QStringLiteral("ζωή"));
        QCOMPARE(life.transliteration, QStringLiteral("zōē"));
        QCOMPARE(life.gloss, QStringLiteral("life"));
        QCOMPARE(life.pos, MorphPos::noun);
        QCOMPARE(field.collocates.at(2).pos, MorphPos::verb);
        QCOMPARE(field.collocates.at(3).pos, MorphPos::adjective);
    }

    void aWordNearTwoMatchesCountsTwice()
    {
        const CollocationField field = LexemeCollocation::build(
            LexiconFinderIndex(),
            {collocationVerse({collocationToken(kLexeme, "N-NSF"), collocationToken("G2316", "N-GSM"),
                               collocationToken(kLexeme, "N-NSF")}),
             collocationVerse({collocationToken("G2316", "N-GSM"), collocationToken("G2889", "N-ASM"),
                               collocationToken(kLexeme, "N-NSF")})},
            kLexeme);
        // In the first verse G2316 stands between two matches and counts once for each, and the
        // second verse adds one more: 3 in all. G2889 is near one match only. The two lexeme
        // tokens are just two places apart, yet the lexeme is not listed as its own neighbour.
        QCOMPARE(strongsOf(field.collocates), (QStringList{"G2316", "G2889"}));
        QCOMPARE(field.collocates.first().count, 3);
        QCOMPARE(field.collocates.last().count, 1);
        QCOMPARE(field.maxCount(), 3);
    }

    void comparisonsKeepOneLanguage()
    {
        LexiconCachesReset caches;
        const LexemeIndexPtr index = runToEnd(LexemeIndex::load());
        const LexiconFinderIndexPtr finder = runToEnd(LexiconFinderIndex::load());
        QVERIFY(index->greek() && index->hebrew());

        // The first number is Greek and has a record, so the Hebrew one is dropped and the
        // remaining rows keep the order in which they were asked for.
        const LexemeComparison love = LexemeComparison::build(*finder, *index, {"G0025", "H0157", "G5368"});
        QCOMPARE(strongsOf(love.rows), (QStringList{"G0025", "G5368"}));
        QVERIFY(!love.isEmpty());
        QCOMPARE(love.rows.first().label, finder->lemma("G0025")->translit);
        QCOMPARE(love.rows.first().stats.corpus.name, QStringLiteral("TAGNT"));
        QCOMPARE(love.rows.first().stats.record.count, index->record("G0025")->count);
        QVERIFY(!love.rows.first().authors.groups.isEmpty());
        // The expected maximum is worked out over every book of every row, because the rows share
        // one scale. The check that it is above 0 keeps the comparison from passing with no rates
        // at all.
        double highest = 0;
        for (const ComparisonRow &row : love.rows)
            for (const LexemeBookStat &book : row.stats.books)
                highest = std::max(highest, book.valueFor(LexemeMeasure::ratePerThousand));
        QVERIFY(highest > 0);
        QCOMPARE(love.sharedMax(), highest);

        // The first number that has a record fixes the language.
        QCOMPARE(strongsOf(LexemeComparison::build(*finder, *index, {"G9999", "H0157", "G0025", "H0160"}).rows),
                 (QStringList{"H0157", "H0160"}));
        const LexemeComparison none = LexemeComparison::build(*finder, *index, {"G9999", "H9999"});
        QVERIFY(none.isEmpty());
        QCOMPARE(none.sharedMax(), 0.0);
        // One lexeme with a record has nothing to be set beside, so the comparison still counts as
        // empty.
        QVERIFY(LexemeComparison::build(*finder, *index, {"G0025"}).isEmpty());
    }

};

LECTORIO_TEST(LexemeCollocationTest)
#include "lexeme_collocation_test.moc"
