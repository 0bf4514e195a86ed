/*
 * Decides how a page enters and leaves, and computes the frames of the expand transition.
 * pushOriginRect measures the view a push starts from, that rectangle travels as the navigation's
 * extra value, and pageTransitionFor reads it back through originRectOf. expandFromOriginFrame
 * then depends only on its arguments, so any progress can be asked for in any order.
 */
#include "shared/navigation/app_router_transitions.h"

#include "shared/navigation/page_stack.h"
#include "theme/motion.h"

#include <QWidget>

#include <algorithm>

namespace lectorio {

namespace {

constexpr double kOriginSide = 44;
constexpr double kOriginAboveBottom = 92;
constexpr double kScaleFrom = 0.92;
constexpr double kFadeEnd = 0.45;

} // namespace

std::optional<QRectF> originRectOf(const QVariant &extra)
{
    if (extra.typeId() == QMetaType::QRectF)
        return extra.toRectF();
    if (extra.typeId() == QMetaType::QRect)
        return QRectF(extra.toRect());
    return std::nullopt;
}

PageTransition pageTransitionFor(const PageSpec &spec, const QVariant &extra)
{
    switch (spec.kind) {
    case PageKind::tab:
        return {};
    case PageKind::standard:
        return {TransitionStyle::fade, kStandardPageMs, kStandardPageMs, std::nullopt};
    case PageKind::full:
        return {TransitionStyle::slideFromBottom, kFullPageMs, kFullPageMs, std::nullopt};
    case PageKind::plain:
    case PageKind::framed:
        break;
    }
    // A nested slide is instant unless forceAnimate is set, whereas expand animates in either
    // case.
    const bool animate = spec.forceAnimate || spec.transition != NestedPageTransition::slide;
    if (!animate)
        return {};
    const auto origin = originRectOf(extra);
    // Expand without a usable origin falls through to the slide from the right.
    if (spec.transition == NestedPageTransition::expand && origin)
        return {TransitionStyle::expand, kExpandForwardMs, kExpandReverseMs, origin};
    return {TransitionStyle::slideFromRight, kSlidePageMs, kSlidePageMs, std::nullopt};
}

std::optional<QRectF> pushOriginRect(const QWidget *view)
{
    if (!view || view->width() <= 0 || view->height() <= 0)
        return std::nullopt;
    // mapTo needs an ancestor of the view, or the view itself; the window serves when the loop
    // finds no PageStack.
    const QWidget *space = view->window();
    for (const QWidget *w = view->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const PageStack *>(w)) {
            space = w;
            break;
        }
    }
    const QPoint topLeft = view->mapTo(space, QPoint(0, 0));
    return QRectF(topLeft, QSizeF(view->size()));
}

QPointF alignmentOf(const QPointF &point, const QSizeF &size)
{
    // Maps 0 to -1, the middle to 0 and the far edge to 1: x = 75 in a width of 100 gives 0.5.
    const double x = size.width() == 0 ? 0 : point.x() / size.width() * 2 - 1;
    const double y = size.height() == 0 ? 0 : point.y() / size.height() * 2 - 1;
    return {x, y};
}

ExpandFrame expandFromOriginFrame(const QSizeF &space, const std::optional<QRectF> &origin, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    const QRectF full(QPointF(0, 0), space);
    // Without an origin, a 400 by 800 space starts from a 44 by 44 square at (178, 686). Its
    // centre (200, 708) gives an alignment of 0 and about 0.77.
    const QRectF from = origin.value_or(QRectF(space.width() / 2 - kOriginSide / 2,
                                               space.height() - kOriginAboveBottom - kOriginSide / 2,
                                               kOriginSide, kOriginSide));
    const double grow = standardEasingCurve().valueForProgress(t);
    // The fade runs on its own shorter clock: t = 0.225 is halfway through it, and from 0.45 on
    // the page is fully opaque.
    const double fade = t >= kFadeEnd ? 1.0 : easeCurve().valueForProgress(t / kFadeEnd);
    auto lerp = [grow](double a, double b) { return a + (b - a) * grow; };

    ExpandFrame frame;
    frame.clip = QRectF(QPointF(lerp(from.left(), full.left()), lerp(from.top(), full.top())),
                        QPointF(lerp(from.right(), full.right()), lerp(from.bottom(), full.bottom())));
    // Half the shorter side makes a square origin start as a circle; the radius reaches 0 as the
    // clip fills the space.
    frame.cornerRadius = std::min(from.width(), from.height()) / 2 * (1 - grow);
    frame.opacity = fade;
    frame.scale = kScaleFrom + (1 - kScaleFrom) * grow;
    frame.alignment = alignmentOf(from.center(), space);
    return frame;
}

} // namespace lectorio
