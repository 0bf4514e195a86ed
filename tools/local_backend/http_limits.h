#pragma once

// What one connection, and all of them together, may cost the server.

#include <QtGlobal>

#include <algorithm>
#include <optional>

namespace lectorio::local {

struct HttpLimits {
    qsizetype maxHeadBytes = 64 * 1024;
    qsizetype maxBodyBytes = 32 * 1024 * 1024;
    // The whole request has to arrive within this time, however slowly it trickles.
    int requestTimeoutMs = 30000;
    // When all are taken, the one that has waited longest for a whole head
    // makes way for a newcomer; with none such, the oldest not yet answered
    // (a body still to come, an answer waiting for room or for its handler's
    // work); with none of those either, the newcomer is answered 503.
    int maxConnections = 1024;
    // All request bodies being received at once, counted as they come; a
    // request whose body would pass it is answered 503.
    qint64 bodyBudgetBytes = 256LL * 1024 * 1024;
    // Answer bytes a connection may have queued for its client at once; the
    // rest follows as the client reads. A client that takes less than this
    // within requestTimeoutMs is let go.
    qint64 outputWindowBytes = 256 * 1024;
    // All answers not yet taken by their clients, so silent clients cannot
    // fill the memory: a large answer to a GET that does not fit waits its
    // turn (within requestTimeoutMs), any other is replaced by a 503.
    qint64 answerBudgetBytes = 64LL * 1024 * 1024;
    // What one client's unread answers may hold together (a client without
    // an account: each connection), so no one client fills the budget.
    qint64 answerShareBytes = 32LL * 1024 * 1024;
    // The part of the budget only answers no larger than the output window
    // may use: sign-ins and row reads fit while large answers wait.
    qint64 smallAnswerReserveBytes = 8LL * 1024 * 1024;
    // Once its head is in, a body has to come at this rate on average (after
    // transferGraceMs), or it is answered 408.
    qint64 minBodyBytesPerSecond = 1024 * 1024;
    // While a large answer waits for room, the reader of another that has
    // taken less than this on average since its answer began (after
    // transferGraceMs) is let go to make room.
    qint64 minReadBytesPerSecond = 4 * 1024 * 1024;
    // How long a transfer may take to get going before its rate counts.
    int transferGraceMs = 2000;
};

// How long until a transfer that has moved `bytes` in `elapsedMs` falls below
// `bytesPerSecond` on average, counted after `graceMs`: 0 once it has,
// nothing without a rate.
[[nodiscard]] inline std::optional<qint64> msUntilBelowRate(qint64 bytes, qint64 elapsedMs, qint64 bytesPerSecond,
                                                            int graceMs)
{
    if (bytesPerSecond <= 0)
        return std::nullopt;
    return std::max<qint64>(0, graceMs + bytes * 1000 / bytesPerSecond + 1 - elapsedMs);
}

} // namespace lectorio::local
