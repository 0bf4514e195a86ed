// Medians of: the hymn library built from two installed hymnals of 2,000 rows in all
// (documents read, decoded and mapped; no recording overlay), and the full
// letter library built from three fetched collections of 500 letters each
// (letters, references, topics, bodies and raw objects); the second also end
// to end, fetched from an in-process local backend.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "local_backend.h"
#include "platform/preference_store.h"
#include "services/backend/backend_config.h"
#include "services/backend/session_vault.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/session/supabase_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace lectorio;

namespace {

// Counts rows over both hymnals, not distinct hymns. Keep it even, since each hymnal gets
// `kHymnRows / 2` rows and the check after the build expects the two halves to add up to it. The
// figure labels spell out 2,000 by hand and must change with it.
constexpr int kHymnRows = 2000;
constexpr int kCollections = 3;
constexpr int kLettersPerCollection = 500;

// `config` is taken by value so that the coroutine frame owns it while `initialize` is suspended.
// The returned true gives the runner a value to hand back.
QCoro::Task<bool> connectBackend(BackendConfig config)
{
    co_await SupabaseService::instance().initialize(std::move(config), std::make_shared<MemorySessionVault>());
    co_return true;
}

// Sorts its own copy, so the caller's samples keep their order. An even count yields the upper of
// the two middle values: 20 samples give index 10, the 11th smallest. An empty list gives 0.
double medianOf(QList<double> samples)
{
    if (samples.isEmpty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Each value follows from `n` alone, apart from the hymnal fields, so the same `n` in two hymnals
// is the same hymn with the same id. For n = 705 the year is 1705, the kind "hymn" (705 % 7 is 5),
// the tune 105, and the references Psalm 106 and John 13. The moduli keep chapters within the 150
// of Psalms and the 21 of John.
Json hymnRow(int n, const char *hymnal)
{
    const std::string id = "hymn-" + std::to_string(n);
    return Json{
        {"id", id},
        {"title", "Hymn " + std::to_string(n)},
        {"first_line", "The first line of hymn " + std::to_string(n)},
        {"author", "Isaac Watts"},
        {"year_written", 1700 + n % 100},
        {"meter", "C.M."},
        {"kind", n % 7 == 0 ? "psalm" : "hymn"},
        {"lyrics", std::string(300, 'l')},
        {"hymnal_short_code", hymnal},
        {"hymnal_name", std::string("Hymnal ") + hymnal},
        {"hymnal_tradition", "Reformed"},
        {"hymn_number", std::to_string(n)},
        {"tune_short_code", "TUNE-" + std::to_string(n % 300)},
        {"tune_name", "Tune " + std::to_string(n % 300)},
        {"audio_url_piano", "https://example.org/" + id + ".mp3"},
        {"hymn_scripture_index",
         Json::array({Json{{"book_id", "psalms"}, {"chapter_start", 1 + n % 150}, {"verse_start", 1}},
                      Json{{"book_id", "john"}, {"chapter_start", 1 + n % 21}}})},
        {"hymn_external_links", Json::array({Json{{"platform", "hymnary"}, {"url", "https://hymnary.org/" + id}}})}};
}

// The id carries the collection as well as the number, as in "c1-letter-20", so no two of the
// 1,500 letters share one. The body repeats that id.
Json letterObject(int collection, int n)
{
    const std::string id = "c" + std::to_string(collection) + "-letter-" + std::to_string(n);
    // Four paragraphs of 400 characters make 1,600 per letter, or 800,000 per collection of 500,
    // so body text dominates the size of a document.
    Json paragraphs = Json::array();
    for (int p = 0; p < 4; ++p)
        paragraphs.push_back(std::string(400, 'p'));
    return Json{
        {"id", id},
        {"title", "Letter " + std::to_string(n)},
        {"short_title", "L" + std::to_string(n)},
        {"author", "Author " + std::to_string(collection)},
        {"year_written", 300 + n},
        {"tradition", "Church Fathers"},
        {"description", std::string(200, 'd')},
        {"scripture_refs", Json::array({Json{{"book_id", "romans"}, {"chapter_start", 1 + n % 16}, {"verse_start", 1}},
                                        Json{{"book_id", "john"}, {"chapter_start", 3}, {"verse_start", 16}}})},
        {"topics", Json::array({"grace", "faith"})},
        {"body", Json{{"id", id},
                      {"title", "Letter " + std::to_string(n)},
                      {"author", "Author " + std::to_string(collection)},
                      {"sections", Json::array({Json{{"id", "s1"}, {"paragraphs", paragraphs}}})}}}};
}

// The direct parse and the objects served over loopback both use this document shape, so the two
// letter benchmarks work on the same content.
Json letterCollection(int collection)
{
    Json letters = Json::array();
    for (int n = 0; n < kLettersPerCollection; ++n)
        letters.push_back(letterObject(collection, n));
    return Json{{"letters", letters}};
}

// Preferences, documents and an unconfigured backend for the benchmark's life.
struct ContentBenchEnv {
    // The environment variables belong to the process and outlast this object. A benchmark that
    // needs another backend URL must therefore set it after constructing the env, as the loopback
    // one does.
    ContentBenchEnv()
    {
        prefs = PreferenceStore::open(dir.filePath(QStringLiteral("preferences.sqlite")));
        PreferenceStore::setInstance(prefs.get());
        qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
        qputenv("LECTORIO_DOCUMENTS_DIR", dir.filePath(QStringLiteral("documents")).toUtf8());
    }
    // Runs before the members are destroyed, so the global pointer is cleared while the store it
    // points to still exists.
    ~ContentBenchEnv() { PreferenceStore::setInstance(nullptr); }

    // Declared before `prefs` so that it is destroyed after it: the store closes its database
    // before the folder holding it is removed.
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
};

// Writes rows `first` to `first + count - 1` and returns the file's path, or an empty string if
// the file cannot be opened. `dir` must be the env's own folder, because the path has to lie under
// the documents folder the env announced.
QString writeHymnal(const QTemporaryDir &dir, const char *code, int first, int count)
{
    Json hymns = Json::array();
    for (int n = first; n < first + count; ++n)
        hymns.push_back(hymnRow(n, code));
    const QString path = dir.filePath(QStringLiteral("documents/hymnals/%1/index.compact.json").arg(code));
    // Opening a QFile for writing does not create missing parent folders, so without this the open
    // would fail.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QByteArray::fromStdString(Json{{"hymns", hymns}}.dump()));
    return path;
}

// Installs one entry after the other. The list is a copy held in the coroutine frame, which keeps
// `entry` valid across each suspension.
QCoro::Task<bool> installBoth(QList<HymnalManifestEntry> entries)
{
    for (const HymnalManifestEntry &entry : entries)
        co_await HymnStorageService::instance().install(entry);
    co_return true;
}

void BM_HymnLibraryFromTwoInstalledHymnals(benchmark::State &state)
{
    ContentBenchEnv env;
    // The hymnals overlap on purpose: A holds hymns 0 to 999 and B holds 500 to 1499. That makes
    // 2,000 rows but only 1,500 distinct ids, with 500 hymns found in both.
    const QList<HymnalManifestEntry> entries{{.id = "a",
                                              .name = "Alpha",
                                              .shortCode = "A",
                                              .dataPath = writeHymnal(env.dir, "A", 0, kHymnRows / 2),
                                              .installedAt = 1},
                                             {.id = "b",
                                              .name = "Beta",
                                              .shortCode = "B",
                                              .dataPath = writeHymnal(env.dir, "B", kHymnRows / 4, kHymnRows / 2),
                                              .installedAt = 1}};
    QList<double> samples;
    for (auto _ : state) {
        // Installing again drops the read documents, so each build reads both files.
        state.PauseTiming();
        bench::runBenchTask(installBoth(entries));
        state.ResumeTiming();
        // The reported median comes from this clock, not from the library's timing. It starts
        // after `ResumeTiming`, so neither the installs nor the cost of pausing enters a sample.
        QElapsedTimer clock;
        clock.start();
        const auto library = bench::runBenchTask(HymnDataService::instance().load());
        samples.push_back(clock.nsecsElapsed() / 1e6);
        // Appearances are counted per row, so a hymn in both hymnals counts twice and the total is
        // 2,000 rather than 1,500.
        if (!library || library->appearances.size() != kHymnRows) {
            state.SkipWithError("the hymn library did not build");
            // `SkipWithError` only marks the run as failed; leaving the loop takes an explicit
            // break.
            break;
        }
    }
    // The services are process-wide singletons. They are reset while the env still exists, so that
    // later benchmarks do not meet hymnals whose files are gone.
    HymnStorageService::instance().resetForTesting();
    HymnDataService::instance().resetForTesting();
    bench::reportFigure("hymn library build (2 hymnals, 2,000 rows)", medianOf(samples), "ms");
}
BENCHMARK(BM_HymnLibraryFromTwoInstalledHymnals)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_HymnRowMapping(benchmark::State &state)
{
    // The rows are built in memory before any clock starts, and here all 2,000 ids are distinct,
    // unlike in the two installed hymnals.
    Json rows = Json::array();
    for (int n = 0; n < kHymnRows; ++n)
        rows.push_back(hymnRow(n, n < kHymnRows / 2 ? "A" : "B"));
    QList<double> samples;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Nothing reads the mapped result, so this keeps the compiler from dropping the work.
        benchmark::DoNotOptimize(HymnDataService::_mapRows(rows));
        samples.push_back(clock.nsecsElapsed() / 1e6);
    }
    bench::reportFigure("hymn row mapping (2,000 rows)", medianOf(samples), "ms");
}
BENCHMARK(BM_HymnRowMapping)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_FullLetterLibraryFromThreeCollections(benchmark::State &state)
{
    QList<Json> documents;
    for (int c = 0; c < kCollections; ++c)
        documents.push_back(letterCollection(c));
    QList<double> samples;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // One set of containers gathers all three documents, and each run needs a new set, or it
        // would start with the letters of the run before. They are destroyed after the sample is
        // taken.
        LetterLibrary library;
        QHash<QString, LetterBody> bodies;
        QHash<QString, Json> raw;
        for (const Json &document : documents)
            LetterDataService::_parsePayloadInto(document, library, QStringLiteral("https://example.org/p.png"),
                                                 &bodies, &raw);
        samples.push_back(clock.nsecsElapsed() / 1e6);
        // Bodies sit in a hash, so two letters sharing a key would leave it short of 1,500 and
        // fail the comparison.
        if (library.letters.size() != kCollections * kLettersPerCollection || bodies.size() != library.letters.size()) {
            state.SkipWithError("the letter library did not build");
            break;
        }
    }
    bench::reportFigure("full letter library build (3 collections, 1,500 letters)", medianOf(samples), "ms");
}
BENCHMARK(BM_FullLetterLibraryFromThreeCollections)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_FullLetterLibraryOverLoopback(benchmark::State &state)
{
    ContentBenchEnv env;
    local::LocalBackend server;
    local::registerDefaultSchema(server);
    if (!server.start(0)) {
        state.SkipWithError("no local backend");
        return;
    }
    Json rows = Json::array();
    for (int c = 0; c < kCollections; ++c) {
        // The same name is used for the stored object and at the end of `data_url`, which is how a
        // catalog row leads to its document: row c1 points to letters/c1.json.
        const QString name = QStringLiteral("c%1.json").arg(c);
        server.putObject("letters", name, QByteArray::fromStdString(letterCollection(c).dump()));
        rows.push_back(
            Json{{"id", "c" + std::to_string(c)},
                 {"author", "Author " + std::to_string(c)},
                 {"data_url", (server.url().toString() + "/storage/v1/object/public/letters/" + name).toStdString()},
                 {"sort_order", c}});
    }
    server.seedRows("letter_collection_catalog", rows);
    // Replaces the URL the env has just set, so it must come after `env` is built and the server
    // has started.
    qputenv("SUPABASE_URL", server.url().toString().toUtf8());
    SupabaseService::instance().resetForTesting();
    bench::runBenchTask(
        connectBackend(BackendConfig{.url = server.url(), .publishableKey = server.options().publishableKey}));
    QList<double> samples;
    for (auto _ : state) {
        // Drops what the previous run loaded, so that each run fetches again. It comes before the
        // clock starts and stays out of the sample.
        LetterDataService::instance().resetForTesting();
        QElapsedTimer clock;
        clock.start();
        const auto library = bench::runBenchTask(LetterDataService::instance().loadCatalogFull());
        samples.push_back(clock.nsecsElapsed() / 1e6);
        if (!library || library->letters.size() != kCollections * kLettersPerCollection) {
            state.SkipWithError("the full letter library did not load");
            break;
        }
    }
    // Both singletons let go of the backend here, while `server` and `env` are still alive.
    LetterDataService::instance().resetForTesting();
    SupabaseService::instance().resetForTesting();
    bench::reportFigure("full letter library over loopback (3 collections, 1,500 letters)", medianOf(samples), "ms");
}
BENCHMARK(BM_FullLetterLibraryOverLoopback)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

} // namespace
