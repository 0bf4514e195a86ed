/*
 * Runs streamJournalIngest against a local backend that answers "journal-ingest" with scripted
 * chunks, and checks the final reply, the progress reports made on the way and the errors that end
 * the exchange. A test signs in, sets a fixture and only then runs the ingest, since the request
 * goes out during the run. Events built by ingestLine become the fixture's chunks, and runIngest
 * gathers the reply and the reports into one IngestRun. Setting a fixture again replaces the one
 * before, so one backend can serve several cases in a row.
 */
#include "features/journal/application/journal_ingest_stream.h"
#include "journal_test_backend.h"
#include "local_backend.h"
#include "services/backend/backend_error.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/state_error.h"

#include <QFloat16>
#include <QTest>

#include <stdexcept>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// The blank line ends the event. dump() without an indent writes no line breaks and escapes those
// inside strings, so an event stays on a single data line.
QByteArray ingestLine(const Json &event) { return "data: " + QByteArray::fromStdString(event.dump()) + "\n\n"; }

// Answers "journal-ingest" with these chunks as an event stream.
void streamIngestChunks(local::LocalBackend &server, const QList<QByteArray> &chunks, const Json &extra = Json::object())
{
    Json fixture{{"status", 200}, {"contentType", "text/event-stream"}, {"chunkDelayMs", 0}, {"chunks", Json::array()}};
    for (const QByteArray &chunk : chunks)
        fixture["chunks"].push_back(chunk.toStdString());
    // Copied last, so that a key in `extra` replaces the default of the same name: {"status", 500}
    // turns the 200 above into 500.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        fixture[it.key()] = it.value();
    server.setFunctionFixture(QStringLiteral("journal-ingest"), fixture);
}

struct IngestRun {
    JournalIngestReply reply;
    QList<JournalIngestProgress> reports;
};

// The callback writes into the local `run` by reference, so the reports gathered are those made
// before runWithin is over. Exceptions from the ingest pass through to the test, which is how the
// failure cases see them.
IngestRun runIngest(JournalIngestStreamLimits limits = {})
{
    IngestRun run;
    run.reply = test::runWithin(
        streamJournalIngest(Json{{"source", "youtube"}, {"youtube_url", "https://youtu.be/abc"}, {"title", "T"}},
                            [&run](const JournalIngestProgress &progress) { run.reports.append(progress); }, limits),
        20s);
    return run;
}

// The summary text cut into pieces of `size`, wherever they fall.
QList<QByteArray> summaryDeltas(const std::string &summary, std::size_t size)
{
    // The last piece may be shorter, as substr stops at the end: 12 characters in pieces of 5 give
    // 5, 5 and 2. A size of 0 would never advance, so it must be at least 1.
    QList<QByteArray> lines;
    for (std::size_t at = 0; at < summary.size(); at += size)
        lines.append(ingestLine(Json{{"type", "delta"}, {"text", summary.substr(at, size)}}));
    return lines;
}

} // namespace

// Each slot builds its own backend, so no session or fixture carries over from one test to the
// next.
class JournalIngestStreamTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eventsReportEachChangeOnce()
    {
        test::JournalTestBackend backend;
        backend.signIn(QStringLiteral("listener@example.org"));
        // Sent twice below but reported once, as the second copy changes nothing. The spaces
        // around the preview are trimmed and 1200.7 words are cut to 1200.
        const Json transcript{{"type", "transcript"}, {"preview", " In the beginning "}, {"words", 1200.7}};
        // Only three of these events may cause a report: the "transcript" phase, the first
        // transcript and the "summary" phase. The comment line, the blank, non-object and cut-off
        // data, the unknown phases and types and the phase event without a name must pass without
        // a report or an error. The last result ends in a single line break with no blank line
        // after it, and must still be read.
        streamIngestChunks(backend.server(),
                           {ingestLine({{"type", "phase"}, {"phase", "transcript"}, {"source", "youtube"}}),
                            ": comment\nevent: progress\ndata:    \ndata: [1, 2]\ndata: 7\ndata: {\"type\":\n",
                            ingestLine({{"type", "phase"}, {"phase", "queued"}}), ingestLine({{"type", "phase"}, {"phase", "later"}}),
                            ingestLine({{"type", "phase"}}), ingestLine(transcript), ingestLine(transcript),
                            ingestLine({{"type", "ping"}}), ingestLine({{"type", "unknown"}}),
                            ingestLine({{"type", "result"}, {"status", 200}, {"body", {{"output", {{"title", "First"}}}}}}),
                            ingestLine({{"type", "phase"}, {"phase", "summary"}}),
                            "data: {\"type\":\"result\",\"status\":201.9,\"body\":{\"output\":{\"title\":\"Last\"}}}\r\n"});
        const IngestRun run = runIngest();
        // The later result replaces the earlier one, 200 with "First", and its 201.9 is cut to
        // 201.
        QCOMPARE(run.reply.status, 201);
        QCOMPARE(json::dump(run.reply.body), QStringLiteral(R"({"output":{"title":"Last"}})"));
        QCOMPARE(run.reports.size(), 3);
        QCOMPARE(run.reports[0].label(), QStringLiteral("Fetching the transcript\u2026"));
        QCOMPARE(run.reports[1].transcriptPreview, QStringLiteral("In the beginning"));
        QCOMPARE(run.reports[1].transcriptWords, 1200);
        // Reports add up: the transcript event names no source, so this one is carried over from
        // the first phase event.
        QCOMPARE(run.reports[1].source, QStringLiteral("youtube"));
        // This phase came after the first result, so a result does not stop the reading of later
        // events.
        QCOMPARE(run.reports[2].phase, JournalIngestPhase::summary);
        QCOMPARE(run.reports[2].transcriptWords, 1200);

        // runIngest passes no "stream" key; streamJournalIngest adds it to the caller's body.
        const Json request = backend.server().lastFunctionRequest(QStringLiteral("journal-ingest"));
        const Json sent{{"source", "youtube"}, {"youtube_url", "https://youtu.be/abc"}, {"title", "T"}, {"stream", true}};
        QCOMPARE(json::dump(request), json::dump(sent));
    }

    void deltasJoinBeforeEachReading()
    {
        test::JournalTestBackend backend;
        backend.signIn(QStringLiteral("listener@example.org"));
        // The quote and the accented letter are written as JSON escapes, so the text is plain
        // ASCII. Cutting it anywhere can split an escape but not a UTF-8 character, which dump()
        // would refuse.
        const std::string summary =
            "{\"title\":\"Grace\",\"summary\":\"Ov\\\"er\\u00e9\",\"key_points\":[\"One\",\"Two\",\"Three\"],\"scripture_references\":[\"John 3:16\"],"
            R"("references":[{"ref":"John 3:16","type":"quoted"}]})";
        for (std::size_t size : {1, 5, 24}) {
            QList<QByteArray> lines{ingestLine({{"type", "phase"}, {"phase", "summary"}, {"source", "audio"}})};
            lines.append(summaryDeltas(summary, size));
            lines.append(ingestLine({{"type", "result"}}));
            streamIngestChunks(backend.server(), lines);
            const IngestRun run = runIngest();
            // The result event here has neither status nor body, which reads as 500 and an empty
            // object.
            QCOMPARE(run.reply.status, 500);
            QCOMPARE(run.reply.body, Json::object());
            const JournalIngestProgress &last = run.reports.constLast();
            QCOMPARE(last.title, QStringLiteral("Grace"));
            QCOMPARE(last.overview, QStringLiteral("Ov\"er\u00e9"));
            QCOMPARE(last.keyPoints, QStringList({"One", "Two", "Three"}));
            QCOMPARE(last.referenceCount, 1);
            // A reading that already has all three points must still hold the title, which stands
            // earlier in the text.
            for (const JournalIngestProgress &report : run.reports)
                QVERIFY(report.keyPoints.size() != 3 || report.title == QStringLiteral("Grace"));
        }

        // Deltas of '{"title":"Grace","summary":"Ov' cut inside the escape too.
        streamIngestChunks(backend.server(), {ingestLine({{"type", "delta"}, {"text", "{\"title\":\"Grace\",\"summary\":\"O"}}),
                                              ingestLine({{"type", "delta"}, {"text", "v\\"}}),
                                              ingestLine({{"type", "result"}, {"status", 200}, {"body", Json::array()}})});
        const IngestRun cut = runIngest();
        // The title's string is closed, so it is reported; the summary's string is still open and
        // ends in a lone backslash, so the overview stays empty. The result's body is an array,
        // and a body that is no object becomes an empty one.
        QCOMPARE(cut.reports.constLast().title, QStringLiteral("Grace"));
        QVERIFY(cut.reports.constLast().overview.isEmpty());
        QCOMPARE(cut.reply.body, Json::object());
    }

    void streamsWithoutResultFallBack()
    {
        test::JournalTestBackend backend;
        backend.signIn(QStringLiteral("listener@example.org"));
        streamIngestChunks(backend.server(), {ingestLine({{"type", "phase"}, {"phase", "gate"}}),
                                              ingestLine({{"type", "delta"}, {"text", "{\"title\":\"G"}})});
        const IngestRun run = runIngest();
        // The stream closes normally but without a result event, so the reply is the fixed
        // fallback with status 502 rather than an exception.
        QCOMPARE(run.reply, JournalIngestReply::fallback());
        QCOMPARE(json::dump(run.reply.body), QStringLiteral(R"({"error":"The connection dropped before the summary finished"})"));
        QCOMPARE(run.reply.status, 502);
        // Only the phase is reported: the delta ends inside the title, so there is no new value to
        // show.
        QCOMPARE(run.reports.size(), 1);
    }

    void streamedStatusesAreNotConsulted()
    {
        test::JournalTestBackend backend;
        backend.signIn(QStringLiteral("listener@example.org"));
        // The extra fixture keys make the HTTP status 500, yet the 200 inside the result event is
        // the one returned. The charset after the content type must not keep the reply from being
        // read as a stream.
        streamIngestChunks(backend.server(), {ingestLine({{"type", "phase"}, {"phase", "cached"}}),
                                              ingestLine({{"type", "result"}, {"status", 200}, {"body", {{"cached", true}}}})},
                           Json{{"status", 500}, {"contentType", "text/event-stream; charset=utf-8"}});
        const IngestRun run = runIngest();
        QCOMPARE(run.reply.status, 200);
        QCOMPARE(json::dump(run.reply.body), QStringLiteral(R"({"cached":true})"));
        QCOMPARE(run.reports.size(), 1);
        QCOMPARE(run.reports[0].label(), QStringLiteral("Already summarized \u2014 loading\u2026"));
    }

    void wholeRepliesKeepTheirStatus()
    {
        test::JournalTestBackend backend;
        backend.signIn(QStringLiteral("listener@example.org"));
        // Without chunks or an event-stream type the body comes whole: its HTTP status is kept,
        // even an error status, and no progress is reported.
        backend.server().setFunctionFixture(QStringLiteral("journal-ingest"),
                                            Json{{"status", 422}, {"body", {{"error", "Not teaching"}, {"rejected", true}}}});
        IngestRun run = runIngest();
        QCOMPARE(run.reply.status, 422);
        QCOMPARE(json::dump(run.reply.body), QStringLiteral(R"({"error":"Not teaching","rejected":true})"));
        QVERIFY(run.reports.isEmpty());

        // An array is no object, so the body becomes empty while the status stays 200.
        backend.server().setFunctionFixture(QStringLiteral("journal-ingest"), Json{{"status", 200}, {"body", Json::array({1})}});
        run = runIngest();
        QCOMPARE(run.reply.status, 200);
        QCOMPARE(run.reply.body, Json::object());
    }

    // Text nested 100,000 deep is no result, streamed or whole.
    void deepNestingIsRefused()
    {
        test::JournalTestBackend backend;
        backend.signIn(QStringLiteral("listener@example.org"));
        // The brackets balance, so the text is valid JSON and only its depth can be the reason to
        // refuse it.
        const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
        streamIngestChunks(backend.server(), {"data: {\"type\":\"result\",\"status\":200,\"body\":{\"output\":" + deep + "}}\n\n"});
        // The refused event counts as no result at all, which leaves the fallback. The whole reply
        // further down keeps its status 200 and loses only its body.
        QCOMPARE(runIngest().reply, JournalIngestReply::fallback());

        backend.server().setFunctionFixture(
            QStringLiteral("journal-ingest"),
            Json{{"status", 200}, {"contentType", "application/json"}, {"chunkDelayMs", 0},
                 {"chunks", Json::array({("{\"output\":" + deep + "}").toStdString()})}});
        const IngestRun whole = runIngest();
        QCOMPARE(whole.reply.status, 200);
        QCOMPARE(whole.reply.body, Json::object());
    }

    void failuresEndTheExchange()
    {
        test::JournalTestBackend backend;
        backend.signIn(QStringLiteral("listener@example.org"));
        const QByteArray result = ingestLine({{"type", "result"}, {"status", 200}, {"body", Json::object()}});
        // A number as title fails inside the partial reading, after a result too.
        streamIngestChunks(backend.server(), {result, ingestLine({{"type", "delta"}, {"text", R"({"title":5,"summary":"S")"}})});
        QVERIFY_THROWS_EXCEPTION(JsonError, runIngest());
        // Lines that are not JSON are skipped, but a known field with a value of the wrong type
        // throws, although a good result follows.
        streamIngestChunks(backend.server(), {ingestLine({{"type", "transcript"}, {"words", "many"}}), result});
        QVERIFY_THROWS_EXCEPTION(JsonError, runIngest());
        streamIngestChunks(backend.server(), {ingestLine({{"type", "phase"}, {"phase", 3}}), result});
        QVERIFY_THROWS_EXCEPTION(JsonError, runIngest());

        streamIngestChunks(backend.server(), {ingestLine({{"type", "phase"}, {"phase", "gate"}}), result});
        // An exception thrown by the progress callback must reach the caller with its type
        // unchanged.
        const auto throwingView = [](const JournalIngestProgress &) { throw std::runtime_error("view gone"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, test::runWithin(streamJournalIngest(Json::object(), throwingView), 20s));

        // The head and one event arrive, then nothing more, so the 200 ms idle limit ends the run
        // long before the 5 s head limit could matter.
        streamIngestChunks(backend.server(), {ingestLine({{"type", "phase"}, {"phase", "gate"}})}, Json{{"end", "stall"}});
        try {
            runIngest({.head = 5s, .idle = 200ms});
            QFAIL("a stalled stream ended");
        } catch (const BackendError &error) {
            QCOMPARE(error.code(), QStringLiteral("timeout"));
        }

        // 400 chunks 50 ms apart last about 20 s. The gaps stay far below the 5 s idle limit, so
        // only the total of 400 ms can end this run.
        streamIngestChunks(backend.server(), QList<QByteArray>(400, ": keep-alive\n\n"), Json{{"chunkDelayMs", 50}});
        try {
            runIngest({.head = 5s, .idle = 5s, .total = 400ms});
            QFAIL("a stream of keep-alives ended");
        } catch (const BackendError &error) {
            QCOMPARE(error.code(), QStringLiteral("timeout"));
        }

        // The server's own "ping" events are no content: alone they end at the idle limit.
        streamIngestChunks(backend.server(), QList<QByteArray>(400, ingestLine({{"type", "ping"}})), Json{{"chunkDelayMs", 50}});
        // Pings arrive every 50 ms and the total is 60 s, so a timeout here shows that they do not
        // restart the 400 ms idle clock.
        try {
            runIngest({.head = 5s, .idle = 400ms, .total = 60s});
            QFAIL("a stream of pings ended");
        } catch (const BackendError &error) {
            QCOMPARE(error.code(), QStringLiteral("timeout"));
        }

        // The head comes after 2 s against a limit of 200 ms, so the run fails before the first
        // event can be read.
        streamIngestChunks(backend.server(), {ingestLine({{"type", "phase"}, {"phase", "gate"}})}, Json{{"headDelayMs", 2000}});
        QVERIFY_THROWS_EXCEPTION(BackendError, runIngest({.head = 200ms, .idle = 5s}));
    }

    void signedOutSendsNothing()
    {
        // No signIn here: the call must throw before it sends a request or makes a report. A null
        // last request shows that nothing reached the backend.
        test::JournalTestBackend backend;
        int reports = 0;
        try {
            test::runWithin(streamJournalIngest(Json::object(), [&reports](const JournalIngestProgress &) { ++reports; }), 20s);
            QFAIL("signed out, the ingest ran");
        } catch (const StateError &error) {
            QCOMPARE(error.message(), QStringLiteral("Sign in to use Journal AI features."));
        }
        QCOMPARE(reports, 0);
        QVERIFY(backend.server().lastFunctionRequest(QStringLiteral("journal-ingest")).is_null());
    }
};

// A Q_OBJECT class declared in a .cpp needs its .moc file included after the class, or its
// meta-object code is missing at link time.
LECTORIO_TEST(JournalIngestStreamTest)
#include "journal_ingest_stream_test.moc"
