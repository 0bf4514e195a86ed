/*
 * Builds the settings page as one column of captioned sections inside a drawer scaffold, and keeps
 * its admin row in step with the signed-in user. Rows that lead to another page push a route
 * through a guarded router pointer, while the section widgets are handed the stores they work on.
 * The constructor starts the first admin check once the hidden admin section exists, and the auth
 * store's change signal starts another when the user id differs. A check runs detached and may
 * outlast the screen, so its answer counts only if the screen is alive and no newer check has
 * begun.
 */
#include "features/settings/presentation/screens/settings_screen.h"

#include "features/settings/presentation/widgets/feedback_support_sheet.h"
#include "features/settings/presentation/widgets/settings_account_card.h"
#include "features/settings/presentation/widgets/settings_interface_section.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "features/settings/presentation/widgets/settings_widgets_section.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/controls/social_links_bar.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/feature_tour_button.h"
#include "shared/widgets/shell/drawer_toggle_button.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"
#include "utils/async.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

// The returned action holds its own copies of the pointer and the path, so it can run long after
// the constructor's arguments are gone. If the router has been destroyed by then, the tap does
// nothing.
std::function<void()> settingsPush(QPointer<Router> router, QString location)
{
    return [router, location] {
        if (router)
            router->push(location);
    };
}

} // namespace

// The services are kept by reference and must outlive the screen, because the auth handler reads
// them again on each change.
SettingsScreen::SettingsScreen(AppServices &services, QPointer<Router> router, AdminAccessCheck adminAccess,
                               QWidget *parent)
    : QWidget(parent), _services(services), _adminAccess(std::move(adminAccess))
{
    setObjectName(QStringLiteral("SettingsScreen"));
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("SettingsColumn"));
    auto *layout = flushColumn(column, 0);

    layout->addWidget(new SettingsSectionHeader(QStringLiteral("ACCOUNT")));
    // Signed in or not, the card opens Account, which leads on to Sync & Backup.
    _account = new SettingsAccountCard(services.authStore(), [router] {
        if (router)
            router->push(QStringLiteral("/account"));
    });
    layout->addWidget(_account);

    layout->addWidget(new SettingsSectionHeader(QStringLiteral("WIDGETS"),
                                                new FeatureTourButton(FeatureTour::widgets, true, router)));
    _widgets = new SettingsWidgetsSection(services.widgetPreferencesStore(), services.reminderPreferencesStore());
    layout->addWidget(_widgets);

    layout->addWidget(new SettingsSectionHeader(QStringLiteral("REMINDERS")));
    layout->addWidget(new SettingsRow({.title = QStringLiteral("Daily Reminders"),
                                       .icon = QStringLiteral("notifications_none"),
                                       .action = settingsPush(router, QStringLiteral("/settings/notifications"))}));

    layout->addWidget(new SettingsSectionHeader(QStringLiteral("INTERFACE")));
    _interface = new SettingsInterfaceSection(services.readingPreferencesStore(), services.navigationPreferencesStore(),
                                              router);
    layout->addWidget(_interface);
    layout->addWidget(new SettingsRow({.title = QStringLiteral("Keyboard Shortcuts"),
                                       .icon = QStringLiteral("keyboard"),
                                       .action = settingsPush(router, QStringLiteral("/settings/keyboard"))}));

    layout->addWidget(new SettingsSectionHeader(QStringLiteral("ABOUT")));
    layout->addWidget(new SettingsRow({.title = QStringLiteral("About Lectorio"),
                                       .icon = QStringLiteral("info_outline"),
                                       .action = settingsPush(router, QStringLiteral("/about"))}));
    // The row's action keeps a guarded pointer to the screen and starts the sheet only while the
    // screen still exists.
    QPointer<SettingsScreen> self(this);
    layout->addWidget(new SettingsRow({.title = QStringLiteral("Feedback & Support"),
                                       .icon = QStringLiteral("support_agent"),
                                       .badge = QStringLiteral("Contact"),
                                       .subtitle = QStringLiteral("Bug reports and suggestions"),
                                       .action = [self] {
                                           if (self)
                                               startDetached(showFeedbackSupportSheet(self.data()));
                                       }}));

    _admin = new QWidget;
    _admin->setObjectName(QStringLiteral("SettingsAdminSection"));
    auto *admin = flushColumn(_admin, 0);
    admin->addWidget(new SettingsSectionHeader(QStringLiteral("ADMIN")));
    admin->addWidget(new SettingsRow({.title = QStringLiteral("Dashboard"),
                                      .icon = QStringLiteral("dashboard_outlined"),
                                      .action = settingsPush(router, QStringLiteral("/admin/billing"))}));
    // Qt shows child widgets together with their parent unless they were hidden explicitly, so
    // without this the section would appear with the page before any check had granted access.
    _admin->hide();
    layout->addWidget(_admin);

    layout->addSpacing(28);
    layout->addWidget(new SocialLinksBar, 0, Qt::AlignHCenter);

    _scaffold = new DrawerUtilityScaffold({.title = QStringLiteral("Settings"),
                                           .child = column,
                                           .leading = new DrawerToggleButton,
                                           .router = router});
    auto *page = flushColumn(this);
    page->addWidget(_scaffold);

    // Records whom the first check is for. The handler below compares against this id, so a change
    // signal that leaves the user the same neither hides the row nor asks again.
    _checkedUser = services.authStore().userId();
    runAdminCheck();
    connect(&services.authStore(), &AuthStore::changed, this, [this] {
        const QString user = _services.authStore().userId();
        if (user == _checkedUser)
            return;
        _checkedUser = user;
        runAdminCheck();
    });
}

QStringList SettingsScreen::sectionTitles() const
{
    QStringList titles;
    // isVisibleTo tells whether a header would show if the content were shown, so the list is
    // right even before the page is on screen. It takes hidden parents into account, so the ADMIN
    // caption drops out while its section is hidden.
    for (SettingsSectionHeader *header : _scaffold->content()->findChildren<SettingsSectionHeader *>())
        if (header->isVisibleTo(_scaffold->content()))
            titles.append(header->shownTitle());
    return titles;
}

void SettingsScreen::runAdminCheck()
{
    // A new check hides the row until it answers; an earlier answer is not reused.
    _admin->hide();
    // Numbers the check so that a late answer can be recognised. If check 1 is still waiting when
    // another user signs in, check 2 starts, and answer 1 is dropped because 1 no longer equals 2.
    // Without an access function no check starts and the row stays hidden.
    const int generation = ++_adminGeneration;
    if (_adminAccess)
        startDetached(checkAdmin(this, _adminAccess, generation));
}

// Static, with its parameters taken by value, so the coroutine frame owns the guarded pointer and
// the access function, and both survive if the screen is destroyed during the wait.
QCoro::Task<> SettingsScreen::checkAdmin(QPointer<SettingsScreen> self, AdminAccessCheck check, int generation)
{
    bool granted = false;
    // The call and the await both sit inside the try, so an exception thrown at once or during the
    // wait counts as a refusal.
    try {
        auto asking = check();
        granted = co_await std::move(asking);
    } catch (...) {
        granted = false;
    }
    // The pointer has to be tested first, since the generation is read through it.
    if (self && self->_adminGeneration == generation)
        self->_admin->setVisible(granted);
}

} // namespace lectorio
