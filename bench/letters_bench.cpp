// Saved letters and their narration: one more saved letter written to the
// preferences beside 200 of about 20 KB, and the play queue of a 400-clip
// letter whose narration is on disk.

#include "bench_figures.h"
#include "services/letters/downloads/downloaded_letter_audio_store.h"
#include "services/letters/downloads/downloaded_letters_store.h"
#include "services/letters/downloads/letter_audio_download_service.h"
#include "platform/preference_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <chrono>

using namespace lectorio;

namespace {

constexpr int kSavedLetters = 200;
// Split evenly over four sections below, so it must stay a multiple of 4 for the counts to agree.
constexpr int kQueueClips = 400;

double elapsedMs(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

// A letter object of about 20 KB: 40 paragraphs of some 500 characters.
DownloadedLetter benchLetter(int n)
{
    // Each paragraph is 480 repeated letters and a short tail, about 492 characters. The letter
    // moves on with both numbers: letter 25, paragraph 3 gives 28 % 26 = 2, a 'c'.
    Json paragraphs = Json::array();
    for (int p = 0; p < 40; ++p)
        paragraphs.push_back(std::string(480, char('a' + (n + p) % 26)) + " paragraph " + std::to_string(p));
    const std::string id = "letter-" + std::to_string(n);
    Json raw{{"id", id},
             {"title", "Letter " + std::to_string(n)},
             {"author", "Bench Author"},
             {"tradition", "Reformed"},
             {"body", Json{{"id", id}, {"title", "Letter"}, {"author", "Bench Author"},
                           {"sections", Json::array({Json{{"id", "s1"}, {"paragraphs", paragraphs}}})}}}};
    // Measured before `raw` is moved from. Inside the initializer below it would come after the
    // move and measure an emptied object.
    const qint64 size = qint64(raw.dump().size());
    return DownloadedLetter{.raw = std::move(raw), .sizeBytes = size, .downloadedAtMs = n};
}

struct BenchDevice {
    BenchDevice() : prefs(PreferenceStore::open(dir.filePath(QStringLiteral("preferences.sqlite"))))
    {
        PreferenceStore::setInstance(prefs.get());
        qputenv("LECTORIO_DOCUMENTS_DIR", dir.filePath(QStringLiteral("documents")).toUtf8());
    }
    // The shared stores outlive this device, so they are reset, and the shared pointer cleared,
    // while the preferences still exist.
    ~BenchDevice()
    {
        DownloadedLettersStore::instance().resetForTesting();
        DownloadedLetterAudioStore::instance().resetForTesting();
        PreferenceStore::setInstance(nullptr);
    }
    // Must stay above `prefs`: members are built in the order declared, and the constructor needs
    // this folder's path to open the store.
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
};

void BM_SavedLetterPut(benchmark::State &state)
{
    BenchDevice device;
    Json saved = Json::array();
    for (int n = 0; n < kSavedLetters; ++n)
        saved.push_back(benchLetter(n).toJson());
    // Writes all 200 as one JSON string under the store's own key, before initialize(), so the
    // store finds them as already saved.
    device.prefs->setString(DownloadedLettersStore::kKey, json::dump(saved));
    DownloadedLettersStore &store = DownloadedLettersStore::instance();
    QCoro::waitFor(store.initialize());
    // Its number is 200 while the saved ones run from 0 to 199, so each put adds a letter and
    // doesn't replace one.
    const DownloadedLetter extra = benchLetter(kSavedLetters);
    std::vector<double> times;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        QCoro::waitFor(store.put(extra));
        times.push_back(elapsedMs(std::chrono::steady_clock::now() - started));
        // The pause concerns the library's own timer; the reported figure has already been taken.
        // Removing the letter brings the store back to 200, so every put meets the same load.
        state.PauseTiming();
        QCoro::waitFor(store.remove(extra.id()));
        state.ResumeTiming();
    }
    // After the last removal exactly the first 200 must be left, or the puts were timed against
    // some other number.
    if (store.count() != kSavedLetters)
        state.SkipWithError("the saved letters were not kept");
    bench::reportFigure("saved letter put with 200 saved", bench::median(times), "ms");
}
BENCHMARK(BM_SavedLetterPut)->Iterations(lectorio::bench::runs(20));

void BM_LetterQueueResolve(benchmark::State &state)
{
    BenchDevice device;
    LetterBody body{.id = QStringLiteral("bench-letter"), .title = QStringLiteral("Bench"), .author = QStringLiteral("Bench")};
    for (int s = 0; s < 4; ++s) {
        LetterSection section{.id = QStringLiteral("s%1").arg(s + 1)};
        // 400 / 4 = 100 paragraphs in each of the four sections.
        for (int p = 0; p < kQueueClips / 4; ++p)
            section.paragraphs.push_back(QStringLiteral("Paragraph."));
        body.sections.push_back(section);
    }
    const QString folder = LetterAudioDownloadService::bodyFolder(body.id);
    // The folder has to exist first, since opening a file for writing doesn't create its parents.
    QDir().mkpath(folder);
    // The service's own clip list names the files, so they lie where resolveQueue looks for them.
    for (const LetterClip &clip : LetterAudioDownloadService::_clips(body)) {
        QFile file(folder + QLatin1Char('/') + clip.file());
        if (!file.open(QIODevice::WriteOnly))
            state.SkipWithError("clip not written");
        file.write("mp3");
    }
    // The record agrees with the disk: 400 clips of three bytes each, 1,200 bytes.
    QCoro::waitFor(DownloadedLetterAudioStore::instance().put(
        DownloadedLetterAudio{.id = body.id, .clipCount = kQueueClips, .sizeBytes = 3 * kQueueClips}));
    std::vector<double> times;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const QStringList queue = QCoro::waitFor(LetterAudioDownloadService::instance().resolveQueue(body));
        times.push_back(elapsedMs(std::chrono::steady_clock::now() - started));
        // The right length isn't enough: the last entry must also lie in the local folder, which
        // shows that the queue points at the files on disk. The check comes after the clock is
        // read.
        if (queue.size() != kQueueClips || !queue.back().startsWith(folder))
            state.SkipWithError("the queue is not the local clips");
    }
    bench::reportFigure("letter queue resolve 400 clips", bench::median(times), "ms");
}
BENCHMARK(BM_LetterQueueResolve)->Iterations(lectorio::bench::runs(50));

} // namespace
