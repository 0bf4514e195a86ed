// The passage analyses: a streamed reference weight read partial by partial,
// the reading and relabelling of a six-reference synthesis, and carving
// highlight ranges into a passage.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "local_backend.h"
#include "models/analysis/multi_reference_weight.h"
#include "models/analysis/rw_highlight_ranges.h"
#include "platform/preference_store.h"
#include "services/analysis/reference_weight_service.h"
#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_service.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace lectorio;

namespace {

// A 6 KB answer in 125 deltas makes pieces of about 50 characters, small enough that most cuts
// fall inside a key or a string.
constexpr int kStreamBytes = 6 * 1024;
constexpr int kStreamDeltas = 125;

// The remainder is taken before the subtraction, so percent stays between 11 and 90: i = 0 gives
// 90, i = 12 gives 90 - 84 % 80 = 86. The keys repeat after eight entries, and the percents are
// not meant to add up to 100.
Json benchDimension(int i)
{
    static const char *const keys[] = {"verbal", "theme", "typology", "doctrine", "narrative", "prophecy", "contrast", "structure"};
    return Json{{"key", keys[i % 8]}, {"percent", 90 - i * 7 % 80}, {"note", "The wording of both passages meets here, note " + std::to_string(i) + "."}};
}

// A reference-weight answer of about `bytes` bytes.
Json benchReferenceAnswer(int bytes)
{
    Json answer{{"summary", "Both passages speak of the serpent lifted up in the wilderness."},
                {"dimensions", Json::array()},
                {"source_highlights", Json::array()},
                {"target_highlights", Json::array()},
                {"evidence", {{"lexical", "serpent, Moses"}, {"intertextual", "John takes up Numbers."}}}};
    // The size is measured on the serialised text, so the answer ends at the first round that
    // reaches `bytes` and overshoots by less than one round of three entries. Dumping the whole
    // answer again each time is slow, but it happens before any clock starts.
    for (int i = 0; answer.dump().size() < std::size_t(bytes); ++i) {
        answer["dimensions"].push_back(benchDimension(i));
        answer["source_highlights"].push_back(Json{{"text", "lifted up " + std::to_string(i)}, {"dimension", "verbal"}});
        answer["target_highlights"].push_back(Json{{"text", "serpent of brass " + std::to_string(i)}, {"dimension", "typology"}});
    }
    return answer;
}

// Turns one answer into the server-sent events of a stream: `count` deltas at most, then a "done"
// event with the whole output. The step is rounded up, so the pieces can be fewer than asked for:
// 6200 characters in 125 give a step of 50 and 124 pieces.
Json streamedInDeltas(const Json &output, int count)
{
    // Cutting the QString, not its UTF-8 bytes, keeps a character such as an en dash in one piece,
    // as each delta has to be valid text of its own for dump().
    const QString text = QString::fromStdString(output.dump());
    const qsizetype step = (text.size() + count - 1) / count;
    Json chunks = Json::array();
    for (qsizetype start = 0; start < text.size(); start += step)
        chunks.push_back("data: " + Json{{"type", "delta"}, {"text", text.mid(start, step).toStdString()}}.dump() + "\n\n");
    // The blank line made by the two newlines is what ends an event in this format.
    chunks.push_back("data: " + Json{{"type", "done"}, {"output", output}}.dump() + "\n\n");
    return Json{{"status", 200}, {"contentType", "text/event-stream; charset=utf-8"}, {"chunkDelayMs", 0}, {"chunks", chunks}};
}

// A coroutine of its own because signUp has to be awaited. The returned true gives the caller a
// value to test once the call has finished.
QCoro::Task<bool> signUpAnalysisReader()
{
    co_await SupabaseService::instance().client().auth().signUp(QStringLiteral("analysis@example.org"),
                                                                QStringLiteral("bench password"));
    co_return true;
}

void BM_ReferenceWeightStream(benchmark::State &state)
{
    // Declared before prefs, so it is destroyed after it: the database is closed before its
    // directory is deleted.
    QTemporaryDir dir;
    const std::unique_ptr<PreferenceStore> prefs = PreferenceStore::open(dir.filePath(QStringLiteral("preferences.sqlite")));
    // The global instance is a bare pointer to prefs, which this function owns, so it has to be
    // cleared before the function ends.
    PreferenceStore::setInstance(prefs.get());
    local::LocalBackend server;
    local::registerDefaultSchema(server);
    server.start(0);
    // Built once and captured by value in the responder, so each request gets the same events and
    // their making is not timed.
    const Json events = streamedInDeltas(benchReferenceAnswer(kStreamBytes), kStreamDeltas);
    server.registerAiGenerateResponder(QStringLiteral("reference_weight"), [events](const Json &) { return events; });
    // The server is started first because its url goes into the configuration, and the sign-up
    // below needs the client that this call sets up.
    bench::runBenchTask(bench::doneWith(SupabaseService::instance().initialize(
        BackendConfig{server.url(), server.options().publishableKey, std::chrono::seconds(30)},
        std::make_shared<MemorySessionVault>())));
    if (!bench::runBenchTask(signUpAnalysisReader())) {
        state.SkipWithError("sign-up failed");
        return;
    }
    ReferenceWeightService &service = ReferenceWeightService::instance();
    std::vector<double> runs;
    for (auto _ : state) {
        // Both caches are emptied, the one in memory and the stored "rw_cache_v4:" entries. An
        // answer left from the round before could otherwise be returned without reading the
        // stream, and no partials would be counted.
        service.clearMemoryCache();
        for (const QString &key : prefs->keysWithPrefix(QStringLiteral("rw_cache_v4:")))
            prefs->remove(key);
        int partials = 0;
        // Captures the counter by reference, which holds because runBenchTask gives back the
        // result before the round's locals go away.
        ReferenceWeightService::OnPartial countPartial = [&partials](const ReferenceWeight &) { ++partials; };
        QElapsedTimer clock;
        clock.start();
        const std::optional<ReferenceWeight> weight = bench::runBenchTask(
            service.generate(QStringLiteral("John 3:14"), QStringLiteral("As Moses lifted up the serpent"), QStringLiteral("Numbers 21:9"),
                             QStringLiteral("Moses made a serpent of brass"), QStringLiteral("kjv"), countPartial));
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        // Half of 125 in whole numbers is 62. The bar is below the number of deltas because not
        // every prefix has to yield a partial, yet high enough to catch an answer that came in one
        // piece.
        if (!weight || partials < kStreamDeltas / 2) {
            state.SkipWithError("the stream failed");
            break;
        }
    }
    if (!runs.empty())
        bench::reportFigure("reference weight stream 6 KB", bench::median(runs), "ms");
    // The service and the preference instance are global and outlive this function, so both are
    // detached here, while the server and prefs still exist.
    SupabaseService::instance().resetForTesting();
    PreferenceStore::setInstance(nullptr);
}
BENCHMARK(BM_ReferenceWeightStream)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(9));

// Six references, labelled with en dashes, each with dimensions, highlights and evidence.
Json benchSynthesisAnswer()
{
    // The dimension index runs on across the references, r * 6 + i from 0 to 35, so neighbours
    // start at different keys: the first at "verbal", the second at "contrast".
    Json references = Json::array();
    for (int r = 0; r < 6; ++r) {
        Json dimensions = Json::array();
        Json highlights = Json::array();
        for (int i = 0; i < 6; ++i) {
            dimensions.push_back(benchDimension(r * 6 + i));
            highlights.push_back(Json{{"text", "phrase " + std::to_string(i)}, {"dimension", "theme"}});
        }
        // The label differs from the one sent, "Psalm 1:1-3", in its dash and its final full stop,
        // so the relabelling has something to match. The escape takes exactly four hex digits,
        // which leaves the 3 after it as the verse.
        references.push_back(Json{{"ref", "Psalm " + std::to_string(r + 1) + ":1\u20133."},
                                  {"type", "echo"},
                                  {"summary", "The psalm answers the source."},
                                  {"dimensions", dimensions},
                                  {"target_highlights", highlights},
                                  {"evidence", {{"lexical", "word"}, {"theological", "theme"}}}});
    }
    // Each highlight names two references, counted from 1. The pair mirrors itself, 1 and 6 for i
    // = 0, 3 and 4 for i = 2, and its two numbers are never equal.
    Json sourceHighlights = Json::array();
    for (int i = 0; i < 12; ++i)
        sourceHighlights.push_back(Json{{"text", "source phrase " + std::to_string(i)}, {"dimension", "verbal"}, {"refs", {1 + i % 6, 6 - i % 6}}});
    return Json{{"aggregate", {{"summary", "Six psalms weighed together."}, {"dimensions", {benchDimension(0), benchDimension(1), benchDimension(2)}}}},
                {"source_highlights", sourceHighlights},
                {"references", references}};
}

void BM_MultiReferenceRead(benchmark::State &state)
{
    const Json answer = benchSynthesisAnswer();
    // The labels as a reader would send them, with a plain hyphen and no full stop, in the order
    // of the answer's references.
    QStringList sent;
    for (int r = 0; r < 6; ++r)
        sent << QStringLiteral("Psalm %1:1-3").arg(r + 1);
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Reading and relabelling are timed as one step, since the caller needs both before it can
        // show anything.
        const MultiReferenceWeight weight = MultiReferenceWeight::fromJson(answer).withSentLabels(sent);
        runs.push_back(double(clock.nsecsElapsed()) / 1e3);
        benchmark::DoNotOptimize(weight);
        // Without relabelling the first reference would still read with its en dash and full stop,
        // so equality here shows that the match was made.
        if (weight.references.first().ref != sent.first()) {
            state.SkipWithError("the labels were not matched");
            break;
        }
    }
    if (!runs.empty())
        bench::reportFigure("multi reference read 6 refs", bench::median(runs), "us");
}
// No fixed iteration count: the library picks one by running time, and the list of times grows by
// one entry per iteration.
BENCHMARK(BM_MultiReferenceRead)->Unit(benchmark::kMicrosecond);

void BM_HighlightRangesCarve(benchmark::State &state)
{
    QString text;
    // The number makes each sentence distinct. One sentence is 98 or 99 characters long, so the
    // loop stops after 21 of them, numbered 0 to 20, at 2069 characters.
    for (int i = 0; text.size() < 2048; ++i)
        text += QStringLiteral("And as Moses lifted up the serpent %1 in the wilderness, even so must the Son of man be lifted up. ").arg(i);
    QList<ReferenceHighlight> highlights;
    // Forty highlights from five phrases. The second phrase gets a number, "serpent 0" for i = 1
    // up to "serpent 7" for i = 36, so it occurs once as a whole word and overlaps "lifted up the
    // serpent" there, which gives the carving real conflicts. "MOSES" differs from the text in
    // case. As five is odd, a phrase comes back with the other dimension: i = 0 is "theme", i = 5
    // is "verbal".
    for (int i = 0; i < 40; ++i) {
        static const char *const phrases[] = {"lifted up the serpent", "serpent", "MOSES", "the wilderness, even so", "Son of man"};
        highlights.append({QString::fromLatin1(phrases[i % 5]) + (i % 5 == 1 ? QStringLiteral(" %1").arg(i / 5) : QString()),
                           i % 2 ? QStringLiteral("verbal") : QStringLiteral("theme")});
    }
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // The ranges are worked out afresh in each round from the same text and highlights, whose
        // building is not timed.
        const QList<RwHighlightRange> ranges = rwHighlightRanges(text, highlights, RwOverlap::carve);
        runs.push_back(double(clock.nsecsElapsed()) / 1e3);
        benchmark::DoNotOptimize(ranges);
    }
    bench::reportFigure("rw highlight ranges carve 2 KB", bench::median(runs), "us");
}
BENCHMARK(BM_HighlightRangesCarve)->Unit(benchmark::kMicrosecond);

} // namespace
