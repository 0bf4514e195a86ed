/*
 * Calls edge functions through the client: invoke waits for the whole answer, while stream only
 * creates the object that will read one.
 */
#include "services/backend/backend_functions.h"

#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "services/backend/function_stream.h"
#include "utils/uri_encoding.h"

namespace lectorio {

QCoro::Task<BackendResponse> BackendFunctions::invoke(QString name, Json body)
{
    BackendClient &client = _client;
    const QUrl url = client.http().endpoint(QStringLiteral("/functions/v1/") + encodeUnreserved(name));
    // sendAuthorized may post the body a second time after a 401, with a refreshed token.
    BackendResponse response =
        co_await client.sendAuthorized("POST", url, json::dumpUtf8(body), BackendHttp::jsonHeaders());
    BackendHttp::ensureOk(response);
    co_return response;
}

std::unique_ptr<FunctionStream> BackendFunctions::stream(const QString &name, Json body)
{
    return std::make_unique<FunctionStream>(_client, name, std::move(body));
}

} // namespace lectorio
