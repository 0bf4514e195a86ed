#pragma once

// The one download path of the program: pooled tasks, file downloads through
// a ".part" file with a retry, whole-body reads, and a reachability probe,
// all over the process's HTTP client.

#include "services/backend/backend_config.h"
#include "services/downloads/download_caps.h"
#include "utils/async.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace lectorio {

class HttpClient;

// A final status other than 200. Its text is "HTTP " and the code unless the
// thrower gives a message of its own.
class HttpStatusException : public std::runtime_error {
public:
    explicit HttpStatusException(int status, const QString &message = {}, bool byProxy = false);
    [[nodiscard]] int status() const { return _status; }
    // The answer came from a proxy that forwarded the request and may have refused it itself.
    [[nodiscard]] bool byProxy() const { return _byProxy; }

private:
    int _status;
    bool _byProxy;
};

// A connection, transport or time-limit failure: it may pass on a retry.
class NetworkFailure : public std::runtime_error {
public:
    explicit NetworkFailure(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// A proxy on the way refused, asked for credentials or could not be reached.
class ProxyFailure : public NetworkFailure {
public:
    using NetworkFailure::NetworkFailure;
};

// An answer that began and broke off (stalled, fell too slow, or ended short).
class DownloadCutOff : public NetworkFailure {
public:
    using NetworkFailure::NetworkFailure;
};

// A body larger than its kind may be; a retry would get the same.
class DownloadTooLarge : public std::runtime_error {
public:
    explicit DownloadTooLarge(qint64 maxBytes);
    // A JSON body of more than maxValues values.
    [[nodiscard]] static DownloadTooLarge ofValues(qint64 maxValues);

private:
    explicit DownloadTooLarge(const QString &message);
};

// True for failures that may pass (network, time limits, status 500 and
// above); false for answers that will not change (status below 500, bad data).
[[nodiscard]] bool isTransientFailure(std::exception_ptr error);

struct DeleteReplyLater {
    void operator()(QNetworkReply *reply) const;
};
using ReplyPtr = std::unique_ptr<QNetworkReply, DeleteReplyLater>;

class BinaryDownloadClient final {
public:
    // The head of an answer, redirects included, comes within responseHead;
    // its body never falls silent for stall, and after grace keeps an average
    // of leastBytesPerSecond: a body of N bytes has grace + N / that rate.
    struct TimeLimits {
        std::chrono::milliseconds responseHead{60'000};
        std::chrono::milliseconds stall{60'000};
        std::chrono::milliseconds grace{60'000};
        qint64 leastBytesPerSecond = 16 * 1024;
    };

    [[nodiscard]] static HttpClient &client();
    [[nodiscard]] static TimeLimits timeLimits();
    // Tests shorten the limits; the program keeps the defaults.
    static void setTimeLimits(TimeLimits limits);

    // Runs the tasks at most `concurrency` at a time, each worker taking the
    // next task in list order; results come back in task order. The first
    // failure fails the whole run once every worker has stopped. A task must
    // not be a capturing lambda coroutine: let it call a coroutine function.
    template <typename T>
    static QCoro::Task<QList<T>> runPooled(QList<std::function<QCoro::Task<T>()>> tasks, int concurrency = 6);

    // Throws when a complete answer is not one to keep (its type, its first bytes).
    using DownloadCheck = std::function<void(const QNetworkReply &reply, const QString &partPath)>;

    // Downloads to destination through destination + ".part"; retries a
    // failure other than a status below 500 or a body too large. A body
    // shorter than its announced length, one announced or growing past
    // maxBytes (stopped there, DownloadTooLarge), or one `check` refuses, is
    // not kept. Gives the bytes written. A `silence` limit replaces both time
    // limits for this download.
    static QCoro::Task<qint64> download(QString url, QString destination, qint64 maxBytes, int retries = 1,
                                        DownloadCheck check = {},
                                        std::optional<std::chrono::milliseconds> silence = std::nullopt);

    // A GET whose status is 200, body not yet read; any other status drains
    // its message and throws HttpStatusException (naming a proxy that
    // forwarded plain http). Redirects are followed, up to 10 and never from
    // https to plain http; one that may not be is the answer.
    static QCoro::Task<ReplyPtr> openResponse(QString url);
    // As above, with its own limit to the response head.
    static QCoro::Task<ReplyPtr> openResponse(QString url, std::chrono::milliseconds headLimit);

    // Reads the body chunk by chunk; fails with "Download stalled" when no
    // data arrives within the stall limit, "Download too slow" when it falls
    // below the least rate, with DownloadTooLarge when the reply found it
    // past its bound.
    static QCoro::Task<> boundedBody(QNetworkReply *reply, std::function<void(const QByteArray &)> onChunk);
    // As above, with its own stall limit.
    static QCoro::Task<> boundedBody(QNetworkReply *reply, std::function<void(const QByteArray &)> onChunk,
                                     std::chrono::milliseconds stall);

    // The whole body; a body growing past maxBytes is dropped with a failure
    // that says so.
    static QCoro::Task<QByteArray> readBytes(QString url, std::function<void()> onActivity = {},
                                             qint64 maxBytes = kJsonContentCap);
    // The whole body of a JSON document, held as a backend answer is: past
    // maxBytes, or past kMaxAnswerValues values, it fails with DownloadTooLarge
    // before anything parses it, since a parse takes memory by its values.
    static QCoro::Task<QByteArray> readJson(QString url, qint64 maxBytes = kJsonContentCap);

    [[nodiscard]] static qint64 expectedLength(const QNetworkReply &reply,
                                               std::optional<qint64> fallback = std::nullopt);

    // HEAD: true for a status from 200 to 399; never throws.
    static QCoro::Task<bool> exists(QString url);
    // HEAD without following redirects: the status; throws a NetworkFailure
    // when no answer comes.
    static QCoro::Task<int> headStatus(QString url);

private:
    // openResponse with the bound past which an answer fails at its head (-1: none).
    static QCoro::Task<ReplyPtr> openBounded(QString url, std::chrono::milliseconds headLimit, qint64 maxBytes);
    static QCoro::Task<qint64> downloadOnce(QString url, QString destination, qint64 maxBytes, DownloadCheck check,
                                            std::optional<std::chrono::milliseconds> silence);
};

namespace detail {

template <typename T> struct PoolState {
    QList<std::function<QCoro::Task<T>()>> tasks;
    QList<std::optional<T>> results;
    qsizetype next = 0;
    int running = 0;
    std::exception_ptr error;
    Signal allDone;
};

template <typename T> Detached poolWorker(std::shared_ptr<PoolState<T>> state)
{
    while (state->next < state->tasks.size()) {
        const qsizetype index = state->next++;
        try {
            state->results[index].emplace(co_await state->tasks[index]());
        } catch (...) {
            if (!state->error)
                state->error = std::current_exception();
            break;
        }
    }
    if (--state->running == 0)
        state->allDone.fire();
}

} // namespace detail

template <typename T>
QCoro::Task<QList<T>> BinaryDownloadClient::runPooled(QList<std::function<QCoro::Task<T>()>> tasks,
                                                      int concurrency)
{
    QList<T> out;
    if (tasks.isEmpty())
        co_return out;
    auto state = std::make_shared<detail::PoolState<T>>();
    state->tasks = std::move(tasks);
    state->results.resize(state->tasks.size());
    const int workers = int(std::min<qsizetype>(std::max(concurrency, 1), state->tasks.size()));
    state->running = workers;
    for (int i = 0; i < workers; ++i)
        detail::poolWorker(state);
    if (state->running > 0)
        co_await qCoro(&state->allDone, &detail::Signal::fired);
    if (state->error)
        std::rethrow_exception(state->error);
    out.reserve(state->results.size());
    for (auto &result : state->results)
        out.push_back(std::move(*result));
    co_return out;
}

} // namespace lectorio
