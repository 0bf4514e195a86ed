/*
 * Folds repeated requests into one deferred run.
 */
#include "utils/coalesced_call.h"

#include "utils/async.h"

namespace lectorio {

CoalescedCall::CoalescedCall(QObject *owner, std::function<void()> work) : _owner(owner), _work(std::move(work)) {}

void CoalescedCall::request()
{
    if (_queued)
        return;
    _queued = true;
    deferCall(_owner, [this] {
        // Cleared first, so a request made by the work itself queues another run.
        _queued = false;
        _work();
    });
}

} // namespace lectorio
