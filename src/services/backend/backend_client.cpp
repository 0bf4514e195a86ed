/*
 * Sends REST calls with the right credentials. rpc builds the address and hands it to
 * sendAuthorized, which takes a token from bearer, sends through _http and, on a 401, has _auth
 * refresh the session before one more try.
 */
#include "services/backend/backend_client.h"

#include "services/backend/backend_error.h"
#include "services/backend/session_vault.h"
#include "utils/uri_encoding.h"

#include <QNetworkRequest>

namespace lectorio {
namespace {

// Outside the coroutine: g++ 12 mishandles conditional temporaries in one.
QByteArray rpcBody(const Json &params) { return json::dumpUtf8(params.is_null() ? Json::object() : params); }

} // namespace

// _auth keeps a reference to _http, so _http has to be built first; the declaration order of the
// members ensures that.
BackendClient::BackendClient(HttpClient &network, BackendConfig config,
                             std::shared_ptr<SessionVault> vault, QObject *parent)
    : QObject(parent), _http(network, std::move(config)), _auth(new BackendAuth(_http, std::move(vault), this)),
      _storage(*this), _functions(*this)
{
}

BackendClient::~BackendClient() = default;

QCoro::Task<QString> BackendClient::bearer()
{
    if (_auth->currentSession())
        co_return co_await _auth->validAccessToken();
    co_return QString();
}

QCoro::Task<BackendResponse> BackendClient::sendAuthorized(QByteArray method, QUrl url, QByteArray body,
                                                           HttpHeaders headers)
{
    // This object may be deleted during an await, so the guard is tested after each one before a
    // member is used again.
    QPointer<BackendClient> self(this);
    const QString token = co_await bearer();
    if (!self)
        throw BackendError(0, QStringLiteral("The backend client is gone"));
    BackendResponse response = co_await _http.send(method, _http.request(url, token, headers), body);
    // An empty token means the publishable key was sent, which no session refresh could change.
    if (response.status != 401 || token.isEmpty() || !self || !self->_auth->currentSession())
        co_return response;
    // The server found the token expired before our clock did: refresh once and retry once.
    const BackendSession refreshed = co_await self->_auth->refreshSession();
    if (!self)
        throw BackendError(0, QStringLiteral("The backend client is gone"));
    // A second 401 goes back to the caller as it is, so there is no retry loop.
    co_return co_await _http.send(method, _http.request(url, refreshed.accessToken, headers), body);
}

QCoro::Task<Json> BackendClient::rpc(QString function, Json params)
{
    const QUrl url = _http.endpoint(QStringLiteral("/rest/v1/rpc/") + encodeUnreserved(function));
    const BackendResponse response = co_await sendAuthorized(
        "POST", url, rpcBody(params), BackendHttp::jsonHeaders());
    // Checked before parsing, so a failure keeps its status and message even when its body is not
    // JSON.
    BackendHttp::ensureOk(response);
    co_return response.json();
}

} // namespace lectorio
