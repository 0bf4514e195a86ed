/*
 * Builds the settings and admin billing entries, then gives most of the settings pages their real
 * screens. Billing needs no second step, because its build function is replaced by an admin gate
 * while the table is built. The other pages start as placeholders that installSettingsScreens
 * finds by name. It does not look for "settings-bottom-links", so that entry passes through it
 * unchanged.
 */
#include "features/admin/presentation/screens/admin_billing_screen.h"
#include "features/listening/application/bible_audio_availability.h"
#include "features/settings/presentation/screens/settings_keyboard_screen.h"
#include "features/settings/presentation/screens/settings_notifications_screen.h"
#include "features/settings/presentation/screens/settings_reading_screen.h"
#include "features/settings/presentation/screens/settings_screen.h"
#include "routes/route_builders.h"
#include "routes/route_groups.h"
#include "shared/app/app_services.h"

namespace lectorio {

QList<RouteEntry> buildSettingsRoutes(AdminAccessCheck adminAccess, AdminReportsSource adminReports)
{
    const PageSpec none = framedPage(kNoTab);
    RouteEntry admin = placeholderRoute(QStringLiteral("/admin/billing"), QStringLiteral("admin-billing"), none,
                                        QStringLiteral("AdminBillingScreen"));
    // Replaces the placeholder's build function but keeps its path, name and page. Both callables
    // are captured by value, because this function has long returned when the route is built.
    admin.build = [adminAccess, adminReports](const RouteState &, Router &router) -> QWidget * {
        // The gate receives a factory instead of a finished screen, so the billing screen and its
        // reports are not created until the gate calls it. That call can come after this lambda
        // has returned, so the router is held in a QPointer, which turns null if the router is
        // destroyed.
        return new AdminGateScreen(adminAccess, [adminReports, router = QPointer<Router>(&router)]() -> QWidget * {
            // The source may be empty, as its default is, so it is tested before the call. An
            // empty source and one that returns null end the same way: the placeholder is shown in
            // place of the billing screen.
            std::shared_ptr<AdminProviders> reports = adminReports ? adminReports() : nullptr;
            if (!reports)
                return new PlaceholderScreen(QStringLiteral("AdminBillingScreen"), {});
            return new AdminBillingScreen(std::move(reports), router);
        });
    };
    return {
        admin,
        placeholderRoute(QStringLiteral("/settings"), QStringLiteral("settings"), none, QStringLiteral("SettingsScreen")),
        placeholderRoute(QStringLiteral("/settings/reading"), QStringLiteral("settings-reading"), none,
                         QStringLiteral("SettingsReadingScreen")),
        placeholderRoute(QStringLiteral("/settings/notifications"), QStringLiteral("settings-notifications"), none,
                         QStringLiteral("SettingsNotificationsScreen")),
        placeholderRoute(QStringLiteral("/settings/keyboard"), QStringLiteral("settings-keyboard"), none,
                         QStringLiteral("SettingsKeyboardScreen")),
        placeholderRoute(QStringLiteral("/settings/bottom-links"), QStringLiteral("settings-bottom-links"),
                         framedPage(kNoTab, {PageOption::expand}), QStringLiteral("SettingsBottomLinksScreen")),
    };
}

void installSettingsScreens(QList<RouteEntry> &routes, AppServices &services, AdminAccessCheck adminAccess)
{
    for (RouteEntry &route : routes) {
        if (route.name == QLatin1String("settings"))
            route.build = [&services, adminAccess](const RouteState &, Router &router) -> QWidget * {
                // The access check is copied into the closure, so it remains usable after this
                // function returns; the container is only referenced and must outlive the routes.
                return new SettingsScreen(services, &router, adminAccess);
            };
        else if (route.name == QLatin1String("settings-reading"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                // The stores and the text loader are fetched when the reading page is built, so
                // installing the screens does not ask the container for BibleAudioAvailability.
                return new SettingsReadingScreen(services.readingPreferencesStore(), services.hymnPreferencesStore(),
                                                 services.translationStore(), &router,
                                                 {.audio = &services.featureStore<BibleAudioAvailability>(),
                                                  .textDownloads = &services.bibleDownloadStore(),
                                                  .audioDownloads = &services.bibleAudioDownloadStore(),
                                                  .loader = translationTextLoader(services.bibleText())});
            };
        else if (route.name == QLatin1String("settings-keyboard"))
            route.build = [](const RouteState &, Router &router) -> QWidget * {
                // This page needs only the router, so nothing is captured.
                return new SettingsKeyboardScreen(&router);
            };
        else if (route.name == QLatin1String("settings-notifications"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new SettingsNotificationsScreen(services.reminderPreferencesStore(),
                                                       services.widgetPreferencesStore(), &router);
            };
    }
}

} // namespace lectorio
