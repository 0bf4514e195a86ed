/*
 * Pins down how the lexeme index JSON is parsed and how the loaded index is cached. The parsing
 * cases feed text straight to parseLexemeIndex and compare the records and corpora it yields,
 * including odd values it has to skip. The loading cases write the index file through
 * LexiconFixtures, run LexemeIndex::load to its end and compare pointers, which shows whether a
 * second load read the file again or handed back the shared index.
 */
#include "services/lexicon/index/lexeme_index.h"
#include "lexicon_fixtures.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// One Greek corpus around the given lemma object text.
LexemeRecord lexemeIndexRecordOf(const QString &lemma)
{
    // The lemma text is spliced in as raw JSON, so a row can hand over whatever shape it wants to
    // test.
    const std::optional<LexemeIndex> index = parseLexemeIndex(
        QStringLiteral(R"({"corpora": {"TAGNT": {"lemmas": {"G0001": %1}}}})").arg(lemma));
    // A failed parse or an absent record yields a marker Strong's number, so the caller's first
    // comparison fails instead of an empty result being dereferenced.
    if (!index || !index->record(QStringLiteral("G0001")))
        return {.strong = QStringLiteral("<missing>")};
    return *index->record(QStringLiteral("G0001"));
}

QStringList lexemeFormTexts(const LexemeRecord &record)
{
    QStringList forms;
    for (const LexemeForm &form : record.forms)
        forms << form.form;
    return forms;
}

// Mixes valid entries with ones of the wrong type: a number in "order", a text word count, a
// fractional one, and a lemma and a corpus that are plain strings. The loading tests use it as a
// valid index of two corpora.
const QByteArray kTwoCorpora = R"({"corpora": {
  "TAGNT": {"totalWords": 100, "order": ["john", 3], "books": {"john": 60, "acts": "x"},
            "lemmas": {"G0026": {"n": 2, "v": 2, "b": {"john": 2}}}},
  "TAHOT": {"order": ["genesis"], "books": {"genesis": 10, "exodus": 5.9},
            "lemmas": {"H0430": {"b": {"genesis": 4}}, "H0001": "not an object"}},
  "LXX": "not an object"}})";

} // namespace

class LexemeIndexTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsLemmas_data()
    {
        QTest::addColumn<QString>("lemma");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("verses");
        QTest::addColumn<QStringList>("books");
        QTest::addColumn<QStringList>("forms");
        QTest::newRow("neither n nor b") << "{}" << 0 << 0 << QStringList{} << QStringList{};
        QTest::newRow("n without v") << R"({"n": 12})" << 12 << 12 << QStringList{} << QStringList{};
        // Zero, negative and text counts drop out with their book, so only a: 3 is left to supply
        // both count and verses.
        QTest::newRow("only positive numbers of b")
            << R"({"b": {"a": 3, "b": 0, "c": "x", "d": -2}})" << 3 << 3 << QStringList{"a"} << QStringList{};
        // 4.7 is cut to 4, so the count is 3 + 4 = 7, while verses keeps its own 5.
        QTest::newRow("count is the sum of b") << R"({"b": {"a": 3, "b": 4.7}, "v": 5})" << 7 << 5
                                               << QStringList{"a", "b"} << QStringList{};
        QTest::newRow("n and v not numbers") << R"({"n": "9", "v": null, "b": {"a": 2}})" << 2 << 2
                                             << QStringList{"a"} << QStringList{};
        // A form without a count and an entry that is not a list are dropped; the number 7 is kept
        // as text.
        QTest::newRow("forms need a form and a count")
            << R"({"n": 1, "f": [["λόγος", 3], ["λόγου"], "x", [7, 1]]})" << 1 << 1 << QStringList{}
            << QStringList{"λόγος", "7"};
        // 99999999999 exceeds the int range, so the count falls back to the sum of b, where 1e300
        // is dropped as well and 2 remains.
        QTest::newRow("a count beyond an int is not a number")
            << R"({"n": 99999999999, "b": {"a": 1e300, "b": 2}})" << 2 << 2 << QStringList{"b"} << QStringList{};
    }
    void readsLemmas()
    {
        QFETCH(QString, lemma);
        QFETCH(int, count);
        QFETCH(int, verses);
        QFETCH(QStringList, books);
        QFETCH(QStringList, forms);
        const LexemeRecord record = lexemeIndexRecordOf(lemma);
        QCOMPARE(record.strong, QStringLiteral("G0001"));
        QCOMPARE(record.count, count);
        QCOMPARE(record.verses, verses);
        // Sorted so that the comparison does not depend on the order in which the map yields its
        // keys.
        QStringList keys = record.books.keys();
        keys.sort();
        QCOMPARE(keys, books);
        QCOMPARE(lexemeFormTexts(record), forms);
    }

    void readsCorpora()
    {
        const std::optional<LexemeIndex> index = parseLexemeIndex(QString::fromUtf8(kTwoCorpora));
        QVERIFY(index);
        QCOMPARE(index->corpora.size(), 2);
        const LexemeCorpus *greek = index->greek();
        QVERIFY(greek);
        QCOMPARE(greek->name, QStringLiteral("TAGNT"));
        QCOMPARE(greek->totalWords, qint64(100));
        // The number 3 in the order list is read as the text "3", whereas the text count of acts
        // drops that book.
        QCOMPARE(greek->order, (QStringList{"john", "3"}));
        QCOMPARE(greek->books, (LexemeBookCounts{{"john", 60}}));
        const LexemeCorpus *hebrew = index->hebrew();
        QVERIFY(hebrew);
        // Without "totalWords" the books' words add up: 10 and 5.
        QCOMPARE(hebrew->totalWords, qint64(15));
        QCOMPARE(hebrew->lemmas.size(), 1);
        QCOMPARE(index->record(QStringLiteral("H0430"))->count, 4);

        QCOMPARE(index->corpusFor(QStringLiteral("H0430")), hebrew);
        // The letter is case-sensitive: lower-case h0430 falls to the Greek corpus, and g0026
        // below finds no record.
        QCOMPARE(index->corpusFor(QStringLiteral("h0430")), greek);
        QCOMPARE(index->corpusFor(QStringLiteral("G0026")), greek);
        QVERIFY(!index->record(QStringLiteral("g0026")));
        QVERIFY(!index->record(QStringLiteral("H0001")));
    }

    void otherShapesGiveTheEmptyIndex_data()
    {
        QTest::addColumn<QString>("text");
        // Tells text that parses but has another shape, which gives an index without corpora, from
        // text that is not JSON, which gives no index.
        QTest::addColumn<bool>("json");
        QTest::newRow("array") << "[1, 2]" << true;
        QTest::newRow("corpora not an object") << R"({"corpora": []})" << true;
        QTest::newRow("no corpora") << R"({"TAGNT": {}})" << true;
        QTest::newRow("not json") << "{corpora" << false;
        QTest::newRow("empty text") << "" << false;
    }
    void otherShapesGiveTheEmptyIndex()
    {
        QFETCH(QString, text);
        QFETCH(bool, json);
        const std::optional<LexemeIndex> index = parseLexemeIndex(text);
        QCOMPARE(index.has_value(), json);
        if (index) {
            QVERIFY(index->corpora.isEmpty());
            QVERIFY(!index->greek() && !index->hebrew());
        }
    }

    void aFailedLoadIsReadAgain()
    {
        LexiconFixtures fixtures;
        // A missing file gives an empty index rather than a null pointer. Neither that nor the
        // broken JSON below is remembered, which the third load proves by finding two corpora.
        const LexemeIndexPtr missing = runToEnd(LexemeIndex::load());
        QVERIFY(missing && missing->corpora.isEmpty());

        fixtures.write(QStringLiteral("lexicons/lexeme_index.json"), "{not json");
        QVERIFY(runToEnd(LexemeIndex::load())->corpora.isEmpty());

        fixtures.write(QStringLiteral("lexicons/lexeme_index.json"), kTwoCorpora);
        const LexemeIndexPtr loaded = runToEnd(LexemeIndex::load());
        QCOMPARE(loaded->corpora.size(), 2);

        // A load that gave an index stays: a later file is not read.
        fixtures.write(QStringLiteral("lexicons/lexeme_index.json"), "[]");
        QCOMPARE(runToEnd(LexemeIndex::load()).get(), loaded.get());
    }

    void aWrongShapeStaysRemembered()
    {
        LexiconFixtures fixtures;
        // Valid JSON of the wrong shape counts as a successful load, unlike text that does not
        // parse, so its empty index is kept and the good file written later is not read.
        fixtures.write(QStringLiteral("lexicons/lexeme_index.json"), "[]");
        const LexemeIndexPtr first = runToEnd(LexemeIndex::load());
        QVERIFY(first->corpora.isEmpty());
        fixtures.write(QStringLiteral("lexicons/lexeme_index.json"), kTwoCorpora);
        QCOMPARE(runToEnd(LexemeIndex::load()).get(), first.get());
    }

    void callersShareOneLoad()
    {
        LexiconFixtures fixtures;
        fixtures.write(QStringLiteral("lexicons/lexeme_index.json"), kTwoCorpora);
        // Both tasks are created before either is run to its end, so the second call can meet a
        // load still in progress; equal pointers show that both got one index.
        QCoro::Task<LexemeIndexPtr> first = LexemeIndex::load();
        QCoro::Task<LexemeIndexPtr> second = LexemeIndex::load();
        const LexemeIndexPtr a = runToEnd(std::move(first));
        const LexemeIndexPtr b = runToEnd(std::move(second));
        QCOMPARE(a.get(), b.get());
        QCOMPARE(a->corpora.size(), 2);
    }
};

LECTORIO_TEST(LexemeIndexTest)
#include "lexeme_index_test.moc"
