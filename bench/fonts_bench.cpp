// Reading fonts and preferences at start-up: the first registration of a
// downloadable family at the body and quotation weights, as the boot warms
// it, and loading the reading preferences from a store that holds every key.
//
// A family registers once per process, so each timed first registration uses
// a library of its own over the same folder and a family not yet asked for.

#include "bench_figures.h"
#include "config/app_paths.h"
#include "constants/reading_fonts.h"
#include "services/settings/reading_preferences_store.h"
#include "platform/preference_store.h"
#include "theme/reading_font_library.h"
#include "theme/reading_font_style.h"

#include <QElapsedTimer>
#include <QFontInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace lectorio;

namespace {

// The npm families other than the one the first registration times.
const QStringList kNpmFamilies{"Merriweather", "Source Serif 4",     "Crimson Text",   "Bitter",
                               "Spectral",     "UnifrakturMaguntia", "UnifrakturCook", "Nunito", "Poppins"};

// The boot's warm-up: the family at the body weight and at the quotation weight.
void warmTwice(const QString &family)
{
    warmReadingFont(family, 400);
    warmReadingFont(family, quotationFontWeight(400));
}

void BM_WarmReadingFontFirstTime(benchmark::State &state)
{
    // The real first request of the process, through the program's library,
    // once the font database is up (the first text laid out brings it up
    // whatever the reading font).
    benchmark::DoNotOptimize(QFontInfo(QFont()).family());
    QElapsedTimer timer;
    timer.start();
    warmTwice(QStringLiteral("Lora"));
    const double firstMs = timer.nsecsElapsed() / 1e6;
    if (!ReadingFontLibrary::instance().load(QStringLiteral("Lora")))
        throw std::runtime_error("Lora did not load (build the assets first)");
    bench::reportFigure("warm reading font", firstMs, "ms");

    int next = 0;
    for (auto _ : state) {
        ReadingFontLibrary library(assetPath(QStringLiteral("fonts")));
        const QString family = kNpmFamilies[next++ % kNpmFamilies.size()];
        const auto loaded = library.load(family);
        benchmark::DoNotOptimize(loaded);
        QFont style(*loaded);
        style.setWeight(readingFontWeight(400));
        style.setWeight(readingFontWeight(quotationFontWeight(400)));
        benchmark::DoNotOptimize(style);
    }
}
BENCHMARK(BM_WarmReadingFontFirstTime)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(9));

void fillEveryReadingKey(PreferenceStore &prefs)
{
    PreferenceBatch batch;
    batch.set("reading_theme_id", QStringLiteral("cathedral"))
        .set("reading_font_size", 19.5)
        .set("reading_font_family", QStringLiteral("Lora"))
        .set("reading_font_weight", qint64(500))
        .set("reading_chronology_rail_retired_v1", true)
        .set("reading_pilcrows_retired_v1", true)
        .set("reading_preset", QStringLiteral("study"))
        .set("reading_hide_menu_bar", QStringLiteral("onScroll"));
    for (const char *key : {"reading_justify_text", "reading_passage_headings", "reading_chronology_rail",
                            "reading_verse_by_verse", "reading_footnotes", "reading_pilcrows", "reading_red_letters",
                            "reading_verse_numbers", "reading_keep_screen_on", "reading_letter_links",
                            "reading_continuous_scroll", "reading_chapter_drop_cap", "reading_plate_marks",
                            "reading_poetry_lines"})
        batch.set(QString::fromLatin1(key), true);
    prefs.write(batch);
}

void BM_ReadingPreferencesLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    auto prefs = PreferenceStore::open(dir.filePath(QStringLiteral("preferences.sqlite")));
    fillEveryReadingKey(*prefs);
    PreferenceStore::setInstance(prefs.get());
    double totalMs = 0;
    for (auto _ : state) {
        ReadingPreferencesStore store;
        QElapsedTimer timer;
        timer.start();
        // Nothing in it waits, so the task has ended when the call returns.
        auto load = store.initialize();
        totalMs += timer.nsecsElapsed() / 1e6;
        if (!store.isLoaded())
            throw std::runtime_error("initialize did not finish at once");
        benchmark::DoNotOptimize(store.fontSize());
    }
    PreferenceStore::setInstance(nullptr);
    bench::reportFigure("reading preferences load", totalMs / double(state.iterations()), "ms");
}
BENCHMARK(BM_ReadingPreferencesLoad)->Unit(benchmark::kMicrosecond);

} // namespace
