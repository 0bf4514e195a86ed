#pragma once

// A local backend on a free loopback port and clients of it, for tests that
// make real HTTP requests.

#include "support/run_task.h"
#include "local_backend.h"
#include "services/backend/backend_client.h"

#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <memory>

namespace lectorio::test {

class LocalBackendEnv {
public:
    // Listens on `port` (0: any free one).
    explicit LocalBackendEnv(local::LocalBackendOptions options = {}, quint16 port = 0);

    [[nodiscard]] local::LocalBackend &server() { return *_server; }
    [[nodiscard]] BackendConfig config() const;
    // A client with its own in-memory vault; automatic refresh off so that
    // tests decide when a refresh happens.
    [[nodiscard]] std::unique_ptr<BackendClient> newClient(std::shared_ptr<SessionVault> vault = {}) const;
    // A client signed up as `email` (password "secret-pass").
    [[nodiscard]] std::unique_ptr<BackendClient> signedUpClient(const QString &email) const;

    static const QString kPassword;

private:
    std::unique_ptr<local::LocalBackend> _server;
};

// The BackendError a task fails with; fails the test when it succeeds.
template <typename T> std::optional<BackendError> failureOf(QCoro::Task<T> task)
{
    try {
        lectorio::test::runToEnd(std::move(task));
    } catch (const BackendError &error) {
        return error;
    }
    return std::nullopt;
}

} // namespace lectorio::test
