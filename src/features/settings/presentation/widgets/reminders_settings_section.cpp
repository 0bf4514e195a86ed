/*
 * Builds the reminders part of the settings and keeps it in step with ReminderPreferencesStore. A
 * table of titles and member pointers gives each kind of reminder a switch and a time row. Taps
 * start detached coroutines or store setters, and the store's changed signal runs refresh, which
 * reads every shown value again. Turning reminders on asks for notification permission first, and
 * a new Lord's Day window is also pushed to the home widget. The page or a store can go while a
 * coroutine waits, so QPointers are checked before anything is used afterwards.
 */
#include "features/settings/presentation/widgets/reminders_settings_section.h"

#include "features/settings/application/lords_day_choice.h"
#include "services/settings/reminder_preferences_store.h"
#include "services/settings/widget_preferences_store.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "services/reminders/reminder_scheduler_service.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/notification_permission_notice.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/reminder_time_format.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

using Store = ReminderPreferencesStore;

struct ReminderRowKind {
    const char *toggle;
    bool (Store::*enabled)() const;
    QCoro::Task<> (Store::*setEnabled)(bool);
    const char *time;
    int (Store::*minutes)() const;
    QCoro::Task<> (Store::*setMinutes)(int);
};

// The order here is the order on the page, and a new kind needs just an entry. Time titles have to
// differ from each other, because timeRow returns the first match.
const ReminderRowKind kReminderRowKinds[] = {
    {"Daily Reading", &Store::votdEnabled, &Store::setVotdEnabled, "Reading Time", &Store::votdMinutes,
     &Store::setVotdMinutes},
    {"Daily Devotional", &Store::devotionalEnabled, &Store::setDevotionalEnabled, "Devotional Time",
     &Store::devotionalMinutes, &Store::setDevotionalMinutes},
    {"Hymn of the Day", &Store::hymnEnabled, &Store::setHymnEnabled, "Hymn Time", &Store::hymnMinutes,
     &Store::setHymnMinutes},
    {"Letter of the Day", &Store::letterEnabled, &Store::setLetterEnabled, "Letter Time", &Store::letterMinutes,
     &Store::setLetterMinutes},
    {"Daily Catechism", &Store::catechismEnabled, &Store::setCatechismEnabled, "Catechism Time",
     &Store::catechismMinutes, &Store::setCatechismMinutes},
    {"Analysis of the Day", &Store::analysisEnabled, &Store::setAnalysisEnabled, "Analysis Time",
     &Store::analysisMinutes, &Store::setAnalysisMinutes},
};

} // namespace

RemindersSettingsSection::RemindersSettingsSection(ReminderPreferencesStore &reminders, WidgetPreferencesStore &widget,
                                                   QWidget *parent)
    : QWidget(parent), _reminders(reminders), _widget(widget), _picker(sharedOptionSheetPicker()),
      _timePicker(&pickReminderTime)
{
    setObjectName(QStringLiteral("RemindersSettingsSection"));
    auto *layout = flushColumn(this, 0);
    auto *intro = new KitText(QStringLiteral("A daily verse, devotional, hymn, letter, catechism question, or passage "
                                             "analysis as a notification \u2014 quiet on the Lord's Day if you choose."),
                              {.font = kitFont(12), .colour = &AppColors::textMuted});
    layout->addWidget(intro);
    layout->addSpacing(8);
    _rows.append(intro);

    QPointer<RemindersSettingsSection> self(this);
    QPointer<Store> store(&_reminders);
    auto addToggle = [&](const QString &title, bool (Store::*value)() const, std::function<void(bool)> onChanged) {
        auto *row = new SettingsToggleRow({.title = title, .value = (_reminders.*value)(), .onChanged = std::move(onChanged)});
        _toggles.append({row, value});
        _rows.append(row);
        layout->addWidget(row);
        return row;
    };
    // Goes through the section's own setEnabled and not straight to the store, because turning on
    // needs the permission step.
    _enable = addToggle(QStringLiteral("Enable Reminders"), &Store::remindersEnabled, [self](bool on) {
        if (self)
            startDetached(self->setEnabled(on));
    });
    for (const ReminderRowKind &kind : kReminderRowKinds) {
        auto setEnabled = kind.setEnabled;
        addToggle(QString::fromUtf8(kind.toggle), kind.enabled, [store, setEnabled](bool on) {
            if (store)
                startDetached(((*store).*setEnabled)(on));
        });
        const MinutesOf minutes = kind.minutes;
        const TimeSetter setter = kind.setMinutes;
        auto *row = new SettingsRow({.title = QString::fromUtf8(kind.time),
                                     .trailing = settingsTrailingValue(reminderTimeLabel((_reminders.*minutes)())),
                                     .action = [self, minutes, setter] {
                                         if (self)
                                             startDetached(self->pickTime(minutes, setter));
                                     }});
        _times.append({row, minutes});
        _rows.append(row);
        layout->addWidget(row);
    }
    _window = new SettingsRow({.title = QStringLiteral("Lord's Day Window"),
                               .trailing = settingsTrailingValue(lordsDayWindowLabel(_reminders.lordsDayWindow())),
                               .action = [self] {
                                   if (self)
                                       startDetached(self->pickWindow());
                               }});
    _rows.append(_window);
    layout->addWidget(_window);
    addToggle(QStringLiteral("Quiet on the Lord's Day"), &Store::suppressOnLordsDay, [store](bool on) {
        if (store)
            startDetached(store->setSuppressOnLordsDay(on));
    });
    // Connected last, when _window and the rows that refresh uses exist.
    connect(&_reminders, &ReminderPreferencesStore::changed, this, &RemindersSettingsSection::refresh);
}

// Searches the time rows alone, so "Hymn Time" is found while "Hymn of the Day" and "Lord's Day
// Window" give null.
SettingsRow *RemindersSettingsSection::timeRow(const QString &title) const
{
    for (const TimeRow &time : _times)
        if (time.row->title() == title)
            return time.row;
    return nullptr;
}

// Gives an empty string for a null row or a trailing widget that is not a KitText, so a failed
// timeRow lookup can be passed straight in.
QString RemindersSettingsSection::trailingText(const SettingsRow *row)
{
    const auto *value = row ? qobject_cast<const KitText *>(row->trailing()) : nullptr;
    return value ? value->text() : QString();
}

void RemindersSettingsSection::refresh()
{
    for (const auto &[row, value] : std::as_const(_toggles))
        row->setValue((_reminders.*value)());
    // The cast relies on the trailing widget from settingsTrailingValue being a KitText; a row
    // built with another kind of trailing widget must not join _times.
    for (const TimeRow &time : std::as_const(_times))
        static_cast<KitText *>(time.row->trailing())->setText(reminderTimeLabel((_reminders.*time.minutes)()));
    static_cast<KitText *>(_window->trailing())->setText(lordsDayWindowLabel(_reminders.lordsDayWindow()));
}

QCoro::Task<> RemindersSettingsSection::setEnabled(bool value)
{
    // Taken before the first await. After it this object may be gone, so only these locals can be
    // touched.
    QPointer<RemindersSettingsSection> self(this);
    QPointer<Store> store(&_reminders);
    if (!value) {
        auto storing = _reminders.setEnabled(false);
        co_await std::move(storing);
        co_return;
    }
    auto asking = ReminderSchedulerService::instance().requestPermission();
    const bool granted = co_await std::move(asking);
    if (granted) {
        // The answer is stored even when the page closed during the request, as only the store is
        // needed.
        if (store) {
            auto storing = store->setEnabled(true);
            co_await std::move(storing);
        }
        co_return;
    }
    // The switch never moved; say why it stays off, unless the page has gone.
    if (self) {
        auto notice = showNotificationPermissionNotice(QPointer<QWidget>(self.data()));
        co_await std::move(notice);
    }
}

QCoro::Task<> RemindersSettingsSection::pickTime(MinutesOf minutes, TimeSetter setter)
{
    QPointer<Store> store(&_reminders);
    auto asking = _timePicker(QPointer<QWidget>(this), (_reminders.*minutes)(), QStringLiteral("Select time"));
    const std::optional<int> chosen = co_await std::move(asking);
    // No value means nothing was picked, so nothing is stored. The test is for presence, so a
    // picked 0 is still stored. The page is not checked, because the rest needs just the store.
    if (!chosen || !store)
        co_return;
    auto storing = ((*store).*setter)(*chosen);
    co_await std::move(storing);
}

QCoro::Task<> RemindersSettingsSection::pickWindow()
{
    QPointer<Store> store(&_reminders);
    QPointer<WidgetPreferencesStore> widget(&_widget);
    // The second strings are ids and not shown text: lordsDayChoiceOf names the present choice
    // with one, and lordsDayWindowFor turns the picked one into a window, so all three have to
    // agree.
    const QList<SheetOption> options{
        {QStringLiteral("Sunday \u2014 midnight to midnight"), QStringLiteral("sunday")},
        {QStringLiteral("Saturday evening to Sunday evening"), QStringLiteral("evening")},
        {QStringLiteral("Off \u2014 no Lord's Day view"), QStringLiteral("off")},
    };
    auto asking = _picker(QPointer<QWidget>(this), QStringLiteral("Lord's Day window"), options,
                          lordsDayChoiceOf(_reminders.lordsDayWindow()), {});
    const std::optional<QVariant> picked = co_await std::move(asking);
    if (!picked || !store)
        co_return;
    // Reads the present window again instead of keeping the one from before the wait, so a change
    // made while the sheet was open reaches lordsDayWindowFor.
    auto storing = store->setLordsDayWindow(lordsDayWindowFor(picked->toString(), store->lordsDayWindow()));
    co_await std::move(storing);
    // Both are checked again because storing was another wait. The push follows the storing so
    // that it works from the new window.
    if (store && widget)
        repushHomeWidget(*widget, *store);
}

} // namespace lectorio
