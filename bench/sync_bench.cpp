// Merging large study snapshots, and pushing one to the local backend on loopback.

#include "bench_figures.h"
#include "data/remote_bible_study_repository.h"
#include "local_backend.h"
#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "services/sync/sync_service_merge.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include "services/http/http_client.h"

#include <benchmark/benchmark.h>

using namespace lectorio;

namespace {

// Two timings are taken here: an in-memory merge of two generated snapshots, and a save of one
// such snapshot through the real client to a server started in this process. Both draw their data
// from the same generator, whose ids depend on the prefix alone, so two calls with one prefix
// collide on purpose. The push side is coroutine code; a small wrapper records its end or its
// exception in a shared state, while the caller turns the event loop until that state is set.
BibleStudySnapshot records(int count, const QString &prefix, qint64 time)
{
    // The count is split over five kinds of record, so 10000 gives 2000 of each; a remainder is
    // dropped.
    BibleStudySnapshot s;
    const int each = count / 5;
    for (int i = 0; i < each; ++i) {
        const QString id = prefix + QString::number(i);
        BiblePassage p;
        p.id = id;
        // Verses run from 1 to 39, the length of Romans 8: i = 38 gives 39 and i = 39 starts again
        // at 1.
        p.reference = BibleReference{QStringLiteral("Romans"), 8, i % 39 + 1, std::nullopt};
        p.text = QStringLiteral("And we know that all things work together for good");
        s.passages.append(p);
        // updatedAt takes the caller's time while createdAt stays 1, so the same id made with
        // times 1 and 2 differs in its age.
        s.topics.append(Topic{.id = id, .name = id, .color = "#3498DB", .description = std::nullopt, .isCustom = true,
                              .passageCount = 1, .createdAt = 1, .updatedAt = time});
        s.notes.append(StudyNote{.id = id, .passageId = id, .title = id, .content = "[]", .topicIds = {}, .createdAt = 1,
                                 .updatedAt = time});
        Markup m;
        m.id = id;
        m.passageId = id;
        m.color = "#FFEE00";
        s.markups.append(m);
        s.verseNotes.append(VerseNote{.id = id, .title = id, .content = "c", .topicIds = {}, .createdAt = 1, .updatedAt = time});
        s.passageTopics.insert(id, {id});
    }
    return s;
}

// Held by shared_ptr on both sides, so a task that ends after the wait gave up still writes to
// live memory.
struct Finished {
    bool done = false;
    std::exception_ptr error;
};

QCoro::Task<> settle(QCoro::Task<> task, std::shared_ptr<Finished> finished)
{
    try {
        co_await std::move(task);
    } catch (...) {
        finished->error = std::current_exception();
    }
    // Set last and on both paths, so whoever sees done can already read error.
    finished->done = true;
}

// Runs the task on the event loop; false when it failed or took over a minute
// (QCoro::waitFor never returns from a task that throws).
bool runTask(QCoro::Task<> task)
{
    auto finished = std::make_shared<Finished>();
    // QCoro tasks start at once, so this runs to the first suspension before the loop below
    // begins.
    settle(std::move(task), finished);
    QElapsedTimer clock;
    clock.start();
    while (!finished->done && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return finished->done && !finished->error;
}

QCoro::Task<> signUp(BackendClient *client)
{
    co_await client->auth().signUp(QStringLiteral("bench@example.org"), QStringLiteral("bench password"));
}

// The push alone: what the server refused is no concern of the figure.
QCoro::Task<> pushAll(const SupabaseBibleStudyRepository *repository, BibleStudySnapshot snapshot)
{
    (void)co_await repository->save(std::move(snapshot), true, std::make_shared<StudyRowIds>());
}

void BM_MergeSnapshots(benchmark::State &state)
{
    // Half of the ids on both sides, so conflicts and additions both happen.
    const BibleStudySnapshot local = records(10000, QStringLiteral("id-"), 1);
    // Times 1 and 2 make the remote side the newer one for each shared id.
    BibleStudySnapshot remote = records(10000, QStringLiteral("id-"), 2);
    const BibleStudySnapshot extra = records(10000, QStringLiteral("remote-"), 2);
    // Passages end as id-0 to id-999 plus remote-0 to remote-999; against the local 2000 that is
    // 1000 shared and 1000 new. Notes follow the same pattern, while the other kinds keep their
    // 2000 shared ids.
    remote.passages = remote.passages.mid(0, 1000) + extra.passages.mid(0, 1000);
    remote.notes = remote.notes.mid(0, 1000) + extra.notes.mid(0, 1000);
    for (auto _ : state) {
        auto merged = mergeSnapshots(std::nullopt, local, remote);
        benchmark::DoNotOptimize(snapshotHasChanges(local, merged));
    }
}
BENCHMARK(BM_MergeSnapshots)->Unit(benchmark::kMillisecond);

void BM_PushToLocalBackend(benchmark::State &state)
{
    for (auto _ : state) {
        // Server, sign-up and generated data are rebuilt each round outside the timing.
        state.PauseTiming();
        local::LocalBackend server;
        local::registerDefaultSchema(server);
        // Port 0 leaves the choice of a free port to the system, so the URL is read only after
        // this call.
        server.start(0);
        HttpClient network;
        BackendClient client(network, BackendConfig{server.url(), server.options().publishableKey, std::chrono::seconds(30)},
                             std::make_shared<MemorySessionVault>());
        if (!runTask(signUp(&client))) {
            state.SkipWithError("sign-up failed");
            return;
        }
        // Declared after the client its callback points to, so it is destroyed first.
        SupabaseBibleStudyRepository repository([&client] { return &client; },
                                                []() -> QCoro::Task<QString> { co_return QStringLiteral("bench-device"); });
        const BibleStudySnapshot snapshot = records(10000, QStringLiteral("id-"), 1);
        state.ResumeTiming();
        if (!runTask(pushAll(&repository, snapshot))) {
            state.SkipWithError("push failed");
            return;
        }
    }
}
BENCHMARK(BM_PushToLocalBackend)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(3));

} // namespace
