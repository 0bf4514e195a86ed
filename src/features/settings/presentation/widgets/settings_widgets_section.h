#pragma once

// The home-screen widget rows of the settings page. Every choice is stored
// and then pushes a fresh widget snapshot.

#include "shared/widgets/sheets/option_sheet.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class ReminderPreferencesStore;
class SettingsRow;
class SettingsToggleRow;
class WidgetPreferencesStore;

// The option sheet as the pickers call it; tests answer in its place.
using WidgetOptionPicker = std::function<QCoro::Task<std::optional<QVariant>>(
    QPointer<QWidget> context, QString title, QList<SheetOption> options, QVariant selected, OptionGroupOf groupOf)>;

// The option sheet of the shared kit.
[[nodiscard]] WidgetOptionPicker sharedOptionSheetPicker();

// The widget's five translations, (label, id), in offering order.
[[nodiscard]] const QList<SheetOption> &widgetTranslationOptions();
// The label of a widget translation id; an unknown id gives the KJV's.
[[nodiscard]] QString widgetTranslationLabel(const QString &id);
// "Catechisms", "Creeds" or "Confessions & more" for an option's kind.
[[nodiscard]] QString catechismSourceGroup(const QString &kind);
struct CatechismSourceOption;
struct GroupedSheetOptions {
    QList<SheetOption> options;
    OptionGroupOf groupOf;
};
// The catechism sources as (title, id), grouped by their kind.
[[nodiscard]] GroupedSheetOptions catechismSourceSheetOptions(const QList<CatechismSourceOption> &sources);
// Pushes the home-screen widget from the two stores now, without waiting.
void repushHomeWidget(WidgetPreferencesStore &widget, ReminderPreferencesStore &reminders);

class SettingsWidgetsSection final : public QWidget {
    Q_OBJECT
public:
    SettingsWidgetsSection(WidgetPreferencesStore &widget, ReminderPreferencesStore &reminders,
                           QWidget *parent = nullptr);

    [[nodiscard]] SettingsToggleRow *showWidgetRow() const { return _show; }
    [[nodiscard]] SettingsRow *contentRow() const { return _content; }
    [[nodiscard]] SettingsRow *translationRow() const { return _translation; }
    [[nodiscard]] SettingsRow *catechismRow() const { return _catechism; }
    [[nodiscard]] SettingsToggleRow *lordsDayRow() const { return _lordsDay; }

    QCoro::Task<> pickContent();
    QCoro::Task<> pickTranslation();
    QCoro::Task<> pickCatechismSource();
    void setPickerForTesting(WidgetOptionPicker picker) { _picker = std::move(picker); }

private:
    void refresh();
    static QCoro::Task<> storeThenRepush(QPointer<WidgetPreferencesStore> widget,
                                         QPointer<ReminderPreferencesStore> reminders, QCoro::Task<> storing);
    QCoro::Task<> setEnabled(bool value);
    QCoro::Task<> setLordsDayDisplay(bool value);

    WidgetPreferencesStore &_widget;
    ReminderPreferencesStore &_reminders;
    WidgetOptionPicker _picker;
    SettingsToggleRow *_show;
    SettingsRow *_content;
    SettingsRow *_translation;
    SettingsRow *_catechism;
    SettingsToggleRow *_lordsDay;
};

} // namespace lectorio
