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
    [[nodiscard]] local::RawAnswer sendBytes(const QByteArray &bytes) const { return local::sendRaw(port(), bytes); }
    // A new account's tokens; empty when the sign-up failed.
    [[nodiscard]] SignedUp signUp(const QString &email, const QString &password = QStringLiteral("secret-pass")) const;
    // Whether the server still answers an ordinary request.
    [[nodiscard]] bool alive() const;

private:
    std::unique_ptr<local::LocalBackend> _server;
};

// The "message" (or "msg") of a JSON error body.
[[nodiscard]] QString errorMessage(const local::RawAnswer &answer);

} // namespace lectorio::test
