#pragma once

// Our client of the hosted backend: auth, REST tables and functions, storage
// and edge functions, over the process's HTTP client.

#include "services/backend/backend_auth.h"
#include "services/backend/backend_functions.h"
#include "services/backend/backend_http.h"
#include "services/backend/backend_storage.h"
#include "services/backend/table_query.h"

#include <QObject>

#include <memory>

namespace lectorio {

class HttpClient;
class SessionVault;

class BackendClient final : public QObject {
    Q_OBJECT
public:
    BackendClient(HttpClient &network, BackendConfig config, std::shared_ptr<SessionVault> vault,
                  QObject *parent = nullptr);
    ~BackendClient() override;

    [[nodiscard]] const BackendConfig &config() const { return _http.config(); }
    [[nodiscard]] const BackendHttp &http() const { return _http; }
    [[nodiscard]] BackendAuth &auth() { return *_auth; }
    [[nodiscard]] BackendStorage &storage() { return _storage; }
    [[nodiscard]] BackendFunctions &functions() { return _functions; }

    [[nodiscard]] TableQuery from(const QString &table) { return TableQuery(*this, table); }
    // POST /rest/v1/rpc/<function> with named parameters; the decoded answer.
    QCoro::Task<Json> rpc(QString function, Json params);

    // Sends with the signed-in user's token (refreshed first when expired) or,
    // signed out, the publishable key. A 401 while signed in refreshes the
    // session once and retries once.
    QCoro::Task<BackendResponse> sendAuthorized(QByteArray method, QUrl url, QByteArray body = {},
                                                HttpHeaders headers = {});
    // The bearer for a request now: the valid access token or the key.
    QCoro::Task<QString> bearer();

private:
    BackendHttp _http;
    BackendAuth *_auth;
    BackendStorage _storage;
    BackendFunctions _functions;
};

} // namespace lectorio
