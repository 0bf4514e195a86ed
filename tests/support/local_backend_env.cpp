/*
 * Starts a local backend with its tables in place and builds clients that talk to it. The
 * constructor registers the schema before it listens; config() then describes the running server,
 * newClient() wraps that in a client, and signedUpClient() adds an account. Clients of one
 * environment share its server, while their sessions live in the vault each was given.
 */
#include "support/run_task.h"
#include "support/local_backend_env.h"

#include "services/backend/session_vault.h"
#include "services/session/supabase_edge_http.h"

#include <QTest>

namespace lectorio::test {

const QString LocalBackendEnv::kPassword = QStringLiteral("secret-pass");

LocalBackendEnv::LocalBackendEnv(local::LocalBackendOptions options, quint16 port)
    : _server(std::make_unique<local::LocalBackend>(std::move(options)))
{
    local::registerDefaultSchema(*_server);
    // A table of every column kind for the query tests.
    _server->registerTable(local::TableLayout{
        QStringLiteral("test_rows"),
        {{QStringLiteral("id"), local::ColumnType::Text},
         {QStringLiteral("user_id"), local::ColumnType::Text},
         {QStringLiteral("title"), local::ColumnType::Text},
         {QStringLiteral("rank"), local::ColumnType::Integer},
         {QStringLiteral("done"), local::ColumnType::Boolean},
         {QStringLiteral("data"), local::ColumnType::Json}},
        {QStringLiteral("id")},
        {{QStringLiteral("user_id"), QStringLiteral("title")}},
        true,
    });
    // Without a listening server no later request could work, so the whole test process ends here.
    if (!_server->start(port))
        qFatal("the local backend could not listen on loopback");
}

BackendConfig LocalBackendEnv::config() const
{
    return BackendConfig{_server->url(), _server->options().publishableKey, std::chrono::milliseconds(10000)};
}

std::unique_ptr<BackendClient> LocalBackendEnv::newClient(std::shared_ptr<SessionVault> vault) const
{
    // With no vault given the client gets a fresh one, so two such clients do not see each other's
    // session. Pass the same vault twice to let them share it.
    if (!vault)
        vault = std::make_shared<MemorySessionVault>();
    auto client = std::make_unique<BackendClient>(SupabaseEdgeHttp::client(), config(), std::move(vault));
    client->auth().setAutoRefresh(false);
    return client;
}

std::unique_ptr<BackendClient> LocalBackendEnv::signedUpClient(const QString &email) const
{
    auto client = newClient();
    // Blocks until the sign-up is done. A refused sign-up leaves as the BackendError that runToEnd
    // throws; the check below is for one that succeeds without a session.
    const auto session = lectorio::test::runToEnd(client->auth().signUp(email, kPassword));
    if (!session)
        qFatal("sign-up gave no session");
    return client;
}

} // namespace lectorio::test
