#include "shared/widgets/shell/drawer_host_shell.h"

#include "shared/app/app_services.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/shell/shell_panels.h"
#include "shared/widgets/gestures/drawer_drag_filter.h"
#include "shared/widgets/shell/drawer_host_panel.h"
#include "shared/widgets/shell/shell_layout.h"
#include "theme/app_colors.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QPainter>

namespace lectorio {

namespace {

// Paints the grabbed page at the drawer's current frame.
class DrawerPageLayer final : public QWidget {
public:
    explicit DrawerPageLayer(DrawerHostShell *host) : QWidget(host), _host(host)
    {
        setObjectName(QStringLiteral("DrawerPageLayer"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), AppColors::background());
        if (!_host->pageImage().isNull())
            paintDrawerPage(painter, _host->pageImage(), _host->currentFrame());
    }

private:
    DrawerHostShell *_host;
};

class DrawerEdgeStrip final : public QWidget {
public:
    explicit DrawerEdgeStrip(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("DrawerEdgeStrip"));
        setAttribute(Qt::WA_NoSystemBackground);
    }
};

} // namespace

DrawerHostShell::DrawerHostShell(QWidget *child, Router &router, AppServices &services, QWidget *parent)
    : QWidget(parent), _store(DrawerAnimationStore::instance()), _child(child), _pageLayer(new DrawerPageLayer(this)),
      _strip(new DrawerEdgeStrip(this)), _panel(new DrawerHostPanel(router, services, this)),
      _stripFilter(new DrawerDragFilter(_store, DrawerDragFilter::Mode::strip, this)),
      _pageFilter(new DrawerDragFilter(_store, DrawerDragFilter::Mode::page, this)), _router(router),
      _services(services)
{
    setObjectName(QStringLiteral("DrawerHostShell"));
    _child->setParent(this);
    _child->show();
    _pageLayer->hide();
    _strip->installEventFilter(_stripFilter);
    _pageLayer->installEventFilter(_pageFilter);
    _store.initializeController(this);
    connect(_store.controller(), &AnimationController::valueChanged, this, &DrawerHostShell::onValue);
    if (const auto &attach = services.shellPanels().attachWidgetAudioHandoff)
        _detachWidgetAudio = attach(this);
    // Without a window yet the size is not the window's: the first resize lays it out.
    if (parentWidget())
        relayout();
}

DrawerHostShell::~DrawerHostShell()
{
    if (_detachWidgetAudio)
        _detachWidgetAudio();
}

double DrawerHostShell::curved() const { return easeOutCubicCurve().valueForProgress(_store.dragProgress()); }

DrawerPageFrame DrawerHostShell::currentFrame() const { return drawerPageFrame(curved(), size().toSizeF()); }

void DrawerHostShell::resizeEvent(QResizeEvent *) { relayout(); }

// While the drawer is off 0 the page is a still picture: the live page is
// hidden, so it is neither laid out nor repainted per tick.
void DrawerHostShell::onValue(double value)
{
    if (_desktop)
        return;
    if (value > 0 && _page.isNull()) {
        _page = _child->grab();
        _pageLayer->show();
        _child->hide();
    } else if (value <= 0 && !_page.isNull()) {
        _child->show();
        _pageLayer->hide();
        _page = QPixmap();
    }
    relayout();
    _pageLayer->update();
}

void DrawerHostShell::placeAssistantLauncher()
{
    const ShellPanels &panels = _services.shellPanels();
    if (_desktop) {
        delete _launcher;
        return;
    }
    if (!_launcher && panels.assistantLauncher)
        _launcher = panels.assistantLauncher(_router, this);
    if (_launcher)
        QMetaObject::invokeMethod(_launcher, "setDrawerValue", Q_ARG(double, _store.dragProgress()));
}

void DrawerHostShell::relayout()
{
    _desktop = useDesktopShell(ShellMetrics::of(this));
    placeAssistantLauncher();
    const QRect all = rect();
    if (_child->size() != all.size()) {
        _child->setGeometry(all);
        // With the drawer open the page is a picture: taken again at the page's new size.
        if (!_page.isNull())
            _page = _child->grab();
    }
    _pageLayer->setGeometry(all);
    if (_desktop) {
        // A wide window has no sliding drawer: one left open is put away, so that narrowing
        // again shows the whole live page rather than a drawer over it with nothing to close it.
        if (_store.dragProgress() > 0)
            _store.controller()->setValue(0);
        _strip->hide();
        _panel->hide();
        if (!_page.isNull()) {
            _page = QPixmap();
            _child->show();
            _pageLayer->hide();
        }
        return;
    }
    _strip->setGeometry(0, 0, kEdgeStripWidth, all.height());
    _strip->show();
    _strip->raise();
    const double value = curved();
    _panel->place(all.size(), drawerPageFrame(value, all.size().toSizeF()).panelX);
    _panel->setVisible(value > 0);
    _panel->raise();
}

} // namespace lectorio
