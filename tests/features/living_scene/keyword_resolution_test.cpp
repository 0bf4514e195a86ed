/*
 * Checks how a question gets its Hebrew or Greek keyword. A question carries a book, chapter,
 * verses and answer; keywordForQuestion looks them up in the chapter tables and, where a verse has
 * several keywords, lets the answer's wording decide through their cues. The other tests cover the
 * helpers around that lookup, from reference labels to tagged text paths. Where a slot has a
 * partner ending in _data, Qt Test runs it once for each row of that partner, so the column names
 * of the two must stay in step.
 */
#include "features/living_scene/application/chapter_keywords.h"
#include "features/living_scene/application/keyword_fallback.h"
#include "features/living_scene/application/keyword_resolution.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The verses are read as a range: one number stands for itself, two for the first and last verse,
// and an empty list for no verse at all.
KeywordQuestion question(const QString &book, int chapter, QList<int> verses, const QString &answer = {})
{
    return {QStringLiteral("q"), book, chapter, QStringLiteral("Which word?"), answer, std::move(verses)};
}

QString transliterationOf(const std::optional<KeywordMatch> &match)
{
    return match ? match->word.transliteration : QStringLiteral("(none)");
}

} // namespace

class KeywordResolutionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The totals catch entries lost or added by accident: 45 verses hold 49 keywords, four more
    // than there are keyed verses. A deliberate change to a table means changing these numbers
    // too.
    void tablesCoverTheFiveChapters()
    {
        QStringList keys;
        int verses = 0;
        int keywords = 0;
        for (const auto &[key, table] : kSceneKeywordTables()) {
            keys << key;
            verses += int(table->size());
            for (const QList<ChapterKeyword> &entry : *table) {
                keywords += int(entry.size());
                for (const ChapterKeyword &keyword : entry) {
                    QCOMPARE(keyword.word.isHebrew, key != QLatin1String("revelation.22"));
                    // A cue is required exactly where a verse has more than one keyword, as in
                    // Genesis 2:7 with dust and breath; a lone keyword must have none.
                    QCOMPARE(bool(keyword.cue), entry.size() > 1);
                    QVERIFY(!keyword.word.echo);
                }
            }
        }
        QCOMPARE(keys, QStringList({"genesis.2", "exodus.14", "psalms.23", "jonah.1", "revelation.22"}));
        QCOMPARE(verses, 45);
        QCOMPARE(keywords, 49);
        QCOMPARE(chapterKeywordsFor(QStringLiteral("genesis"), 2)->size(), 16);
        QVERIFY(!chapterKeywordsFor(QStringLiteral("genesis"), 3));
        QVERIFY(!chapterKeywordsFor(QStringLiteral("psalm"), 23));
    }

    void wordsKeepTheirPointsExactly()
    {
        const ChapterKeywordTable &eden = *chapterKeywordsFor(QStringLiteral("genesis"), 2);
        const QString woman = eden.value(23).front().word.text;
        // Seven UTF-16 units: three letters (alef, shin, he) and four points. The comparison goes
        // unit by unit, so dropping a point or reordering the three that follow shin fails it,
        // even if the word would look the same.
        QCOMPARE(woman.size(), 7);
        QCOMPARE(woman, QString::fromUtf16(u"\u05D0\u05B4\u05E9\u05B8\u05BC\u05C1\u05D4"));
        QCOMPARE(eden.value(7).at(0).cue, std::optional<QString>(QStringLiteral("dust")));
        QCOMPARE(eden.value(7).at(1).cue, std::optional<QString>(QStringLiteral("breath")));
        QCOMPARE(eden.value(7).at(1).word.strongs, QStringList({"H5397", "H2416"}));
        const ChapterKeywordTable &jonah = *chapterKeywordsFor(QStringLiteral("jonah"), 1);
        QCOMPARE(jonah.value(1).front().word.gloss, QStringLiteral("Amittai, \"my truth\""));
        QCOMPARE(chapterKeywordsFor(QStringLiteral("psalms"), 23)->value(1).front().word.transliteration,
                 QStringLiteral("ra\u2018ah"));
    }

    void handWrittenKeywords_data()
    {
        QTest::addColumn<KeywordQuestion>("question");
        QTest::addColumn<QString>("transliteration");
        QTest::addColumn<int>("verse");
        // Verse 4 has no keyword, so the walk through 4 to 7 goes on to verse 5 and stops at that
        // first hit.
        QTest::newRow("first keyed verse of the range") << question("genesis", 2, {4, 7}) << "siach" << 5;
        QTest::newRow("cue dust") << question("genesis", 2, {7}, "Of the dust of the ground") << "afar" << 7;
        QTest::newRow("cue breath") << question("genesis", 2, {7}, "The breath of life") << "nishmat chayyim" << 7;
        // Cues match regardless of case, and the table's order decides, not the answer's: Breath
        // comes first in the text, yet dust wins.
        QTest::newRow("both cues: table order") << question("genesis", 2, {7}, "Breath into the DUST") << "afar" << 7;
        QTest::newRow("neither cue") << question("genesis", 2, {7}, "A rib") << "(none)" << 0;
        // Verse 7 has keywords but the answer names neither cue, so the result is empty and verse
        // 8 is not tried in its place.
        QTest::newRow("an unresolved cue ends the walk") << question("genesis", 2, {7, 8}, "a rib") << "(none)" << 0;
        QTest::newRow("no verses") << question("genesis", 2, {}) << "(none)" << 0;
        QTest::newRow("no keyed verse") << question("genesis", 2, {13, 14}) << "(none)" << 0;
        QTest::newRow("no table") << question("genesis", 3, {1, 24}) << "(none)" << 0;
        QTest::newRow("greek") << question("revelation", 22, {1}) << "potamos" << 1;
        QTest::newRow("the fish") << question("jonah", 1, {17}) << "dag" << 17;
        // The walk must be bounded by the table's last verse; counting on to two billion would
        // stall the test.
        QTest::newRow("a wild range stops at the table's end")
            << question("jonah", 1, {18, 2000000000}) << "(none)" << 0;
        QTest::newRow("first after last") << question("jonah", 1, {9, 1}) << "(none)" << 0;
    }

    void handWrittenKeywords()
    {
        QFETCH(KeywordQuestion, question);
        const std::optional<KeywordMatch> match = keywordForQuestion(question);
        QTEST(transliterationOf(match), "transliteration");
        QTEST(match ? match->verse : 0, "verse");
    }

    void references_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("reference");
        QTest::newRow("genesis") << "genesis" << 2 << 7 << "GEN 2:7";
        QTest::newRow("psalms") << "psalms" << 23 << 1 << "PSA 23:1";
        QTest::newRow("john") << "john" << 3 << 16 << "JN 3:16";
        QTest::newRow("second id of the song") << "song-of-songs" << 2 << 1 << "SS 2:1";
        QTest::newRow("unknown id") << "sirach" << 1 << 1 << "SIRACH 1:1";
    }

    void references()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QTEST(keywordReference(book, chapter, verse), "reference");
    }

    // The number is a rank: 2 for a noun, 1 for a verb or a Greek adjective, 0 for the other rows.
    // A Hebrew code may join several parts with a slash, and the highest rank among them wins, so
    // HVqp3ms/Ncmsa gives 2 although its verb comes first.
    void partsOfSpeech_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("part");
        QTest::newRow("hebrew noun") << "HNcmsa" << 2;
        QTest::newRow("hebrew verb with prefix") << "HC/Vqw3ms" << 1;
        QTest::newRow("hebrew noun with prefix") << "HR/Ncfsc" << 2;
        QTest::newRow("noun beats an earlier verb") << "HVqp3ms/Ncmsa" << 2;
        QTest::newRow("greek noun") << "N-NSF" << 2;
        QTest::newRow("greek verb") << "V-AAI-3S" << 1;
        QTest::newRow("greek adjective") << "A-NSM" << 1;
        QTest::newRow("article") << "T-NSM" << 0;
        QTest::newRow("H- is not hebrew") << "H-NSM" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void partsOfSpeech()
    {
        QFETCH(QString, code);
        QTEST(KeywordFallback::partOfSpeech(code), "part");
    }

    void stems_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("stem");
        QTest::newRow("ed") << "blessed"
                            << "bless";
        QTest::newRow("s") << "waters"
                           << "water";
        QTest::newRow("ies") << "cities"
                             << "city";
        QTest::newRow("eth") << "cometh"
                             << "com";
        // Taking off ies or es would leave l or li, so only the s goes. The word going stays whole
        // for the same reason, as go is too short a stem.
        QTest::newRow("too short for ies and es") << "lies"
                                                  << "lie";
        QTest::newRow("too short for ing") << "going"
                                           << "going";
        QTest::newRow("no suffix") << "eden"
                                   << "eden";
    }

    void stems()
    {
        QFETCH(QString, word);
        QTEST(stemWord(word), "stem");
    }

    void contentWordsDropStopWordsAndShortPieces()
    {
        QCOMPARE(contentWords(QStringLiteral("The Waters of Eden!")), QStringList({"water", "eden"}));
        QCOMPARE(contentWords(QStringLiteral("go up")), QStringList());
        QCOMPARE(contentWords(QStringLiteral("the LORD God")), QStringList());
        // Duplicates fall away after stemming, so cities and city give one entry, and the hyphen
        // splits river-rivers into two forms of one word. Zoë's yields nothing, as its pieces are
        // too short.
        QCOMPARE(contentWords(QStringLiteral("cities, city; Zoë's river-rivers")), QStringList({"city", "river"}));
    }

    void taggedTextPathsComeFromCanonIds_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("path");
        QTest::newRow("new testament") << "1-john"
                                       << "assets/tagged_text/TAGNT_1-john.json";
        QTest::newRow("first gospel") << "matthew"
                                      << "assets/tagged_text/TAGNT_matthew.json";
        QTest::newRow("old testament") << "malachi"
                                       << "assets/tagged_text/TAHOT_malachi.json";
        QTest::newRow("outside the canon") << "../secrets"
                                           << "";
        // keywordReference knows this id and gives SS for it, but there is no tagged text path
        // under it.
        QTest::newRow("second id of the song") << "song-of-songs"
                                               << "";
    }

    void taggedTextPathsComeFromCanonIds()
    {
        QFETCH(QString, book);
        QTEST(KeywordFallback::taggedTextPath(book).value_or(QString()), "path");
    }
};

LECTORIO_TEST(KeywordResolutionTest)
#include "keyword_resolution_test.moc"
