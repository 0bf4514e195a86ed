#pragma once

// /auth/v1: sign-up, password and refresh-token grants, the PKCE code flow,
// the user and sign-out.

#include "backend_context.h"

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

    // A new session for the user: tokens and the session answer.
    HttpResponse issueSession(const QString &userId, const QString &email);
    HttpResponse sessionAnswer(const QString &userId, const QString &email, const QString &sessionId,
                               const QString &refresh);
    std::optional<std::pair<QString, QString>> checkPassword(const QString &email, const QString &password);

    BackendContext &_context;
};

} // namespace lectorio::local
