// The Analyze hub's home data and its sections: a load of the home data
// (the classic verses and starter clusters read from their assets, the day's
// picks from the local backend's cross references and topic rows on
// loopback, a full activity store), and the contextual sections of a
// three-passage query built to their first frame.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/analyze/application/mock_analyze_repository.h"
#include "features/analyze/presentation/widgets/analyze_contextual_sections.h"
#include "local_backend.h"
#include "platform/connectivity_source.h"
#include "platform/preference_store.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/backend/backend_config.h"
#include "services/backend/backend_config.h"
#include "services/backend/session_vault.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/cross_reference_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/session/supabase_service.h"
#include "shared/widgets/layout/plain_scroll_area.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

using namespace lectorio;

namespace {

class BenchOnline final : public ConnectivitySource {
public:
    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override { co_return QList<ConnectionKind>{ConnectionKind::wifi}; }
};

const QDateTime kBenchDay(QDate(2026, 12, 13), QTime(12, 0));

Json benchCrossReferences()
{
    Json rows = Json::array();
    const char *targets[] = {"isaiah", "psalms", "2-corinthians", "hebrews", "romans", "matthew"};
    for (int i = 0; i < 24; ++i)
        rows.push_back(Json{{"source_book", "isaiah"}, {"source_chapter", 40},     {"source_verse", 31},
                            {"target_book", targets[i % 6]}, {"target_chapter", 1 + i}, {"target_verse_start", 1 + i % 5},
                            {"target_verse_end", 1 + i % 5}, {"votes", 100 - i}});
    return rows;
}

Json benchTopicRows()
{
    Json rows = Json::array();
    const char *topics[] = {"hope", "faith", "providence", "patience", "perseverance", "assurance", "prayer", "grace"};
    for (int i = 0; i < 8; ++i)
        rows.push_back(Json{{"id", "row-" + std::to_string(i)}, {"topic_id", topics[i]}, {"book_id", "isaiah"},
                            {"chapter", 40}, {"verse", 31}, {"source", i < 2 ? "confessional" : "corpus-citation"},
                            {"letter_count", i}, {"author_count", 8 - i}, {"confession_count", i < 2 ? 3 : 0}});
    return rows;
}

AnalysisActivityEntry benchEntry(const char *kind, int index, int refs, bool saved)
{
    QList<AnalysisActivityRef> list;
    for (int r = 0; r < refs; ++r)
        list.append(AnalysisActivityRef{QStringLiteral("psalms"), QStringLiteral("Psalms"), 1 + index, 1 + r, std::nullopt});
    return AnalysisActivityEntry{QString::fromLatin1(kind), list,
                                 {{QStringLiteral("Covenant"), 50}, {QStringLiteral("Grace"), 30}, {QStringLiteral("Hope"), 20}},
                                 QStringLiteral("typology"), kBenchDay.addDays(-index - (saved ? 30 : 0))};
}

struct AnalyzeBenchData {
    AnalyzeBenchData()
        : prefs(PreferenceStore::open(dir.filePath(QStringLiteral("preferences.sqlite")))), activity(prefs.get())
    {
        PreferenceStore::setInstance(prefs.get());
        local::registerDefaultSchema(server);
        started = server.start(0);
        if (!started)
            return;
        server.seedRows(QStringLiteral("cross_references"), benchCrossReferences());
        server.seedRows(QStringLiteral("topic_verse_sources"), benchTopicRows());
        qputenv("SUPABASE_URL", server.url().toString().toUtf8());
        SupabaseService::instance().resetForTesting();
        bench::runBenchTask(bench::doneWith(SupabaseService::instance().initialize(
            BackendConfig{server.url(), server.options().publishableKey}, std::make_shared<MemorySessionVault>())));
        ConnectivityService::instance().setSourceForTesting(std::make_shared<BenchOnline>());
        bench::runBenchTask(bench::doneWith(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv"))));
        const char *kinds[] = {"interpretive", "topic", "reference", "synthesis"};
        for (int i = 0; i < AnalysisActivityStore::kMaxEntries; ++i) {
            const char *kind = kinds[i % 4];
            const int refs = i % 4 >= 2 ? 2 + i % 3 : 1;
            bench::runBenchTask(bench::doneWith(activity.recordRecent(benchEntry(kind, i, refs, false))));
            bench::runBenchTask(bench::doneWith(activity.recordSaved(benchEntry(kind, i, refs, true))));
        }
    }
    ~AnalyzeBenchData()
    {
        ConnectivityService::instance().setSourceForTesting(nullptr);
        SupabaseService::instance().resetForTesting();
        PreferenceStore::setInstance(nullptr);
    }

    [[nodiscard]] MockAnalyzeRepository repository()
    {
        return MockAnalyzeRepository(StarterClustersLoader(), ClassicVersesLoader(),
                                     std::make_shared<const SharedAnalyzeVerseOfDaySource>(curatedVotdProfile()),
                                     std::make_shared<const SharedAnalyzeTopicOfDaySource>(), QStringLiteral("kjv"),
                                     &activity, [] { return kBenchDay; });
    }

    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    AnalysisActivityStore activity;
    local::LocalBackend server;
    bool started = false;
};

void BM_AnalyzeLoadHome(benchmark::State &state)
{
    AnalyzeBenchData data;
    if (!data.started) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    const MockAnalyzeRepository repository = data.repository();
    std::vector<double> samples;
    QElapsedTimer timer;
    bool complete = true;
    for (auto _ : state) {
        // Each load asks the backend again, as the first load of a run does.
        CrossReferenceService::instance().resetForTesting();
        timer.start();
        const std::optional<AnalyzeHomeData> home = bench::runBenchTask(repository.loadHome());
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        complete = complete && home && home->analysisOfDay.kind == FeaturedAnalysisKind::multiReference &&
                   home->topicOfDay && home->recentPairs.size() == 5 && !home->classicVerses.isEmpty();
    }
    if (!complete)
        state.SkipWithError("the home data lacks the day's picks or the history");
    bench::reportFigure("analyze load home", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_AnalyzeLoadHome)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_AnalyzeSectionsBuild(benchmark::State &state)
{
    AnalyzeBenchData data;
    if (!data.started) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    const std::optional<AnalyzeHomeData> home = bench::runBenchTask(data.repository().loadHome());
    if (!home) {
        state.SkipWithError("no home data");
        return;
    }
    const AnalyzeQueryState query{{PassageRef{QStringLiteral("isaiah"), QStringLiteral("Isaiah"), 40, 31, std::nullopt},
                                   PassageRef{QStringLiteral("psalms"), QStringLiteral("Psalms"), 103, 5, std::nullopt},
                                   PassageRef{QStringLiteral("2-corinthians"), QStringLiteral("2 Corinthians"), 4, 16, std::nullopt}},
                                  WeightKind::interpretive, AnalyzeLinkType::typology};
    std::vector<double> samples;
    QElapsedTimer timer;
    bool laidOut = true;
    for (auto _ : state) {
        timer.start();
        {
            // In a page that scrolls, as the hub shows them: the first frame
            // paints what the window shows, not the whole history.
            QScrollArea page;
            makePlainVerticalScroll(page);
            auto *sections = new AnalyzeContextualSections(*home, query, {});
            page.setWidget(sections);
            keepPageFittedToViewport(page);
            page.resize(760, 800);
            page.show();
            QApplication::processEvents();
            samples.push_back(double(timer.nsecsElapsed()) / 1e6);
            laidOut = laidOut && sections->height() > page.viewport()->height();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (!laidOut)
        state.SkipWithError("the sections were not laid out taller than the window");
    bench::reportFigure("analyze sections build", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_AnalyzeSectionsBuild)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
