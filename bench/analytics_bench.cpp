// The study analytics cards over a large study: the reference type radar
// recounted and painted at 1280 wide after a store change, and the
// topics-by-reference card built with a type picked and painted.
//
// Runs under the shared widgets main. Each figure is the median of its timed runs.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/analytics/presentation/widgets/reference_type_radar.h"
#include "features/analytics/presentation/widgets/topic_reference_bars.h"
#include "features/analytics/presentation/widgets/topics_by_reference_radar.h"
#include "features/study/application/bible_study_store.h"
#include "features/study/application/bible_study_store_lifecycle.h"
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

constexpr int kPassages = 1500;
constexpr int kTopics = 60;

// Passages over five books, topics on every other passage, and `links` links of all 23 types.
BibleStudySnapshot analyticsStudy(int links)
{
    BibleStudySnapshot s;
    const QStringList books{QStringLiteral("john"), QStringLiteral("romans"), QStringLiteral("genesis"),
                            QStringLiteral("psalms"), QStringLiteral("isaiah")};
    for (int i = 0; i < kPassages; ++i) {
        BiblePassage p;
        const QString book = books.at(i % books.size());
        const int chapter = i / 30 % 40 + 1;
        const int verse = i % 30 + 1;
        p.id = QStringLiteral("%1_%2_%3").arg(book).arg(chapter).arg(verse);
        p.reference = BibleReference{book, chapter, verse, std::nullopt};
        p.text = QStringLiteral("In the beginning was the Word.");
        s.passages.push_back(p);
    }
    for (int i = 0; i < kTopics; ++i)
        s.topics.push_back(Topic{.id = QStringLiteral("topic-%1").arg(i), .name = QStringLiteral("Topic %1").arg(i),
                                 .color = QStringLiteral("#3498DB"), .isCustom = true, .passageCount = kTopics - i});
    for (int i = 0; i < kPassages; i += 2)
        s.passageTopics.insert(s.passages.at(i).id, {QStringLiteral("topic-%1").arg(i % kTopics),
                                                     QStringLiteral("topic-%1").arg((i / 2) % kTopics)});
    for (int i = 0; i < links; ++i) {
        ReferenceLink link;
        link.id = QStringLiteral("ref-%1").arg(i);
        // Half the links leave passage 0, the card's passage.
        link.fromPassageId = s.passages.at(i % 2 ? 0 : i % kPassages).id;
        link.toPassageId = s.passages.at((i * 7 + 13) % kPassages).id;
        link.type = allReferenceTypes().at(std::size_t(i * 5 % kReferenceTypeCount));
        link.createdAt = 1;
        s.references.push_back(link);
    }
    return s;
}

// A loaded study store holding the snapshot, in preferences of its own.
struct BenchStudy {
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    BibleStudyStore store{std::function<QList<Topic>()>{}};

    explicit BenchStudy(int links)
    {
        prefs = PreferenceStore::open(dir.filePath(QStringLiteral("preferences.sqlite")));
        PreferenceStore::setInstance(prefs.get());
        UserSession::setFromSupabaseUserId(std::nullopt);
        (void)bench::runBenchTask(bench::doneWith(BibleStudyStoreLifecycle::initialize(&store)));
        (void)bench::runBenchTask(bench::doneWith(store.refreshFromSync(analyticsStudy(links))));
    }
    ~BenchStudy() { PreferenceStore::setInstance(nullptr); }
};

double elapsedMs(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

void paintAt1280(QWidget &card, QImage &image)
{
    card.resize(1280, card.heightForWidth(1280) > 0 ? card.heightForWidth(1280) : card.sizeHint().height());
    if (image.size() != card.size())
        image = QImage(card.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(AppColors::background());
    card.render(&image);
}

void BM_ReferenceTypeRadar2000(benchmark::State &state)
{
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("cathedral")));
    BenchStudy study(2000);
    ReferenceTypeRadar card(study.store);
    QImage image;
    paintAt1280(card, image); // the first paint pays once for the glyphs
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        Q_EMIT study.store.changed();
        paintAt1280(card, image);
        times.push_back(elapsedMs(timer));
    }
    bench::reportFigure("reference type radar 2,000 links", median(times), "ms");
}
BENCHMARK(BM_ReferenceTypeRadar2000)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_TopicsByReference500(benchmark::State &state)
{
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("cathedral")));
    BenchStudy study(1000);
    const QString passageId = study.store.passages().first().id;
    const QList<ReferenceLink> links = study.store.getReferencesForPassage(passageId).mid(0, 500);
    const QStringList topicIds{QStringLiteral("topic-0"), QStringLiteral("topic-1"), QStringLiteral("topic-2"),
                               QStringLiteral("topic-30")};
    QImage image;
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        TopicsByReferenceRadar card(study.store, passageId, links, topicIds);
        card.bars()->toggle(QStringLiteral("Quotation"));
        paintAt1280(card, image);
        times.push_back(elapsedMs(timer));
    }
    bench::reportFigure("topics by reference 500 links", median(times), "ms");
}
BENCHMARK(BM_TopicsByReference500)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
