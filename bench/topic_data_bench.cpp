// Topic data: building the 531 built-in topics, decoding the largest built
// topic detail file on a worker into its verse buckets, and loading the
// topic associations (20,000 letter_topics and 5,000 hymn_topics rows, 1,000
// a page) from the local backend. Set LECTORIO_ASSETS to the build's assets.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "config/app_paths.h"
#include "data/default_topics.h"
#include "local_backend.h"
#include "services/backend/backend_config.h"
#include "services/backend/session_vault.h"
#include "services/connectivity/connectivity_service.h"
#include "services/session/supabase_service.h"
#include "services/topics/topic_associations_service.h"
#include "services/topics/topic_offline_assets.h"
#include "services/topics/topic_scripture_rows.h"

#include <QDir>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace lectorio;

namespace {

// Each figure is the median of steady-clock times collected round by round, and each round checks
// its result after the clock is read, so the check stays out of the figure. Parsing and loading
// are coroutines, driven to their end by a helper that returns an optional, and an empty one
// counts as failure. The association run also points process-wide services at its own server, so
// it has to set them up in order and detach them before that server goes away.
double topicBenchMilliseconds(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

void BM_DefaultTopicsBuild(benchmark::State &state)
{
    std::vector<double> runs;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        QList<Topic> topics = buildDefaultTopics();
        // Keeps the compiler from dropping a list whose contents are hardly read.
        benchmark::DoNotOptimize(topics);
        runs.push_back(topicBenchMilliseconds(std::chrono::steady_clock::now() - started));
        if (topics.size() != 531)
            state.SkipWithError("the built-in list does not hold 531 topics");
    }
    bench::reportFigure("default topics build", bench::median(runs), "ms");
}
BENCHMARK(BM_DefaultTopicsBuild)->Unit(benchmark::kMillisecond);

QByteArray largestTopicDetail()
{
    // Sorting by QDir::Size puts the largest file first. A missing folder, no match or a file that
    // will not open all give an empty array, which the caller tests.
    QDir dir(assetPath(QStringLiteral("topics/detail")));
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Size);
    if (files.isEmpty())
        return {};
    QFile file(files.first().filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes its bytes by value because it runs on a worker thread and must hold its own reference to
// them.
TopicScriptureSources topicDetailBuckets(QByteArray bytes)
{
    return parseTopicScriptureRows(decodeTopicAsset(bytes).at("scripture"));
}

QCoro::Task<qsizetype> parseTopicDetailOnWorker(QByteArray bytes)
{
    auto parsing = QtConcurrent::run(topicDetailBuckets, std::move(bytes));
    // The wait gives the thread back to the event loop until the worker is done, so the measured
    // time includes the handover both ways.
    const TopicScriptureSources sources = co_await parsing;
    co_return sources.confessional.size() + sources.cited.size() + sources.aiTagged.size();
}

void BM_TopicDetailParse(benchmark::State &state)
{
    const QByteArray bytes = largestTopicDetail();
    if (bytes.isEmpty()) {
        state.SkipWithError("no topic detail files: build the assets and set LECTORIO_ASSETS");
        return;
    }
    std::vector<double> runs;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        // QByteArray is implicitly shared, so passing it again each round does not copy the file's
        // contents.
        const std::optional<qsizetype> verses = bench::runBenchTask(parseTopicDetailOnWorker(bytes));
        runs.push_back(topicBenchMilliseconds(std::chrono::steady_clock::now() - started));
        // Zero means that the three buckets together held no verse.
        if (!verses || *verses == 0)
            state.SkipWithError("the detail file gave no verses");
    }
    state.counters["bytes"] = double(bytes.size());
    bench::reportFigure("topic detail parse", bench::median(runs), "ms");
}
BENCHMARK(BM_TopicDetailParse)->Unit(benchmark::kMillisecond);

// Always on Wi-Fi, so the associations go to the backend.
class TopicBenchOnline final : public ConnectivitySource {
public:
    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override { co_return QList<ConnectionKind>{ConnectionKind::wifi}; }
};

// Items repeat after 1500 rows and topics after the length of the default list. With 531 topics,
// row 1500 returns to item-0 but carries topic 1500 % 531 = 438, so an item gathers several
// different topics.
Json topicBenchLinks(const char *itemColumn, int count)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back(Json{{"id", "row-" + std::to_string(i)},
                            {itemColumn, "item-" + std::to_string(i % 1500)},
                            {"topic_id", defaultTopics().at(i % defaultTopics().size()).id.toStdString()}});
    return rows;
}

QCoro::Task<bool> loadTopicAssociations()
{
    TopicAssociationsService &service = TopicAssociationsService::instance();
    // Without the reset, rounds after the first would find the associations already loaded.
    service.resetForTesting();
    QCoro::Task<> load = service.ensureLoaded();
    co_await std::move(load);
    // 1500 is the number of distinct letter ids that topicBenchLinks makes out of its 20,000 rows.
    co_return service.isLoaded() && service.letterTopicIds->size() == 1500;
}

void BM_TopicAssociationsLoad(benchmark::State &state)
{
    local::LocalBackendOptions options;
    // At 1000 rows a page, the letters fill 20 pages and the hymns 5.
    options.maxRows = 1000;
    local::LocalBackend server(options);
    local::registerDefaultSchema(server);
    if (!server.start(0)) {
        state.SkipWithError("the local backend could not listen");
        return;
    }
    server.seedRows(QStringLiteral("letter_topics"), topicBenchLinks("letter_id", 20000));
    server.seedRows(QStringLiteral("hymn_topics"), topicBenchLinks("hymn_id", 5000));
    qputenv("SUPABASE_URL", server.url().toString().toUtf8());
    // Clears what an earlier user of the singleton left before it is initialised with this
    // server's address, known only since start.
    SupabaseService::instance().resetForTesting();
    bench::runBenchTask(bench::doneWith(SupabaseService::instance().initialize(
        BackendConfig{server.url(), server.options().publishableKey}, std::make_shared<MemorySessionVault>())));
    ConnectivityService::instance().setSourceForTesting(std::make_shared<TopicBenchOnline>());

    std::vector<double> runs;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const std::optional<bool> loaded = bench::runBenchTask(loadTopicAssociations());
        runs.push_back(topicBenchMilliseconds(std::chrono::steady_clock::now() - started));
        if (!loaded || !*loaded)
            state.SkipWithError("the associations did not load from the backend");
    }
    bench::reportFigure("topic associations load", bench::median(runs), "ms");
    // Both singletons are detached while the server is still alive; it is a local and stops
    // existing when the function returns.
    ConnectivityService::instance().setSourceForTesting(nullptr);
    SupabaseService::instance().resetForTesting();
}
BENCHMARK(BM_TopicAssociationsLoad)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

} // namespace
