/*
 * Turns one animated page position into page changes, for an attached stack or for a pager known
 * only by its page count. Dragging, jumping and animating all write that position; onPosition
 * emits the raw value, then switches the stack and announces the page if the nearest one differs.
 * Movement calls do nothing until a stack is attached or a positive count is set.
 */
#include "shared/widgets/navigation/page_view_controller.h"

#include "platform/motion_preference.h"
#include "utils/animation_controller.h"

#include <QStackedWidget>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// Faster than this (pages per second) a fling turns the page.
constexpr double kPagerFlingVelocity = 0.8;

} // namespace

PageViewController::PageViewController(QObject *parent, int initialPage)
    : QObject(parent),
      _position(new AnimationController(std::chrono::milliseconds(260), this, AnimationController::Bounds::unbounded)),
      _initialPage(initialPage), _current(initialPage)
{
    // Set before connecting, so the starting value does not reach onPosition.
    _position->setValue(initialPage);
    connect(_position, &AnimationController::valueChanged, this, &PageViewController::onPosition);
}

void PageViewController::onPosition(double value)
{
    Q_EMIT positionChanged(value);
    const int page = int(std::lround(value));
    if (_view) {
        // The position itself is unbounded, so a value that rounds to a page outside the stack is
        // ignored here.
        if (page != _view->currentIndex() && page >= 0 && page < _view->count()) {
            _view->setCurrentIndex(page);
            _current = page;
            Q_EMIT pageChanged(page);
        }
        return;
    }
    if (page != _current && page >= 0 && page < pageCount()) {
        _current = page;
        Q_EMIT pageChanged(page);
    }
}

void PageViewController::attach(QStackedWidget *view)
{
    _view = view;
    if (_view) {
        _current = _view->currentIndex();
        // The stack's index replaces the initial page. onPosition then finds that page already
        // showing, so pageChanged is not emitted.
        _position->setValue(_view->currentIndex());
    }
}

void PageViewController::setPageCount(int count) { _pageCount = std::max(count, 0); }

int PageViewController::pageCount() const { return _view ? _view->count() : _pageCount; }

double PageViewController::page() const { return _position->value(); }

bool PageViewController::isMoving() const { return _position->isAnimating(); }

double PageViewController::clamped(double page) const
{
    return std::clamp(page, 0.0, double(std::max(pageCount() - 1, 0)));
}

void PageViewController::animateToPage(int page, std::chrono::milliseconds duration, const QEasingCurve &curve)
{
    if (!isAttached())
        return;
    _position->animateTo(clamped(page), motionDuration(duration), curve);
}

void PageViewController::jumpToPage(int page)
{
    if (!isAttached())
        return;
    _position->setValue(clamped(page));
}

void PageViewController::dragBy(double pages)
{
    if (!isAttached())
        return;
    _position->setValue(clamped(_position->value() + pages));
}

void PageViewController::endDrag(double velocity)
{
    if (!isAttached())
        return;
    const double now = _position->value();
    // From 1.3 a slow release settles on 1, a velocity of 1 goes to 2 and -1 goes back to 1. From
    // exactly 2, a fling forwards goes to 3, held to the last page below.
    double target = std::round(now);
    if (velocity > kPagerFlingVelocity)
        target = std::floor(now) + 1;
    else if (velocity < -kPagerFlingVelocity)
        target = std::ceil(now) - 1;
    animateToPage(int(clamped(target)), std::chrono::milliseconds(300), QEasingCurve::OutCubic);
}

} // namespace lectorio
