#pragma once

// The one HTTP client of the process, shared by the backend client and every
// hand-built edge-function call.

#include "services/http/http_client.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace lectorio {

class SupabaseEdgeHttp final {
public:
    SupabaseEdgeHttp() = delete;

    // Created on first use on the calling (UI) thread, never destroyed.
    [[nodiscard]] static HttpClient &client();

    static constexpr std::chrono::milliseconds kRefreshLimit{25000};

    // The signed-in user's access token, refreshing an expired session first
    // (at most refreshLimit; a failed refresh keeps the old token). Signed
    // out: the fallback when given, else a StateError with signedOutMessage.
    [[nodiscard]] static QCoro::Task<QString> freshAccessToken(std::optional<QString> fallback,
                                                              const QString &signedOutMessage,
                                                              std::chrono::milliseconds refreshLimit = kRefreshLimit);
};

} // namespace lectorio
