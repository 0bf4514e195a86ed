/*
 * Shows one card for each reminder choice and saves every tap through callbacks supplied in Deps.
 * A tap reaches _toggle, which flips the key in _selected, redraws the card through showSelection
 * and then starts toggleTask to do the saving; a tap on the time row goes through _pickTime to
 * pickTimeTask. The screen therefore changes before the write finishes, and a failed toggle is
 * undone afterwards. Both tasks are static coroutines that own copies of what they need and hold
 * the slide by QPointer, because the slide can be destroyed while they are suspended.
 */
#include "features/onboarding/presentation/widgets/welcome_notifications_slide.h"

#include "features/onboarding/presentation/widgets/devotional_setup_option_card.h"
#include "features/onboarding/presentation/widgets/notification_setup_parts.h"
#include "shared/app/app_services.h"
#include "shared/widgets/navigation/tour_slide_scroll.h"
#include "services/settings/reminder_preferences_store.h"
#include "services/reminders/reminder_scheduler_service.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kSlideMaxWidth = 480;

// Takes its arguments by value so that they live in the coroutine frame, independent of the lambda
// in depsFor that starts it. If the store is already gone, the task finishes without writing.
QCoro::Task<> setMasterSwitch(QPointer<ReminderPreferencesStore> store, bool enabled)
{
    if (store)
        co_await store->setEnabled(enabled);
}

// The time pill, 12 px below the card's label, at its start.
QWidget *timeRowHolder(NotificationSetupTimeRow *row)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->addWidget(row);
    // The stretch takes the spare width, so the pill keeps its own width instead of filling the
    // card.
    layout->addStretch(1);
    return holder;
}

} // namespace

WelcomeNotificationsSlide::WelcomeNotificationsSlide(Deps deps, QWidget *parent) : QWidget(parent), _deps(std::move(deps))
{
    setObjectName(QStringLiteral("WelcomeNotificationsSlide"));
    auto *column = new QWidget;
    auto *layout = flushColumn(column, 0);
    layout->addWidget(new NotificationSetupHeader);
    layout->addSpacing(24);
    for (const ReminderChoice &choice : _deps.choices) {
        layout->addWidget(_choiceCard(choice));
        layout->addSpacing(12);
    }
    // The loop leaves 12 px after the last card too, so this makes the gap above the note 16 px.
    layout->addSpacing(4);
    layout->addWidget(new KitText(QStringLiteral("Pick one to set the time it arrives. Reminders stay quiet on the Lord's "
                                                 "Day, and everything here can be changed later in Settings."),
                                  {.font = kitFont(12), .colour = &AppColors::textMuted, .lineHeight = 1.4,
                                   .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    TourSlideScroll::filling(this, column, kSlideMaxWidth, QMargins(24, 24, 24, 24));
}

WelcomeNotificationsSlide::Deps WelcomeNotificationsSlide::depsFor(AppServices &services)
{
    // The callback below may outlive the store, so it captures a guarded pointer rather than a
    // reference to services.
    QPointer<ReminderPreferencesStore> store(&services.reminderPreferencesStore());
    return {
        .choices = notificationSetupChoices(services.reminderPreferencesStore()),
        .setRemindersEnabled = [store](bool enabled) { return setMasterSwitch(store, enabled); },
        .requestPermission = [] { return ReminderSchedulerService::instance().requestPermission(); },
        .pickTime = &pickReminderTime,
    };
}

// The result points into _deps.choices, so tasks that suspend receive a copy of the choice instead
// of this pointer. An unknown key gives null.
const ReminderChoice *WelcomeNotificationsSlide::choiceOf(const QString &key) const
{
    for (const ReminderChoice &choice : _deps.choices)
        if (choice.key == key)
            return &choice;
    return nullptr;
}

// Fills _minutes on first use, which is why it is not const. After that the remembered value wins
// over the store, so a time picked while the choice is off survives until it is turned on. A key
// without a reader gets 480.
int WelcomeNotificationsSlide::minutesFor(const QString &key)
{
    if (!_minutes.contains(key)) {
        const ReminderChoice *choice = choiceOf(key);
        _minutes.insert(key, choice && choice->readMinutes ? choice->readMinutes() : 480);
    }
    return _minutes.value(key);
}

// Searches the card's extra widget instead of keeping a pointer of its own, so there is nothing to
// reset when showSelection removes the row. Null means an unknown key or a card that shows no
// time.
NotificationSetupTimeRow *WelcomeNotificationsSlide::timeRow(const QString &key) const
{
    DevotionalSetupOptionCard *card = _cards.value(key);
    return card && card->extra() ? card->extra()->findChild<NotificationSetupTimeRow *>() : nullptr;
}

DevotionalSetupOptionCard *WelcomeNotificationsSlide::_choiceCard(const ReminderChoice &choice)
{
    // The callback captures this copy of the key, because it runs long after the reference to
    // choice has gone out of scope.
    const QString key = choice.key;
    auto *card = new DevotionalSetupOptionCard(choice.label, &AppColors::primary, false, [this, key] { _toggle(key); });
    _cards.insert(key, card);
    return card;
}

// Brings a card in line with _selected, both after a tap and after a rollback. A row that is
// already there is kept, and a new one starts from minutesFor, so turning a card off and on again
// shows the same time.
void WelcomeNotificationsSlide::showSelection(const QString &key)
{
    DevotionalSetupOptionCard *card = _cards.value(key);
    if (!card)
        return;
    const bool selected = _selected.contains(key);
    card->setSelected(selected);
    if (!selected) {
        card->setExtra(nullptr);
    } else if (!timeRow(key)) {
        card->setExtra(timeRowHolder(new NotificationSetupTimeRow(minutesFor(key), &AppColors::primary,
                                                                  [this, key] { _pickTime(key); })));
    }
}

void WelcomeNotificationsSlide::_toggle(const QString &key)
{
    const ReminderChoice *choice = choiceOf(key);
    if (!choice)
        return;
    const bool on = !_selected.contains(key);
    if (on)
        _selected.insert(key);
    else
        _selected.remove(key);
    showSelection(key);
    // The choice, minutes and callbacks are read here and passed by value, so later changes to the
    // slide do not alter a write that is under way.
    startDetached(toggleTask(this, *choice, on, minutesFor(key), _deps));
}

QCoro::Task<> WelcomeNotificationsSlide::toggleTask(QPointer<WelcomeNotificationsSlide> self, ReminderChoice choice,
                                                    bool on, int minutes, Deps deps)
{
    // True only while this task is the one that set _requestingPermission, so that the error path
    // never clears a flag set by another task.
    bool asking = false;
    try {
        co_await choice.setEnabled(on);
        // Turning on saves the choice and its time before asking for permission, so both are
        // stored even if the slide closes or the request is refused. A refusal then switches off
        // the master setting, not the choice.
        if (on) {
            co_await choice.setMinutes(minutes);
            // One request at a time: a turn-on during a running request rides on its answer.
            if (!self || self->_requestingPermission)
                co_return;
            self->_requestingPermission = asking = true;
            const bool granted = co_await deps.requestPermission();
            if (self)
                self->_requestingPermission = asking = false;
            co_await deps.setRemindersEnabled(granted);
        } else if (self && self->_selected.isEmpty()) {
            co_await deps.setRemindersEnabled(false);
        }
    } catch (const std::exception &) {
        if (!self)
            co_return;
        if (asking)
            self->_requestingPermission = false;
        // The card goes back to what the preferences hold.
        if (on)
            self->_selected.remove(choice.key);
        else
            self->_selected.insert(choice.key);
        self->showSelection(choice.key);
        // Started detached because C++ does not allow co_await inside a catch handler.
        startDetached(showSnackBar(QPointer<QWidget>(self.data()), QStringLiteral("Couldn't save that reminder — try again.")));
    }
}

void WelcomeNotificationsSlide::_pickTime(const QString &key)
{
    const ReminderChoice *choice = choiceOf(key);
    if (choice)
        startDetached(pickTimeTask(this, *choice, minutesFor(key), _deps.pickTime));
}

QCoro::Task<> WelcomeNotificationsSlide::pickTimeTask(QPointer<WelcomeNotificationsSlide> self, ReminderChoice choice,
                                                      int minutes, ReminderTimePicker pickTime)
{
    // A choice labelled "Prayer" would ask "When should prayer arrive?".
    const QString help = QStringLiteral("When should ") + choice.label.toLower() + QStringLiteral(" arrive?");
    auto picking = pickTime(QPointer<QWidget>(self.data()), minutes, help);
    const std::optional<int> picked = co_await std::move(picking);
    // No picked value leaves the remembered time, the row and the store as they were.
    if (!picked || !self)
        co_return;
    self->_minutes.insert(choice.key, *picked);
    // The card may have been turned off while the picker was open, in which case there is no row
    // to update.
    if (NotificationSetupTimeRow *row = self->timeRow(choice.key))
        row->setMinutes(*picked);
    // A time for a choice that is off is only remembered, and written when it is turned on.
    if (self->_selected.contains(choice.key))
        co_await choice.setMinutes(*picked);
}

} // namespace lectorio
