#pragma once

// Whether every request a backend client started has had its answer (its
// reply is gone). A write that a service starts without waiting is sent at
// once, so once this holds it has reached the backend: a test can then assert
// what never arrived.

#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace lectorio::test {

[[nodiscard]] inline bool requestsAnswered(const BackendClient &client)
{
    return client.http().network().findChildren<QNetworkReply *>().isEmpty();
}

// The program's own client, as the services use it.
[[nodiscard]] inline bool processRequestsAnswered() { return requestsAnswered(SupabaseService::instance().client()); }

} // namespace lectorio::test
