#pragma once

// What every part of the local backend shares: the database, the token
// signer, the clock and who is calling.

#include "http_message.h"
#include "sqlite_db.h"
#include "token_signer.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace lectorio::local {

struct Caller {
    QString userId; // empty for the publishable key alone
    QString email;
    QString sessionId;
    // The service key: may write the public buckets.
    bool serviceRole = false;
    [[nodiscard]] bool isUser() const { return !userId.isEmpty(); }
};

struct BackendContext {
    SqliteDb &db;
    TokenSigner signer;
    QString publishableKey;
    int accessTokenLifetimeSeconds = 3600;
    qint64 clockOffsetSeconds = 0;
    // Empty: no caller has the service role.
    QString serviceRoleKey;
    // Where sign-in codes may be sent (see redirect_allow_list.h).
    QStringList redirectAllowList;
    // The most rows one table read answers; 0: no maximum.
    int maxRows = 0;
    // What one account's rows of one table may hold (LocalBackendOptions).
    qint64 maxAccountTableBytes = 0;

    [[nodiscard]] qint64 nowSeconds() const;
    // Checks apikey and the bearer: the caller, or the 401 answer.
    [[nodiscard]] std::variant<Caller, HttpResponse> authenticate(const HttpRequest &request) const;
    // As authenticate, and the caller must be a signed-in user.
    [[nodiscard]] std::variant<Caller, HttpResponse> requireUser(const HttpRequest &request) const;
};

[[nodiscard]] QString newUuid();
[[nodiscard]] QString randomToken(int bytes = 32);

} // namespace lectorio::local
