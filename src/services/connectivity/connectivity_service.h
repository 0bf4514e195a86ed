#pragma once

#include "services/connectivity/network_type.h"

#include <memory>

namespace lectorio {

// Classifies the current network; features ask it before an online action.
class ConnectivityService final {
public:
    [[nodiscard]] static ConnectivityService &instance();

    // `other` when the platform cannot answer.
    QCoro::Task<NetworkType> currentType();

    [[nodiscard]] ConnectivitySource &source();
    // Null puts the platform's source back.
    void setSourceForTesting(std::shared_ptr<ConnectivitySource> source) { _source = std::move(source); }

private:
    ConnectivityService() = default;

    std::shared_ptr<ConnectivitySource> _source;
};

} // namespace lectorio
