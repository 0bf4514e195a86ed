#include "auth_boot_support.h"

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "shared/app/app_services.h"
#include "shared/navigation/page_stack.h"
#include "browser_stand_in.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_edge_http.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTest>

using namespace std::chrono_literals;

namespace lectorio::test {

bool showsKitText(QWidget &root, const QString &text)
{
    // isVisible() is also false under a hidden ancestor, so text on a hidden page does not count.
    for (KitText *label : root.findChildren<KitText *>())
        if (label->isVisible() && label->text() == text)
            return true;
    return false;
}

namespace {

// No page is sliding, every sheet and dialog has come all the way in, and the window's
// contents have taken its size.
bool screenSettled(QWidget &window)
{
    for (PageStack *stack : window.findChildren<PageStack *>())
        if (stack->isAnimating())
            return false;
    // QRect::bottom() is top + height - 1, so in a sheet 800 high with a gap of 16 the panel is
    // fully in at 783.
    for (ModalSheet *sheet : window.findChildren<ModalSheet *>())
        if (sheet->panel()->geometry().bottom() != sheet->height() - 1 - sheet->bottomGap())
            return false;
    for (BarrierDialog *dialog : window.findChildren<BarrierDialog *>())
        if (dialog->shown() < 1.0)
            return false;
    // A window that is no QMainWindow, or has no central widget, has no size to wait for.
    const auto *main = qobject_cast<QMainWindow *>(&window);
    return !main || !main->centralWidget() || main->centralWidget()->size() == main->size();
}

} // namespace

bool saveAuthScreen(QWidget &window, const QString &name)
{
    if (!QTest::qWaitFor([&window] { return screenSettled(window); }, 10000))
        return false;
    // Delivers what was still queued when the check came true, before the shot is taken.
    QCoreApplication::processEvents();
    return saveSettledShot(window, name);
}

std::unique_ptr<BackendClient> outsideClient(BootedBackend &backend)
{
    auto client = std::make_unique<BackendClient>(
        SupabaseEdgeHttp::client(),
        BackendConfig{backend.server().url(), backend.server().options().publishableKey, 10s},
        std::make_shared<MemorySessionVault>());
    client->auth().setAutoRefresh(false);
    return client;
}

bool chooseFromAccountMenu(MainWindow &window, const QString &entry)
{
    // Needs the tab shell on screen, which bootPastOnboarding waits for.
    DesktopUtilityMenuButton *account = shownWidgetOf<TabScaffold>(window)->rail()->accountButton();
    account->click();
    QAction *chosen = nullptr;
    for (QAction *action : account->menu()->actions())
        if (action->text() == entry)
            chosen = action;
    if (chosen)
        chosen->trigger();
    // trigger() runs the action without closing the menu, so it is closed here, whether or not the
    // entry was found.
    account->menu()->close();
    return chosen != nullptr;
}

LectorioApp *bootPastOnboarding(MainWindow &window, const QTemporaryDir &data)
{
    prepareBootedWindow(data, ConnectionKind::wifi);
    LectorioApp *app = bootIntoWindow(window);
    if (!app || !QTest::qWaitFor([&window] { return shownWidgetOf<TabScaffold>(window) != nullptr; }))
        return nullptr;
    return app;
}

AuthStore &browserSignInAs(MainWindow &window, BootedBackend &backend, const QString &email)
{
    AuthStore &auth = window.services()->authStore();
    auth.setUrlOpener(providerBrowser(email, mailboxOf(backend.server())));
    auth.setLoopbackOptions({.port = freeLoopbackPort(), .wait = 20s});
    return auth;
}

void waitForSignInWork(MainWindow &window)
{
    const AssetPackStore &packs = window.services()->assetPackStore();
    // Not downloading is not enough, as that also holds before the check starts; the packs must be
    // complete or some must have failed.
    QTRY_VERIFY_WITH_TIMEOUT(!packs.downloading() && (packs.complete() || !packs.failedIds().isEmpty()), 20000);
}

} // namespace lectorio::test
