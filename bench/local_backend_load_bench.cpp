// The local backend under load, on 127.0.0.1: 200 clients signing in and
// reading for 30 s, then 1,000 connections that send one byte a second
// against the 30 s request limit, then 100 clients that never read their
// answers. Each runs once; the figures follow the
// table as "<name>: <value> <unit>" lines.

#include "bench_figures.h"
#include "load_probe.h"
#include "local_backend.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>

using namespace lectorio::local;

namespace {

using lectorio::bench::fullOrSmoke;

// In each pair the first value is the full load and the second a much smaller one for a smoke run.
const int kClients = fullOrSmoke(200, 20);
const int kLoadMs = fullOrSmoke(30000, 1000);
const int kSlowConnections = fullOrSmoke(1000, 50);
// The full value is read from a default HttpLimits, so it follows the backend's own default
// instead of repeating it.
const int kSlowRequestTimeoutMs = fullOrSmoke(HttpLimits{}.requestTimeoutMs, 1000);
const int kSilentClients = fullOrSmoke(100, 10);
// 31,457,280 bytes in both modes. With 100 clients that makes about 3 GB of answers asked for, far
// more than a bounded server should hold at once.
constexpr qsizetype kSilentFileBytes = 30 * 1024 * 1024;
const int kSilentHoldMs = fullOrSmoke(5000, 500);

// A static inside a function is made on the first call, so the list is ready whenever another
// static object asks for it.
QStringList &figureLines()
{
    static QStringList lines;
    return lines;
}

void figure(const QString &line) { figureLines().append(line); }

// Lifts the soft limit on open files to the hard limit, because each connection takes a
// descriptor. The change lasts for the whole process; if either call fails, the run goes on with
// the limit it had.
void raiseFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Registers the schema before the server starts. On failure the benchmark is marked as skipped,
// and the callers return at once on false.
bool started(LocalBackend &backend, benchmark::State &state)
{
    registerDefaultSchema(backend);
    if (backend.start())
        return true;
    state.SkipWithError("local backend did not start");
    return false;
}

void BM_SignInLoad(benchmark::State &state)
{
    for (auto _ : state) {
        // Each pass has a backend of its own, which lives until the pass ends, so the status probe
        // below still reaches the server that took the load.
        LocalBackend backend;
        if (!started(backend, state))
            return;
        // Memory is read right before and right after the load, with the backend alive both times,
        // so the ratio shows what the load left behind.
        const qint64 before = residentKilobytes();
        const SignInLoadFigures figures = runSignInLoad(backend.port(), backend.options().publishableKey, kClients, kLoadMs);
        const qint64 after = residentKilobytes();
        const int answerAfter = probeStatus(backend.port(), backend.options().publishableKey);
        state.counters["requests"] = figures.requests;
        state.counters["failed"] = figures.failed;
        figure(QStringLiteral("sign-in load requests: %1 requests").arg(figures.requests));
        figure(QStringLiteral("sign-in load failed requests: %1 requests").arg(figures.failed));
        // Divided by the measured seconds, not the planned ones: 6,000 requests in 30 s give 200.0
        // requests/s.
        figure(QStringLiteral("sign-in load throughput: %1 requests/s").arg(figures.requests / figures.seconds, 0, 'f', 1));
        figure(QStringLiteral("sign-in load slowest answer: %1 ms").arg(figures.slowestMs, 0, 'f', 0));
        figure(QStringLiteral("sign-in load memory before: %1 kB").arg(before));
        figure(QStringLiteral("sign-in load memory after: %1 kB").arg(after));
        // A reading of 0 before the load gives a ratio of 0 instead of a division by zero. From
        // 50,000 to 60,000 kB the ratio is 1.20.
        figure(QStringLiteral("sign-in load memory ratio: %1 x").arg(before > 0 ? double(after) / double(before) : 0, 0, 'f', 2));
        figure(QStringLiteral("sign-in load status after: %1 status").arg(answerAfter));
    }
}
BENCHMARK(BM_SignInLoad)->Iterations(lectorio::bench::runs(1))->Unit(benchmark::kSecond);

void BM_SlowConnections(benchmark::State &state)
{
    raiseFileLimit();
    for (auto _ : state) {
        LocalBackendOptions options;
        // The limit is set in the options first, since the backend takes them when it is
        // constructed.
        options.limits.requestTimeoutMs = kSlowRequestTimeoutMs;
        LocalBackend backend(options);
        if (!started(backend, state))
            return;
        const int limitMs = backend.options().limits.requestTimeoutMs;
        // The probe waits longer than the limit, to leave the server time to close the
        // connections: 30,000 + 15,000 = 45,000 ms in a full run, 1,000 + 3,000 = 4,000 ms in a
        // smoke run.
        const SlowConnectionFigures figures = runSlowConnections(backend.port(), kSlowConnections, 1000, limitMs + fullOrSmoke(15000, 3000));
        state.counters["closed"] = figures.closed;
        figure(QStringLiteral("slow connections opened: %1 connections").arg(figures.opened));
        figure(QStringLiteral("slow connections closed by the server: %1 connections").arg(figures.closed));
        figure(QStringLiteral("slow connections last closed after: %1 s").arg(figures.lastClosedAfterSeconds, 0, 'f', 1));
        figure(QStringLiteral("slow connections status after: %1 status")
                   .arg(probeStatus(backend.port(), backend.options().publishableKey)));
    }
}
BENCHMARK(BM_SlowConnections)->Iterations(lectorio::bench::runs(1))->Unit(benchmark::kSecond);

// 100 clients that each ask for a 30 MB public file and never read the
// answer: the server holds only a bounded share of those answers.
void BM_SilentClients(benchmark::State &state)
{
    raiseFileLimit();
    for (auto _ : state) {
        LocalBackend backend;
        if (!started(backend, state))
            return;
        backend.putObject(QStringLiteral("bibles"), QStringLiteral("silent/large.bin"), QByteArray(kSilentFileBytes, 'x'),
                          QStringLiteral("application/octet-stream"));
        // Read after the file is stored, so that storing it does not count as growth caused by the
        // clients.
        const qint64 before = residentKilobytes();
        // The path ends in the bucket and object name used above; they have to change together.
        const QByteArray request = rawRequest("GET", "/storage/v1/object/public/bibles/silent/large.bin", QString());
        const SilentClientFigures figures = runSilentClients(backend.port(), request, kSilentClients, kSilentHoldMs);
        figure(QStringLiteral("silent clients held open: %1 connections").arg(figures.opened));
        figure(QStringLiteral("silent clients memory before: %1 kB").arg(before));
        // Kilobytes become megabytes: 204,800 kB is shown as 200.0 MB.
        figure(QStringLiteral("silent clients peak memory: %1 MB").arg(double(figures.peakKilobytes) / 1024.0, 0, 'f', 1));
        figure(QStringLiteral("silent clients status after: %1 status")
                   .arg(probeStatus(backend.port(), backend.options().publishableKey)));
    }
}
BENCHMARK(BM_SilentClients)->Iterations(lectorio::bench::runs(1))->Unit(benchmark::kSecond);

// Printed after the table, which the shared main writes.
const struct FigurePrinter {
    // The list is made first, so that it is still there when this prints.
    FigurePrinter() { (void)figureLines(); }
    // Runs while static objects are destroyed, after main has ended. With no figures recorded it
    // prints nothing.
    ~FigurePrinter()
    {
        for (const QString &line : figureLines())
            std::printf("%s\n", qPrintable(line));
    }
} printer;

} // namespace
