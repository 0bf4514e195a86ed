#pragma once

// How a container makes a store on its first read.

#include "utils/async.h"

#include <memory>

namespace lectorio {

template <typename Store> std::unique_ptr<Store> plainStore()
{
    return std::make_unique<Store>();
}

// Handed out at once; the store notifies when its load has finished.
template <typename Store> std::unique_ptr<Store> initializingStore()
{
    auto store = std::make_unique<Store>();
    startDetached(store->initialize());
    return store;
}

} // namespace lectorio
