/*
 * Owns the process's backend client and brings it up in a fixed order: check the address, build
 * the client, restore the stored session. Until the client is built, client() throws and isReady()
 * is false.
 */
#include "services/session/supabase_service.h"

#include "services/backend/backend_client.h"
#include "services/backend/keychain_session_vault.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_edge_http.h"

#include <stdexcept>

namespace lectorio {

SupabaseService &SupabaseService::instance()
{
    static SupabaseService service;
    return service;
}

bool SupabaseService::isReady() { return SupabaseConfig::isConfigured() && instance().isInitialized(); }

namespace {

// A configured address that no request could use is a setup error worth
// stopping the start for, not one to find on every later request.
void ensureUsableAddress(const QUrl &url)
{
    // An address that is not configured passes without a throw, and initialize still builds a
    // client over it.
    if (!SupabaseConfig::isConfigured(url))
        return;
    const QString scheme = url.scheme();
    if ((scheme != QLatin1String("https") && scheme != QLatin1String("http")) || url.host().isEmpty())
        throw std::invalid_argument("SUPABASE_URL is not an http or https address: " + url.toString().toStdString());
}

} // namespace

QCoro::Task<> SupabaseService::initialize(BackendConfig config, std::shared_ptr<SessionVault> vault)
{
    if (_client)
        co_return;
    ensureUsableAddress(config.url);
    if (!vault)
        vault = std::make_shared<KeychainSessionVault>();
    // The client is set before the restore is awaited, so isInitialized() is already true while
    // the session is still being read. A second call made in that time returns at once, without
    // waiting for the restore.
    _client = std::make_unique<BackendClient>(SupabaseEdgeHttp::client(), std::move(config), std::move(vault));
    QPointer<BackendClient> client(_client.get());
    co_await client->auth().restoreSession();
}

QCoro::Task<> SupabaseService::initialize() { return initialize(BackendConfig::fromBuildSettings()); }

BackendClient &SupabaseService::client() const
{
    if (!_client)
        throw std::logic_error("The backend client is not initialised");
    return *_client;
}

// References obtained from client() dangle after this.
void SupabaseService::resetForTesting() { _client.reset(); }

} // namespace lectorio
