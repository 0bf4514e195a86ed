// Catalogue installs over loopback: a 20 MB plain file streamed to disk, and
// a 3-chunk letter list merged and written. The local backend runs in a child
// process of this executable, so that its copy of the files does not count
// in this process's memory.

#include "bench_figures.h"
#include "local_backend.h"
#include "services/downloads/catalog_file_store.h"
#include "services/library/letter_collection_catalog_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

using namespace lectorio;

namespace {

// Measures two catalogue installs against a local HTTP server: the time of both, and for the plain
// file the growth in resident memory too. The executable plays both parts: serverUrl starts it
// again with an environment variable set, and the global g_serve sees that variable during static
// initialisation, serves the files and never lets the child reach main. The parent reads the port
// from the child's first line of output. Each install goes through runInstall, which turns the
// event loop until the coroutine has settled, and the results wait in figures() to be printed at
// exit.
constexpr qsizetype kPlainBytes = 20 * 1024 * 1024;
constexpr int kLetterChunks = 3;
constexpr qsizetype kChunkBytes = 1024 * 1024;

// The child: serves the files until its parent's end of its input closes.
struct ServeWhenAsked {
    // Runs before main in both processes. In the parent the variable is absent and the constructor
    // returns at once.
    ServeWhenAsked()
    {
        if (qEnvironmentVariableIsEmpty("LECTORIO_INSTALLS_BENCH_SERVE"))
            return;
        // QCoreApplication keeps references to argc and argv, so they must live as long as it
        // does; static storage sees to that.
        static int argc = 1;
        static char name[] = "installs_bench";
        static char *argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        local::LocalBackend server;
        local::registerDefaultSchema(server);
        server.putObject("hymnals", "big/index.json", QByteArray(kPlainBytes, 'h'));
        Json chunks = Json::array();
        for (int i = 0; i < kLetterChunks; ++i) {
            Json letters = Json::array();
            const std::string body(1000, 'l');
            // Only the 1,000-byte bodies are counted: 1,048 letters make 1,048,000 bytes, still
            // under 1,048,576, so a 1,049th is added. Ids and JSON syntax come on top.
            while (qsizetype(letters.size()) * 1000 < kChunkBytes)
                letters.push_back(Json{{"id", "l" + std::to_string(i) + "-" + std::to_string(letters.size())}, {"body", body}});
            const QString name = QStringLiteral("big/part%1.json").arg(i);
            server.putObject("letters", name, QByteArray::fromStdString(Json{{"letters", letters}}.dump()));
            // The port is not known yet, so only the path is stored; the server's address is put
            // in front once it has started.
            chunks.push_back(Json{{"url", "/storage/v1/object/public/letters/" + name.toStdString()}});
        }
        if (!server.start(0))
            std::exit(1);
        for (Json &chunk : chunks)
            chunk["url"] = server.url().toString().toStdString() + chunk["url"].get<std::string>();
        server.putObject("letters", "big/index.chunks.json", QByteArray::fromStdString(Json{{"chunks", chunks}}.dump()));
        // The parent waits for this line, so it is printed only when all files are in place.
        // Output to a pipe is buffered, hence the flush.
        std::printf("%d\n", server.port());
        std::fflush(stdout);
        // getchar blocks until the parent's end of the pipe closes, which also happens if the
        // parent dies, so the child does not linger. _Exit skips destructors, as the main thread
        // is still inside the event loop.
        std::thread([] {
            std::getchar();
            std::_Exit(0);
        }).detach();
        app.exec();
        std::_Exit(0);
    }
} g_serve;

// The map is ordered, so figures print by name and not in the order they were measured.
std::map<std::string, std::string> &figures()
{
    static std::map<std::string, std::string> values;
    return values;
}

void printFigures()
{
    for (const auto &[name, value] : figures())
        std::printf("%s: %s\n", name.c_str(), value.c_str());
}

// The child server, started once for every benchmark of the run.
QString serverUrl()
{
    // Set before the start is known to have worked, so a failed start is not tried again: later
    // callers get the empty url at once instead of waiting another 30 seconds.
    static QProcess *child = nullptr;
    static QString url;
    if (child)
        return url;
    child = new QProcess;
    // The child gets the parent's whole environment plus the one variable that makes it serve.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LECTORIO_INSTALLS_BENCH_SERVE", "1");
    child->setProcessEnvironment(environment);
    child->start(QCoreApplication::applicationFilePath(), {});
    if (!child->waitForReadyRead(30000))
        return {};
    url = QStringLiteral("http://127.0.0.1:%1").arg(QString::fromLatin1(child->readLine().trimmed()));
    // The figures outlive the handler that prints them.
    (void)figures();
    std::atexit(printFigures);
    return url;
}

struct Finished {
    bool done = false;
    std::exception_ptr error;
};

// Catches whatever the install throws, so the waiting loop learns of failure as well as success.
// The shared state is held by value and stays valid even if runInstall has given up waiting.
QCoro::Task<> settleInstall(QCoro::Task<> task, std::shared_ptr<Finished> finished)
{
    try {
        co_await std::move(task);
    } catch (...) {
        finished->error = std::current_exception();
    }
    // Set last on both paths, so whoever sees it true also sees the error.
    finished->done = true;
}

bool runInstall(QCoro::Task<> task)
{
    auto finished = std::make_shared<Finished>();
    // A QCoro task starts running when called and goes on after its handle is dropped; the outcome
    // is read from the shared state.
    settleInstall(std::move(task), finished);
    QElapsedTimer clock;
    clock.start();
    while (!finished->done && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // False covers both an install that threw and one still unfinished after 60 seconds.
    return finished->done && !finished->error;
}

// Resident memory now and the peak since the last reset, in bytes.
qint64 statusValue(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // For a line "VmRSS:  5120 kB" the field is cut off, "5120" is taken and multiplied by 1024 to
    // give 5,242,880 bytes. An absent field gives 0.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

void resetPeakResident()
{
    // On Linux, writing 5 here sets the peak resident size back to the current one, so VmHWM then
    // tells only of what follows.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void BM_StorePlainFile(benchmark::State &state)
{
    const QString base = serverUrl();
    if (base.isEmpty()) {
        state.SkipWithError("no server");
        return;
    }
    QTemporaryDir dir;
    const QString url = base + QStringLiteral("/storage/v1/object/public/hymnals/big/index.json");
    qint64 growth = 0;
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration has to write the file anew, not find the previous one.
        QFile::remove(dir.filePath("index.compact.json"));
        resetPeakResident();
        const qint64 before = statusValue("VmRSS:");
        QElapsedTimer clock;
        state.ResumeTiming();
        clock.start();
        if (!runInstall(storeCatalogFile(url, dir.filePath("index.compact.json")))) {
            state.SkipWithError("store failed");
            return;
        }
        slowest = std::max(slowest, clock.nsecsElapsed() / 1e6);
        // Peak during the store less the resident size just before it; the largest over all runs
        // is kept.
        growth = std::max(growth, statusValue("VmHWM:") - before);
    }
    if (QFileInfo(dir.filePath("index.compact.json")).size() != kPlainBytes)
        state.SkipWithError("wrong size stored");
    figures()["store_20mb_plain_file"] = std::to_string(qRound(slowest)) + " ms";
    // Whole division rounds down: 25,000,000 bytes are shown as 23 MB.
    figures()["store_20mb_plain_file_resident_growth"] = std::to_string(growth / (1024 * 1024)) + " MB";
}
BENCHMARK(BM_StorePlainFile)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

void BM_MergeLetterChunks(benchmark::State &state)
{
    const QString base = serverUrl();
    if (base.isEmpty()) {
        state.SkipWithError("no server");
        return;
    }
    QTemporaryDir dir;
    const QString url = base + QStringLiteral("/storage/v1/object/public/letters/big/index.chunks.json");
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!runInstall(LetterCollectionCatalogService::_storeChunkedLetters(url, dir.filePath("index.compact.json"), {}))) {
            state.SkipWithError("merge failed");
            return;
        }
        // The slowest run is kept, not a median, so the figure is the worst case seen.
        slowest = std::max(slowest, clock.nsecsElapsed() / 1e6);
    }
    figures()["merge_and_write_3_chunk_3mb_letters"] = std::to_string(qRound(slowest)) + " ms";
}
BENCHMARK(BM_MergeLetterChunks)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

} // namespace
