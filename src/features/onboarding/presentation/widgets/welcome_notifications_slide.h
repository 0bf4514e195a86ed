#pragma once

// The welcome slide that turns daily reminders on, one card per kind, each
// chosen card carrying the time it arrives; every change is written to the
// reminder preferences at once.

#include "features/onboarding/application/notification_setup_options.h"
#include "shared/widgets/sheets/reminder_time_picker.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class AppServices;
class DevotionalSetupOptionCard;
class NotificationSetupTimeRow;

class WelcomeNotificationsSlide final : public QWidget {
    Q_OBJECT
public:
    struct Deps {
        QList<ReminderChoice> choices;
        // The master switch.
        std::function<QCoro::Task<>(bool enabled)> setRemindersEnabled;
        // Whether the program may show notifications.
        std::function<QCoro::Task<bool>()> requestPermission;
        ReminderTimePicker pickTime;
    };

    explicit WelcomeNotificationsSlide(Deps deps, QWidget *parent = nullptr);
    // On the program's reminder preferences and scheduler.
    [[nodiscard]] static Deps depsFor(AppServices &services);

    [[nodiscard]] const QSet<QString> &selectedKeys() const { return _selected; }
    [[nodiscard]] bool isRequestingPermission() const { return _requestingPermission; }
    [[nodiscard]] DevotionalSetupOptionCard *card(const QString &key) const { return _cards.value(key); }
    [[nodiscard]] NotificationSetupTimeRow *timeRow(const QString &key) const;
    // The remembered time of a choice, read from the store on first use.
    [[nodiscard]] int minutesFor(const QString &key);

    void _toggle(const QString &key);
    void _pickTime(const QString &key);

private:
    [[nodiscard]] DevotionalSetupOptionCard *_choiceCard(const ReminderChoice &choice);
    [[nodiscard]] const ReminderChoice *choiceOf(const QString &key) const;
    void showSelection(const QString &key);
    static QCoro::Task<> toggleTask(QPointer<WelcomeNotificationsSlide> self, ReminderChoice choice, bool on,
                                    int minutes, Deps deps);
    static QCoro::Task<> pickTimeTask(QPointer<WelcomeNotificationsSlide> self, ReminderChoice choice, int minutes,
                                      ReminderTimePicker pickTime);

    Deps _deps;
    QHash<QString, int> _minutes;
    QSet<QString> _selected;
    bool _requestingPermission = false;
    QHash<QString, DevotionalSetupOptionCard *> _cards;
};

} // namespace lectorio
