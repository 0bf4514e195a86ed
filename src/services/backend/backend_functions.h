#pragma once

// Edge-function calls, whole or streamed.

#include "services/backend/backend_http.h"
#include "utils/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace lectorio {

class BackendClient;
class FunctionStream;

class BackendFunctions final {
public:
    explicit BackendFunctions(BackendClient &client) : _client(client) {}

    // POST /functions/v1/<name> with a JSON body. Throws BackendError for
    // status 400 and more (message: the body's "error" text when present).
    QCoro::Task<BackendResponse> invoke(QString name, Json body);
    // A call read as it arrives; not started yet.
    [[nodiscard]] std::unique_ptr<FunctionStream> stream(const QString &name, Json body);

private:
    BackendClient &_client;
};

} // namespace lectorio
