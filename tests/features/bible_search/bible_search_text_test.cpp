/*
 * Checks the text rules under the Bible search: the normal form, word folding, stems, highlight
 * ranges and query parsing. They share one idea: text is cut into words, each word is folded to a
 * plain spelling, and the words are set between single spaces, so that a space followed by a term
 * finds that term at the start of a word. Highlights lead back from the folded words to ranges in
 * the text as written. The functions are called directly with no setup, so the slots do not depend
 * on each other. The last slot checks the same rules on hostile texts and puts a time limit on
 * long ones.
 */
#include "features/bible_search/application/bible_search_query.h"
#include "features/bible_search/application/bible_search_text.h"
#include "features/bible_search/application/porter_stem.h"
#include "features/bible_search/search_hostile_queries.h"
#include "support/test_registry.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>

using namespace lectorio;

namespace {

// Cuts the marked words out of the text so that a test can compare words instead of offsets. The
// end of a range is exclusive: start 3 and end 8 give five characters.
QStringList highlightedWords(const QString &text, const QStringList &terms, bool stem)
{
    QStringList words;
    for (const SearchHighlightRange &range : searchHighlightRanges(text, terms, stem))
        words.append(text.mid(range.start, range.end - range.start));
    return words;
}

} // namespace

class BibleSearchTextTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each expected form begins and ends with a space, even for one word. That lets the first word
    // be found by the same " " + term search as the others.
    void normalForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normal");
        QTest::newRow("plain words") << "In the beginning God created" << " in the beginning god created ";
        // An apostrophe vanishes without parting the word, so this is "lords" and not "lord s".
        // The colon of 3:16 in a later row does part it.
        QTest::newRow("curly apostrophe") << QString::fromUtf8("Lord\u2019s house") << " lords house ";
        // Text without a word gives the same single space as empty text, not two spaces side by
        // side.
        QTest::newRow("punctuation only") << QString::fromUtf8("\u201C\u2014(\u00B6)\u2014\u201D") << " ";
        // The superscript two counts as part of its word and is not turned into a plain 2.
        QTest::newRow("numbers of every kind") << QString::fromUtf8("x\u00B2 3:16") << QString::fromUtf8(" x\u00B2 3 16 ");
        QTest::newRow("accents") << QString::fromUtf8("Cr\u00E8me br\u00FBl\u00E9e") << " creme brulee ";
        // One letter may become two, so the form can be longer than the text. Offsets in it
        // therefore cannot be used as offsets in the original.
        QTest::newRow("ligatures and macrons") << QString::fromUtf8("\u00C6sir \u0153uvre k\u014Dan") << " aesir oeuvre koan ";
        QTest::newRow("combining marks") << QString::fromUtf8("nai\u0308ve") << " naive ";
        // The apostrophe alone folds to nothing and must not leave an empty word, which would show
        // as a double space.
        QTest::newRow("lone apostrophe") << "rock ' roll" << " rock roll ";
        QTest::newRow("letters outside the table stay") << QString::fromUtf8("Stra\u00DFe \u0142\u00F3d\u017A")
                                                        << QString::fromUtf8(" stra\u00DFe \u0142od\u017A ");
        // Capitals, breathings, accents and the iota subscript all go, leaving bare small letters.
        QTest::newRow("greek through the ancient normaliser")
            << QString::fromUtf8("\u1F18\u03BD \u1F00\u03C1\u03C7\u1FC7") << QString::fromUtf8(" \u03B5\u03BD \u03B1\u03C1\u03C7\u03B7 ");
        // Vowel points and the dots in the letters are dropped, and the six consonants remain.
        QTest::newRow("pointed hebrew") << QString::fromUtf8("\u05D1\u05BC\u05B0\u05E8\u05B5\u05D0\u05E9\u05B4\u05C1\u05D9\u05EA")
                                        << QString::fromUtf8(" \u05D1\u05E8\u05D0\u05E9\u05D9\u05EA ");
        // U+10400 takes two QChars. It must be read as one letter to be lowered to U+10428, and
        // neither half may split the word.
        QTest::newRow("letter beyond the basic plane") << QString::fromUtf8("a\U00010400b") << QString::fromUtf8(" a\U00010428b ");
        QTest::newRow("empty") << "" << " ";
    }

    void normalForm()
    {
        QFETCH(QString, text);
        QFETCH(QString, normal);
        QCOMPARE(normalizeForSearch(text), normal);
    }

    void foldSendsAncientWordsToTheirNormaliser()
    {
        // Greek with breathing and accent: the Latin rules would keep the marks' base letters as they are.
        QCOMPARE(foldSearchWord(QString::fromUtf8("\u1F08\u03B2\u03C1\u03B1\u03AC\u03BC")),
                 QString::fromUtf8("\u03B1\u03B2\u03C1\u03B1\u03B1\u03BC"));
        // A word of nothing but apostrophes and combining marks folds to an empty string. Callers
        // can tell by this that it is no word, as the highlight test below does.
        QCOMPARE(foldSearchWord(QString::fromUtf8("\u2019\u0301'")), QString());
    }

    void stems_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("stem");
        // A stem need not be a word; what matters is that related forms meet, as "loved" and
        // "love" do. "agreed" first becomes "agree" and then loses its last e, while "feed" stays,
        // because too little stands before its "eed". "hopping" drops the doubled p, whereas
        // "hoping" gets its e back.
        const char *table[][2] = {{"caresses", "caress"},  {"ponies", "poni"},      {"agreed", "agre"},
                                  {"feed", "feed"},        {"hopping", "hop"},      {"hoping", "hope"},
                                  {"filing", "file"},      {"happy", "happi"},      {"sky", "sky"},
                                  {"relational", "relat"}, {"electrical", "electr"}, {"adjustment", "adjust"},
                                  {"controll", "control"}, {"generalizations", "gener"}, {"is", "is"},
                                  {"love", "love"},        {"loved", "love"},       {"running", "run"},
                                  {"runs", "run"},         {"conditional", "condit"}, {"adoption", "adopt"},
                                  {"rational", "ration"},  {"digitizer", "digit"},  {"hopefulness", "hope"},
                                  {"formative", "form"},   {"callousness", "callous"}, {"fly", "fly"}};
        for (const auto &row : table)
            QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
    }

    void stems()
    {
        QFETCH(QString, word);
        QFETCH(QString, stem);
        QCOMPARE(porterStem(word), stem);
    }

    void highlightsWordsByTheirStart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("terms");
        QTest::addColumn<bool>("stem");
        QTest::addColumn<QStringList>("words");
        // The term must stand at the start of the word, so "beloved" and "glove" stay unmarked.
        // The whole word is marked, not just the four letters that matched.
        QTest::newRow("prefix, not inside") << "He loved the lovely, beloved glove." << QStringList{"love"} << false
                                            << QStringList{"loved", "lovely"};
        // The term is already in folded form. The words are folded for the comparison, but the
        // range covers them as written, apostrophe included.
        QTest::newRow("apostrophes kept in the range") << QString::fromUtf8("The Lord\u2019s house; the lord's day")
                                                       << QStringList{"lords"} << false
                                                       << QStringList{QString::fromUtf8("Lord\u2019s"), "lord's"};
        QTest::newRow("without the stem flag") << "He runs and running" << QStringList{"running"} << false
                                               << QStringList{"running"};
        // "runs" does not start with "running"; the two meet in the stem "run". The row above
        // shows the same text without that step.
        QTest::newRow("with the stem flag") << "He runs and running" << QStringList{"running"} << true
                                            << QStringList{"runs", "running"};
        QTest::newRow("accents folded") << QString::fromUtf8("Cr\u00E8me fra\u00EEche") << QStringList{"creme"} << false
                                        << QStringList{QString::fromUtf8("Cr\u00E8me")};
        QTest::newRow("no terms") << "Love never faileth" << QStringList{} << false << QStringList{};
        // An empty term matches the start of any word, so both letters are marked. The apostrophe
        // folds to nothing and does not count as a word.
        QTest::newRow("a lone apostrophe is never marked") << "a ' b" << QStringList{""} << false
                                                           << QStringList{"a", "b"};
    }

    void highlightsWordsByTheirStart()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, terms);
        QFETCH(bool, stem);
        QFETCH(QStringList, words);
        QCOMPARE(highlightedWords(text, terms, stem), words);
    }

    // The ranges cover exactly the words at whose start a needle (" " + term)
    // sits in the verse's normal form.
    void highlightsAgreeWithTheNormalForm()
    {
        // The tail adds curly quotes, a dash, a superscript, a lone apostrophe and a lone accent,
        // so that words which fold to nothing occur in the text.
        const QString verse = QString::fromUtf8(
            "For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him "
            "should not perish, but have everlasting life. \u201CGod\u2019s love\u201D\u2014x\u00B2 ' \u0301");
        const QStringList terms{"god", "lo", "s"};
        const QString normal = normalizeForSearch(verse);
        // The number of spaces before a match is the index of its word. In " for god so" the
        // needle " god" sits at 4 with one space before it, so it names word 1. A set is used
        // because two terms may match the same word.
        QSet<int> matchedWords;
        for (const QString &term : terms)
            for (qsizetype at = normal.indexOf(QLatin1Char(' ') + term); at >= 0;
                 at = normal.indexOf(QLatin1Char(' ') + term, at + 1))
                matchedWords.insert(int(QStringView(normal).left(at).count(QLatin1Char(' '))));
        // Pieces that fold to nothing are left out, since they take no place in the normal form
        // either. Counting them would shift the later indexes and pair matches with the wrong
        // words.
        QList<SearchHighlightRange> words;
        forEachSearchWord(verse, [&](qsizetype start, qsizetype end) {
            if (!foldSearchWord(QStringView(verse).mid(start, end - start)).isEmpty())
                words.append({start, end});
        });
        QList<SearchHighlightRange> expected;
        for (int i = 0; i < words.size(); ++i)
            if (matchedWords.contains(i))
                expected.append(words[i]);
        QCOMPARE(searchHighlightRanges(verse, terms, false), expected);
        // The words are also written out, because the comparison above would still pass if both
        // sides shared a mistake. "his" is absent: its s is not at the start.
        QCOMPARE(highlightedWords(verse, terms, false),
                 (QStringList{"God", "so", "loved", "Son", "should", QString::fromUtf8("God\u2019s"), "love"}));
    }

    void parsesQueries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<bool>("quoted");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("unquoted");
        QTest::addColumn<QString>("online");
        // The phrase is optional, so this text stands for its absence in the table and is put in
        // by value_or when comparing.
        const QString none = QStringLiteral("<none>");
        // The key joins the folded words and the phrase puts a space before them, while the
        // unquoted and online texts keep the typed spelling.
        QTest::newRow("apostrophe") << QString::fromUtf8("God\u2019s love") << QStringList{"gods", "love"} << false
                                    << "gods love" << " gods love" << QString::fromUtf8("God\u2019s love")
                                    << QString::fromUtf8("God\u2019s love");
        // The "q:" prefix keeps a quoted search apart from the same words typed without quotes,
        // which would otherwise have an equal key.
        QTest::newRow("curly quotes") << QString::fromUtf8("\u201Cstrait gate\u201D") << QStringList{"strait", "gate"}
                                      << true << "q:strait gate" << " strait gate" << "strait gate" << "strait gate";
        // A single word has no phrase, even in quotes, and its online text ends in a star.
        QTest::newRow("quoted single word") << "\"love\"" << QStringList{"love"} << true << "q:love" << none << "love"
                                            << "love*";
        // The blanks around the word go but its capital stays in the unquoted text. Online, the
        // word is replaced by its stem "love" and a star.
        QTest::newRow("single word stemmed online") << "  Loving " << QStringList{"loving"} << false << "loving" << none
                                                    << "Loving" << "love*";
        // Quotes around nothing do not count as quoted, so the key is empty and not "q:".
        QTest::newRow("two quotes only") << "\"\"" << QStringList{} << false << "" << none << "" << "";
        // A straight opening quote may be closed by a curly one.
        QTest::newRow("mixed quote kinds") << QString::fromUtf8("\"grace and peace\u201D") << QStringList{"grace", "and", "peace"}
                                           << true << "q:grace and peace" << " grace and peace" << "grace and peace"
                                           << "grace and peace";
        QTest::newRow("blanks") << "   " << QStringList{} << false << "" << none << "" << "";
        // The second word has to stay, or the phrase " love love" could not be formed.
        QTest::newRow("duplicates kept") << "love love" << QStringList{"love", "love"} << false << "love love"
                                         << " love love" << "love love" << "love love";
    }

    void parsesQueries()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QFETCH(bool, quoted);
        QFETCH(QString, key);
        QFETCH(QString, phrase);
        QFETCH(QString, unquoted);
        QFETCH(QString, online);
        const BibleSearchQuery query = BibleSearchQuery::parse(text);
        QCOMPARE(query.words, words);
        QCOMPARE(query.isEmpty(), words.isEmpty());
        QCOMPARE(query.quoted, quoted);
        QCOMPARE(query.key(), key);
        QCOMPARE(query.phrase().value_or(QStringLiteral("<none>")), phrase);
        QCOMPARE(query.unquoted(), unquoted);
        // The online text is compared only when there are words, so its column in the rows without
        // words is not read.
        if (!words.isEmpty())
            QCOMPARE(query.onlineText(), online);
    }

    void hostileTextIsCutInLinearTime_data()
    {
        QTest::addColumn<QString>("text");
        for (const HostileQuery &hostile : hostileSearchQueries())
            QTest::newRow(hostile.name) << hostile.text;
    }

    void hostileTextIsCutInLinearTime()
    {
        QFETCH(QString, text);
        const BibleSearchQuery query = BibleSearchQuery::parse(text);
        const QString normal = normalizeForSearch(text);
        // The lone space that stands for no words passes too, as it is both the first and the last
        // character.
        QVERIFY(normal.startsWith(QLatin1Char(' ')) && normal.endsWith(QLatin1Char(' ')));
        // Two spaces in a row would be an empty word, and would upset the counting of words by
        // their spaces.
        QVERIFY(!normal.contains(QStringLiteral("  ")));
        for (const QString &word : query.words)
            QVERIFY(!word.isEmpty() && !word.contains(QLatin1Char(' ')));
        const auto ranges = searchHighlightRanges(text, query.words, true);
        // Ranges must be non-empty, lie inside the text, and come in order without overlap, so
        // that text can be cut at them from left to right. The test for i == 0 comes first and
        // keeps the look back from reading before the list.
        for (qsizetype i = 0; i < ranges.size(); ++i) {
            QVERIFY(ranges[i].start < ranges[i].end && ranges[i].end <= text.size());
            QVERIFY(i == 0 || ranges[i - 1].end <= ranges[i].start);
        }

        // The long text is made from the row's own text before the clock starts, so building it is
        // not timed. Parsing, normal form and highlighting share one limit; a step whose cost grew
        // with the square of the length would be likely to pass it.
        const QString longText = hostileTextOfLength(text, kLongHostileText);
        QElapsedTimer clock;
        clock.start();
        const BibleSearchQuery longQuery = BibleSearchQuery::parse(longText);
        QVERIFY(!normalizeForSearch(longText).isEmpty());
        (void)searchHighlightRanges(longText, longQuery.words, true);
        QVERIFY2(clock.elapsed() < kLongHostileTextMs, qPrintable(QString::number(clock.elapsed())));
    }
};

LECTORIO_TEST(BibleSearchTextTest)
#include "bible_search_text_test.moc"
