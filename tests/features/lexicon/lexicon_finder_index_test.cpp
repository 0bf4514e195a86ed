/*
 * Checks the index behind the lexicon's search: how its JSON is read, how queries are folded to
 * keys, and what each lookup returns. Most fixtures are built as JSON values, dumped to text and
 * read by parseFinderIndex, so they take the same path as a file's content. Searches in the
 * original languages go from folded query to key to lemma numbers; English searches go through a
 * table per translation. The loading tests depend on order: loadLemmas gives a small index of the
 * named lemmas until load has read the whole one, which both then share.
 */
#include "services/lexicon/index/lexicon_finder_index.h"
#include "services/lexicon/index/lexicon_search_normalize.h"
#include "lexicon_fixtures.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

#include <nlohmann/json.hpp>

using namespace lectorio;
using namespace lectorio::test;

namespace {

using FinderFixture = nlohmann::json;

FinderFixture finderLemmaFixture(const std::string &translit, int count, FinderFixture renderings = FinderFixture::object())
{
    // Each inner pair starts with a string, so nlohmann::json makes an object of the list. The
    // renderings must be an object from translation to word; the parser reads another kind of
    // value as no renderings.
    return {{"l", "λ"}, {"t", translit}, {"n", count}, {"e", std::move(renderings)}};
}

// [[number, count], …]: braces alone would make an object of the pairs.
FinderFixture renderingPairs(const std::vector<std::pair<std::string, int>> &pairs)
{
    // Starting from array() keeps a list without pairs as [] where a default value would be null.
    FinderFixture list = FinderFixture::array();
    for (const auto &[strong, count] : pairs)
        list.push_back(FinderFixture::array({strong, count}));
    return list;
}

// "many" holds 45 numbers; "ag" two, under a run of longer keys whose
// numbers repeat and whose counts order them.
LexiconFinderIndex finderSearchFixture()
{
    // The counts of G1001 to G1045 rise from 1 to 45 while "many" lists them in number order. A
    // search that returns G1001 first thus shows that an exact key keeps its listed order; sorting
    // by count would put G1045 first.
    FinderFixture lemmas = FinderFixture::object();
    FinderFixture many = FinderFixture::array();
    for (int i = 1; i <= 45; ++i) {
        const std::string strong = "G" + std::to_string(1000 + i);
        lemmas[strong] = finderLemmaFixture("many", i);
        many.push_back(strong);
    }
    for (const auto &[strong, count] : std::vector<std::pair<std::string, int>>{
             {"G0001", 5}, {"G0002", 1}, {"G0003", 50}, {"G0004", 20}, {"G0005", 70}})
        lemmas[strong] = finderLemmaFixture("ag", count);
    lemmas["G2000"] = finderLemmaFixture("manyfold", 1);
    // For "ag" the exact key gives G0002 and G0001 as listed, though their counts are 1 and 5. The
    // longer keys then add G0005 (70), G0003 (50) and G0004 (20) by falling count; G0001 under
    // "aga" is already taken and G0099 has no lemma.
    const FinderFixture root = {
        {"lemmas", lemmas},
        {"keys",
         {{"many", many},
          {"manyfold", {"G2000"}},
          {"ag", {"G0002", "G0001"}},
          {"aga", {"G0004", "G0001"}},
          {"agape", {"G0003", "G0099"}},
          {"agb", {"G0005"}},
          {"af", {"G0005"}},
          {"bad", "not an array"}}}};
    return *parseFinderIndex(QString::fromStdString(root.dump()));
}

// Nearly every part holds a value of the wrong kind beside good ones, to show that a bad value
// costs its own entry or field and not the whole index. The tests that read it depend on these
// exact values.
const char *const kLenientFinderIndex = R"({
          "fold": {"á": "a", "x": 3},
          "lemmas": {"G0026": {"l": "ἀγάπη", "t": "agápē", "a": null, "g": "love", "p": "ag-ah-pay", "n": 116.8,
                               "e": {"kjv": "love", "web": "love"}},
                     "G0001": {"n": "many", "e": "not an object"}, "G0002": "not an object"},
          "english": {"kjv": {"love": [["G0026", 86], ["H0157", 2.5], ["G0025"], "x", ["G9999", "many"]],
                              "odd": "not an array"},
                      "web": "not an object"}})";

// Keys are strings and not single QChars because 𝔞 takes two UTF-16 units. Plain Latin letters
// need no entry, as they stand for themselves.
const FinderFoldTable kFold{{QStringLiteral("á"), QStringLiteral("a")}, {QStringLiteral("ē"), QStringLiteral("e")},
                            {QStringLiteral("š"), QStringLiteral("s")}, {QStringLiteral("ḥ"), QStringLiteral("h")},
                            {QStringLiteral("𝔞"), QStringLiteral("a")}};

} // namespace

class LexiconFinderIndexTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void foldsQueries_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("key");
        QTest::newRow("spaces only") << "   " << "";
        QTest::newRow("accents through the fold table") << "Agápē" << "agape";
        QTest::newRow("kh and ch meet on h") << "khesed" << "hesed";
        QTest::newRow("ch") << "chesed" << "hesed";
        // ĕ, ô and î are not in kFold, so they go along with the apostrophe, space, digit and
        // hyphen; l, h, y, m and x are left.
        QTest::newRow("apostrophes and unlisted characters vanish") << "ʼĕlôhîym 7-x" << "lhymx";
        QTest::newRow("a surrogate pair is one character") << "𝔞b" << "ab";
        QTest::newRow("invisible characters are ignored") << "aga\u200Bp\u00ADē" << "agape";
        // Once a query holds Greek letters its Latin ones are dropped, and the final ς becomes σ
        // so that word endings match the keys.
        QTest::newRow("Greek and Latin mixed reads as script") << "λόγος logos" << "λογοσ";
        QTest::newRow("final sigma") << "ΛΌΓΟΣ" << "λογοσ";
        QTest::newRow("Hebrew final mem made medial") << "שָׁלוֹם" << "שלומ";
        QTest::newRow("Hebrew with a zero-width space") << "של\u200Bום" << "שלומ";
    }
    void foldsQueries()
    {
        QFETCH(QString, query);
        QFETCH(QString, key);
        QCOMPARE(LexiconSearchNormalize::query(query, kFold), key);
    }

    void readsScripts()
    {
        // A query counts as English when it has a Latin letter and no Greek or Hebrew one. The G
        // is what makes this pass; the bare digits below do not.
        QVERIFY(LexiconSearchNormalize::looksEnglish(QStringLiteral("G2316")));
        QVERIFY(LexiconSearchNormalize::looksEnglish(QStringLiteral(" Love ")));
        QVERIFY(!LexiconSearchNormalize::looksEnglish(QStringLiteral("λόγος")));
        QVERIFY(!LexiconSearchNormalize::looksEnglish(QStringLiteral("love אהב")));
        QVERIFY(!LexiconSearchNormalize::looksEnglish(QStringLiteral("  ")));
        QVERIFY(!LexiconSearchNormalize::looksEnglish(QStringLiteral("2316")));
        QVERIFY(LexiconSearchNormalize::hasGreek(QStringLiteral("ἀγάπη")));
        QVERIFY(!LexiconSearchNormalize::hasHebrew(QStringLiteral("ἀγάπη")));
        QVERIFY(LexiconSearchNormalize::hasOriginalScript(QStringLiteral("x אב")));
    }

    void searchesOriginalsByKeyThenPrefix()
    {
        const LexiconFinderIndex index = finderSearchFixture();
        // Eight keys were written; "bad" is left out because its value is not an array.
        QCOMPARE(index.keys().size(), 7);

        // An exact key of 45 numbers: its first 40, no prefix match ("manyfold").
        const QList<FinderLemma> many = index.searchOriginal(QStringLiteral("MANY"));
        QCOMPARE(many.size(), 40);
        QCOMPARE(many.front().strong, QStringLiteral("G1001"));
        QCOMPARE(many.back().strong, QStringLiteral("G1040"));

        // Two exact numbers, then the longer keys' numbers by count, each once,
        // one without a lemma left out; "af" sorts before "ag" and is no match.
        QCOMPARE(strongsOf(index.searchOriginal(QStringLiteral("ag"))),
                 QStringList({"G0002", "G0001", "G0005", "G0003", "G0004"}));
        // G0004 and G0001 come from the exact key and G0003 from "agape". G0005 stays out, since
        // "agb" does not begin with "aga".
        QCOMPARE(strongsOf(index.searchOriginal(QStringLiteral("aga"))), QStringList({"G0004", "G0001", "G0003"}));
        // A blank query folds to an empty key, which as a prefix would match every key, so it has
        // to give nothing.
        QVERIFY(index.searchOriginal(QStringLiteral("  ")).isEmpty());
        QVERIFY(index.searchOriginal(QStringLiteral("zz")).isEmpty());
    }

    void readsTheFileLeniently()
    {
        const std::optional<LexiconFinderIndex> index = parseFinderIndex(QString::fromUtf8(kLenientFinderIndex));
        QVERIFY(index);
        QCOMPARE(index->fold.value(QStringLiteral("x")), QStringLiteral("3"));
        QCOMPARE(index->lemmas.size(), 2);
        const FinderLemma *love = index->lemma(QStringLiteral("G0026"));
        QVERIFY(love);
        QCOMPARE(love->altTranslit, QString());
        QCOMPARE(love->count, 116);
        QCOMPARE(love->renderings.value(QStringLiteral("web")), QStringLiteral("love"));
        QCOMPARE(index->lemma(QStringLiteral("G0001"))->count, 0);
        QVERIFY(index->lemma(QStringLiteral("G0001"))->renderings.isEmpty());
        // 2.5 is cut to 2 and the count "many" reads as 0, but both entries stay. ["G0025"] has no
        // count and "x" is no pair, so they are skipped. Numbers need no lemma to be listed here.
        QCOMPARE(index->searchEnglish(QStringLiteral(" LOVE "), QStringLiteral("kjv")),
                 QList<EnglishRendering>({{"G0026", 86}, {"H0157", 2}, {"G9999", 0}}));
        // A translation the index lacks reads the KJV's table.
        QCOMPARE(index->searchEnglish(QStringLiteral("love"), QStringLiteral("asv")).size(), 3);
        QVERIFY(index->englishTable(QStringLiteral("kjv"))->value(QStringLiteral("odd")).isEmpty());
        QCOMPARE(index->englishTranslations(), QStringList{QStringLiteral("kjv")});

        // Text that is not JSON gives no index at all, while JSON of another shape gives an index
        // with nothing in it.
        QVERIFY(!parseFinderIndex(QStringLiteral("{not json")));
        const std::optional<LexiconFinderIndex> array = parseFinderIndex(QStringLiteral("[1, 2]"));
        QVERIFY(array && array->lemmas.isEmpty() && array->keys().isEmpty() && array->englishTranslations().isEmpty() && array->fold.isEmpty());
    }

    void findsRenderingsAndSharedEnglish()
    {
        // For G0026 the KJV word is "love", and its list is filtered in turn: H0157 is Hebrew,
        // G0026 is the lemma asked about, G0027 has a count of just 2 and G0099 has no lemma.
        // G0025 (70), G5368 (13) and G5384 (4) remain. G5384 has no rendering of its own, so it is
        // the word's table that decides and not the other lemmas.
        const FinderFixture root = {
            {"lemmas",
             {{"G0026", finderLemmaFixture("agape", 116, {{"kjv", "love"}, {"web", "affection"}})},
              {"G0025", finderLemmaFixture("agapao", 143, {{"kjv", "love"}})},
              {"G5368", finderLemmaFixture("phileo", 25, {{"kjv", "love"}})},
              {"G0027", finderLemmaFixture("agapetos", 61, {{"kjv", "beloved"}})},
              {"G5384", finderLemmaFixture("philos", 29)},
              {"G0001", finderLemmaFixture("a", 1, {{"kjv", ""}})},
              {"H0157", finderLemmaFixture("ahab", 208, {{"kjv", "love"}})}}},
            {"english",
             {{"kjv", {{"love", renderingPairs({{"H0157", 90}, {"G0025", 70}, {"G0026", 86}, {"G0027", 2}, {"G0099", 9},
                                                {"G5368", 13}, {"G5384", 4}})}}},
              {"web", {{"affection", renderingPairs({{"G0026", 5}})}}}}}};
        const LexiconFinderIndex index = *parseFinderIndex(QString::fromStdString(root.dump()));

        QCOMPARE(index.topRenderingFor(QStringLiteral("G0026"), QStringLiteral("web")), QStringLiteral("affection"));
        // G0025 has no WEB rendering, so its KJV one is used.
        QCOMPARE(index.topRenderingFor(QStringLiteral("G0025"), QStringLiteral("web")), QStringLiteral("love"));
        QCOMPARE(index.topRenderingFor(QStringLiteral("G5384"), QStringLiteral("kjv")), std::nullopt);
        QCOMPARE(index.topRenderingFor(QStringLiteral("G7777"), QStringLiteral("kjv")), std::nullopt);

        // Never itself, never Hebrew, never a rare rendering or a number
        // without a lemma, at most three.
        QCOMPARE(strongsOf(index.sharedEnglishWith(QStringLiteral("G0026"), QStringLiteral("kjv"))),
                 QStringList({"G0025", "G5368", "G5384"}));
        // A Hebrew number gets no list even though Greek lemmas share its "love".
        QCOMPARE(strongsOf(index.sharedEnglishWith(QStringLiteral("H0157"), QStringLiteral("kjv"))), QStringList{});
        // In the WEB agape's rendering is "affection", which nothing else shares.
        QVERIFY(index.sharedEnglishWith(QStringLiteral("G0026"), QStringLiteral("web")).isEmpty());
        QVERIFY(index.sharedEnglishWith(QStringLiteral("G0001"), QStringLiteral("kjv")).isEmpty());
    }


    // Every list naming a number holds the lemma's own string, not a copy.
    void aNumberIsOneStringWhereverItIsNamed()
    {
        const FinderFixture root = {
            {"lemmas", {{"G0026", finderLemmaFixture("agape", 116)}, {"G0025", finderLemmaFixture("agapao", 143)}}},
            {"keys", {{"agape", {"G0026"}}, {"aga", {"G0025", "G0026"}}}},
            {"english",
             {{"kjv", {{"love", renderingPairs({{"G0026", 86}, {"G0025", 70}})}}},
              {"web", {{"love", renderingPairs({{"G0026", 5}})}}}}}};
        const LexiconFinderIndex index = *parseFinderIndex(QString::fromStdString(root.dump()));
        // QString copies share one buffer until one is changed, and constData() does not detach,
        // so equal addresses prove a shared string. Comparing the text alone would also pass for
        // separate copies, which cost memory for each mention of a number.
        const QChar *agape = index.lemma(QStringLiteral("G0026"))->strong.constData();
        QCOMPARE(index.keys().value(QStringLiteral("agape")), QStringList{QStringLiteral("G0026")});
        QCOMPARE(index.keys().value(QStringLiteral("agape")).first().constData(), agape);
        QCOMPARE(index.keys().value(QStringLiteral("aga")).at(1).constData(), agape);
        const QList<EnglishRendering> kjv = index.searchEnglish(QStringLiteral("love"), QStringLiteral("kjv"));
        const QList<EnglishRendering> web = index.searchEnglish(QStringLiteral("love"), QStringLiteral("web"));
        QCOMPARE(kjv.size(), 2);
        QCOMPARE(web.size(), 1);
        for (const EnglishRendering &rendering : kjv + web)
            if (rendering.strong == QStringLiteral("G0026"))
                QCOMPARE(rendering.strong.constData(), agape);
        QCOMPARE(web.first().strong.constData(), agape);
    }
    void loadsOnceAndRereadsAfterAFailure()
    {
        LexiconFixtures fixtures;
        // With no file, load still gives a usable empty index and not a null pointer. That failure
        // is not kept: the next load finds the file without any notification.
        const LexiconFinderIndexPtr missing = runToEnd(LexiconFinderIndex::load());
        QVERIFY(missing->lemmas.isEmpty());
        fixtures.write(QStringLiteral("lexicons/finder_index.json"),
                       R"({"lemmas": {"G0026": {"l": "ἀγάπη", "t": "agápē"}}, "keys": {"agape": ["G0026"]},
                           "fold": {"á": "a", "ē": "e"}})");
        const LexiconFinderIndexPtr read = runToEnd(LexiconFinderIndex::load());
        // The accented query matches because the fold table comes from the file along with the
        // keys.
        QCOMPARE(strongsOf(read->searchOriginal(QStringLiteral("agápē"))), QStringList{"G0026"});
        QCOMPARE(runToEnd(LexiconFinderIndex::load()).get(), read.get());
    }

    void readsTheNamedLemmasAloneUntilASearchLoadsTheIndex()
    {
        LexiconFixtures fixtures;
        // Unlike load, loadLemmas answers with a null pointer when it finds none of the named
        // lemmas, so its callers must check.
        QVERIFY(!runToEnd(LexiconFinderIndex::loadLemmas({QStringLiteral("G0026")})));
        fixtures.write(QStringLiteral("lexicons/finder_index.json"), kLenientFinderIndex);
        const LexiconFinderIndex whole = *parseFinderIndex(QString::fromUtf8(kLenientFinderIndex));

        // G0002 is in the file but is not an object, and G9999 appears just in an English list, so
        // G0026 alone is found.
        const LexiconFinderIndexPtr named =
            runToEnd(LexiconFinderIndex::loadLemmas({QStringLiteral("G0026"), QStringLiteral("G0002"), QStringLiteral("G9999")}));
        QVERIFY(named);
        QCOMPARE(named->lemmas.keys(), QStringList{QStringLiteral("G0026")});
        QCOMPARE(*named->lemma(QStringLiteral("G0026")), *whole.lemma(QStringLiteral("G0026")));
        QCOMPARE(named->topRenderingFor(QStringLiteral("G0026"), QStringLiteral("web")), std::optional<QString>("love"));
        // The small index has no keys, tables or folds: it serves lookups of its lemmas, not
        // searches.
        QVERIFY(named->englishTranslations().isEmpty() && named->keys().isEmpty() && named->fold.isEmpty());
        // Numbers the file does not name give none.
        QVERIFY(!runToEnd(LexiconFinderIndex::loadLemmas({QStringLiteral("G9999")})));

        // Once a search has loaded the index, its lemmas are the index's own.
        const LexiconFinderIndexPtr loaded = runToEnd(LexiconFinderIndex::load());
        // The same pointer comes back, so a caller may receive far more lemmas than it named and
        // must not take the result's size as an answer.
        QCOMPARE(runToEnd(LexiconFinderIndex::loadLemmas({QStringLiteral("G0026")})).get(), loaded.get());
    }
};

LECTORIO_TEST(LexiconFinderIndexTest)
#include "lexicon_finder_index_test.moc"
