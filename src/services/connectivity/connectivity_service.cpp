#include "services/connectivity/connectivity_service.h"

namespace lectorio {

ConnectivityService &ConnectivityService::instance()
{
    static ConnectivityService service;
    return service;
}

ConnectivitySource &ConnectivityService::source()
{
    if (!_source)
        _source = std::make_shared<SystemConnectivitySource>();
    return *_source;
}

QCoro::Task<NetworkType> ConnectivityService::currentType()
{
    // Kept alive across the wait even if a test swaps the source meanwhile.
    if (!_source)
        _source = std::make_shared<SystemConnectivitySource>();
    std::shared_ptr<ConnectivitySource> keep = _source;
    try {
        co_return networkTypeOf(co_await keep->checkConnectivity());
    } catch (...) {
        co_return NetworkType::other;
    }
}

} // namespace lectorio
