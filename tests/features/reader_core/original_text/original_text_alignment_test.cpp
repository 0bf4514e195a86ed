/*
 * Checks how a verse in English is paired with its Hebrew or Greek words through shared Strong's
 * numbers. Each test puts tagged text in place with a local fixture, loads one verse as an
 * alignment, then looks up tokens on either side by number. The load first settles which English
 * text carries the tags, so the text shown may differ from the translation asked for; the labels
 * built from the alignment have to say so. Lookups return token indexes, which the helpers here
 * turn back into words.
 */
#include "features/reader_core/application/original_text/original_text_labels.h"
#include "original_text_rigs.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/original_text/original_text_alignment.h"
#include "services/word_study/word_study_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Waits for the asynchronous load, so the tests can read the result directly. An empty optional
// means the verse has no alignment, which several tests expect.
std::optional<OriginalTextAlignment> alignmentOf(const QString &book, int chapter, const QString &translation, int verse)
{
    return runToEnd(OriginalTextAlignment::load(BibleJsonService::instance(), book, chapter, translation, verse));
}

// Keeps the order of the indexes, so a comparison checks the order of the matches as well as their
// words. The indexes must come from the same alignment.
QStringList englishTexts(const OriginalTextAlignment &alignment, const QList<qsizetype> &indexes)
{
    QStringList texts;
    for (const qsizetype index : indexes)
        texts << alignment.english.at(index).text;
    return texts;
}

// Joins the tokens with nothing between them. The result matches the verse just when spaces and
// punctuation were kept as tokens of their own.
QString rebuilt(const OriginalTextAlignment &alignment)
{
    QString text;
    for (const AlignedEnglishToken &token : alignment.english)
        text += token.text;
    return text;
}

// Indexes of the English word tokens with that text.
QList<qsizetype> wordsNamed(const OriginalTextAlignment &alignment, const QString &word)
{
    // The comparison is case-sensitive, and the indexes count in the full token list, punctuation
    // included, so they can be used on alignment.english directly.
    QList<qsizetype> indexes;
    for (qsizetype i = 0; i < alignment.english.size(); ++i)
        if (alignment.english.at(i).isWord && alignment.english.at(i).text == word)
            indexes << i;
    return indexes;
}

} // namespace

// The fixtures are locals of each test, built before the load and destroyed when the test returns,
// so what one test sets up is not handed on through them to the next.
class OriginalTextAlignmentTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sourcesOfTranslations_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("source");
        // The lookup ignores case and gives the source in lower case. A text with its own tags is
        // its own source; the remaining rows, an unknown name among them, fall to the KJV.
        QTest::newRow("kjv in capitals") << "KJV" << "kjv";
        QTest::newRow("web") << "web" << "web";
        // The BSB the others stand on ships no text here: they stand on the KJV (with it, see below).
        QTest::newRow("nasb") << "nasb" << "kjv";
        QTest::newRow("an English catalogue entry") << "asv" << "kjv";
        QTest::newRow("unknown") << "zzz" << "kjv";
        QTest::newRow("Hebrew text") << "wlc" << "kjv";
        QTest::newRow("Spanish") << "nbla" << "kjv";
    }
    void sourcesOfTranslations()
    {
        QFETCH(QString, translation);
        QFETCH(QString, source);
        QCOMPARE(OriginalTextAlignment::sourceFor(translation), source);
    }

    void aKjvVerseAlignsWordByOccurrence()
    {
        TaggedCorpusPack pack({QStringLiteral("TAGNT_john.json")});
        const std::optional<OriginalTextAlignment> alignment = alignmentOf("john", 10, "KJV", 1);
        QVERIFY(alignment);
        QCOMPARE(alignment->source, QStringLiteral("kjv"));
        QCOMPARE(alignment->translationId, QStringLiteral("KJV"));
        QVERIFY(!alignment->englishIsStandIn());
        QVERIFY(!alignment->isHebrew);
        // The service's table is keyed by a word and its occurrence, counted from 0, so 2 means
        // the third "the". Reading it here first shows that the number on the English token comes
        // from the same key.
        const QString verse = runToEnd(WordStudyService::instance().alignVerseTokens("john", 10, "kjv", 1))
                                  .value(alignmentKey(QStringLiteral("the"), 2));
        QCOMPARE(verse, QStringLiteral("G1565"));
        // The third "the" is looked up under "the|2", the first under "the|0".
        const QList<qsizetype> the = wordsNamed(*alignment, QStringLiteral("the"));
        // The verse has "the door", "the sheepfold" and "the same". The first and third carry
        // different numbers, so a lookup by word alone could not tell them apart.
        QCOMPARE(the.size(), 3);
        QCOMPARE(alignment->english.at(the.at(0)).strong, std::optional<QString>(QStringLiteral("G2374")));
        QCOMPARE(alignment->english.at(the.at(2)).strong, std::optional<QString>(QStringLiteral("G1565")));
        // Punctuation and spaces stay, so the line rebuilds exactly.
        QCOMPARE(rebuilt(*alignment),
                 QStringLiteral("Verily, verily, I say unto you, He that entereth not by the door into the sheepfold, "
                                "but climbeth up some other way, the same is a thief and a robber."));
        // Token 0 is "Verily" and token 1 the comma after it. It is kept for the text but is no
        // word and has no number, so it cannot be matched to the original.
        const AlignedEnglishToken &comma = alignment->english.at(1);
        QCOMPARE(comma.text, QStringLiteral(","));
        QVERIFY(!comma.isWord);
        QVERIFY(!comma.strong);
        QCOMPARE(alignment->original.size(), 1);
        QCOMPARE(alignment->original.front().strong, QStringLiteral("G0026"));
        QCOMPARE(alignment->original.front().gloss, QStringLiteral("love"));
    }

    void bothSidesShareANumber()
    {
        TaggedCorpusPack pack({QStringLiteral("TAGNT_john.json")});
        const std::optional<OriginalTextAlignment> alignment = alignmentOf("john", 1, "kjv", 1);
        QVERIFY(alignment);
        // One number can have several tokens on both sides: three times "Word" in English, and the
        // Greek tokens 4 and 7.
        QCOMPARE(englishTexts(*alignment, alignment->englishFor("G3056")),
                 (QStringList{"Word", "Word", "Word"}));
        QCOMPARE(alignment->originalFor("G3056"), (QList<qsizetype>{4, 7}));
        QCOMPARE(alignment->originalFor("G9003"), QList<qsizetype>{8});
        // A token without a number has the empty number, which nothing asks for.
        QCOMPARE(alignment->original.at(6).strong, QString());
        QCOMPARE(alignment->original.at(6).surface, QStringLiteral("ὁ"));
        // The phrase joins each match with a space, repeats included. A number found nowhere gives
        // no phrase, not an empty one.
        QCOMPARE(OriginalTextLabels::englishPhraseFor(*alignment, "G3056"), std::optional<QString>("Word Word Word"));
        QCOMPARE(OriginalTextLabels::englishPhraseFor(*alignment, "G0001"), std::nullopt);
        QCOMPARE(OriginalTextLabels::firstOriginalFor(*alignment, "G3056")->surface, QStringLiteral("λόγος"));
        QCOMPARE(OriginalTextLabels::firstOriginalFor(*alignment, "G0001"), std::nullopt);
        // The second "Word" among the words, not the second token.
        QCOMPARE(OriginalTextLabels::indexOfWord(*alignment, "word", 1), alignment->englishFor("G3056").at(1));
        QCOMPARE(OriginalTextLabels::indexOfWord(*alignment, "Word", 3), std::nullopt);
        QCOMPARE(OriginalTextLabels::indexOfWord(*alignment, ",", 0), std::nullopt);
        QCOMPARE(OriginalTextLabels::sourceLine(*alignment, "kjv"), QStringLiteral("KJV"));
    }

    void aGreekVerseKeepsTheSourcesEdition()
    {
        TaggedCorpusPack pack({QStringLiteral("TAGNT_john.json")});
        // The WEB stands on edition bit 128: the first λόγος is tagged for the KJV's edition only.
        const std::optional<OriginalTextAlignment> web = alignmentOf("john", 1, "web", 1);
        QVERIFY(web);
        // Tokens of other editions are removed before indexes are given out. With the first λόγος
        // at 4 gone, the second moves from 7 to 6, so an index is valid for one source only.
        QCOMPARE(web->original.size(), 8);
        QCOMPARE(web->originalFor("G3056"), QList<qsizetype>{6});
        // No token of John 10:1 is in the WEB's edition.
        QCOMPARE(alignmentOf("john", 10, "web", 1), std::nullopt);
    }

    void aHebrewVerseAndItsMaqaf()
    {
        TaggedCorpusPack pack({QStringLiteral("TAHOT_genesis.json")});
        const std::optional<OriginalTextAlignment> first = alignmentOf("genesis", 1, "kjv", 1);
        QVERIFY(first);
        // The flag follows the book: Genesis is Hebrew, while John above was not.
        QVERIFY(first->isHebrew);
        QVERIFY(first->basisNotes.isEmpty());
        QCOMPARE(englishTexts(*first, first->englishFor("H0430")), QStringList{"God"});
        QCOMPARE(first->originalFor("H0430"), QList<qsizetype>{2});
        const std::optional<OriginalTextAlignment> second = alignmentOf("genesis", 1, "kjv", 2);
        QVERIFY(second);
        // This refers into the alignment held by second, so it is valid as long as that local
        // lives.
        const AlignedOriginalToken &earth = second->original.front();
        // The maqaf, the Hebrew hyphen, is kept as a flag on the word before it. The surface
        // compared next does not contain the mark, so whoever draws the line has to add it.
        QVERIFY(earth.joinsNext);
        QCOMPARE(earth.surface, QStringLiteral("וְהָאָ֗רֶץ"));
        QVERIFY(!second->original.at(1).joinsNext);
        // A verse the tagged text lacks, and a chapter the translation lacks.
        QCOMPARE(alignmentOf("genesis", 1, "kjv", 4), std::nullopt);
        QCOMPARE(alignmentOf("genesis", 99, "kjv", 1), std::nullopt);
    }

    // A word with the article or a conjunction before it carries the same
    // number as its English, both ways.
    void aPrefixedHebrewWordMatchesItsEnglish()
    {
        TaggedCorpusPack pack({QStringLiteral("TAHOT_genesis.json")});
        const std::optional<OriginalTextAlignment> alignment = alignmentOf("genesis", 2, "kjv", 1);
        QVERIFY(alignment);
        // The number must be the noun's own, H8064, and not that of the prefix written together
        // with it; otherwise the Hebrew word and "heavens" would not find each other.
        QCOMPARE(alignment->originalFor("H8064"), QList<qsizetype>{1});
        QCOMPARE(englishTexts(*alignment, alignment->englishFor("H8064")), QStringList{"heavens"});
        QCOMPARE(alignment->originalFor("H0776"), QList<qsizetype>{2});
        QCOMPARE(englishTexts(*alignment, alignment->englishFor("H0776")), QStringList{"earth"});
    }

    void aMasoreticPsalmAlignsAtItsEnglishNumber()
    {
        // With this fixture the tags come from the BSB. Without it the same "wlc" falls to the
        // KJV, as the table of sources above shows.
        BuiltInBsbFixture bsb;
        // Hebrew Bibles often count a psalm's title as a verse, so verse numbers can differ from
        // the English. Verse 6 is asked for in the WLC's own numbering, and the English side has
        // to be the matching verse, not simply number 6.
        const std::optional<OriginalTextAlignment> alignment = alignmentOf("psalms", 13, "wlc", 6);
        QVERIFY(alignment);
        QCOMPARE(alignment->source, QStringLiteral("bsb"));
        QCOMPARE(alignment->translationId, QStringLiteral("wlc"));
        QVERIFY(alignment->englishIsStandIn());
        QCOMPARE(rebuilt(*alignment), BuiltInBsbFixture::kPsalmText);
        QCOMPARE(englishTexts(*alignment, alignment->englishFor("H2617")), QStringList{"devotion"});
        QCOMPARE(alignment->originalFor("H2617"), QList<qsizetype>{1});
        QCOMPARE(OriginalTextLabels::sourceLine(*alignment, "wlc"),
                 QStringLiteral("Shown in the BSB, which carries the alignment \u2014 WLC has no tagged edition."));
        // The attribution depends on the source of the alignment, here the BSB, and not on the WLC
        // that was asked for.
        QCOMPARE(OriginalTextLabels::attribution(*alignment),
                 QStringLiteral("Hebrew text and tags: Open Scriptures Hebrew Bible (CC BY 4.0). Greek text: SBL Greek New "
                                "Testament (CC BY 4.0). Alignment: "
                                "Berean Standard Bible (public domain)."));
    }

    void theBsbCarriesItsTextBasisNotes()
    {
        BuiltInBsbFixture bsb;
        // The NASB is asked for, but the notes come with the BSB, which carries the alignment
        // here. The KJV alignment of Genesis 1:1 above has none.
        const std::optional<OriginalTextAlignment> alignment = alignmentOf("genesis", 4, "nasb", 8);
        QVERIFY(alignment);
        QCOMPARE(alignment->basisNotes.size(), 2);
        QCOMPARE(alignment->basisNotes.front().kind, TextBasisKind::departs);
        // The departing note names no number; the variant's number does not count.
        QVERIFY(OriginalTextLabels::departingStrongs(*alignment).isEmpty());
        // The loaded alignment is const, so a copy is changed. Giving the departing note a number
        // is enough for that number to be collected, which shows that the empty set before came
        // from the missing number and not from the kind of note.
        OriginalTextAlignment named = *alignment;
        named.basisNotes.front().strong = QStringLiteral("H0559");
        QCOMPARE(OriginalTextLabels::departingStrongs(named), QSet<QString>{"H0559"});
        QCOMPARE(OriginalTextLabels::sourceLine(*alignment, "nasb"),
                 QStringLiteral("Shown in the BSB, which carries the alignment \u2014 NASB has no tagged edition."));
    }

    void attributionsBySource_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("description");
        QTest::newRow("web") << "web" << "World English Bible, tags inherited from the BSB and KJV";
        QTest::newRow("kjv") << "kjv" << "King James Version with Strong\u2019s numbers (public domain)";
    }
    void attributionsBySource()
    {
        QFETCH(QString, source);
        QFETCH(QString, description);
        // The labels need no loaded verse: an alignment with just its source set is enough for the
        // attribution.
        OriginalTextAlignment alignment;
        alignment.source = source;
        // The first part of the attribution names the original texts, so just the ending, which
        // varies with the source, is compared.
        QVERIFY(OriginalTextLabels::attribution(alignment).endsWith(QStringLiteral("Alignment: ") + description + "."));
        alignment.translationId = QStringLiteral("zzz");
        QCOMPARE(OriginalTextLabels::sourceLine(alignment, "zzz"),
                 QStringLiteral("Shown in the ") + source.toUpper()
                     + QStringLiteral(", which carries the alignment \u2014 ZZZ has no tagged edition."));
    }
};

// The .moc include has to come after the class, since it holds the generated meta-object code
// through which QTest finds the slots.
LECTORIO_TEST(OriginalTextAlignmentTest)
#include "original_text_alignment_test.moc"
