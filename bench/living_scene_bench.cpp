// The keyword fallback's scan of one book: a tagged book as large as Genesis,
// written from the KJV Genesis study source (each word a noun token with its
// Strong's number), decoded and scored for the 20 questions of a round. And
// the region scene's frames: a moving tick over cached land, and a full frame;
// the recipe scene's frames: a moving night tick over cached land, and a full
// frame of a city wall; a moving frame of eight motifs; the garden's and the
// parted sea's moving ticks over cached land and the sea's full frame; the
// pasture's moving tick with its flock, ripples and motes; and the
// scene view's accepted tick and still cross-fade frame.

#include "bench_figures.h"
#include "config/app_paths.h"
#include "features/living_scene/application/keyword_fallback.h"
#include "features/living_scene/application/keyword_resolution.h"
#include "features/living_scene/application/living_scene_settings.h"
#include "features/living_scene/application/recipes/recipe_tables.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/presentation/scenes/eden/eden_scene.h"
#include "features/living_scene/presentation/scenes/exodus/exodus_scene.h"
#include "features/living_scene/presentation/scenes/jonah/jonah_scene.h"
#include "features/living_scene/presentation/scenes/psalm/psalm_scene.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_scene.h"
#include "features/living_scene/presentation/scenes/region/region_scene.h"
#include "features/living_scene/presentation/scenes/revelation/revelation_scene.h"
#include "features/living_scene/presentation/view/living_scene_view.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <vector>

using namespace lectorio;

namespace {

constexpr int kJobs = 20;

QString genesisStudySource()
{
    const QDir folder(assetPath(QStringLiteral("bible/sources/kjv")));
    const QStringList files = folder.entryList({QStringLiteral("*-GENeng-*.usfm")}, QDir::Files);
    if (files.isEmpty())
        throw std::runtime_error("the KJV study sources are missing (build the assets first)");
    QFile file(folder.filePath(files.front()));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the KJV Genesis study source cannot be read");
    return QString::fromUtf8(file.readAll());
}

// {"1": {"1": [[word, strong, "HNcmsa", word], …], …}, …}
QString taggedGenesis()
{
    static const QRegularExpression marker(
        QStringLiteral(R"re(\\c (\d+)|\\v (\d+)|\\w ([^|\\]+)\|(?:strong="([HG]\d+)")?[^\\]*\\w\*)re"));
    nlohmann::json book = nlohmann::json::object();
    std::string chapter = "1";
    std::string verse = "1";
    for (const QRegularExpressionMatch &match : marker.globalMatch(genesisStudySource())) {
        if (match.hasCaptured(1)) {
            chapter = match.captured(1).toStdString();
        } else if (match.hasCaptured(2)) {
            verse = match.captured(2).toStdString();
        } else {
            const std::string word = match.captured(3).toStdString();
            book[chapter][verse].push_back({word, match.captured(4).toStdString(), "HNcmsa", word});
        }
    }
    return QString::fromStdString(book.dump());
}

QList<KeywordScanJob> roundJobs()
{
    QList<KeywordScanJob> jobs;
    for (int i = 0; i < kJobs; ++i)
        jobs.push_back({QStringLiteral("q%1").arg(i), 2 * i + 1, 1, 40,
                        contentWords(QStringLiteral("The waters and the light of the firmament")),
                        contentWords(QStringLiteral("What did God divide in the beginning?"))});
    return jobs;
}

void BM_KeywordScanGenesis(benchmark::State &state)
{
    const KeywordScanMessage message{taggedGenesis(), roundJobs()};
    if (message.text.size() < 1'000'000)
        throw std::runtime_error("the tagged Genesis is too small");
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const KeywordBookScan scan = KeywordFallback::scanBook(message);
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!scan.failure.isEmpty() || scan.results.isEmpty())
            throw std::runtime_error("the scan found nothing");
        benchmark::DoNotOptimize(scan);
    }
    bench::reportFigure("keyword scan genesis-sized book", bench::median(runs), "ms");
}
BENCHMARK(BM_KeywordScanGenesis)->Iterations(lectorio::bench::runs(9))->Unit(benchmark::kMillisecond);

// The scene at beat 7, reached a moment ago so that every layer still moves.
RegionScene grownRegionScene()
{
    SceneSpec spec;
    spec.kind = SceneKind::region;
    spec.region = Region::law;
    RegionScene scene(spec);
    scene.apply({SceneState{7, {}, 7}, false}, 0);
    return scene;
}

QImage sceneCanvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Times one painted frame per run, the scene clock moving a 60th of a second each.
template <class PaintFrame>
double medianFrameMs(benchmark::State &state, Scene &scene, QSize size, PaintFrame paintFrame)
{
    const SceneTransform transform = SceneTransform::fit(QSizeF(size), 24);
    QImage frame = sceneCanvas(size);
    std::vector<double> runs;
    double time = 0.5;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QPainter p(&frame);
        p.setRenderHint(QPainter::Antialiasing);
        paintFrame(p, *scene.valuesAt(time), SceneFrame{transform, kScenePaperColor, time, true});
        p.end();
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        time += 1.0 / 60;
    }
    return bench::median(runs);
}

// The land layers settle: the view paints them once into images and composites those.
QImage landLayer(Scene &scene, QSize size, SceneLayer layer)
{
    QImage image = sceneCanvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const SceneFrame still{SceneTransform::fit(QSizeF(size), 24), kScenePaperColor, 0, false};
    scene.paintLayer(layer, p, *scene.settled({SceneState{7, {}, 7}, false}), still);
    return image;
}

// A moving frame over the two land layers painted once, as the view does once they settle.
double tickFrameMs(benchmark::State &state, Scene &scene, QSize size)
{
    const QImage landA = landLayer(scene, size, SceneLayer::landA);
    const QImage landB = landLayer(scene, size, SceneLayer::landB);
    return medianFrameMs(state, scene, size, [&](QPainter &p, const SceneValues &values, const SceneFrame &frame) {
        scene.paintLayer(SceneLayer::back, p, values, frame);
        p.drawImage(0, 0, landA);
        scene.paintLayer(SceneLayer::glow, p, values, frame);
        p.drawImage(0, 0, landB);
        scene.paintLayer(SceneLayer::front, p, values, frame);
    });
}

// Every layer painted afresh.
double fullFrameMs(benchmark::State &state, Scene &scene, QSize size)
{
    return medianFrameMs(state, scene, size, [&](QPainter &p, const SceneValues &values, const SceneFrame &frame) {
        paintSceneLayers(p, scene, values, frame);
    });
}

void BM_RegionTickFrame(benchmark::State &state)
{
    RegionScene scene = grownRegionScene();
    bench::reportFigure("region scene tick frame 1280x800", tickFrameMs(state, scene, {1280, 800}), "ms");
}
BENCHMARK(BM_RegionTickFrame)->Iterations(lectorio::bench::runs(120))->Unit(benchmark::kMillisecond);

void BM_RegionFullFrame(benchmark::State &state)
{
    RegionScene scene = grownRegionScene();
    bench::reportFigure("region scene full frame 1920x1080", fullFrameMs(state, scene, {1920, 1080}), "ms");
}
BENCHMARK(BM_RegionFullFrame)->Iterations(lectorio::bench::runs(60))->Unit(benchmark::kMillisecond);

// A recipe's scene at beat 7, reached a moment ago.
RecipeScene grownRecipeScene(const QString &bookId, int chapter)
{
    const SceneRecipe *recipe = recipeForChapter(bookId, chapter);
    if (!recipe)
        throw std::runtime_error("the recipe is missing");
    RecipeScene scene(recipeSpec(*recipe, Region::prophets));
    scene.apply({SceneState{7, {}, 7}, false}, 0);
    return scene;
}

void BM_RecipeNightTickFrame(benchmark::State &state)
{
    RecipeScene scene = grownRecipeScene(QStringLiteral("daniel"), 6);
    bench::reportFigure("recipe scene tick frame night 1280x800", tickFrameMs(state, scene, {1280, 800}), "ms");
}
BENCHMARK(BM_RecipeNightTickFrame)->Iterations(lectorio::bench::runs(120))->Unit(benchmark::kMillisecond);

void BM_RecipeFullFrame(benchmark::State &state)
{
    // Nehemiah's wall by day: the city wall with its towers, gates and stones.
    RecipeScene scene = grownRecipeScene(QStringLiteral("nehemiah"), 8);
    bench::reportFigure("recipe scene full frame 1920x1080", fullFrameMs(state, scene, {1920, 1080}), "ms");
}
BENCHMARK(BM_RecipeFullFrame)->Iterations(lectorio::bench::runs(60))->Unit(benchmark::kMillisecond);

// The garden at beat 7 reached a moment ago: glints, glow, motes and birds moving.
void BM_EdenTickFrame(benchmark::State &state)
{
    EdenScene scene;
    scene.apply({SceneState{7, {}, 7}, false}, 0);
    bench::reportFigure("eden scene tick frame 1280x800", tickFrameMs(state, scene, {1280, 800}), "ms");
}
BENCHMARK(BM_EdenTickFrame)->Iterations(lectorio::bench::runs(120))->Unit(benchmark::kMillisecond);

// The sea at beat 7: wind, crests, streaks, edges and spray moving.
void BM_ExodusTickFrame(benchmark::State &state)
{
    ExodusScene scene;
    scene.apply({SceneState{7, {}, 7}, false}, 0);
    bench::reportFigure("exodus scene tick frame 1280x800", tickFrameMs(state, scene, {1280, 800}), "ms");
}
BENCHMARK(BM_ExodusTickFrame)->Iterations(lectorio::bench::runs(120))->Unit(benchmark::kMillisecond);

void BM_ExodusFullFrame(benchmark::State &state)
{
    ExodusScene scene;
    scene.apply({SceneState{7, {}, 7}, false}, 0);
    bench::reportFigure("exodus scene full frame 1920x1080", fullFrameMs(state, scene, {1920, 1080}), "ms");
}
BENCHMARK(BM_ExodusFullFrame)->Iterations(lectorio::bench::runs(60))->Unit(benchmark::kMillisecond);

// The pasture at beat 7: seven sheep, ripples, reeds and warm motes moving over the cached land.
void BM_PsalmTickFrame(benchmark::State &state)
{
    PsalmScene scene;
    scene.apply({SceneState{7, {}, 7}, false}, 0);
    bench::reportFigure("psalm scene tick frame 1280x800", tickFrameMs(state, scene, {1280, 800}), "ms");
}
BENCHMARK(BM_PsalmTickFrame)->Iterations(lectorio::bench::runs(120))->Unit(benchmark::kMillisecond);

// The city at beat 7: leaves, glints and sparkles moving over the cached land.
void BM_RevelationTickFrame(benchmark::State &state)
{
    RevelationScene scene;
    scene.apply({SceneState{7, {}, 7}, false}, 0);
    bench::reportFigure("revelation scene tick frame 1280x800", tickFrameMs(state, scene, {1280, 800}), "ms");
}
BENCHMARK(BM_RevelationTickFrame)->Iterations(lectorio::bench::runs(120))->Unit(benchmark::kMillisecond);

// The full storm at beat 0: clouds, bolt, rain, spray, three wave bands and the ship.
void BM_JonahTickFrame(benchmark::State &state)
{
    JonahScene scene;
    scene.apply({SceneState{}, false}, 0);
    bench::reportFigure("jonah scene tick frame 1280x800", tickFrameMs(state, scene, {1280, 800}), "ms");
}
BENCHMARK(BM_JonahTickFrame)->Iterations(lectorio::bench::runs(120))->Unit(benchmark::kMillisecond);

void BM_JonahWideTickFrame(benchmark::State &state)
{
    JonahScene scene;
    scene.apply({SceneState{}, false}, 0);
    bench::reportFigure("jonah scene tick frame 1920x1080", tickFrameMs(state, scene, {1920, 1080}), "ms");
}
BENCHMARK(BM_JonahWideTickFrame)->Iterations(lectorio::bench::runs(60))->Unit(benchmark::kMillisecond);

// Genesis 7 at beat 7: its rain, lightning and wind over the storm sky.
void BM_StormRecipeTickFrame(benchmark::State &state)
{
    RecipeScene scene = grownRecipeScene(QStringLiteral("genesis"), 7);
    bench::reportFigure("storm recipe tick frame 1280x800", tickFrameMs(state, scene, {1280, 800}), "ms");
}
BENCHMARK(BM_StormRecipeTickFrame)->Iterations(lectorio::bench::runs(120))->Unit(benchmark::kMillisecond);

// Eight drawn motifs over a dawn field, among them fire, forty stalks of wheat, the lampstand and the star field.
void BM_MotifSheetMovingFrame(benchmark::State &state)
{
    const SceneRecipe recipe = r(QStringLiteral("bench.1"), SkyMood::dawn, Terrain::field, QStringLiteral("A bench."),
                                 QStringLiteral("the bench"),
                                 {m(MotifKind::fire, 0, 215, 790), m(MotifKind::wheat, 1, 215, 805, {.n = 40}),
                                  m(MotifKind::lampstand, 2, 110, 790), m(MotifKind::stars, 3, 215, 400),
                                  m(MotifKind::smoke, 4, 330, 720), m(MotifKind::tents, 5, 300, 805, {.n = 5}),
                                  m(MotifKind::cloudPillar, 6, 330, 720, {.v = 1}), m(MotifKind::moon, 7, 320, 400)});
    RecipeScene scene(recipeSpec(recipe, Region::law));
    scene.apply({SceneState{7, {}, 7}, false}, 0);
    const double ms = fullFrameMs(state, scene, {1280, 800});
    bench::reportFigure("motif sheet moving frame 1280x800", ms, "ms");
}
BENCHMARK(BM_MotifSheetMovingFrame)->Iterations(lectorio::bench::runs(60))->Unit(benchmark::kMillisecond);

// The view of a grown region scene over a fake clock, its land already settled.
struct SceneViewRig {
    SceneViewRig()
        : view(LivingSceneInputs{.spec = SceneResolver::regionSpec(Region::law), .beat = 7, .bottomBleed = 24},
               {.elapsedMicros = [this] { return micros; }, .settings = &settings}),
          frame(sceneCanvas({1280, 800}))
    {
        view.resize(1280, 800);
        view.show(); // a widget never shown is resized again at every render
        while (view.now() <= view.scene().landSettledAt() + 0.1)
            tick();
        paint();
    }
    void tick()
    {
        micros += 16'700;
        view.tick();
    }
    void paint() { view.render(&frame); }

    qint64 micros = 0;
    LivingSceneSettings settings;
    LivingSceneView view;
    QImage frame;
};

void BM_SceneViewTick(benchmark::State &state)
{
    SceneViewRig rig;
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        rig.tick();
        rig.paint();
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("scene view tick 1280x800", bench::median(runs), "ms");
}
BENCHMARK(BM_SceneViewTick)->Iterations(lectorio::bench::runs(120))->Unit(benchmark::kMillisecond);

void BM_SceneViewStillCrossFade(benchmark::State &state)
{
    SceneViewRig rig;
    rig.settings.setMotionEnabled(false);
    rig.paint();
    std::vector<double> runs;
    int beat = 6;
    for (auto _ : state) {
        // A new answer starts the fade; its first frame paints the new still picture.
        LivingSceneInputs inputs = rig.view.inputs();
        inputs.beat = beat;
        beat = beat == 6 ? 7 : 6;
        rig.view.setInputs(inputs);
        rig.paint();
        QElapsedTimer clock;
        clock.start();
        rig.paint();
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("scene view still cross-fade frame 1280x800", bench::median(runs), "ms");
}
BENCHMARK(BM_SceneViewStillCrossFade)->Iterations(lectorio::bench::runs(30))->Unit(benchmark::kMillisecond);

} // namespace
