/*
 * Turns a route match into a widget: buildRoutePage makes the screen, wraps it in a
 * DesktopShellPage if the route is framed, and puts the result on a PageSurface. The
 * DesktopShellPage adds or removes its frame as it is resized, while keeping the same screen and
 * so its state. The PageSurface keeps its opaque attribute in step with the theme colour.
 */
#include "shared/navigation/app_router_pages.h"

#include "shared/desktop/focus_on_arrival.h"
#include "shared/navigation/not_found_screen.h"
#include "shared/navigation/placeholder_screen.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/shell/shell_layout.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

QVBoxLayout *fillLayout(QWidget *owner)
{
    auto *layout = flushColumn(owner, 0);
    return layout;
}

} // namespace

PageSurface::PageSurface(QWidget *child, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PageSurface"));
    fillLayout(this)->addWidget(child);
    _syncOpaque();
}

// The attribute promises Qt that every pixel gets covered, so even an alpha of 254 must leave it
// off, or what lies beneath would not be painted.
void PageSurface::_syncOpaque() { setAttribute(Qt::WA_OpaquePaintEvent, AppColors::scaffold().alpha() == 255); }

bool PageSurface::event(QEvent *event)
{
    // A theme change sends these after the colours changed.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange
        || event->type() == QEvent::StyleChange)
        _syncOpaque();
    return QWidget::event(event);
}

void PageSurface::paintEvent(QPaintEvent *)
{
    const QColor colour = AppColors::scaffold();
    if (testAttribute(Qt::WA_OpaquePaintEvent) != (colour.alpha() == 255)) {
        // The colours changed without telling: what lies beneath is painted once more.
        _syncOpaque();
        if (parentWidget())
            parentWidget()->update(geometry());
    }
    // Fully transparent: the parent's painting shows through as it is.
    if (colour.alpha() == 0)
        return;
    QPainter(this).fillRect(rect(), colour);
}

DesktopShellPage::DesktopShellPage(QWidget *screen, const PageSpec &spec, FrameFactory frame, QWidget *parent)
    : QWidget(parent), _screen(screen), _spec(spec), _frameFactory(std::move(frame))
{
    setObjectName(QStringLiteral("DesktopShellPage"));
    fillLayout(this)->addWidget(screen);
    updateFrame();
}

void DesktopShellPage::resizeEvent(QResizeEvent *) { updateFrame(); }

// Crossing the desktop width builds or drops the frame; the screen stays.
void DesktopShellPage::updateFrame()
{
    // Without a factory the screen stays directly in the page at any width.
    if (!_frameFactory)
        return;
    const bool wanted = useDesktopShell(ShellMetrics::of(this)) || _spec.mobileBottomNav;
    // Most resizes do not cross the threshold and end here, so the frame is not rebuilt on each
    // one.
    if (wanted == (_frame != nullptr))
        return;
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    if (wanted) {
        // The screen leaves this layout first, because the factory is to place it inside the frame
        // it returns.
        layout->removeWidget(_screen);
        _frame = _frameFactory(_screen, _spec);
        layout->addWidget(_frame);
        return;
    }
    // Taken back before the frame is deleted; as a descendant of the frame the screen would be
    // destroyed with it.
    _screen->setParent(this);
    layout->removeWidget(_frame);
    delete _frame;
    _frame = nullptr;
    layout->addWidget(_screen);
    // setParent hides a widget, so the screen has to be shown again.
    _screen->show();
}

QWidget *buildPlainShellFrame(QWidget *navigator, const QString &shellName)
{
    auto *frame = new QWidget;
    frame->setObjectName(shellName);
    fillLayout(frame)->addWidget(navigator);
    return frame;
}

QWidget *buildRoutePage(Router &router, const RouteMatch &match)
{
    const RouteEntry *route = router.routeOf(match);
    // No route means a surface without a frame and without the routeName property.
    if (!route)
        return new PageSurface(new NotFoundScreen(router, match.state.location, match.error));
    QWidget *screen = route->build ? route->build(match.state, router) : new PlaceholderScreen(route->screenName, {});
    QWidget *content = screen;
    if (route->page.kind == PageKind::framed) {
        DesktopShellPage::FrameFactory frame;
        // The builder is copied into the closure, but the router is held by reference and must
        // outlive the page, which may call the factory on a later resize.
        if (const PageFrameBuilder &builder = router.config().pageFrame)
            frame = [builder, &router](QWidget *inner, const PageSpec &spec) { return builder(inner, spec, router); };
        content = new DesktopShellPage(screen, route->page, std::move(frame));
    }
    auto *page = new PageSurface(content);
    page->setProperty("routeName", route->name);
    holdKeysWithinPage(*screen, *page);
    return page;
}

} // namespace lectorio
