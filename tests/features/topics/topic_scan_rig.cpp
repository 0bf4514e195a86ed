/*
 * Sets up and tears down the process-wide state a topic scan test runs in: a local backend, the
 * shared Supabase client pointed at it, and the user session. An observer on the backend appends
 * each request to a shared list, and the take methods remove the matching entries and leave the
 * others for later calls. As the client, session and environment variable are shared by the
 * process, two rigs must not be alive at once.
 */
#include "topic_scan_rig.h"

#include "config/app_paths.h"
#include "features/topics/application/topic_scan_catalog_info.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_service.h"
#include "services/session/user_session.h"
#include "support/run_task.h"
#include "topic_scan_kinds.h"

namespace lectorio::test {
namespace {

constexpr std::chrono::milliseconds kScanRigStepLimit(20000);

} // namespace

// The schema and scan answers are registered before the server starts, and its URL is read after.
// The singletons are reset before initialize so nothing from an earlier test remains. The observer
// is set last, so requests made during setup are not recorded.
TopicScanRig::TopicScanRig(std::optional<QString> kjvAssets)
    : _server(std::make_unique<local::LocalBackend>()), _previousUrl(qgetenv("SUPABASE_URL"))
{
    local::registerDefaultSchema(*_server);
    local::registerTopicScanKinds(*_server, kjvAssets.value_or(assetsDir()));
    if (!_server->start())
        qFatal("local backend did not start");
    qputenv("SUPABASE_URL", _server->url().toString().toUtf8());
    SupabaseService::instance().resetForTesting();
    TopicScanCatalogInfoLoader::instance().resetForTesting();
    const BackendConfig config{_server->url(), _server->options().publishableKey, std::chrono::milliseconds(15000)};
    runWithin(SupabaseService::instance().initialize(config, std::make_shared<MemorySessionVault>()), kScanRigStepLimit);
    // The observer shares ownership of the list. The take methods assign new contents to that list
    // rather than a new pointer, so recording goes on into the same object.
    auto requests = _requests;
    _server->setRequestObserver([requests](const local::HttpRequest &request) { requests->append(request); });
}

// Recording stops and the session is cleared before the shared client is reset. The server and
// preferences are members, so they are destroyed after this body has run.
TopicScanRig::~TopicScanRig()
{
    _server->setRequestObserver({});
    UserSession::setFromSupabaseUserId(std::nullopt);
    TopicScanCatalogInfoLoader::instance().resetForTesting();
    SupabaseService::instance().resetForTesting();
    qputenv("SUPABASE_URL", _previousUrl);
}

// An email seen for the first time fails to sign in and is then registered; a later call with it
// reaches the same account. The session is set last because it needs the id of the signed-in user.
QString TopicScanRig::signIn(const QString &email)
{
    BackendClient &client = SupabaseService::instance().client();
    const QString password = QStringLiteral("correct horse battery");
    try {
        runWithin(client.auth().signInWithPassword(email, password), kScanRigStepLimit);
    } catch (const BackendError &) {
        runWithin(client.auth().signUp(email, password), kScanRigStepLimit);
    }
    const QString userId = client.auth().currentUserId();
    UserSession::setFromSupabaseUserId(userId);
    return userId;
}

void TopicScanRig::signOut()
{
    runWithin(SupabaseService::instance().client().auth().signOut(), kScanRigStepLimit);
    UserSession::setFromSupabaseUserId(std::nullopt);
}

QList<Json> TopicScanRig::takeScanBodies()
{
    QList<Json> bodies;
    QList<local::HttpRequest> others;
    for (const local::HttpRequest &request : std::as_const(*_requests)) {
        if (request.path == QLatin1String("/functions/v1/ai-generate"))
            bodies.append(Json::parse(request.body.toStdString()));
        else
            others.append(request);
    }
    *_requests = others;
    return bodies;
}

QStringList TopicScanRig::takeTableCalls(const QString &table)
{
    QStringList calls;
    QList<local::HttpRequest> others;
    for (const local::HttpRequest &request : std::as_const(*_requests)) {
        if (request.path == QStringLiteral("/rest/v1/") + table) {
            // A request without conflict columns leaves a double space, as in "POST  500 rows";
            // simplified reduces that to one and trims the end of a bare "DELETE ".
            QString call = QString::fromLatin1(request.method) + QLatin1Char(' ') + request.queryValue("on_conflict");
            if (request.method == "GET")
                call += QLatin1Char(' ') + request.queryValue("order");
            // Counts the entries of the JSON array in the body. Parsing runs with exceptions off,
            // so a malformed body does not throw here.
            if (request.method == "POST")
                call += QStringLiteral(" %1 rows").arg(Json::parse(request.body.toStdString(), nullptr, false).size());
            calls.append(call.simplified());
        }
        else
            others.append(request);
    }
    *_requests = others;
    return calls;
}

// Reads through the program's own client, so it sees what the signed-in user sees. It also
// discards every recorded call to the table, so a test must take the calls it wants to check
// beforehand.
Json TopicScanRig::rows(const QString &table, const QString &order)
{
    TableQuery query = SupabaseService::instance().client().from(table).select();
    for (const QString &column : order.split(QLatin1Char(','), Qt::SkipEmptyParts))
        query.order(column);
    const Json rows = runWithin(query.execute(), kScanRigStepLimit);
    // Reading is no call the tests count.
    takeTableCalls(table);
    return rows;
}

} // namespace lectorio::test
