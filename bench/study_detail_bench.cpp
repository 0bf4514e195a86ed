// The study detail screen: one painted frame of the reference diagram's flow
// animation with six nodes, the push of a six-link study to its first frame
// (diagram, cards, statistics), a store notification over a nine-link orbit
// whose shape did not change; the interpretive mode: the highlight card laid
// out, the tab opened with its analysis in memory, one radar frame; the
// concept graph of a study with 8 links, 10 topics and 6 notes, and the
// connections of Romans 8:28 with the Concise Commentary and the built-in
// confessions.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "services/bible/reader/translation_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "features/study_detail/application/concept_graph.h"
#include "features/study_detail/application/interpretive_weight_parts.h"
#include "features/study_detail/presentation/screens/diagram_screen.h"
#include "features/study_detail/presentation/widgets/connections_tab.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_views.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_tab.h"
#include "features/study_detail/presentation/widgets/reference_diagram_canvas.h"
#include "features/study_detail/presentation/widgets/reference_orbit_view.h"
#include "models/commentary/commentary.h"
#include "platform/preference_store.h"
#include "services/analysis/interpretive_weight_service.h"
#include "services/bible/bible_json_service.h"
#include "utils/animation_controller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

using namespace lectorio;

namespace {

// Times the widgets, painters and graph building of the study detail screen, each in a benchmark
// that collects its own samples. All but the radar benchmark start from a DetailData, which opens
// a preference store in a temporary directory, loads the kjv text and fills a study store from a
// small snapshot. runDetailToEnd drives that asynchronous set-up to its end before any timing
// starts. In each loop a QElapsedTimer is restarted and read around the measured part alone, and
// the median of those samples goes to reportFigure. The loop time that Google Benchmark takes
// itself is wider, as it also covers clean-up such as destroying a widget.
void runDetailToEnd(QCoro::Task<> task) { (void)bench::runBenchTask(bench::doneWith(std::move(task))); }

// Brings a widget that was just shown to its painted state without entering exec(): the first pass
// delivers the show, layout and paint events, and the last one handles whatever the deletions in
// between have posted.
void drawDetailFrame()
{
    QApplication::processEvents();
    // processEvents alone leaves objects passed to deleteLater() alive when no event loop is
    // running, so their deletion is sent by hand. Without this, replaced child widgets would pile
    // up from one iteration to the next.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// A study of Genesis 1:1 linked to the next `links` verses of Genesis 1.
BibleStudySnapshot detailStudies(int links)
{
    BibleStudySnapshot snapshot;
    // Verse 1 is the centre and gets no link of its own; each later verse adds one passage and one
    // link from the centre to it. With links = 6 the loop makes seven passages and the links ref-2
    // to ref-7; with links = 0 it leaves the single passage genesis_1_1.
    for (int verse = 1; verse <= links + 1; ++verse) {
        BiblePassage passage;
        passage.id = QStringLiteral("genesis_1_%1").arg(verse);
        passage.reference = BibleReference{QStringLiteral("Genesis"), 1, verse, std::nullopt};
        passage.text = QStringLiteral("The text of Genesis 1:%1.").arg(verse);
        snapshot.passages.append(passage);
        if (verse > 1) {
            ReferenceLink link;
            link.id = QStringLiteral("ref-%1").arg(verse);
            link.fromPassageId = QStringLiteral("genesis_1_1");
            link.toPassageId = passage.id;
            // The type follows from the verse number, so the links of one study differ in type:
            // six links take the values 2 to 7, and nine links take 2 to 10.
            link.type = ReferenceType(verse % 23);
            link.note = QStringLiteral("Why verse %1 belongs here.").arg(verse);
            snapshot.references.append(link);
        }
    }
    return snapshot;
}

// The surroundings a detail widget needs, alive for one benchmark. It replaces the process-wide
// PreferenceStore instance and clears it again at the end, so two of these must not overlap.
// Declare it before the widgets that use it, so that they are destroyed first.
struct DetailData {
    explicit DetailData(int links)
    {
        prefs = PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")));
        // Set before the study store is created and initialized, so that code reaching for the
        // global instance meets the temporary store.
        PreferenceStore::setInstance(prefs.get());
        runDetailToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")));
        study = std::make_unique<BibleStudyStore>(std::function<QList<Topic>()>{});
        runDetailToEnd(BibleStudyStoreLifecycle::initialize(study.get()));
        // The snapshot goes in only after initialize has run to its end, so loading the still
        // empty storage cannot overlap with it.
        runDetailToEnd(study->refreshFromSync(detailStudies(links)));
        // These are plain pointers into this same object and to the text service singleton;
        // services owns none of them.
        services.store = study.get();
        services.translations = &translations;
        services.text = &BibleJsonService::instance();
    }
    ~DetailData()
    {
        // A destructor body runs before the members are destroyed. Resetting here makes the study
        // store go while the global instance and prefs still exist; left to the member order, it
        // would go after the instance had been cleared.
        study.reset();
        PreferenceStore::setInstance(nullptr);
    }
    // Declared first and therefore destroyed last: the directory is removed only after prefs has
    // let go of the database file inside it.
    QTemporaryDir data;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<BibleStudyStore> study;
    TranslationStore translations;
    StudyDetailServices services;
};

// The controller is never started. The loop sets its value by hand, so each frame shows a known
// point of the flow and no timer decides what is painted.
void BM_ReferenceDiagramFrame(benchmark::State &state)
{
    DetailData data(6);
    // Declared before the canvas, which is given it by reference, so that it outlives the canvas.
    AnimationController flow(std::chrono::milliseconds(2800), nullptr);
    ReferenceDiagramCanvas canvas(QStringLiteral("genesis_1_1"),
                                  data.study->getReferencesForPassage(QStringLiteral("genesis_1_1")), *data.study, flow,
                                  NodeExplainStyle::card);
    canvas.resize(440, 300);
    // The premultiplied format is one that QPainter draws to quickly, so converting pixels adds
    // little to the figure.
    QImage frame(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> samples;
    QElapsedTimer timer;
    double t = 0;
    for (auto _ : state) {
        // Setting the value may notify listeners; that happens before the timer starts, so the
        // sample holds the rendering alone.
        flow.setValue(t);
        // Steps through the flow by 0.01 and returns to 0 close to 1, so the samples are spread
        // over the whole animation and not taken at one position.
        t = t >= 0.99 ? 0 : t + 0.01;
        timer.start();
        canvas.render(&frame);
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("reference diagram frame", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_ReferenceDiagramFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(200));

// Builds a new screen in every iteration, so each sample includes construction, layout and the
// first paint, with nothing kept from an earlier screen object.
void BM_StudyDetailOpen(benchmark::State &state)
{
    DetailData data(6);
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        {
            DiagramScreen screen(QStringLiteral("genesis_1_1"), DiagramMode::reference, data.services,
                                 NoteEditorServices{.store = data.study.get()}, {});
            screen.resize(1280, 800);
            screen.show();
            drawDetailFrame();
            // Read inside the block, before the screen's destructor runs, so that closing the
            // screen is not counted as opening it.
            samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        // Delivers what the destroyed screen left in the queue, so that the next sample does not
        // pay for it.
        QApplication::processEvents();
    }
    bench::reportFigure("study detail open", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_StudyDetailOpen)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

// Writes the passage text to *out once the service has answered, so the target has to live until
// the task ends; the caller ensures this by waiting in runDetailToEnd. The id is taken by value
// because a coroutine keeps its own copy of such a parameter across a suspension, while a
// reference could dangle.
QCoro::Task<> loadDetailPassageText(QString passageId, QString *out)
{
    QCoro::Task<QString> loading = BibleJsonService::instance().getPassageById(passageId, QStringLiteral("kjv"));
    *out = co_await std::move(loading);
}

// An analysis of a passage whose eight phrases each lean to one of four senses.
InterpretiveWeight detailInterpretiveWeight(const QString &text)
{
    InterpretiveWeight weight;
    const char *const senses[] = {"literal", "typological", "metaphorical", "allegorical"};
    // The shares come out as 40, 30, 20 and 10, which add up to 100.
    for (int i = 0; i < 4; ++i)
        weight.senses.append({QString::fromLatin1(senses[i]), QString::fromLatin1(senses[i]).toUpper(), 40 - 10 * i,
                              QStringLiteral("Why it reads so.")});
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Takes two words at every ninth position: words 0 and 1, then 9 and 10, up to 63 and 64. The
    // second condition ends the loop early for a short text, and an empty text gets no highlights
    // at all. The senses rotate, so with all eight phrases each sense marks two.
    for (int i = 0; i < 8 && i * 9 < words.size(); ++i)
        weight.highlights.append({words.mid(i * 9, 2).join(QLatin1Char(' ')), QString::fromLatin1(senses[i % 4])});
    weight.explanation = QStringLiteral("Read mostly in its plain sense.");
    return weight;
}

// The text, the analysis and the percentages are prepared once outside the loop. A sample covers
// building the card, asking for its height at a width of 800 and resizing it; the card is never
// shown, so painting is left out.
void BM_InterpretiveHighlightLayout(benchmark::State &state)
{
    DetailData data(1);
    QString text;
    runDetailToEnd(loadDetailPassageText(QStringLiteral("john_3_16-21"), &text));
    const InterpretiveWeight weight = detailInterpretiveWeight(text);
    const QList<SensePercent> percents = interpretiveSensePercents(weight);
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        InterpretiveHighlightCard card(text, weight, percents, true, true);
        card.resize(800, card.heightForWidth(800));
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("highlight card layout", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_InterpretiveHighlightLayout)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(100));

void BM_InterpretiveTabCachedOpen(benchmark::State &state)
{
    DetailData data(1);
    // Puts the analysis into the service's memory before any tab exists, so the loop measures
    // opening without waiting for an analysis. This text has 16 words, so it yields two
    // highlights, "In the" and "earth and".
    InterpretiveWeightService::seed(QStringLiteral("Genesis 1:1"), detailInterpretiveWeight(QStringLiteral(
                                         "In the beginning God created the heaven and the earth and the earth was without form")),
                                     QStringLiteral("kjv"));
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        {
            InterpretiveWeightTab tab(QStringLiteral("genesis_1_1"), data.services);
            tab.resize(1240, 600);
            tab.show();
            drawDetailFrame();
            samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        QApplication::processEvents();
    }
    // The service's memory is static and outlives this function; clearing it keeps the seeded
    // analysis away from whatever runs later in the process.
    InterpretiveWeightService::clearMemoryCache();
    bench::reportFigure("interpretive tab cached open", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_InterpretiveTabCachedOpen)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_SensesRadarFrame(benchmark::State &state)
{
    // The shares add up to 100, and one of them is zero, so the painter also meets a sense without
    // weight.
    const QList<SenseRow> rows{{QStringLiteral("Literal / Historical"), 52, {}},
                               {QStringLiteral("Metaphorical"), 19, {}},
                               {QStringLiteral("Typological"), 29, {}},
                               {QStringLiteral("Allegorical"), 0, {}}};
    QImage frame(QSize(400, InterpretiveSensesRadar::kHeight), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        // Each frame starts from a transparent image, as the antialiased edges would otherwise
        // build up over earlier frames. Clearing happens outside the timed part.
        frame.fill(Qt::transparent);
        timer.start();
        QPainter painter(&frame);
        paintSensesRadar(painter, frame.size(), rows, true);
        // Ends the painting before the clock is read; left to the destructor, it would fall
        // outside the sample.
        painter.end();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("senses radar frame", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_SensesRadarFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(200));

void BM_ReferenceOrbitRebuild(benchmark::State &state)
{
    DetailData data(9);
    const QList<ReferenceLink> links = data.study->getReferencesForPassage(QStringLiteral("genesis_1_1"));
    ReferenceOrbitView orbit(QStringLiteral("genesis_1_1"), links, data.services);
    orbit.resize(440, 500);
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        // The store query is timed together with setLinks. The study does not change during the
        // loop, so the view is handed equal links each time and the sample shows the cost of a
        // notification that brings nothing new.
        orbit.setLinks(data.study->getReferencesForPassage(QStringLiteral("genesis_1_1")));
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("reference orbit rebuild", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_ReferenceOrbitRebuild)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(200));

// Genesis 1:1 with eight links, ten topics (two its own, the rest on the
// linked passages) and six notes.
BibleStudySnapshot conceptStudies()
{
    BibleStudySnapshot snapshot = detailStudies(8);
    for (int i = 0; i < 10; ++i)
        snapshot.topics.append(Topic{.id = QStringLiteral("topic-%1").arg(i), .name = QStringLiteral("Topic %1").arg(i),
                                     .color = QStringLiteral("#3498DB")});
    snapshot.passageTopics.insert(QStringLiteral("genesis_1_1"), {QStringLiteral("topic-0"), QStringLiteral("topic-1")});
    // Each linked passage shares one topic with Genesis 1:1 and brings one of its own: verse 2 has
    // topic-0 and topic-2, verse 9 has topic-1 and topic-9. That puts topic-0 and topic-1 on five
    // passages each, and topics 2 to 9 on one.
    for (int verse = 2; verse <= 9; ++verse)
        snapshot.passageTopics.insert(QStringLiteral("genesis_1_%1").arg(verse),
                                      {QStringLiteral("topic-%1").arg(verse % 2), QStringLiteral("topic-%1").arg(verse)});
    // One note falls on the centre passage and five on linked ones; verses 7 to 9 stay without.
    for (int verse = 1; verse <= 6; ++verse)
        snapshot.notes.append(StudyNote{.id = QStringLiteral("note-%1").arg(verse),
                                        .passageId = QStringLiteral("genesis_1_%1").arg(verse),
                                        .title = QStringLiteral("Note %1").arg(verse),
                                        .content = QStringLiteral("A thought on verse %1.").arg(verse)});
    return snapshot;
}

void BM_ConceptGraphBuild(benchmark::State &state)
{
    DetailData data(0);
    runDetailToEnd(data.study->refreshFromSync(conceptStudies()));
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        const ConceptGraph graph = buildConceptGraph(*data.study, QStringLiteral("genesis_1_1"));
        // Deriving the shape is part of the sample, and DoNotOptimize keeps the compiler from
        // dropping a result that nothing else reads.
        benchmark::DoNotOptimize(conceptShapeOf(graph));
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("concept graph build", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_ConceptGraphBuild)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(200));

void BM_ConnectionsLoad(benchmark::State &state)
{
    DetailData data(0);
    BiblePassage romans;
    romans.id = QStringLiteral("romans_8_28");
    romans.reference = BibleReference{QStringLiteral("Romans"), 8, 28, std::nullopt};
    romans.text = QStringLiteral("And we know that all things work together for good.");
    BibleStudySnapshot snapshot;
    snapshot.passages.append(romans);
    runDetailToEnd(data.study->refreshFromSync(snapshot));
    QFile file(QStringLiteral(LECTORIO_TEST_COMMENTARY_DEFAULT));
    if (!file.open(QIODevice::ReadOnly)) {
        // The benchmark is marked as failed with this message, and the return keeps it from
        // entering the loop or reporting a figure.
        state.SkipWithError("the imported commentary is missing");
        return;
    }
    // Static so that the loader below can use it without a capture, whenever it is called. The
    // value is assigned on a separate line because a static initializer would run only on the
    // first call of this function.
    static CommentaryCompactIndex concise;
    concise = CommentaryCompactIndex::fromJson(json::parse(file.readAll()));
    // The lambda is a coroutine without captures on purpose: captures live in the lambda object
    // and not in the coroutine's frame, so they could be gone when it resumes.
    data.study->setCommentaryLoader([]() -> QCoro::Task<QList<CommentaryCompactIndex>> {
        co_return QList<CommentaryCompactIndex>{concise};
    });
    // Has the store fetch the commentaries through the new loader before the first tab is built.
    runDetailToEnd(data.study->reloadCommentariesFromStorage());
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        ConnectionsTab tab(romans.id, data.services, installedConnectionsSources());
        tab.resize(700, 900);
        // The tab fills itself asynchronously, so events are handled until it reports that loading
        // is over. The sample runs from construction to that moment; the tab is not shown, so it
        // holds no painting to the screen.
        while (tab.isLoading())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("connections load", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_ConnectionsLoad)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

} // namespace

