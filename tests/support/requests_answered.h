#pragma once

// Whether every request a client started has had its answer (its reply is
// gone). A request that a service starts without waiting is sent at once, and
// what it does with the answer runs before the reply goes, so once this holds
// a test can assert what never arrived, or what the answer changed.

#include "services/backend/backend_client.h"
#include "services/downloads/binary_download_client.h"
#include "services/http/http_client.h"
#include "services/session/supabase_edge_http.h"
#include "services/session/supabase_service.h"

#include <QNetworkReply>

namespace lectorio::test {

[[nodiscard]] inline bool repliesAnswered(const HttpClient &network)
{
    return network.findChildren<QNetworkReply *>().isEmpty();
}

[[nodiscard]] inline bool requestsAnswered(const BackendClient &client) { return repliesAnswered(client.http().network()); }

// The program's own clients: the backend's (once initialised), the edge
// functions' and the downloads'.
[[nodiscard]] inline bool processRequestsAnswered()
{
    const SupabaseService &backend = SupabaseService::instance();
    return (!backend.isInitialized() || requestsAnswered(backend.client())) && repliesAnswered(SupabaseEdgeHttp::client())
        && repliesAnswered(BinaryDownloadClient::client());
}

} // namespace lectorio::test
