/*
 * Starts a local backend and points the process-wide SupabaseService at it, so code under test
 * that uses the service talks to this server. Rows are read back through UserRowSync as the user
 * whom signIn entered, so signIn comes first.
 */
#include "support/row_sync_backend.h"

#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_service.h"
#include "services/session/user_session.h"
#include "support/run_task.h"

namespace lectorio::test {
namespace {

// Applies to each awaited step by itself: a signIn that falls back to signing up can take up to 30
// seconds.
constexpr std::chrono::milliseconds kRowSyncStepLimit(15000);

} // namespace

RowSyncBackend::RowSyncBackend() : _server(std::make_unique<local::LocalBackend>())
{
    local::registerDefaultSchema(*_server);
    if (!_server->start())
        qFatal("local backend did not start");
    const BackendConfig config{_server->url(), _server->options().publishableKey, std::chrono::milliseconds(15000)};
    runWithin(SupabaseService::instance().initialize(config, std::make_shared<MemorySessionVault>()), kRowSyncStepLimit);
    _server->setRequestObserver([this](const local::HttpRequest &request) {
        // A prefix match, so a path that goes on with a query string is counted too.
        if (request.method == "POST" && request.path.startsWith(QLatin1String("/rest/v1/user_synced_rows")))
            ++rowWrites;
    });
}

// The session and client are reset here while the server still runs; _server is destroyed only
// after this body.
RowSyncBackend::~RowSyncBackend()
{
    UserSession::setFromSupabaseUserId(std::nullopt);
    SupabaseService::instance().resetForTesting();
}

// One password serves every account, so a repeated email signs in to the account made before. A
// BackendError from the first try leads to signing up; a timeout is not caught and reaches the
// test.
QString RowSyncBackend::signIn(const QString &email)
{
    BackendClient &client = SupabaseService::instance().client();
    const QString password = QStringLiteral("correct horse battery");
    try {
        runWithin(client.auth().signInWithPassword(email, password), kRowSyncStepLimit);
    } catch (const BackendError &) {
        runWithin(client.auth().signUp(email, password), kRowSyncStepLimit);
    }
    const QString userId = client.auth().currentUserId();
    UserSession::setFromSupabaseUserId(userId);
    return userId;
}

QList<SyncedRow> RowSyncBackend::rows(const QString &collection)
{
    return runWithin(UserRowSync::fetchAll(collection), kRowSyncStepLimit).value_or(QList<SyncedRow>{});
}

// Fetches the whole collection anew on each call, so the result is current. A deleted row can come
// back as its tombstone rather than as nullopt.
std::optional<SyncedRow> RowSyncBackend::row(const QString &collection, const QString &id)
{
    for (const SyncedRow &candidate : rows(collection))
        if (candidate.id == id)
            return candidate;
    return std::nullopt;
}

} // namespace lectorio::test
