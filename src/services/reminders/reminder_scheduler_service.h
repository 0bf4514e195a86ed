#pragma once

#include "services/reminders/reminder_plan_input.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// What a resync plans the reminders from, read at the time of the call.
struct ReminderResyncInput {
    QString catechismSourceId;
    ReminderPlanInput plan;
    QString translationId;

    bool operator==(const ReminderResyncInput &) const = default;
};

// The daily reminders. The desktop build posts no local notifications, so
// the calls only count and permission is never granted.
class ReminderSchedulerService final {
public:
    [[nodiscard]] static ReminderSchedulerService &instance();

    QCoro::Task<> initialize();
    QCoro::Task<> resync(ReminderResyncInput input);
    // Kept so that a tapped reminder could navigate.
    void attachClickRouter(QObject *router) { _router = router; }
    QCoro::Task<bool> requestPermission();

    [[nodiscard]] QObject *clickRouter() const { return _router; }
    [[nodiscard]] int resyncCount() const { return _resyncs; }
    [[nodiscard]] const std::optional<ReminderResyncInput> &lastResync() const { return _lastResync; }
    [[nodiscard]] int initializeCount() const { return _initialized; }
    void resetForTesting();

private:
    ReminderSchedulerService() = default;

    QPointer<QObject> _router;
    int _resyncs = 0;
    int _initialized = 0;
    std::optional<ReminderResyncInput> _lastResync;
};

} // namespace lectorio
