/*
 * Fires once when a long text has been scrolled near its end after enough time; until then a
 * failed condition just waits for the next notification.
 */
#include "services/app_review/read_to_end_watch.h"

#include <QElapsedTimer>

namespace lectorio {

namespace {

qint64 steadyMilliseconds()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

} // namespace

ReadToEndWatch::ReadToEndWatch(AppReviewTrigger trigger, Clock clock)
    : _trigger(trigger), _clock(clock ? std::move(clock) : Clock(steadyMilliseconds)), _start(_clock())
{
}

bool ReadToEndWatch::observe(const ScrollMetrics &metrics)
{
    if (_fired || metrics.attachedPositions != 1)
        return false;
    if (metrics.maxScrollExtent < kMinimumExtent)
        return false;
    // With an extent of 2000 the end zone begins at offset 1840.
    if (metrics.offset < metrics.maxScrollExtent - kEndSlack)
        return false;
    // Reaching the end too early does not spend the watch.
    if (_clock() - _start < kMinimumReadingMs)
        return false;
    _fired = true;
    return true;
}

} // namespace lectorio
