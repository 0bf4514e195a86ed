#pragma once

// The session in the preference file, for a desktop with no credential store
// (no Secret Service): the file is the user's alone (0600), as a session kept
// on disk is. Without an open preference file it is kept for this run only.

#include "services/backend/session_vault.h"

#include <QString>

namespace lectorio {

class PreferenceSessionVault final : public SessionVault {
public:
    static constexpr auto kKey = "backend_session";

    QCoro::Task<std::optional<QByteArray>> load() override;
    QCoro::Task<> store(QByteArray secret) override;
    QCoro::Task<> clear() override;

private:
    MemorySessionVault _memory;
};

} // namespace lectorio
