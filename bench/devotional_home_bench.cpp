// The devotional home, "/devotional", built by its route over the program's
// services at 1280 × 800 (offscreen) to its first painted frame: the side
// rail, the progress header and the walk with all five stops (the apostolic
// letters, a hymnal and the Concise Commentary installed), with today's plan and
// stops already cached (a first open before the timed runs builds them).
//
// Runs under the shared widgets main. The figure is the median of the timed runs.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "bootstrap/app_composition.h"
#include "services/study/bible_study_store.h"
#include "models/commentary/commentary.h"
#include "models/library/hymnal_manifest_entry.h"
#include "models/library/letter_collection_manifest_entry.h"
#include "features/devotional/presentation/screens/devotional_screen.h"
#include "features/devotional/presentation/widgets/devotional_walk.h"
#include "platform/preference_store.h"
#include "routes/app_router.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_storage_service.h"
#include "utils/json.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace lectorio;

namespace {

// Scripture, the commentators, the quote, the hymn and the paths card.
constexpr qsizetype kDevotionalHomeStops = 5;

double devotionalHomeBenchMs(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

QByteArray devotionalHomeBenchBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing bench data: " + path.toStdString());
    return file.readAll();
}

// A copy of the file in the documents folder, where installed content lives.
QString devotionalHomeBenchInstalled(const QString &from, const QString &relative)
{
    const QString path = QDir(qEnvironmentVariable("LECTORIO_DOCUMENTS_DIR")).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(devotionalHomeBenchBytes(from)) < 0)
        throw std::runtime_error("could not write " + path.toStdString());
    return path;
}

// The quote, hymn and commentary stops' content, as a user who installed it has it.
void installDevotionalHomeContent(AppServices &services)
{
    const QString letters = devotionalHomeBenchInstalled(
        QStringLiteral(LECTORIO_TEST_LETTERS_DIR "/apostolic.compact.json"), QStringLiteral("letters/apostolic/index.compact.json"));
    (void)bench::runBenchTask(bench::doneWith(LetterStorageService::instance().install(LetterCollectionManifestEntry{
        .id = QStringLiteral("apostolic"), .author = QStringLiteral("apostolic"), .tradition = QStringLiteral("Apostolic"),
        .dataPath = letters, .letterCount = 0, .installedAt = 1, .fileSizeBytes = QFileInfo(letters).size()})));
    const QString hymns = devotionalHomeBenchInstalled(
        QStringLiteral(LECTORIO_SOURCE_DIR "/tests/fixtures/hymns/hymns_of_praise.json"), QStringLiteral("hymnals/praise/index.compact.json"));
    (void)bench::runBenchTask(bench::doneWith(HymnStorageService::instance().install(HymnalManifestEntry{
        .id = QStringLiteral("praise"), .name = QStringLiteral("Hymns of Praise"), .shortCode = QStringLiteral("PRAISE"),
        .dataPath = hymns, .installedAt = 1})));
    static const CommentaryCompactIndex concise = CommentaryCompactIndex::fromJson(
        json::parse(devotionalHomeBenchBytes(QStringLiteral(LECTORIO_TEST_COMMENTARY))));
    BibleStudyStore &study = services.bibleStudyStore();
    study.setCommentaryLoader([]() -> QCoro::Task<QList<CommentaryCompactIndex>> {
        co_return QList<CommentaryCompactIndex>{concise};
    });
    (void)bench::runBenchTask(bench::doneWith(study.reloadCommentariesFromStorage()));
}

// The program's services and router over preferences of the benchmark's own.
struct DevotionalHomeBenchApp {
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    std::shared_ptr<AppServices> services;
    std::shared_ptr<Router> router;

    DevotionalHomeBenchApp()
    {
        qputenv("LECTORIO_TELEMETRY_OFF", "1");
        qputenv("LECTORIO_DOCUMENTS_DIR", dir.filePath(QStringLiteral("documents")).toUtf8());
        prefs = PreferenceStore::open(dir.filePath(QStringLiteral("prefs.sqlite")));
        PreferenceStore::setInstance(prefs.get());
        if (!bench::runBenchTask(bench::doneWith(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")))))
            throw std::runtime_error("the KJV did not load (build the assets first)");
        services = composedAppServices();
        installDevotionalHomeContent(*services);
        router = buildRouter(*services);
    }
    ~DevotionalHomeBenchApp()
    {
        router.reset();
        services.reset();
        PreferenceStore::setInstance(nullptr);
    }
};

// The screen the route builds, in a window of its own, to its first frame with the walk.
double openDevotionalHome(DevotionalHomeBenchApp &app, qint64 loadMs, qsizetype stops)
{
    const RouteEntry *route = app.router->routeNamed(QStringLiteral("devotional"));
    if (!route || !route->build)
        throw std::runtime_error("no devotional route");
    QElapsedTimer timer;
    timer.start();
    QWidget window;
    window.resize(1280, 800);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *screen = qobject_cast<DevotionalScreen *>(route->build(RouteState{}, *app.router));
    if (!screen)
        throw std::runtime_error("the route built no devotional screen");
    layout->addWidget(screen);
    window.show();
    const auto ready = [screen, stops] {
        return screen->widthClass() == DevotionalScreen::WidthClass::rail && screen->walk() && screen->calendarRail() &&
               screen->walk()->labels().size() >= stops;
    };
    // Fifty passes of the loop; the warm-up then waits up to `loadMs` for the loads.
    for (int turn = 0; turn < 50 && !ready(); ++turn)
        QApplication::processEvents();
    while (!ready() && timer.elapsed() < loadMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    window.repaint();
    const double ms = devotionalHomeBenchMs(timer);
    if (!ready())
        throw std::runtime_error(
            "the devotional home showed no walk with its five stops: "
            + (screen->walk() ? screen->walk()->labels().join(QStringLiteral(", ")).toStdString() : std::string("no walk")));
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

void BM_DevotionalHomeFirstFrame(benchmark::State &state)
{
    DevotionalHomeBenchApp app;
    // The first open builds and caches today's plan and the walk's stops: in
    // the sanitizer build on a loaded machine that alone can pass 20 s.
    (void)openDevotionalHome(app, 90000, kDevotionalHomeStops);
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(openDevotionalHome(app, 0, kDevotionalHomeStops));
    bench::reportFigure("open /devotional to first frame", bench::median(times), "ms");
}
BENCHMARK(BM_DevotionalHomeFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

} // namespace
