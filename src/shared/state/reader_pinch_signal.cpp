/*
 * Holds one process-wide pinch flag and emits changed only when it flips.
 */
#include "shared/state/reader_pinch_signal.h"

#include "utils/async.h"

namespace lectorio {

ReaderPinchSignal &ReaderPinchSignal::instance()
{
    static ReaderPinchSignal signal;
    return signal;
}

void ReaderPinchSignal::beginMultiTouch()
{
    _endPending = false;
    if (_multiTouch)
        return;
    _multiTouch = true;
    Q_EMIT changed();
}

void ReaderPinchSignal::endMultiTouch()
{
    _endPending = false;
    if (!_multiTouch)
        return;
    _multiTouch = false;
    Q_EMIT changed();
}

void ReaderPinchSignal::endMultiTouchAfterGestureResolution()
{
    if (!_multiTouch || _endPending)
        return;
    _endPending = true;
    deferCall(this, [this] {
        // A begin or an immediate end clears the pending mark, which turns this queued call into a
        // no-op unless a later request has set the mark again.
        if (_endPending)
            endMultiTouch();
    });
}

} // namespace lectorio
