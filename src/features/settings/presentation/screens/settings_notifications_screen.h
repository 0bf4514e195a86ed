/*
 * Declares the page that shows the reminders section, with access to that section and to the
 * scaffold around it.
 */
#pragma once

// "/settings/notifications": the "Daily Reminders" page.

#include <QPointer>
#include <QWidget>

namespace lectorio {

class DrawerUtilityScaffold;
class ReminderPreferencesStore;
class RemindersSettingsSection;
class Router;
class WidgetPreferencesStore;

class SettingsNotificationsScreen final : public QWidget {
    Q_OBJECT
public:
    // The stores come as references and must exist; the router is a QPointer, which becomes null
    // if the router is destroyed.
    SettingsNotificationsScreen(ReminderPreferencesStore &reminders, WidgetPreferencesStore &widget,
                                QPointer<Router> router, QWidget *parent = nullptr);

    [[nodiscard]] DrawerUtilityScaffold *scaffold() const { return _scaffold; }
    [[nodiscard]] RemindersSettingsSection *section() const { return _section; }

private:
    // Neither pointer owns its widget; both are deleted through the page's widget tree.
    DrawerUtilityScaffold *_scaffold;
    RemindersSettingsSection *_section;
};

} // namespace lectorio
