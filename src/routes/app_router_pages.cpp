/*
 * Turns a route match into a widget tree: the screen innermost, a desktop shell page around it for
 * framed routes, and the painted surface outside. Each wrapper puts its child into a layout
 * without margins, which also makes the wrapper the child's Qt parent, so deleting the page
 * deletes the whole tree.
 */
#include "routes/app_router_pages.h"

#include "routes/not_found_screen.h"
#include "routes/placeholder_screen.h"
#include "routes/router.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

QVBoxLayout *fillLayout(QWidget *owner)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

PageSurface::PageSurface(QWidget *child, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PageSurface"));
    fillLayout(this)->addWidget(child);
}

void PageSurface::paintEvent(QPaintEvent *)
{
    const QColor colour = AppColors::scaffold();
    // A fully transparent scaffold colour paints nothing, which leaves whatever lies behind
    // visible.
    if (colour.alpha() == 0)
        return;
    QPainter(this).fillRect(rect(), colour);
}

// The tab frame around the screen comes with the tab shell; until then the
// page carries the values the frame will read.
DesktopShellPage::DesktopShellPage(QWidget *screen, const PageSpec &spec, QWidget *parent)
    : QWidget(parent), _screen(screen), _spec(spec)
{
    setObjectName(QStringLiteral("DesktopShellPage"));
    fillLayout(this)->addWidget(screen);
}

QWidget *buildPlainShellFrame(QWidget *navigator, const QString &shellName)
{
    // Created without a parent, so it belongs to the caller until something adopts it.
    auto *frame = new QWidget;
    frame->setObjectName(shellName);
    fillLayout(frame)->addWidget(navigator);
    return frame;
}

QWidget *buildRoutePage(Router &router, const RouteMatch &match)
{
    const RouteEntry *route = router.routeOf(match);
    // Must come before route is dereferenced below; the page returned here carries no routeName
    // property.
    if (!route)
        return new PageSurface(new NotFoundScreen(router, match.state.location, match.error));
    QWidget *screen = route->build ? route->build(match.state, router) : new PlaceholderScreen(route->screenName, {});
    if (route->page.kind == PageKind::framed)
        screen = new DesktopShellPage(screen, route->page);
    auto *page = new PageSurface(screen);
    page->setProperty("routeName", route->name);
    return page;
}

} // namespace lectorio
