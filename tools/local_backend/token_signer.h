#pragma once

// HS256 JSON web tokens signed with the backend's secret.

#include "http_message.h"

#include <QByteArray>

#include <optional>

namespace lectorio::local {

class TokenSigner final {
public:
    explicit TokenSigner(QByteArray secret) : _secret(std::move(secret)) {}

    [[nodiscard]] QByteArray sign(const Json &claims) const;
    // The claims of a token whose signature holds, expired or not; none when
    // forged or malformed.
    [[nodiscard]] std::optional<Json> verify(const QByteArray &token) const;

private:
    QByteArray _secret;
};

} // namespace lectorio::local
