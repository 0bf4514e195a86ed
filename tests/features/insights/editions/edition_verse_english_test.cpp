/*
 * Checks how a Greek or Hebrew reading is put into English, one step at a time and without loading
 * anything. Hand-made tagged words feed the gloss search, and a hand-made alignment feeds the
 * search for the English words that render a base text. The unit builder then joins glosses and
 * kinds of difference into a value, from which the verdict sentence and the short label are made.
 * The expected strings rest on the order and numbering of the two small word lists below, so a
 * change there moves many results.
 */
#include "features/insights/application/edition_verse_english.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// Hand-made tagged words (a fixture, not the tagged text): form, Strong's, gloss, edition mask.
LexemeToken taggedWord(const QString &form, const QString &strong, const QString &gloss, int editions = kAllGreekEditions)
{
    LexemeToken token;
    token.form = form;
    token.strong = strong;
    token.gloss = gloss;
    // The mask has one bit per edition. The default sets the bits of all the Greek ones, so a word
    // is found for whichever witnesses a test names.
    token.editions = editions;
    return token;
}

// Built once and handed out by reference; tests that need other words copy the list or make their
// own.
const QList<LexemeToken> &johnOneOne()
{
    // Some glosses keep their brackets and commas on purpose, as in "[the] beginning" and "Word,",
    // so that the gloss tests also show the cleaning. The article and λόγος occur more than once,
    // which matters for repeated words.
    static const QList<LexemeToken> tokens{
        taggedWord("Ἐν", "G1722", "In"),         taggedWord("ἀρχῇ", "G0746", "[the] beginning"),
        taggedWord("ἦν", "G1510", "was"),        taggedWord("ὁ", "G3588", "the"),
        taggedWord("λόγος", "G3056", "Word,"),   taggedWord("καὶ", "G2532", "and"),
        taggedWord("ὁ", "G3588", "the"),         taggedWord("λόγος", "G3056", "Word"),
        taggedWord("ἦν", "G1510", "was"),        taggedWord("πρὸς", "G4314", "with"),
        taggedWord("τὸν", "G3588", "the"),       taggedWord("θεόν", "G2316", "God."),
    };
    return tokens;
}

// A hand-made alignment: "In the beginning was the Word" over the Greek of its first five words.
OriginalTextAlignment johnAlignment()
{
    OriginalTextAlignment alignment;
    alignment.source = QStringLiteral("kjv");
    alignment.translationId = QStringLiteral("kjv");
    // The first "the" has no number and the second has the article's. Only the second can be
    // matched to a Greek word, which tells the two apart in the checks on indexes.
    const QList<std::pair<QString, QString>> english{{"In", "G1722"}, {"the", ""},      {"beginning", "G0746"},
                                                     {"was", "G1510"}, {"the", "G3588"}, {"Word", "G3056"}};
    // An empty number becomes no value at all rather than an empty string, so it cannot match as
    // if it were a number.
    for (const auto &[text, strong] : english)
        alignment.english.append({text, true, strong.isEmpty() ? std::nullopt : std::optional<QString>(strong)});
    for (const LexemeToken &token : johnOneOne().mid(0, 5))
        alignment.original.append({token.form, token.strong, {}, token.gloss, {}, false});
    return alignment;
}

VariationUnit unitOf(const QString &base, const QStringList &witnesses, const QList<AltReading> &alternatives)
{
    return {base, witnesses, alternatives};
}

} // namespace

class EditionVerseEnglishTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A gloss is built word by word and holds only when every word of the reading is found; one
    // gap voids the whole rather than leaving a partial gloss.
    void readingsAreGlossedFromTheTaggedWords()
    {
        const std::optional<ReadingGloss> base = EditionVerseEnglish::_gloss(QStringLiteral("ὁ λόγος"), {"SBL"}, johnOneOne());
        QVERIFY(base);
        // The words are found at places 3 and 4, whose glosses are "the" and "Word,". The comma is
        // dropped before they are joined.
        QCOMPARE(base->gloss, QStringLiteral("the Word"));
        QCOMPARE(base->strongs, (QStringList{"G3588", "G3056"}));
        // Brackets and punctuation go.
        QCOMPARE(EditionVerseEnglish::_gloss(QStringLiteral("ἀρχῇ"), {}, johnOneOne())->gloss, QStringLiteral("the beginning"));
        // An ellipsis, a word not among the tokens, or no tokens: no gloss at all.
        QVERIFY(!EditionVerseEnglish::_gloss(QStringLiteral("ὁ λόγος … θεόν"), {"SBL"}, johnOneOne()));
        QVERIFY(!EditionVerseEnglish::_gloss(QStringLiteral("ὁ λόγος ἐστίν"), {"SBL"}, johnOneOne()));
        QVERIFY(!EditionVerseEnglish::_gloss(QStringLiteral("ὁ λόγος"), {"SBL"}, {}));
        // A lone plus sign marks an addition but names no word, so nothing is left to look up.
        QVERIFY(!EditionVerseEnglish::_gloss(QStringLiteral("+"), {"SBL"}, johnOneOne()));
    }

    void theWitnessesEditionsAreSearchedFirst()
    {
        // The first λόγος is carried by the Byzantine text only (128); SBL and WH (8 | 16 = 24) carry the second.
        QList<LexemeToken> tokens{taggedWord("λόγος", "G3056", "word", 128), taggedWord("καὶ", "G2532", "and"),
                                  taggedWord("λόγος", "G3057", "saying", 8)};
        // The mask wanted is 24. The first λόγος has 128, and 128 & 24 is 0; the last has 8, and 8
        // & 24 is 8, so the later word wins over the earlier one.
        QCOMPARE(EditionVerseEnglish::_gloss(QStringLiteral("λόγος"), {"SBL", "WH"}, tokens)->strongs,
                 QStringList{"G3057"});
        // Without a token of those editions the search takes any.
        tokens[2].editions = 64;
        // Now 64 & 24 is 0 as well, no λόγος fits, and the search falls back to the first one in
        // the list.
        QCOMPARE(EditionVerseEnglish::_gloss(QStringLiteral("λόγος"), {"SBL", "WH"}, tokens)->strongs,
                 QStringList{"G3056"});
        // A repeated word takes the next match after the last one, wrapping to the start.
        QCOMPARE(EditionVerseEnglish::_gloss(QStringLiteral("λόγος λόγος λόγος"), {}, tokens)->strongs,
                 (QStringList{"G3056", "G3057", "G3056"}));
    }

    void theEnglishWordsAreThoseAlignedToTheBase()
    {
        const OriginalTextAlignment alignment = johnAlignment();
        // Both words are matched by their numbers: G0746 stands at English index 2 and G1510 at 3.
        QCOMPARE(EditionVerseEnglish::_englishWords(alignment, QStringLiteral("ἀρχῇ ἦν")), (QList<qsizetype>{2, 3}));
        // An article counts when a content word stands beside it, so "the" at 4 is taken with
        // "Word" at 5. The untagged "the" at 1 stays out.
        QCOMPARE(EditionVerseEnglish::_englishWords(alignment, QStringLiteral("ὁ λόγος")), (QList<qsizetype>{4, 5}));
        // Articles and particles alone, or an ellipsis, render nothing.
        QVERIFY(EditionVerseEnglish::_englishWords(alignment, QStringLiteral("ὁ καὶ")).isEmpty());
        // Both outer words have a match in the alignment, yet the gap between them voids the
        // result, just as it does for glosses.
        QVERIFY(EditionVerseEnglish::_englishWords(alignment, QStringLiteral("ἀρχῇ … λόγος")).isEmpty());
    }

    void verdictsPutEachAlternativeInPlainEnglish_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("baseWitnesses");
        QTest::addColumn<QString>("alternative");
        QTest::addColumn<QStringList>("witnesses");
        QTest::addColumn<bool>("tagged");
        QTest::addColumn<QString>("verdict");
        // The omitted words are the base's, so the gloss in brackets is that of the base reading
        // and not of the dash.
        QTest::newRow("one omits") << QStringLiteral("καὶ") << QStringList{"Treg"} << QStringLiteral("–") << QStringList{"WH"} << true
                                   << QStringLiteral("WH omits it (\u201Cand\u201D).");
        // Without tagged words the brackets go too, and two witnesses take the plural verb.
        QTest::newRow("two omit, no gloss") << QStringLiteral("καὶ") << QStringList() << QStringLiteral("–") << QStringList{"WH", "Treg"} << false
                                            << QStringLiteral("WH, Treg omit it.");
        // The plus sign is not part of the words. The gloss runs over places 5, 6 and 7, as the
        // second ὁ and λόγος follow on from καὶ, and the last "Word" has no comma to drop.
        QTest::newRow("an addition with a gloss") << QStringLiteral("ὁ λόγος") << QStringList()
                                                  << QStringLiteral("+ καὶ ὁ λόγος") << QStringList{"RP"} << true
                                                  << QStringLiteral("RP adds \u201Cκαὶ ὁ λόγος\u201D \u2014 \u201Cand the Word\u201D.");
        QTest::newRow("word order") << QStringLiteral("ὁ λόγος") << QStringList() << QStringLiteral("λόγος ὁ") << QStringList{"Treg"} << true
                                    << QStringLiteral("Word order only \u2014 no difference in English.");
        // Leaving out ὁ is the whole difference, so it counts as a particle change and not as an
        // omission.
        QTest::newRow("particle") << QStringLiteral("ὁ λόγος") << QStringList() << QStringLiteral("λόγος") << QStringList{"Treg"} << true
                                  << QStringLiteral("An article or particle \u2014 no difference in English.");
        // Only θεόν is in the word list, so the two forms have to be recognised as one word
        // without a token for θεός.
        QTest::newRow("same word, other form") << QStringLiteral("θεόν") << QStringList() << QStringLiteral("θεός") << QStringList{"RP"} << true
                                               << QStringLiteral("Another form of the same word \u2014 no difference in English.");
        // With the flag off the base label SBL plays no part, and only the witness of the
        // alternative is named.
        QTest::newRow("Old Testament, no gloss") << QStringLiteral("בְּרֵאשִׁית") << QStringList{"Aleppo"} << QStringLiteral("אֱלֹהִים")
                                                 << QStringList{"Leningrad"} << false << QStringLiteral("A different word here (Leningrad).");
        // SBL is put before the base's own witnesses, although the unit lists WH alone.
        QTest::newRow("two glosses") << QStringLiteral("ἀρχῇ") << QStringList{"WH"} << QStringLiteral("πρὸς") << QStringList{"RP"} << true
                                     << QStringLiteral("\u201Cthe beginning\u201D (SBL, WH) \u00B7 \u201Cwith\u201D (RP).");
    }

    void verdictsPutEachAlternativeInPlainEnglish()
    {
        QFETCH(QString, base);
        QFETCH(QStringList, baseWitnesses);
        QFETCH(QString, alternative);
        QFETCH(QStringList, witnesses);
        QFETCH(bool, tagged);
        QFETCH(QString, verdict);
        const VariationUnit unit = unitOf(base, baseWitnesses, {AltReading{alternative, witnesses, std::nullopt}});
        // One column switches both the word list and the flag given to the verdict, so a row is
        // either wholly tagged or wholly untagged.
        const QList<LexemeToken> tokens = tagged ? johnOneOne() : QList<LexemeToken>();
        const UnitEnglish english = EditionVerseEnglish::_unit(unit, tokens, std::nullopt);
        QCOMPARE(english.verdict(QStringLiteral("SBL"), tagged, unit), verdict);
    }

    void shortLabelsNameOneKindOrCountTheReadings()
    {
        const VariationUnit one = unitOf("ὁ λόγος", {}, {AltReading{"–", {"WH"}, std::nullopt}});
        // The argument counts the base as well: one alternative makes 2 readings. With a single
        // alternative its kind is named, and with more the count is shown instead.
        QCOMPARE(EditionVerseEnglish::_unit(one, johnOneOne(), std::nullopt).shortLabel(2), QStringLiteral("omitted"));
        const VariationUnit two = unitOf("ὁ λόγος", {}, {AltReading{"–", {"WH"}, std::nullopt}, AltReading{"λόγος ὁ", {"RP"}, std::nullopt}});
        QCOMPARE(EditionVerseEnglish::_unit(two, johnOneOne(), std::nullopt).shortLabel(3), QStringLiteral("3 readings"));
        // The readings file's own gloss wins over the tagged words.
        const VariationUnit glossed = unitOf("ὁ λόγος", {}, {AltReading{"ὁ θεός", {"RP"}, QStringLiteral("God")}});
        // The gloss from the file is used as it stands, without the article that the Greek has.
        QCOMPARE(EditionVerseEnglish::_unit(glossed, johnOneOne(), std::nullopt).alternatives.first().gloss,
                 std::optional<QString>(QStringLiteral("God")));
        EditionVerseEnglish verse;
        verse.units.append(EditionVerseEnglish::_unit(one, johnOneOne(), std::nullopt));
        QVERIFY(verse.unit(0));
        QVERIFY(!verse.unit(1));
        // An index outside the list, below or above, gives no value, so callers can ask without
        // checking the size.
        QVERIFY(!verse.unit(-1));
    }

    void glossesAreCleaned()
    {
        // Tags, brackets, the paragraph mark and punctuation are removed first and the blanks then
        // drawn together, so the gaps they leave do not show.
        QCOMPARE(cleanGloss(QStringLiteral("<i>[the]</i>  Word, ¶ of  God;")), QStringLiteral("the Word of God"));
        // Folding lowers the case and trims for comparison. A hyphen is dropped without leaving a
        // blank, so "Word-of" becomes "wordof".
        QCOMPARE(EditionVerseEnglish::_fold(QStringLiteral(" The Word-of God! ")), QStringLiteral("the wordof god"));
    }
};

LECTORIO_TEST(EditionVerseEnglishTest)
#include "edition_verse_english_test.moc"
