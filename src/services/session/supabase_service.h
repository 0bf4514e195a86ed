#pragma once

// Hands out the one backend client initialised at start-up.

#include <qcoro/qcorotask.h>

#include <memory>

namespace lectorio {

class BackendClient;
class SessionVault;
struct BackendConfig;

class SupabaseService final {
public:
    [[nodiscard]] static SupabaseService &instance();

    // Builds the client over SupabaseEdgeHttp's HTTP client and restores the
    // stored session. A second call in the same process is skipped.
    // Without a vault the session lives in the system credential store.
    QCoro::Task<> initialize(BackendConfig config, std::shared_ptr<SessionVault> vault = {});
    // As above with SupabaseConfig's address and key.
    QCoro::Task<> initialize();

    [[nodiscard]] bool isInitialized() const { return _client != nullptr; }
    // Configured (SupabaseConfig::isConfigured) and initialised: catalogue
    // reads may go out.
    [[nodiscard]] static bool isReady();
    // Throws std::logic_error before initialize.
    [[nodiscard]] BackendClient &client() const;

    // Drops the client, so that a test can initialise another one.
    void resetForTesting();

private:
    SupabaseService() = default;
    std::unique_ptr<BackendClient> _client;
};

} // namespace lectorio
