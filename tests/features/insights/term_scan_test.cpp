// The book term scan, the frequency series and seeds, and the top-terms
// ranking, from hand-made tagged verses and from an installed tagged book.

#include "services/insights/book_term_scan.h"
#include "features/insights/application/term_frequency.h"
#include "features/insights/application/top_terms.h"
#include "services/lexicon/index/lexeme_index.h"
#include "services/lexicon/index/lexicon_finder_index.h"
#include "services/lexicon/index/lexeme_token.h"
#include "models/lexicon/lexicon_entry_record.h"
#include "services/asset_packs/asset_pack_changes.h"
#include "services/insights/book_insights_index.h"
#include "support/fixture_assets.h"
#include "support/lexicon_test_helpers.h"
#include "support/run_task.h"
#include "support/temp_data_dir.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Checks the path from tagged words to the charts and lists built on them: tokens are counted into
// a BookTermScan, which TermFrequencyService turns into series and TopTermsService into ranked
// terms. Most tests build their scan in memory with termVerse and termScanOf, so each count can be
// worked out by hand. The others write JSON packs to a temporary data folder and run the real
// loading tasks. Loaded scans and lexicon data are kept between calls, so those tests reset the
// caches before they write their packs and again when they are done.
LexemeToken termToken(QString strong, QString morph = QStringLiteral("N-NSM"), QString gloss = {},
                      QString form = QStringLiteral("λόγος"), QString translit = QStringLiteral("lo.gos"))
{
    return {.form = std::move(form), .strong = std::move(strong), .morph = std::move(morph), .gloss = std::move(gloss),
            .translit = std::move(translit)};
}

BookTermScan termScanOf(const QList<LexemeVerse> &verses, QString source = QStringLiteral("TAGNT"))
{
    QList<BookTermScan::Verse> views;
    // The views hold the address of each verse's token list, so the loop must go by reference; a
    // copy would be gone before build reads it. Callers often pass a temporary list, so the
    // finished scan must not point into the verses.
    for (const LexemeVerse &verse : verses)
        views.push_back({verse.chapter, verse.verse, &verse.tokens});
    return BookTermScan::build(std::move(source), views);
}

// A verse of `words` tokens: the keys given, then keyless fillers.
LexemeVerse termVerse(int chapter, int verse, const QStringList &keys, int words = 0)
{
    LexemeVerse made{.chapter = chapter, .verse = verse, .tokens = {}};
    for (const QString &key : keys)
        made.tokens.push_back(termToken(key));
    // `words` is the total for the verse, not a number to add: three keys with words = 4 get one
    // filler, and the default 0 adds none. Fillers raise the word count, and with it the base of a
    // rate, without making a term.
    while (made.tokens.size() < words)
        made.tokens.push_back(termToken(QString(), QStringLiteral("T-NSM")));
    return made;
}

// Laid out as chapter, verse, then one array per word: form, key, morphology, gloss,
// transliteration. G3056 stands twice in 1:1 and once in 1:2, and its transliterations differ so
// that a test can tell which occurrence was used.
const QByteArray kTaggedJohn = R"({"1": {"1": [["Ἐν", "G1722", "PREP", "in", "en"], ["λόγος", "G3056", "N-NSM", "word", "lo.gos"],
  ["λόγος", "G3056", "N-NSM", "word", "logos"]], "2": [["λόγῳ", "G3056", "N-DSM", "to word", "logō"]]},
  "3": {"16": [["ἠγάπησεν", "G0025", "V-AAI-3S", "loved", "ē.ga.pē.sen"], ["κόσμον", "G2889", "N-ASM", "world", "kosmon"]]}})";

// A tagged chapter 1 of 60 words: each (key, morphology, times), then keyless fillers.
QByteArray taggedChapterOne(const QList<std::tuple<QString, QString, int>> &words)
{
    QStringList tokens;
    for (const auto &[key, morphology, times] : words)
        for (int i = 0; i < times; ++i)
            tokens << QStringLiteral(R"(["w", "%1", "%2"])").arg(key, morphology);
    // A filler has a form and no key. Padding to 60 words fixes the base of the rates: a key given
    // 6 times comes to 100 per thousand words.
    while (tokens.size() < 60)
        tokens << QStringLiteral(R"(["w"])");
    return QStringLiteral(R"({"1": {"1": [%1]}})").arg(tokens.join(',')).toUtf8();
}

// The lexeme index as one translation's English tags count it: they miss most of
// "to be" in both testaments.
const QByteArray kEnglishTagIndex = R"({"corpora": {
  "TAHOT": {"totalWords": 227561, "lemmas": {"H1961": {"n": 76, "v": 72}, "H3605": {"n": 24, "v": 22},
                                             "H7549": {"n": 17, "v": 15}}},
  "TAGNT": {"totalWords": 122068, "lemmas": {"G1510": {"n": 50, "v": 48}, "G3056": {"n": 339, "v": 313},
                                             "G2316": {"n": 1359, "v": 1171}, "G3588": {"n": 1132, "v": 920},
                                             "G2532": {"n": 9088, "v": 5150}}}}})";

// The tagged text's own counts, as its pack carries them.
const QByteArray kTaggedCanonCounts = R"({
  "TAHOT": {"words": 305507, "lemmas": {"H1961": 3561, "H3605": 5413, "H7549": 17}},
  "TAGNT": {"words": 137779, "lemmas": {"G1510": 2462, "G3056": 330, "G2316": 1317, "G3588": 19867, "G2532": 9161}}})";

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot with a matching _data slot once
// per row. Since the class sits in a .cpp file, its moc output has to be included at the end.
class TermScanTest final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test and each data row, so a scan loaded by one cannot answer
    // for another, even when a check has failed midway.
    void cleanup() { BookTermScan::resetForTesting(); }

    void countsKeysByChapterAndVerse()
    {
        QList<LexemeVerse> verses{termVerse(1, 1, {"G3056", "G3056"}), termVerse(1, 2, {"G3056"}),
                                  termVerse(1, 3, {}, 4), termVerse(3, 16, {"G0025"}, 3)};
        verses[2].tokens[0].strong.clear();
        const BookTermScan scan = termScanOf(verses);
        QCOMPARE(scan.terms().size(), 2);
        const TermScan *word = scan.term("G3056");
        QVERIFY(word);
        QCOMPARE(word->byChapter.at(1), 3);
        QCOMPARE(word->byVerse.at(1).at(1), 2);
        QCOMPARE(word->byVerse.at(1).at(2), 1);
        // The keyless verse counts as words but makes no term.
        QCOMPARE(scan.wordsByVerse().at(1).at(3), 4);
        // Keyless words count here: two in verse 1, one in verse 2 and the four fillers of verse
        // 3.
        QCOMPARE(scan.wordsIn(1), 2 + 1 + 4);
        QCOMPARE(scan.totalWords(), 7 + 3);
        QCOMPARE(scan.chapters(), (QList<int>{1, 3}));
        QCOMPARE(scan.versesIn(1), (QList<int>{1, 2, 3}));
        // A chapter with no verses in the scan gives an empty list and zero words, so callers can
        // ask about it without checking first.
        QCOMPARE(scan.versesIn(2), QList<int>());
        QCOMPARE(scan.wordsIn(2), 0);
        QVERIFY(!scan.isEmpty());
        // Emptiness is about terms, not words: three keyless words still make an empty scan.
        QVERIFY(termScanOf({termVerse(1, 1, {}, 3)}).isEmpty());
    }

    void oneKeyInTwoVersesOfAChapter()
    {
        const BookTermScan scan = termScanOf({termVerse(2, 4, {"H0430"}), termVerse(2, 7, {"H0430"})});
        const TermScan *god = scan.term("H0430");
        QCOMPARE(god->byChapter.at(2), 2);
        QCOMPARE(god->byVerse.at(2).at(4), 1);
        QCOMPARE(god->byVerse.at(2).at(7), 1);
    }

    void displayFieldsComeFromTheFirstOccurrence()
    {
        // The two verses share a key but differ in gloss, form, morphology and transliteration, so
        // the expected values show which one was kept. A later occurrence adds to the counts and
        // leaves the display fields alone.
        LexemeVerse first = termVerse(1, 1, {});
        first.tokens.push_back(termToken("H0430", "HNcmpa", "[the] God", "אֱלֹהִ֑ים", "e.lo.him"));
        LexemeVerse later = termVerse(1, 2, {});
        later.tokens.push_back(termToken("H0430", "HNcmpc", "gods", "אֱלֹהֵי", "e.lo.hei"));
        const BookTermScan scan = termScanOf({first, later}, "TAHOT");
        const TermScan *god = scan.term("H0430");
        QVERIFY(god);
        // The scan stores the cleaned texts: "[the] God" has lost its insertion here, and
        // "e.lo.him" its dots on the next line.
        QCOMPARE(god->gloss, QStringLiteral("God"));
        QCOMPARE(god->transliteration, QStringLiteral("elohim"));
        QCOMPARE(god->morphology, QStringLiteral("HNcmpa"));
        QCOMPARE(god->form, lexemeDisplayForm(u"אֱלֹהִ֑ים"));
    }

    void glossesKeepTheirMeaningfulWord_data()
    {
        QTest::addColumn<QString>("gloss");
        QTest::addColumn<QString>("clean");
        // A slash separates the pieces of a compound word, and the last piece carries the meaning.
        QTest::newRow("last piece") << "in/ beginning" << "beginning";
        QTest::newRow("bracketed insertion") << "[the] God" << "God";
        QTest::newRow("function word in any case") << "He said" << "said";
        // One leading function word is dropped, not a run of them: "of" goes and "the" stays.
        QTest::newRow("only one function word") << "of the house" << "the house";
        // A function word is dropped only with a space after it, so a gloss that is nothing but
        // "it" is not emptied.
        QTest::newRow("no space after it") << "it" << "it";
        QTest::newRow("only a marker") << "<x>" << "";
        // The last piece is only a marker and cleans to nothing, so the piece before it is used:
        // "to go" loses "to" and leaves "go".
        QTest::newRow("marker falls back") << "to go/<x>" << "go";
        QTest::newRow("empty") << "" << "";
    }
    void glossesKeepTheirMeaningfulWord()
    {
        QFETCH(QString, gloss);
        QFETCH(QString, clean);
        QCOMPARE(cleanTermGloss(gloss), clean);
    }

    void transliterationsLoseTheirDots()
    {
        QCOMPARE(cleanTermTransliteration("be./re.shit"), QStringLiteral("reshit"));
        QCOMPARE(cleanTermTransliteration("the.os"), QStringLiteral("theos"));
        QCOMPARE(cleanTermTransliteration(""), QString());
    }

    void contentWordsAreNounsVerbsAndAdjectives_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("content");
        // In a code with a slash the part after it decides: HC/Vqw3ms passes as a verb although HC
        // alone fails below.
        for (const char *code : {"HNcmsa", "HC/Vqw3ms", "HR/Ncfsa", "N-NSF", "V-AAI-3S", "A-NSM", "AC/Ncmsa", "Hc/Ncmsa"})
            QTest::newRow(code) << QString::fromLatin1(code) << true;
        // The first letter is not enough to go by: ADV begins like the adjective A-NSM and is
        // still no content word. A bare H and an empty code must give false as well.
        for (const char *code : {"HC", "HD", "ADV", "T-NSM", "CONJ", "P-1NS", "H", "", "Hc"})
            QTest::newRow(*code ? code : "empty") << QString::fromLatin1(code) << false;
    }
    void contentWordsAreNounsVerbsAndAdjectives()
    {
        QFETCH(QString, code);
        QFETCH(bool, content);
        QCOMPARE(isContentMorphology(code), content);
    }

    void sourcesFollowTheTestament()
    {
        QCOMPARE(BookTermScan::sourceFor("genesis"), QStringLiteral("TAHOT"));
        QCOMPARE(BookTermScan::sourceFor("john"), QStringLiteral("TAGNT"));
        // A book outside both testaments still gets a source name, so the name does not prove that
        // tagged text exists. hasCorpus answers that, and says no for the same book below.
        QCOMPARE(BookTermScan::sourceFor("tobit"), QStringLiteral("TAGNT"));
        QVERIFY(BookTermScan::hasCorpus("genesis"));
        QVERIFY(!BookTermScan::hasCorpus("tobit"));
    }

    void aMissingBookIsReadAgainOnceInstalled()
    {
        resetLexiconCaches();
        TempDataDir data;
        FixtureAssets assets;
        // Nothing is installed yet, and the load must end with an empty scan instead of failing.
        // That empty result must not be kept for good, or the book would stay blank after its pack
        // arrives.
        const BookTermScan missing = runToEnd(BookTermScan::load("john"));
        QVERIFY(missing.isEmpty());
        QCOMPARE(missing.totalWords(), 0);
        QVERIFY(missing.chapters().isEmpty());

        // The pack is written first and the change announced after it, so whatever reacts to the
        // announcement already finds the file.
        assets.write("tagged_text/TAGNT_john.json", kTaggedJohn);
        AssetPackChanges::instance().notifyListeners();
        const BookTermScan installed = runToEnd(BookTermScan::load("john"));
        QCOMPARE(installed.source(), QStringLiteral("TAGNT"));
        QCOMPARE(installed.chapters(), (QList<int>{1, 3}));
        QCOMPARE(installed.term("G3056")->byChapter.at(1), 3);
        // Taken from the first occurrence, "lo.gos", with its dot removed; the one in verse 2
        // would have given "logō".
        QCOMPARE(installed.term("G3056")->transliteration, QStringLiteral("logos"));
        QCOMPARE(installed.term("G1722")->gloss, QStringLiteral("in"));
        // A full scan is kept: the same book is not read again.
        assets.write("tagged_text/TAGNT_john.json", "{}");
        // The file now holds an empty object and no change was announced, so reading it again
        // would give no terms. An equal number of terms shows that the kept scan answered.
        QCOMPARE(runToEnd(BookTermScan::load("john")).terms().size(), installed.terms().size());
        resetLexiconCaches();
    }

    void rateSeriesPerThousandWordsOfTheVerse()
    {
        const BookTermScan scan = termScanOf({termVerse(3, 1, {"G0026"}, 20), termVerse(3, 2, {}, 10)});
        // A scope with a chapter gives one point per verse; without one, as in the next test, it
        // gives one per chapter.
        const FrequencySeries rate = TermFrequencyService::compute(InsightsMeasure::rate, InsightsScope("john", 3),
                                                                   FrequencySeed::ofLemma("G0026", "love"), scan, nullptr);
        QCOMPARE(rate.labels, (QList<int>{1, 2}));
        // One occurrence in a verse of 20 words is 1 / 20 × 1000 = 50. The second verse has words
        // but no match, so it stays in the series as 0.
        QCOMPARE(rate.values, (QList<double>{50, 0}));
        QCOMPARE(rate.max(), 50.0);
    }

    void bookSeriesCountPerChapterAndAMissingLemmaIsFlat()
    {
        // Chapter 3 is left out on purpose: the labels follow the chapters in the scan and do not
        // fill the gap.
        const BookTermScan scan = termScanOf({termVerse(1, 1, {"G0026", "G0026"}, 4), termVerse(2, 1, {}, 4),
                                              termVerse(4, 1, {"G0026"}, 2)});
        const InsightsScope book("john");
        const FrequencySeries count =
            TermFrequencyService::compute(InsightsMeasure::count, book, FrequencySeed::ofLemma("G0026", ""), scan, nullptr);
        QCOMPARE(count.labels, (QList<int>{1, 2, 4}));
        QCOMPARE(count.values, (QList<double>{2, 0, 1}));
        const FrequencySeries rate =
            TermFrequencyService::compute(InsightsMeasure::rate, book, FrequencySeed::ofLemma("G0026", ""), scan, nullptr);
        // Chapter 4 has one occurrence in 2 words and chapter 1 has two in 4, so both come to 500
        // per thousand though their counts differ.
        QCOMPARE(rate.values, (QList<double>{500, 0, 500}));
        const FrequencySeries absent =
            TermFrequencyService::compute(InsightsMeasure::count, book, FrequencySeed::ofLemma("G9999", ""), scan, nullptr);
        QCOMPARE(absent.values, (QList<double>{0, 0, 0}));
        // A series counts as empty when all its values are zero, even though its three labels are
        // there.
        QVERIFY(absent.isEmpty());
        // The scan has no chapter 9, so there are no verses to label and both lists come back
        // empty, unlike the flat line of an absent lemma.
        const FrequencySeries none = TermFrequencyService::compute(InsightsMeasure::count, InsightsScope("john", 9),
                                                                   FrequencySeed::ofLemma("G0026", ""), scan, nullptr);
        QVERIFY(none.labels.isEmpty());
        QVERIFY(none.values.isEmpty());
    }

    void topicSeedsCountVersesNotLinks()
    {
        // Topics come from the index, but the labels still come from the scan, so it needs a word
        // in each verse that is to appear.
        const BookTermScan scan = termScanOf({termVerse(1, 1, {"G1"}), termVerse(1, 2, {"G1"}), termVerse(2, 1, {"G1"})});
        BookInsightsIndex index;
        // Verse 1:1 links to grace twice and must count once. Chapter 1 therefore gives 2, for
        // verses 1 and 2, where counting links would give 3.
        index.topics[1][1] = {{"grace", "c"}, {"grace", "r"}};
        index.topics[1][2] = {{"grace", "c"}, {"faith", "c"}};
        index.topics[2][1] = {{"faith", "c"}};
        const FrequencySeed grace = FrequencySeed::ofTopic("grace", "Grace");
        // The prefix keeps a topic's key apart from a lemma's, as both kinds of seed are told
        // apart by key alone.
        QCOMPARE(grace.key(), QStringLiteral("topic:grace"));
        QCOMPARE(TermFrequencyService::compute(InsightsMeasure::count, InsightsScope("john"), grace, scan, &index).values,
                 (QList<double>{2, 0}));
        QCOMPARE(TermFrequencyService::compute(InsightsMeasure::count, InsightsScope("john", 1), grace, scan, &index).values,
                 (QList<double>{1, 1}));
    }

    void seedsAreEqualByKeyAndTheFocusStandsFirstOnce()
    {
        const FrequencySeed love = FrequencySeed::ofLemma("G0026", "love");
        QVERIFY(love == FrequencySeed::ofLemma("G0026", "other label"));
        // Equal seeds must hash alike, so the label has to stay out of the hash just as it stays
        // out of the comparison.
        QCOMPARE(qHash(love), qHash(FrequencySeed::ofLemma("G0026", "x")));
        const QList<FrequencySeed> defaults{FrequencySeed::ofLemma("G1", "a"), love, FrequencySeed::ofLemma("G2", "b")};
        // The focus has the key of the second default, so that one is dropped and three seeds
        // remain, not four. The focus keeps its own label, "agape", and the other defaults keep
        // their order behind it.
        const QList<FrequencySeed> seeds = SeriesSelection::seeds(FrequencySeed::ofLemma("G0026", "agape"), defaults);
        QCOMPARE(seeds.size(), 3);
        QCOMPARE(seeds[0].label, QStringLiteral("agape"));
        QCOMPARE(seeds[1].key(), QStringLiteral("G1"));
        QCOMPARE(seeds[2].key(), QStringLiteral("G2"));
        QCOMPARE(SeriesSelection::seeds(std::nullopt, defaults).size(), 3);
    }

    void selectionTogglesKeepOneAndDropTheOldest()
    {
        // Switching off the last key leaves it selected, so a toggle cannot empty the chart.
        QCOMPARE(SeriesSelection::toggle({"a"}, "a", 7), QStringList{"a"});
        QCOMPARE(SeriesSelection::toggle({"a", "b"}, "a", 7), QStringList{"b"});
        QCOMPARE(SeriesSelection::toggle({"a", "b"}, "c", 7), (QStringList{"a", "b", "c"}));
        // The limit is 2 and both places are taken, so the oldest key, "a", makes room for "c".
        QCOMPARE(SeriesSelection::toggle({"a", "b"}, "c", 2), (QStringList{"b", "c"}));
        // The result follows the order of the second list, not the order in which the keys were
        // selected.
        QCOMPARE(SeriesSelection::prune({"a", "c"}, {"c", "b", "a"}), (QStringList{"c", "a"}));
    }

    void topTermsNeedEnoughOccurrencesAndAboveCanonRates()
    {
        // Book: 100 words. "G1" 6×, "G2" 2× (too few for a book), "G3" 4× but common in the canon,
        // "G4" 5× without a canon record, "G5" an article 9×.
        QList<LexemeVerse> verses;
        verses.push_back(termVerse(1, 1, {"G1", "G1", "G1", "G2", "G2", "G3", "G3", "G4", "G4", "G4"}, 50));
        verses.push_back(termVerse(2, 1, {"G1", "G1", "G1", "G3", "G3", "G4", "G4"}, 50));
        // These replace fillers 20 to 28 of the second verse, past its seven keys, so the book
        // stays at 100 words. The article is the most frequent key here and must still be left
        // out, as its morphology is no content word.
        for (int i = 0; i < 9; ++i)
            verses[1].tokens[20 + i] = termToken("G5", "T-NSM");
        const BookTermScan scan = termScanOf(verses);
        LexemeCorpus corpus;
        corpus.totalWords = 10000;
        corpus.lemmas.insert("G1", {.strong = "G1", .count = 10});
        corpus.lemmas.insert("G2", {.strong = "G2", .count = 1});
        // 400 in 10,000 words is 40 per thousand, exactly the rate of 4 in this book's 100. An
        // equal rate is not above the canon's, so G3 is not distinctive.
        corpus.lemmas.insert("G3", {.strong = "G3", .count = 400});
        corpus.lemmas.insert("G5", {.strong = "G5", .count = 10});
        const auto keys = [](const QList<RankedTerm> &ranked) {
            QStringList keys;
            // A RankedTerm points at its TermScan and does not hold one, so the scan must outlive
            // the ranked list.
            for (const RankedTerm &term : ranked)
                keys << term.term->strong;
            return keys;
        };
        const CanonCounts canon = CanonCounts::of(corpus);
        const InsightsScope book("john");
        QCOMPARE(keys(TopTermsService::candidates(InsightsRank::distinctive, book, scan, &canon)), QStringList{"G1"});
        // The frequent ranking goes by count: 6, 5, 4. G4 appears here because this ranking needs
        // no canon record, while G2 with 2 is still below the minimum for a book.
        QCOMPARE(keys(TopTermsService::candidates(InsightsRank::frequent, book, scan, &canon)),
                 (QStringList{"G1", "G4", "G3"}));
        // In a chapter two occurrences are enough.
        QCOMPARE(keys(TopTermsService::candidates(InsightsRank::distinctive, InsightsScope("john", 1), scan, &canon)),
                 (QStringList{"G2", "G1"}));
        // Without canon counts there is nothing to compare with, so the distinctive ranking is
        // empty and does not fall back to frequency.
        QVERIFY(TopTermsService::candidates(InsightsRank::distinctive, book, scan, nullptr).isEmpty());

        const QList<RankedTerm> frequent = TopTermsService::candidates(InsightsRank::frequent, book, scan, &canon);
        // Shares are measured against the leading score, so the first term gets 100 and G4 gets 5
        // of 6, about 83.3.
        const double reference = frequent.front().score;
        QCOMPARE(TopTermsService::term(frequent[0], reference, std::nullopt).share, 100.0);
        QCOMPARE(TopTermsService::term(frequent[1], reference, std::nullopt).share, 5.0 / 6.0 * 100);
    }

    // The canon a chapter is scored against is the tagged text's own: the Hebrew
    // Bible's היה and כל are common in it, the expanse rare; in the Greek the article
    // and "and" are no content words and "the word" outranks "to be".
    void distinctiveTermsAreScoredAgainstTheTaggedText_data()
    {
        using Words = QList<std::tuple<QString, QString, int>>;
        QTest::addColumn<QString>("book");
        QTest::addColumn<QByteArray>("chapter");
        QTest::addColumn<bool>("counted");
        QTest::addColumn<QStringList>("ranked");
        // Per thousand words the chapter has H1961 at 100, H3605 at 66.7 and H7549 at 50. The
        // tagged text's own counts give 11.7, 17.7 and 0.06, so the least frequent of the three
        // stands out most.
        const QByteArray genesis = taggedChapterOne(
            Words{{"H1961", "HVqp3ms", 6}, {"H3605", "HNcmsc", 4}, {"H7549", "HNcmsa", 3}});
        // The two most frequent keys, G3588 and G2532, carry an article's and a conjunction's
        // code, so they must be missing from the expected ranking.
        const QByteArray john = taggedChapterOne(Words{{"G3588", "T-NSM", 10},
                                                       {"G2532", "CONJ", 6},
                                                       {"G1510", "V-IAI-3S", 5},
                                                       {"G3056", "N-NSM", 4},
                                                       {"G2316", "N-NSM", 3}});
        QTest::newRow("Genesis 1") << "genesis" << genesis << true << QStringList{"H7549", "H1961", "H3605"};
        // The order is not that of the bare ratio of rates. G2316 has 50 per thousand against 9.6
        // and G1510 has 83.3 against 17.9, so the ratio favours G2316, yet G1510 with its five
        // occurrences ranks before it.
        QTest::newRow("John 1") << "john" << john << true << QStringList{"G3056", "G1510", "G2316"};
        // A pack made by hand carries no counts: the lexeme index stands in.
        QTest::newRow("Genesis 1, no counts") << "genesis" << genesis << false << QStringList{"H1961", "H3605", "H7549"};
    }
    void distinctiveTermsAreScoredAgainstTheTaggedText()
    {
        QFETCH(QString, book);
        QFETCH(QByteArray, chapter);
        QFETCH(bool, counted);
        QFETCH(QStringList, ranked);
        // Two rows load Genesis with the same words but different canon files, so a scan or count
        // kept from the row before would give the wrong order.
        resetLexiconCaches();
        BookTermScan::resetForTesting();
        TempDataDir data;
        FixtureAssets assets;
        assets.write("lexicons/lexeme_index.json", kEnglishTagIndex);
        // The file name joins source and book, such as TAHOT_genesis.json, and the load looks for
        // that name.
        assets.write(QStringLiteral("tagged_text/%1_%2.json").arg(BookTermScan::sourceFor(book), book), chapter);
        // Without this file the canon rate of H1961 falls from 11.7 to 0.33 per thousand, 76 in
        // 227,561 words, and that lifts it from second place to first. The file must be in place
        // before the ranking runs.
        if (counted)
            assets.write("tagged_text/lemma_counts.json", kTaggedCanonCounts);
        const QList<TopTerm> terms =
            runToEnd(TopTermsService::instance().rank(InsightsRank::distinctive, InsightsScope(book, 1), nullptr));
        QStringList keys;
        for (const TopTerm &term : terms)
            keys << term.strong;
        QCOMPARE(keys, ranked);
        resetLexiconCaches();
        BookTermScan::resetForTesting();
    }

    void topTermsPreferTheLexiconAndShortenGlosses()
    {
        // A gloss ends at the first comma, semicolon or opening bracket, and the space before a
        // bracket goes too.
        QCOMPARE(TopTermsService::shortGloss("heaven, sky"), QStringLiteral("heaven"));
        QCOMPARE(TopTermsService::shortGloss("create (a thing)"), QStringLiteral("create"));
        QCOMPARE(TopTermsService::shortGloss("love; charity"), QStringLiteral("love"));
        const QString exactly28 = QString(28, QLatin1Char('a'));
        QCOMPARE(TopTermsService::shortGloss(exactly28), exactly28);
        // The limit is 28 characters with the ellipsis included. With no space to cut at, 27
        // letters are kept.
        QCOMPARE(TopTermsService::shortGloss(QString(29, QLatin1Char('a'))), QString(27, QLatin1Char('a')) + QChar(0x2026));
        // A long gloss is cut between words, never inside one.
        QCOMPARE(TopTermsService::shortGloss("middle voice of a primary verb"), QStringLiteral("middle voice of a primary") + QChar(0x2026));
        // The first 27 characters end exactly with "after", so that word is whole and stays. In
        // the gloss above they end inside "verb", so the cut moves back to the word before.
        QCOMPARE(TopTermsService::shortGloss("a place of punishment after death"), QStringLiteral("a place of punishment after") + QChar(0x2026));

        // The scan's own gloss is empty here, so the English in the result can only come from the
        // lexicon entry.
        TermScan scanned{.strong = "G0026", .form = "ἀγάπη", .gloss = "", .transliteration = "agape", .morphology = "N"};
        scanned.byChapter[1] = 3;
        const RankedTerm ranked{3, 2.0, &scanned};
        LexiconEntryRecord entry;
        // The spaces around the lemma are there to be trimmed.
        entry.lemma = QStringLiteral(" ἀγάπη ");
        entry.transliteration = QStringLiteral("agapē");
        entry.gloss = QStringLiteral("love, affection");
        const TopTerm fromLexicon = TopTermsService::term(ranked, 4.0, entry);
        QCOMPARE(fromLexicon.lemma, QStringLiteral("ἀγάπη"));
        QCOMPARE(fromLexicon.transliteration, QStringLiteral("agapē"));
        QCOMPARE(fromLexicon.gloss, QStringLiteral("love"));
        // The score 2.0 against a reference of 4.0 gives 50.
        QCOMPARE(fromLexicon.share, 50.0);
        // A reference of 0 must give a share of 0 and not a division by zero. With no lexicon
        // entry, lemma and transliteration fall back to the scan's form and spelling.
        const TopTerm bare = TopTermsService::term(ranked, 0.0, std::nullopt);
        QCOMPARE(bare.lemma, QStringLiteral("ἀγάπη"));
        QCOMPARE(bare.transliteration, QStringLiteral("agape"));
        QCOMPARE(bare.share, 0.0);
    }

    // A row names the word once, and in English: one of the headword's spellings (the Hebrew
    // lists them right to left), and
    // the dictionary's gloss, or the KJV's rendering where it has none, when the tagged text carries no gloss.
    void topTermsNameTheWordOnceWithAGloss_data()
    {
        QTest::addColumn<QString>("lemma");
        QTest::addColumn<QString>("transliteration");
        QTest::addColumn<QString>("rendering");
        QTest::addColumn<QString>("dictionary");
        QTest::addColumn<QString>("row");
        // The lemma is the last of the listed spellings, without the stray letter after it, while
        // the transliteration is the first of its list. The row with four spellings follows the
        // same rule.
        QTest::newRow("spellings") << "כּול כּלo"
                                   << "kôl kôl"
                                   << "all"
                                   << "the whole"
                                   << "כּל kôl the whole";
        QTest::newRow("four spellings") << "מארה מאורה מאר מאור"
                                        << "mâ'ôr mâ'ôr me'ôrâh me'ôrâh"
                                        << "light"
                                        << "a luminous body"
                                        << "מאור mâ'ôr a luminous body";
        // With no rendering to turn to, the dictionary's line is used up to its first comma.
        QTest::newRow("no rendering") << "מין" << "mîyn" << "" << "a sort, that is, species" << "מין mîyn a sort";
        QTest::newRow("the dictionary, not the KJV's inflected form") << "רמשׂ"
                                                                      << "râmaώ"
                                                                      << "creepeth"
                                                                      << "to glide swiftly"
                                                                      << "רמשׂ râmaώ to glide swiftly";
        QTest::newRow("the dictionary, not a name in lower case") << "יוסף"
                                                                  << "yôsêph"
                                                                  << "joseph"
                                                                  << "Joseph"
                                                                  << "יוסף yôsêph Joseph";
        QTest::newRow("no gloss: the rendering") << "רקיע"
                                                 << "râqîya‛"
                                                 << "firmament"
                                                 << ""
                                                 << "רקיע râqîya‛ firmament";
        // Neither source has any English, so the gloss is empty and the expected row ends in the
        // space that joins it.
        QTest::newRow("no English") << "רקיע" << "râqîya‛" << "" << "" << "רקיע râqîya‛ ";
        // The dictionary's line an etymology or a note: the KJV's word.
        QTest::newRow("a first clause before i.e.") << "κόσμος" << "kósmos" << "world"
                                                    << "orderly arrangement, i.e. decoration" << "κόσμος kósmos world";
        // The dictionary's line is not empty and still gives way. Cutting at the comma would leave
        // "certainly", one of several senses, so the rendering is preferred.
        QTest::newRow("senses joined by or") << "οὖν" << "oûn" << "therefore" << "certainly, or accordingly"
                                             << "οὖν oûn therefore";
        QTest::newRow("a grammatical note") << "ἔρχομαι" << "érchomai" << "come" << "middle voice of a primary verb"
                                            << "ἔρχομαι érchomai come";
        QTest::newRow("a literal sense") << "προσκυνέω" << "proskynéō" << "worship"
                                         << "to fawn or crouch to, i.e. prostrate oneself in homage"
                                         << "προσκυνέω proskynéō worship";
        QTest::newRow("literally or figuratively") << "ὕδωρ" << "hýdōr" << "water" << "water literally or figuratively"
                                                   << "ὕδωρ hýdōr water";
        QTest::newRow("in the ordinary sense") << "אלהים" << "'ĕlôhîym" << "god" << "gods in the ordinary sense"
                                               << "אלהים 'ĕlôhîym god";
    }
    void topTermsNameTheWordOnceWithAGloss()
    {
        QFETCH(QString, lemma);
        QFETCH(QString, transliteration);
        QFETCH(QString, rendering);
        QFETCH(QString, dictionary);
        QFETCH(QString, row);
        // All rows share this one scanned term. Its gloss and transliteration are empty, so the
        // row shows what the entry and the finder supply.
        TermScan scanned{.strong = "H3605", .form = "כָּל", .gloss = "", .transliteration = "", .morphology = "HNcmsc"};
        const RankedTerm ranked{5, 2.0, &scanned};
        // Only the lemma and transliteration are filled in, so the English has to come from the
        // finder record.
        LexiconEntryRecord entry;
        entry.lemma = lemma;
        entry.transliteration = transliteration;
        FinderLemma finder{.strong = "H3605", .gloss = dictionary};
        // An empty rendering is not inserted at all, so those rows test a missing "kjv" key and
        // not a blank value.
        if (!rendering.isEmpty())
            finder.renderings.insert(QStringLiteral("kjv"), rendering);
        const TopTerm term = TopTermsService::term(ranked, 2.0, entry, &finder);
        QCOMPARE(term.lemma + ' ' + term.transliteration + ' ' + term.gloss, row);
    }
};

LECTORIO_TEST(TermScanTest)
#include "term_scan_test.moc"
