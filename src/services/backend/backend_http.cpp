/*
 * Builds, sends and reads requests to the backend, and turns failures into BackendError. A caller
 * makes an address with endpoint and a request with request, then awaits send, which starts the
 * reply and lets readBody collect it under one overall deadline. Transport failures throw from
 * send, while HTTP error statuses come back as a BackendResponse that ensureOk turns into an
 * exception. The reply belongs to the network client and can vanish during an await, so it is held
 * through QPointer.
 */
#include "services/backend/backend_http.h"

#include "services/backend/backend_error.h"
#include "services/http/http_client.h"
#include "services/http/http_reply.h"
#include "services/http/reply_news.h"
#include "services/session/supabase_config.h"

#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>

#include <chrono>

namespace lectorio {
namespace {

// The server's own words for a failure, from the fields the backend uses.
QString serverMessage(const BackendResponse &response)
{
    // The first non-empty field in this order wins: {"msg": "", "message": "Bad code"} gives "Bad
    // code". A body that is not JSON falls through to the general texts below.
    try {
        const Json body = json::parse(response.body);
        if (body.is_object()) {
            for (const char *key : {"error_description", "msg", "message", "error"}) {
                if (auto text = json::optionalString(body, key); text && !text->isEmpty())
                    return *text;
            }
        }
    } catch (const JsonError &) {
    }
    // Without the backend's own words the answer is most likely the proxy's.
    if (!response.proxy.isEmpty())
        return QStringLiteral("The proxy %1 refused the request (HTTP %2)").arg(response.proxy).arg(response.status);
    return QStringLiteral("Request failed with status %1").arg(response.status);
}

// A proxy forwarded the request and the answer carries none of the backend's words.
bool answeredByProxy(const BackendResponse &response)
{
    if (response.proxy.isEmpty())
        return false;
    try {
        const Json body = json::parse(response.body);
        // An object or array counts as the backend's answer even if it holds no known message
        // field; a bare JSON string or number counts as the proxy's.
        return !body.is_object() && !body.is_array();
    } catch (const JsonError &) {
    }
    return true;
}

QString serverCode(const BackendResponse &response)
{
    try {
        const Json body = json::parse(response.body);
        if (body.is_object()) {
            // Only a text is taken, so {"code": 400, "error_code": "weak_password"} gives
            // "weak_password".
            if (auto it = body.find("code"); it != body.end() && it->is_string())
                return json::toQString(*it);
            if (auto it = body.find("error_code"); it != body.end() && it->is_string())
                return json::toQString(*it);
        }
    } catch (const JsonError &) {
    }
    return {};
}

// Reports a request that got no answer. Kept out of the coroutine: g++ 12
// mishandles temporaries of conditional expressions inside one.
BackendError noAnswer(const QByteArray &method, const QUrl &url, const HttpReply &reply)
{
    // Qt reports an expired transfer timeout as OperationCanceledError, so that error counts as a
    // time limit too.
    const bool timedOut =
        reply.error() == QNetworkReply::OperationCanceledError || reply.error() == QNetworkReply::TimeoutError;
    qWarning().noquote() << "[Backend]" << method << BackendHttp::loggable(url) << "failed:"
                         << (timedOut ? QStringLiteral("time limit reached")
                                      : QStringLiteral("network error %1").arg(int(reply.error())));
    // Tested before the time limit, so a proxy that failed by timing out is still reported with
    // the proxy code.
    if (reply.isProxyFailure())
        return BackendError(0, reply.errorString(), BackendError::kProxyCode);
    return timedOut ? BackendError(0, QStringLiteral("The backend did not answer in time"), QStringLiteral("timeout"))
                    : BackendError(0, QStringLiteral("The backend could not be reached"), QStringLiteral("network"));
}

// Reports a request whose network client went before the answer came.
BackendError clientGone(const QByteArray &method, const QUrl &url)
{
    qWarning().noquote() << "[Backend]" << method << BackendHttp::loggable(url) << "failed: the network client closed";
    return BackendError(0, QStringLiteral("The backend could not be reached"), QStringLiteral("network"));
}

// Reports a request whose whole answer did not come by its deadline.
BackendError lateAnswer(const QByteArray &method, const QUrl &url, std::chrono::milliseconds deadline)
{
    qWarning().noquote() << "[Backend]" << method << BackendHttp::loggable(url)
                         << QStringLiteral("failed: no whole answer within %1 s").arg(deadline.count() / 1000.0);
    return BackendError(0, QStringLiteral("The backend did not answer in time"), QStringLiteral("timeout"));
}

// whole says only that the reply finished, possibly with a network error; send still has to look
// at error().
enum class BodyEnd { whole, tooLarge, late, clientGone };

// Reads the body into `body` as it arrives, until the reply ends, finds it
// too large (at its head, or as it passed the reply's bound), goes with the
// network client that made it, or `due` comes first (the reply is aborted then).
QCoro::Task<BodyEnd> readBody(QPointer<HttpReply> reply, std::chrono::steady_clock::time_point due, QByteArray &body)
{
    for (;;) {
        if (!reply)
            co_return BodyEnd::clientGone;
        // Read before the tests below, so bytes that arrived together with the end of the reply
        // are not lost.
        body += reply->readAll();
        // Comes before isFinished, since a reply stopped for its size may be finished as well and
        // would pass for whole.
        if (reply->isTooLarge())
            co_return BodyEnd::tooLarge;
        if (reply->isFinished())
            co_return BodyEnd::whole;
        // Worked out anew on each pass, so arriving data does not extend the deadline: with 60 s
        // in all and news after 20 s, the next wait is at most 40 s.
        const std::chrono::milliseconds left = timeLeftUntil(due);
        if (left.count() <= 0) {
            reply->abort();
            co_return BodyEnd::late;
        }
        // Either news or the end of the wait leads to another pass, which finds out what happened,
        // including a reply deleted meanwhile.
        co_await replyNewsWithin(reply, left);
    }
}

} // namespace

QByteArray BackendResponse::header(const QByteArray &name) const
{
    // Names compare without regard to case, and the first match wins; a missing header gives an
    // empty array.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

Json BackendResponse::json() const
{
    if (body.trimmed().isEmpty())
        return nullptr;
    // Counted before parsing, so an oversized answer never costs the memory of its parsed form.
    // Exactly maxValues values still pass.
    if (json::countValues(body, maxValues) > maxValues)
        throw BackendError(0, QStringLiteral("The backend's answer held more values than this program reads"),
                           QStringLiteral("too_large"));
    try {
        return json::parse(body);
    } catch (const JsonError &error) {
        // Keeps the HTTP status, so this error can carry 200 when a successful answer has an
        // unreadable body.
        throw BackendError(status, QStringLiteral("The backend's answer is not JSON: %1").arg(QString::fromUtf8(error.what())));
    }
}

std::optional<Json> BackendResponse::jsonOrNone() const
{
    try {
        return json();
    } catch (const BackendError &) {
        return std::nullopt;
    }
}

BackendHttp::BackendHttp(HttpClient &network, BackendConfig config)
    : _network(&network), _config(std::move(config))
{
}

bool BackendHttp::hasServer() const { return SupabaseConfig::isConfigured(_config.url); }

BackendError BackendHttp::noServer()
{
    return BackendError(0, SupabaseConfig::noServerNotice(), QStringLiteral("no_server"));
}

QUrl BackendHttp::endpoint(const QString &path, const QString &query) const
{
    QUrl url = _config.url;
    // Kept percent-encoded because the strict setPath below expects encoded text. Trailing slashes
    // go because `path` brings its own: base "/api/" and "/rest/v1/rpc/f" give
    // "/api/rest/v1/rpc/f".
    QString base = url.path(QUrl::FullyEncoded);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + path, QUrl::StrictMode);
    // A null string removes the query altogether, while an empty one that is not null would leave
    // a bare "?".
    url.setQuery(query.isEmpty() ? QString() : query, QUrl::StrictMode);
    return url;
}

QNetworkRequest BackendHttp::request(const QUrl &url, const QString &bearer, const HttpHeaders &extra) const
{
    QNetworkRequest request(url);
    request.setRawHeader("apikey", _config.publishableKey.toUtf8());
    const QString token = bearer.isEmpty() ? _config.publishableKey : bearer;
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    // Set last, so an extra header replaces one of the same name set above.
    for (const auto &[name, value] : extra)
        request.setRawHeader(name, value);
    // Limits silence between bytes only; an answer that trickles in is stopped by the deadline in
    // send.
    request.setTransferTimeout(int(_config.requestTimeout.count()));
    return request;
}

HttpReply *BackendHttp::start(const QByteArray &method, const QNetworkRequest &request, const QByteArray &body,
                              qint64 maxBytes) const
{
    return _network->send(method, request, body, maxBytes);
}

QCoro::Task<BackendResponse> BackendHttp::send(QByteArray method, QNetworkRequest request, QByteArray body) const
{
    if (!hasServer())
        throw noServer();
    const QUrl url = request.url();
    const std::chrono::milliseconds deadline = _config.requestDeadline;
    // Read before the answer is awaited: the client may be gone by the time it comes.
    const qint64 maxValues = _config.maxAnswerValues;
    // The steady clock keeps the deadline right when the system time is changed.
    const auto due = std::chrono::steady_clock::now() + deadline;
    // The client owns its replies and takes them when it goes.
    const QPointer<HttpReply> reply = start(method, request, body, kMaxAnswerBytes);
    // Releases the reply on every way out, exceptions included. The pointer is tested because the
    // client may have deleted the reply already.
    const auto releaseReply = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });
    QByteArray answer;
    const BodyEnd end = co_await readBody(reply, due, answer);
    // Has to come before any use of `reply` below, which is null in this case.
    if (end == BodyEnd::clientGone)
        throw clientGone(method, url);
    if (end == BodyEnd::late)
        throw lateAnswer(method, url, deadline);
    if (end == BodyEnd::tooLarge) {
        qWarning().noquote() << "[Backend]" << method << loggable(url) << "answer past" << kMaxAnswerBytes << "bytes";
        throw BackendError(0, QStringLiteral("The backend's answer was larger than this program reads"),
                           QStringLiteral("too_large"));
    }
    BackendResponse response;
    // A missing status converts to 0, which the check below treats as no answer.
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.body = std::move(answer);
    response.headers = reply->rawHeaderPairs();
    response.proxy = reply->forwardingProxy();
    response.maxValues = maxValues;
    // HTTP statuses are answers; any error ended the answer before its end, whatever head came first.
    if (response.status == 0 || reply->error() != QNetworkReply::NoError)
        throw noAnswer(method, url, *reply);
    // Only logged, not thrown: BackendClient::sendAuthorized needs to see a 401 as a response to
    // refresh and retry.
    if (response.status >= 400)
        qWarning().noquote() << "[Backend]" << method << loggable(url) << "->" << response.status;
    co_return response;
}

HttpHeaders BackendHttp::jsonHeaders() { return {qMakePair(QByteArray("Content-Type"), QByteArray("application/json"))}; }

BackendError BackendHttp::errorFrom(const BackendResponse &response)
{
    // A proxied refusal with an HTML body gets kProxyCode; one with a JSON object keeps the code
    // found in it.
    return BackendError(response.status, serverMessage(response),
                        answeredByProxy(response) ? BackendError::kProxyCode : serverCode(response));
}

void BackendHttp::ensureOk(const BackendResponse &response)
{
    if (response.status >= 400)
        throw errorFrom(response);
}

QString BackendHttp::loggable(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment).toString();
}

} // namespace lectorio
