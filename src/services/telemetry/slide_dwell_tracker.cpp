#include "services/telemetry/slide_dwell_tracker.h"

#include "platform/desktop/app_lifecycle.h"

#include <QElapsedTimer>

#include <algorithm>

namespace lectorio {

DwellClock steadyDwellClock()
{
    return [] {
        static QElapsedTimer clock = [] {
            QElapsedTimer started;
            started.start();
            return started;
        }();
        return clock.elapsed();
    };
}

SlideDwellTracker::SlideDwellTracker(qint64 capMs, std::optional<QString> landingKey, DwellClock clock, QObject *parent)
    : QObject(parent), _capMs(capMs), _landingKey(std::move(landingKey)), _clock(std::move(clock))
{
}

bool SlideDwellTracker::_bank()
{
    if (!_currentKey)
        return false;
    qint64 elapsed = 0;
    if (_startedAt) {
        const qint64 now = _clock();
        elapsed = now - *_startedAt;
        _startedAt = now;
    }
    if (elapsed <= 0)
        return false;
    qint64 &total = _totalsMs[*_currentKey];
    total = std::min(total + elapsed, _capMs);
    return true;
}

void SlideDwellTracker::enter(const QString &key)
{
    _bank();
    if (_landingKey && key == *_landingKey) {
        _currentKey.reset();
        _startedAt.reset();
        return;
    }
    _currentKey = key;
    _startedAt = _clock();
    _observeLifecycle();
}

void SlideDwellTracker::leave()
{
    _bank();
    _currentKey.reset();
    _startedAt.reset();
}

void SlideDwellTracker::resetAll()
{
    _totalsMs.clear();
    _currentKey.reset();
    _startedAt.reset();
}

void SlideDwellTracker::useClock(DwellClock clock)
{
    _clock = std::move(clock);
    if (_startedAt)
        _startedAt = _clock();
}

void SlideDwellTracker::_onLifecycle(AppLifecycleState state)
{
    if (state == AppLifecycleState::resumed) {
        if (_currentKey)
            _startedAt = _clock();
        return;
    }
    const bool banked = _bank();
    _startedAt.reset();
    if (banked && onBanked)
        onBanked();
}

void SlideDwellTracker::_observeLifecycle()
{
    if (_observing)
        return;
    _observing = true;
    connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this,
            [this](AppLifecycleState state, AppLifecycleState) { _onLifecycle(state); });
}

} // namespace lectorio
