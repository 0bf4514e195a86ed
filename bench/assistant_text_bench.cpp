// What the streaming bubble runs on every revealed frame of an assistant
// reply: the directive cleaning, the verse reference detection (over the KJV
// book list) and the Markdown runs, each over an 8 KB reply.

#include "bench_figures.h"
#include "features/ai_chat/application/ai_markdown_spans.h"
#include "features/ai_chat/application/assistant_directives.h"
#include "services/ai_chat/verse_reference_detection.h"
#include "services/bible/bible_json_service.h"

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <chrono>

using namespace lectorio;

namespace {

// A reply of about 8 KB: headings, bullets, bold and italic runs, references,
// citation markers and, at its end, the directive blocks.
QString eightKilobyteReply()
{
    // The sample mixes reference forms on purpose-relevant points: a numbered book, a name of
    // several words, and verse ranges written with an en dash (13:4–7) as well as a hyphen
    // (2:8-9).
    const QString paragraph = QStringLiteral(
        "## The love of God\n"
        "The Father **gives** the Son (John 3:16) [C1], and the *world* is its field [C2], [C3].\n"
        "- Paul sets it against our weakness: Romans 5:8 and 1 Cor 13:4\u20137.\n"
        "- The psalmist sings of it in Psalm 23:1 and Song of Solomon 2:4.\n"
        "1. Read Ephesians 2:8-9 slowly, then _pray_ over it.\n\n");
    QString reply;
    // Whole paragraphs are added until the size reaches 7,900. A paragraph has 293 characters, so
    // 26 copies give 7,618, which is still too short, and the loop ends after 27 copies with
    // 7,911.
    while (reply.size() < 7900)
        reply += paragraph;
    // The blocks are appended once, after the loop. The first two carry a JSON array and the last
    // one a JSON object.
    reply += QStringLiteral(
        "[[RESOURCES]][{\"label\": \"Institutes\", \"url\": \"https://ccel.org/ccel/calvin\"}][[/RESOURCES]]\n"
        "[[CONFESSIONS]][{\"doc\": \"westminster-shorter-catechism\", \"section\": \"wsc-1\", \"label\": \"Q. 1\"}]"
        "[[/CONFESSIONS]]\n[[POSITIONS]]{\"positions\": [{\"label\": \"A\"}, {\"label\": \"B\"}]}[[/POSITIONS]]");
    return reply;
}

QCoro::Task<bool> benchKjvLoads()
{
    // A failed load becomes false, so the benchmark can skip itself with a message.
    try {
        co_await BibleJsonService::instance().loadBibleData(QStringLiteral("kjv"));
        co_return true;
    } catch (...) {
        co_return false;
    }
}

template <typename Run> void timeFigure(benchmark::State &state, const char *figure, Run run)
{
    std::vector<double> samples;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        // DoNotOptimize keeps the compiler from dropping work whose result nobody reads. The
        // temporary result is destroyed within this statement, so freeing it counts towards the
        // sample.
        benchmark::DoNotOptimize(run());
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count());
    }
    bench::reportFigure(figure, bench::median(samples), "us");
}

void BM_StripDirectives(benchmark::State &state)
{
    const QString reply = eightKilobyteReply();
    timeFigure(state, "strip directives 8 KB reply", [&] { return stripAssistantDirectives(reply, true); });
}
BENCHMARK(BM_StripDirectives);

void BM_DetectVerseSpans(benchmark::State &state)
{
    // Detection needs the book list, so it is loaded before anything is timed. The return matters
    // as well: after SkipWithError the timing loop would not run, and the median needs at least
    // one sample.
    if (!QCoro::waitFor(benchKjvLoads())) {
        state.SkipWithError("the KJV book list does not load: build the assets or set LECTORIO_ASSETS");
        return;
    }
    const QString reply = eightKilobyteReply();
    timeFigure(state, "detect verse spans 8 KB", [&] { return detectVerseSpans(reply); });
}
BENCHMARK(BM_DetectVerseSpans);

void BM_MarkdownRuns(benchmark::State &state)
{
    // The directives are removed before timing starts, so the figure holds the Markdown work
    // alone.
    const QString reply = stripAssistantDirectives(eightKilobyteReply());
    timeFigure(state, "markdown runs 8 KB", [&] { return aiMarkdownSpans(reply); });
}
BENCHMARK(BM_MarkdownRuns);

} // namespace
