#pragma once

// /auth/v1: sign-up, password and refresh-token grants, the PKCE code flow,
// the user and sign-out.

#include "backend_context.h"

#include <QThreadPool>
#include <QUrl>

#include <functional>

namespace lectorio::local {

class AuthEndpoints final {
public:
    explicit AuthEndpoints(BackendContext &context);

    [[nodiscard]] HttpResponse handle(const HttpRequest &request, const QString &route);

private:
    HttpResponse signUp(const Json &body);
    HttpResponse token(const HttpRequest &request, const Json &body);
    HttpResponse authorize(const HttpRequest &request);
    HttpResponse user(const HttpRequest &request);
    HttpResponse logout(const HttpRequest &request);
    HttpResponse redirectWithCode(const QUrl &redirect, const QString &challenge, const QString &userId);

    // A new session for the user: tokens and the session answer.
    HttpResponse issueSession(const QString &userId, const QString &email);
    HttpResponse sessionAnswer(const QString &userId, const QString &email, const QString &sessionId,
                               const QString &refresh);
    // Checks the password off the serving thread, then answers with `then`
    // for the user (id, email), or with the invalid-credentials answer.
    using SignedIn = std::function<HttpResponse(const QString &userId, const QString &email)>;
    HttpResponse withCheckedPassword(const QString &email, const QString &password, SignedIn then);

    BackendContext &_context;
    // Password hashing runs here, never on the serving thread.
    QThreadPool _hashing;
};

} // namespace lectorio::local
