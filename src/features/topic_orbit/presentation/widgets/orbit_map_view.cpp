/*
 * Builds the map widget, decides when the camera must be placed, and paints. A new graph, a new
 * size or a show event schedules a deferred placement, which opens with the intro, flies to the
 * root or refits the focused node. Each paint draws graph, camera and cached labels into a backing
 * image and refills the hit list that taps are tested against. Controller changes arrive through
 * one signal connection and end either in a focus flight or in a plain repaint.
 */
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"

#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_chrome.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_painter.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"
#include "platform/motion_preference.h"
#include "shared/widgets/gestures/pinch_tracker.h"
#include "shared/widgets/pills/font_size_badge.h" // the tracker's badge pointer needs the whole type
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/frame_ticker.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

namespace lectorio {

namespace {

// The labels' base: the theme's medium body text.
constexpr double kOrbitLabelBaseSize = 14;

} // namespace

OrbitMapView::OrbitMapView(OrbitGraphPtr graph, OrbitMapController &controller, OrbitMapViewOptions options,
                           QWidget *parent)
    : QWidget(parent), _graph(std::move(graph)), _options(std::move(options)),
      _chrome(new OrbitMapChrome([this] { goHome(); }, [this](double factor) { zoomBy(factor); }, this)),
      _ticker(new FrameTicker([this](double elapsed) { tick(elapsed); }, this))
{
    if (!_options.background)
        _options.background = &AppColors::background;
    PinchHooks hooks;
    hooks.current = [this] {
        // Every new pinch baseline zooms from the distance shown now.
        _camera.cancelFlight();
        // pinchTo() divides this distance by the scale it is given, so the baseline scale reported
        // here is 1.0.
        _pinchStart = _camera.distance;
        return 1.0;
    };
    hooks.apply = [this](double scale) { pinchTo(scale); };
    _pinch = new PinchTracker(this, std::move(hooks));
    setAttribute(Qt::WA_AcceptTouchEvents);
    // A square frame fills the whole widget, so Qt need not paint what lies behind it.
    // setCornerRadius() takes this back for rounded corners.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setController(controller);
    rebuildLabels();
    syncChrome();
}

OrbitMapView::~OrbitMapView()
{
    disconnect(_controllerLink);
    // The ticker's callback works on this class's members, which are gone before QWidget's
    // destructor deletes the children, so it has to stop here.
    _ticker->stop();
    _labels.release();
}

void OrbitMapView::setGraph(OrbitGraphPtr graph)
{
    if (graph == _graph)
        return;
    _graph = std::move(graph);
    rebuildLabels();
    // The old graph's pills must not answer a tap that comes before the next frame is painted.
    _hits.clear();
    _focusedId.reset();
    // The placement scheduled below reads this flag and flies the intro to the new root.
    _needsIntro = true;
    syncChrome();
    wake();
    schedulePlacement();
    update();
}

void OrbitMapView::setController(OrbitMapController &controller)
{
    if (_controller == &controller)
        return;
    // Without this the previous controller's signal would still reach takeControllerRequest(),
    // which asks only the current one.
    disconnect(_controllerLink);
    _controller = &controller;
    _controllerLink = connect(&controller, &OrbitMapController::changed, this, [this] { takeControllerRequest(); });
}

void OrbitMapView::takeControllerRequest()
{
    if (!_controller)
        return;
    // Taking the id also decides the case: a focus request flies there and tells the host, as a
    // tap does, while any other change only wakes the ticker and repaints.
    if (const std::optional<QString> id = _controller->takePending()) {
        focus(*id, false, true);
        return;
    }
    wake();
    update();
}

void OrbitMapView::rebuildLabels()
{
    _labels.release();
    if (_graph)
        _labels.rebuild(*_graph, kitFont(kOrbitLabelBaseSize));
}

void OrbitMapView::syncChrome() { _chrome->setState(_graph, _focusedId); }

void OrbitMapView::setCornerRadius(double radius, std::function<QColor()> outline)
{
    _cornerRadius = radius;
    _outline = std::move(outline);
    // Cut corners let the parent show through, so Qt has to paint it first; a radius of 0 or less
    // makes the widget opaque again.
    setAttribute(Qt::WA_OpaquePaintEvent, radius <= 0);
    update();
}

const QImage &OrbitMapView::paintFrame()
{
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The image is sized in device pixels and reused until that size changes. A 300 by 200 view at
    // ratio 1.5 gets 450 by 300 pixels, and the ratio set on the image lets the painter go on in
    // logical units.
    if (_backing.size() != pixels) {
        _backing = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        _backing.setDevicePixelRatio(ratio);
    }
    const QColor background = _options.background();
    _backing.fill(background);
    // Emptied before the early return, so that a view without a graph or area keeps no stale
    // pills.
    _hits.clear();
    if (!_graph || _backing.isNull())
        return _backing;
    QPainter canvas(&_backing);
    const OrbitMapPainter painter(_graph, _camera, _labels, _hits,
                                  {.focusId = _focusedId,
                                   .clock = _clock,
                                   .animate = !MotionPreference::instance().animationsDisabled(),
                                   .background = background});
    painter.paint(canvas, size());
    // Comes after the map, because it erases whatever was painted under the corners.
    roundOrbitMapCorners(canvas, QRectF(rect()), _cornerRadius, _outline ? std::optional(_outline()) : std::nullopt);
    return _backing;
}

void OrbitMapView::paintEvent(QPaintEvent *)
{
    const QImage &frame = paintFrame();
    QPainter(this).drawImage(QPointF(0, 0), frame);
}

void OrbitMapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _chrome->setGeometry(0, 0, width(), _chrome->sizeHint().height());
    const QSizeF size = event->size();
    if (size != _size) {
        _size = size;
        schedulePlacement();
    }
}

void OrbitMapView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    schedulePlacement();
}

void OrbitMapView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        rebuildLabels();
        update();
    }
}

void OrbitMapView::schedulePlacement() { _placement.schedule(); }

void OrbitMapView::placeAfterLayout()
{
    // A hidden or empty view places itself when it is shown or sized.
    if (!isVisible() || !hasArea())
        return;
    // The flag is spent only once the view is visible and has an area, so a map built hidden still
    // gets its intro when shown.
    const bool intro = std::exchange(_needsIntro, false);
    if (intro || !_focusedId) {
        // The host is not told of this focus, since nobody chose the node.
        if (_graph)
            focus(_graph->rootId(), intro, false);
        return;
    }
    refit();
}

} // namespace lectorio
