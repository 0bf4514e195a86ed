// The range sheet over Psalm 119:1–30 with a study store seeded by its own
// operations (a study per verse and per six verses, topics, notes and links):
// the body built and laid out at the narrow sheet's size; the topics, notes
// and studies lists built again after a store change; and the share card's
// fit of John 3:1–36 from the text in memory.
//
// Runs under the shared widgets main.

#include "services/bible/bible_json_service.h"
#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/share_card/application/share_card_content.h"
#include "features/bible/presentation/widgets/verse_sheet/range_copy.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/range_sheet_body.h"
#include "services/study/bible_study_store.h"
#include "reader_bench_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLayout>
#include <QPointer>

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace lectorio;
using lectorio::bench::elapsedMs;
using lectorio::bench::ReaderWindow;

namespace {

// Both bounds are inclusive. The seeding loop that steps by six relies on a span of 30 verses, a
// multiple of six, to end exactly on the last verse.
constexpr int kRangeBenchFirst = 1;
constexpr int kRangeBenchLast = 30;
// The range sheet's share of a 420 × 860 reader, less its frame.
const QSize kRangeBenchSheet(420, 470);

// Waits for a store task and unwraps its result. An empty optional from runBenchTask becomes an
// exception, so a failed seed stops the benchmark instead of timing a half-filled store.
template <typename T> T rangeBenchRun(QCoro::Task<T> task)
{
    std::optional<T> value = bench::runBenchTask(std::move(task));
    if (!value)
        throw std::runtime_error("a store operation failed");
    return *value;
}

// A task without a result has nothing to put in an optional, so doneWith wraps it into one whose
// outcome can be tested like the template's. Overload resolution picks this version for Task<>.
void rangeBenchRun(QCoro::Task<> task)
{
    if (!bench::runBenchTask(bench::doneWith(std::move(task))))
        throw std::runtime_error("a store operation failed");
}

// Two failures are told apart here: the task itself failing throws inside rangeBenchRun, while a
// task that finishes with an empty id throws below. Callers get a usable id or an exception.
QString rangeBenchPassage(BibleStudyStore &store, const QString &book, int chapter, int first, int last)
{
    const std::optional<QString> id =
        rangeBenchRun(store.ensurePassageForRange(book, chapter, first, last, QStringLiteral("kjv")));
    if (!id)
        throw std::runtime_error("no passage");
    return *id;
}

// A study per verse and per six verses, eight topics over them, a note on each
// study and on the range itself, and links from the range to other books.
void seedRangeBenchStore(BibleStudyStore &store)
{
    const QString psalms = QStringLiteral("psalms");
    QList<QString> topics;
    for (int t = 0; t < 8; ++t)
        topics << rangeBenchRun(store.addTopic(QStringLiteral("Law topic %1").arg(t), QStringLiteral("#3f7fbf"))).id;
    // The passage of the whole range comes first because its id is needed twice: for the note just
    // below and as the source of the links at the end.
    const QString own = rangeBenchPassage(store, psalms, 119, kRangeBenchFirst, kRangeBenchLast);
    rangeBenchRun(store.saveOrCreatePassageNote(QStringLiteral("The blessed walk in the law of the Lord."), own,
                                                QStringLiteral("Aleph to He")));
    // The remainder spreads the verses over the eight topics in turn: verse 1 takes index 1, verse
    // 8 wraps to index 0, and verse 30 takes index 6.
    for (int verse = kRangeBenchFirst; verse <= kRangeBenchLast; ++verse) {
        const QString id = rangeBenchPassage(store, psalms, 119, verse, verse);
        rangeBenchRun(store.assignTopicToPassage(id, topics[verse % topics.size()]));
        rangeBenchRun(store.saveOrCreatePassageNote(QStringLiteral("On verse %1: the word kept.").arg(verse), id,
                                                    QStringLiteral("Verse %1").arg(verse)));
    }
    // Starts at 1, 7, 13, 19 and 25, giving the passages 1–6 up to 25–30. With first + 5 as the
    // end, a range not divisible by six would run past its last verse.
    for (int first = kRangeBenchFirst; first <= kRangeBenchLast; first += 6) {
        const QString id = rangeBenchPassage(store, psalms, 119, first, first + 5);
        rangeBenchRun(store.assignTopicToPassage(id, topics[first % 3]));
        rangeBenchRun(store.saveOrCreatePassageNote(QStringLiteral("A stanza read together."), id,
                                                    QStringLiteral("Stanza from %1").arg(first)));
    }
    // The inner call is an argument of addReference, so each John passage has its id before the
    // link to it is made.
    for (int verse = 1; verse <= 6; ++verse)
        rangeBenchRun(store.addReference(own, rangeBenchPassage(store, QStringLiteral("john"), 1, verse, verse),
                                         ReferenceType::parallel));
}

// The id joins author, chapter and verse, so two voices on the same verse keep different ids.
CommentaryEntry rangeBenchVoice(const QString &author, int verse)
{
    CommentaryEntry entry;
    entry.id = author + QStringLiteral("-Psalms-119-") + QString::number(verse);
    entry.author = author;
    entry.text = QStringLiteral("Blessed are the undefiled in the way, who walk in the law of the Lord: the psalm "
                                "opens on the happiness of the obedient.");
    entry.bookName = QStringLiteral("Psalms");
    entry.chapter = 119;
    entry.verse = verse;
    return entry;
}

// Stands in for the online source. It awaits nothing and ignores book and chapter, so the answer
// costs no network time and differs between verses by number alone.
QCoro::Task<QList<CommentaryEntry>> rangeBenchVoices(QString, QString, int, int verse)
{
    co_return QList<CommentaryEntry>{rangeBenchVoice(QStringLiteral("Matthew Henry"), verse),
                                     rangeBenchVoice(QStringLiteral("C. I. Scofield"), verse)};
}

// One window with a seeded store, and a bare host widget in which the sheets are opened. Members
// are built in order, so the services exist before the constructor body seeds them.
struct RangeBenchRig {
    ReaderWindow reader;
    QWidget host;

    RangeBenchRig()
    {
        // ReaderWindow checks just the first chapter of each book, so the chapter under test is
        // asked for here. This also keeps a missing text from showing up later as an oddly fast
        // figure.
        if (QCoro::waitFor(BibleJsonService::instance().getChapterVerses(QStringLiteral("psalms"), 119,
                                                                          QStringLiteral("kjv")))
                .isEmpty())
            throw std::runtime_error("no Psalm 119 (build the assets first)");
        seedRangeBenchStore(reader.services->bibleStudyStore());
        host.resize(kRangeBenchSheet);
        host.show();
        ReaderWindow::settle();
    }

    // Makes a new body as a child of the host on each call. The caller must delete it, as both
    // benchmarks using it do; otherwise bodies would pile up in the host, which lives as long as
    // the rig.
    RangeSheetBody *open()
    {
        VerseSheetServices services = programVerseSheetServices(*reader.services, {});
        // Replaced before the services are moved into the body, so the body is built with the
        // local voices from the start.
        services.onlineCommentaries = rangeBenchVoices;
        RangeSheetInputs inputs{.range = {QStringLiteral("psalms"), 119, kRangeBenchFirst, kRangeBenchLast,
                                          QStringLiteral("kjv")},
                                .bookName = QStringLiteral("Psalms"),
                                .onClose = [] {},
                                .onCopy = [] {},
                                .onShare = [] {}};
        auto *body = new RangeSheetBody(std::move(inputs), std::move(services), nullptr, &host);
        body->setGeometry(QRect(QPoint(), kRangeBenchSheet));
        body->show();
        return body;
    }
};

// Built on first use and shared by the three benchmarks, so the costly seeding happens once. The
// pointer is not deleted, so no widget is torn down during static destruction, after the
// QApplication may have gone.
RangeBenchRig &rangeBenchRig()
{
    static RangeBenchRig *rig = new RangeBenchRig;
    return *rig;
}

// Pending layouts run, as the sheet's first frame would run them.
void layOut(QWidget *widget)
{
    // activate() lays out this widget at once. The call after it delivers the layout requests
    // still queued for other widgets, with a null receiver meaning all of them, so nested layouts
    // are counted too.
    if (widget->layout())
        widget->layout()->activate();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void BM_RangeSheetOpen(benchmark::State &state)
{
    RangeBenchRig &rig = rangeBenchRig();
    // One complete open and close, returning the milliseconds of the open. The lambda serves the
    // warm-up as well as the timed runs, so both do the same work.
    const auto once = [&rig] {
        QElapsedTimer timer;
        timer.start();
        RangeSheetBody *body = rig.open();
        // The online voices answer at once; the commentaries list waits for them.
        for (int turn = 0; turn < 100 && body->commentaryLoading(); ++turn)
            QCoreApplication::processEvents();
        layOut(body);
        // The clock is read before the checks, the delete and the settling, so none of these enter
        // the figure.
        const double ms = elapsedMs(timer);
        // The wait above gives up after 100 turns, so a list still loading must be caught here;
        // otherwise an unfinished sheet would count as a quick one.
        if (body->commentaryLoading() || !body->header() || !body->content())
            throw std::runtime_error("the range sheet did not build");
        delete body;
        ReaderWindow::settle();
        return ms;
    };
    (void)once();
    // The call just before drops its result, which keeps first-use costs out of the runs collected
    // here.
    std::vector<double> runs;
    for (auto _ : state)
        runs.push_back(once());
    // The reported figure comes from the collected runs. The library's own time per iteration also
    // covers the delete and the settling, so the two differ.
    bench::reportFigure("range sheet open 30 verses", bench::median(runs), "ms");
}
BENCHMARK(BM_RangeSheetOpen)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_RangeListsRebuild(benchmark::State &state)
{
    RangeBenchRig &rig = rangeBenchRig();
    BibleStudyStore &store = rig.reader.services->bibleStudyStore();
    const std::array<RangeTab, 3> tabs{RangeTab::topics, RangeTab::notes, RangeTab::studies};
    std::vector<std::unique_ptr<RangeSheetBody>> bodies;
    // Three sheets stay open together, each on its own tab, because buildRangeSheetTab is given
    // just the body and no tab.
    for (RangeTab tab : tabs) {
        bodies.emplace_back(rig.open());
        bodies.back()->selectTab(tab);
    }
    // Seeding already ensured this single-verse passage. The topic is new, so the first assignment
    // is a real change and not a repeat of a seeded one.
    const QString verse = rangeBenchPassage(store, QStringLiteral("psalms"), 119, 9, 9);
    const Topic cleansing = rangeBenchRun(store.addTopic(QStringLiteral("Cleansing"), QStringLiteral("#7fbf3f")));
    ReaderWindow::settle();
    std::vector<double> runs;
    bool assigned = false;
    for (auto _ : state) {
        state.PauseTiming();
        // The change itself (and its saving) is not the lists' time.
        rangeBenchRun(assigned ? store.removeTopicFromPassage(verse, cleansing.id)
                               : store.assignTopicToPassage(verse, cleansing.id));
        // Flipped each turn so that every timed rebuild follows a change: the first turn assigns
        // the topic, the second removes it, the third assigns it again.
        assigned = !assigned;
        // Lets the open sheets finish reacting to the change before the clock starts, leaving the
        // rebuild below as the timed work.
        ReaderWindow::settle();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        for (const std::unique_ptr<RangeSheetBody> &body : bodies) {
            // A second list is built beside the one the sheet shows. The unique_ptr deletes it at
            // the end of each turn of this loop, before the clock is read, so its destruction is
            // part of the time.
            std::unique_ptr<QWidget> list(buildRangeSheetTab(*body));
            list->setParent(body.get());
            // Takes the place and size of the shown content, so text wraps at the real width.
            // show() must follow setParent(), which leaves a widget hidden.
            list->setGeometry(body->content()->geometry());
            list->show();
            layOut(list.get());
        }
        runs.push_back(elapsedMs(timer));
    }
    // The sheets go before the settling, so deletions they defer are carried out here and not
    // inside the next benchmark.
    bodies.clear();
    ReaderWindow::settle();
    bench::reportFigure("range lists rebuild after store change", bench::median(runs), "ms");
}
BENCHMARK(BM_RangeListsRebuild)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(40));

void BM_RangeShareFit(benchmark::State &state)
{
    RangeBenchRig &rig = rangeBenchRig();
    // Besides checking the count, this brings the chapter into memory before the first timed run.
    if (QCoro::waitFor(BibleJsonService::instance().getChapterVerses(QStringLiteral("john"), 3, QStringLiteral("kjv")))
            .size()
        != 36)
        throw std::runtime_error("no John 3");
    std::optional<ShareCardContent> shared;
    // Takes the composer's place and keeps the content it would have opened with. It writes to a
    // local by reference, so it must not be called after this function returns.
    const ShareCardComposerOpener composer = [&shared](QPointer<QWidget>, const ShareCardContent &content,
                                                       const std::optional<QString> &) { shared = content; };
    std::vector<double> runs;
    for (auto _ : state) {
        // Cleared each turn, or the card of the turn before would satisfy the check below even if
        // the composer was never opened.
        shared.reset();
        QElapsedTimer timer;
        timer.start();
        rangeBenchRun(openVerseRangeShareComposer(&rig.host, BibleJsonService::instance(), QStringLiteral("John"),
                                                  QStringLiteral("john"), 3, QStringLiteral("kjv"), 1, 36, composer));
        runs.push_back(elapsedMs(timer));
        if (!shared || shared->text.isEmpty())
            throw std::runtime_error("the card was not filled");
    }
    bench::reportFigure("range share fit 36 verses", bench::median(runs), "ms");
}
BENCHMARK(BM_RangeShareFit)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(50));

} // namespace
