#pragma once

// Animated scrolls of a reader's area: one motion per area, a new scroll
// taking over from the one running.

#include <QEasingCurve>

#include <chrono>

class QScrollArea;

namespace lectorio {

void animateReaderScroll(QScrollArea &area, int target, std::chrono::milliseconds duration, const QEasingCurve &curve);
[[nodiscard]] bool readerScrollAnimating(const QScrollArea &area);
void stopReaderScroll(QScrollArea &area);

} // namespace lectorio
