#pragma once

// A local backend with the six telemetry functions on loopback and a client
// of it that stays signed out, as telemetry calls are device-keyed.

#include "local_backend.h"
#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "telemetry_functions.h"

#include "services/http/http_client.h"

#include <memory>

namespace lectorio::test {

class TelemetryBackend {
public:
    TelemetryBackend()
        : _server(std::make_unique<local::LocalBackend>()), _functions(local::registerTelemetryFunctions(*_server))
    {
        if (!_server->start())
            qFatal("local backend did not start");
        _client = std::make_unique<BackendClient>(_network, config(), std::make_shared<MemorySessionVault>());
    }

    [[nodiscard]] BackendConfig config() const
    {
        return BackendConfig{_server->url(), _server->options().publishableKey, std::chrono::milliseconds(15000)};
    }
    [[nodiscard]] BackendClient *client() { return _client.get(); }
    [[nodiscard]] local::TelemetryFunctions &functions() { return *_functions; }
    [[nodiscard]] local::LocalBackend &server() { return *_server; }

private:
    HttpClient _network;
    std::unique_ptr<local::LocalBackend> _server;
    std::shared_ptr<local::TelemetryFunctions> _functions;
    std::unique_ptr<BackendClient> _client;
};

} // namespace lectorio::test
