/*
 * Checks how a typed query becomes Greek and Hebrew words, how the hits of an English word are
 * split and worded, how a verse's tagged words are read, and which step a half-typed reference
 * asks for. The service is one shared instance, so a slot that calls it first builds its own
 * fixtures, which empty the caches, and only then writes assets and asks. Answers arrive as tasks
 * that runToEnd waits for. The helpers flatten results into short strings, so that one comparison
 * covers content and order together.
 */
#include "features/lexicon/application/finder_reference_step.h"
#include "lexicon_fixtures.h"
#include "services/bible/bible_json_service.h"
#include "services/lexicon/index/lexicon_finder_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Number 2316 exists in both languages, while 430 exists in Hebrew alone. G9999 is listed under
// love without a lemma entry, and kjv is the only English table; the expectations below depend on
// both gaps.
const QByteArray kServiceFinderIndex = R"({
  "lemmas": {"G2316": {"l": "θεός", "t": "theós", "n": 1343}, "H2316": {"l": "חדד", "t": "Chadad"},
             "H0026": {"l": "אביגיל", "t": "ʼĂbîygayil"}, "H0430": {"l": "אלהים", "t": "ʼĕlôhîym"},
             "G0026": {"l": "ἀγάπη", "t": "agápē", "n": 116}, "G0025": {"l": "ἀγαπάω", "t": "agapáō", "n": 143},
             "H0157": {"l": "אהב", "t": "ʼâhab", "n": 208}, "G5368": {"l": "φιλέω", "t": "philéō", "n": 25}},
  "keys": {"agape": ["G0026"], "agapao": ["G0025"], "26": ["G0025"]},
  "fold": {"á": "a", "ē": "e", "ō": "o"},
  "english": {"kjv": {
    "love": [["G0025", 2], ["G9999", 40], ["G0026", 1]],
    "beloved": [["G0025", 7], ["G0026", 1]],
    "affection": [["H0157", 30], ["G0026", 9], ["G5368", 3], ["G0025", 2]]}}})";

// Jude 5 and, in another chapter order, the rest.
const QByteArray kTaggedJude = R"({"1": {"5": [["Ὑπομνῆσαι", "G5279", "V-AAN", "to remind", "hypomnēsai"], ["δὲ", ""]],
  "1": [["Ἰούδας", "G2455"]], "3": [["Ἀγαπητοί", "G0027"]]}})";

// Holds Jude and no Genesis, which lets one translation serve both the verse with English text and
// the verse without it.
const QByteArray kFinderTranslationIndex = R"({"id": "geneva", "translation": "Finder", "books": [
  {"id": "jude", "name": "Jude", "testament": "NT", "order": 65, "chapterCount": 1}]})";
const QByteArray kFinderTranslationJude = R"({"id": "jude", "name": "Jude", "translation": "Finder", "chapters": [
  {"number": 1, "verses": [{"number": 5, "text": "I will therefore put you in remembrance."}]}]})";

// Keeps the order of the hits, so a wrong sort fails as surely as a wrong count. G0025 with a
// count of 2 reads G0025x2.
QStringList hitStrongs(const QList<FinderEnglishHit> &hits)
{
    QStringList strongs;
    for (const FinderEnglishHit &hit : hits)
        strongs << hit.lemma.strong + QLatin1Char('x') + QString::number(hit.count);
    return strongs;
}

// The order counts, because describeStep lists candidates as they come. John shares its name with
// three numbered letters, the two Samuels share a prefix, and Jude has a single chapter.
QList<CanonBook> stepCanon()
{
    return {{"john", "John", 21}, {"1-john", "1 John", 5}, {"2-john", "2 John", 1}, {"3-john", "3 John", 1},
            {"jude", "Jude", 1}, {"song-of-solomon", "Song of Solomon", 8}, {"1-samuel", "1 Samuel", 31},
            {"2-samuel", "2 Samuel", 24}};
}

// Writes a step as its kind, then the chosen book and chapter where there are any, then the other
// candidates in brackets: John gives chapter john [1-john,2-john,3-john]. An empty optional
// becomes none.
QString describeStep(const std::optional<FinderReferenceStep> &step)
{
    if (!step)
        return QStringLiteral("none");
    const auto names = [](const QList<CanonBook> &books) {
        QStringList out;
        for (const CanonBook &book : books)
            out << book.id;
        return out.join(QLatin1Char(','));
    };
    if (const auto *pick = std::get_if<FinderPickBook>(&*step))
        return QStringLiteral("book[%1]").arg(names(pick->candidates));
    if (const auto *pick = std::get_if<FinderPickChapter>(&*step))
        return QStringLiteral("chapter %1 [%2]").arg(pick->book.id, names(pick->others));
    // The other two alternatives have returned by now. std::get throws if the variant holds
    // anything but a verse step, so a new kind of step needs its own branch above.
    const auto &pick = std::get<FinderPickVerse>(*step);
    return QStringLiteral("verse %1 %2 [%3]").arg(pick.book.id).arg(pick.chapter).arg(names(pick.others));
}

} // namespace

class LexiconFinderServiceTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsOriginalsByNumberFirst()
    {
        // Must stand before the first query: building it empties the caches, so the shared service
        // reads the index written next and not one kept from an earlier slot.
        LexiconFixtures fixtures;
        fixtures.write(QStringLiteral("lexicons/finder_index.json"), kServiceFinderIndex);
        auto &service = LexiconFinderService::instance();
        // Both G2316 and H2316 have entries, and a number without a letter goes to the Greek one.
        QCOMPARE(strongsOf(runToEnd(service.original(QStringLiteral("2316")))), QStringList{"G2316"});
        // Spaces are trimmed, the letter may be small, and 26 finds the entry written as 0026.
        QCOMPARE(strongsOf(runToEnd(service.original(QStringLiteral(" g26 ")))), QStringList{"G0026"});
        // Without G0430 the Hebrew number stands in; "H430" is Hebrew however it is read.
        QCOMPARE(strongsOf(runToEnd(service.original(QStringLiteral("430")))), QStringList{"H0430"});
        QCOMPARE(strongsOf(runToEnd(service.original(QStringLiteral("H430")))), QStringList{"H0430"});
        // No lemma under either number: the text is searched as a key.
        QCOMPARE(strongsOf(runToEnd(service.original(QStringLiteral("agápē")))), QStringList{"G0026"});
        // The text begins both agapao and agape, so both lemmas come back.
        QCOMPARE(strongsOf(runToEnd(service.original(QStringLiteral("agap")))), QStringList({"G0025", "G0026"}));
        QVERIFY(runToEnd(service.original(QStringLiteral("   "))).isEmpty());
    }

    void sortsEnglishHitsAndWritesTheHeadline()
    {
        LexiconFixtures fixtures;
        fixtures.write(QStringLiteral("lexicons/finder_index.json"), kServiceFinderIndex);
        auto &service = LexiconFinderService::instance();

        // The result holds the query trimmed and in lower case. G9999 has the highest count, 40,
        // but no lemma, so it is missing from the hits.
        const FinderEnglishResult love = runToEnd(service.english(QStringLiteral("  Love "), QStringLiteral("kjv")));
        QCOMPARE(love.query, QStringLiteral("love"));
        QCOMPARE(hitStrongs(love.other), QStringList({"G0025x2", "G0026x1"}));
        // Counts of 2 and 1 both land in other, so neither language list is filled and yet the
        // result is not empty.
        QVERIFY(love.greek.isEmpty() && love.hebrew.isEmpty() && !love.isEmpty());
        QCOMPARE(love.headline(), QStringLiteral("\"love\" renders 2 original words, all of them rare."));

        // The index has no web table, and the kjv counts answer instead. Of the counts 7 and 1,
        // only the 7 is a principal hit.
        const FinderEnglishResult beloved = runToEnd(service.english(QStringLiteral("beloved"), QStringLiteral("web")));
        QCOMPARE(hitStrongs(beloved.greek), QStringList{"G0025x7"});
        QCOMPARE(beloved.headline(), QStringLiteral("\"beloved\" stands for one original word."));

        // The line between principal and rare runs between 3 and 2: G5368 with 3 is listed under
        // Greek, G0025 with 2 is not. One Hebrew and two Greek hits make the principal count of 3.
        const FinderEnglishResult affection = runToEnd(service.english(QStringLiteral("affection"), QStringLiteral("kjv")));
        QCOMPARE(hitStrongs(affection.hebrew), QStringList{"H0157x30"});
        QCOMPARE(hitStrongs(affection.greek), QStringList({"G0026x9", "G5368x3"}));
        QCOMPARE(affection.principalCount(), 3);
        QCOMPARE(affection.headline(), QStringLiteral("\"affection\" stands in for 3 different original words."));

        const FinderEnglishResult none = runToEnd(service.english(QStringLiteral("Zebra"), QStringLiteral("kjv")));
        QVERIFY(none.isEmpty());
        QCOMPARE(none.headline(), QStringLiteral("No original-language word is rendered \"zebra\"."));
        // Built by hand to reach the singular wording for a lone rare hit, which none of the
        // queries in this slot yields.
        const FinderEnglishResult rare = FinderEnglishResult{.query = "x", .other = {love.other.front()}};
        QCOMPARE(rare.headline(), QStringLiteral("\"x\" renders 1 original word, all of them rare."));

        const FinderEnglishResult blank = runToEnd(service.english(QStringLiteral("  "), QStringLiteral("kjv")));
        QVERIFY(blank.query.isEmpty() && blank.isEmpty());
    }

    void readsTaggedVersesGreekThenHebrew()
    {
        LexiconFixtures fixtures;
        fixtures.write(QStringLiteral("tagged_text/TAGNT_jude.json"), kTaggedJude);
        fixtures.writeTaggedBook(QStringLiteral("TAHOT_genesis.json"));
        fixtures.write(QStringLiteral("bible/translations/geneva/index.json"), kFinderTranslationIndex);
        fixtures.write(QStringLiteral("bible/translations/geneva/books/jude.json"), kFinderTranslationJude);
        auto &service = LexiconFinderService::instance();
        service.readTextFrom(BibleJsonService::instance());

        // Jude has one chapter, so the 5 is read as a verse and the chapter comes out as 1.
        const std::optional<FinderVerseResult> jude = runToEnd(service.verse(QStringLiteral("Jude 5"), QStringLiteral("geneva")));
        QVERIFY(jude);
        QCOMPARE(jude->bookId, QStringLiteral("jude"));
        QCOMPARE(jude->chapter, 1);
        QCOMPARE(jude->verse, 5);
        QCOMPARE(jude->words.size(), 2);
        QCOMPARE(jude->words.front().token.gloss, QStringLiteral("to remind"));
        // The first word carries G5279; the second has an empty number and does not count as
        // significant.
        QVERIFY(jude->words.front().isSignificant());
        QVERIFY(!jude->words.back().isSignificant());
        QCOMPARE(jude->english, QStringLiteral("I will therefore put you in remembrance."));

        // No Greek Genesis: the Hebrew book answers; a translation without the book gives no English.
        const std::optional<FinderVerseResult> genesis =
            runToEnd(service.verse(QStringLiteral("Genesis 1:1"), QStringLiteral("geneva")));
        QVERIFY(genesis);
        QCOMPARE(genesis->words.size(), 3);
        QCOMPARE(genesis->words.at(2).token.strong, QStringLiteral("H0430"));
        QCOMPARE(genesis->english, QString());

        // A verse missing from the tagged book and an unknown book both give no result at all,
        // rather than a result with an empty word list.
        QVERIFY(!runToEnd(service.verse(QStringLiteral("Genesis 1:9"), QStringLiteral("geneva"))));
        QVERIFY(!runToEnd(service.verse(QStringLiteral("Nowhere 1:1"), QStringLiteral("geneva"))));

        // The fixture writes the verses as 5, 1, 3, and they must come back in rising order.
        QCOMPARE(runToEnd(service.taggedVerses(QStringLiteral("jude"), 1)), QList<int>({1, 3, 5}));
        QCOMPARE(runToEnd(service.taggedVerses(QStringLiteral("genesis"), 2)), QList<int>({1, 2}));
        // Here a chapter past the text, or a book without a tagged file, is an empty list.
        QVERIFY(runToEnd(service.taggedVerses(QStringLiteral("genesis"), 40)).isEmpty());
        QVERIFY(runToEnd(service.taggedVerses(QStringLiteral("ruth"), 1)).isEmpty());
    }

    // Qt Test runs the slot of the same name once for each row; the step column is written in the
    // notation of describeStep.
    void stepsThroughATypedReference_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("step");
        QTest::newRow("a whole verse") << "John 3:16" << "none";
        QTest::newRow("a chapter and a colon") << "John 3: " << "verse john 3 [1-john,2-john,3-john]";
        QTest::newRow("a book of several") << "John" << "chapter john [1-john,2-john,3-john]";
        // The only chapter is filled in, so the step goes straight to the verse.
        QTest::newRow("a one-chapter book") << "Jude" << "verse jude 1 []";
        QTest::newRow("a chapter after a one-chapter book") << "Jude 1" << "none";
        // The canon above gives John 21 chapters, so 22 leads nowhere.
        QTest::newRow("past the last chapter") << "John 22" << "none";
        QTest::newRow("chapter 0") << "John 0" << "none";
        // Eleven digits do not fit a 32-bit int, and the number must not turn into some valid
        // chapter.
        QTest::newRow("too long to be a count") << "John 99999999999" << "none";
        QTest::newRow("digits only") << "3" << "none";
        // Matches without the space and with the name cut short, and no other book is offered.
        QTest::newRow("a numbered book") << "1jo" << "chapter 1-john []";
        QTest::newRow("a prefix of several books") << "sa" << "book[1-samuel,2-samuel]";
        // Two books still match, so the chapter belongs to neither and no step is offered.
        QTest::newRow("a prefix with a chapter") << "sa 3" << "none";
        QTest::newRow("a name of words") << "song of s 2" << "verse song-of-solomon 2 []";
        QTest::newRow("no book") << "xyz" << "none";
        QTest::newRow("empty") << "  " << "none";
    }
    void stepsThroughATypedReference()
    {
        QFETCH(QString, typed);
        QFETCH(QString, step);
        QCOMPARE(describeStep(finderReferenceStep(typed, stepCanon())), step);
        // With an empty canon even a full book name has nothing to match.
        QCOMPARE(finderReferenceStep(QStringLiteral("John"), {}), std::nullopt);
    }
};

// The class with Q_OBJECT lives in this source file, so the generated moc file has to be included
// after it; without that the meta-object is undefined at link time.
LECTORIO_TEST(LexiconFinderServiceTest)
#include "lexicon_finder_service_test.moc"
