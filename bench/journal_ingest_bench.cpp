// A sermon ingest read as it streams: one partial summary of an 8 KB prefix,
// and a whole streamed ingest of 400 deltas over the local backend.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/journal/application/journal_ingest_stream.h"
#include "features/journal/domain/journal_ingest_progress.h"
#include "local_backend.h"
#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_service.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

using namespace lectorio;

namespace {

// The most deltas the text is cut into. The step rounds up, so the real count can be a little
// lower.
constexpr int kDeltaCount = 400;

// A summary of about `bytes` bytes, its key points last.
QString benchSummaryText(int bytes)
{
    Json points = Json::array();
    Json summary{{"title", "Grace that saves"}, {"summary", std::string(600, 'o')}};
    std::string text = summary.dump();
    // The length is known only once dumped, so each round serializes the whole object again. It
    // stops at the first dump of `bytes` or more, overshooting by less than one key point. A
    // `bytes` below the bare title and summary adds no key points at all.
    for (int i = 0; int(text.size()) < bytes; ++i) {
        points.push_back("Key point " + std::to_string(i) + ": " + std::string(120, 'k'));
        summary["key_points"] = points;
        text = summary.dump();
    }
    return QString::fromStdString(text);
}

void BM_PartialSummaryPrefix(benchmark::State &state)
{
    const QString text = benchSummaryText(8 * 1024);
    // Cut inside the last key point.
    const QString prefix = text.left(text.lastIndexOf(QLatin1String("Key point")) + 40);
    QElapsedTimer clock;
    qint64 nanos = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        clock.start();
        // Starts from an empty progress each time, so no run builds on what an earlier one read.
        // The prefix leaves a string, the array and the object unclosed.
        benchmark::DoNotOptimize(applyPartialSummary(JournalIngestProgress{}, prefix));
        nanos += clock.nsecsElapsed();
        ++runs;
    }
    // Mean over all runs, nanoseconds to microseconds: 3,000,000 ns over 1,000 runs gives 3 us.
    bench::reportFigure("partial summary 8 KB prefix", double(nanos) / double(runs) / 1000.0, "us");
}
BENCHMARK(BM_PartialSummaryPrefix)->Unit(benchmark::kMicrosecond);

Json ingestEvents()
{
    const QString text = benchSummaryText(8 * 1024);
    // Ceiling division: 8,318 characters give (8318 + 399) / 400 = 21 a slice, so 397 deltas, the
    // last one shorter. The text is plain ASCII, so a cut can't split a character.
    const qsizetype step = (text.size() + kDeltaCount - 1) / kDeltaCount;
    Json chunks = Json::array();
    chunks.push_back("data: " + Json{{"type", "phase"}, {"phase", "summary"}, {"source", "youtube"}}.dump() + "\n\n");
    for (qsizetype start = 0; start < text.size(); start += step)
        chunks.push_back("data: " + Json{{"type", "delta"}, {"text", text.mid(start, step).toStdString()}}.dump() + "\n\n");
    // Parsed from the same text the deltas carry, so the final result agrees with what was
    // streamed.
    const Json output = Json::parse(text.toStdString());
    chunks.push_back("data: " + Json{{"type", "result"}, {"status", 200}, {"body", {{"output", output}}}}.dump() + "\n\n");
    return Json{{"status", 200}, {"contentType", "text/event-stream"}, {"chunkDelayMs", 0}, {"chunks", chunks}};
}

QCoro::Task<bool> signUpBenchListener()
{
    co_await SupabaseService::instance().client().auth().signUp(QStringLiteral("ingest@example.org"),
                                                                QStringLiteral("bench password"));
    co_return true;
}

void BM_IngestStream(benchmark::State &state)
{
    local::LocalBackend server;
    local::registerDefaultSchema(server);
    server.start(0);
    server.setFunctionFixture(QStringLiteral("journal-ingest"), ingestEvents());
    // The server must have started by now, because its URL goes into the configuration.
    bench::runBenchTask(bench::doneWith(SupabaseService::instance().initialize(
        BackendConfig{server.url(), server.options().publishableKey, std::chrono::seconds(30)},
        std::make_shared<MemorySessionVault>())));
    if (!bench::runBenchTask(signUpBenchListener())) {
        state.SkipWithError("sign-up failed");
        return;
    }
    QElapsedTimer clock;
    for (auto _ : state) {
        int reports = 0;
        clock.start();
        const std::optional<JournalIngestReply> reply = bench::runBenchTask(streamJournalIngest(
            Json{{"source", "youtube"}, {"youtube_url", "https://youtu.be/abc"}, {"title", "Bench"}},
            [&reports](const JournalIngestProgress &) { ++reports; }));
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        // Status 200 alone would also pass for a reply that came in one piece; two reports or more
        // show that progress arrived on the way.
        if (!reply || reply->status != 200 || reports < 2) {
            state.SkipWithError("the ingest stream failed");
            break;
        }
        bench::reportFigure("ingest stream 400 deltas", ms, "ms");
    }
    // The service is shared by the whole process and outlives `server`, so it lets go of this
    // backend before the server is destroyed.
    SupabaseService::instance().resetForTesting();
}
BENCHMARK(BM_IngestStream)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

} // namespace
