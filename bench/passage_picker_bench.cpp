// The passage picker over the built-in KJV in a 1280 × 800 window, offscreen:
// building and laying out its book list (66 books, the place card of John
// 3:16), and entering the chapter stage of Psalms (150 numbers) from counts
// it already holds.
//
// Runs under the shared widgets main. Each figure is the median of its timed runs.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/passage_picker/presentation/widgets/bible_passage_picker.h"
#include "features/passage_picker/presentation/widgets/passage_picker_parts.h"
#include "features/passage_picker/presentation/widgets/passage_picker_sheet.h"
#include "features/passage_picker/presentation/widgets/passage_picker_sub_selector.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/controls/passage_picker_parts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace lectorio;
using lectorio::bench::median;

namespace {

const QSize kWindow{1280, 800};

void layOut() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }

void tap(QWidget *widget)
{
    if (!widget)
        throw std::runtime_error("nothing to tap");
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

PassageLocationField *chapterField(BiblePassagePicker &picker)
{
    for (PassageLocationField *field : picker.findChildren<PassageLocationField *>())
        if (field->isVisible() && field->accessibleName().startsWith(QStringLiteral("Chapter:")))
            return field;
    return nullptr;
}

struct PickerWindow {
    std::unique_ptr<QWidget> window;

    PickerWindow()
    {
        qputenv("LECTORIO_TELEMETRY_OFF", "1");
        QCoro::waitFor(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")));
        (void)QCoro::waitFor(BibleJsonService::instance().getChapterVerseCounts(QStringLiteral("psalms"),
                                                                                  QStringLiteral("kjv")));
        window = std::make_unique<QWidget>();
        window->resize(kWindow);
        window->show();
        QCoreApplication::processEvents();
    }

    [[nodiscard]] static PassagePickerEnvironment environment()
    {
        return {.readingTranslation = [] { return QStringLiteral("kjv"); },
                .source = PassagePickerSource::bibleText(BibleJsonService::instance())};
    }

    // A picker built, placed as the sheet places it, and laid out.
    std::unique_ptr<BiblePassagePicker> open(const PassagePickerStart &start)
    {
        auto picker = std::make_unique<BiblePassagePicker>(environment(), start, [] {}, window.get());
        picker->setGeometry(passagePickerPanelRect(window->size(), picker->preferredHeight(), false));
        picker->show();
        layOut();
        return picker;
    }

    double openList()
    {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<BiblePassagePicker> picker =
            open({.bookId = QStringLiteral("john"), .chapter = 3, .verse = 16});
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (picker->findChildren<PickerChip *>().size() != 66)
            throw std::runtime_error("the book list did not show 66 books");
        picker.reset();
        QCoreApplication::processEvents();
        return ms;
    }
};

PickerWindow &pickerWindow()
{
    static PickerWindow *shown = new PickerWindow;
    return *shown;
}

void BM_PickerOpen(benchmark::State &state)
{
    PickerWindow &window = pickerWindow();
    (void)window.openList(); // fonts and caches warm once
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(window.openList());
    bench::reportFigure("picker open", median(times), "ms");
}
BENCHMARK(BM_PickerOpen)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

void BM_ChapterStagePsalms(benchmark::State &state)
{
    PickerWindow &window = pickerWindow();
    std::unique_ptr<BiblePassagePicker> picker =
        window.open({.bookId = QStringLiteral("psalms"), .chapter = 23, .verse = 1});
    // The first entry loads the counts; every later one builds from them.
    tap(chapterField(*picker));
    bench::spinUntil([&] { return picker->subSelector() && picker->subSelector()->grid(); });
    std::vector<double> times;
    for (auto _ : state) {
        tap(picker->subSelector()->backButton());
        QCoreApplication::processEvents();
        PassageLocationField *field = chapterField(*picker);
        QElapsedTimer timer;
        timer.start();
        tap(field);
        layOut();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!picker->subSelector() || !picker->subSelector()->grid() ||
            picker->subSelector()->grid()->cells().size() != 150)
            throw std::runtime_error("the chapter stage did not show 150 numbers");
        QCoreApplication::processEvents();
    }
    bench::reportFigure("chapter stage psalms", median(times), "ms");
}
BENCHMARK(BM_ChapterStagePsalms)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

} // namespace
