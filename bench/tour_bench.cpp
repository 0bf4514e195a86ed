// The feature tours at 1280 × 800: one painted frame of the libraries slide
// with its five marquees moving and of the topics slide with its two rows, of
// the "I am" slide with its graph's links flowing and of the synthesis hub
// with its pulse, and the library tour opened from its info button up to its
// first painted frame, with the page transition off. The Bible tour's reference
// map with its four flows and its lexicon panel with the donut and the rows, one
// painted frame each.

#include "bench_figures.h"
#include "services/onboarding/onboarding_store.h"
#include "features/onboarding/presentation/screens/feature_tour_screen.h"
#include "features/onboarding/presentation/widgets/library_marquee.h"
#include "features/onboarding/presentation/widgets/reference_map_demo.h"
#include "features/onboarding/presentation/widgets/tap_demo_lexicon_panel.h"
#include "features/onboarding/presentation/widgets/welcome_analyze_slide.h"
#include "features/onboarding/presentation/widgets/welcome_iam_slide.h"
#include "features/onboarding/presentation/widgets/welcome_libraries_slide.h"
#include "features/onboarding/presentation/widgets/welcome_topics_slide.h"
#include "platform/motion_preference.h"
#include "platform/preference_store.h"
#include "routes/app_router.h"
#include "shared/navigation/router.h"
#include "shared/navigation/router_view.h"
#include "shared/widgets/navigation/feature_tour_button.h"
#include "utils/animation_controller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace lectorio;

namespace {

// The median time of one painted frame of the slide (into a 1280 × 800 picture); before
// each, `place` sets where its moving parts stand (their own clocks paused).
double medianFrameMs(benchmark::State &state, QWidget &slide, const std::function<void(double)> &place)
{
    // Made once and painted over in each pass, so that allocating the picture is not part of a
    // frame's time.
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    // One frame is painted before timing, so that work done only on a first painting, such as the
    // layout of a widget not yet painted, does not enter the samples.
    slide.render(&image);
    QElapsedTimer timer;
    std::vector<double> samples;
    double t = 0;
    for (auto _ : state) {
        // Moves on by 1/600 of a cycle and wraps to stay below 1: the first pass stands at 1/600,
        // the 300th at one half. Each frame therefore differs a little from the last, as in a
        // running animation.
        t = std::fmod(t + 1.0 / 600, 1.0);
        // The parts are moved before the timer starts; only the painting is measured.
        place(t);
        timer.start();
        slide.render(&image);
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return bench::median(std::move(samples));
}

void BM_TopicMarqueeFrame(benchmark::State &state)
{
    WelcomeTopicsSlide slide;
    slide.resize(1280, 800);
    slide.show();
    // The rows measure their sets after the first frame.
    QApplication::processEvents();
    // A second round of events, for the work that the first frame has queued.
    QApplication::processEvents();
    const QList<_TopicMarquee *> rows{slide.showcase()->firstRow(), slide.showcase()->secondRow()};
    // A row without a controller has nothing to move, and the call in the loop would go through a
    // null pointer, so the benchmark stops here instead.
    if (!rows[0]->controller() || !rows[1]->controller()) {
        state.SkipWithError("the topic rows are not moving");
        return;
    }
    // Both rows are set to the same point of their cycle, so each timed frame paints the two of
    // them moved.
    const double ms = medianFrameMs(state, slide, [&rows](double t) {
        for (_TopicMarquee *row : rows)
            row->controller()->setValue(t);
    });
    bench::reportFigure("topic marquee frame", ms, "ms");
}
BENCHMARK(BM_TopicMarqueeFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(300));

void BM_LibraryMarqueeFrame(benchmark::State &state)
{
    WelcomeLibrariesSlide slide;
    slide.resize(1280, 800);
    slide.show();
    QApplication::processEvents();
    // Sets the progress of every row's marquee, so that no row can be painted from an unchanged
    // position.
    const double ms = medianFrameMs(state, slide, [&slide](double t) {
        for (_LibraryRow *row : slide.rows())
            row->marquee()->progress().setValue(t);
    });
    bench::reportFigure("library marquee frame", ms, "ms");
}
BENCHMARK(BM_LibraryMarqueeFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(300));

void BM_IAmGraphFrame(benchmark::State &state)
{
    WelcomeIAmSlide slide;
    slide.resize(1280, 800);
    slide.show();
    QApplication::processEvents();
    IAmGraph *graph = slide.graph();
    // The graph is a part of the slide, but the whole slide is rendered, so the figure is that of
    // the full frame and not of the graph alone.
    const double ms = medianFrameMs(state, slide, [graph](double t) { graph->flow().setValue(t); });
    bench::reportFigure("i am graph frame", ms, "ms");
}
BENCHMARK(BM_IAmGraphFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(300));

// Measures the hub alone and not the slide around it. It has its own loop because its picture
// takes the hub's size and must be cleared before each frame.
void BM_AnalyzeHubFrame(benchmark::State &state)
{
    WelcomeAnalyzeSlide slide;
    slide.resize(1280, 800);
    slide.show();
    QApplication::processEvents();
    AnalyzeHub *hub = slide.hub();
    // The picture has as many device pixels as the hub has on screen: a hub of 400 × 400 at a
    // ratio of 2 would need 800 × 800. Setting the same ratio on the picture lets the hub go on
    // painting in its logical coordinates.
    QImage image(hub->size() * hub->devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(hub->devicePixelRatioF());
    QElapsedTimer timer;
    std::vector<double> samples;
    double t = 0;
    for (auto _ : state) {
        t = std::fmod(t + 1.0 / 600, 1.0);
        hub->pulse().setValue(t);
        // Clears the previous frame, since half-transparent parts would otherwise build up from
        // pass to pass. It is done before the timer starts.
        image.fill(Qt::transparent);
        timer.start();
        hub->render(&image);
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("analyze hub frame", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_AnalyzeHubFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(300));

void BM_ReferenceMapFlowFrame(benchmark::State &state)
{
    ReferenceMapDemo demo;
    demo.resize(560, 900);
    demo.show();
    QApplication::processEvents();
    // Renders only the graph, while its flow is driven through the demo that owns the controls.
    const double ms = medianFrameMs(state, *demo.graph(), [&demo](double t) { demo.flow()->setValue(t); });
    bench::reportFigure("reference map flow frame", ms, "ms");
}
BENCHMARK(BM_ReferenceMapFlowFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(300));

void BM_TapDemoDonutFrame(benchmark::State &state)
{
    TapDemoLexiconPanel panel(demoLexEntry(QStringLiteral("son")));
    // The width is fixed and the height taken from the size hint, so that the panel gets the room
    // it asks for.
    panel.resize(560, panel.sizeHint().height());
    panel.show();
    QApplication::processEvents();
    // Nothing is moved between passes, so every sample is the same finished picture painted again.
    const double ms = medianFrameMs(state, panel, [](double) {});
    bench::reportFigure("tap demo donut frame", ms, "ms");
}
BENCHMARK(BM_TapDemoDonutFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(300));

// A press and a release at the button's centre, as a click delivers them.
void tapCentre(QWidget *button)
{
    // The centre is taken in floating point, so a button 101 pixels wide is hit at 50.5. Global
    // coordinates are passed as well because Qt's mouse events carry both.
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    // Qt gives the buttons still held after the event: the left one for the press, none for the
    // release. Both events are delivered directly, so the button's handlers have run when this
    // function returns.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
}

void BM_TourOpen(benchmark::State &state)
{
    QTemporaryDir data;
    auto prefs = PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")));
    PreferenceStore::setInstance(prefs.get());
    // Turned off for the whole process, so that the new page stands in its final place at its
    // first painting; it is turned on again at the end for the benchmarks that follow.
    MotionPreference::instance().setAnimationsDisabled(true);
    {
        OnboardingStore onboarding;
        // Set before the router is built from this store, so that routing starts from a finished
        // onboarding.
        onboarding.setCompleted(true);
        std::unique_ptr<Router> router = buildRouter(onboarding);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *button = new FeatureTourButton(FeatureTour::library, true, router.get());
        layout->addWidget(button);
        auto *view = new RouterView(*router);
        layout->addWidget(view, 1);
        window.resize(1280, 800);
        window.show();
        QElapsedTimer timer;
        std::vector<double> samples;
        for (auto _ : state) {
            // Each pass starts from the library page; going back there and handling its events is
            // not timed.
            router->go(QStringLiteral("/library"));
            QApplication::processEvents();
            timer.start();
            tapCentre(button);
            QWidget *page = view->currentPage();
            if (!page || !page->findChild<FeatureTourScreen *>()) {
                state.SkipWithError("the tap opened no tour");
                // SkipWithError does not leave the loop by itself, so the break is needed to keep
                // the code below from using a missing page.
                break;
            }
            // Paints at once instead of waiting for the event loop, so the sample ends with the
            // tour's first frame.
            page->repaint();
            samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        bench::reportFigure("tour open", bench::median(std::move(samples)), "ms");
    }
    MotionPreference::instance().setAnimationsDisabled(false);
    PreferenceStore::setInstance(nullptr);
}
BENCHMARK(BM_TourOpen)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(40));

} // namespace
