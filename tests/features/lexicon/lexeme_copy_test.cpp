/*
 * Checks how lexeme copy is parsed from JSON and kept after loading. The same sample text is
 * parsed directly and read from a file, and both ways must end with three entries. Odd values
 * inside an entry are skipped or given defaults, while text that is not JSON gives no copy at all.
 */
#include "features/lexicon/application/lexeme_copy.h"
#include "lexicon_fixtures.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Each entry carries a different oddity: mixed or misplaced refs, a sense that is plain text,
// "primary" in the wrong type, an empty or missing label, a null usage, and an entry that is no
// object.
const char *const kLexemeCopy = R"({"entries": {
  "G0026": {"label": "self-giving love", "usage": "The love of God.", "provenance": "curated",
            "senses": [{"gloss": "love", "primary": true, "refs": ["John 3:16", 13]},
                       {"gloss": "love feast", "refs": "Jude 12"}, "not a sense"]},
  "G0025": {"label": "to love", "senses": [{"gloss": "love", "primary": "true"}, {"gloss": "prefer", "primary": 1}]},
  "G2316": {"label": "", "senses": [{"gloss": "God", "primary": true}]},
  "G3056": {"senses": [{"gloss": "word", "primary": true}]},
  "G1722": {"label": "in", "usage": null},
  "G0001": "not an object"}})";

} // namespace

class LexemeCopyTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsEntries()
    {
        const std::optional<LexemeCopy> copy = parseLexemeCopy(QString::fromUtf8(kLexemeCopy));
        QVERIFY(copy);
        QStringList keys = copy->entries.keys();
        keys.sort();
        // An empty or missing label drops the entry, senses and all.
        QCOMPARE(keys, (QStringList{"G0025", "G0026", "G1722"}));

        const LexemeCopyEntry *love = copy->forStrong(QStringLiteral("G0026"));
        QCOMPARE(love->usage, QStringLiteral("The love of God."));
        // The number 13 becomes the text "13", refs given as bare text count as none, and the
        // sense that is not an object is skipped.
        QCOMPARE(love->senses, (QList<LexemeSense>{{"love", true, {"John 3:16", "13"}}, {"love feast", false, {}}}));
        QCOMPARE(love->primarySense()->gloss, QStringLiteral("love"));
        QCOMPARE(love->secondarySenses(), (QList<LexemeSense>{{"love feast", false, {}}}));
        QVERIFY(love->isConflated());

        // "primary" as text or number is not primary: every sense is unmarked.
        const LexemeCopyEntry *toLove = copy->forStrong(QStringLiteral("G0025"));
        QVERIFY(toLove->isConflated());
        // With no sense marked, the first one stands in as primary, yet both still count as
        // secondary.
        QCOMPARE(toLove->primarySense()->gloss, QStringLiteral("love"));
        QCOMPARE(toLove->secondarySenses().size(), 2);

        const LexemeCopyEntry *in = copy->forStrong(QStringLiteral("G1722"));
        QCOMPARE(in->usage, QString());
        // Without senses there is nothing to fall back on, so the result is null.
        QVERIFY(!in->primarySense());
        QVERIFY(!in->isConflated());
        // Lookup is case-sensitive.
        QVERIFY(!copy->forStrong(QStringLiteral("g0026")));
    }

    void onePrimarySenseIsNotConflated()
    {
        const std::optional<LexemeCopy> copy = parseLexemeCopy(
            QStringLiteral(R"({"entries": {"G2316": {"label": "God", "senses": [{"gloss": "God", "primary": true}]}}})"));
        const LexemeCopyEntry *god = copy->forStrong(QStringLiteral("G2316"));
        QVERIFY(!god->isConflated());
        QVERIFY(god->secondarySenses().isEmpty());
    }

    void otherShapesGiveTheEmptyCopy()
    {
        // Valid JSON of the wrong shape gives an empty copy; only broken JSON gives nullopt.
        QVERIFY(parseLexemeCopy(QStringLiteral("[]"))->entries.isEmpty());
        QVERIFY(parseLexemeCopy(QStringLiteral(R"({"entries": []})"))->entries.isEmpty());
        QVERIFY(!parseLexemeCopy(QStringLiteral("{")));
    }

    void aMissingCopyIsReadAgain()
    {
        LexiconFixtures fixtures;
        // With no file there yet the result is empty, and it must not be kept, or the file written
        // next would go unseen.
        QVERIFY(runToEnd(LexemeCopy::load())->entries.isEmpty());
        fixtures.write(QStringLiteral("lexicons/lexeme_copy.json"), kLexemeCopy);
        const LexemeCopyPtr copy = runToEnd(LexemeCopy::load());
        QCOMPARE(copy->entries.size(), 3);
        // Once read, the copy is kept: a second load returns the same object.
        QCOMPARE(runToEnd(LexemeCopy::load()).get(), copy.get());
    }
};

LECTORIO_TEST(LexemeCopyTest)
#include "lexeme_copy_test.moc"
