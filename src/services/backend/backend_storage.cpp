/*
 * Reads, writes, deletes and addresses bucket objects through the backend's REST endpoints under
 * /storage/v1. Each call builds its URL with objectPath, so bucket and path are encoded the same
 * way throughout. The requests go out through BackendClient::sendAuthorized, and
 * BackendHttp::ensureOk checks the answer before any of it is used. publicUrl only builds an
 * address, while createSignedUrl asks the server for one and completes it.
 */
#include "services/backend/backend_storage.h"

#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "utils/uri_encoding.h"

namespace lectorio {
namespace {

// Built outside the coroutines: g++ 12 rejects string literals in braced lists inside them.
QByteArray signBody(int expiresInSeconds) { return json::dumpUtf8(Json{{"expiresIn", expiresInSeconds}}); }

HttpHeaders uploadHeaders(const QString &contentType, bool upsert, const QString &cacheSeconds)
{
    HttpHeaders headers{qMakePair(QByteArray("Content-Type"), contentType.toUtf8()),
                        qMakePair(QByteArray("x-upsert"), QByteArray(upsert ? "true" : "false"))};
    // An empty `cacheSeconds` leaves the header out; "3600" gives "max-age=3600".
    if (!cacheSeconds.isEmpty())
        headers.append(qMakePair(QByteArray("cache-control"), "max-age=" + cacheSeconds.toUtf8()));
    return headers;
}

// The answer's "/object/sign/...?token=..." as an address under /storage/v1.
QUrl signedAddress(const BackendHttp &http, const QString &signedPath)
{
    // Path and query are split at the first '?' because endpoint takes them separately:
    // "/object/sign/b/a.png?token=x" gives the path "/storage/v1/object/sign/b/a.png" and the
    // query "token=x". Without a '?' the query stays empty.
    const qsizetype question = signedPath.indexOf(QLatin1Char('?'));
    const QString pathPart = question < 0 ? signedPath : signedPath.left(question);
    const QString queryPart = question < 0 ? QString() : signedPath.mid(question + 1);
    return http.endpoint(QStringLiteral("/storage/v1") + pathPart, queryPart);
}

} // namespace

QString BackendStorage::objectPath(const QString &bucket, const QString &path)
{
    QStringList segments{encodeUnreserved(bucket)};
    // Encoded segment by segment so that the slashes between them survive. Empty segments are
    // dropped: bucket "b" and path "/x//y z" give "b/x/y%20z".
    for (const QString &segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        segments.append(encodeUnreserved(segment));
    return segments.join(QLatin1Char('/'));
}

QUrl BackendStorage::publicUrl(const QString &bucket, const QString &path) const
{
    return _client.http().endpoint(QStringLiteral("/storage/v1/object/public/") + objectPath(bucket, path));
}

QCoro::Task<QUrl> BackendStorage::createSignedUrl(QString bucket, QString path, int expiresInSeconds)
{
    // The reference is taken before the first suspension, so the steps after co_await reach the
    // client without going through this object. The client itself must outlive the request.
    BackendClient &client = _client;
    const QUrl url = client.http().endpoint(QStringLiteral("/storage/v1/object/sign/") + objectPath(bucket, path));
    const BackendResponse response = co_await client.sendAuthorized(
        "POST", url, signBody(expiresInSeconds), BackendHttp::jsonHeaders());
    BackendHttp::ensureOk(response);
    const Json body = response.json();
    QString signedPath;
    try {
        // An answer without a string "signedURL" leaves here as a BackendError carrying the
        // answer's status, so callers need not handle JsonError for it.
        signedPath = json::requireString(body, "signedURL");
    } catch (const JsonError &error) {
        throw BackendError(response.status, QString::fromUtf8(error.what()));
    }
    co_return signedAddress(client.http(), signedPath);
}

QCoro::Task<> BackendStorage::upload(QString bucket, QString path, QByteArray data, QString contentType, bool upsert,
                                     QString cacheSeconds)
{
    BackendClient &client = _client;
    const QUrl url = client.http().endpoint(QStringLiteral("/storage/v1/object/") + objectPath(bucket, path));
    const BackendResponse response = co_await client.sendAuthorized(
        "POST", url, data, uploadHeaders(contentType, upsert, cacheSeconds));
    BackendHttp::ensureOk(response);
}

QCoro::Task<QByteArray> BackendStorage::download(QString bucket, QString path)
{
    BackendClient &client = _client;
    const QUrl url = client.http().endpoint(QStringLiteral("/storage/v1/object/") + objectPath(bucket, path));
    const BackendResponse response = co_await client.sendAuthorized("GET", url);
    BackendHttp::ensureOk(response);
    co_return response.body;
}

QCoro::Task<> BackendStorage::remove(QString bucket, QString path)
{
    BackendClient &client = _client;
    const QUrl url = client.http().endpoint(QStringLiteral("/storage/v1/object/") + objectPath(bucket, path));
    QCoro::Task<BackendResponse> sending = client.sendAuthorized("DELETE", url);
    const BackendResponse response = co_await std::move(sending);
    BackendHttp::ensureOk(response);
}

} // namespace lectorio
