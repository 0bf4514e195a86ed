/*
 * Checks how paragraph sidecars and wire-format ranges are parsed and how the services answer from
 * them. The first tests hand JSON straight to ParagraphSidecar and the two parseWire functions;
 * the later ones mostly load a sidecar from fixture assets through BibleParagraphService and query
 * it. Many bad entries are skipped singly, a wrong frame gives no sidecar, and a level of the
 * wrong type throws, which the service turns into a loaded but empty translation. The services are
 * shared instances that keep what they load, so each of the later tests takes a translation of its
 * own.
 */
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "services/bible/sidecars/bible_paragraph_sidecar.h"
#include "services/bible/sidecars/bible_quotation_service.h"
#include "services/bible/sidecars/bible_small_caps_service.h"
#include "support/fixture_assets.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

Json doc(const char *text) { return json::parse(QByteArray(text)); }

// Writing the same translation again replaces its file, which the load-once test relies on.
void writeSidecar(FixtureAssets &assets, const QString &translation, const QByteArray &text)
{
    assets.write("bible/translations/" + translation + "/paragraphs.json", text);
}

// Good and bad entries stand side by side, so one parse shows what is kept and what is dropped. A
// line pair holds its position first and its level second, while PoeticLine takes them the other
// way round: [5, 2.7] becomes {2, 5}.
const char *kSidecar = R"({
  "format": "bible-paragraphs-v1",
  "books": {"psalms": {"23": [1, 4, 4, "x", 2.0]}, "bad": 3},
  "poetry": {"psalms": {"23": [1, 2, 3]}},
  "lines": {"psalms": {"23": {"1": [[0, 1], [5, 2.7], [3.0, 2], [3]], "2": [[0, 1]]}, "x": {}}},
  "complete": true,
  "mixed": {"psalms": {"23": {"2": [[0, 3]]}, "24": {"1": [[0, 1]]}}},
  "smallCaps": {"psalms": {"23": {"1": [[1, 1, 4], [2, 0, 0], [2, -1, 3]]}, "24": {"1": [[1, 0, 0]]}}}
})";

} // namespace

class BibleParagraphSidecarTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsEveryPart()
    {
        const auto sidecar = ParagraphSidecar::tryParse(doc(kSidecar));
        QVERIFY(sidecar);
        // The repeated 4 collapses in the set, and "x" and 2.0 are skipped: a verse number must be
        // written as an integer.
        QCOMPARE(sidecar->paragraphs["psalms"][23], (QSet<int>{1, 4}));
        QVERIFY(!sidecar->paragraphs.contains("bad"));
        QCOMPARE(sidecar->poetry["psalms"][23], (QSet<int>{1, 2, 3}));
        // [5, 2.7] truncates its level; [3.0, 2] and [3] are skipped.
        QCOMPARE(sidecar->lines["psalms"][23][1], (QList<PoeticLine>{{1, 0}, {2, 5}}));
        QVERIFY(sidecar->complete);
        // "mixed" replaces a verse present in both and adds new chapters.
        QCOMPARE(sidecar->lines["psalms"][23][2], (QList<PoeticLine>{{3, 0}}));
        QCOMPARE(sidecar->lines["psalms"][24][1], (QList<PoeticLine>{{1, 0}}));
        // Of the three runs, [2, 0, 0] is empty and [2, -1, 3] starts below zero, so one remains.
        QCOMPARE(sidecar->smallCaps["psalms"][23][1], (QList<SmallCapsRun>{{1, 1, 4}}));
        // A chapter left without runs is dropped.
        QVERIFY(!sidecar->smallCaps["psalms"].contains(24));
    }

    // Each row is valid JSON, so the refusal comes from tryParse, which returns nothing instead of
    // throwing.
    void rejectsWrongFormatOrBooks_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("other format") << QByteArray(R"({"format": "bible-paragraphs-v2", "books": {}})");
        QTest::newRow("no books") << QByteArray(R"({"format": "bible-paragraphs-v1", "poetry": {}})");
        QTest::newRow("books a list") << QByteArray(R"({"format": "bible-paragraphs-v1", "books": []})");
        QTest::newRow("not an object") << QByteArray(R"(["bible-paragraphs-v1"])");
    }

    void rejectsWrongFormatOrBooks()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!ParagraphSidecar::tryParse(json::parse(text)));
    }

    // The text "true" does not count as true. The mixed part is then ignored, and the line keeps
    // level 1 from lines instead of taking level 4 from mixed.
    void completeMustBeTrueForMixed()
    {
        const auto sidecar = ParagraphSidecar::tryParse(doc(R"({"format": "bible-paragraphs-v1", "books": {},
            "complete": "true", "lines": {"job": {"3": {"1": [[0, 1]]}}},
            "mixed": {"job": {"3": {"1": [[0, 4]]}}}})"));
        QVERIFY(sidecar);
        QVERIFY(!sidecar->complete);
        QCOMPARE(sidecar->lines["job"][3][1], (QList<PoeticLine>{{1, 0}}));
    }

    // A short pair or a position written as 3.0 is skipped, but a level given as text gives up the
    // whole sidecar with a JsonError.
    void textLevelMakesSidecarUnreadable()
    {
        QVERIFY_THROWS_EXCEPTION(JsonError, ParagraphSidecar::tryParse(doc(
            R"({"format": "bible-paragraphs-v1", "books": {}, "lines": {"job": {"3": {"1": [[3, "2"]]}}}})")));
    }

    void wireReadersSkipMalformedEntries()
    {
        // [5, 5] is empty, [-1, 2] starts below zero, the key x is no number and 3 holds no list,
        // so one range under key 2 is left.
        const auto quotes = BibleQuotationService::parseWire(doc(R"({"2": [[3, 7], [5, 5], [-1, 2]], "x": [[0, 1]], "3": 4})"));
        QCOMPARE(quotes.size(), 1);
        QCOMPARE(quotes[2], (QList<QuotationRange>{{3, 7}}));
        // Fractions are cut toward zero here, so [2.9, 0.5, 3.5] reads as {2, 0, 3}.
        const auto runs = BibleSmallCapsService::parseWire(doc(R"({"4": [[2, 0, 4], [2.9, 0.5, 3.5]]})"));
        QCOMPARE(runs[4], (QList<SmallCapsRun>{{2, 0, 4}, {2, 0, 3}}));
        // A top level that is no object gives an empty result and no exception.
        QVERIFY(BibleSmallCapsService::parseWire(doc(R"([[1, 0, 2]])")).isEmpty());
        QVERIFY(BibleQuotationService::parseWire(doc(R"("text")")).isEmpty());
    }

    void ensureLoadedReadsOnceAndAnswersQueries()
    {
        FixtureAssets assets;
        writeSidecar(assets, "geneva", kSidecar);
        auto &paragraphs = BibleParagraphService::instance();
        QCOMPARE(paragraphs.deepestLineLevel("psalms", 23, "geneva"), 0);
        QVERIFY(!paragraphs.isLoaded("GENEVA"));
        runToEnd(paragraphs.ensureLoaded("Geneva"));
        QVERIFY(paragraphs.isLoaded("geneva"));
        // The file is gone now; a second load must not need it.
        writeSidecar(assets, "geneva", "not json");
        runToEnd(paragraphs.ensureLoaded("geneva"));
        QVERIFY(paragraphs.isParagraphStart("psalms", 23, "GENEVA", 4));
        // Translation ids ignore case, book ids do not.
        QVERIFY(!paragraphs.isParagraphStart("Psalms", 23, "geneva", 4));
        QVERIFY(paragraphs.isPoetry("psalms", 23, "geneva", 3));
        QCOMPARE(paragraphs.poeticLines("psalms", 23, "geneva", 1).size(), 2);
        QVERIFY(paragraphs.poeticLines("psalms", 23, "geneva", 9).isEmpty());
        // The cached 0 from before the load is dropped.
        QCOMPARE(paragraphs.deepestLineLevel("psalms", 23, "geneva"), 3);
        // Completeness holds for a book the sidecar covers, even in a chapter without lines such
        // as Psalm 150, and not for job, which it does not mention.
        QVERIFY(paragraphs.hasCompleteLines("psalms", 150, "geneva"));
        QVERIFY(!paragraphs.hasCompleteLines("job", 1, "geneva"));
        // Loading the paragraphs also hands the small caps to their own service, which was not
        // asked to load anything here.
        QCOMPARE(BibleSmallCapsService::instance().runsFor("psalms", 23, "geneva", 1).size(), 1);
    }

    void secondCallDuringLoadReturnsAtOnce()
    {
        FixtureAssets assets;
        writeSidecar(assets, "rv", R"({"format": "bible-paragraphs-v1", "books": {"john": {"3": [16]}}})");
        auto &paragraphs = BibleParagraphService::instance();
        bool firstDone = false;
        // The flag is passed as a parameter and not captured: parameters are copied into the
        // coroutine's frame, while captures live in the lambda object, a temporary that is gone
        // once this statement ends.
        startDetached([](bool *done) -> QCoro::Task<> {
            co_await BibleParagraphService::instance().ensureLoaded("rv");
            *done = true;
        }(&firstDone));
        // The first load is under way or done; this one does not wait for data.
        runToEnd(paragraphs.ensureLoaded("rv"));
        // Runs the event loop until the first load ends. That must happen before this function
        // returns, since the coroutine still writes to firstDone.
        QTRY_VERIFY(firstDone);
        QVERIFY(paragraphs.isParagraphStart("john", 3, "rv", 16));
        QVERIFY(!paragraphs.hasCompleteLines("john", 3, "rv"));
    }

    void unreadableSidecarMarksMissing()
    {
        FixtureAssets assets;
        writeSidecar(assets, "bsb", R"({"format": "bible-paragraphs-v1", "books": {}, "lines": {"job": {"3": {"1": [[3, "2"]]}}}})");
        auto &paragraphs = BibleParagraphService::instance();
        runToEnd(paragraphs.ensureLoaded("bsb"));
        // The load counts as done although the sidecar could not be read, and queries then find
        // nothing.
        QVERIFY(paragraphs.isLoaded("bsb"));
        QVERIFY(paragraphs.poeticLines("job", 3, "bsb", 1).isEmpty());
    }

    void onlineChapterReplacesMarks()
    {
        auto &paragraphs = BibleParagraphService::instance();
        // No sidecar is loaded here: an online chapter alone makes the translation count as
        // loaded. Levels 1 and 2 on verse 1 make 2 the deepest.
        paragraphs.setOnlineChapter("john", 1, true, {1, 6}, {{1, {{1, 0}, {2, 3}}}}, {1}, "NKJV");
        QVERIFY(paragraphs.isLoaded("nkjv"));
        QVERIFY(paragraphs.hasCompleteLines("john", 1, "nkjv"));
        QCOMPARE(paragraphs.deepestLineLevel("john", 1, "nkjv"), 2);
        // The second call replaces the chapter and merges nothing: verse 1 stops being a paragraph
        // start, and the deepest level falls from 2 to 0.
        paragraphs.setOnlineChapter("john", 1, false, {6}, {}, {}, "nkjv");
        QVERIFY(!paragraphs.hasCompleteLines("john", 1, "nkjv"));
        QVERIFY(!paragraphs.isParagraphStart("john", 1, "nkjv", 1));
        QCOMPARE(paragraphs.deepestLineLevel("john", 1, "nkjv"), 0);
    }
};

LECTORIO_TEST(BibleParagraphSidecarTest)
#include "bible_paragraph_sidecar_test.moc"
