#include "services/backend/session_vault.h"

namespace lectorio {

QCoro::Task<std::optional<QByteArray>> MemorySessionVault::load() {
    // A copy: g++ 12 moves from a member named in co_return.
    co_return std::optional<QByteArray>(_secret);
}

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
