#pragma once

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace lectorio {

class ReminderPreferencesStore;
class WidgetPreferencesStore;

// The home-screen widget. The desktop has none, so the pushes only count;
// the calls are made in full so a platform with widgets gets them.
class WidgetBridgeService final {
public:
    [[nodiscard]] static WidgetBridgeService &instance();

    QCoro::Task<> configure();
    // Reads the widget inputs from the two stores at the time of the push.
    QCoro::Task<> rebuildAndPush(QPointer<WidgetPreferencesStore> widget, QPointer<ReminderPreferencesStore> reminders);

    [[nodiscard]] int configureCount() const { return _configured; }
    [[nodiscard]] int pushCount() const { return _pushes; }
    void resetForTesting() { _configured = _pushes = 0; }

private:
    WidgetBridgeService() = default;

    int _configured = 0;
    int _pushes = 0;
};

} // namespace lectorio
