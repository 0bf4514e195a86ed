// Commentary prose over the imported Treasury of David (test data of the
// build, found through LECTORIO_TEST_COMMENTARY_DIR): every excerpt of
// Psalm 23 repaired, modernised, split and marked, and the first layout of
// Spurgeon's card body on Psalm 23:1 at the inspector's 452 px. Each figure
// is the median wall time; the CPU time is printed beside it.

#include "bench_figures.h"
#include "features/commentaries/application/commentary_text_repair.h"
#include "services/commentators/commentary_voice.h"
#include "features/commentaries/presentation/widgets/commentary_card_body.h"
#include "features/commentaries/presentation/widgets/commentary_voice_body.h"
#include "features/commentaries/application/commentary_gloss_marks.h"
#include "features/commentaries/presentation/widgets/commentary_text_view.h"
#include "models/commentary/commentary.h"
#include "utils/json.h"

#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <ctime>

using namespace lectorio;

namespace {

const CommentaryCompactIndex &treasury()
{
    static const CommentaryCompactIndex index = [] {
        QString path = qEnvironmentVariable("LECTORIO_TEST_COMMENTARY_DIR");
        if (path.isEmpty())
            path = QStringLiteral(LECTORIO_TEST_COMMENTARY_DIR_DEFAULT);
        QFile file(path + QStringLiteral("/tdavid.compact.json"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the imported Treasury of David is missing");
        return CommentaryCompactIndex::fromJson(json::parseObject(file.readAll()));
    }();
    return index;
}

struct Timing {
    std::vector<double> wall;
    std::vector<double> cpu;
    void report(const std::string &name)
    {
        bench::reportFigure(name, bench::median(wall), "ms");
        bench::reportFigure(name + " (cpu)", bench::median(cpu), "ms");
    }
};

template <typename Work> void timeOnce(Timing &timing, Work work)
{
    const std::clock_t cpuStart = std::clock();
    QElapsedTimer clock;
    clock.start();
    work();
    timing.wall.push_back(clock.nsecsElapsed() / 1e6);
    timing.cpu.push_back(double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC);
}

void BM_ProseSpansPsalm23(benchmark::State &state)
{
    QList<CommentaryEntry> excerpts;
    for (int verse = 1; verse <= 6; ++verse)
        excerpts.append(treasury().entriesAt(QStringLiteral("Psalms"), 23, verse));
    Timing timing;
    for (auto _ : state) {
        timeOnce(timing, [&] {
            CommentaryGlossMarks marks;
            qsizetype spans = 0;
            for (const CommentaryEntry &excerpt : excerpts)
                spans += commentaryProseSpans(sanitizeCommentaryText(excerpt.text), marks).size();
            benchmark::DoNotOptimize(spans);
        });
    }
    timing.report("prose spans psalm 23 tdavid");
}
BENCHMARK(BM_ProseSpansPsalm23)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(21));

void BM_VoiceCardLayoutPsalm23_1(benchmark::State &state)
{
    const CommentaryVoice spurgeon = groupCommentaryVoices(treasury().entriesAt(QStringLiteral("Psalms"), 23, 1)).first();
    // The card's 452 px less its 12 px padding on each side.
    constexpr int kBodyWidth = 452 - 2 * 12;
    Timing timing;
    for (auto _ : state) {
        timeOnce(timing, [&] {
            CommentaryVoiceBody body(spurgeon, false, {}, {});
            benchmark::DoNotOptimize(body.cardBody()->text()->heightForWidth(kBodyWidth));
        });
    }
    timing.report("voice card layout psalm 23:1");
}
BENCHMARK(BM_VoiceCardLayoutPsalm23_1)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(21));

} // namespace
