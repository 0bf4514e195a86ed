#pragma once

// Waits until a window is still: the work queued before the call has run and
// nothing in it moves any more (see motionSettledIn), as a picture or a pixel
// check of it wants.

#include "support/booted_window.h"
#include "support/queued_work.h"

#include <QTest>
#include <QWidget>

namespace lectorio::test {

[[nodiscard]] inline bool waitUntilSettled(QWidget &widget)
{
    QWidget &window = *widget.window();
    drainQueuedWork();
    return QTest::qWaitFor([&window] { return motionSettledIn(window); }, 10000);
}

} // namespace lectorio::test
