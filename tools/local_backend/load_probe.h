#pragma once

// Drives a local backend on 127.0.0.1 the way a crowd of clients would, for
// its load check and benchmark: many clients signing in and reading at once,
// or many connections that trickle one byte at a time. Runs an event loop
// until done; nothing but 127.0.0.1 is ever contacted.

#include <QByteArray>
#include <QString>

#include <functional>

namespace lectorio::local {

// What came back for one raw request: status 0 when no answer did.
struct RawAnswer {
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// A request with the key, a bearer when not empty and a JSON body when not empty.
[[nodiscard]] QByteArray rawRequest(const QByteArray &method, const QByteArray &target, const QString &key,
                                    const QByteArray &bearer = {}, const QByteArray &body = {});

// Sends the bytes as they are on a connection of their own, from
// `fromAddress` when given (another loopback address, 127.0.0.2 and on);
// `done` gets the answer once the server closes it (or after 20 s).
void sendRawAsync(quint16 port, const QByteArray &request, std::function<void(const RawAnswer &)> done,
                  const QString &fromAddress = {});
// As sendRawAsync, running an event loop until the answer is in.
[[nodiscard]] RawAnswer sendRaw(quint16 port, const QByteArray &request, const QString &fromAddress = {});

struct SignInLoadFigures {
    int clients = 0;
    int requests = 0;
    int failed = 0;
    double seconds = 0;
    double slowestMs = 0;
};

// Each client signs up once, then signs in and reads a table, again and again
// until `durationMs` has passed (at least once); every answer but a 200 counts as failed.
[[nodiscard]] SignInLoadFigures runSignInLoad(quint16 port, const QString &publishableKey, int clients, int durationMs);

struct SlowConnectionFigures {
    int opened = 0;
    // Closed by the server while still sending, and when the last of them was.
    int closed = 0;
    double lastClosedAfterSeconds = 0;
};

// Opens `connections` that each send one byte of a request head every
// `byteIntervalMs`, never finishing it, and waits up to `waitMs` for the
// server to close them.
[[nodiscard]] SlowConnectionFigures runSlowConnections(quint16 port, int connections, int byteIntervalMs, int waitMs);

struct SilentClientFigures {
    int opened = 0;
    // This process's largest resident memory while they were open, in kilobytes.
    qint64 peakKilobytes = 0;
};

// Opens `clients` connections that each send `request` and then never read
// their answers, keeps them open for `holdMs` and closes them.
[[nodiscard]] SilentClientFigures runSilentClients(quint16 port, const QByteArray &request, int clients, int holdMs);

// The status a read of a table without sign-in answers (401 from a live
// server), 0 when none comes.
[[nodiscard]] int probeStatus(quint16 port, const QString &publishableKey);

// This process's resident memory in kilobytes (0 where unknown).
[[nodiscard]] qint64 residentKilobytes();

} // namespace lectorio::local
