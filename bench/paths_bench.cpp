// The trivia hub of the paths tab: its first frame at 1280×800 over the
// shipped bank and the canon's 66 bands with a fresh store, and its rebuild
// and next frame after the store records an answer. The questions of the
// built-in catechism's first path: built once from nothing (the document,
// the topics and the confession loaded on the way), then again with all of
// it loaded.
//
// Runs under the shared widgets main. Each figure is the median of its timed runs.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/paths/application/path_questions.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/application/trivia_providers.h"
#include "features/paths/presentation/widgets/trivia_hub.h"
#include "platform/preference_store.h"
#include "services/bible/bible_json_service.h"
#include "services/confessions/confession_library_service.h"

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
BENCHMARK(BM_PathsHubFirstFrame)->Iterations(lectorio::bench::runs(10));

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
BENCHMARK(BM_PathsHubRebuildAfterAnswer)->Iterations(lectorio::bench::runs(10));

// The first path of the built-in Shorter Catechism with the program's sources.
QCoro::Task<qsizetype> buildFirstCatechismPath()
{
    QCoro::Task<ConfessionDocument> loading =
            ConfessionLibraryService::instance().loadDocument(QStringLiteral("westminster-shorter-catechism"));
    const ConfessionDocument document = co_await std::move(loading);
    const QList<StudyPath> paths = buildPaths(document);
    PathQuestionSources sources;
    sources.verseText = [](TopicVerseRef ref) {
        return BibleJsonService::instance().getVerse(ref.bookId, ref.chapter, ref.verse, QStringLiteral("kjv"));
    };
    QCoro::Task<QList<PathQuestion>> building = buildPathQuestions(paths.first(), document, 0, std::move(sources));
    const QList<PathQuestion> questions = co_await std::move(building);
    co_return questions.size();
}

double timePathQuestionBuild()
{
    QElapsedTimer timer;
    timer.start();
    const std::optional<qsizetype> built = bench::runBenchTask(buildFirstCatechismPath());
    const double ms = pathsBenchMs(timer);
    if (!built || *built == 0)
        std::fprintf(stderr, "path questions not built\n");
    return ms;
}

// Nothing of the path is loaded before it: the hub benchmarks read only the trivia bank.
void BM_PathQuestionsCold(benchmark::State &state)
{
    PathsBenchData data;
    double ms = 0;
    for (auto _ : state)
        ms = timePathQuestionBuild();
    bench::reportFigure("path questions build cold", ms, "ms");
}

void BM_PathQuestionsWarm(benchmark::State &state)
{
    PathsBenchData data;
    (void)timePathQuestionBuild();
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(timePathQuestionBuild());
    bench::reportFigure("path questions build warm", bench::median(times), "ms");
}

} // namespace

BENCHMARK(BM_PathQuestionsCold)->Iterations(lectorio::bench::runs(1));
BENCHMARK(BM_PathQuestionsWarm)->Iterations(lectorio::bench::runs(10));
