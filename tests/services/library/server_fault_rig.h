#pragma once

// The program's backend as a call to a function of the server may find it:
// no server set up, a server that does not offer the function, one that is
// down, or one reached through a proxy that refuses every request.

#include "services/backend/session_vault.h"
#include "services/http/forwarding_proxy.h"
#include "services/session/supabase_service.h"
#include "support/pointed_backend.h"
#include "support/row_sync_backend.h"
#include "support/run_task.h"
#include "support/scoped_env.h"

#include <initializer_list>
#include <optional>

namespace lectorio::test {

class ServerFaultRig final {
public:
    // "no server", "not offered", "server down" or "refused by a proxy". All but
    // the first start a local server with a signed-in reader.
    explicit ServerFaultRig(QString fault) : _fault(std::move(fault))
    {
        using namespace std::chrono_literals;
        const QUrl none(QStringLiteral("https://YOUR_PROJECT.supabase.co"));
        if (_fault == QLatin1String("no server")) {
            _pointed.emplace(none);
            runToEnd(SupabaseService::instance().initialize(BackendConfig{none, QStringLiteral("key"), 10000ms},
                                                            std::make_shared<MemorySessionVault>()));
            return;
        }
        _backend.emplace();
        _pointed.emplace(_backend->server().url());
        _backend->signIn(QStringLiteral("reader@example.org"));
    }

    // The fault itself, once what needs the server whole is set up: the functions
    // named answer 404 when not offered.
    void apply(std::initializer_list<const char *> functions)
    {
        if (_fault == QLatin1String("not offered"))
            for (const char *function : functions)
                _backend->server().setFunctionHandler(QString::fromLatin1(function), [](const Json &) {
                    return Json{{"status", 404}, {"body", {{"error", "Function not found"}}}};
                });
        if (_fault == QLatin1String("server down"))
            _backend->server().stop();
        if (_fault == QLatin1String("refused by a proxy")) {
            _http.emplace("http_proxy", _proxy.address().toLatin1());
            _https.emplace("https_proxy", _proxy.address().toLatin1());
            _none.emplace("no_proxy", QByteArray());
            _noneUpper.emplace("NO_PROXY", QByteArray());
        }
    }

    // Whether the proxy was asked, as it must be when it is the fault.
    [[nodiscard]] bool proxyAskedWhenItIsTheFault() const
    {
        return _fault != QLatin1String("refused by a proxy") || !_proxy.requests().isEmpty();
    }

private:
    QString _fault;
    std::optional<RowSyncBackend> _backend;
    std::optional<PointedBackend> _pointed;
    ForwardingProxy _proxy{ForwardingProxy::Mode::refusesRequests};
    std::optional<ScopedEnv> _http, _https, _none, _noneUpper;
};

} // namespace lectorio::test
