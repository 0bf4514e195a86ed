// The study analytics cards over a large study: the reference type radar
// recounted and painted at 1280 wide after a store change, the
// topics-by-reference card built with a type picked and painted, a 1280-wide
// part of the topic heatmap by book painted again, the topic network worked
// out and drawn, and the topics × reference types grid counted and painted.
//
// Runs under the shared widgets main. Each figure is the median of its timed runs.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/analytics/application/topic_book_heatmap.h"
#include "features/analytics/application/topic_network.h"
#include "features/analytics/application/topic_reference_grid.h"
#include "features/analytics/presentation/widgets/reference_type_radar.h"
#include "features/analytics/presentation/widgets/topic_heatmap_painter.h"
#include "features/analytics/presentation/widgets/topic_network_painter.h"
#include "features/analytics/presentation/widgets/topic_reference_heatmap.h"
#include "features/analytics/presentation/widgets/topic_reference_bars.h"
#include "features/analytics/presentation/widgets/topics_by_reference_radar.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "platform/preference_store.h"
#include "services/session/user_session.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace lectorio;
using lectorio::bench::median;

namespace {

// The default size of a study. The number of links is given by each benchmark, and
// BM_TopicNetwork2000 asks for more passages.
constexpr int kPassages = 1500;
constexpr int kTopics = 60;

// Passages over five books, topics on every other passage, and `links` links of all 23 types.
BibleStudySnapshot analyticsStudy(int links, int passages = kPassages)
{
    BibleStudySnapshot s;
    const QStringList books{QStringLiteral("john"), QStringLiteral("romans"), QStringLiteral("genesis"),
                            QStringLiteral("psalms"), QStringLiteral("isaiah")};
    for (int i = 0; i < passages; ++i) {
        BiblePassage p;
        const QString book = books.at(i % books.size());
        // Thirty verses to a chapter, with the chapter running from 1 to 40 before it starts
        // again. For i = 75 the book is 75 % 5 = 0, the chapter 75 / 30 + 1 = 3 and the verse 75 %
        // 30 + 1 = 16, so the id is john_3_16.
        const int chapter = i / 30 % 40 + 1;
        const int verse = i % 30 + 1;
        p.id = QStringLiteral("%1_%2_%3").arg(book).arg(chapter).arg(verse);
        p.reference = BibleReference{book, chapter, verse, std::nullopt};
        p.text = QStringLiteral("In the beginning was the Word.");
        s.passages.push_back(p);
    }
    // The counts fall from 60 to 1, so the topics have a clear order without ties. They are set by
    // hand and not counted from passageTopics.
    for (int i = 0; i < kTopics; ++i)
        s.topics.push_back(Topic{.id = QStringLiteral("topic-%1").arg(i), .name = QStringLiteral("Topic %1").arg(i),
                                 .color = QStringLiteral("#3498DB"), .isCustom = true, .passageCount = kTopics - i});
    // Stepping by two leaves every other passage without topics. The first topic number is always
    // even, as i is, and the odd ones come from i / 2: passage 74 gets topic-14 and topic-37.
    for (int i = 0; i < passages; i += 2)
        s.passageTopics.insert(s.passages.at(i).id, {QStringLiteral("topic-%1").arg(i % kTopics),
                                                     QStringLiteral("topic-%1").arg((i / 2) % kTopics)});
    for (int i = 0; i < links; ++i) {
        ReferenceLink link;
        link.id = QStringLiteral("ref-%1").arg(i);
        // Half the links leave passage 0, the card's passage.
        link.fromPassageId = s.passages.at(i % 2 ? 0 : i % passages).id;
        // Seven steps on per link, from an offset of 13, so the targets spread over the study:
        // link 0 leads to passage 13, link 1 to passage 20.
        link.toPassageId = s.passages.at((i * 7 + 13) % passages).id;
        // 5 and 23 have no common factor, so any 23 links in a row go through all the types once:
        // 0, 5, 10, 15, 20, then 25 % 23 = 2.
        link.type = allReferenceTypes().at(std::size_t(i * 5 % kReferenceTypeCount));
        // A fixed time, so the study is the same in every run.
        link.createdAt = 1;
        s.references.push_back(link);
    }
    return s;
}

// A loaded study store holding the snapshot, in preferences of its own.
struct BenchStudy {
    // The order of the members matters, as they are destroyed from the last to the first: the
    // store goes before the preferences, and those before the directory that holds their file.
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    BibleStudyStore store{std::function<QList<Topic>()>{}};

    // The temporary preferences and a session without a user are put in place before the store is
    // initialised, so that what it reads through the global instance comes from this study's own
    // file. The snapshot goes in last, into a store that is ready. As the instance is global, two
    // studies must not be alive at once.
    explicit BenchStudy(int links, int passages = kPassages)
    {
        prefs = PreferenceStore::open(dir.filePath(QStringLiteral("preferences.sqlite")));
        PreferenceStore::setInstance(prefs.get());
        UserSession::setFromSupabaseUserId(std::nullopt);
        (void)bench::runBenchTask(bench::doneWith(BibleStudyStoreLifecycle::initialize(&store)));
        (void)bench::runBenchTask(bench::doneWith(store.refreshFromSync(analyticsStudy(links, passages))));
    }
    // Runs before the members are destroyed, so the global pointer is cleared while the
    // preferences still exist.
    ~BenchStudy() { PreferenceStore::setInstance(nullptr); }
};

double elapsedMs(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

void paintAt1280(QWidget &card, QImage &image)
{
    // heightForWidth() gives -1 for a widget whose height does not depend on its width, and the
    // size hint then decides.
    card.resize(1280, card.heightForWidth(1280) > 0 ? card.heightForWidth(1280) : card.sizeHint().height());
    // Allocates again just when the card's size has changed, so rounds at a steady size reuse the
    // image.
    if (image.size() != card.size())
        image = QImage(card.size(), QImage::Format_ARGB32_Premultiplied);
    // Wipes the frame before, which would otherwise show through wherever the card paints nothing.
    image.fill(AppColors::background());
    card.render(&image);
}

void BM_ReferenceTypeRadar2000(benchmark::State &state)
{
    // The palette is shared by the whole process, so it is set here and does not depend on which
    // benchmark ran before.
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("cathedral")));
    BenchStudy study(2000);
    ReferenceTypeRadar card(study.store);
    QImage image;
    paintAt1280(card, image); // the first paint pays once for the glyphs
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Sends the store's own signal without changing any data. The card has to recount through
        // its connection, as it would after a real edit, and the result is the same each time.
        Q_EMIT study.store.changed();
        paintAt1280(card, image);
        times.push_back(elapsedMs(timer));
    }
    bench::reportFigure("reference type radar 2,000 links", median(times), "ms");
}
BENCHMARK(BM_ReferenceTypeRadar2000)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

void BM_TopicsByReference500(benchmark::State &state)
{
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("cathedral")));
    BenchStudy study(1000);
    // Has to be passage 0 of the snapshot, the one that half the links leave.
    const QString passageId = study.store.passages().first().id;
    // Of the 1000 links, the 500 odd ones and link 0 leave passage 0, so there are enough to cut
    // the list to exactly 500.
    const QList<ReferenceLink> links = study.store.getReferencesForPassage(passageId).mid(0, 500);
    const QStringList topicIds{QStringLiteral("topic-0"), QStringLiteral("topic-1"), QStringLiteral("topic-2"),
                               QStringLiteral("topic-30")};
    QImage image;
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Built inside the clock, because counting the links is part of opening the card. Its
        // destruction comes after the time has been stored.
        TopicsByReferenceRadar card(study.store, passageId, links, topicIds);
        // Picks a type before the first paint, so the card is painted once, in its picked state.
        card.bars()->toggle(QStringLiteral("Quotation"));
        paintAt1280(card, image);
        times.push_back(elapsedMs(timer));
    }
    bench::reportFigure("topics by reference 500 links", median(times), "ms");
}
BENCHMARK(BM_TopicsByReference500)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

// 66 books with names as long as the canon's, and ten topics over passages in every book.
struct HeatmapBenchData {
    QList<Topic> topics;
    QList<BiblePassage> passages;
    PassageTopicMap passageTopics;
    BibleIndex index;

    HeatmapBenchData()
    {
        for (int b = 0; b < 66; ++b) {
            BibleBookMeta book;
            book.id = QStringLiteral("book-%1").arg(b);
            book.name = QStringLiteral("Book of Name %1").arg(b);
            book.order = b + 1;
            index.books.push_back(book);
        }
        for (int t = 0; t < 10; ++t)
            topics.push_back(Topic{.id = QStringLiteral("topic-%1").arg(t), .name = QStringLiteral("Topic %1").arg(t),
                                   .color = QStringLiteral("#3498DB"), .passageCount = 10 - t});
        // The id is the only field filled in, so the book of a passage is to be had from there.
        // Passage 80 is book-14_80_1 with topic-0 and topic-3. Topics 7 to 9 come from the first
        // remainder alone, so their rows are thinner than the others.
        for (int i = 0; i < 2000; ++i) {
            BiblePassage passage;
            passage.id = QStringLiteral("book-%1_%2_1").arg(i % 66).arg(i);
            passages.push_back(passage);
            passageTopics.insert(passage.id, {QStringLiteral("topic-%1").arg(i % 10), QStringLiteral("topic-%1").arg(i % 7)});
        }
    }
};

void BM_TopicHeatmapPaint(benchmark::State &state)
{
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("cathedral")));
    const HeatmapBenchData data;
    // Counted once outside the loop: the figure is for painting an unchanged map again, as when
    // the view scrolls.
    const TopicBookHeatmap map = buildTopicBookHeatmap(data.topics, data.passages, data.passageTopics, data.index);
    HeatmapTextCache texts;
    // Ties the text cache to this map, so it has to come before the first paint.
    texts.reset(map);
    const HeatmapGeometry geometry;
    // A strip 1280 wide that starts 2000 into the canvas, as if scrolled there, at the full height
    // for 66 books and ten topics.
    const QRectF exposed(2000, 0, 1280, geometry.canvasSize(66, 10).height());
    QImage image(exposed.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    const auto paintOnce = [&] {
        image.fill(AppColors::background());
        QPainter painter(&image);
        // Lets the painting use canvas coordinates: x = 2000 lands on the image's left edge and x
        // = 2640 on its middle. The painter ends with the lambda, so the drawing is finished
        // before the clock is read.
        painter.translate(-exposed.topLeft());
        paintTopicHeatmap(painter, map, texts, geometry, exposed);
    };
    paintOnce(); // the first paint lays out the texts and fills the glyph cache
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        paintOnce();
        times.push_back(elapsedMs(timer));
    }
    bench::reportFigure("topic heatmap paint 66x10", median(times), "ms");
}
BENCHMARK(BM_TopicHeatmapPaint)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

void BM_TopicNetwork2000(benchmark::State &state)
{
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("cathedral")));
    // No links at all, so the network rests on the topics that passages share. Half of the 2,000
    // passages carry topics.
    BenchStudy study(0, 2000);
    QImage image(380, 380, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Worked out from the store's snapshot in each round, so the figure holds the plan as well
        // as the drawing.
        const TopicNetworkPlan plan = buildTopicNetwork(study.store.currentSnapshot(), {}, {});
        image.fill(AppColors::background());
        QPainter painter(&image);
        paintTopicNetwork(painter, 380, plan.nodes, plan.links, {});
        // Ends the painting before the clock is read, so that nothing is left for the painter's
        // destructor.
        painter.end();
        times.push_back(elapsedMs(timer));
    }
    bench::reportFigure("topic network 2,000 passages", median(times), "ms");
}
BENCHMARK(BM_TopicNetwork2000)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

void BM_TopicReferenceHeatmap2000(benchmark::State &state)
{
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("cathedral")));
    BenchStudy study(2000);
    // The callback does nothing, as no cell is picked here.
    TopicReferenceGridView view([](const Topic &, ReferenceType) {});
    QImage image;
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The grid is counted again from the store's three lists in each round. It comes before
        // the size check below because the view can take a new size from its grid.
        view.setGrid(buildTopicReferenceGrid(study.store.topics(), study.store.references(), study.store.passageTopics()));
        if (image.size() != view.size())
            image = QImage(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(AppColors::background());
        view.render(&image);
        times.push_back(elapsedMs(timer));
    }
    bench::reportFigure("topic reference heatmap 2,000 links", median(times), "ms");
}
BENCHMARK(BM_TopicReferenceHeatmap2000)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

} // namespace
