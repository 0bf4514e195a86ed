// The hymns tab: the index and the matching list over a generated library
// of 5,000 hymns, and the explore band built and painted offscreen over the
// public-domain test hymnals.
//
// Runs under the shared widgets main.

#include "bench_figures.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/application/hymns_tab_index.h"
#include "features/hymns/presentation/widgets/tab/hymns_explore_band.h"
#include "platform/preference_store.h"
#include "shared/navigation/router.h"
#include "services/daily/hymn_of_the_day_service.h"
#include "services/hymns/hymn_data_service.h"
#include "shared/state/connectivity_store.h"
#include "support/fake_audio_queue_player.h"
#include "utils/json.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>

using namespace lectorio;

namespace {

using Clock = std::chrono::steady_clock;

// Reads the clock itself, so anything evaluated before the call falls within the measured time.
double hymnsBenchMsSince(Clock::time_point started)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

// Builds a library from counters alone, so every run sees the same hymns. The remainders by 2, 3,
// 4, 6 and 300 spread meter, title, recording, tradition and author over the hymns.
HymnLibrary generatedHymnLibrary(int count)
{
    const QStringList traditions{QStringLiteral("reformed"), QStringLiteral("lutheran"), QStringLiteral("anglican"),
                                 QStringLiteral("methodist"), QStringLiteral("african_american"),
                                 QStringLiteral("roman_catholic")};
    HymnLibrary library;
    // The short code is the tradition in capitals, and the appearances below form theirs in the
    // same way. The two must stay equal for an appearance to point at its source.
    for (const QString &tradition : traditions)
        library.sources.append(HymnalSource{.id = tradition, .shortCode = tradition.toUpper(), .name = tradition, .tradition = tradition});
    for (int i = 0; i < count; ++i) {
        Hymn hymn;
        hymn.id = QStringLiteral("hymn-%1").arg(i);
        // Every third title begins with The and the others with A: hymn 3 is "The Hymn of Praise
        // 3" and hymn 4 is "A Hymn of Praise 4".
        hymn.title = QStringLiteral("%1 Hymn of Praise %2").arg(i % 3 ? QStringLiteral("A") : QStringLiteral("The")).arg(i);
        hymn.author = QStringLiteral("Writer %1").arg(i % 300);
        hymn.firstLine = QStringLiteral("O come and sing, verse %1").arg(i);
        hymn.meter = i % 2 ? QStringLiteral("C.M.") : QStringLiteral("L.M.");
        library.hymns.append(hymn);
        HymnalAppearance appearance{.hymnalShortCode = traditions.at(i % 6).toUpper(), .hymnId = hymn.id};
        // Every fourth hymn has no recording, which leaves 3750 of 5000 with one. Multiples of 4
        // are even, so the gaps fall only on the traditions at places 0, 2 and 4; hymn 12, for
        // one, is reformed and silent.
        if (i % 4 != 0)
            appearance.audioUrlPiano = QStringLiteral("https://example.org/") + hymn.id + QStringLiteral(".mp3");
        library.appearances.append(appearance);
    }
    return library;
}

// Joins the hymns of six files into one list of rows and maps them in a single call. If any file
// cannot be opened the result is an empty library, not a partial one, and the caller tests for
// that.
HymnLibrary testHymnals()
{
    Json rows = Json::array();
    for (const char *tradition : {"reformed", "lutheran", "methodist", "anglican", "african_american", "roman_catholic"}) {
        QFile file(QStringLiteral(LECTORIO_SOURCE_DIR "/tests/fixtures/hymns/pd_") + QLatin1String(tradition)
                   + QStringLiteral(".json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QByteArray document = file.readAll();
        // The files hold a placeholder where the address of the recordings belongs; it is filled
        // in on the raw bytes, before parsing, so every occurrence is covered at once.
        document.replace("{recordings}", "https://example.org/recordings");
        const Json hymnal = json::parse(document);
        for (const Json &hymn : hymnal["hymns"])
            rows.push_back(hymn);
    }
    return HymnDataService::_mapRows(rows);
}

void BM_HymnsIndexAndMatch(benchmark::State &state)
{
    const HymnLibrary library = generatedHymnLibrary(5000);
    const HymnsTabFilter filter{.query = QStringLiteral("praise 4")};
    std::vector<double> times;
    for (auto _ : state) {
        const auto started = Clock::now();
        // The index is built anew in each run, so the figure is the sum of indexing and matching.
        // The library is made once, outside the loop.
        const HymnIndex index = HymnIndex::from(library);
        benchmark::DoNotOptimize(matchingHymns(library, index, filter, {}));
        times.push_back(hymnsBenchMsSince(started));
    }
    bench::reportFigure("hymns tab index and match 5000 hymns", bench::median(times), "ms");
}
BENCHMARK(BM_HymnsIndexAndMatch)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_HymnsExploreBand(benchmark::State &state)
{
    qputenv("LECTORIO_TELEMETRY_OFF", "1");
    QTemporaryDir dir;
    // Declared after the temporary folder and so destroyed before it, which closes the database
    // while its folder still exists. The playback store below borrows this pointer and is
    // destroyed earlier still.
    std::unique_ptr<PreferenceStore> prefs = PreferenceStore::open(dir.filePath(QStringLiteral("prefs.sqlite")));
    PreferenceStore::setInstance(prefs.get());
    const HymnLibrary library = testHymnals();
    if (library.hymns.isEmpty()) {
        state.SkipWithError("the test hymnals could not be read");
        return;
    }
    HymnAudioPlaybackStore player(std::make_unique<test::FakeAudioQueuePlayer>(), prefs.get(), dir.path());
    ConnectivityStore connectivity;
    // Built once and left out of the figure, unlike in BM_HymnsIndexAndMatch.
    const HymnIndex index = HymnIndex::from(library);
    QImage frame(QSize(1280, 1400), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (auto _ : state) {
        // The clock starts before the inputs are gathered, so filtering the playable hymns and
        // choosing the featured ones count as part of building the band.
        const auto started = Clock::now();
        HymnsExploreBandInputs inputs;
        for (const Hymn &hymn : library.hymns)
            if (index.isPlayable(hymn.id))
                inputs.playable.append(hymn);
        // Captures the index by reference, which holds because the index outlives every band made
        // in the loop.
        inputs.traditionsOf = [&index](const Hymn &hymn) { return index.traditionsFor(hymn.id); };
        // Every hymn is given the topic grace, which is also among the topics passed to
        // hymnRailTopics below, so the two sides have a topic in common.
        inputs.topicIdsOf = [](const Hymn &) { return QStringList{QStringLiteral("grace")}; };
        inputs.topics = hymnRailTopics({{QStringLiteral("a"), {QStringLiteral("grace"), QStringLiteral("faith")}}});
        inputs.featured = hymnsFeaturedFor(inputs.playable, {}, inputs.traditionsOf);
        inputs.hymnOfTheDay = HymnOfTheDayService::instance().hymnForDay(inputs.playable);
        inputs.desktop = true;
        // The pointer owns the band, which is deleted at the end of each run. That happens after
        // the time is recorded, so tearing the widgets down is not counted.
        std::unique_ptr<QWidget> band(hymnsExploreBand(inputs, {player, connectivity, nullptr}));
        // The band is never shown, so it gets its size here, the same as the image it is painted
        // into.
        band->resize(frame.size());
        band->render(&frame);
        times.push_back(hymnsBenchMsSince(started));
    }
    bench::reportFigure("hymns explore band build", bench::median(times), "ms");
    PreferenceStore::setInstance(nullptr);
}
BENCHMARK(BM_HymnsExploreBand)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(10));

} // namespace
