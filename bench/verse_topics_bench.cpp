// The verse sheet's topics: one keystroke's match list in the topic picker
// over 1000 topics, and the topics tab of John 3:16 built (derived values
// and widgets, laid out) for five passages holding 40 topics.
//
// Runs under the shared widgets main.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "services/bible/reader/verse_topics_view.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_bodies.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_topics_parts.h"
#include "services/study/bible_study_store.h"
#include "reader_bench_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLayout>

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace lectorio;
using lectorio::bench::elapsedMs;
using lectorio::bench::ReaderWindow;

namespace {

// Store operations are coroutine tasks, and the two topicsBenchRun overloads turn them into
// blocking calls that return the value or throw, so the seeding can run step by step. The picker
// benchmark needs no store: it filters a plain list in memory. The tab benchmark seeds the store
// of a ReaderWindow before it creates the sheet body, then builds, lays out and destroys one
// topics tab per pass against that same body. Both report the median of samples taken with their
// own clock.
template <typename T> T topicsBenchRun(QCoro::Task<T> task)
{
    std::optional<T> value = bench::runBenchTask(std::move(task));
    if (!value)
        throw std::runtime_error("a store operation failed");
    return *value;
}

void topicsBenchRun(QCoro::Task<> task)
{
    // A task without a value leaves nothing to test, so doneWith wraps it into one whose result
    // tells finishing from failing.
    if (!bench::runBenchTask(bench::doneWith(std::move(task))))
        throw std::runtime_error("a store operation failed");
}

void BM_TopicPickerFilter(benchmark::State &state)
{
    QList<Topic> topics;
    const std::array<const char *, 5> stems{"Grace", "Faith", "Hope", "Covenant", "Glory"};
    for (int i = 0; i < 1000; ++i) {
        Topic topic;
        topic.id = QStringLiteral("topic-%1").arg(i);
        // Stems repeat every five topics while the number falls, so the list runs Grace 999, Faith
        // 998, Hope 997 and is sorted by neither part. Of the stems only Grace contains the
        // letters "gr", which makes 200 of the 1000 names hold the text searched for.
        topic.name = QStringLiteral("%1 %2").arg(QString::fromLatin1(stems[i % stems.size()])).arg(999 - i);
        topics << topic;
    }
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Only the matching is timed, with no picker widget involved.
        const TopicPickerMatches found = topicPickerMatches(topics, QStringLiteral("gr"));
        runs.push_back(elapsedMs(timer));
        benchmark::DoNotOptimize(found.matches.size());
    }
    bench::reportFigure("topic picker filter 1000 topics", bench::median(runs), "ms");
}
BENCHMARK(BM_TopicPickerFilter)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(200));

// Five passages over John 3:16, eight topics each.
void seedTopicsBenchStore(BibleStudyStore &store)
{
    // Each range contains verse 16, from that verse alone to verses 1-21, so all five passages
    // belong to the verse whose sheet is opened.
    const std::array<std::pair<int, int>, 5> ranges{{{16, 16}, {14, 17}, {16, 18}, {15, 16}, {1, 21}}};
    // Counts on across the passages instead of starting again at each, which keeps the 40 names
    // distinct: Love topic 0 to Love topic 39.
    int made = 0;
    for (const auto &[first, last] : ranges) {
        const std::optional<QString> passage = topicsBenchRun(
            store.ensurePassageForRange(QStringLiteral("john"), 3, first, last, QStringLiteral("kjv")));
        // A failed task has already thrown inside topicsBenchRun; this covers one that finished
        // without yielding a passage.
        if (!passage)
            throw std::runtime_error("no passage");
        for (int t = 0; t < 8; ++t, ++made) {
            const Topic topic = topicsBenchRun(store.addTopic(QStringLiteral("Love topic %1").arg(made),
                                                              QStringLiteral("#E74C3C"),
                                                              QStringLiteral("Where the verse speaks of love.")));
            // The assignment needs the id of the stored topic, so the topic has to be added first.
            topicsBenchRun(store.assignTopicToPassage(*passage, topic.id));
        }
    }
}

void BM_VerseTopicsTabBuild(benchmark::State &state)
{
    ReaderWindow reader;
    // Seeded before the sheet body exists, so that the body finds the 40 topics from its first
    // load.
    seedTopicsBenchStore(reader.services->bibleStudyStore());
    QWidget host;
    host.resize(420, 860);
    host.show();
    VerseSheetServices services = programVerseSheetServices(*reader.services, {});
    auto *body = new VerseSheetBody({.bookId = QStringLiteral("john"), .bookName = QStringLiteral("John"), .chapter = 3,
                                     .verse = 16, .translationId = QStringLiteral("kjv"),
                                     .initialTab = VerseSheetTab::topics},
                                    std::move(services), &host);
    body->setGeometry(host.rect());
    body->show();
    // Lets the work started by creating and showing the body finish, so that it does not run into
    // the first sample.
    ReaderWindow::settle();
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        VerseSheetTabContext context{.body = *body, .expanded = false, .toggleExpanded = [] {}};
        std::unique_ptr<QWidget> tab(VerseSheetTabBodies::program().build(VerseSheetTab::topics, context));
        // The tab now has a parent as well as the unique_ptr. That holds because the pointer is
        // reset while the body is alive, and a destroyed child removes itself from its parent.
        // setParent also hides a widget, which is why show() follows.
        tab->setParent(body);
        tab->setGeometry(body->content()->geometry());
        tab->show();
        if (tab->layout())
            tab->layout()->activate();
        // Delivers the layout requests still waiting in nested widgets, so the sample ends with
        // the cards in place.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        runs.push_back(elapsedMs(timer));
        state.PauseTiming();
        // The search starts at this tab, so cards held elsewhere in the body cannot make up the
        // count.
        if (tab->findChildren<BackboneTopicCard *>().size() < 40)
            throw std::runtime_error("the tab did not show the 40 topics");
        tab.reset();
        ReaderWindow::settle();
        state.ResumeTiming();
    }
    // Deleted by hand, though the host would do it, so that settle() can handle whatever the
    // teardown posted while the host and the reader's services still exist.
    delete body;
    ReaderWindow::settle();
    bench::reportFigure("verse topics tab build 40 topics", bench::median(runs), "ms");
}
BENCHMARK(BM_VerseTopicsTabBuild)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(40));

} // namespace
