#pragma once

#include <QString>
#include <QUrl>

#include <chrono>

namespace lectorio {

// The most JSON values one answer may hold to be parsed: a parsed value costs
// many times its bytes, so the byte bound alone does not bound memory.
inline constexpr qint64 kMaxAnswerValues = 2'000'000;

// Where the backend client talks to and how long one request may take: no
// longer than requestTimeout without a byte, no longer than requestDeadline in all.
struct BackendConfig {
    QUrl url;
    QString publishableKey;
    std::chrono::milliseconds requestTimeout{30000};
    std::chrono::milliseconds requestDeadline{60000};
    qint64 maxAnswerValues = kMaxAnswerValues;

    // SupabaseConfig's address and key.
    [[nodiscard]] static BackendConfig fromBuildSettings();
};

} // namespace lectorio
