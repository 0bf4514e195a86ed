#pragma once

// The rows of the "Daily Reminders" page: the master switch, six reminders
// with their times, the Lord's Day window and the quiet switch.

#include "shared/widgets/sheets/reminder_time_picker.h"
#include "features/settings/presentation/widgets/settings_widgets_section.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class ReminderPreferencesStore;
class SettingsRow;
class SettingsToggleRow;
class WidgetPreferencesStore;

class RemindersSettingsSection final : public QWidget {
    Q_OBJECT
public:
    RemindersSettingsSection(ReminderPreferencesStore &reminders, WidgetPreferencesStore &widget,
                             QWidget *parent = nullptr);

    [[nodiscard]] QList<QWidget *> rows() const { return _rows; }
    [[nodiscard]] SettingsToggleRow *enableRow() const { return _enable; }
    [[nodiscard]] SettingsRow *windowRow() const { return _window; }
    // The time row of a title such as "Reading Time".
    [[nodiscard]] SettingsRow *timeRow(const QString &title) const;
    // The value a time or window row shows.
    [[nodiscard]] static QString trailingText(const SettingsRow *row);

    QCoro::Task<> setEnabled(bool value);
    QCoro::Task<> pickWindow();
    void setPickerForTesting(WidgetOptionPicker picker) { _picker = std::move(picker); }
    void setTimePickerForTesting(ReminderTimePicker picker) { _timePicker = std::move(picker); }

private:
    using TimeSetter = QCoro::Task<> (ReminderPreferencesStore::*)(int);
    using MinutesOf = int (ReminderPreferencesStore::*)() const;
    struct TimeRow {
        SettingsRow *row;
        MinutesOf minutes;
    };

    void refresh();
    QCoro::Task<> pickTime(MinutesOf minutes, TimeSetter setter);

    ReminderPreferencesStore &_reminders;
    WidgetPreferencesStore &_widget;
    WidgetOptionPicker _picker;
    ReminderTimePicker _timePicker;
    QList<QWidget *> _rows;
    SettingsToggleRow *_enable = nullptr;
    QList<QPair<SettingsToggleRow *, bool (ReminderPreferencesStore::*)() const>> _toggles;
    QList<TimeRow> _times;
    SettingsRow *_window = nullptr;
};

} // namespace lectorio
