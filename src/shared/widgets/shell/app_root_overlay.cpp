#include "shared/widgets/shell/app_root_overlay.h"

#include "shared/navigation/router_view.h"
#include "shared/widgets/effects/animated_gradient.h"
#include "shared/widgets/shell/connectivity_banner.h"
#include "theme/app_colors.h"

#include <QChildEvent>
#include <QRegion>

namespace lectorio {

AppRootOverlay::AppRootOverlay(Router &router, ConnectivityStore &connectivity, QWidget *parent)
    : QWidget(parent), _content(new RouterView(router, this))
{
    _banner = new ConnectivityBanner(router, connectivity, this);
    _topLayer = new QWidget(this);
    _topLayer->hide();
    _topLayer->installEventFilter(this);
    // The pill sizes itself as it shows and hides.
    _banner->installEventFilter(this);
    refreshBackdrop();
}

void AppRootOverlay::setBackdrop(QWidget *backdrop)
{
    delete _backdrop;
    _backdrop = backdrop;
    if (_backdrop) {
        _backdrop->setParent(this);
        _backdrop->lower();
    }
    refreshBackdrop();
}

void AppRootOverlay::setUpdateBanner(QWidget *banner)
{
    delete _updateBanner;
    _updateBanner = banner;
    if (_updateBanner) {
        _updateBanner->setParent(this);
        _updateBanner->installEventFilter(this);
        _updateBanner->show();
        _topLayer->raise();
    }
    layoutLayers();
}

bool AppRootOverlay::backdropShown() const
{
    return _backdrop && AnimatedGradientBackdrop::paletteHasGradient();
}

void AppRootOverlay::refreshBackdrop()
{
    const bool shown = backdropShown();
    if (_backdrop)
        _backdrop->setVisible(shown);
    // One gradient is drawn: the moving one when it shows, else the content's still one.
    _content->setPaintsGradient(!shown);
    layoutLayers();
}

void AppRootOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutLayers();
}

bool AppRootOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _topLayer && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)) {
        auto *child = static_cast<QChildEvent *>(event)->child();
        if (event->type() == QEvent::ChildAdded && child->isWidgetType())
            child->installEventFilter(this);
        // A child being removed is still among the children here.
        refreshTopLayer(event->type() == QEvent::ChildRemoved ? child : nullptr);
    }
    if (watched->parent() == _topLayer && watched->isWidgetType()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            refreshTopLayer(nullptr);
            break;
        default:
            break;
        }
    }
    if ((watched == _banner || watched == _updateBanner) && event->type() == QEvent::Show)
        layoutLayers();
    // The update banner grows or shrinks as its card comes and goes.
    if (watched == _updateBanner && event->type() == QEvent::LayoutRequest)
        layoutLayers();
    return QWidget::eventFilter(watched, event);
}

namespace {

// A child of the layer is shown once its owner shows it: one merely created
// there is still being built, and showing the layer then would show it half made.
bool shownOnTopLayer(const QWidget *child)
{
    return !child->isWindow() && !child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

} // namespace

// The layer lies over the window only while a child of it is shown, and takes
// pointers only where one lies (a barrier covers it all; a snack bar only its
// strip), so the page stays usable around a notice and nothing invisible is
// ever left over it. Its mask also clips what it draws, so it holds every
// shown child; a child that takes no pointer (a card under a scrubbed strip,
// a surface fading out) is drawn, and the pointer passes it while no child
// beside it takes one.
void AppRootOverlay::refreshTopLayer(QObject *leaving)
{
    QRegion drawn;
    bool anyShown = false;
    bool anyTakesPointer = false;
    for (QObject *object : _topLayer->children()) {
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget || object == leaving || !shownOnTopLayer(widget))
            continue;
        anyShown = true;
        drawn += widget->geometry();
        anyTakesPointer = anyTakesPointer ||
                          (!widget->testAttribute(Qt::WA_TransparentForMouseEvents) && !widget->geometry().isEmpty());
    }
    if (!anyShown) {
        _topLayer->hide();
        return;
    }
    // A child never shown stays hidden when the layer shows for another one,
    // as it would in a parent that was already shown.
    for (QObject *object : _topLayer->children()) {
        auto *widget = qobject_cast<QWidget *>(object);
        if (widget && object != leaving && !widget->isWindow() && !shownOnTopLayer(widget)) {
            widget->setAttribute(Qt::WA_WState_Hidden);
            widget->setAttribute(Qt::WA_WState_ExplicitShowHide);
        }
    }
    // An empty mask would be no mask at all: the layer then takes no pointer.
    _topLayer->setAttribute(Qt::WA_TransparentForMouseEvents, !anyTakesPointer || drawn.isEmpty());
    _topLayer->setMask(drawn.isEmpty() ? QRegion(0, 0, 1, 1) : drawn);
    if (!_topLayer->isVisible()) {
        _topLayer->show();
        _topLayer->raise();
    }
}

void AppRootOverlay::layoutLayers()
{
    const QRect area = rect();
    if (_backdrop)
        _backdrop->setGeometry(backdropShown() ? area : QRect());
    _content->setGeometry(area);
    _topLayer->setGeometry(area);

    const QSize pill = _banner->sizeHint();
    const int pillWidth = qMin(pill.width(), area.width());
    // The pill's own edge, not its shadow margin, sits 90 px above the bottom.
    _banner->setGeometry((area.width() - pillWidth) / 2,
                         area.height() - kBannerBottomGap - pill.height() + ConnectivityBanner::kShadowMargin, pillWidth,
                         pill.height());
    _banner->raise();
    if (_updateBanner) {
        const QSize size = _updateBanner->sizeHint();
        _updateBanner->setGeometry(area.width() - kUpdateBannerInset - size.width(),
                                   area.height() - kUpdateBannerInset - size.height(), size.width(), size.height());
        _updateBanner->raise();
    }
    if (_topLayer->isVisible())
        _topLayer->raise();
}

void stopTakingThePointer(QWidget *surface)
{
    surface->setAttribute(Qt::WA_TransparentForMouseEvents);
    QWidget *layer = surface->parentWidget();
    if (auto *overlay = qobject_cast<AppRootOverlay *>(layer ? layer->parentWidget() : nullptr);
        overlay && overlay->topLayer() == layer)
        overlay->refreshTopLayer(nullptr);
}

QWidget *overlayHostOf(QWidget *context)
{
    QWidget *host = context->window();
    if (auto *overlay = host->findChild<AppRootOverlay *>())
        return overlay->topLayer();
    host->show();
    return host;
}

} // namespace lectorio
