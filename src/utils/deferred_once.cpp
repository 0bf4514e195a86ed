/*
 * Defers one run per batch of requests; clearing the flag first lets the run schedule another.
 */
#include "utils/deferred_once.h"

#include "utils/async.h"

#include <utility>

namespace lectorio {

void DeferredOnce::schedule()
{
    if (std::exchange(_pending, true))
        return;
    deferCall(_owner, [this] {
        _pending = false;
        _run();
    });
}

} // namespace lectorio
