// The letter reader over a generated letter of 400 unlabelled paragraphs
// (400 contents entries): the route's screen from its load to the first
// painted frame, one scrolled frame with the quick scroller and the aids,
// and one measure of every anchor.
//
// Runs under the shared widgets main.

#include "bench_figures.h"
#include "features/letters/application/letter_reader_anchors.h"
#include "features/letters/presentation/screens/letter_reader_screen.h"
#include "platform/preference_store.h"
#include "shared/widgets/navigation/contents/letter_index_anchors.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

using namespace lectorio;

namespace {

using Clock = std::chrono::steady_clock;

// A steady clock can't jump when the system time is set, and the double keeps fractions of a
// millisecond.
double letterBenchMsSince(Clock::time_point started)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

LetterReaderData generatedLetterData()
{
    LetterReaderData data;
    Letter letter;
    letter.id = QStringLiteral("generated-letter");
    letter.title = QStringLiteral("A Generated Letter of Four Hundred Paragraphs");
    letter.author = QStringLiteral("A Bench Writer");
    letter.tradition = QStringLiteral("Reformed");
    letter.source = QStringLiteral("Generated for the benchmark");
    LetterBody body;
    body.id = letter.id;
    body.title = letter.title;
    body.author = letter.author;
    // 20 sections of 20 paragraphs make the 400. The sections get no label, and the numbers in the
    // text make each paragraph different from the others.
    for (int s = 0; s < 20; ++s) {
        LetterSection section{QStringLiteral("s%1").arg(s), std::nullopt, {}};
        for (int p = 0; p < 20; ++p)
            section.paragraphs.append(QStringLiteral("Grace be unto you, and peace, paragraph %1 of section %2: that the "
                                                     "communication of thy faith may become effectual by the "
                                                     "acknowledging of every good thing which is in you.")
                                          .arg(p + 1)
                                          .arg(s + 1));
        body.sections.append(section);
    }
    // Built from the same body the screen will show, so each anchor has its paragraph there.
    data.anchors = buildLetterReaderAnchors(body);
    data.body = body;
    data.letter = letter;
    return data;
}

// One benchmark's own preferences, installed for the whole process while this object lives.
// Declare it before any screen, so the screen is gone before the store is.
struct LetterBenchDevice {
    QTemporaryDir dir;
    // Declared after `dir`, so the store is destroyed before the folder holding its file is
    // removed.
    std::unique_ptr<PreferenceStore> prefs;
    LetterBenchDevice()
    {
        qputenv("LECTORIO_TELEMETRY_OFF", "1");
        prefs = PreferenceStore::open(dir.filePath(QStringLiteral("prefs.sqlite")));
        PreferenceStore::setInstance(prefs.get());
    }
    // Runs before the members are destroyed, so the shared pointer is cleared while the store
    // still exists.
    ~LetterBenchDevice() { PreferenceStore::setInstance(nullptr); }
};

std::unique_ptr<LetterReaderScreen> openGeneratedLetter(const LetterReaderData &data, QSize size)
{
    // `data.letter` must hold a value here. The load function keeps its own copy of the data, so a
    // caller may pass a temporary, as the scroll and anchor benchmarks do.
    auto screen = std::make_unique<LetterReaderScreen>(
        data.letter->id, LetterReaderDeps{.load = [data](QString) -> QCoro::Task<LetterReaderData> { co_return data; }});
    screen->resize(size);
    screen->show();
    // The load finishes through the event loop. The limit of 1000 turns keeps a load that never
    // ends from hanging the run, so the screen may come back not done.
    for (int turn = 0; turn < 1000 && !screen->isDone(); ++turn)
        QCoreApplication::processEvents();
    // One more turn for the events that the end of the load has posted.
    QCoreApplication::processEvents();
    return screen;
}

void BM_LetterReaderOpen(benchmark::State &state)
{
    LetterBenchDevice device;
    const LetterReaderData data = generatedLetterData();
    std::vector<double> times;
    for (auto _ : state) {
        const auto started = Clock::now();
        std::unique_ptr<LetterReaderScreen> screen = openGeneratedLetter(data, {1280, 800});
        // Catches a load that ran out of turns or ended without a body; returning here leaves no
        // figure for a letter that wasn't shown.
        if (!screen->isDone() || !screen->body()) {
            state.SkipWithError("the letter did not show");
            return;
        }
        // Paints at once instead of waiting for the event loop, so the first frame is inside the
        // time.
        screen->repaint();
        times.push_back(letterBenchMsSince(started));
    }
    bench::reportFigure("letter reader open 400", bench::median(times), "ms");
}
BENCHMARK(BM_LetterReaderOpen)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(10));

void BM_LetterReaderScrollFrame(benchmark::State &state)
{
    LetterBenchDevice device;
    std::unique_ptr<LetterReaderScreen> screen = openGeneratedLetter(generatedLetterData(), {420, 860});
    QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
    std::vector<double> times;
    int step = 0;
    for (auto _ : state) {
        const auto started = Clock::now();
        // 97 further each frame, back near the top past the end: with a maximum of 1000, step 11
        // gives 1067 % 1000 = 67. The max keeps the remainder from dividing by zero when there is
        // nothing to scroll.
        bar->setValue((++step * 97) % std::max(1, bar->maximum()));
        // Runs what the scroll has posted before the frame is painted, so both count.
        QCoreApplication::processEvents();
        screen->repaint();
        times.push_back(letterBenchMsSince(started));
    }
    bench::reportFigure("letter reader scroll frame", bench::median(times), "ms");
}
BENCHMARK(BM_LetterReaderScrollFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(60));

void BM_LetterAnchorsMeasure(benchmark::State &state)
{
    LetterBenchDevice device;
    std::unique_ptr<LetterReaderScreen> screen = openGeneratedLetter(generatedLetterData(), {420, 860});
    std::vector<double> times;
    for (auto _ : state) {
        const auto started = Clock::now();
        // Nothing scrolls or resizes the screen between runs, so every run measures the same
        // layout.
        const AnchorOffsets offsets = measureAnchorOffsets(screen->anchors(), *screen->scrollArea());
        benchmark::DoNotOptimize(offsets.size());
        times.push_back(letterBenchMsSince(started));
    }
    bench::reportFigure("letter anchors measure 400", bench::median(times), "ms");
}
BENCHMARK(BM_LetterAnchorsMeasure)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(50));

} // namespace
