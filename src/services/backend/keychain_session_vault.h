#pragma once

// The session in the operating system's credential store. When no store
// answers (a headless machine), keeps it in memory for this run and warns once.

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

    [[nodiscard]] bool isUsingMemory() const { return _useMemory; }

private:
    void fallBackToMemory(const QString &reason);

    QString _service;
    QString _account;
    bool _useMemory = false;
    MemorySessionVault _memory;
};

} // namespace lectorio
