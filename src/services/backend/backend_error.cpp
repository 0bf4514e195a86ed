/*
 * Builds the exception for failed calls, keeping the message as std::string for what() and as
 * QString for message().
 */
#include "services/backend/backend_error.h"

namespace lectorio {

BackendError::BackendError(int status, const QString &message, const QString &code)
    : std::runtime_error(message.toStdString()), _status(status), _message(message), _code(code)
{
}

BackendError BackendError::notAuthenticated()
{
    // This 401 is made locally, without a request.
    return BackendError(401, QStringLiteral("User not authenticated"), QStringLiteral("not_authenticated"));
}

} // namespace lectorio
