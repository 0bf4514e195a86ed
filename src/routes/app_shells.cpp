/*
 * Sets three factories on the router config, which wrap the two page navigators and each framed
 * screen. They capture the container by reference and create no widget until they are called.
 */
#include "routes/app_shells.h"

#include "shared/navigation/page_stack.h"
#include "shared/widgets/shell/drawer_host_shell.h"
#include "shared/widgets/shell/tab_scaffold.h"

namespace lectorio {

void installAppShells(Router::Config &config, AppServices &services)
{
    config.outerShell = [&services](PageStack *navigator, Router &router) -> QWidget * {
        return new DrawerHostShell(navigator, router, services);
    };
    config.innerShell = [&services](PageStack *navigator, Router &router) -> QWidget * {
        return new TabScaffold(navigator, services, router);
    };
    // Only here does the page's own spec set the tab index and audio dock; the inner shell passes
    // neither.
    config.pageFrame = [&services](QWidget *screen, const PageSpec &spec, Router &router) -> QWidget * {
        return new TabScaffold(screen, services, router, spec.selectedIndexOverride, spec.ownsAudioDock);
    };
}

} // namespace lectorio
