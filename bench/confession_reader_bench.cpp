// The confession reader over one generated document of 200 sections: from
// the route to the first painted frame, in full text and in section view,
// and one frame of scrolling.

#include "bench_figures.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/presentation/screens/confession_reader_screen.h"
#include "platform/preference_store.h"
#include "theme/app_colors.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

using namespace lectorio;

namespace {

// Measures how long the confession reader takes to open a document and to draw one frame while
// scrolling. ReaderBenchRig owns the preference store, the reader store, the document and the
// window; open() builds a screen, pumps the event loop until loading ends and paints into an
// image. The two opening benchmarks share openBench(), which clears the old window before it
// starts the clock. The scroll benchmark opens one screen and then moves its scroll bar. All three
// report a median. The section count should stay a multiple of 20, because it is divided over 20
// chapters: 210 would still give 10 per chapter, 200 in total.
constexpr int kReaderSections = 200;
const QSize kReaderWindow(1280, 800);

double elapsedMs(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

ConfessionDocument readerBenchDocument()
{
    ConfessionDocument document;
    document.meta.id = QStringLiteral("bench-reader");
    document.meta.title = QStringLiteral("Bench Confession of Faith");
    document.meta.abbreviation = QStringLiteral("BCF");
    document.meta.kind = QStringLiteral("confession");
    for (int c = 0; c < 20; ++c) {
        ConfessionChapter chapter{c + 1, QStringLiteral("Chapter %1").arg(c + 1), QStringLiteral("Of Providence %1").arg(c + 1), {}};
        for (int s = 0; s < kReaderSections / 20; ++s) {
            ConfessionSection section;
            // Numbers start at 1, so the first section gets "bcf-1.1", the id that the section
            // view benchmark asks for. Changing this pattern means changing it there too.
            section.id = QStringLiteral("bcf-%1.%2").arg(c + 1).arg(s + 1);
            section.label = QStringLiteral("BCF %1.%2").arg(c + 1).arg(s + 1);
            section.chapter = c + 1;
            section.text = QStringLiteral("God from all eternity did, by the most wise and holy counsel of his own will, "
                                          "freely and unchangeably ordain whatsoever comes to pass; yet so as thereby "
                                          "neither is God the author of sin, nor is violence offered to the will of the "
                                          "creatures, nor is the liberty of second causes taken away %1.")
                               .arg(s);
            chapter.sections.push_back(section);
        }
        document.chapters.push_back(chapter);
    }
    return document;
}

struct ReaderBenchRig {
    ReaderBenchRig()
        : prefs(PreferenceStore::open(dir.filePath(QStringLiteral("preferences.sqlite"))))
    {
        // The store is made global before the reader initialises, so that anything it looks up
        // there comes from the temporary folder.
        PreferenceStore::setInstance(prefs.get());
        QCoro::waitFor(reader.initialize());
    }
    ~ReaderBenchRig()
    {
        // The screen holds a pointer to the reader member, so the window goes first, while the
        // reader and the preference store still exist.
        delete window;
        PreferenceStore::setInstance(nullptr);
    }

    // Builds the screen for the route and returns once its first frame is painted.
    // Leaving the previous screen is not part of opening the next one.
    void close()
    {
        delete window;
        // Deleting a null pointer does nothing, so open() and the destructor can both delete again
        // after this reset.
        window = nullptr;
        // Handles events left over from the old window now, so they do not run inside the next
        // timed opening.
        QCoreApplication::processEvents();
    }
    ConfessionReaderScreen *open(std::optional<QString> section)
    {
        // Also covers a call without close() before it, as in the scroll benchmark.
        delete window;
        window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        ConfessionReaderDeps deps{.reader = &reader};
        // Holds its own copy of the document and finishes without suspending, so the figure
        // contains no disk access or decoding.
        deps.loadDocument = [document = document](QString) -> QCoro::Task<ConfessionDocument> { co_return document; };
        deps.loadCatalog = []() -> QCoro::Task<QList<ConfessionDocument>> { co_return QList<ConfessionDocument>{}; };
        auto *screen = new ConfessionReaderScreen({document.meta.id, std::move(section), {}}, std::move(deps));
        // The layout makes the window the parent of the screen, so deleting the window deletes the
        // screen with it.
        layout->addWidget(screen);
        window->resize(kReaderWindow);
        window->show();
        // Testing for failure as well ends the wait when a load goes wrong; the caller then sees
        // isLoaded() as false. Each pass handles events for at most about 5 ms before the state is
        // tested again.
        while (!screen->isLoaded() && !screen->loadFailed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();
        // Drawing directly into the image puts one complete frame inside the timed span, without
        // waiting for the window system to ask for a repaint.
        paint(*window);
        return screen;
    }
    void paint(QWidget &widget)
    {
        // The image is allocated again only when the size changes, so repeated scroll frames reuse
        // it.
        if (frame.size() != widget.size())
            frame = QImage(widget.size(), QImage::Format_ARGB32_Premultiplied);
        frame.fill(AppColors::scaffold());
        QPainter painter(&frame);
        widget.render(&painter);
    }

    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    ConfessionReaderStore reader;
    const ConfessionDocument document = readerBenchDocument();
    QWidget *window = nullptr;
    QImage frame;
};

void openBench(benchmark::State &state, std::optional<QString> section, const char *figure)
{
    ReaderBenchRig rig;
    std::vector<double> times;
    bool loaded = true;
    for (auto _ : state) {
        rig.close();
        const auto started = std::chrono::steady_clock::now();
        // open() stands on the left of &&, so it runs in every iteration even after an earlier one
        // failed. With the operands swapped, one failure would stop all later openings and leave
        // their times near zero.
        loaded = rig.open(section)->isLoaded() && loaded;
        times.push_back(elapsedMs(std::chrono::steady_clock::now() - started));
    }
    if (!loaded)
        state.SkipWithError("the document did not load");
    bench::reportFigure(figure, bench::median(times), "ms");
}

void BM_ConfessionReaderOpenFullText(benchmark::State &state)
{
    openBench(state, std::nullopt, "confession reader open full text 200");
}
BENCHMARK(BM_ConfessionReaderOpenFullText)->Iterations(lectorio::bench::runs(8))->Unit(benchmark::kMillisecond);

void BM_ConfessionReaderOpenSections(benchmark::State &state)
{
    openBench(state, QStringLiteral("bcf-1.1"), "confession reader open sections 200");
}
BENCHMARK(BM_ConfessionReaderOpenSections)->Iterations(lectorio::bench::runs(8))->Unit(benchmark::kMillisecond);

void BM_ConfessionReaderScrollFrame(benchmark::State &state)
{
    ReaderBenchRig rig;
    ConfessionReaderScreen *screen = rig.open(std::nullopt);
    QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
    QWidget *viewport = screen->scrollArea()->viewport();
    std::vector<double> times;
    int step = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        // Moves 97 further each frame and wraps at the end: with a maximum of 1000 the values run
        // 0, 97, up to 970, then 1067 % 1000 = 67. The max() avoids a modulo by zero when there is
        // nothing to scroll, which is reported after the loop.
        bar->setValue((step++ * 97) % std::max(1, bar->maximum()));
        rig.paint(*viewport);
        times.push_back(elapsedMs(std::chrono::steady_clock::now() - started));
    }
    if (bar->maximum() <= 0)
        state.SkipWithError("nothing to scroll");
    bench::reportFigure("confession reader scroll frame", bench::median(times), "ms");
}
BENCHMARK(BM_ConfessionReaderScrollFrame)->Iterations(lectorio::bench::runs(120))->Unit(benchmark::kMillisecond);

} // namespace
