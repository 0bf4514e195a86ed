// The study store over a large stored user: loading, one reader mark with its
// local save, and the per-verse link query.

#include "bench_figures.h"
#include "data/local_bible_study_repository.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "services/study/notes/note_document.h"
#include "platform/preference_store.h"
#include "services/session/user_session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

using namespace lectorio;

namespace {

// Measures a BibleStudyStore against a large data set that is saved once to a temporary preference
// store and shared by the three benchmarks through storedUser(). Asynchronous work goes through
// settleBench, which records its end or its exception in a TaskDone, while runAndWatch handles
// events until that record is set and notes the longest turn of the loop. loadOnce uses both to
// time a load up to the store's own announcement. Call storedUser() before loading a store, since
// it also puts the preference store and the session in place.
const QString kVerseText = QStringLiteral(
    "For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, "
    "but have everlasting life.");
const QStringList kBenchBooks{QStringLiteral("John"), QStringLiteral("Romans"), QStringLiteral("Genesis"),
                              QStringLiteral("Psalms"), QStringLiteral("1 Samuel")};

// Gives the lower-case id with hyphens for spaces: "1 Samuel" becomes "1-samuel".
QString bookIdOf(const QString &name) { return name.toLower().replace(QLatin1Char(' '), QLatin1Char('-')); }

// 5,000 passages of one to three verses, 2,000 notes of about 1 KB, 10,000
// reader marks, 300 topics and 3,000 links.
BibleStudySnapshot largeUser()
{
    BibleStudySnapshot s;
    for (int i = 0; i < 5000; ++i) {
        const QString book = kBenchBooks.at(i % kBenchBooks.size());
        // The chapter moves on every 25 passages and wraps after 50. For i = 26 the book is
        // Romans, the chapter 2, the first verse 2 and the last 2 + 26 % 3 = 4, which gives the id
        // romans_2_2-4.
        const int chapter = i / 25 % 50 + 1;
        const int first = i % 25 + 1;
        const int last = first + i % 3;
        BiblePassage p;
        p.id = QStringLiteral("%1_%2_%3-%4").arg(bookIdOf(book)).arg(chapter).arg(first).arg(last);
        // A passage of one verse has no end verse in its reference, although its id still names
        // both ends, as in john_1_1-1.
        p.reference = BibleReference{book, chapter, first, last == first ? std::nullopt : std::optional<int>(last)};
        QStringList parts;
        for (int v = first; v <= last; ++v) {
            p.verses.push_back(BibleVerse{p.id + QLatin1Char('-') + QString::number(v), BibleReference{book, chapter, v, std::nullopt},
                                          kVerseText});
            parts.push_back(QString::number(v) + QLatin1Char(' ') + kVerseText);
        }
        p.text = parts.join(QLatin1Char(' '));
        s.passages.push_back(p);
    }
    for (int i = 0; i < 300; ++i)
        s.topics.push_back(Topic{.id = QStringLiteral("topic-%1").arg(i), .name = QStringLiteral("Topic %1").arg(i),
                                 .color = "#3498DB", .description = std::nullopt, .isCustom = true, .passageCount = 10,
                                 .createdAt = 1, .updatedAt = 1});
    // Encoded once and shared by all the notes, so building the data does not repeat the encoding
    // 2,000 times.
    const QString body = NoteDocument{{NoteBlock::textBlock(QString(1000, QLatin1Char('n')))}}.encode();
    for (int i = 0; i < 2000; ++i)
        s.notes.push_back(StudyNote{.id = QStringLiteral("note-%1").arg(i), .passageId = s.passages.at(i).id,
                                    .title = QStringLiteral("Note %1").arg(i), .content = body,
                                    .topicIds = {QStringLiteral("topic-%1").arg(i % 300)}, .createdAt = 1, .updatedAt = 1});
    // Book and chapter both depend on i % 50, so the marks gather on 50 chapters with 200 marks
    // each.
    for (int i = 0; i < 10000; ++i) {
        Markup m;
        m.id = QStringLiteral("mark-%1").arg(i);
        m.color = "#FFC107";
        m.createdAt = 1;
        m.bookId = bookIdOf(kBenchBooks.at(i % kBenchBooks.size()));
        m.chapter = i % 50 + 1;
        m.chapterVerseCount = 30;
        m.selection = TextSelection{};
        m.animation = MarkupAnimation::none;
        s.markups.push_back(m);
    }
    for (int i = 0; i < 3000; ++i) {
        ReferenceLink link;
        link.id = QStringLiteral("ref-%1").arg(i);
        link.fromPassageId = s.passages.at(i).id;
        // Scatters the targets over all the passages: link 0 points to passage 13 and link 1000 to
        // 7013 % 5000 = 2013. No link points back to its own index, because 6 * i + 13 is odd and
        // so never a multiple of 5000.
        link.toPassageId = s.passages.at((i * 7 + 13) % 5000).id;
        link.type = ReferenceType::related;
        link.createdAt = 1;
        s.references.push_back(link);
    }
    for (int i = 0; i < 2000; ++i)
        s.passageTopics.insert(s.passages.at(i).id, {QStringLiteral("topic-%1").arg(i % 300)});
    return s;
}

// What a running task and its watcher share. It is held by shared_ptr, so it stays alive for
// whichever of the two finishes last.
struct TaskDone {
    bool done = false;
    std::exception_ptr error;
};

// Starts the task's work at once and returns at its first suspension; callers drop the returned
// Task, which in QCoro does not cancel the coroutine. An exception is stored, since nobody awaits
// this task to receive it.
template <typename T> QCoro::Task<> settleBench(QCoro::Task<T> task, std::shared_ptr<TaskDone> done)
{
    try {
        (void)co_await std::move(task);
    } catch (...) {
        done->error = std::current_exception();
    }
    // Set last and on both paths, so a watcher that sees it true can already read the error.
    done->done = true;
}

// Gives a task without a result the value 0, so it can be passed on as a task with a result. An
// exception passes through to whoever awaits it.
QCoro::Task<int> voidTask(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return 0;
}

// Time on the main thread's own clock, so that a turn counts what the loop
// did, not the time the scheduler gave other processes on a busy machine.
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The two maxima are kept separately, so they may come from different turns of the loop.
struct TurnTimes {
    double wallMs = 0;
    double cpuMs = 0;
};

// Runs the event loop until `done`; gives the longest one turn of the loop
// was held, as seen by a timer that fires whenever the loop is free.
TurnTimes runAndWatch(const std::shared_ptr<TaskDone> &done)
{
    QElapsedTimer clock;
    clock.start();
    qint64 lastWall = clock.nsecsElapsed();
    qint64 lastCpu = threadCpuNs();
    TurnTimes longest;
    // Ends one turn and begins the next: the time since the last call is compared with the longest
    // so far, then the marks move up to now.
    const auto closeTurn = [&] {
        const qint64 wall = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        longest.wallMs = std::max(longest.wallMs, double(wall - lastWall) / 1e6);
        longest.cpuMs = std::max(longest.cpuMs, double(cpu - lastCpu) / 1e6);
        lastWall = wall;
        lastCpu = cpu;
    };
    QTimer tick;
    // A zero interval makes the timer fire on each pass of the loop, so the gap between two ticks
    // is the time that other work held the thread.
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, closeTurn);
    tick.start();
    // Waiting ends after 60 seconds even if the task has not finished.
    while (!done->done && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    tick.stop();
    // Counts the stretch after the last tick, in which the task may have done its final work.
    closeTurn();
    // Brings a failure of the task to the caller, after the timer has stopped.
    if (done->error)
        std::rethrow_exception(done->error);
    return longest;
}

// Takes its own copy because it sorts. An even count gives the upper of the two middle values, so
// 1, 2, 3, 4 gives 3; no values give 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values.at(values.size() / 2);
}

// A stored large user in a preference store of its own.
struct StoredUser {
    // Declared before prefs, so the directory is removed only after the store in it has been
    // destroyed.
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    StoredUser()
    {
        prefs = PreferenceStore::open(dir.filePath(QStringLiteral("preferences.sqlite")));
        PreferenceStore::setInstance(prefs.get());
        // Selects the session without a user id before currentNamespace() is read, as both the
        // saved data and the flag below are filed under that namespace.
        UserSession::setFromSupabaseUserId(std::nullopt);
        LocalBibleStudyRepository repository(prefs.get(), {});
        auto done = std::make_shared<TaskDone>();
        settleBench(voidTask(repository.save(largeUser(), UserSession::currentNamespace())), done);
        // Waits here because the save works on the local repository, which is gone when the
        // constructor returns.
        runAndWatch(done);
        prefs->setBool(QStringLiteral("study_note_one_per_passage_v1_") + UserSession::currentNamespace(), true);
    }
    ~StoredUser() { PreferenceStore::setInstance(nullptr); }
};

StoredUser &storedUser()
{
    // Built on the first call and kept until the process ends, so the costly save is paid once.
    // Each benchmark calls this ahead of its loop, which keeps that cost out of the samples.
    static StoredUser user;
    return user;
}

// initialize until the store announces the loaded data.
double loadOnce(BibleStudyStore &store)
{
    QElapsedTimer clock;
    bool announced = false;
    double took = 0;
    const auto connection = QObject::connect(&store, &BibleStudyStore::changed, [&] {
        // Only the first signal with loaded data counts; one sent before loading is over, or a
        // later one, leaves the time alone.
        if (!announced && store.isLoaded()) {
            announced = true;
            took = double(clock.nsecsElapsed()) / 1e6;
        }
    });
    clock.start();
    auto done = std::make_shared<TaskDone>();
    settleBench(voidTask(BibleStudyStoreLifecycle::initialize(&store)), done);
    // Runs on past the announcement until initialize itself has ended, so no loading is still
    // under way when the caller goes on with the store.
    runAndWatch(done);
    // The lambda refers to locals of this function, so it must not stay connected to a store that
    // lives on.
    QObject::disconnect(connection);
    return took;
}

void BM_StudyStoreLoad(benchmark::State &state)
{
    (void)storedUser();
    std::vector<double> times;
    for (auto _ : state) {
        // A new store each time, so that every sample reads the data from storage again.
        BibleStudyStore store;
        store.setPushTarget({});
        times.push_back(loadOnce(store));
        benchmark::DoNotOptimize(store.passages().size());
    }
    bench::reportFigure("study store load", median(times), "ms");
}
BENCHMARK(BM_StudyStoreLoad)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

void BM_StudyStoreMutation(benchmark::State &state)
{
    (void)storedUser();
    BibleStudyStore store;
    // The target discards what it is given, so a mark leads to no upload and only the local work
    // is measured.
    store.setPushTarget([](BibleStudySnapshot, QString) {});
    loadOnce(store);
    std::vector<double> held;
    std::vector<double> heldWall;
    std::vector<double> saved;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const qint64 cpuStart = threadCpuNs();
        auto done = std::make_shared<TaskDone>();
        settleBench(store.addReaderMark(MarkupAnimation::none, QStringLiteral("john"), 3, 36, QStringLiteral("#FFC107"), false,
                                        std::nullopt, TextSelection{}, QStringLiteral("kjv"), MarkupType::highlight),
                    done);
        // The call runs on this thread until the task first suspends, before runAndWatch has its
        // timer going. That stretch is measured here, as the watch would miss it.
        const TurnTimes firstTurn{double(clock.nsecsElapsed()) / 1e6, double(threadCpuNs() - cpuStart) / 1e6};
        const TurnTimes longest = runAndWatch(done);
        saved.push_back(double(clock.nsecsElapsed()) / 1e6);
        // The longest hold of this mutation, whether it came in the call itself or in a later turn
        // of the loop.
        held.push_back(std::max(firstTurn.cpuMs, longest.cpuMs));
        heldWall.push_back(std::max(firstTurn.wallMs, longest.wallMs));
    }
    // Reports the worst turn of all runs and not the median, since a single long hold is what a
    // user would notice. At least one sample is needed to dereference the result.
    bench::reportFigure("study store mutation", *std::max_element(held.begin(), held.end()), "ms");
    bench::reportFigure("study store mutation wall", *std::max_element(heldWall.begin(), heldWall.end()), "ms");
    // The same watch over an idle loop for as long: what the machine alone adds.
    auto idle = std::make_shared<TaskDone>();
    // The longest save in whole milliseconds times the number of saves: 12.7 ms over 20 runs gives
    // 12 * 20 = 240 ms.
    QTimer::singleShot(int(*std::max_element(saved.begin(), saved.end())) * int(saved.size()), [idle] { idle->done = true; });
    bench::reportFigure("idle event loop turn", runAndWatch(idle).cpuMs, "ms");
    bench::reportFigure("study store save", median(saved), "ms");
}
BENCHMARK(BM_StudyStoreMutation)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_StudyStoreVerseQuery(benchmark::State &state)
{
    (void)storedUser();
    BibleStudyStore store;
    store.setPushTarget({});
    loadOnce(store);
    std::vector<double> times;
    int verse = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Chapter and verse change with each query, from 1:2 and 2:3 onwards, and the pairs repeat
        // after 50 queries, so the figure does not rest on one verse.
        const auto hits = store.getReferencesForVerse(QStringLiteral("john"), verse % 50 + 1, verse % 25 + 2);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(hits.size());
        ++verse;
    }
    bench::reportFigure("study store verse query", median(times), "ms");
}
// The benchmark's own table is in microseconds here, while the reported figure stays in
// milliseconds like the others.
BENCHMARK(BM_StudyStoreVerseQuery)->Unit(benchmark::kMicrosecond)->Iterations(lectorio::bench::runs(500));

} // namespace
