/*
 * Checks how a chapter answer is read into verses and marks, and how a fetched chapter then serves
 * the text, paragraph, quotation and heading services. The first tests pass JSON straight to
 * OnlineChapter::fromJson, and the later ones fetch through OnlineBackend. That class resets only
 * SupabaseService, so chapters kept by the other services can outlast a test. For this reason the
 * fetching tests use different chapters: John 3, Ruth 2 and Ruth 3.
 */
#include "support/local_backend_env.h"
#include "services/backend/session_vault.h"
#include "services/bible/sidecars/bible_heading_service.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "services/bible/sidecars/bible_quotation_service.h"
#include "services/bible/online/online_chapter.h"
#include "services/session/supabase_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

Json answer(const char *text) { return Json::parse(text); }

// Points the program's backend at a local one while it lives.
class OnlineBackend final {
public:
    OnlineBackend() : _previousUrl(qgetenv("SUPABASE_URL"))
    {
        qputenv("SUPABASE_URL", _env.server().url().toString().toUtf8());
        SupabaseService::instance().resetForTesting();
        runToEnd(SupabaseService::instance().initialize(_env.config(), std::make_shared<MemorySessionVault>()));
    }
    ~OnlineBackend()
    {
        SupabaseService::instance().resetForTesting();
        qputenv("SUPABASE_URL", _previousUrl);
    }

    // Replaces the reply for later requests, so a test can change it midway to see whether the
    // chapter is fetched again.
    void answerWith(const Json &body) { _env.server().setFunctionFixture("bible-text", {{"status", 200}, {"body", body}}); }
    [[nodiscard]] Json lastRequest() { return _env.server().lastFunctionRequest("bible-text"); }

private:
    LocalBackendEnv _env;
    QByteArray _previousUrl;
};

} // namespace

class OnlineChapterTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsVersesAndMarks()
    {
        // Each field mixes good and bad entries, because one bad entry should normally cost only
        // itself and not the whole chapter.
        const auto chapter = OnlineChapter::fromJson(answer(R"({"format": 3,
            "verses": [{"number": 1, "text": " In the beginning "}, {"number": 2.9, "text": "And."},
                       {"number": 3, "text": "   "}, {"number": "4", "text": "x"}, 7, {"number": 5, "text": 5}],
            "paragraphs": [1, 2.5, "3"], "poetry": 4,
            "lines": {"3": [[0, 1], [4, 2], [1.5, 1], ["a", 1], [2]], "x": [[0, 1]], "4": [["a", 1]]},
            "headings": {"1": ["  The Word  ", "", 7], "2": [" "]},
            "quotes": {"2": [[3, 7], [5, 5], [-1, 2]]}, "smallCaps": {"4": [[2, 0, 4]]}})"));
        QVERIFY(chapter);
        QVERIFY(chapter->linesComplete);
        // The number 2.9 is cut to 2. Blank text, a number sent as text, a bare 7 and a text that
        // is a number are dropped. The spaces around the kept text stay.
        QCOMPARE(chapter->verses, (QList<std::pair<int, QString>>{{1, " In the beginning "}, {2, "And."}}));
        QCOMPARE(chapter->paragraphs, (QList<int>{1, 2}));
        // Poetry is the single number 4 instead of a list, so it reads as empty without spoiling
        // the rest.
        QVERIFY(chapter->poetry.isEmpty());
        // The sent pairs are turned round: [4, 2] becomes {2, 4}, with the level first. [1.5, 1]
        // is cut to {1, 1}, while ["a", 1] and the single [2] are left out.
        QCOMPARE(chapter->lines.value(3), (QList<PoeticLine>{{1, 0}, {2, 4}, {1, 1}}));
        // Verse 4 keeps an entry although its only pair was unreadable. The key "x" is no verse
        // number and gets none, which leaves two entries.
        QVERIFY(chapter->lines.contains(4));
        QVERIFY(chapter->lines.value(4).isEmpty());
        QCOMPARE(chapter->lines.size(), 2);
        // Headings are trimmed, unlike verse text. A verse whose headings are all blank gets no
        // entry, which differs from the lines above.
        QCOMPARE(chapter->headings.value(1), (QList<QString>{"The Word"}));
        QVERIFY(!chapter->headings.contains(2));
        // [5, 5] covers nothing and [-1, 2] starts below zero, so only [3, 7] remains.
        QCOMPARE(chapter->quotes.value(2), (QList<QuotationRange>{{3, 7}}));
        QCOMPARE(chapter->smallCaps.value(4), (QList<SmallCapsRun>{{2, 0, 4}}));
    }

    void unusableAnswers_data()
    {
        QTest::addColumn<QString>("body");
        // A level sent as text refuses the whole answer, whereas a bad first number in a pair, as
        // in the test above, loses only that pair.
        QTest::newRow("text level") << R"({"verses": [{"number": 1, "text": "a"}], "lines": {"1": [[0, "2"]]}})";
        QTest::newRow("no verse left") << R"({"verses": [{"number": 1, "text": " "}]})";
        QTest::newRow("verses not a list") << R"({"verses": {"1": "a"}})";
        QTest::newRow("not an object") << R"([{"number": 1, "text": "a"}])";
    }

    void unusableAnswers()
    {
        QFETCH(QString, body);
        QCOMPARE(OnlineChapter::fromJson(Json::parse(body.toStdString())).has_value(), false);
    }

    void otherFormatLeavesLinesIncomplete()
    {
        // Format 2 still gives its verses, but its lines are not taken as complete. The format 3
        // answer above is.
        const auto chapter = OnlineChapter::fromJson(answer(R"({"format": 2, "verses": [{"number": 1, "text": "a"}]})"));
        QVERIFY(chapter);
        QVERIFY(!chapter->linesComplete);
    }

    void chaptersAreFetchedOnceAndRecordTheirMarks()
    {
        OnlineBackend backend;
        backend.answerWith(answer(R"({"format": 3, "verses": [{"number": 16, "text": "For God so loved"},
            {"number": 17, "text": "For God sent"}], "paragraphs": [16], "poetry": [17],
            "lines": {"17": [[0, 1], [2, 2]]}, "headings": {"16": ["The Love of God"]}, "quotes": {"16": [[0, 2]]}})"));
        auto &text = BibleJsonService::instance();
        // Must run before the fetch: the synchronous read gives only what is already loaded and
        // does not wait for the backend.
        QVERIFY(!text.getChapterVersesSync("john", 3, "nkjv"));
        // The translation is given in capitals here and in small letters below. Both must lead to
        // the same kept chapter.
        const QList<BibleVerseData> verses = runToEnd(text.getChapterVerses("john", 3, "NKJV"));
        QCOMPARE(verses.size(), 2);
        QCOMPARE(verses[1].text, QStringLiteral("For God sent"));
        QCOMPARE(backend.lastRequest(),
                 answer(R"({"bibleId": "63097d2a0a2f7db3-01", "chapterId": "JHN.3", "format": 3})"));

        auto &paragraphs = BibleParagraphService::instance();
        // Nothing was loaded through these services directly. Fetching the verses has to record
        // the marks as well, or all of these checks would fail.
        QVERIFY(paragraphs.isParagraphStart("john", 3, "nkjv", 16));
        QVERIFY(paragraphs.isPoetry("john", 3, "nkjv", 17));
        QVERIFY(paragraphs.hasCompleteLines("john", 3, "nkjv"));
        // The lines of verse 17 have levels 1 and 2, and the deeper one is returned.
        QCOMPARE(paragraphs.deepestLineLevel("john", 3, "nkjv"), 2);
        QCOMPARE(BibleQuotationService::instance().quotedWords("john", 3, "nkjv", 16), (QList<QuotationRange>{{0, 2}}));
        // Online text keeps headings apart: the verse text stays whole.
        const auto split = BibleHeadingService::instance().splitTitle("john", 3, "[Not] a title", "nkjv", 16);
        QCOMPARE(split.first, QStringLiteral("[Not] a title"));
        QCOMPARE(split.second, std::optional<QString>(QStringLiteral("The Love of God")));

        // The new reply has no verse 17, so a second fetch could not return the old text. Getting
        // it shows that the kept chapter was used.
        backend.answerWith(answer(R"({"verses": [{"number": 1, "text": "changed"}]})"));
        QCOMPARE(runToEnd(text.getVerse("john", 3, 17, "nkjv")), QStringLiteral("For God sent"));
        QCOMPARE(text.getChapterVersesSync("john", 3, "nkjv")->size(), 2);
        // Another translation's loaded book is not this one's.
        QVERIFY(!text.getChapterVersesSync("john", 4, "nkjv"));
    }

    void emptyChapterIsAskedForAgain()
    {
        OnlineBackend backend;
        backend.answerWith(answer(R"({"verses": []})"));
        auto &text = BibleJsonService::instance();
        // An empty chapter must not be kept. Otherwise the verse would still be missing after the
        // backend has its text.
        QVERIFY(runToEnd(text.getChapterVerses("ruth", 2, "nkjv")).isEmpty());
        QCOMPARE(runToEnd(text.getChapterScripture("ruth", 2, "nkjv")), (QMap<int, QString>{}));
        backend.answerWith(answer(R"({"verses": [{"number": 1, "text": "And Naomi had a kinsman"}]})"));
        QCOMPARE(runToEnd(text.getVerse("ruth", 2, 1, "nkjv")), QStringLiteral("And Naomi had a kinsman"));
    }

    void unconfiguredBackendGivesEmptyChapter()
    {
        // There is no OnlineBackend in this test, so it saves and restores the variable itself. No
        // other test here loads Ruth 3, so a kept chapter cannot answer in place of the backend.
        const QByteArray previous = qgetenv("SUPABASE_URL");
        qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
        QVERIFY(runToEnd(BibleJsonService::instance().getChapterVerses("ruth", 3, "nkjv")).isEmpty());
        qputenv("SUPABASE_URL", previous);
    }
};

LECTORIO_TEST(OnlineChapterTest)
#include "online_chapter_test.moc"
