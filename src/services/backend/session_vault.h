#pragma once

// Where the signed-in session is kept between runs.

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class SessionVault {
public:
    virtual ~SessionVault() = default;
    virtual QCoro::Task<std::optional<QByteArray>> load() = 0;
    virtual QCoro::Task<> store(QByteArray secret) = 0;
    virtual QCoro::Task<> clear() = 0;
};

// Keeps the session for this run only.
class MemorySessionVault final : public SessionVault {
public:
    QCoro::Task<std::optional<QByteArray>> load() override;
    QCoro::Task<> store(QByteArray secret) override;
    QCoro::Task<> clear() override;

private:
    std::optional<QByteArray> _secret;
};

} // namespace lectorio
