#pragma once

// Decides when a reader has read a long text to its end.

#include "services/app_review/app_review_trigger.h"

#include <QtGlobal>

#include <functional>

namespace lectorio {

// What a scroll notification tells, in logical pixels.
struct ScrollMetrics {
    int attachedPositions = 0;
    double maxScrollExtent = 0;
    double offset = 0;
};

class ReadToEndWatch final {
public:
    // Monotonic milliseconds.
    using Clock = std::function<qint64()>;

    static constexpr double kMinimumExtent = 600;
    static constexpr double kEndSlack = 160;
    static constexpr qint64 kMinimumReadingMs = 90'000;

    // The watch starts now by the clock; none means the steady clock.
    explicit ReadToEndWatch(AppReviewTrigger trigger, Clock clock = {});

    // True exactly once: at the first notification near the end of a long
    // text that comes at least 90 seconds after the start.
    [[nodiscard]] bool observe(const ScrollMetrics &metrics);

    [[nodiscard]] bool fired() const { return _fired; }
    [[nodiscard]] AppReviewTrigger trigger() const { return _trigger; }

private:
    AppReviewTrigger _trigger;
    Clock _clock;
    qint64 _start = 0;
    bool _fired = false;
};

} // namespace lectorio
