// Reading a streamed analysis: one partial read of a large prefix, every
// prefix of a stream as the client reads them, and a whole streamed call.

#include "ai_generate_sample.h"
#include "bench_figures.h"
#include "bench_tasks.h"
#include "services/analysis/analysis_stream_client.h"
#include "services/analysis/partial_json.h"
#include "local_backend.h"
#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_service.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

using namespace lectorio;

namespace {

// Sizes the sample. For a text of 16,384 characters the step is (16384 + 399) / 400 = 41, which
// gives 400 pieces, the last one shorter.
constexpr int kAnalysisBytes = 16 * 1024;
constexpr int kDeltaCount = 400;

// dump() without arguments writes compact JSON, with no space after a colon. The search for the
// last note in BM_PartialJsonPrefix depends on that.
QString sampleAnalysisText() { return QString::fromStdString(local::sampleAnalysisOutput(kAnalysisBytes).dump()); }

// The text cut into `count` pieces of about equal length.
QStringList deltasOf(const QString &text, int count)
{
    QStringList deltas;
    // Rounded up, so there are never more than `count` pieces, though there can be fewer. An empty
    // text gives a step of 0, but then the loop does not run at all and the list stays empty.
    const qsizetype step = (text.size() + count - 1) / count;
    for (qsizetype start = 0; start < text.size(); start += step)
        deltas.append(text.mid(start, step));
    return deltas;
}

void BM_PartialJsonPrefix(benchmark::State &state)
{
    // The searched key with its opening quote is 8 characters long, so a cut 20 characters after
    // its start leaves 12 characters of an unclosed string. The reader then has to close the
    // string and every object and array around it.
    const QString text = sampleAnalysisText();
    // Inside the last note's text.
    const QString prefix = text.left(text.lastIndexOf(QLatin1String("\"note\":\"")) + 20);
    QElapsedTimer clock;
    qint64 nanos = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        clock.start();
        std::optional<Json> read = parsePartialJsonMap(prefix);
        benchmark::DoNotOptimize(filterPartialAnalysis(std::move(*read)));
        nanos += clock.nsecsElapsed();
        ++runs;
    }
    // The mean over all rounds, from one running sum, unlike the benchmarks that keep each time
    // and report a median.
    bench::reportFigure("partial json 16 KB prefix", double(nanos) / double(runs) / 1000.0, "us");
}
BENCHMARK(BM_PartialJsonPrefix)->Unit(benchmark::kMicrosecond);

void BM_PartialStream(benchmark::State &state)
{
    // Cut once, before the loop, so the rounds share the same pieces.
    const QStringList deltas = deltasOf(sampleAnalysisText(), kDeltaCount);
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        QString accumulated;
        // Each parse gets the whole text so far, so the work grows with the square of the number
        // of deltas. With 400 pieces of 41 characters that is about 3.3 million characters handed
        // over for a 16 KB answer.
        for (const QString &delta : deltas) {
            accumulated += delta;
            // An empty result means that this prefix gives no object yet. It is passed over and
            // the next delta tried.
            if (std::optional<Json> read = parsePartialJsonMap(accumulated))
                benchmark::DoNotOptimize(filterPartialAnalysis(std::move(*read)));
        }
        // Reported inside the loop, one time per round, with no median taken here.
        bench::reportFigure("partial stream 400 deltas", double(clock.nsecsElapsed()) / 1e6, "ms");
    }
}
BENCHMARK(BM_PartialStream)->Unit(benchmark::kMillisecond);

// 400 delta events and the "done" event of the sample analysis.
Json sampleAnalysisEvents()
{
    // The deltas and the "done" event come from this one object, so the pieces put together equal
    // the final output.
    const Json output = local::sampleAnalysisOutput(kAnalysisBytes);
    Json chunks = Json::array();
    for (const QString &delta : deltasOf(QString::fromStdString(output.dump()), kDeltaCount))
        chunks.push_back("data: " + Json{{"type", "delta"}, {"text", delta.toStdString()}}.dump() + "\n\n");
    chunks.push_back("data: " + Json{{"type", "done"}, {"output", output}}.dump() + "\n\n");
    return Json{{"status", 200}, {"contentType", "text/event-stream; charset=utf-8"}, {"chunkDelayMs", 0}, {"chunks", chunks}};
}

QCoro::Task<bool> signUpBenchReader()
{
    co_await SupabaseService::instance().client().auth().signUp(QStringLiteral("stream@example.org"),
                                                                QStringLiteral("bench password"));
    co_return true;
}

void BM_StreamEndToEnd(benchmark::State &state)
{
    local::LocalBackend server;
    local::registerDefaultSchema(server);
    server.start(0);
    const Json events = sampleAnalysisEvents();
    // The name has to be the one passed to fetchAnalysisOutput below, or the request would not
    // reach this responder.
    server.registerAiGenerateResponder(QStringLiteral("interpretive_weight"), [events](const Json &) { return events; });
    // Comes after the start of the server, whose url it needs, and before the sign-up, which goes
    // through the client it sets up.
    bench::runBenchTask(bench::doneWith(SupabaseService::instance().initialize(
        BackendConfig{server.url(), server.options().publishableKey, std::chrono::seconds(30)},
        std::make_shared<MemorySessionVault>())));
    if (!bench::runBenchTask(signUpBenchReader())) {
        state.SkipWithError("sign-up failed");
        return;
    }
    QElapsedTimer clock;
    for (auto _ : state) {
        // Counted anew in each round. The callback holds a reference to it, so it has to live
        // until runBenchTask has returned.
        int partials = 0;
        AnalysisStreamOptions options;
        options.onPartial = [&partials](const Json &) { ++partials; };
        clock.start();
        const std::optional<Json> output = bench::runBenchTask(
            fetchAnalysisOutput(QStringLiteral("interpretive_weight"), Json("John 3:16"), QStringLiteral("text"), options));
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        // At least 200 partials are asked for, which shows that the answer was read as it came in.
        // A round that fails leaves the loop before its time is reported.
        if (!output || partials < kDeltaCount / 2) {
            state.SkipWithError("the stream failed");
            break;
        }
        bench::reportFigure("stream 400 deltas end to end", ms, "ms");
    }
    // The service is global, so it is reset while the server it was connected to still exists.
    SupabaseService::instance().resetForTesting();
}
BENCHMARK(BM_StreamEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

} // namespace
