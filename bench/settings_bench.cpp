// The "Reading & Text" page at 1280 × 800: one step of the font-size
// slider, from the stored size to the preview built and laid out again.

#include "bench_figures.h"
#include "services/bible/reader/translation_store.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "services/settings/reading_preferences_store.h"
#include "features/settings/presentation/screens/settings_reading_screen.h"
#include "features/settings/presentation/widgets/settings_preview_pane.h"
#include "platform/preference_store.h"
#include "shared/navigation/router.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QSlider>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace lectorio;

namespace {

// Times a font-size change on the settings screen until the preview's layout is active again. One
// screen is built over a temporary preference database and stays shown for the whole run, so
// construction is not in the figure. Each pass moves the slider, delivers the posted layout
// requests and activates the sample's layout inside the timed span; painting waits for the untimed
// event processing that follows. The median of the passes is reported.
double medianMs(std::vector<qint64> samplesNs)
{
    if (samplesNs.empty())
        return 0;
    std::nth_element(samplesNs.begin(), samplesNs.begin() + samplesNs.size() / 2, samplesNs.end());
    return double(samplesNs[samplesNs.size() / 2]) / 1e6;
}

void BM_ReadingPreviewRebuild(benchmark::State &state)
{
    QTemporaryDir data;
    auto prefs = PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")));
    PreferenceStore::setInstance(prefs.get());
    {
        // The inner scope destroys the screen and its stores before the shared preference instance
        // is cleared below.
        ReadingPreferencesStore reading;
        HymnPreferencesStore hymns;
        TranslationStore translation;
        SettingsReadingScreen screen(reading, hymns, translation, nullptr);
        screen.resize(1280, 800);
        screen.show();
        QApplication::processEvents();
        QSlider *slider = screen.sizeSlider();
        QElapsedTimer timer;
        std::vector<qint64> samples;
        int step = 0;
        for (auto _ : state) {
            timer.start();
            // A slider signals nothing when set to the value it already has, so passes alternate:
            // step 1 sets 18, step 2 sets 17.
            slider->setValue(++step % 2 == 0 ? 17 : 18);
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            screen.preview()->sample()->layout()->activate();
            samples.push_back(timer.nsecsElapsed());
            QApplication::processEvents();
        }
        if (screen.preview()->sample()->height() <= 0)
            state.SkipWithError("the preview was not laid out");
        bench::reportFigure("reading preview rebuild", medianMs(std::move(samples)), "ms");
    }
    PreferenceStore::setInstance(nullptr);
}
BENCHMARK(BM_ReadingPreviewRebuild)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(200));

} // namespace
