/*
 * Shows pages side by side at a fractional position and turns mouse drags and sideways wheel
 * movement into page movement. The input handlers don't move slides themselves: they call dragBy()
 * and endDrag() on the controller, whose positionChanged signal leads back to place(). That sets
 * each visible slide's geometry and calls its follow(), which updates the slide's effect and
 * announces its new delta. Parallax layers inside a page find their slide through SlideDeltaScope
 * and shift their child by that delta.
 */
#include "features/onboarding/presentation/widgets/welcome_carousel.h"

#include "platform/motion_preference.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/effects/surface_effect.h"

#include <QDateTime>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace lectorio {

double carouselPage(const PageViewController &controller)
{
    // Until the controller is attached, its initial page stands in, so callers still get a usable
    // position.
    return controller.isAttached() ? controller.page() : double(controller.initialPage());
}

// Derives the look from the distance to the viewed page. Slide 2 at page 1.5 has delta 0.5 and an
// eased t of 1 - 0.5³ = 0.875, hence opacity 0.875, lift 2, shift -0.11 and scale 0.9925. The
// shift is a share of the width: at 400 wide, follow() makes it -44 pixels.
WelcomeSlideTransition::Look WelcomeSlideTransition::lookFor(int index, double page)
{
    Look look;
    look.delta = std::clamp(double(index) - page, -1.0, 1.0);
    const double t = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(1.0 - std::abs(look.delta));
    look.opacity = t;
    look.lift = (1.0 - t) * 16.0;
    look.shift = -look.delta * 0.22;
    look.scale = 0.94 + 0.06 * t;
    return look;
}

WelcomeSlideTransition::WelcomeSlideTransition(int index, QWidget *page, bool animated, SlideLook look, QWidget *parent)
    : QWidget(parent), _index(index), _page(page), _animated(animated), _lookFor(look)
{
    setObjectName(QStringLiteral("WelcomeSlideTransition"));
    page->setParent(this);
    if (_animated) {
        _effect = new SurfaceEffect(this);
        _effect->setEnabled(false);
        setGraphicsEffect(_effect);
    }
}

void WelcomeSlideTransition::resizeEvent(QResizeEvent *) { _page->setGeometry(rect()); }

void WelcomeSlideTransition::follow(double page)
{
    const Look look = _animated ? _lookFor(_index, page) : Look{};
    const bool deltaMoved = look.delta != _look.delta;
    _look = look;
    if (_effect) {
        // A centred slide has its effect switched off, so it is painted directly and not through
        // the effect.
        const bool still = look.delta == 0.0;
        _effect->setEnabled(!still);
        if (!still) {
            _effect->setOpacity(look.opacity);
            _effect->setScale(look.scale);
            _effect->setTranslation(QPointF(look.shift * width(), look.lift));
        }
    }
    // Sent after _look is replaced, since a parallax layer ignores the argument and asks the slide
    // for its delta again.
    if (deltaMoved)
        Q_EMIT deltaChanged(look.delta);
}

namespace {

const WelcomeSlideTransition *slideTransitionAbove(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (auto *transition = qobject_cast<const WelcomeSlideTransition *>(w))
            return transition;
    return nullptr;
}

} // namespace

// Outside a slide the delta is 0, as if the widget were centred.
double SlideDeltaScope::of(const QWidget *widget)
{
    const WelcomeSlideTransition *transition = slideTransitionAbove(widget);
    return transition ? transition->delta() : 0.0;
}

void SlideDeltaScope::watch(QWidget *widget, std::function<void(double)> onChange)
{
    // The slide is looked up once, at the time of the call; without one above the widget nothing
    // is connected. The widget is the connection's context, so the callback ends with it.
    auto *transition = const_cast<WelcomeSlideTransition *>(slideTransitionAbove(widget));
    if (transition)
        QObject::connect(transition, &WelcomeSlideTransition::deltaChanged, widget, std::move(onChange));
}

WelcomeParallaxLayer::WelcomeParallaxLayer(double depth, QWidget *child, QWidget *parent)
    : QWidget(parent), _depth(depth), _child(child)
{
    child->setParent(this);
}

// Moves against the delta: depth 0.1, delta 0.5 and width 400 give -20 pixels.
double WelcomeParallaxLayer::offset() const { return -SlideDeltaScope::of(this) * _depth * width(); }

void WelcomeParallaxLayer::place() { _child->setGeometry(QRect(QPoint(int(std::lround(offset())), 0), size())); }

void WelcomeParallaxLayer::showEvent(QShowEvent *)
{
    // Waits for the first show, when the layer has normally been put into its slide. The flag
    // keeps later shows from connecting again.
    if (!_watching) {
        _watching = true;
        SlideDeltaScope::watch(this, [this](double) { place(); });
    }
    place();
}

void WelcomeParallaxLayer::resizeEvent(QResizeEvent *) { place(); }

WelcomeCarousel::WelcomeCarousel(PageViewController *controller, std::function<void(int)> onPageChanged,
                                 QList<QWidget *> pages, QWidget *parent, WelcomeSlideTransition::SlideLook look)
    : QWidget(parent), _controller(controller), _onPageChanged(std::move(onPageChanged)), _wheelSettle(new QTimer(this))
{
    setObjectName(QStringLiteral("WelcomeCarousel"));
    const bool animated = !MotionPreference::instance().animationsDisabled();
    for (int i = 0; i < pages.size(); ++i)
        _slides.append(new WelcomeSlideTransition(i, pages[i], animated, look, this));
    // Set before the signals are connected, so nothing it emits reaches place() or the callback.
    controller->setPageCount(int(pages.size()));
    connect(controller, &PageViewController::positionChanged, this, &WelcomeCarousel::place);
    connect(controller, &PageViewController::pageChanged, this, [this](int page) {
        if (_onPageChanged)
            _onPageChanged(page);
    });
    // A wheel has no release event, so 120 ms without another step counts as the end of the drag,
    // with no velocity.
    _wheelSettle->setSingleShot(true);
    _wheelSettle->setInterval(120);
    connect(_wheelSettle, &QTimer::timeout, this, [this] {
        if (_controller)
            _controller->endDrag(0);
    });
    place(controller->page());
}

void WelcomeCarousel::place(double page)
{
    const int w = width();
    for (WelcomeSlideTransition *slide : _slides) {
        const double offset = (double(slide->index()) - page) * w;
        // Strictly below 1, so a whole page number shows one slide and a position between shows
        // two. At page 1.25 and width 400, slide 1 sits at -100 and slide 2 at 300.
        const bool shown = std::abs(double(slide->index()) - page) < 1.0;
        slide->setVisible(shown);
        if (!shown)
            continue;
        slide->setGeometry(QRect(int(std::lround(offset)), 0, w, height()));
        slide->follow(page);
    }
}

void WelcomeCarousel::resizeEvent(QResizeEvent *) { place(_controller ? _controller->page() : 0.0); }

void WelcomeCarousel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    _dragging = true;
    _dragLast = event->position();
    _dragLastMs = QDateTime::currentMSecsSinceEpoch();
    _velocity = 0;
}

void WelcomeCarousel::mouseMoveEvent(QMouseEvent *event)
{
    if (!_dragging || !_controller || width() <= 0)
        return;
    // Dragging left counts as forward: 100 pixels at width 400 are 0.25 pages.
    const double pages = (_dragLast.x() - event->position().x()) / width();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Pages per second over the latest move alone: 0.05 pages in 10 ms are 5. Moves within the
    // same millisecond keep the former value, which avoids dividing by zero.
    if (now > _dragLastMs)
        _velocity = pages / (double(now - _dragLastMs) / 1000.0);
    _dragLast = event->position();
    _dragLastMs = now;
    _controller->dragBy(pages);
}

void WelcomeCarousel::mouseReleaseEvent(QMouseEvent *)
{
    if (!_dragging || !_controller)
        return;
    _dragging = false;
    _controller->endDrag(_velocity);
}

void WelcomeCarousel::wheelEvent(QWheelEvent *event)
{
    const QPoint pixels = event->pixelDelta();
    // Pixel deltas are used where the device gives them; otherwise half the angle delta, so -120
    // becomes 60 pixels forward.
    const double dx = pixels.isNull() ? -event->angleDelta().x() / 2.0 : -pixels.x();
    if (!_controller || dx == 0 || width() <= 0) {
        // Passes a purely vertical wheel event on to the parent.
        event->ignore();
        return;
    }
    _controller->dragBy(dx / width());
    _wheelSettle->start();
    event->accept();
}

} // namespace lectorio
