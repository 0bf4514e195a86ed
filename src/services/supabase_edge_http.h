#pragma once

// The one HTTP client of the process, shared by the backend client and every
// hand-built edge-function call.

class QNetworkAccessManager;

namespace lectorio {

class SupabaseEdgeHttp final {
public:
    SupabaseEdgeHttp() = delete;

    // Created on first use on the calling (UI) thread, never destroyed.
    [[nodiscard]] static QNetworkAccessManager &client();
};

} // namespace lectorio
