#pragma once

#include <QString>
#include <QUrl>

#include <chrono>

namespace lectorio {

// Where the backend client talks to and how long one request may take: no
// longer than requestTimeout without a byte, no longer than requestDeadline in all.
struct BackendConfig {
    QUrl url;
    QString publishableKey;
    std::chrono::milliseconds requestTimeout{30000};
    std::chrono::milliseconds requestDeadline{60000};

    // SupabaseConfig's address and key.
    [[nodiscard]] static BackendConfig fromBuildSettings();
};

} // namespace lectorio
