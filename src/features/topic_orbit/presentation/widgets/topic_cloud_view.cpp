/*
 * Paints the cloud into a backing image and copies that to the screen, so a plain expose costs no
 * new frame. Changes of spotlight, cloud, corners, palette or style go through requestFrame(),
 * which marks the backing stale and schedules a paint; paintFrame() then redraws it and refills
 * the hits that pointer handling reads. Hits, focus and hover hold raw pointers into the current
 * cloud, so replacing the cloud resets them together. A size change only schedules the camera's
 * placement, which later works from the stored size.
 */
#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"

#include "features/topic_orbit/application/topic_cloud_controller.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_input.h"
#include "platform/motion_preference.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/frame_ticker.h"

#include <QPainter>
#include <QResizeEvent>

namespace lectorio {

namespace {

// The labels' base: the theme's medium body text.
constexpr double kLabelBaseSize = 14;

} // namespace

TopicCloudView::TopicCloudView(TopicCloudPtr cloud, TopicCloudController &controller, TopicCloudViewOptions options,
                               QWidget *parent)
    : QWidget(parent), _cloud(std::move(cloud)), _options(std::move(options)),
      _chrome(new TopicCloudChrome(_options.layout, [this] { showAll(); }, [this](double factor) { dolly(factor); },
                                   this)),
      _ticker(new FrameTicker([this](double elapsed) { tick(elapsed); }, this)),
      _input(new TopicCloudInput(this, {.onHover = [this](std::optional<QPointF> at) { hoverAt(at); },
                                        .onTapAt = [this](QPointF at) { tapAt(at); },
                                        .onDolly = [this](double factor) { dolly(factor); },
                                        .onScaleStart = [this] { scaleStart(); },
                                        .onScaleUpdate = [this](const TopicCloudScaleUpdate &u) { scaleUpdate(u); },
                                        .onScaleEnd = [this](QPointF v, int left) { scaleEnd(v, left); }}))
{
    // paintEvent() and palette() call this function without checking it, so an empty one is
    // replaced before the first paint.
    if (!_options.background)
        _options.background = &AppColors::background;
    _labels.style = kitFont(kLabelBaseSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::NoFocus);
    setController(controller);
    syncState();
}

TopicCloudView::~TopicCloudView()
{
    // Both the controller's signal and the ticker call into this view, so they are cut off before
    // the members they would touch are destroyed.
    disconnect(_controllerLink);
    _ticker->stop();
    _labels.clear();
}

void TopicCloudView::setController(TopicCloudController &controller)
{
    if (_controller == &controller)
        return;
    // Without this the former controller would still trigger takeControllerRequest(), which reads
    // only the current one.
    disconnect(_controllerLink);
    _controller = &controller;
    _controllerLink = connect(&controller, &TopicCloudController::changed, this, [this] { takeControllerRequest(); });
}

void TopicCloudView::setCloud(TopicCloudPtr cloud)
{
    if (cloud == _cloud)
        return;
    // The id is copied out first because _focused points into the old cloud, which the assignment
    // below may free. An id the new cloud lacks, or a null cloud, leaves nothing focused.
    const std::optional<QString> focusedId = _focused ? std::optional(_focused->id) : std::nullopt;
    _cloud = std::move(cloud);
    _labels.clear();
    _hits.clear();
    _focused = focusedId && _cloud ? _cloud->byId(*focusedId) : nullptr;
    _hovered = nullptr;
    _input->setGrab(true);
    syncState();
    refit();
    // refit() returns early for a null cloud or an empty size, so the frame is requested here as
    // well.
    requestFrame();
}

void TopicCloudView::takeControllerRequest()
{
    if (!_controller)
        return;
    if (_controller->takeSpotlightChanged() && _controller->spotlightId() != _spotlight) {
        _spotlight = _controller->spotlightId();
        requestFrame();
    }
    // Both requests are taken on every call; when both are set, show-all wins and the focus is
    // dropped.
    const std::optional<QString> pending = _controller->takeFocus();
    if (_controller->takeShowAll())
        showAll(true);
    else if (pending)
        focus(*pending);
}

// With 12 topics and "Algebra" focused this gives "Map of 12 topics, Algebra selected"; a null
// cloud counts as 0 topics.
QString TopicCloudView::semanticsLabel() const
{
    QString label = QStringLiteral("Map of %1 topics").arg(_cloud ? qsizetype(_cloud->nodes().size()) : 0);
    if (_focused)
        label += QStringLiteral(", ") + _focused->name + QStringLiteral(" selected");
    return label;
}

// Must follow every change of _focused: the chrome's state and the accessible name are derived
// from it and do not update by themselves.
void TopicCloudView::syncState()
{
    _chrome->setShowingAll(_focused == nullptr);
    setAccessibleName(semanticsLabel());
}

void TopicCloudView::setCornerRadius(double radius, std::function<QColor()> outline)
{
    _cornerRadius = radius;
    _outline = std::move(outline);
    // With a positive radius the widget stops promising Qt that it covers its whole rectangle, so
    // what lies behind the corners is painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, radius <= 0);
    requestFrame();
}

TopicCloudPalette TopicCloudView::palette() const { return TopicCloudPalette::over(_options.background()); }

const QImage &TopicCloudView::paintFrame()
{
    ++_framesPainted;
    const double ratio = devicePixelRatioF();
    // The backing is measured in device pixels: 400 × 300 at a ratio of 1.5 becomes 600 × 450. The
    // ratio stored in the image lets the painting below stay in widget coordinates.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (_backing.size() != pixels) {
        _backing = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        _backing.setDevicePixelRatio(ratio);
    }
    const TopicCloudPalette colours = palette();
    _backing.fill(colours.background);
    // Cleared before the early return, so an empty view or a null cloud leaves no old spheres to
    // be hit.
    _hits.clear();
    if (!_cloud || _backing.isNull())
        return _backing;
    QPainter canvas(&_backing);
    const TopicCloudPainter painter(*_cloud, _camera, _labels, _hits,
                                    {.focused = _focused,
                                     .hovered = _hovered,
                                     .spotlight = _spotlight,
                                     .clock = _clock,
                                     .animate = !MotionPreference::instance().animationsDisabled(),
                                     .palette = colours,
                                     .faintCache = &_faintCache});
    painter.paint(canvas, size());
    roundOrbitMapCorners(canvas, QRectF(rect()), _cornerRadius, _outline ? std::optional(_outline()) : std::nullopt);
    return _backing;
}

void TopicCloudView::requestFrame()
{
    _frameStale = true;
    update();
}

void TopicCloudView::paintEvent(QPaintEvent *)
{
    // A host's overlay moving over the cloud (a tooltip, a drop-down) only exposes it: the
    // last frame still holds when nothing asked for a new one.
    const double ratio = devicePixelRatioF();
    // Comparing the background colour here catches a theme change that reached the view without a
    // call to requestFrame().
    const bool current = !_frameStale && !_backing.isNull() && _backing.size() == (QSizeF(size()) * ratio).toSize() &&
                         _backingGround == _options.background();
    if (!current) {
        _backingGround = _options.background();
        paintFrame();
    }
    _frameStale = false;
    QPainter(this).drawImage(QPointF(0, 0), _backing);
}

void TopicCloudView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _chrome->setGeometry(rect());
    layoutChanged(event->size());
}

void TopicCloudView::layoutChanged(QSizeF size)
{
    if (size == _size)
        return;
    // hasArea() must still see the old size here, since leaving an empty size is what arms the
    // intro. Going from 0 × 0 to 400 × 300 and then to 500 × 300 before placement keeps the flag
    // set, so the intro still runs.
    if (!hasArea())
        _introPending = true;
    _size = size;
    _labels.maxLabels = topicCloudMaxLabels(size.width());
    _placement.schedule();
}

// After the frame: the first non-empty size swoops in, a later one refits.
void TopicCloudView::placeAfterFrame()
{
    if (!hasArea())
        return;
    // Reading and clearing the flag in one step makes later sizes refit; the early return above
    // leaves it set for the next attempt.
    if (std::exchange(_introPending, false))
        intro();
    else
        refit();
}

void TopicCloudView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // The labels keep names laid out under the former palette or style; dropping them makes
        // the next frame lay them out anew.
        _labels.clear();
        requestFrame();
    }
}

} // namespace lectorio
