/*
 * Puts a live RouterView over composed services and temporary preferences, so a test can drive
 * routes and read the widgets that result. The constructor returns once the window has been waited
 * for and pending events have run; the destructor takes the view down before the router. The
 * lookups search the widget tree on each call, because navigation can change which scaffold
 * surrounds the current page.
 */
#pragma once

// The program's router and shells in a window of a given size, past
// onboarding, over fresh preferences.

#include "bootstrap/app_composition.h"
#include "services/onboarding/onboarding_store.h"
#include "routes/app_router.h"
#include "shared/app/app_services.h"
#include "shared/navigation/page_stack.h"
#include "shared/navigation/router.h"
#include "shared/navigation/router_view.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/nav_location_memory.h"
#include "shared/widgets/shell/drawer_host_shell.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/temp_preferences.h"

#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace lectorio::test {

struct ShellRig {
    // Declared first, so it exists before the services are composed and outlives them on
    // destruction.
    TempPreferences prefs;
    std::unique_ptr<AppServices> services = composedAppServices();
    std::unique_ptr<Router> router;
    std::unique_ptr<RouterView> view;

    explicit ShellRig(QSize size, const QString &start = QStringLiteral("/studies"))
    {
        // The memory is a process-wide singleton: without this, a tab could restore a page left by
        // an earlier test.
        NavLocationMemory::instance().clear();
        services->onboardingStore().setCompleted(true);
        router = buildRouter(*services);
        router->go(start);
        view = std::make_unique<RouterView>(*router);
        view->resize(size);
        view->show();
        (void)QTest::qWaitForWindowExposed(view.get());
        QCoreApplication::processEvents();
    }
    ~ShellRig()
    {
        view.reset();
        router.reset();
        DrawerAnimationStore::instance().dispose();
    }

    // The scaffold around the current page: a framed page's own, else the tab shell's.
    [[nodiscard]] TabScaffold *scaffold() const
    {
        QWidget *page = view->currentPage();
        if (!page)
            return nullptr;
        if (auto *own = page->findChild<TabScaffold *>())
            return own;
        // The climb starts at the page itself and ends at the top-level widget.
        for (QWidget *w = page; w; w = w->parentWidget())
            if (auto *scaffold = qobject_cast<TabScaffold *>(w))
                return scaffold;
        return nullptr;
    }
    [[nodiscard]] DrawerHostShell *drawerHost() const { return view->findChild<DrawerHostShell *>(); }

    // A long page inside the current one, watched by the scaffold.
    QScrollArea *addLongPage() const
    {
        QWidget *page = view->currentPage();
        auto *area = new QScrollArea(page);
        auto *content = new QWidget;
        content->setFixedHeight(6000);
        area->setWidget(content);
        area->setGeometry(page->rect());
        area->show();
        // The area is newer than the scaffold, which has to look again to find it.
        scaffold()->watchScrollAreas();
        return area;
    }
};

} // namespace lectorio::test
