/*
 * Fetches files and answers over HTTP within limits of time and size. A request first waits for
 * the response head, following redirects itself and accepting only status 200; the body is then
 * handed on in chunks under a stall limit and a least rate. The chunks go either into memory or
 * into a part file that takes the destination's name after length and content checks have passed.
 * Failures travel as exceptions whose type tells the retry loop whether another attempt makes
 * sense. The time limits are one setting shared by all calls.
 */
#include "services/downloads/binary_download_client.h"

#include "platform/file_replacement.h"
#include "services/backend/backend_http.h"
#include "services/http/http_client.h"
#include "services/http/http_reply.h"
#include "services/http/reply_news.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_edge_http.h"
#include "utils/json.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QUrl>

#include <optional>

namespace lectorio {
namespace {

BinaryDownloadClient::TimeLimits g_limits;
constexpr int kMaxRedirects = 10;

QString statusText(int status, const QString &message)
{
    return message.isEmpty() ? QStringLiteral("HTTP %1").arg(status) : message;
}

// 0 stands for no status received yet; headArrived and awaitHead rely on it.
int statusOf(const QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}

// A reply can finish without a status, for instance when the connection fails. Without the first
// test awaitHead would wait out its limit for it.
bool headArrived(const QNetworkReply &reply) { return reply.isFinished() || statusOf(reply) != 0; }

// The reply stopped the answer at its bound (all of this client's replies are HttpReply).
void throwIfTooLarge(const QNetworkReply &reply)
{
    const auto *bounded = qobject_cast<const HttpReply *>(&reply);
    if (bounded && bounded->isTooLarge())
        throw DownloadTooLarge(bounded->maxBytes());
}

// The head by `due`, which `limit` set.
QCoro::Task<> awaitHead(QNetworkReply *reply, std::chrono::steady_clock::time_point due,
                        std::chrono::milliseconds limit)
{
    while (!headArrived(*reply)) {
        // Worked out anew on each pass, since news may be something other than the head. Waking up
        // early therefore does not extend the total wait.
        const std::chrono::milliseconds left = timeLeftUntil(due);
        if (left.count() <= 0) {
            reply->abort();
            // The message gives the whole limit, not what was left of it: 2500 ms reads as "2.5
            // s".
            throw NetworkFailure(QStringLiteral("no response within %1 s").arg(limit.count() / 1000.0));
        }
        co_await replyNewsWithin(reply, left);
    }
    // Comes before the status test, so that a reply stopped at its bound is reported as too large,
    // which download does not retry, and not as a network failure.
    throwIfTooLarge(*reply);
    // Finished without a status means that no server answered. A reply with a status such as 404
    // passes, and the caller judges it.
    if (statusOf(*reply) == 0) {
        const auto *answered = qobject_cast<const HttpReply *>(reply);
        if (answered && answered->isProxyFailure())
            throw ProxyFailure(reply->errorString());
        throw NetworkFailure(reply->errorString());
    }
}

// Reads and drops a refusal's message (the reply keeps no more than
// HttpReply::kRefusalBytes of it), so that a short one leaves its connection
// for reuse.
QCoro::Task<> drain(QNetworkReply *reply)
{
    // The caller already holds the refusal it will throw, or the status it will return; an error
    // while dropping the message must not take its place.
    try {
        co_await BinaryDownloadClient::boundedBody(reply, [](const QByteArray &) {});
    } catch (...) {
    }
}

// Other 3xx codes, such as 304, are not followed and end as refusals in openBounded.
bool isRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// Where a redirect leads, if it may be followed: never from https to anything less.
std::optional<QUrl> redirectTarget(const QNetworkReply &reply)
{
    const QByteArray location = reply.rawHeader("Location");
    if (location.isEmpty())
        return std::nullopt;
    // Location may be relative: "../b" on a reply for the path /x/y/c leads to /x/b.
    const QUrl target = reply.url().resolved(QUrl::fromEncoded(location));
    const QString scheme = target.scheme();
    if (!target.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) ||
        (reply.url().scheme() == QLatin1String("https") && scheme != QLatin1String("https")))
        return std::nullopt;
    return target;
}

// A refusal's status; through a proxy that forwards plain http, the proxy is
// named, as it may have refused in the server's place.
HttpStatusException refusal(const QNetworkReply &reply)
{
    const int status = statusOf(reply);
    const auto *answered = qobject_cast<const HttpReply *>(&reply);
    if (!answered || answered->forwardingProxy().isEmpty())
        return HttpStatusException(status);
    return HttpStatusException(status,
                               QStringLiteral("The proxy %1 or the server behind it refused the request (HTTP %2)")
                                   .arg(answered->forwardingProxy())
                                   .arg(status),
                               true);
}

// The time left before the next byte of a body is due: when what came would
// fall below the least rate, once the grace has passed.
std::chrono::milliseconds timeToNextByte(std::chrono::steady_clock::time_point start, qint64 received,
                                         const BinaryDownloadClient::TimeLimits &limits,
                                         std::chrono::milliseconds stall)
{
    // A least rate of zero or less turns the rate rule off and also keeps the division below from
    // dividing by zero.
    if (limits.leastBytesPerSecond <= 0)
        return stall;
    // The bytes received buy time. With a grace of 10 s and a least rate of 1000 bytes a second,
    // 5000 bytes move the due time to 15 s after the start.
    return timeLeftUntil(start + limits.grace +
                         std::chrono::milliseconds(received * 1000 / limits.leastBytesPerSecond));
}

QString tooSlow(const BinaryDownloadClient::TimeLimits &limits)
{
    return QStringLiteral("Download too slow: under %1 bytes a second").arg(limits.leastBytesPerSecond);
}

} // namespace

HttpStatusException::HttpStatusException(int status, const QString &message, bool byProxy)
    : std::runtime_error(statusText(status, message).toStdString()), _status(status), _byProxy(byProxy)
{
}

DownloadTooLarge::DownloadTooLarge(qint64 maxBytes)
    : DownloadTooLarge(QStringLiteral("Download too large: more than %1 bytes").arg(maxBytes))
{
}

DownloadTooLarge::DownloadTooLarge(const QString &message) : std::runtime_error(message.toStdString()) {}

DownloadTooLarge DownloadTooLarge::ofValues(qint64 maxValues)
{
    return DownloadTooLarge(QStringLiteral("Download too large: more than %1 values").arg(maxValues));
}

// Server errors from 500 up and network failures may pass on a second try; a 404 or an oversized
// download would not. The pointer must not be null, as rethrowing a null one is undefined.
bool isTransientFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const HttpStatusException &status) {
        return status.status() >= 500;
    } catch (const NetworkFailure &) {
        return true;
    } catch (...) {
        return false;
    }
}

void DeleteReplyLater::operator()(QNetworkReply *reply) const
{
    // Deletion waits for the event loop, so an unfinished transfer is stopped now. The reply may
    // be in the middle of emitting a signal, which is why it is not deleted directly.
    if (!reply->isFinished())
        reply->abort();
    reply->deleteLater();
}

HttpClient &BinaryDownloadClient::client()
{
    return SupabaseEdgeHttp::client();
}

BinaryDownloadClient::TimeLimits BinaryDownloadClient::timeLimits() { return g_limits; }

void BinaryDownloadClient::setTimeLimits(TimeLimits limits) { g_limits = limits; }

QCoro::Task<ReplyPtr> BinaryDownloadClient::openResponse(QString url)
{
    return openResponse(std::move(url), g_limits.responseHead);
}

QCoro::Task<ReplyPtr> BinaryDownloadClient::openResponse(QString url, std::chrono::milliseconds headLimit)
{
    return openBounded(std::move(url), headLimit, -1);
}

QCoro::Task<ReplyPtr> BinaryDownloadClient::openBounded(QString url, std::chrono::milliseconds headLimit,
                                                        qint64 maxBytes)
{
    // An address made from the backend's placeholder (or from no address) names no host to ask.
    if (!SupabaseConfig::isConfigured(QUrl(url)))
        throw BackendHttp::noServer();
    QUrl target(url);
    // One limit for the head, however many redirects lead to it.
    const auto headDue = std::chrono::steady_clock::now() + headLimit;
    ReplyPtr reply(client().send("GET", QNetworkRequest(target), {}, maxBytes));
    co_await awaitHead(reply.get(), headDue, headLimit);
    // hops counts the redirects already followed: the tenth is taken at hops 9, and an eleventh is
    // refused at hops 10.
    for (int hops = 0; isRedirect(statusOf(*reply)); ++hops) {
        const std::optional<QUrl> next = redirectTarget(*reply);
        if (!next || hops == kMaxRedirects) {
            // Built before draining, while the reply still stands as it was answered; the original
            // status is what the caller gets, whatever happens to the message.
            const HttpStatusException refused = refusal(*reply);
            co_await drain(reply.get());
            throw refused;
        }
        reply->abort();
        target = *next;
        reply.reset(client().send("GET", QNetworkRequest(target), {}, maxBytes));
        // headDue stays the same across hops, so a chain of slow redirects cannot add up to more
        // than one limit.
        co_await awaitHead(reply.get(), headDue, headLimit);
    }
    // Other success codes are refused too; a 206, for example, would carry just a part of the
    // file.
    if (statusOf(*reply) != 200) {
        const HttpStatusException refused = refusal(*reply);
        co_await drain(reply.get());
        throw refused;
    }
    co_return reply;
}

QCoro::Task<> BinaryDownloadClient::boundedBody(QNetworkReply *reply,
                                                std::function<void(const QByteArray &)> onChunk)
{
    return boundedBody(reply, std::move(onChunk), g_limits.stall);
}

QCoro::Task<> BinaryDownloadClient::boundedBody(QNetworkReply *reply, std::function<void(const QByteArray &)> onChunk,
                                                std::chrono::milliseconds stall)
{
    // A copy, so that a call to setTimeLimits while this body is arriving does not change the
    // rules halfway.
    const TimeLimits limits = g_limits;
    const auto start = std::chrono::steady_clock::now();
    qint64 received = 0;
    for (;;) {
        // Buffered bytes are taken before the end is looked at, because a finished reply can still
        // hold unread data. onChunk may throw to stop the download; the exception passes straight
        // through to the caller.
        if (reply->bytesAvailable() > 0) {
            const QByteArray chunk = reply->readAll();
            received += chunk.size();
            onChunk(chunk);
            continue;
        }
        if (reply->isFinished()) {
            // Tested ahead of the general error, which would otherwise present an exceeded bound
            // as a broken connection.
            throwIfTooLarge(*reply);
            if (reply->error() != QNetworkReply::NoError)
                throw DownloadCutOff(reply->errorString());
            co_return;
        }
        const std::chrono::milliseconds paced = timeToNextByte(start, received, limits, stall);
        if (paced.count() <= 0) {
            reply->abort();
            throw DownloadCutOff(tooSlow(limits));
        }
        // Waits for the nearer of the two limits. With a stall limit of 30 s and 8 s left by the
        // rate, silence ends the download after 8 s as too slow; with 40 s left it ends after 30 s
        // as stalled.
        co_await replyNewsWithin(reply, std::min(stall, paced));
        if (reply->bytesAvailable() == 0 && !reply->isFinished()) {
            reply->abort();
            throw DownloadCutOff(paced < stall ? tooSlow(limits) : QStringLiteral("Download stalled"));
        }
    }
}

QCoro::Task<QByteArray> BinaryDownloadClient::readBytes(QString url, std::function<void()> onActivity, qint64 maxBytes)
{
    ReplyPtr reply = co_await openBounded(url, g_limits.responseHead, maxBytes);
    // Refuses before any of the body is read. An unknown length is -1 and passes, so the chunks
    // are counted as well.
    if (expectedLength(*reply) > maxBytes)
        throw DownloadTooLarge(maxBytes);
    QList<QByteArray> chunks;
    qsizetype total = 0;
    // The lambda refers to locals of this coroutine, which live on in its frame while it is
    // suspended. A body of exactly maxBytes is accepted.
    co_await boundedBody(reply.get(), [&](const QByteArray &chunk) {
        total += chunk.size();
        if (total > maxBytes)
            throw DownloadTooLarge(maxBytes);
        chunks.push_back(chunk);
        if (onActivity)
            onActivity();
    });
    // A single chunk is returned without joining, which spares a copy. An empty body has no chunks
    // and gives an empty array.
    if (chunks.size() == 1)
        co_return chunks.front();
    QByteArray bytes;
    bytes.reserve(total);
    for (const QByteArray &chunk : chunks)
        bytes.append(chunk);
    co_return bytes;
}

QCoro::Task<QByteArray> BinaryDownloadClient::readJson(QString url, qint64 maxBytes)
{
    QByteArray bytes = co_await readBytes(std::move(url), {}, maxBytes);
    // A byte limit alone does not bound the cost of parsing: a short text like "[0,0,0]" turns
    // into a value for about every two characters. Counting here stops such an answer before a
    // caller parses it.
    if (json::countValues(bytes, kMaxAnswerValues) > kMaxAnswerValues)
        throw DownloadTooLarge::ofValues(kMaxAnswerValues);
    co_return bytes;
}

qint64 BinaryDownloadClient::expectedLength(const QNetworkReply &reply, std::optional<qint64> fallback)
{
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    // A length of 0 is treated like a missing one. The -1 then fails both the "> maxBytes" and the
    // "> 0" tests of the callers, so no length check applies.
    if (length.isValid() && length.toLongLong() > 0)
        return length.toLongLong();
    return fallback ? *fallback : -1;
}

// Redirects are not followed here; a 3xx status is returned as it is.
QCoro::Task<int> BinaryDownloadClient::headStatus(QString url)
{
    ReplyPtr reply(client().send("HEAD", QNetworkRequest(QUrl(url))));
    co_await awaitHead(reply.get(), std::chrono::steady_clock::now() + g_limits.responseHead, g_limits.responseHead);
    const int status = statusOf(*reply);
    co_await drain(reply.get());
    co_return status;
}

QCoro::Task<bool> BinaryDownloadClient::exists(QString url)
{
    try {
        const int status = co_await headStatus(std::move(url));
        // A redirect counts as existing, wherever it leads. False covers both a refusal and a
        // server that could not be reached, so it is no proof of absence.
        co_return status >= 200 && status <= 399;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<qint64> BinaryDownloadClient::download(QString url, QString destination, qint64 maxBytes, int retries,
                                                   DownloadCheck check, std::optional<std::chrono::milliseconds> silence)
{
    std::exception_ptr last;
    // retries counts the attempts after the first: 2 allows three in all, one straight after the
    // other. It must not be negative, or no attempt would set the exception rethrown at the end.
    for (int attempt = 0; attempt <= retries; ++attempt) {
        try {
            // The arguments are copied and not moved, because a later attempt needs them again.
            co_return co_await downloadOnce(url, destination, maxBytes, check, silence);
        } catch (const HttpStatusException &status) {
            // A status below 500 is the server's decision on this request, so it goes to the
            // caller at once.
            if (status.status() < 500)
                throw;
            last = std::current_exception();
        } catch (const DownloadTooLarge &) {
            throw;
        } catch (...) {
            // Everything else is tried again, including an incomplete body and a plain exception
            // from check.
            last = std::current_exception();
        }
    }
    std::rethrow_exception(last);
}

QCoro::Task<qint64> BinaryDownloadClient::downloadOnce(QString url, QString destination, qint64 maxBytes,
                                                       DownloadCheck check,
                                                       std::optional<std::chrono::milliseconds> silence)
{
    const TimeLimits limits = timeLimits();
    // silence, when given, replaces the head limit here and the stall limit below; the least rate
    // still applies.
    ReplyPtr reply = co_await openBounded(url, silence.value_or(limits.responseHead), maxBytes);
    // A length names the encoded body when the answer came compressed.
    const qint64 announced = reply->hasRawHeader("Content-Encoding") ? -1 : expectedLength(*reply);
    if (announced > maxBytes)
        throw DownloadTooLarge(maxBytes);
    const QString partPath = destination + QStringLiteral(".part");
    if (!QDir().mkpath(QFileInfo(destination).absolutePath()))
        throw NetworkFailure(QStringLiteral("cannot create the folder of ") + destination);
    // Removed unless it takes the destination's name.
    FileReplacement part(destination, partPath);
    if (!part.isOpen())
        throw NetworkFailure(QStringLiteral("cannot write ") + partPath + QStringLiteral(": ") + part.errorString());
    qint64 written = 0;
    co_await boundedBody(
        reply.get(),
        [&](const QByteArray &chunk) {
            // Tested before writing, so the part file does not grow past maxBytes even when no
            // length was announced.
            if (written + chunk.size() > maxBytes)
                throw DownloadTooLarge(maxBytes);
            if (!part.write(chunk))
                throw NetworkFailure(QStringLiteral("cannot write ") + partPath + QStringLiteral(": ") +
                                     part.errorString());
            written += chunk.size();
        },
        silence.value_or(limits.stall));
    // Ends the writing before the file is judged, since check is given its path and may read it.
    if (!part.finish())
        throw NetworkFailure(QStringLiteral("cannot write ") + partPath);
    // Catches a body that ended early without a network error: 900 bytes of an announced 1000
    // throw. With no usable length the test is skipped.
    if (announced > 0 && written != announced)
        throw DownloadCutOff(QStringLiteral("Download incomplete: %1 of %2 bytes").arg(written).arg(announced));
    // A check rejects the file by throwing. commit is then not reached, and a file already at the
    // destination stays as it was.
    if (check)
        check(*reply, partPath);
    if (!part.commit())
        throw NetworkFailure(QStringLiteral("cannot replace ") + destination + QStringLiteral(": ") +
                             part.errorString());
    co_return written;
}

} // namespace lectorio
