// Confession documents: decoding a 1 MB document on a worker, and a verse
// search that scans the proof texts of every listed document (the 23
// built-ins of the run build's assets and one installed 1 MB document; no
// backend, so no proof index). Set LECTORIO_ASSETS to the build's assets.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "platform/preference_store.h"
#include "services/confessions/confession_document_codec.h"
#include "services/confessions/confession_library_service.h"
#include "services/library/confession_storage_service.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

using namespace lectorio;

namespace {

// Times the decoding of a large generated confession document and a verse search over a catalogue
// that includes it. megabyteDocument() builds the JSON text and benchDocument() keeps it for both
// benchmarks. The decode benchmark passes the text straight to the decoder, while the search
// benchmark first writes it to disk and installs it through ConfessionBenchEnv, which must exist
// before the catalogue is loaded. Both report the mean time per iteration. This constant is a
// lower bound: generation stops at the first measured size that reaches it.
constexpr qsizetype kDocumentBytes = 1024 * 1024;

// Sections with three proof texts each until the text reaches 1 MB; every
// hundredth section cites Romans 11:36.
QString megabyteDocument()
{
    Json sections = Json::array();
    std::string text;
    for (int n = 1;; ++n) {
        const std::string number = std::to_string(n);
        // Only these sections can match the searched verse. The others also cite verse 36 of
        // Romans, but in chapter 1 + n % 10, which runs from 1 to 10 and never reaches 11: n = 99
        // gives chapter 10, n = 100 gives 11.
        const bool cites = n % 100 == 0;
        sections.push_back(Json{
            {"id", "big-" + number},
            {"label", "Article " + number},
            {"title", "Of the matter of article " + number},
            {"chapter", 1 + n / 50},
            {"text", std::string(240, 'x')},
            {"proofTexts",
             Json::array({Json{{"book", "Romans"}, {"bookId", "romans"}, {"chapterStart", cites ? 11 : 1 + n % 10},
                               {"verseStart", 36}, {"citation", "Rom. " + number}},
                          Json{{"book", "John"}, {"bookId", "john"}, {"chapterStart", 1 + n % 21}, {"verseStart", 1},
                               {"verseEnd", 3}, {"citation", "John " + number}},
                          Json{{"book", "Psalms"}, {"bookId", "psalms"}, {"chapterStart", 1 + n % 150},
                               {"chapterEnd", 2 + n % 150}, {"citation", "Ps. " + number}}})}});
        // Measuring the size means serialising all sections so far, so it is done once per 200
        // sections. The result may therefore pass the limit by up to 200 sections.
        if (n % 200 == 0) {
            text = Json{{"meta", {{"id", "bench-big"}, {"title", "Bench"}, {"kind", "confession"}}},
                        {"chapters", Json::array({Json{{"number", 1}, {"sections", sections}}})}}
                       .dump();
            if (qsizetype(text.size()) >= kDocumentBytes)
                return QString::fromStdString(text);
        }
    }
}

const QString &benchDocument()
{
    // Built on the first call and kept until the program ends. The library may call a benchmark
    // function several times while it settles on an iteration count, and the text is not generated
    // again for that.
    static const QString text = megabyteDocument();
    return text;
}

double millisecondsPerRun(std::chrono::steady_clock::duration elapsed, benchmark::IterationCount runs)
{
    // Converts to fractional milliseconds before dividing, so runs shorter than a millisecond do
    // not round to zero. The number of runs must not be zero.
    return std::chrono::duration<double, std::milli>(elapsed).count() / double(runs);
}

void BM_DecodeMegabyteOnWorker(benchmark::State &state)
{
    // Fetched before the clock starts, so that generating the text on first use is not counted as
    // decoding.
    const QString &text = benchDocument();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!bench::runBenchTask(decodeConfessionDocument(text))) {
            state.SkipWithError("the document did not decode");
            return;
        }
    }
    bench::reportFigure("decode 1 MB confession document on a worker",
                        millisecondsPerRun(std::chrono::steady_clock::now() - started, state.iterations()), "ms");
}
BENCHMARK(BM_DecodeMegabyteOnWorker)->Unit(benchmark::kMillisecond);

QCoro::Task<bool> installBenchDocument(ConfessionManifestEntry entry)
{
    // The entry is a by-value parameter, so the coroutine keeps its own copy while it is suspended
    // here. The bool returned afterwards only says that the install ran to its end without
    // throwing.
    co_await ConfessionStorageService::instance().install(entry);
    co_return true;
}

// A preference store and documents folder of its own, with the big document installed.
struct ConfessionBenchEnv {
    ConfessionBenchEnv()
    {
        preferences = PreferenceStore::open(dir.filePath(QStringLiteral("preferences.sqlite")));
        // Has to come before the install at the end of this constructor, so that the services work
        // on this temporary store.
        PreferenceStore::setInstance(preferences.get());
        const QString path = dir.filePath(QStringLiteral("documents/confessions/confessions/bench-big/index.json"));
        // QFile does not create missing folders, so the path is made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(benchDocument().toUtf8());
        // Flushes the text to disk before the install is given the path.
        file.close();
        const ConfessionManifestEntry entry{
            .id = "bench-big", .title = "Bench", .abbreviation = "B", .kind = "confession", .dataPath = path};
        bench::runBenchTask(installBenchDocument(entry));
    }
    // The body of a destructor runs before the members are destroyed, so the global pointer is
    // cleared while the store still exists.
    ~ConfessionBenchEnv() { PreferenceStore::setInstance(nullptr); }

    // Declared before the store because members are destroyed in reverse order: the store goes
    // first, and its folder is removed after that.
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> preferences;
};

void BM_FullScanFindDocumentsForVerse(benchmark::State &state)
{
    ConfessionBenchEnv env;
    auto &library = ConfessionLibraryService::instance();
    const auto listed = bench::runBenchTask(library.loadCatalog());
    // The figure depends on how many documents are scanned, so any other list length ends the run
    // before timing starts.
    if (!listed || listed->size() != 22) {
        state.SkipWithError("the built-in documents do not load: build the assets and set LECTORIO_ASSETS");
        return;
    }
    qsizetype hits = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto found = bench::runBenchTask(library.findDocumentsForVerse(QStringLiteral("romans"), 11, 36));
        // A search without a result counts as zero hits, which the check after the loop then turns
        // into a failure.
        hits = found ? found->size() : 0;
    }
    const auto elapsed = std::chrono::steady_clock::now() - started;
    // The generated document cites the verse in sections 100, 200 and so on, so a total of 2 also
    // shows that hits count documents and not citing sections.
    if (hits != 2)
        state.SkipWithError("the scan found the wrong documents");
    bench::reportFigure("full-scan findDocumentsForVerse over 22 listed documents with one of 1 MB",
                        millisecondsPerRun(elapsed, state.iterations()), "ms");
}
BENCHMARK(BM_FullScanFindDocumentsForVerse)->Unit(benchmark::kMillisecond);

} // namespace
