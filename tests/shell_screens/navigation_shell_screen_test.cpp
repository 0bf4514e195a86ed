/*
 * Boots the app into a real window and checks its navigation frame in the wide layout, in the
 * narrow one and with the drawer open. A single slot walks through the states in order, as
 * resizing, routing and stored preferences carry over from one step to the next. State is polled
 * until it arrives, and the window settles before a picture is saved, so that no transition is
 * caught halfway.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "platform/preference_store.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/navigation/router_view.h"
#include "services/connectivity/connectivity_service.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/widgets/navigation/nav_entries.h"
#include "shared/widgets/shell/bottom_nav_bar.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/drawer_host_panel.h"
#include "shared/widgets/shell/drawer_host_shell.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/settled_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Accepts either layout, so callers check desktopLayout() themselves. It returns null while no
// scaffold is visible, which makes it fit for polling.
TabScaffold *visibleScaffold(QWidget *root)
{
    for (TabScaffold *scaffold : root->findChildren<TabScaffold *>())
        if (scaffold->isVisible())
            return scaffold;
    return nullptr;
}

} // namespace

// The real boot over the built assets, past onboarding: the frame in both
// layouts and the open drawer. Its own executable, as the boot opens the
// preferences once per process.
class NavigationShellScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { releaseBootedWindow(); }

    void desktopAndNarrowFrames()
    {
        // Outlives the window declared after it, so the stored data is still there while the
        // window is being destroyed.
        QTemporaryDir data;
        QVERIFY(data.isValid());
        prepareBootedWindow(data, ConnectionKind::wifi);

        MainWindow window;
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The boot is asynchronous and gets 30 seconds; the QPointer turns null should the window
        // go away in the meantime.
        QVERIFY(runWithin(_boot(QPointer<MainWindow>(&window)), 30s));
        auto *app = qobject_cast<LectorioApp *>(window.centralWidget());
        QVERIFY(app);
        QCOMPARE(AppColors::paletteId(), QStringLiteral("peach"));
        QTRY_COMPARE(app->router().location(), QStringLiteral("/bible"));

        QTRY_VERIFY(visibleScaffold(&window));
        TabScaffold *desktop = visibleScaffold(&window);
        QVERIFY(desktop->desktopLayout());
        DesktopNavigationRail *rail = desktop->rail();
        // The width is polled, since the rail may still be growing to its expanded size.
        QTRY_COMPARE(rail->width(), DesktopNavigationRail::kExpandedWidth);
        QVERIFY(rail->isVisible());
        // Stays false when no item is selected, so a rail without a selection fails the check too.
        bool bibleSelected = false;
        for (DesktopRailItem *item : rail->items())
            if (item->isSelected())
                bibleSelected = item->item().label == QStringLiteral("Bible");
        QVERIFY(bibleSelected);
        QVERIFY(waitUntilSettled(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("desktop-shell-1280x800.png")));

        window.resize(420, 860);
        app->router().go(QStringLiteral("/studies"));
        // Both conditions are polled together: right after the resize the visible scaffold can
        // still be the desktop one, or there may be none for a moment. The scaffold is then
        // fetched anew, because the earlier pointer belongs to the wide layout.
        QTRY_VERIFY(visibleScaffold(&window) && !visibleScaffold(&window)->desktopLayout());
        TabScaffold *narrow = visibleScaffold(&window);
        BottomNavBar *bar = narrow->bottomBar();
        QTRY_VERIFY(bar->isVisible());
        QStringList labels;
        for (OvalNavItem *item : bar->slotItems())
            labels.append(item->option().label);
        // Compares the whole list, so a changed order fails as well as a changed label. Fresh data
        // means that these are the default slots.
        QCOMPARE(labels, (QStringList{QStringLiteral("Analyze"), QStringLiteral("Paths"), QStringLiteral("Journal"),
                                      QStringLiteral("Creeds")}));
        QVERIFY(!bar->attached());
        QVERIFY(waitUntilSettled(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("narrow-shell-420x860.png")));

        AppServices &services = *window.services();
        // Goes through the preferences store, so the check shows that the bar follows a stored
        // change while it is on screen.
        runWithin(services.navigationPreferencesStore().setBottomBarAttachedToEdge(true), 2s);
        QTRY_VERIFY(bar->attached());
        QVERIFY(waitUntilSettled(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("narrow-shell-attached-420x860.png")));
        // Puts the bar back, so that the drawer is pictured over the detached bar.
        runWithin(services.navigationPreferencesStore().setBottomBarAttachedToEdge(false), 2s);

        DrawerAnimationStore &drawer = DrawerAnimationStore::instance();
        drawer.openDrawer();
        // The progress runs from 0.0 for closed to 1.0 for open; the panel's place is final only
        // at the end of that run.
        QTRY_COMPARE(drawer.dragProgress(), 1.0);
        auto *host = window.findChild<DrawerHostShell *>();
        QVERIFY(host);
        QCOMPARE(host->panel()->x(), 0);
        // Of the 420 pixels of width, 105 stay uncovered beside the open panel.
        QCOMPARE(host->panel()->width(), 315);
        QVERIFY(waitUntilSettled(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("drawer-open-420x860.png")));
        drawer.closeDrawer();
        // The store is shared by the whole process, so the slot waits for the drawer to close
        // fully before the window is destroyed.
        QTRY_COMPARE(drawer.dragProgress(), 0.0);
    }
};

LECTORIO_TEST(NavigationShellScreenTest)
#include "navigation_shell_screen_test.moc"
