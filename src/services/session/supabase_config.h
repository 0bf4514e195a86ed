#pragma once

// The hosted backend's address and publishable key.
//
// Both are build settings (CMake cache variables SUPABASE_URL and
// SUPABASE_PUBLISHABLE_KEY); the environment variables of the same names
// override them at run time, so that tests and a hand-run program can point at
// the local backend.

#include <QString>
#include <QUrl>

namespace lectorio {

class SupabaseConfig final {
public:
    SupabaseConfig() = delete;

    [[nodiscard]] static QUrl url();
    [[nodiscard]] static QString publishableKey();
    // False while the address still holds the placeholder "YOUR_PROJECT".
    [[nodiscard]] static bool isConfigured();
    [[nodiscard]] static bool isConfigured(const QUrl &url);
    [[nodiscard]] static QString notConfiguredMessage();
    // What the account, sync and assistant surfaces tell the user then.
    [[nodiscard]] static QString noServerNotice();
};

} // namespace lectorio
