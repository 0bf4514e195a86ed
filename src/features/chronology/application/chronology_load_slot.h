#pragma once

#include "utils/async.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// The one running load of a chronology index: callers that arrive while it
// runs await it; once it has ended the next caller starts a new one.
class ChronologyLoadSlot final {
public:
    [[nodiscard]] bool isRunning() const { return _pending && !_pending->isSettled(); }

    // Awaits the running load, starting `load` when none runs; rethrows its failure.
    QCoro::Task<> join(const std::function<QCoro::Task<>()> &load)
    {
        if (!isRunning())
            _pending.emplace(load());
        const SharedTask<void> pending = *_pending;
        return pending.get();
    }

private:
    std::optional<SharedTask<void>> _pending;
};

} // namespace lectorio
