#include "routes/route_builders.h"
#include "routes/route_groups.h"

namespace lectorio {

QList<RouteEntry> buildSettingsRoutes(AdminAccessCheck adminAccess)
{
    const PageSpec none = framedPage(kNoTab);
    RouteEntry admin = placeholderRoute(QStringLiteral("/admin/billing"), QStringLiteral("admin-billing"), none,
                                        QStringLiteral("AdminBillingScreen"));
    admin.build = [adminAccess](const RouteState &, Router &) -> QWidget * {
        return new AdminGateScreen(adminAccess, [] { return new PlaceholderScreen(QStringLiteral("AdminBillingScreen"), {}); });
    };
    return {
        admin,
        placeholderRoute(QStringLiteral("/settings"), QStringLiteral("settings"), none, QStringLiteral("SettingsScreen")),
        placeholderRoute(QStringLiteral("/settings/reading"), QStringLiteral("settings-reading"), none,
                         QStringLiteral("SettingsReadingScreen")),
        placeholderRoute(QStringLiteral("/settings/notifications"), QStringLiteral("settings-notifications"), none,
                         QStringLiteral("SettingsNotificationsScreen")),
        placeholderRoute(QStringLiteral("/settings/bottom-links"), QStringLiteral("settings-bottom-links"),
                         framedPage(kNoTab, {PageOption::expand}), QStringLiteral("SettingsBottomLinksScreen")),
    };
}

} // namespace lectorio
