#include "features/settings/presentation/screens/settings_notifications_screen.h"

#include "features/settings/presentation/widgets/reminders_settings_section.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"

#include <QVBoxLayout>

namespace lectorio {

SettingsNotificationsScreen::SettingsNotificationsScreen(ReminderPreferencesStore &reminders,
                                                         WidgetPreferencesStore &widget, QPointer<Router> router,
                                                         QWidget *parent)
    : QWidget(parent), _section(new RemindersSettingsSection(reminders, widget))
{
    setObjectName(QStringLiteral("SettingsNotificationsScreen"));
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_section);
    layout->addSpacing(24);
    _scaffold = new DrawerUtilityScaffold(
        {.title = QStringLiteral("Daily Reminders"), .child = column, .router = std::move(router)});
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(_scaffold);
}

} // namespace lectorio
