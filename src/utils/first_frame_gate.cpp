/*
 * Counts closes against opens and releases waiting work when the count returns to zero.
 */
#include "utils/first_frame_gate.h"

#include <memory>

namespace lectorio {

FirstFrameGate &FirstFrameGate::instance()
{
    static FirstFrameGate gate;
    return gate;
}

void FirstFrameGate::close() { ++_closed; }

void FirstFrameGate::open()
{
    // An open without a close is ignored, so the count stays at zero or above.
    if (_closed == 0 || --_closed > 0)
        return;
    Q_EMIT opened();
}

void FirstFrameGate::whenOpen(QObject *context, std::function<void()> fn)
{
    if (isOpen()) {
        fn();
        return;
    }
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(this, &FirstFrameGate::opened, context, [once, fn = std::move(fn)] {
        // Disconnecting first keeps fn from running again at a later opening.
        disconnect(*once);
        fn();
    });
}

} // namespace lectorio
