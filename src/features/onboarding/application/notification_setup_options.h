#pragma once

// The daily reminders the notifications slide offers, each with what it
// writes to the reminder preferences.

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class ReminderPreferencesStore;

struct ReminderChoice {
    QString key;
    QString label;
    std::function<QCoro::Task<>(bool enabled)> setEnabled;
    // Minutes after midnight.
    std::function<int()> readMinutes;
    std::function<QCoro::Task<>(int minutes)> setMinutes;
};

// Verse of the day, devotional, hymn, letter, creed or confession, analysis, in that order.
[[nodiscard]] QList<ReminderChoice> notificationSetupChoices(ReminderPreferencesStore &store);

} // namespace lectorio
