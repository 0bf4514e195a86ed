#pragma once

// The session in the operating system's credential store. When no store
// answers (a desktop with no Secret Service), keeps it in the preference file
// instead and says so once.

#include "services/backend/preference_session_vault.h"
#include "services/backend/session_vault.h"

#include <QString>

namespace lectorio {

class KeychainSessionVault final : public SessionVault {
public:
    explicit KeychainSessionVault(QString service = QStringLiteral("Lectorio"),
                                  QString account = QStringLiteral("backend_session"));

    QCoro::Task<std::optional<QByteArray>> load() override;
    QCoro::Task<> store(QByteArray secret) override;
    QCoro::Task<> clear() override;

    [[nodiscard]] bool isUsingFallback() const { return _useFallback; }

private:
    void fallBack(const QString &reason);

    QString _service;
    QString _account;
    bool _useFallback = false;
    PreferenceSessionVault _fallback;
};

} // namespace lectorio
