// The trivia hub of the paths tab: its first frame at 1280×800 over the
// shipped bank and the canon's 66 bands with a fresh store, and its rebuild
// and next frame after the store records an answer.
//
// Runs under the shared widgets main. Each figure is the median of its timed runs.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/application/trivia_providers.h"
#include "features/paths/presentation/widgets/trivia_hub.h"
#include "platform/preference_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace lectorio;

namespace {

double pathsBenchMs(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

// The bank and the canon loaded, over preferences of the benchmark's own.
struct PathsBenchData {
    PathsBenchData() : prefs(PreferenceStore::open(dir.filePath(QStringLiteral("preferences.sqlite"))))
    {
        PreferenceStore::setInstance(prefs.get());
        (void)bench::runBenchTask(triviaIndexProvider().get());
        (void)bench::runBenchTask(triviaCanonProvider().get());
        (void)bench::runBenchTask(bench::doneWith(triviaProgressStoreProvider().initialize()));
    }
    ~PathsBenchData() { PreferenceStore::setInstance(nullptr); }
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
};

void paintPathsHub(TriviaHub &hub)
{
    QImage frame(hub.size(), QImage::Format_ARGB32_Premultiplied);
    hub.render(&frame);
}

void BM_PathsHubFirstFrame(benchmark::State &state)
{
    PathsBenchData data;
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        TriviaHub hub(nullptr, nullptr);
        hub.resize(1280, 800);
        paintPathsHub(hub);
        times.push_back(pathsBenchMs(timer));
    }
    bench::reportFigure("paths trivia hub first frame 1280x800", bench::median(times), "ms");
}
BENCHMARK(BM_PathsHubFirstFrame)->Iterations(10);

void BM_PathsHubRebuildAfterAnswer(benchmark::State &state)
{
    PathsBenchData data;
    TriviaHub hub(nullptr, nullptr);
    hub.resize(1280, 800);
    paintPathsHub(hub);
    TriviaQuestion question;
    question.book = QStringLiteral("genesis");
    question.chapter = 1;
    int n = 0;
    std::vector<double> times;
    for (auto _ : state) {
        question.id = QStringLiteral("genesis.1.%1").arg(++n);
        const int builds = hub.builds();
        QElapsedTimer timer;
        timer.start();
        (void)bench::runBenchTask(bench::doneWith(triviaProgressStoreProvider().recordAnswer(question, n % 2 == 0)));
        while (hub.builds() == builds && timer.elapsed() < 5000)
            QCoreApplication::processEvents();
        paintPathsHub(hub);
        times.push_back(pathsBenchMs(timer));
    }
    bench::reportFigure("paths hub rebuild after an answer", bench::median(times), "ms");
}
BENCHMARK(BM_PathsHubRebuildAfterAnswer)->Iterations(10);

} // namespace
