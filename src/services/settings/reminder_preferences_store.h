#pragma once

#include "models/confessions/lords_day_window.h"
#include "services/reminders/reminder_plan_input.h"

#include <QObject>
#include <QString>

#include <type_traits>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The daily reminder settings of the signed-in user (or of the signed-out
// one), under per-user keys. Times are minutes after local midnight, unbounded.
class ReminderPreferencesStore final : public QObject {
    Q_OBJECT
public:
    explicit ReminderPreferencesStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    // Returns every field to its default, then reads the current user's keys
    // and notifies once; run again after a change of user, it shows nothing
    // of the previous user.
    QCoro::Task<> initialize();

    [[nodiscard]] bool remindersEnabled() const { return _values.remindersEnabled; }
    [[nodiscard]] bool votdEnabled() const { return _values.votdEnabled; }
    [[nodiscard]] int votdMinutes() const { return _values.votdMinutes; }
    [[nodiscard]] bool catechismEnabled() const { return _values.catechismEnabled; }
    [[nodiscard]] int catechismMinutes() const { return _values.catechismMinutes; }
    [[nodiscard]] bool devotionalEnabled() const { return _values.devotionalEnabled; }
    [[nodiscard]] int devotionalMinutes() const { return _values.devotionalMinutes; }
    [[nodiscard]] bool hymnEnabled() const { return _values.hymnEnabled; }
    [[nodiscard]] int hymnMinutes() const { return _values.hymnMinutes; }
    [[nodiscard]] bool letterEnabled() const { return _values.letterEnabled; }
    [[nodiscard]] int letterMinutes() const { return _values.letterMinutes; }
    [[nodiscard]] bool analysisEnabled() const { return _values.analysisEnabled; }
    [[nodiscard]] int analysisMinutes() const { return _values.analysisMinutes; }
    [[nodiscard]] const LordsDayWindow &lordsDayWindow() const { return _values.lordsDayWindow; }
    [[nodiscard]] bool suppressOnLordsDay() const { return _values.suppressOnLordsDay; }
    // Every field at once.
    [[nodiscard]] const ReminderPlanInput &planInput() const { return _values; }

    QCoro::Task<> setEnabled(bool value);
    QCoro::Task<> setVotdEnabled(bool value);
    QCoro::Task<> setCatechismEnabled(bool value);
    QCoro::Task<> setDevotionalEnabled(bool value);
    QCoro::Task<> setHymnEnabled(bool value);
    QCoro::Task<> setLetterEnabled(bool value);
    QCoro::Task<> setAnalysisEnabled(bool value);
    QCoro::Task<> setSuppressOnLordsDay(bool value);

    QCoro::Task<> setVotdMinutes(int minutes);
    QCoro::Task<> setCatechismMinutes(int minutes);
    QCoro::Task<> setDevotionalMinutes(int minutes);
    QCoro::Task<> setHymnMinutes(int minutes);
    QCoro::Task<> setLetterMinutes(int minutes);
    QCoro::Task<> setAnalysisMinutes(int minutes);

    // Writes and notifies even when the window is unchanged.
    QCoro::Task<> setLordsDayWindow(LordsDayWindow window);

Q_SIGNALS:
    void changed();

private:
    // Every field with its default, so that a change of user starts from them.
    using Values = ReminderPlanInput;

    // Stores a changed field under the user's key of base and notifies.
    template <class T> void _set(const QString &base, std::type_identity_t<T> value, T Values::*field);

    bool _loaded = false;
    Values _values;
};

} // namespace lectorio
