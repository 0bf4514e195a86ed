/*
 * Wraps a RemindersSettingsSection in a column and a scaffold that fills the page. Both stores are
 * passed on to the section, and the page holds no reference to either.
 */
#include "features/settings/presentation/screens/settings_notifications_screen.h"

#include "features/settings/presentation/widgets/reminders_settings_section.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"

#include <QVBoxLayout>

namespace lectorio {

// The section is created without a parent and gains one when its column joins the page.
SettingsNotificationsScreen::SettingsNotificationsScreen(ReminderPreferencesStore &reminders,
                                                         WidgetPreferencesStore &widget, QPointer<Router> router,
                                                         QWidget *parent)
    : QWidget(parent), _section(new RemindersSettingsSection(reminders, widget))
{
    setObjectName(QStringLiteral("SettingsNotificationsScreen"));
    auto *column = new QWidget;
    auto *layout = flushColumn(column);
    layout->addWidget(_section);
    // Leaves room beneath the section, inside the column the scaffold receives.
    layout->addSpacing(24);
    _scaffold = new DrawerUtilityScaffold(
        {.title = QStringLiteral("Daily Reminders"), .child = column, .router = std::move(router)});
    auto *page = flushColumn(this);
    page->addWidget(_scaffold);
}

} // namespace lectorio
