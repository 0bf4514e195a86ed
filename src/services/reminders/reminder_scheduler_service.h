#pragma once

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

namespace lectorio {

class ReminderPreferencesStore;
class WidgetPreferencesStore;

// The daily reminders. The desktop build posts no local notifications, so
// the calls only count and permission is never granted.
class ReminderSchedulerService final {
public:
    [[nodiscard]] static ReminderSchedulerService &instance();

    QCoro::Task<> initialize();
    // Reads the plan from the two stores at the time of the call.
    QCoro::Task<> resync(QPointer<WidgetPreferencesStore> widget, QPointer<ReminderPreferencesStore> reminders);
    // Kept so that a tapped reminder could navigate.
    void attachClickRouter(QObject *router) { _router = router; }
    QCoro::Task<bool> requestPermission();

    [[nodiscard]] QObject *clickRouter() const { return _router; }
    [[nodiscard]] int resyncCount() const { return _resyncs; }
    void resetForTesting();

private:
    ReminderSchedulerService() = default;

    QPointer<QObject> _router;
    int _resyncs = 0;
};

} // namespace lectorio
