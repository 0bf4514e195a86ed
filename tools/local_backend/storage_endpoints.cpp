/*
 * Serves stored objects over HTTP from one SQLite table, with rules set for each bucket. handle
 * parses the route and settles public reads and signed links first; other requests must pass
 * authentication and the owner-folder rule before they reach upload, download, remove or sign. A
 * public object that is not stored may be produced by the bucket's maker, whose deferred answer
 * stores the bytes and then reads them back like any other object. Buckets have to be registered
 * before requests for them arrive, since an unknown one is answered 404.
 */
#include "storage_endpoints.h"

#include "json_body.h"
#include "storage_ranges.h"

#include <QUrl>
#include <QtConcurrent>

#include <memory>

namespace lectorio::local {
namespace {

// The status goes out twice, as the HTTP status and as a string in the body's statusCode.
HttpResponse storageError(int status, const char *error, const char *message)
{
    return HttpResponse::json(status, Json{{"statusCode", std::to_string(status)}, {"error", error}, {"message", message}});
}

constexpr qint64 kMaxSignedUrlSeconds = 365LL * 24 * 60 * 60;

// "expiresIn" of a sign request (60 when absent): whole seconds, 1 s to a year.
std::optional<qint64> signedUrlLifetime(const Json &body)
{
    if (!body.is_object())
        return std::nullopt;
    const auto it = body.find("expiresIn");
    // Only an absent field gets the default; one that is present with a wrong type or value is
    // refused further down.
    if (it == body.end())
        return 60;
    // Tested first because a Json unsigned number also counts as an integer. Reading it as quint64
    // keeps values above the signed range large, so they fail the upper limit instead of wrapping
    // round.
    if (it->is_number_unsigned()) {
        const quint64 seconds = it->get<quint64>();
        return seconds >= 1 && seconds <= quint64(kMaxSignedUrlSeconds) ? std::optional<qint64>(qint64(seconds)) : std::nullopt;
    }
    // Refuses strings, null and fractions, and also 60.0, which Json holds as a floating-point
    // number.
    if (!it->is_number_integer())
        return std::nullopt;
    const qint64 seconds = it->get<qint64>();
    return seconds >= 1 && seconds <= kMaxSignedUrlSeconds ? std::optional<qint64>(seconds) : std::nullopt;
}

HttpResponse notFound() { return storageError(404, "not_found", "Object not found"); }

// "bucket/a/b.json" -> bucket, "a/b.json"; no empty, "." or ".." segment.
std::optional<std::pair<QString, QString>> splitObject(const QString &route)
{
    // Empty parts are kept by the split, so "bucket//a" and "bucket/" are both refused below, and
    // a bucket without an object name has too few segments.
    const QStringList segments = route.split(QLatin1Char('/'));
    if (segments.size() < 2)
        return std::nullopt;
    for (const QString &s : segments)
        if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String(".."))
            return std::nullopt;
    return std::make_pair(segments.first(), segments.mid(1).join(QLatin1Char('/')));
}

} // namespace

StorageEndpoints::StorageEndpoints(BackendContext &context) : _context(context)
{
    // The primary key over bucket and name is what lets INSERT OR REPLACE below overwrite an
    // object instead of adding a second one.
    _context.db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS storage_objects (bucket TEXT NOT NULL, name TEXT NOT NULL, "
                                    "owner TEXT, content_type TEXT, data BLOB, PRIMARY KEY (bucket, name))"));
}

// The flag is the bucket's public state. The two methods below store false and add the bucket to a
// set that refines what private means.
void StorageEndpoints::registerBucket(const QString &name, bool isPublic) { _buckets.insert(name, isPublic); }

void StorageEndpoints::registerSignedInBucket(const QString &name)
{
    _buckets.insert(name, false);
    _signedInBuckets.insert(name);
}

void StorageEndpoints::registerOwnerFolderBucket(const QString &name)
{
    _buckets.insert(name, false);
    _ownerFolderBuckets.insert(name);
}

QList<QPair<QString, QString>> StorageEndpoints::bucketRules() const
{
    QList<QPair<QString, QString>> rules;
    for (auto it = _buckets.cbegin(); it != _buckets.cend(); ++it) {
        // Public is tested first, then the two sets; a bucket that is neither public nor in a set
        // is plainly private, where an object is read by its owner.
        const QString rule = it.value()                             ? QStringLiteral("public")
                             : _signedInBuckets.contains(it.key())    ? QStringLiteral("signed-in")
                             : _ownerFolderBuckets.contains(it.key()) ? QStringLiteral("owner-folder")
                                                                      : QStringLiteral("private");
        rules.append({it.key(), rule});
    }
    return rules;
}

// Writes without any access check, for the server's own use. The row gets no owner, and replacing
// an object a user had stored drops that owner too.
void StorageEndpoints::putObject(const QString &bucket, const QString &name, const QByteArray &data,
                                 const QString &contentType)
{
    _context.db.exec(QStringLiteral("INSERT OR REPLACE INTO storage_objects (bucket, name, owner, content_type, data) "
                                    "VALUES (?, ?, NULL, ?, ?)"),
                     {bucket, name, contentType, data});
}

// Removes what the user owns in any bucket and then whatever lies in the user's folder of the
// owner-folder buckets, whoever is named as owner. One transaction covers both, so a failure
// leaves everything in place.
void StorageEndpoints::deleteObjectsOf(const QString &userId)
{
    SqliteDb &db = _context.db;
    db.transaction([&] {
        db.exec(QStringLiteral("DELETE FROM storage_objects WHERE owner = ?"), {userId});
        // The folder is the name's first segment, matched exactly (no LIKE wildcards).
        const QString folder = userId + QLatin1Char('/');
        // The trailing slash is part of the comparison: for user u1 the prefix is "u1/", so
        // "u10/a.json" stays.
        for (const QString &bucket : std::as_const(_ownerFolderBuckets))
            db.exec(QStringLiteral("DELETE FROM storage_objects WHERE bucket = ? AND substr(name, 1, ?) = ?"),
                    {bucket, qint64(folder.size()), folder});
    });
}

// Makes public reads of one object fail with `status` until it is called again with 0.
void StorageEndpoints::failObject(const QString &bucket, const QString &name, int status)
{
    if (status == 0)
        _failures.remove(bucket + QLatin1Char('/') + name);
    else
        _failures.insert(bucket + QLatin1Char('/') + name, status);
}

HttpResponse StorageEndpoints::handle(const HttpRequest &request, const QString &route)
{
    if (!route.startsWith(QLatin1String("object/")))
        return storageError(404, "not_found", "Unknown storage route");
    // Drops "object/"; the 7 and 5 below are likewise the lengths of "public/" and "sign/".
    QString rest = route.mid(7);
    enum class Kind { Plain, Public, Sign } kind = Kind::Plain;
    if (rest.startsWith(QLatin1String("public/"))) {
        kind = Kind::Public;
        rest = rest.mid(7);
    } else if (rest.startsWith(QLatin1String("sign/"))) {
        kind = Kind::Sign;
        rest = rest.mid(5);
    }
    // A malformed name and an unknown bucket get the same answer. Past this point the bucket is
    // registered and the name has no empty, "." or ".." segment.
    const auto object = splitObject(rest);
    if (!object || !_buckets.contains(object->first))
        return storageError(404, "not_found", "Bucket not found");
    const auto &[bucket, name] = *object;

    if (kind == Kind::Public) {
        // value() gives the bucket's public flag, so private buckets are refused here whether or
        // not the object exists.
        if (!isObjectRead(request) || !_buckets.value(bucket))
            return storageError(400, "not_public", "The bucket is not public");
        const QString key = bucket + QLatin1Char('/') + name;
        if (request.method == "GET") {
            // Kept for tests that look; only the latest are, so a long run does not grow.
            _publicReads.push_back(key);
            _publicReadChars += key.size();
            // Two limits hold at once, the number of names and their total length, so a few very
            // long names also push out the oldest.
            while (_publicReads.size() > kMaxPublicReadsKept || _publicReadChars > kMaxPublicReadCharsKept)
                _publicReadChars -= _publicReads.takeFirst().size();
        }
        // An object without an injected failure yields 0, which skips the branch.
        if (const int status = _failures.value(key))
            return storageError(status, "injected", "Injected failure");
        HttpResponse stored = download(bucket, name, std::nullopt);
        // Only a missing object goes to a maker. If the bucket has none, or its maker does not
        // know the name, the 404 from download stands.
        if (stored.status == 404)
            if (std::optional<HttpResponse> answer = made(request, bucket, name))
                return std::move(*answer);
        return applyByteRange(request, std::move(stored));
    }
    // Comes before authentication because the token in the link takes the place of a signed-in
    // caller.
    if (kind == Kind::Sign && isObjectRead(request))
        return applyByteRange(request, openSigned(request, bucket, name));

    auto authenticated = _context.authenticate(request);
    if (auto *error = std::get_if<HttpResponse>(&authenticated))
        return *error;
    const Caller caller = std::get<Caller>(authenticated);
    // Holds for every method below, reading and signing included: in such a bucket the name's
    // first segment must be the caller's own id. Signed links were checked here when they were
    // issued.
    if (_ownerFolderBuckets.contains(bucket) && (!caller.isUser() || name.section(QLatin1Char('/'), 0, 0) != caller.userId))
        return storageError(403, "Unauthorized", "new row violates row-level security policy");
    if (kind == Kind::Sign && request.method == "POST")
        return sign(request, bucket, name, caller);
    if (kind == Kind::Plain && (request.method == "POST" || request.method == "PUT"))
        return upload(request, bucket, name, caller);
    if (kind == Kind::Plain && request.method == "GET")
        return download(bucket, name, caller);
    if (kind == Kind::Plain && request.method == "DELETE")
        return remove(bucket, name, caller);
    return storageError(405, "method_not_allowed", "Method not allowed");
}

HttpResponse StorageEndpoints::upload(const HttpRequest &request, const QString &bucket, const QString &name,
                                      const Caller &caller)
{
    // Every program downloads what the public buckets hold, so only the service writes there.
    const bool isPublic = _buckets.value(bucket);
    // Signed-in buckets are readable by all users, so like public ones they take writes from the
    // service role only; other buckets take them from users only.
    const bool serviceOnly = isPublic || _signedInBuckets.contains(bucket);
    if (serviceOnly ? !caller.serviceRole : !caller.isUser())
        return storageError(403, "Unauthorized", "new row violates row-level security policy");
    const bool overwrite = request.method == "PUT" || request.header("x-upsert") == "true";
    SqliteDb &db = _context.db;
    // The look at the existing row and the write share one immediate transaction, so no other
    // connection can change the owner between them. An error response returned from inside is an
    // ordinary result: it commits with nothing written.
    return db.transaction([&] {
        const auto existing =
            db.query(QStringLiteral("SELECT owner FROM storage_objects WHERE bucket = ? AND name = ?"), {bucket, name});
        if (!existing.isEmpty()) {
            // Ownership is tested before `overwrite`, so an upsert cannot take over someone else's
            // object. Public buckets skip this, as their rows carry no owner.
            if (!isPublic && existing[0][0] != SqlValue(caller.userId))
                return storageError(403, "Unauthorized", "new row violates row-level security policy");
            // A plain POST creates only; replacing needs PUT or the header x-upsert: true.
            if (!overwrite)
                return storageError(409, "Duplicate", "The resource already exists");
        }
        // An upload without a content type is stored as application/octet-stream, so download has
        // a type to send.
        const QByteArray type = request.header("content-type");
        db.exec(QStringLiteral("INSERT OR REPLACE INTO storage_objects (bucket, name, owner, content_type, data) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {bucket, name, isPublic ? SqlValue(nullptr) : SqlValue(caller.userId), QString::fromUtf8(type.isEmpty() ? "application/octet-stream" : type),
                 request.body});
        return HttpResponse::json(200, Json{{"Key", (bucket + '/' + name).toStdString()}});
    });
}

// Objects without an owner cannot be removed this way, since in SQL a NULL owner equals no id.
HttpResponse StorageEndpoints::remove(const QString &bucket, const QString &name, const Caller &caller)
{
    // Only an owner removes, and only what is theirs; someone else's object is not found.
    const QList<SqlValue> key{bucket, name, caller.userId};
    if (_context.db.query(QStringLiteral("SELECT 1 FROM storage_objects WHERE bucket = ? AND name = ? AND owner = ?"), key).isEmpty())
        return notFound();
    _context.db.exec(QStringLiteral("DELETE FROM storage_objects WHERE bucket = ? AND name = ? AND owner = ?"), key);
    return HttpResponse::json(200, Json{{"message", "Successfully deleted"}});
}

// A missing `caller` means that access was settled beforehand, by the public branch or by a
// signature, and skips the ownership test. With a caller, a private object that may not be read
// gives the same 404 as one that does not exist.
HttpResponse StorageEndpoints::download(const QString &bucket, const QString &name, const std::optional<Caller> &caller)
{
    const auto rows = _context.db.query(
        QStringLiteral("SELECT owner, content_type, data FROM storage_objects WHERE bucket = ? AND name = ?"), {bucket, name});
    if (rows.isEmpty())
        return notFound();
    const bool isPublic = _buckets.value(bucket);
    // A private object is hidden, not forbidden, from everyone but its owner
    // (or, in a signed-in bucket, from callers who are not signed in).
    const bool readable = _signedInBuckets.contains(bucket) ? caller && caller->isUser()
                                                            : rows[0][0] == SqlValue(caller ? caller->userId : QString());
    if (caller && !isPublic && !readable)
        return notFound();
    HttpResponse response;
    response.addHeader("Content-Type", std::get<QString>(rows[0][1]).toUtf8());
    // Data that is not a blob, such as NULL, is sent as an empty body.
    response.body = std::holds_alternative<QByteArray>(rows[0][2]) ? std::get<QByteArray>(rows[0][2]) : QByteArray();
    return response;
}

// A bucket has one maker at a time; registering another replaces it.
void StorageEndpoints::registerObjectMaker(const QString &bucket, ObjectMaker maker)
{
    _makers.insert(bucket, std::move(maker));
}

// Runs `work` on Qt's global thread pool. A std::exception becomes a MadeObject with status 500
// and its message, so the future still delivers a result. The empty second member means this work
// has nothing to call when the asker leaves.
ObjectMaking runObjectWork(ObjectWork work)
{
    return ObjectMaking{QtConcurrent::run([work = std::move(work)] {
                            try {
                                return MadeObject{work()};
                            } catch (const std::exception &error) {
                                return MadeObject{std::nullopt, 500, error.what()};
                            }
                        }),
                        {}};
}

// The future is finished from the start, so a refusal takes the same path through made() as a real
// outcome.
ObjectMaking busyMaking(const char *why)
{
    return ObjectMaking{QtFuture::makeReadyFuture(MadeObject{std::nullopt, 503, why}), {}};
}

// No value means the object cannot be made here, and the caller keeps its 404. Otherwise the
// response is deferred until the maker's future has its outcome.
std::optional<HttpResponse> StorageEndpoints::made(const HttpRequest &request, const QString &bucket, const QString &name)
{
    const auto maker = _makers.constFind(bucket);
    if (maker == _makers.cend())
        return std::nullopt;
    std::optional<ObjectMaking> making = (*maker)(name);
    if (!making)
        return std::nullopt;
    const QFuture<MadeObject> outcome = making->outcome;
    // The type is chosen by the name's ending and stored with the bytes, so later reads send the
    // same one.
    const QString type = name.endsWith(QLatin1String(".mp3")) ? QStringLiteral("audio/mpeg") : QStringLiteral("application/json");
    // Request, names and future are captured by value because the handler has returned by the time
    // this runs; `this` is a plain pointer, so the endpoints must outlive any pending answer.
    HttpResponse response = HttpResponse::later(QFuture<void>(outcome), [this, request, bucket, name, type, outcome] {
        const MadeObject made = outcome.result();
        // Busy is told apart from failure because the client can usefully try again; nothing is
        // stored in either case.
        if (made.status == 503)
            return storageError(503, "busy", "The server is busy; try again shortly");
        if (!made.bytes) {
            // The cause goes to the log only, and the client gets a general message.
            qWarning("[storage] %s/%s could not be made: %s", qPrintable(bucket), qPrintable(name), made.failure.c_str());
            return storageError(500, "not_made", "The object could not be made");
        }
        // Once stored, the object is found by download and the next request does not reach the
        // maker. Reading it back also gives this first answer the same headers and byte ranges as
        // later ones.
        putObject(bucket, name, *made.bytes, type);
        return applyByteRange(request, download(bucket, name, std::nullopt));
    });
    // Hands the maker's own callback to the deferred response, so that an asker who leaves can be
    // reported to whoever is doing the work.
    response.deferred->abandoned = making->abandon;
    return response;
}

HttpResponse StorageEndpoints::sign(const HttpRequest &request, const QString &bucket, const QString &name,
                                    const Caller &caller)
{
    // Uses the caller's own read rules, so a link can be issued only for an object that exists and
    // that this caller may read; otherwise download's error is passed on.
    const HttpResponse readable = download(bucket, name, caller);
    if (readable.status != 200)
        return readable;
    Json body;
    try {
        body = parseJsonBody(request.body);
    } catch (const Json::exception &) {
        return storageError(400, "invalid_body", "expiresIn is required");
    }
    const auto expiresIn = signedUrlLifetime(body);
    if (!expiresIn)
        return storageError(400, "invalid_body", "expiresIn must be a whole number of seconds from 1 to 31536000");
    // The token is bound to one object and one end time. "kind" sets it apart from other tokens of
    // the same signer, and openSigned checks all three fields.
    const QByteArray token = _context.signer.sign(
        Json{{"kind", "object"}, {"url", (bucket + '/' + name).toStdString()}, {"exp", _context.nowSeconds() + *expiresIn}});
    QStringList segments;
    // Segments are encoded one by one so that the slashes between them survive: "a b/c" becomes
    // "a%20b/c". The token keeps the plain name, which is what openSigned compares.
    for (const QString &s : (bucket + '/' + name).split(QLatin1Char('/')))
        segments.append(QString::fromLatin1(QUrl::toPercentEncoding(s)));
    return HttpResponse::json(200, Json{{"signedURL", ("/object/sign/" + segments.join('/') + "?token=" +
                                                       QString::fromLatin1(token)).toStdString()}});
}

HttpResponse StorageEndpoints::openSigned(const HttpRequest &request, const QString &bucket, const QString &name)
{
    const auto claims = _context.signer.verify(request.queryValue(QStringLiteral("token")).toUtf8());
    // A token issued for another object or another purpose is refused just like a forged one.
    if (!claims || claims->value("kind", "") != "object" ||
        claims->value("url", "") != (bucket + '/' + name).toStdString())
        return storageError(400, "InvalidSignature", "The signature is invalid");
    // The end time itself is already too late: a link signed at second 1000 for 60 seconds works
    // through 1059 and is refused at 1060.
    if (claims->value("exp", qint64(0)) <= _context.nowSeconds())
        return storageError(400, "InvalidSignature", "The signed URL has expired");
    // No caller is passed because the owner was checked when the link was signed. An object
    // deleted since then gives 404.
    return download(bucket, name, std::nullopt);
}

} // namespace lectorio::local
