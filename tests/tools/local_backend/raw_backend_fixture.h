#pragma once

// A local backend on a free loopback port spoken to with raw HTTP, for tests
// that send what no well-behaved client would.

#include "load_probe.h"
#include "local_backend.h"

#include <memory>

namespace lectorio::test {

struct SignedUp {
    QByteArray accessToken;
    QByteArray refreshToken;
    QString userId;
};

class RawBackend {
public:
    explicit RawBackend(local::LocalBackendOptions options = {});

    [[nodiscard]] local::LocalBackend &server() { return *_server; }
    [[nodiscard]] quint16 port() const { return _server->port(); }

    [[nodiscard]] local::RawAnswer send(const QByteArray &method, const QByteArray &target, const QByteArray &bearer = {},
                                        const QByteArray &body = {}) const;
    [[nodiscard]] local::RawAnswer sendBytes(const QByteArray &bytes) const
    {
        return local::sendRaw(port(), bytes, _from);
    }
    // Later requests leave from this loopback address (127.0.0.2 and on), as
    // any local process may make them.
    void sendFrom(const QString &loopbackAddress) { _from = loopbackAddress; }
    // A new account's tokens; empty when the sign-up failed.
    [[nodiscard]] SignedUp signUp(const QString &email, const QString &password = QStringLiteral("secret-pass")) const;
    // Whether the server still answers an ordinary request.
    [[nodiscard]] bool alive() const;

private:
    std::unique_ptr<local::LocalBackend> _server;
    QString _from;
};

// The "message" (or "msg") of a JSON error body.
[[nodiscard]] QString errorMessage(const local::RawAnswer &answer);

} // namespace lectorio::test
