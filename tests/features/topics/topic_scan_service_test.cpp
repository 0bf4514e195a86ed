/*
 * Runs the topic scan service against a rigged server and checks what a run sends, what it reports
 * and how it treats failures. Most cases set up a rig, let seeded rows or an ai-generate handler
 * decide the replies, call runTopicScan, which waits for the run to end, and then compare the
 * result, the coverage and the progress snapshots. Handlers tell the parts of a run apart by the
 * passage_ref in the request body. The service is a singleton, so a time limit changed by one case
 * is put back after it.
 */
#include "features/topics/application/topic_scan_service.h"
#include "services/bible/bible_canon.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "topic_scan_rig.h"
#include "utils/state_error.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Builds the shape the service accepts as a good answer: status 200 with the matches at
// body.output.matches. The failing cases below write their replies by hand to break one level of
// it.
Json scanReply(Json matches) { return Json{{"status", 200}, {"body", {{"output", {{"matches", std::move(matches)}}}}}}; }

Json verseMatch(const char *book, int chapter, int verse) { return Json{{"book_id", book}, {"chapter", chapter}, {"verse", verse}}; }

// A body without a passage_ref reads as an empty string, so it matches none of the part names the
// handlers test for.
QString passageRefOf(const Json &body) { return json::toQString(body.value("passage_ref", Json(""))); }

struct ScanOutcome {
    TopicScanRun run;
    QList<TopicScanProgress> progress;
};

// Waits up to 60 s for one run and returns it with its progress snapshots in the order they came.
// Only a left-out token gives a fresh one: a case that passes {} hands over a null pointer, so its
// run has no token at all.
ScanOutcome runTopicScan(const TopicScanScope &scope, const TopicScanCatalogInfo &info = {},
                         std::shared_ptr<TopicScanCancelToken> token = std::make_shared<TopicScanCancelToken>(),
                         const QString &name = QStringLiteral("Light"))
{
    // Shared with the callback, which moves into the run's arguments, so the list stays alive for
    // as long as either side still holds it.
    auto progress = std::make_shared<QList<TopicScanProgress>>();
    // Designated initialisers have to follow the order in which the members are declared, so a new
    // argument goes in at its declared place.
    TopicScanRunArgs args{.cancelToken = token,
                          .catalogInfo = info,
                          .definition = QStringLiteral("What God gives to see by"),
                          .name = name,
                          .onProgress = [progress](const TopicScanProgress &snapshot) { progress->append(snapshot); },
                          .scope = scope};
    TopicScanRun run = runWithin(TopicScanService::instance().runScan(std::move(args)), 60s);
    // The list is copied only after the run has returned, so the closing "Done" snapshot is in it.
    return {std::move(run), *progress};
}

// Stores what one load gives, for loads started without being awaited. `into` is taken by value so
// the coroutine keeps its own share of the slot; the loader is only referenced and has to outlive
// the load.
QCoro::Task<> keepCatalogInfo(TopicScanCatalogInfoLoader &loader, std::shared_ptr<std::optional<TopicScanCatalogInfo>> into)
{
    QCoro::Task<TopicScanCatalogInfo> load = loader.load();
    *into = co_await std::move(load);
}

// Two books from two divisions, so a run over this scope asks two Bible parts. John is written
// first, yet the first case expects Genesis first in both requests and verses: the order here does
// not carry into the run.
const TopicScanScope kGenesisAndJohn{.bibleBookIds = {"john", "genesis"}};

} // namespace

class TopicScanServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { runToEnd(BibleCanon::instance().books()); }
    // Qt Test calls this after each case, a failed one too, so the 200 ms limit of the hung
    // request case cannot cut short the requests of a later one.
    void cleanup() { TopicScanService::instance().setRequestTimeLimitForTesting(TopicScanService::kRequestTimeLimit); }

    void aRunAsksEachPartOnceAndCombinesTheAnswers()
    {
        TopicScanRig rig;
        rig.signIn("scan@example.com");
        // Of the three letters only l1 may come back for "God": its title has the word in lower
        // case, "Godly" does not count as the word, and l3 is a draft.
        rig.server().seedRows("letters_catalog", Json::array({{{"id", "l1"}, {"title", "On the love of god"}, {"status", "approved"}},
                                                              {{"id", "l2"}, {"title", "Godly living"}, {"status", "approved"}},
                                                              {{"id", "l3"}, {"title", "God unapproved"}, {"status", "draft"}}}));
        rig.server().seedRows("hymn_catalog", Json::array({{{"id", "h1"}, {"hymnal_short_code", "TH"}, {"title", "A mighty fortress is our God"},
                                                            {"status", "approved"}}}));
        // The counts agree with the seeded rows, two approved letters and one approved hymn. The
        // run plans its catalogue parts from them, and each catalogue is small enough here for a
        // single part.
        const TopicScanCatalogInfo info{.letterTraditionCounts = {{"", 2}}, .hymnTraditionCounts = {{"", 1}}};
        const ScanOutcome outcome =
            runTopicScan(kGenesisAndJohn.copyWith({.lettersEnabled = true, .hymnsEnabled = true}), info, {}, QStringLiteral("God"));

        const QList<Json> bodies = rig.takeScanBodies();
        // Genesis and John give one Bible part each, Letters and Hymns one each: 2 + 1 + 1 = 4,
        // sent with the Bible parts first.
        QCOMPARE(bodies.size(), 4);
        QCOMPARE(passageRefOf(bodies.at(0)), QStringLiteral("scan:bible:pentateuch"));
        QCOMPARE(passageRefOf(bodies.at(1)), QStringLiteral("scan:bible:gospelsAndActs"));
        QCOMPARE(passageRefOf(bodies.at(2)), QStringLiteral("scan:Letters:0"));
        QCOMPARE(passageRefOf(bodies.at(3)), QStringLiteral("scan:Hymns:0"));

        const TopicScanRun &run = outcome.run;
        QVERIFY(run.complete);
        QCOMPARE(run.failedRequests, 0);
        QCOMPARE(run.result.topicId, QString());
        QCOMPARE(run.result.scopeLabel, QStringLiteral("2 Bible books · Letters · Hymns"));
        QCOMPARE(run.result.verses.size(), 2 * 25); // at most 25 a part
        QCOMPARE(run.result.verses.first().bookId, QStringLiteral("genesis"));
        QCOMPARE(run.result.verses.first().chapter, 1);
        QCOMPARE(run.result.verses.first().verse, 1);
        QCOMPARE(run.result.verses.last().bookId, QStringLiteral("john"));
        QCOMPARE(run.result.letters.size(), 1);
        QCOMPARE(run.result.letters.first().id, QStringLiteral("l1"));
        QCOMPARE(run.result.hymns.size(), 1);
        // Coverage holds the books whose part was answered, which is why the failing cases below
        // expect a shorter set than the scope.
        QCOMPARE(run.coverage.bookIds, QSet<QString>({"genesis", "john"}));
        QVERIFY(run.coverage.lettersComplete);
        QVERIFY(run.coverage.hymnsComplete);

        // Twice per part, then "Done".
        QCOMPARE(outcome.progress.size(), 4 * 2 + 1);
        // Snapshot 2k is taken before part k is asked and 2k + 1 after its answer, so index 0
        // still has 0 parts done and index 1 has 1 done with its 25 verses.
        QCOMPARE(outcome.progress.at(0).label, QStringLiteral("Bible · Pentateuch"));
        QCOMPARE(outcome.progress.at(0).done, 0);
        QCOMPARE(outcome.progress.at(1).done, 1);
        QCOMPARE(outcome.progress.at(1).verseCount, 25);
        QCOMPARE(outcome.progress.last().label, QStringLiteral("Done"));
        QCOMPARE(outcome.progress.last().done, 4);
        QCOMPARE(outcome.progress.last().total, 4);
        // An answer names its first three verses and folds the rest into one line: 25 - 3 = 22.
        QCOMPARE(outcome.progress.at(1).recent,
                 QStringList({"Genesis 1:1", "Genesis 1:2", "Genesis 1:3", "+22 more verses"}));
    }

    void aServerGivenNoAssetsStillFindsACommonTopic()
    {
        // As a server run by hand without an assets folder answers.
        TopicScanRig rig(QString{});
        rig.signIn("faith@example.com");
        const ScanOutcome outcome = runTopicScan(TopicScanScope{.bibleBookIds = {"romans"}}, {}, {}, QStringLiteral("Faith"));
        QVERIFY(outcome.run.complete);
        QCOMPARE(outcome.run.failedRequests, 0);
        // How many verses come back is left open here; what is fixed is that there are some, that
        // they begin in Romans 1, and that the last snapshot counts as many as the result holds.
        QVERIFY(!outcome.run.result.verses.isEmpty());
        QCOMPARE(outcome.run.result.verses.first().bookId, QStringLiteral("romans"));
        QCOMPARE(outcome.run.result.verses.first().chapter, 1);
        // size() is wider than int, and QCOMPARE needs both sides to have the same type.
        QCOMPARE(outcome.progress.last().verseCount, int(outcome.run.result.verses.size()));
    }

    void cancellingBeforeTheFirstRequestSendsNothing()
    {
        TopicScanRig rig;
        auto token = std::make_shared<TopicScanCancelToken>();
        // Cancelled before runScan gets the token, so no part is asked. The run still returns
        // normally, incomplete and empty, and still sends its one "Done" snapshot.
        token->cancel();
        const ScanOutcome outcome = runTopicScan(kGenesisAndJohn, {}, token);
        QVERIFY(rig.takeScanBodies().isEmpty());
        QVERIFY(!outcome.run.complete);
        QVERIFY(outcome.run.result.isEmpty());
        QCOMPARE(outcome.progress.size(), 1);
        QCOMPARE(outcome.progress.last().label, QStringLiteral("Done"));
    }

    void aFailedPartIsCountedAndLeftOutOfTheCoverage()
    {
        TopicScanRig rig;
        rig.signIn("scan@example.com");
        // Three parts fail in three ways: an error status, a body without output, and a match
        // whose note is a number. Only the John part answers well, which gives the 3 failures and
        // the one verse below.
        rig.server().setFunctionHandler("ai-generate", [](const Json &body) {
            const QString ref = passageRefOf(body);
            if (ref == QLatin1String("scan:bible:pentateuch"))
                return Json{{"status", 500}, {"body", {{"error", "model overloaded"}}}};
            if (ref == QLatin1String("scan:Letters:0"))
                return Json{{"status", 200}, {"body", {{"result", "no output here"}}}};
            // The id alone is accepted in the feed case below, so the wrongly typed note is what
            // sets this match apart; it costs the whole part.
            if (ref == QLatin1String("scan:Letters:1"))
                return scanReply(Json::array({Json{{"id", "l9"}, {"note", 3}}}));
            return scanReply(Json::array({verseMatch("john", 3, 16)}));
        });
        // 300 letters do not fit one request, so the run asks Letters:0 and Letters:1. With the
        // two Bible parts that makes 4.
        const TopicScanCatalogInfo info{.letterTraditionCounts = {{"", 300}}};
        const ScanOutcome outcome = runTopicScan(kGenesisAndJohn.copyWith({.lettersEnabled = true}), info);
        QCOMPARE(outcome.run.failedRequests, 3);
        QVERIFY(!outcome.run.complete);
        QCOMPARE(outcome.run.coverage.bookIds, QSet<QString>({"john"}));
        QVERIFY(!outcome.run.coverage.lettersComplete);
        QCOMPARE(outcome.run.result.verses.size(), 1);
        // A failed part still counts as done, so the feed reaches 4 of 4 although only one part
        // succeeded.
        QCOMPARE(outcome.progress.last().done, 4);
    }

    void aReplyWithoutOutputFailsWithItsMessage()
    {
        TopicScanRig rig;
        // The status is good and output is present, but it is text where an object with matches is
        // expected, and that counts as no output.
        rig.server().setFunctionHandler("ai-generate", [](const Json &) { return Json{{"status", 200}, {"body", {{"output", "text"}}}}; });
        const auto part = std::make_shared<TopicBibleScanRequest>(BibleCanonDivision::pentateuch, QStringList{"genesis"});
        try {
            // Calls the single request directly, because runScan would turn the failure into a
            // count and the message could not be read. The request's own 10 s limit lies below the
            // 20 s wait, so it would end first.
            runWithin(TopicScanService::_invoke(part, "Light", "", 10s), 20s);
            QFAIL("the request succeeded");
        } catch (const StateError &error) {
            QCOMPARE(error.message(), QStringLiteral("Scan chunk returned no output."));
        }
    }

    void theFeedCountsWhatEachAnswerAdded()
    {
        TopicScanRig rig;
        rig.signIn("scan@example.com");
        rig.server().setFunctionHandler("ai-generate", [](const Json &body) {
            const QString ref = passageRefOf(body);
            if (ref == QLatin1String("scan:bible:pentateuch"))
                return scanReply(Json::array({verseMatch("genesis", 1, 1), verseMatch("genesis", 1, 2), verseMatch("genesis", 1, 3),
                                              verseMatch("exodus", 3, 14), verseMatch("exodus", 3, 15)}));
            if (ref == QLatin1String("scan:Letters:0"))
                return scanReply(Json::array({Json{{"id", "l1"}}}));
            if (ref == QLatin1String("scan:Hymns:0"))
                return scanReply(Json::array({Json{{"id", "h1"}}, Json{{"id", "h2"}}}));
            // Only a verse already found: nothing new to report.
            return scanReply(Json::array({verseMatch("genesis", 1, 1)}));
        });
        // Genesis and Exodus share a division and so a request, which makes three parts: Bible,
        // Letters, Hymns. Their answers are reported at snapshots 1, 3 and 5.
        const TopicScanScope scope{.bibleBookIds = {"genesis", "exodus"}, .lettersEnabled = true, .hymnsEnabled = true};
        const ScanOutcome outcome =
            runTopicScan(scope, TopicScanCatalogInfo{.letterTraditionCounts = {{"", 1}}, .hymnTraditionCounts = {{"", 1}}});
        // Five verses from one answer, across two books: three are named and 5 - 3 = 2 are folded.
        QCOMPARE(outcome.progress.at(1).recent, QStringList({"Genesis 1:1", "Genesis 1:2", "Genesis 1:3", "+2 more verses"}));
        // The newest answer goes to the top of the feed, and a single match is worded in the
        // singular.
        QCOMPARE(outcome.progress.at(3).recent.first(), QStringLiteral("+1 letter match"));
        QCOMPARE(outcome.progress.last().recent,
                 QStringList({"+2 hymn matches", "+1 letter match", "Genesis 1:1", "Genesis 1:2", "Genesis 1:3", "+2 more verses"}));
    }

    void theFeedKeepsTheNewestEight()
    {
        TopicScanRig rig;
        rig.signIn("scan@example.com");
        rig.server().setFunctionHandler("ai-generate", [](const Json &body) {
            const QString ref = passageRefOf(body);
            const char *book = ref.endsWith(QLatin1String("pentateuch")) ? "genesis"
                               : ref.endsWith(QLatin1String("historical")) ? "ruth"
                                                                          : "job";
            // Three answers of three verses make nine lines, one more than the feed keeps. The
            // newest answer stands first with its verses in their own order, so Genesis 1:3 is the
            // line that drops out. Exactly three verses need no "more verses" line.
            return scanReply(Json::array({verseMatch(book, 1, 1), verseMatch(book, 1, 2), verseMatch(book, 1, 3)}));
        });
        const ScanOutcome outcome = runTopicScan(TopicScanScope{.bibleBookIds = {"genesis", "ruth", "job"}});
        QCOMPARE(outcome.progress.last().recent,
                 QStringList({"Job 1:1", "Job 1:2", "Job 1:3", "Ruth 1:1", "Ruth 1:2", "Ruth 1:3", "Genesis 1:1", "Genesis 1:2"}));
    }

    void aRefusalWithoutASessionEndsTheRun()
    {
        TopicScanRig rig;
        rig.server().setFunctionHandler("ai-generate", [](const Json &) { return Json{{"status", 401}, {"body", {{"error", "no"}}}}; });
        try {
            // Nobody is signed in yet, so the first 401 ends the run with an exception instead of
            // counting as a failed part.
            runTopicScan(kGenesisAndJohn);
            QFAIL("the run succeeded");
        } catch (const StateError &error) {
            QCOMPARE(error.message(), QStringLiteral("Sign in to scan topics with AI."));
        }
        // One request only: the John part was not asked after the refusal.
        QCOMPARE(rig.takeScanBodies().size(), 1);

        rig.signIn("scan@example.com");
        const ScanOutcome signedIn = runTopicScan(kGenesisAndJohn);
        // With a session the same 401 is an ordinary failure, so the run goes on and both parts
        // are counted.
        QCOMPARE(signedIn.run.failedRequests, 2);
        QVERIFY(!signedIn.run.complete);
    }

    void aHungRequestCountsAsFailedAtItsTimeLimit()
    {
        TopicScanRig rig;
        rig.signIn("scan@example.com");
        rig.server().setFunctionHandler("ai-generate", [](const Json &body) {
            // Both parts would get the same good answer; only the delay of 5000 ms on the first,
            // far past the 200 ms limit, makes it fail. The John part is still asked afterwards.
            Json reply = scanReply(Json::array({verseMatch("john", 1, 4)}));
            if (passageRefOf(body) == QLatin1String("scan:bible:pentateuch"))
                reply["headDelayMs"] = 5000;
            return reply;
        });
        // Has to be set before the run starts; cleanup() puts the usual limit back.
        TopicScanService::instance().setRequestTimeLimitForTesting(200ms);
        const ScanOutcome outcome = runTopicScan(kGenesisAndJohn);
        QCOMPARE(outcome.run.failedRequests, 1);
        QCOMPARE(outcome.run.coverage.bookIds, QSet<QString>({"john"}));
        QCOMPARE(outcome.run.result.verses.size(), 1);
    }

    void concurrentCatalogueLoadsShareOneLoad()
    {
        TopicScanRig rig;
        rig.server().seedRows("letters_catalog", Json::array({{{"id", "a"}, {"tradition", "Reformed"}, {"status", "approved"}},
                                                              {{"id", "b"}, {"tradition", "Reformed"}, {"status", "approved"}},
                                                              {{"id", "c"}, {"status", "approved"}},
                                                              {{"id", "d"}, {"tradition", "Anglican"}, {"status", "draft"}}}));
        rig.server().seedRows("hymn_catalog", Json::array({{{"id", "h"}, {"hymnal_short_code", "TH"}, {"hymnal_tradition", "Methodist"},
                                                            {"status", "approved"}}}));
        // Only the letters table fails, yet the load as a whole has to give the empty info: the
        // hymn counts are not handed out on their own.
        rig.server().failTable("letters_catalog", "GET", 503);
        TopicScanCatalogInfoLoader &loader = TopicScanCatalogInfoLoader::instance();
        // A failure gives the empty info and is not kept.
        QCOMPARE(runWithin(loader.load(), 20s), TopicScanCatalogInfo{});
        // Status 0 lifts the failure again. The calls recorded so far are then taken away, so the
        // counts below start from nothing.
        rig.server().failTable("letters_catalog", "GET", 0);
        rig.takeTableCalls("letters_catalog");
        rig.takeTableCalls("hymn_catalog");

        // Each slot stays empty until its load has stored an answer, which is what the wait below
        // looks for.
        auto first = std::make_shared<std::optional<TopicScanCatalogInfo>>();
        auto second = std::make_shared<std::optional<TopicScanCatalogInfo>>();
        startDetached(keepCatalogInfo(loader, first));
        // Started while the first load may still be waiting for the server, so it has to join that
        // load; a second one would show as two calls per table.
        startDetached(keepCatalogInfo(loader, second));
        QTRY_VERIFY_WITH_TIMEOUT(*first && *second, 20000);
        QCOMPARE(rig.takeTableCalls("letters_catalog").size(), 1);
        QCOMPARE(rig.takeTableCalls("hymn_catalog").size(), 1);
        QCOMPARE(**first, **second);
        // a and b make the two Reformed letters, c has no tradition and is counted apart, and the
        // draft d is left out.
        QCOMPARE((*first)->letterTraditionCounts, (QHash<QString, int>{{"Reformed", 2}, {"", 1}}));
        QCOMPARE((*first)->hymnsInScope({"Methodist"}), 1);
        // Once held, the info is answered without asking again.
        QCOMPARE(runWithin(loader.load(), 20s), **first);
        QVERIFY(rig.takeTableCalls("letters_catalog").isEmpty());
    }

    void aRunThatPlannedNothingIsNeverComplete()
    {
        TopicScanRig rig;
        // Letters are wanted, but the default catalogue info has no counts, so there is no part to
        // ask.
        const ScanOutcome outcome = runTopicScan(TopicScanScope{.lettersEnabled = true});
        QVERIFY(rig.takeScanBodies().isEmpty());
        QVERIFY(!outcome.run.complete);
        // No failure and still not complete: zero failed requests must not be read as a finished
        // scan.
        QCOMPARE(outcome.run.failedRequests, 0);
        QVERIFY(!outcome.run.coverage.lettersComplete);
        QVERIFY(!outcome.run.coverage.hymnsComplete);
        QCOMPARE(outcome.progress.last().total, 0);
    }
};

LECTORIO_TEST(TopicScanServiceTest)
#include "topic_scan_service_test.moc"
