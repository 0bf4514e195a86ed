/*
 * Assembles the server from its parts and steers each request to one of them. The listener hands a
 * request to guardedRoute, which bounds its database work, and route then chooses the auth, rest,
 * storage or function endpoints by path prefix. These share one SqliteDb and one BackendContext,
 * so a change to the clock or token lifetime made there is common to all of them. Most other
 * methods only forward to the part that owns the matter; the holds on "ai-generate" kinds, the
 * journal transcripts and the refresh count are kept here.
 */
#include "local_backend.h"

#include "auth_endpoints.h"
#include "http_listener.h"
#include "json_body.h"
#include "storage_endpoints.h"

#include <QRandomGenerator>

namespace lectorio::local {
namespace {

// The "kind" an "ai-generate" call asks for; empty when the body names none.
QString aiGenerateKind(const QByteArray &body)
{
    try {
        const Json parsed = parseJsonBody(body);
        // A body that is not an object has no kind to look for; end() stands for "not found" in
        // both cases. A kind that is not a string also counts as none.
        const auto kind = parsed.is_object() ? parsed.find("kind") : parsed.end();
        // Malformed JSON is no error at this point. The kind only decides whether the request is
        // held, and the function still gets the untouched body to answer.
        return kind != parsed.end() && kind->is_string() ? QString::fromStdString(kind->get<std::string>()) : QString();
    } catch (const std::exception &) {
        return {};
    }
}

// The signing secret lives in the database, so tokens survive a restart of a
// file-backed server.
QByteArray signingSecret(SqliteDb &db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS backend_meta (key TEXT PRIMARY KEY, value BLOB)"));
    const auto rows = db.query(QStringLiteral("SELECT value FROM backend_meta WHERE key = 'jwt_secret'"));
    // Anything but a stored blob is passed over, and a new secret then replaces the row. Tokens
    // signed with an earlier secret no longer verify after that.
    if (!rows.isEmpty() && std::holds_alternative<QByteArray>(rows[0][0]))
        return std::get<QByteArray>(rows[0][0]);
    // Eight 32-bit words from the system's random source make a 32-byte secret. The QByteArray
    // copies them, so the array may go out of scope.
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray secret(reinterpret_cast<const char *>(words), sizeof(words));
    db.exec(QStringLiteral("INSERT OR REPLACE INTO backend_meta (key, value) VALUES ('jwt_secret', ?)"), {secret});
    return secret;
}

// The audio lookup of a server that has no audio Bibles: an empty list, as
// the hosted function answers; a chapter it cannot have is not found.
Json bibleAudioWithNothing(const Json &body)
{
    if (body.is_object() && body.value("action", std::string()) == "audio-bibles")
        return Json{{"status", 200}, {"body", {{"audioBibles", Json::array()}}}};
    // Also the answer to a body that is not an object. Status and body travel inside the JSON, as
    // in the answer above.
    return Json{{"status", 404}, {"body", {{"error", "No audio for this chapter"}}}};
}

} // namespace

// The database path is read from _options because `options` has been moved from by then. Members
// are initialised in the order they are declared, so _options must stay declared before _db.
LocalBackend::LocalBackend(LocalBackendOptions options, QObject *parent)
    : QObject(parent), _options(std::move(options)), _db(std::make_unique<SqliteDb>(_options.databasePath))
{
    _context = std::make_unique<BackendContext>(
        BackendContext{*_db, TokenSigner(signingSecret(*_db)), _options.publishableKey, _options.accessTokenLifetimeSeconds});
    // The context is completed before any endpoint is built on it, so an endpoint may read these
    // values in its constructor.
    _context->serviceRoleKey = _options.serviceRoleKey;
    _context->redirectAllowList = _options.redirectAllowList;
    _context->maxRows = _options.maxRows;
    _context->maxAccountTableBytes = _options.maxAccountTableBytes;
    _auth = std::make_unique<AuthEndpoints>(*_context, _options.codeLimits);
    _rest = std::make_unique<RestEndpoints>(*_context);
    _auth->setRequireEmailConfirmation(_options.requireEmailConfirmation);
    // The hooks reach the other endpoints through `this` when they run, not now, which is why
    // .deleted may use _storage although it is created further down.
    _auth->setAccountHooks(AccountHooks{
        .created =
            [this](const QString &userId) {
                // A backend without a user_profiles table can still create accounts. OR IGNORE
                // leaves a profile that is already there as it is.
                if (_rest->hasTable(QStringLiteral("user_profiles")))
                    _db->exec(QStringLiteral("INSERT OR IGNORE INTO user_profiles (user_id) VALUES (?)"), {userId});
            },
        .deleted =
            [this](const QString &userId) {
                // An account leaves traces in two places, table rows and stored objects, and each
                // endpoint clears its own.
                _rest->deleteRowsOwnedBy(userId);
                _storage->deleteObjectsOf(userId);
            },
    });
    _storage = std::make_unique<StorageEndpoints>(*_context);
    _functions = std::make_unique<FunctionEndpoints>(*_context);
    _functions->setFixturesDir(_options.fixturesDir);
    _aiGenerate = std::make_unique<AiGenerateFunction>();
    // The function endpoints know "ai-generate" as a single function; AiGenerateFunction behind it
    // picks the answer by the kind in the body and is also told who is calling.
    _functions->setDefaultCallerHandler(QStringLiteral("ai-generate"), [this](const Json &body, const QString &userId) {
        return _aiGenerate->answer(body, userId);
    });
    _functions->setDefaultHandler(QStringLiteral("bible-audio"), bibleAudioWithNothing);
    // Created last, when everything guardedRoute leads to exists.
    _listener = new HttpListener([this](const HttpRequest &request) { return guardedRoute(request); }, _options.limits, this);
    // An account's connections share one part of the answer budget, however many sessions it holds.
    _listener->setClientKey([this](const HttpRequest &request) {
        // "Bearer " is seven characters, hence mid(7). Only a token that verifies and is of the
        // "access" kind names an account; other requests get an empty key. Two sessions of the
        // account with sub "u1" both give "user:u1".
        const QByteArray authorization = request.header("authorization");
        if (!authorization.startsWith("Bearer "))
            return QString();
        const auto claims = _context->signer.verify(authorization.mid(7).trimmed());
        if (!claims || claims->value("kind", "") != "access")
            return QString();
        return QStringLiteral("user:") + QString::fromStdString(claims->value("sub", ""));
    });
}

LocalBackend::~LocalBackend()
{
    // The listener is a QObject child and would otherwise be deleted by the base class, after the
    // endpoints, context and database its callbacks use are gone.
    delete _listener;
    _listener = nullptr;
}

bool LocalBackend::start(quint16 port) { return _listener->listenOnLoopback(port); }

void LocalBackend::stop() { _listener->close(); }

int LocalBackend::openConnections() const { return _listener->openConnections(); }
int LocalBackend::connectionsWithoutHead() const { return _listener->connectionsWithoutHead(); }

qint64 LocalBackend::bodyBytesHeld() const { return _listener->bodyBytesHeld(); }

qint64 LocalBackend::answerBytesHeld() const { return _listener->answerBytesHeld(); }

int LocalBackend::answersWaiting() const { return _listener->answersWaiting(); }

bool LocalBackend::isAcceptPaused() const { return _listener->isAcceptPaused(); }

quint16 LocalBackend::port() const { return _listener->serverPort(); }

// Asks the listener for the port each time instead of remembering the argument of start.
QUrl LocalBackend::url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port())); }

void LocalBackend::registerTable(const TableLayout &spec) { _rest->registerTable(spec); }

void LocalBackend::registerFunction(const QString &name, RpcHandler handler) { _rest->registerFunction(name, std::move(handler)); }

void LocalBackend::registerFunctionResponder(const QString &name, RpcResponder responder)
{
    _rest->registerFunctionResponder(name, std::move(responder));
}

void LocalBackend::seedRows(const QString &table, const Json &rows) { _rest->seedRows(table, rows); }

void LocalBackend::failTable(const QString &table, const QByteArray &method, int status)
{
    _rest->failTable(table, method, status);
}

void LocalBackend::holdTable(const QString &table, const QByteArray &method) { _rest->holdTable(table, method); }

void LocalBackend::releaseTable(const QString &table, const QByteArray &method) { _rest->releaseTable(table, method); }

int LocalBackend::heldRequests(const QString &table, const QByteArray &method) const
{
    return _rest->heldRequests(table, method);
}

// Holds work by kind because all kinds arrive on the same path; route consults them before it
// calls the function.
void LocalBackend::holdAiGenerateKind(const QString &kind) { _aiGenerateHolds.hold(kind); }

void LocalBackend::releaseAiGenerateKind(const QString &kind) { _aiGenerateHolds.release(kind); }

int LocalBackend::heldAiGenerateRequests(const QString &kind) const { return _aiGenerateHolds.waiting(kind); }

void LocalBackend::hideTable(const QString &table) { _rest->hideTable(table); }

void LocalBackend::registerBucket(const QString &name, bool isPublic) { _storage->registerBucket(name, isPublic); }
void LocalBackend::registerObjectMaker(const QString &bucket, ObjectMaker maker)
{
    _storage->registerObjectMaker(bucket, std::move(maker));
}
void LocalBackend::registerSignedInBucket(const QString &name) { _storage->registerSignedInBucket(name); }
void LocalBackend::registerOwnerFolderBucket(const QString &name) { _storage->registerOwnerFolderBucket(name); }

void LocalBackend::putObject(const QString &bucket, const QString &name, const QByteArray &data,
                             const QString &contentType)
{
    _storage->putObject(bucket, name, data, contentType);
}

void LocalBackend::failObject(const QString &bucket, const QString &name, int status)
{
    _storage->failObject(bucket, name, status);
}

QStringList LocalBackend::takePublicReads()
{
    // Copied before clearing, so each call returns the reads made since the one before.
    QStringList reads = _storage->publicReads();
    _storage->clearPublicReads();
    return reads;
}

// Stores only the signed manifest, under a fixed name in the desktop-builds bucket. The installer
// bytes go into making the manifest and are not stored here, so `url` has to lead to the same
// bytes by other means.
void LocalBackend::publishDesktopBuild(qint64 build, const QString &version, const QString &url, const QByteArray &installer)
{
    const DesktopBuildSigner signer(QByteArray::fromHex(_options.desktopBuildSigningSeed));
    putObject(QStringLiteral("desktop-builds"), QStringLiteral("desktop-latest-linux.json"),
              QByteArray::fromStdString(signer.manifest(build, version, url, installer).dump()));
}

QByteArray LocalBackend::desktopBuildPublicKey() const
{
    // Derived from the same seed as the signer in publishDesktopBuild, so it is the key that
    // matches those manifests.
    return DesktopBuildSigner(QByteArray::fromHex(_options.desktopBuildSigningSeed)).publicKey();
}

QStringList LocalBackend::objectNames(const QString &bucket) const
{
    QStringList names;
    // Reads the storage table directly, so the table and column names here must follow the storage
    // schema. Sorting by name makes the order independent of when objects were put.
    for (const SqlRow &row : _db->query(QStringLiteral("SELECT name FROM storage_objects WHERE bucket = ? ORDER BY name"), {bucket}))
        names.append(std::get<QString>(row[0]));
    return names;
}

void LocalBackend::setFunctionFixture(const QString &name, const Json &fixture) { _functions->setFixture(name, fixture); }

void LocalBackend::setFunctionHandler(const QString &name, FunctionHandler handler)
{
    _functions->setHandler(name, std::move(handler));
}

void LocalBackend::registerAiGenerateKind(const QString &kind, AiGenerateOutput output, AiGenerateCallers callers)
{
    _aiGenerate->registerKind(kind, std::move(output), callers);
}

void LocalBackend::registerAiGenerateResponder(const QString &kind, FunctionHandler responder)
{
    _aiGenerate->registerResponder(kind, std::move(responder));
}

Json LocalBackend::lastFunctionRequest(const QString &name) const { return _functions->lastRequest(name); }

void LocalBackend::setDefaultFunctionHandler(const QString &name, CallerFunctionHandler handler)
{
    _functions->setDefaultCallerHandler(name, std::move(handler));
}

void LocalBackend::registerJournalTranscript(const QString &key, const QString &timedTranscript)
{
    // Inserting under a key already in use replaces its transcript.
    _journalTranscripts.insert(key, timedTranscript);
}

std::optional<QString> LocalBackend::journalTranscript(const QString &key) const
{
    // An unknown key gives nullopt, which a caller can tell apart from a transcript that is
    // registered but empty.
    if (const auto it = _journalTranscripts.constFind(key); it != _journalTranscripts.constEnd())
        return *it;
    return std::nullopt;
}

void LocalBackend::setRequireEmailConfirmation(bool required) { _auth->setRequireEmailConfirmation(required); }

QStringList LocalBackend::mailedCodes(const QString &email) const { return _auth->mailedCodes(email); }

void LocalBackend::setMailObserver(std::function<void(const QString &, const QString &)> observer)
{
    _auth->setMailObserver(std::move(observer));
}

// Shifts add up: 60 and then 30 put the offset at 90 seconds.
void LocalBackend::advanceClock(qint64 seconds) { _context->clockOffsetSeconds += seconds; }

qint64 LocalBackend::nowSeconds() const { return _context->nowSeconds(); }

void LocalBackend::setAccessTokenLifetime(int seconds) { _context->accessTokenLifetimeSeconds = seconds; }

HttpResponse LocalBackend::guardedRoute(const HttpRequest &request)
{
    // Every statement runs on the thread that serves everyone: one request's are bounded together.
    _db->setWorkBudget(_options.workPerRequest);
    // Lifts the limit however the request ends, exceptions included, so that database work outside
    // a request, such as objectNames, is not cut short by it. It is declared before the try block
    // and so outlives it: the handlers below can still ask whether the budget was spent.
    struct Unbounded {
        SqliteDb &db;
        ~Unbounded() { db.setWorkBudget(std::nullopt); }
    } unbounded{*_db};
    try {
        return route(request);
    } catch (const JsonTooDeep &error) {
        return HttpResponse::error(400, QStringLiteral("too_deep"), QString::fromUtf8(error.what()));
    } catch (const SqlError &error) {
        // Once the budget is gone, a later statement may fail with an error of its own, so the
        // database is asked as well as the error. Any other SQL error is passed on to the caller.
        if (!error.isWorkSpent() && !_db->isWorkSpent())
            throw;
        return HttpResponse::error(503, QStringLiteral("work_spent"),
                                   QStringLiteral("The request took more work than one request may"));
    }
}

HttpResponse LocalBackend::route(const HttpRequest &request)
{
    // Runs before any path is matched, so the observer also sees requests that end in a 404.
    if (_observer)
        _observer(request);
    const QString &path = request.path;
    // Cuts the prefix off by its length: "/auth/v1/token" becomes "token".
    auto after = [&](const char *prefix) { return path.mid(qsizetype(qstrlen(prefix))); };
    if (path.startsWith(QLatin1String("/auth/v1/"))) {
        const QString route = after("/auth/v1/");
        HttpResponse response = _auth->handle(request, route);
        // Only refreshes that succeeded are counted; password sign-ins use the same route with
        // another grant_type.
        if (route == QLatin1String("token") && request.queryValue(QStringLiteral("grant_type")) == QLatin1String("refresh_token") &&
            response.status == 200)
            ++_refreshCount;
        return response;
    }
    if (path.startsWith(QLatin1String("/rest/v1/")))
        return _rest->handle(request, after("/rest/v1/"));
    if (path.startsWith(QLatin1String("/storage/v1/")))
        return _storage->handle(request, after("/storage/v1/"));
    // Must stay ahead of the general functions branch, which would otherwise take this path. A
    // handler set for "delete-account" wins over the built-in deletion.
    if (path == QLatin1String("/functions/v1/delete-account") && !_functions->hasHandler(QStringLiteral("delete-account")))
        return _auth->deleteAccount(request);
    // The request is captured by value, so a held call still has its own copy when it is released
    // later. This too has to come before the general branch, which knows nothing of the holds.
    if (path == QLatin1String("/functions/v1/ai-generate"))
        return _aiGenerateHolds.answer(aiGenerateKind(request.body),
                                       [this, request] { return _functions->handle(request, QStringLiteral("ai-generate")); });
    if (path.startsWith(QLatin1String("/functions/v1/")))
        return _functions->handle(request, after("/functions/v1/"));
    return HttpResponse::error(404, QStringLiteral("not_found"), QStringLiteral("Unknown path"));
}

} // namespace lectorio::local
