// The imported Concise Commentary (test data of the build, found through
// LECTORIO_TEST_COMMENTARY): parsing it on a worker, one verse lookup,
// applying two patches to its file, and merging it from a 3-chunk list
// served by the local backend.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "local_backend.h"
#include "services/library/commentary_catalog_service.h"
#include "services/library/commentary_patch_service.h"
#include "services/library/commentary_storage_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace lectorio;

namespace {

// Times four jobs on one commentary index: parsing it, looking up a verse, patching its file and
// installing it from chunks. fixturePath() picks the source file and fixtureBytes() loads it for
// the benchmarks that need its content in memory, while the parse benchmark hands over the path
// alone. Parsing, patching and installing report their slowest run, so one slow run shows in the
// figure; the lookup reports a mean. Reading the fixture for the last three, like starting the
// server, stays outside the reported times.
QString fixturePath()
{
    const QString set = qEnvironmentVariable("LECTORIO_TEST_COMMENTARY");
    // A variable that is set but empty counts as unset, because qEnvironmentVariable() gives an
    // empty string in both cases.
    return set.isEmpty() ? QStringLiteral(LECTORIO_TEST_COMMENTARY_DEFAULT) : set;
}

QByteArray fixtureBytes()
{
    QFile file(fixturePath());
    // A file that cannot be opened gives empty bytes and no error, so a caller notices only
    // through what it makes of them.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CommentaryManifestEntry installedAt(const QString &path)
{
    return CommentaryManifestEntry{.id = "mhcc", .author = "Matthew Henry", .category = "Puritans", .dataPath = path};
}

void BM_ParseImportedIndexOnWorker(benchmark::State &state)
{
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const auto index = bench::runBenchTask(CommentaryStorageService::_parseInstalled(installedAt(fixturePath())));
        // Two levels have to hold: the value that runBenchTask() hands back and the index inside
        // it. The order matters, since the second test dereferences the first.
        if (!index || !*index) {
            state.SkipWithError("the imported index did not parse");
            // SkipWithError() marks the run as failed but does not leave the loop; the return does
            // that, and also keeps a failed run from reporting a figure.
            return;
        }
        slowest = std::max(slowest, clock.nsecsElapsed() / 1e6);
    }
    bench::reportFigure("commentary_parse_imported_index_on_worker", slowest, "ms");
}
BENCHMARK(BM_ParseImportedIndexOnWorker)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

void BM_EntriesAtJohn3_1(benchmark::State &state)
{
    const CommentaryCompactIndex index = CommentaryCompactIndex::fromJson(json::parseObject(fixtureBytes()));
    QElapsedTimer clock;
    clock.start();
    qint64 rounds = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.entriesAt(QStringLiteral("John"), 3, 1));
        ++rounds;
    }
    // The clock covers the whole loop, so the figure is a mean: 2,000,000 ns over 1,000 rounds is
    // 2,000 us / 1,000 = 2 us. The max() keeps the divisor at 1 or more.
    bench::reportFigure("commentary_entries_at_john_3_1", clock.nsecsElapsed() / 1e3 / double(std::max<qint64>(rounds, 1)),
                        "us");
}
BENCHMARK(BM_EntriesAtJohn3_1)->Unit(benchmark::kMicrosecond);

CommentaryPatch benchPatch(int from, const char *book, const char *chapter, const char *verse)
{
    // The target is one above the start, so the calls with 1 and 2 below give the steps 1 to 2 and
    // 2 to 3, a chain without a gap. Chapter and verse go in as strings, not numbers.
    return CommentaryPatch::fromJson(Json{
        {"format", "commentary-patch-v1"}, {"id", "mhcc"}, {"from", from}, {"to", from + 1},
        {"changes", Json::array({Json{{"b", book}, {"c", chapter}, {"v", verse}, {"i", 0},
                                      {"s", {{"t", "Corrected remark."}, {"w", "Concise Commentary"}}}}})}});
}

void BM_ApplyTwoPatchesToTheFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("index.compact.json");
    const QByteArray bytes = fixtureBytes();
    const CommentaryDiskPatch patch{.dataPath = path,
                                    .patches = {benchPatch(1, "John", "3", "1"), benchPatch(2, "Romans", "8", "28")}};
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Patching changes the file, so it is written afresh before each run; otherwise the second
        // run would start from patched content. A short write counts as a failure too.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the file");
            return;
        }
        // Closing flushes QFile's buffer, so the patch service, which gets only the path, finds
        // the full content on disk.
        file.close();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        if (!CommentaryPatchService::_applyPatchesOnDisk(patch)) {
            state.SkipWithError("the patches did not apply");
            return;
        }
        slowest = std::max(slowest, clock.nsecsElapsed() / 1e6);
    }
    bench::reportFigure("commentary_apply_two_patches", slowest, "ms");
}
BENCHMARK(BM_ApplyTwoPatchesToTheFile)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

void BM_InstallThreeChunkList(benchmark::State &state)
{
    local::LocalBackend server;
    local::registerDefaultSchema(server);
    if (!server.start(0)) {
        state.SkipWithError("no server");
        return;
    }
    const QString base = server.url().toString() + QStringLiteral("/storage/v1/object/public/commentaries/");
    const Json whole = json::parseObject(fixtureBytes());
    // The metadata goes into the first part alone. Starting from an explicit empty object keeps
    // "entries" an object even in a part that receives no book.
    Json parts[3] = {Json{{"meta", whole["meta"]}, {"entries", Json::object()}}, Json{{"entries", Json::object()}},
                     Json{{"entries", Json::object()}}};
    // Counts books to spread them 22 to a part: 0 to 21 go to part 0, 22 to 43 to part 1 and the
    // rest to part 2. The min() caps the index, as book 66 would otherwise give 66 / 22 = 3, past
    // the end of the array.
    std::size_t book = 0;
    for (const auto &[name, chapters] : whole["entries"].items())
        parts[std::min<std::size_t>(book++ / 22, 2)]["entries"][name] = chapters;
    Json chunks = Json::array();
    for (int i = 0; i < 3; ++i) {
        // The same name serves as the key in the bucket and as the tail of the chunk's URL, so the
        // two must stay in step.
        const QString name = QStringLiteral("mhcc/part%1.json").arg(i + 1);
        server.putObject("commentaries", name, json::dumpUtf8(parts[i]));
        chunks.push_back(Json{{"url", (base + name).toStdString()}});
    }
    server.putObject("commentaries", "mhcc/index.chunks.json", json::dumpUtf8(Json{{"chunks", chunks}}));
    QTemporaryDir dir;
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // The target path is the same in each run, so from the second run on the install meets the
        // file left by the one before.
        if (!bench::runBenchTask(bench::doneWith(CommentaryCatalogService::_storeChunkedCommentary(
                base + QStringLiteral("mhcc/index.chunks.json"), dir.filePath("index.compact.json"), {})))) {
            state.SkipWithError("the install failed");
            return;
        }
        slowest = std::max(slowest, clock.nsecsElapsed() / 1e6);
    }
    bench::reportFigure("commentary_install_three_chunks", slowest, "ms");
}
BENCHMARK(BM_InstallThreeChunkList)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

} // namespace
