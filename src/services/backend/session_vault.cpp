#include "services/backend/session_vault.h"

namespace lectorio {

QCoro::Task<std::optional<QByteArray>> MemorySessionVault::load() { co_return _secret; }

QCoro::Task<> MemorySessionVault::store(QByteArray secret)
{
    _secret = std::move(secret);
    co_return;
}

QCoro::Task<> MemorySessionVault::clear()
{
    _secret.reset();
    co_return;
}

} // namespace lectorio
