/*
 * Checks how the rows of a concordance are loaded and how a growing window pages through them. The
 * first three slots run the shared LexiconConcordance over generated tagged books installed as a
 * pack, so offsets and counts can be worked out by hand. The others give a
 * LexiconConcordanceWindow a scripted loader that records each query and can hold its answer back,
 * which shows what the window asks for and what it serves from its own rows. Coroutines are driven
 * by runToEnd, or started detached where two requests must overlap.
 */
#include "features/lexeme_analysis/application/lexicon_concordance.h"
#include "features/lexeme_analysis/application/lexicon_concordance_window.h"
#include "lexicon_providers_rig.h"
#include "services/asset_packs/asset_pack_changes.h"
#include "services/bible/bible_json_service.h"
#include "support/console_capture.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QPointer>
#include <QTest>

#include <nlohmann/json.hpp>

#include <qcoro/qcorosignal.h>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kNumber = QStringLiteral("G9001");

// A token is a three-element array of form, number and morphology code. The number goes through
// toStdString because the JSON library does not take a QString.
nlohmann::json concordanceToken(const char *form, const QString &strong, const char *morph)
{
    return nlohmann::json::array({form, strong.toStdString(), morph});
}

// `rows` verses holding the number, each followed by a verse without it, five
// of each to a chapter: row k is chapter k / 5 + 1, verse 2 × (k % 5) + 1.
QByteArray concordanceRowsBook(int rows)
{
    nlohmann::json book = nlohmann::json::object();
    for (int k = 0; k < rows; ++k) {
        // Indexing creates the chapter on first use, so five successive rows land in the same
        // object: rows 5 to 9 all go into chapter 2.
        nlohmann::json &chapter = book[std::to_string(k / 5 + 1)];
        chapter[std::to_string(2 * (k % 5) + 1)] = nlohmann::json::array(
            {concordanceToken("λόγος", kNumber, "N-NSM"), concordanceToken("καὶ", QStringLiteral("G2532"), "CONJ")});
        chapter[std::to_string(2 * (k % 5) + 2)] =
            nlohmann::json::array({concordanceToken("καὶ", QStringLiteral("G2532"), "CONJ")});
    }
    // The JSON object writes its keys in string order, so verse "10" comes before "2". The
    // matching verses are 1, 3, 5, 7 and 9, and up to 45 rows the chapters have one digit too, so
    // the rows themselves stay in numeric order.
    return QByteArray::fromStdString(book.dump());
}

// Must mirror the layout of concordanceRowsBook: row 8 of mark is chapter 8 / 5 + 1 = 2, verse 2 ×
// 3 + 1 = 7, so "mark 2:7".
QString rowReference(const QString &book, int row)
{
    return book + QLatin1Char(' ') + QString::number(row / 5 + 1) + QLatin1Char(':') + QString::number(2 * (row % 5) + 1);
}

QStringList referencesOf(const QList<LexemeOccurrence> &rows)
{
    QStringList references;
    for (const LexemeOccurrence &row : rows)
        references << row.bookId + QLatin1Char(' ') + row.reference();
    return references;
}

// Matthew with 12 rows and Mark with 40, as the tagged corpus.
void installTwoBooks(StudyPackFixtures &packs)
{
    packs.installFiles(QStringLiteral("tagged-corpus"),
                       {taggedBookFile(QStringLiteral("TAGNT_matthew.json"), concordanceRowsBook(12)),
                        taggedBookFile(QStringLiteral("TAGNT_mark.json"), concordanceRowsBook(40))});
}

// Offset and limit count rows over all the books in the order given, so with the default books
// rows 0 to 11 are Matthew's and 12 to 51 Mark's. No limit means up to the end.
QCoro::Task<QList<LexemeOccurrence>> loadTwoBooks(int offset, std::optional<int> limit, bool withEnglish = false,
                                                  QStringList books = {QStringLiteral("matthew"), QStringLiteral("mark")})
{
    return LexiconConcordance::instance().load({.source = QStringLiteral("TAGNT"),
                                                .strongNumber = kNumber,
                                                .bookIds = std::move(books),
                                                .translationId = QStringLiteral("kjv"),
                                                .offset = offset,
                                                .limit = limit,
                                                .withEnglish = withEnglish});
}

// Pages of a concordance of `total` rows of one book, answered when the gate opens.
class ScriptedPages final : public QObject {
    Q_OBJECT
public:
    int total = 40;
    // Read once, when a page is asked for. Clearing it later does not release a page that is
    // already waiting; only open() does.
    bool held = false;
    // Each query in the order asked, held ones included, since it is recorded before the wait.
    QList<LexiconConcordanceQuery> asked;

    void open() { Q_EMIT opened(); }

Q_SIGNALS:
    void opened();
};

// Both parameters are taken by value so that they live in the coroutine's frame: the caller's
// query may be gone by the time the gate opens.
QCoro::Task<QList<LexemeOccurrence>> scriptedPage(QPointer<ScriptedPages> pages, LexiconConcordanceQuery query)
{
    pages->asked.push_back(query);
    if (pages->held)
        co_await qCoro(pages.data(), &ScriptedPages::opened);
    QList<LexemeOccurrence> rows;
    // With 40 rows, offset 30 and limit 15 the end is min(40, 45) = 40, a short page of 10. An
    // offset at or past the total gives an empty page.
    const int end = query.limit ? std::min(pages->total, query.offset + *query.limit) : pages->total;
    // The verse is the row's index plus one, so a list of verses shows at once which rows came
    // back, and any gap or repeat among them.
    for (int row = query.offset; row < end; ++row)
        rows.push_back({.bookId = query.bookIds.value(0), .chapter = 1, .verse = row + 1, .matchIndexes = {0}});
    co_return rows;
}

LexiconConcordanceWindow::Loader scriptedLoader(ScriptedPages &pages)
{
    // The lambda is not a coroutine itself: it hands the pointer to scriptedPage as an argument,
    // so a suspended page does not depend on the captures of a lambda that may be gone.
    return [pages = QPointer<ScriptedPages>(&pages)](LexiconConcordanceQuery query) {
        return scriptedPage(pages, std::move(query));
    };
}

// Source, number and translation are fixed here, so only a different book makes a request that the
// window must treat as new.
QCoro::Task<QList<LexemeOccurrence>> windowOf(LexiconConcordanceWindow &window, std::optional<int> limit,
                                              QString book = QStringLiteral("mark"))
{
    return window.window({book}, limit, QStringLiteral("TAGNT"), kNumber, QStringLiteral("kjv"));
}

// Writes the result only when the request has finished, so the size of `out` also tells the caller
// when that happened. The window and the list must outlive the detached task.
QCoro::Task<> keepWindow(LexiconConcordanceWindow *window, std::optional<int> limit, QList<LexemeOccurrence> *out)
{
    *out = co_await windowOf(*window, limit);
}

QList<int> versesOf(const QList<LexemeOccurrence> &rows)
{
    QList<int> verses;
    for (const LexemeOccurrence &row : rows)
        verses << row.verse;
    return verses;
}

QList<int> verseRange(int first, int count)
{
    QList<int> verses;
    for (int i = 0; i < count; ++i)
        verses << first + i;
    return verses;
}

} // namespace

class LexiconConcordanceTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls these two around every slot. The concordance and its caches are shared by the
    // whole process, so rows of one slot's packs would otherwise reach the next.
    void init() { LexiconCachesReset::reset(); }
    void cleanup() { LexiconCachesReset::reset(); }

    void pagesRunAcrossBooks()
    {
        StudyPackFixtures packs;
        installTwoBooks(packs);

        // Offset 20 passes Matthew's 12 rows and 8 of Mark's, so the 15 rows are Mark's 8 to 22.
        const QList<LexemeOccurrence> page = runToEnd(loadTwoBooks(20, 15));
        QStringList expected;
        for (int row = 8; row <= 22; ++row)
            expected << rowReference(QStringLiteral("mark"), row);
        QCOMPARE(referencesOf(page), expected);
        QVERIFY(page.first().english.isEmpty());

        // 52 is 12 + 40, the first offset past the last row: the page is empty and not a failure.
        QVERIFY(runToEnd(loadTwoBooks(52, 15)).isEmpty());
        QCOMPARE(runToEnd(loadTwoBooks(0, std::nullopt)).size(), 52);
        // The first book's last rows and the second's first ones, without a gap.
        QCOMPARE(referencesOf(runToEnd(loadTwoBooks(10, 4))),
                 (QStringList{rowReference("matthew", 10), rowReference("matthew", 11), rowReference("mark", 0),
                              rowReference("mark", 1)}));
        // Without a limit the offset still counts: 52 − 50 leaves two rows.
        QCOMPARE(runToEnd(loadTwoBooks(50, std::nullopt)).size(), 2);

        auto &concordance = LexiconConcordance::instance();
        QCOMPARE(runToEnd(concordance.countRows({"matthew", "mark"}, "TAGNT", kNumber)), 52);
        QCOMPARE(runToEnd(concordance.countRows({"matthew"}, "TAGNT", kNumber)), 12);
        // A book without tagged text gives neither rows nor a count.
        QCOMPARE(runToEnd(concordance.countRows({"luke", "mark"}, "TAGNT", kNumber)), 40);
        QCOMPARE(runToEnd(loadTwoBooks(0, 3, false, {"luke", "mark"})).size(), 3);
        QCOMPARE(runToEnd(loadTwoBooks(0, 3, false, {"luke", "mark"})).first().bookId, QStringLiteral("mark"));
    }

    void oneRowPerVerseWithEveryMatch()
    {
        StudyPackFixtures packs;
        nlohmann::json book = nlohmann::json::object();
        // The last two tokens are identical. Both count as matches, but together they give a
        // single parsing code.
        book["3"]["16"] = nlohmann::json::array(
            {concordanceToken("λόγος", kNumber, "N-NSM"), concordanceToken("καὶ", "G2532", "CONJ"),
             concordanceToken("λόγου", kNumber, "N-GSM"), concordanceToken("λόγον", kNumber, "N-ASM"),
             concordanceToken("λόγον", kNumber, "N-ASM")});
        packs.installFiles("tagged-corpus",
                           {taggedBookFile("TAGNT_john.json", QByteArray::fromStdString(book.dump()))});

        const QList<LexemeOccurrence> rows = runToEnd(loadTwoBooks(0, std::nullopt, false, {"john"}));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().reference(), QStringLiteral("3:16"));
        // Indexes are positions in the whole verse, so the καὶ at 1 is skipped but still counted.
        QCOMPARE(rows.first().matchIndexes, (QList<int>{0, 2, 3, 4}));
        QCOMPARE(rows.first().tokens.size(), 5);
        QCOMPARE(rows.first().matches().size(), 4);
        // Four matches give three codes, without repeats and in order of first appearance.
        QCOMPARE(rows.first().rawParsingCodes(), (QStringList{"N-NSM", "N-GSM", "N-ASM"}));
        QCOMPARE(rows.first().parsingCodes(),
                 (QStringList{"nominative singular masculine", "genitive singular masculine",
                              "accusative singular masculine"}));
    }

    void englishComesPerChapterAndAnUnreadableChapterStaysEmpty()
    {
        StudyPackFixtures packs;
        installTwoBooks(packs);

        // Seven rows reach into two chapters: rows 0 to 4 are in Mark 1, rows 5 and 6 in Mark 2.
        const QList<LexemeOccurrence> rows = runToEnd(loadTwoBooks(0, 7, true, {"mark"}));
        QCOMPARE(rows.size(), 7);
        for (const LexemeOccurrence &row : rows) {
            const QString verse = runToEnd(BibleJsonService::instance().getVerse("mark", row.chapter, row.verse, "kjv"));
            QVERIFY(!verse.isEmpty());
            QCOMPARE(row.english, verse);
        }

        // "rv" is a known translation whose books this build does not carry:
        // its rows keep their tokens, lose their English, and say so once per chapter.
        ConsoleCapture console;
        const QList<LexemeOccurrence> unread = runToEnd(LexiconConcordance::instance().load(
            {.source = "TAGNT", .strongNumber = kNumber, .bookIds = {"mark"}, .translationId = "rv", .limit = 7}));
        QCOMPARE(referencesOf(unread), referencesOf(rows));
        for (const LexemeOccurrence &row : unread) {
            QVERIFY(row.english.isEmpty());
            QCOMPARE(row.tokens.size(), 2);
        }
        const QStringList warnings = console.linesStartingWith(QStringLiteral("[lexicon] "));
        // Five rows fail in chapter 1 and two in chapter 2, yet there are two warnings and not
        // seven.
        QCOMPARE(warnings.size(), 2);
        QVERIFY2(warnings.first().contains(QStringLiteral("mark 1")), qPrintable(warnings.first()));
        QVERIFY2(warnings.last().contains(QStringLiteral("mark 2")), qPrintable(warnings.last()));
    }

    void windowGrowsWithoutReloading()
    {
        ScriptedPages pages;
        LexiconConcordanceWindow window(scriptedLoader(pages));

        QCOMPARE(versesOf(runToEnd(windowOf(window, 15))), verseRange(1, 15));
        QCOMPARE(pages.asked.size(), 1);
        QCOMPARE(versesOf(runToEnd(windowOf(window, 30))), verseRange(1, 30));
        QCOMPARE(pages.asked.size(), 2);
        // The window already holds 15 rows, so growing to 30 asks only for the missing 15, from
        // offset 15.
        QCOMPARE(pages.asked.last().offset, 15);
        QCOMPARE(pages.asked.last().limit, std::optional<int>(15));
        QVERIFY(pages.asked.last().withEnglish);
        // A smaller limit is cut from the rows held, without a query.
        QCOMPARE(versesOf(runToEnd(windowOf(window, 15))), verseRange(1, 15));
        QCOMPARE(pages.asked.size(), 2);

        // A short page ends the concordance: later requests come from the cache.
        QCOMPARE(versesOf(runToEnd(windowOf(window, 45))), verseRange(1, 40));
        // For 45 the window holds 30 and asks for 15 more. Only 10 come, verses 31 to 40, and a
        // page shorter than its limit marks the end.
        QCOMPARE(pages.asked.size(), 3);
        QVERIFY(window.exhausted());
        QCOMPARE(runToEnd(windowOf(window, 60)).size(), 40);
        QCOMPARE(pages.asked.size(), 3);

        // Other books are another request: the rows start over.
        QCOMPARE(runToEnd(windowOf(window, 15, "luke")).first().bookId, QStringLiteral("luke"));
        // The window was exhausted for mark, but that does not carry over: luke is asked for from
        // offset 0.
        QCOMPARE(pages.asked.size(), 4);
        QCOMPARE(pages.asked.last().offset, 0);
    }

    void windowWithoutLimitLoadsEverythingOnce()
    {
        ScriptedPages pages;
        LexiconConcordanceWindow window(scriptedLoader(pages));
        QCOMPARE(runToEnd(windowOf(window, std::nullopt)).size(), 40);
        QCOMPARE(pages.asked.size(), 1);
        // The missing limit reaches the loader as it is. Such a load also exhausts the window, so
        // any later limit is answered by cutting the 40 rows held.
        QCOMPARE(pages.asked.first().limit, std::nullopt);
        QVERIFY(window.exhausted());
        QCOMPARE(versesOf(runToEnd(windowOf(window, 15))), verseRange(1, 15));
        QCOMPARE(runToEnd(windowOf(window, std::nullopt)).size(), 40);
        QCOMPARE(pages.asked.size(), 1);
    }

    void overlappingRequestsNeverDuplicateRows()
    {
        ScriptedPages pages;
        pages.held = true;
        LexiconConcordanceWindow window(scriptedLoader(pages));
        QList<LexemeOccurrence> first;
        QList<LexemeOccurrence> second;
        startDetached(keepWindow(&window, 15, &first));
        startDetached(keepWindow(&window, 30, &second));
        // Both requests reach the loader before either is answered, so the second cannot build on
        // rows the first has yet to store.
        QCOMPARE(pages.asked.size(), 2);
        // Must come before open(). The gate signals once, so a follow-up query made after it would
        // otherwise wait for a second signal that never comes.
        pages.held = false;
        pages.open();
        QTRY_COMPARE_WITH_TIMEOUT(second.size(), 30, 20000);
        QCOMPARE(versesOf(first), verseRange(1, 15));
        QCOMPARE(versesOf(second), verseRange(1, 30));
        // Appending both answers blindly would repeat verses; the shared rows hold each of the 30
        // once.
        QCOMPARE(versesOf(window.rows()), verseRange(1, 30));
    }

    void aReplacedRequestLeavesTheNewRowsAlone()
    {
        ScriptedPages pages;
        pages.held = true;
        LexiconConcordanceWindow window(scriptedLoader(pages));
        QList<LexemeOccurrence> stale;
        startDetached(keepWindow(&window, 15, &stale));
        // The mark request is already waiting on the signal and stays held, while the luke request
        // below goes straight through and takes over the window.
        pages.held = false;
        QCOMPARE(runToEnd(windowOf(window, 15, "luke")).size(), 15);
        pages.open();
        // The stale caller is answered from the new rows and asks nothing more.
        QTRY_COMPARE_WITH_TIMEOUT(stale.size(), 15, 20000);
        QCOMPARE(stale.first().bookId, QStringLiteral("luke"));
        QCOMPARE(pages.asked.size(), 2);
        // The key joins source, number, translation and book with bars. It still names luke after
        // the late mark page has arrived.
        QCOMPARE(window.key(), std::optional<QString>("TAGNT|G9001|kjv|luke"));
        QCOMPARE(window.rows().size(), 15);
        for (const LexemeOccurrence &row : window.rows())
            QCOMPARE(row.bookId, QStringLiteral("luke"));
    }

    void assetPackChangesEmptyTheWindow()
    {
        ScriptedPages pages;
        LexiconConcordanceWindow window(scriptedLoader(pages));
        QCOMPARE(runToEnd(windowOf(window, 15)).size(), 15);
        AssetPackChanges::instance().notifyListeners();
        // Checked without turning the event loop, so the notification has to empty the window
        // before it returns.
        QVERIFY(window.rows().isEmpty());
        QCOMPARE(window.key(), std::nullopt);
        // With the key gone, the same request no longer matches anything held and loads again from
        // the start.
        QCOMPARE(runToEnd(windowOf(window, 15)).size(), 15);
        QCOMPARE(pages.asked.size(), 2);
        QCOMPARE(pages.asked.last().offset, 0);
    }
};

LECTORIO_TEST(LexiconConcordanceTest)
#include "lexicon_concordance_test.moc"
