#pragma once

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace lectorio {

class ReminderPreferencesStore;
class WidgetPreferencesStore;

// The home-screen widget's daily feeds; nothing to feed on the desktop, so
// the pushes only count.
class WidgetFeedsService final {
public:
    [[nodiscard]] static WidgetFeedsService &instance();

    QCoro::Task<> rebuildAndPush(QPointer<WidgetPreferencesStore> widget, QPointer<ReminderPreferencesStore> reminders);

    [[nodiscard]] int pushCount() const { return _pushes; }
    void resetForTesting() { _pushes = 0; }

private:
    WidgetFeedsService() = default;

    int _pushes = 0;
};

} // namespace lectorio
