#pragma once

// What the devotional session reports and warms through pieces that plug in
// later: the session telemetry and the interpretive-synthesis warm-up. Each
// is a process-wide slot, empty until its owner installs one.

#include "services/devotional/progress/devotional_step.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class DevotionalSessionTelemetry {
public:
    virtual ~DevotionalSessionTelemetry() = default;
    virtual void sessionStarted(int level) = 0;
    virtual void sessionEnded() = 0;
    virtual void sessionCompleted() = 0;
    virtual void stepViewed(DevotionalStepKind kind) = 0;
    virtual void stepResumed(DevotionalStepKind kind) = 0;
    virtual void stepLeft() = 0;
    virtual void stepCompleted(DevotionalStepKind kind) = 0;
};

struct DevotionalSynthesisTarget {
    QString bookId;
    int chapter = 0;
    bool hard = false;
    QString translationId;
    int verse = 0;
    friend bool operator==(const DevotionalSynthesisTarget &, const DevotionalSynthesisTarget &) = default;
};

using DevotionalSynthesisWarmUp = std::function<QCoro::Task<>(DevotionalSynthesisTarget target)>;

// Null until installed; the installer keeps the object alive.
[[nodiscard]] DevotionalSessionTelemetry *devotionalSessionTelemetry();
void setDevotionalSessionTelemetry(DevotionalSessionTelemetry *telemetry);
[[nodiscard]] DevotionalSynthesisWarmUp devotionalSynthesisWarmUp();
void setDevotionalSynthesisWarmUp(DevotionalSynthesisWarmUp warmUp);

} // namespace lectorio
