/*
 * Drives the compare, history and chart readings end to end against a local backend. A test builds
 * an AnalysisRig, signs in, runs a generate task to its end and then asks the rig what was sent,
 * how many AI calls were made and what was stored. Answers come from the backend's own generator
 * unless a test puts a fixture in its place, which is how refusals, empty answers and stream
 * errors are produced. The asset packs and both lexicon indexes are process-wide, so they are
 * reset around each test, while the memory caches are cleared by hand where a test needs a fresh
 * start.
 */
#include "ai_generate_function.h"
#include "features/lexeme_analysis/application/lexeme_chart_insight_service.h"
#include "features/lexeme_analysis/application/lexeme_history_insight_service.h"
#include "services/lexicon/index/lexeme_index.h"
#include "features/lexicon/application/lexeme_insight_digests.h"
#include "features/lexeme_analysis/application/lexeme_insight_service.h"
#include "services/lexicon/index/lexicon_finder_index.h"
#include "features/lexicon/application/lexicon_provider_values.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "lexeme_insight_kind.h"
#include "platform/preference_store.h"
#include "services/asset_packs/asset_pack_service.h"
#include "support/analysis_backend_rig.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The four-digit form matters: the same string serves as finder key, as part of passage_ref and as
// part of the cache keys checked below.
const QString kServiceAgape = QStringLiteral("G0026");

// A body without passage_text gives an empty string, so a wrong request shows up as a failed
// comparison and not as an exception.
QString insightSentText(const Json &body) { return QString::fromStdString(body.value("passage_text", std::string())); }

// An "ai-generate" answer streamed from these events, as the edge function sends them.
Json insightEvents(const QList<Json> &events, const char *end = nullptr)
{
    Json chunks = Json::array();
    // The blank line closes an event in the event-stream format, so each chunk carries one whole
    // event.
    for (const Json &event : events)
        chunks.push_back("data: " + event.dump() + "\n\n");
    Json fixture{{"status", 200}, {"contentType", "text/event-stream"}, {"chunkDelayMs", 0}, {"chunks", chunks}};
    if (end)
        fixture["end"] = end;
    return fixture;
}

// Holds for the requests that follow until another fixture is set, so a test can change the answer
// between two calls on one rig.
void answerInsightWith(AnalysisRig &rig, const Json &output)
{
    rig.server().setFunctionFixture(QStringLiteral("ai-generate"), local::AiGenerateFunction::streamedAnswer(output));
}

// All three are reached through static calls and would otherwise carry what one test loaded into
// the next.
void resetServiceLexicon()
{
    AssetPacks::resetForTesting();
    LexemeIndex::resetForTesting();
    LexiconFinderIndex::resetForTesting();
}

} // namespace

// The three AI word readings over the local backend and the real finder
// index: what each request sends, what an answer must hold, and the memory
// and device caches that keep a reading from being asked for twice.
class LexemeInsightServicesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before and cleanup after each test function, even a failed one, so no
    // case starts on an index left over from another.
    void init() { resetServiceLexicon(); }
    void cleanup() { resetServiceLexicon(); }

    void compareRequests()
    {
        AnalysisRig rig;
        rig.signIn();
        // The key joins the sorted numbers with a plus sign. It ends up in passage_ref and in the
        // device key, so the order in which the words were pinned can't split one reading into
        // two.
        QCOMPARE(LexemeInsightService::compareKey({QStringLiteral("G5368"), QStringLiteral("G0025")}),
                 QStringLiteral("G0025+G5368"));
        const LexemeCompareInsight insight =
            finishWithin(LexemeInsightService::generateCompare({QStringLiteral("G5368"), QStringLiteral("G0025")}));
        QVERIFY(!insight.words.isEmpty());
        const Json body = rig.lastAiBody();
        QCOMPARE(body["kind"], Json("lexeme_insight"));
        QCOMPARE(body["passage_ref"], Json("compare:G0025+G5368"));
        // No translation and nothing beyond the analysis fields.
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        // Sorting makes this a check of which keys are present, whatever order the object gives
        // them in. Comparing the whole list fails on an extra key as well as on a missing one.
        keys.sort();
        QCOMPARE(keys, (QStringList{"kind", "passage_ref", "passage_text", "stream"}));
        const QStringList lines = insightSentText(body).split(QLatin1Char('\n'));
        QCOMPARE(lines.mid(0, 2), (QStringList{"MODE:compare", "corpus:greek"}));
        // Sorted by number: G0025 before G5368, each with its count.
        QVERIFY2(lines.value(2).startsWith(QStringLiteral("G0025 ")) && lines.value(2).contains(QStringLiteral("; occurrences: ")),
                 qPrintable(lines.value(2)));
        // value() returns an empty string past the end of the list, so a text with too few lines
        // fails the check without an out-of-range access.
        QVERIFY(lines.value(3).startsWith(QStringLiteral("G5368 ")));
        // _persistKey takes the finished key, not the words, and puts the cache version and the
        // mode in front of it.
        QCOMPARE(LexemeInsightService::_persistKey(QStringLiteral("G0025+G5368")), QStringLiteral("li_cache_v1:compare:G0025+G5368"));
        // Reading the stored JSON back must give an equal insight, so the device copy loses
        // nothing that the comparison looks at.
        QCOMPARE(LexemeCompareInsight::fromJson(rig.storedAnswer(QStringLiteral("li_cache_v1:compare:G0025+G5368"))), insight);

        // The same words in the other order are the same reading.
        QCOMPARE(finishWithin(LexemeInsightService::generateCompare({QStringLiteral("G0025"), QStringLiteral("G5368")})), insight);
        // Still one call: the second run found the first one's reading under the shared key.
        QCOMPARE(rig.aiCalls(), 1);

        // A Hebrew and a Greek word are compared as Greek.
        finishWithin(LexemeInsightService::generateCompare({QStringLiteral("H0157"), QStringLiteral("G0026")}));
        QCOMPARE(insightSentText(rig.lastAiBody()).split(QLatin1Char('\n')).mid(0, 2), (QStringList{"MODE:compare", "corpus:greek"}));
        finishWithin(LexemeInsightService::generateCompare({QStringLiteral("H0157"), QStringLiteral("H0160")}));
        QCOMPARE(insightSentText(rig.lastAiBody()).split(QLatin1Char('\n')).value(1), QStringLiteral("corpus:hebrew"));

        // One known lemma: refused before any request.
        const int calls = rig.aiCalls();
        // Two numbers are given, but G99999 has no entry and drops out. The minimum of two is
        // counted on the words that are known, so one is left and the task fails.
        QCOMPARE(stateErrorOf(LexemeInsightService::generateCompare({kServiceAgape, QStringLiteral("G99999")})),
                 QStringLiteral("Pin at least two words to compare."));
        QCOMPARE(rig.aiCalls(), calls);
    }

    void historyIsKeptAndReadBack()
    {
        AnalysisRig rig;
        rig.signIn();
        QList<LexemeHistoryInsight> partials;
        // The callback writes to partials by reference, which holds because the task has finished,
        // and has delivered its partials, before finishWithin returns.
        const LexemeHistoryInsight insight = finishWithin(LexemeHistoryInsightService::generate(
            kServiceAgape, QStringLiteral("corpus: digest"), [&partials](const LexemeHistoryInsight &partial) { partials << partial; }));
        QCOMPARE(insight.eras.size(), 4);
        // Every partial held an era, and the eras grew one by one.
        QVERIFY(!partials.isEmpty());
        for (const LexemeHistoryInsight &partial : partials)
            QVERIFY(!partial.eras.isEmpty());
        // If the first partial already held all four eras, the answer would have been parsed only
        // once the stream was complete.
        QVERIFY(partials.first().eras.size() < 4);
        QCOMPARE(rig.lastAiBody()["passage_ref"], Json("history:G0026"));
        const Json stored = rig.storedAnswer(QStringLiteral("li_cache_v1:history:G0026"));
        // The local generator gives the same output for the same body, so it can be run again here
        // to get the expected value. The stored entry is that output itself, with no wrapper
        // around it.
        QCOMPARE(stored, local::lexemeInsightOutput(rig.lastAiBody()));
        QVERIFY(LexemeHistoryInsightService::cached(kServiceAgape));

        // A new run over the same preferences reads the device entry and asks nothing.
        AnalysisRig::clearMemoryCaches();
        // cached looks in memory alone. The device entry is still there at this point, yet nothing
        // is found until generate has read it.
        QVERIFY(!LexemeHistoryInsightService::cached(kServiceAgape));
        QCOMPARE(finishWithin(LexemeHistoryInsightService::generate(kServiceAgape, QStringLiteral("corpus: digest"))), insight);
        QCOMPARE(rig.aiCalls(), 1);

        // A stored value that is not an object counts as absent: the reading is asked for again.
        AnalysisRig::clearMemoryCaches();
        // Memory was cleared first because generate would otherwise answer from there and not
        // reach the bad entry. The text "[1, 2]" is valid JSON, so it is the check for an object
        // that is tested, not the parser.
        PreferenceBatch batch;
        batch.set(QStringLiteral("li_cache_v1:history:G0026"), QStringLiteral("[1, 2]"));
        runToEnd(PreferenceStore::instance().writeInBackground(std::move(batch)));
        QVERIFY(!finishWithin(LexemeHistoryInsightService::persisted(kServiceAgape)));
        finishWithin(LexemeHistoryInsightService::generate(kServiceAgape, QStringLiteral("corpus: digest")));
        QCOMPARE(rig.aiCalls(), 2);
    }

    // Each reading has its own idea of an empty answer. A history without eras fails even with a
    // summary, a chart with nothing but a caution fails, and a comparison is kept on the strength
    // of its divergence alone.
    void answersThatHoldNothing()
    {
        AnalysisRig rig;
        rig.signIn();
        answerInsightWith(rig, Json{{"summary", "A summary and no eras."}});
        QCOMPARE(stateErrorOf(LexemeHistoryInsightService::generate(kServiceAgape, {})),
                 QStringLiteral("History unavailable for this word."));
        // A refused answer is left out of both caches, so a later request for the word can still
        // succeed.
        QVERIFY(rig.storedAnswer(QStringLiteral("li_cache_v1:history:G0026")).is_null());
        QVERIFY(!LexemeHistoryInsightService::cached(kServiceAgape));

        answerInsightWith(rig, Json{{"caution", "Only a caution."}});
        // No identity is passed, so the service has to find the word in the finder itself before
        // it can send anything.
        QCOMPARE(stateErrorOf(LexemeChartInsightService::generateChart(QStringLiteral("author_share"), kServiceAgape, std::nullopt, {})),
                 QStringLiteral("Analysis unavailable for this chart."));
        QVERIFY(!LexemeChartInsightService::cachedChart(QStringLiteral("author_share"), kServiceAgape));

        answerInsightWith(rig, Json{{"divergence", "Only what separates them."}});
        const LexemeCompareInsight kept =
            finishWithin(LexemeInsightService::generateCompare({kServiceAgape, QStringLiteral("G0025")}));
        QCOMPARE(kept.divergence, QStringLiteral("Only what separates them."));
        // Asked for in the opposite order from the generate call above, and found through the
        // sorted key.
        QVERIFY(LexemeInsightService::cachedCompare({QStringLiteral("G0025"), kServiceAgape}));
    }

    void failuresOfTheStream()
    {
        AnalysisRig rig;
        // Signed out: the client's refusal, and the local function refuses an anonymous caller too.
        QCOMPARE(stateErrorOf(LexemeHistoryInsightService::generate(kServiceAgape, {})), QStringLiteral("Sign in to use AI analysis."));
        local::AiGenerateFunction function;
        function.registerKind(QStringLiteral("lexeme_insight"), local::lexemeInsightOutput, local::AiGenerateCallers::signedIn);
        // Both calls send the same body and differ only in the user id. A missing status would
        // read as 0 and match neither 401 nor 200.
        QCOMPARE(function.answer(Json{{"kind", "lexeme_insight"}}).value("status", 0), 401);
        QCOMPARE(function.answer(Json{{"kind", "lexeme_insight"}}, QStringLiteral("user-1")).value("status", 0), 200);

        // Signing in has to wait until here, since the first check needs a client without a
        // session.
        rig.signIn();
        rig.server().setFunctionFixture(QStringLiteral("ai-generate"),
                                        insightEvents({Json{{"type", "error"}, {"error", "The model is resting."}}}));
        QCOMPARE(stateErrorOf(LexemeChartInsightService::generateChart(QStringLiteral("collocation"), kServiceAgape, std::nullopt, {})),
                 QStringLiteral("The model is resting."));
        // An error event without a text makes the service fall back on its own message; the one
        // before had a text, which was passed on unchanged.
        rig.server().setFunctionFixture(QStringLiteral("ai-generate"), insightEvents({Json{{"type", "error"}}}));
        QCOMPARE(stateErrorOf(LexemeHistoryInsightService::generate(kServiceAgape, {})),
                 QStringLiteral("Couldn't trace this word's history — try again."));
        // A plain JSON answer is read as the stream's output.
        rig.server().setFunctionFixture(
            QStringLiteral("ai-generate"),
            Json{{"status", 200}, {"body", {{"output", {{"headline", "Mostly John."}, {"reading", Json::array({{{"point", "Late."}}})}}}}}});
        // The same chart and word failed above. That this call gets the new fixture's answer shows
        // that a failure leaves no entry behind.
        const LexemeChartInsight chart =
            finishWithin(LexemeChartInsightService::generateChart(QStringLiteral("collocation"), kServiceAgape, std::nullopt, {}));
        QCOMPARE(chart.headline, QStringLiteral("Mostly John."));
        // The reading entries arrive as objects and are flattened to their point texts: {"point":
        // "Late."} becomes "Late.".
        QCOMPARE(chart.points, QStringList{QStringLiteral("Late.")});
        // A word the finder lacks has no identity to send.
        QCOMPARE(stateErrorOf(LexemeChartInsightService::generateChart(QStringLiteral("collocation"), QStringLiteral("G99999"),
                                                                      std::nullopt, {})),
                 QStringLiteral("Analysis unavailable for this word."));
        // The history gives this same message for an answer without eras, while the chart has
        // separate messages for an unknown word and an empty answer.
        QCOMPARE(stateErrorOf(LexemeHistoryInsightService::generate(QStringLiteral("G99999"), {})),
                 QStringLiteral("History unavailable for this word."));
    }

    void chartPromptCarriesTheGivenIdentity()
    {
        AnalysisRig rig;
        rig.signIn();
        finishWithin(LexemeChartInsightService::generateChart(QStringLiteral("root_family"), QStringLiteral("G0025"),
                                                             QStringLiteral("G0025 ἀγαπάω (agapáō) — gloss: to love"),
                                                             QStringLiteral("chart shows: a family")));
        QCOMPARE(rig.lastAiBody()["passage_ref"], Json("chart:root_family:G0025"));
        // The given identity goes into the prompt word for word, between the chart's name and the
        // digest, and is not looked up again.
        QCOMPARE(insightSentText(rig.lastAiBody()),
                 QStringLiteral("MODE:chart\nchart:root_family\nG0025 ἀγαπάω (agapáō) — gloss: to love\nchart shows: a family"));
        QVERIFY(!rig.storedAnswer(QStringLiteral("li_cache_v1:chart:root_family:G0025")).is_null());
    }

    // The history of ἀγάπη as the word-study page asks for it, from the real indexes.
    void realHistoryRequestOfAgape()
    {
        AnalysisRig rig;
        rig.signIn();
        // lemma is a raw pointer obtained from the finder, so the finder is kept in a named
        // variable for as long as lemma is read.
        const LexiconFinderIndexPtr finder = runToEnd(LexiconFinderIndex::load());
        const FinderLemma *lemma = finder->lemma(kServiceAgape);
        QVERIFY(lemma && !lemma->gloss.isEmpty());
        const LexemeIndexPtr index = runToEnd(LexemeIndex::load());
        const LexemeCorpus *corpus = index->corpusFor(kServiceAgape);
        QVERIFY(corpus && corpus->record(kServiceAgape));
        const LexemeStats stats = LexemeStats::from(*corpus, *corpus->record(kServiceAgape));
        const QString digest = historyRows(stats, runToEnd(lexiconBookNamesValue()));
        finishWithin(LexemeHistoryInsightService::generate(kServiceAgape, digest));
        const QStringList lines = insightSentText(rig.lastAiBody()).split(QLatin1Char('\n'));
        // Mode, identity and top renderings are added by the service; the last two lines are the
        // digest, passed through unchanged.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], QStringLiteral("MODE:history"));
        QCOMPARE(lines[1], QStringLiteral("G0026 ἀγάπη (agápē) — gloss: ") + lemma->gloss);
        QVERIFY2(lines[2].startsWith(QStringLiteral("top renderings: kjv:love, web:")), qPrintable(lines[2]));
        QCOMPARE(lines.mid(3).join(QLatin1Char('\n')), digest);
        // The count is taken from the loaded record and the number of books is left open, so the
        // check doesn't depend on exact figures in the lexicon data.
        QVERIFY2(lines[3].startsWith(QStringLiteral("corpus: Greek New Testament; %1 occurrences in ").arg(stats.record.count))
                     && lines[3].contains(QStringLiteral(" of 27 books (")),
                 qPrintable(lines[3]));
        QVERIFY2(lines[4].startsWith(QStringLiteral("densest books: ")), qPrintable(lines[4]));
    }
};

LECTORIO_TEST(LexemeInsightServicesTest)
#include "lexeme_insight_services_test.moc"
