/*
 * Starts a local backend for a test and turns its raw HTTP answers into values the test can
 * compare. Requests built here go through send(), which adds the publishable key, and then
 * sendBytes(), which sends them from the address last set with sendFrom().
 */
#include "raw_backend_fixture.h"

#include <nlohmann/json.hpp>

namespace lectorio::test {

RawBackend::RawBackend(local::LocalBackendOptions options)
    : _server(std::make_unique<local::LocalBackend>(std::move(options)))
{
    // The schema is registered before start(), so the first request already finds it.
    local::registerDefaultSchema(*_server);
    // qFatal ends the process, so no test goes on with a server that failed to start.
    if (!_server->start())
        qFatal("local backend did not start");
}

local::RawAnswer RawBackend::send(const QByteArray &method, const QByteArray &target, const QByteArray &bearer,
                                  const QByteArray &body) const
{
    return sendBytes(local::rawRequest(method, target, _server->options().publishableKey, bearer, body));
}

SignedUp RawBackend::signUp(const QString &email, const QString &password) const
{
    // Built as JSON rather than joined text, so quotes or backslashes in a password are escaped.
    const QByteArray body = QByteArray::fromStdString(
        nlohmann::json{{"email", email.toStdString()}, {"password", password.toStdString()}}.dump());
    const local::RawAnswer answer = send("POST", "/auth/v1/signup", {}, body);
    if (answer.status != 200)
        return {};
    const auto json = nlohmann::json::parse(answer.body.toStdString());
    // A token missing from a 200 answer becomes an empty string, as when sign-up still awaits its
    // mailed code.
    return {QByteArray::fromStdString(json.value("access_token", std::string())),
            QByteArray::fromStdString(json.value("refresh_token", std::string())),
            QString::fromStdString(json["user"].value("id", std::string()))};
}

// Exactly 401 counts as alive; any other status, even 200, does not.
bool RawBackend::alive() const { return local::probeStatus(port(), _server->options().publishableKey) == 401; }

QString errorMessage(const local::RawAnswer &answer)
{
    // The first key holding a string wins, so a null "message" falls through to "msg". A body that
    // is not JSON gives an empty string.
    try {
        const auto json = nlohmann::json::parse(answer.body.toStdString());
        for (const char *key : {"message", "msg", "error_description"})
            if (json.contains(key) && json[key].is_string())
                return QString::fromStdString(json[key].get<std::string>());
    } catch (const nlohmann::json::exception &) {
    }
    return {};
}

} // namespace lectorio::test
