/*
 * Implements the one-shot timer interface on a QTimer and supplies factories for coarse and
 * precise timers. Each call of a factory makes a separate timer, which needs a running event loop
 * in its thread to fire.
 */
#include "utils/one_shot_timer.h"
#include "utils/precise_one_shot_timers.h"

#include <QTimer>

#include <algorithm>

namespace lectorio {

namespace {

class EventLoopOneShot final : public OneShotTimer {
public:
    explicit EventLoopOneShot(Qt::TimerType type)
    {
        _timer.setSingleShot(true);
        _timer.setTimerType(type);
    }

    void start(std::chrono::milliseconds delay, std::function<void()> onFire) override
    {
        _timer.stop();
        // Drops the callback of the previous start; otherwise connections would pile up and one
        // timeout would run the old callbacks too.
        QObject::disconnect(&_timer, &QTimer::timeout, nullptr, nullptr);
        QObject::connect(&_timer, &QTimer::timeout, [onFire = std::move(onFire)] {
            if (onFire)
                onFire();
        });
        _timer.start(delay);
    }
    void stop() override { _timer.stop(); }
    [[nodiscard]] bool isActive() const override { return _timer.isActive(); }
    [[nodiscard]] std::chrono::milliseconds remaining() const override
    {
        // QTimer reports -1 when inactive, which becomes the zero the interface promises.
        return std::chrono::milliseconds(std::max(0, _timer.remainingTime()));
    }

private:
    QTimer _timer;
};

} // namespace

OneShotTimers eventLoopTimers()
{
    return [] { return std::unique_ptr<OneShotTimer>(new EventLoopOneShot(Qt::CoarseTimer)); };
}

OneShotTimers preciseEventLoopTimers()
{
    return [] { return std::unique_ptr<OneShotTimer>(new EventLoopOneShot(Qt::PreciseTimer)); };
}

} // namespace lectorio
