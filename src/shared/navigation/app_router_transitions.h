#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVariant>

#include <optional>

class QEasingCurve;
class QWidget;

namespace lectorio {

enum class NestedPageTransition { slide, expand };

// How a route's page is built, as written in the route table.
enum class PageKind {
    standard, // the default page of a plain screen builder
    full,     // a full-window dialog page sliding up from the bottom edge
    tab,      // a tab root: instant
    plain,    // a nested page without a tab frame
    framed,   // a nested page that brings its own tab frame on the desktop
};

struct PageSpec {
    PageKind kind = PageKind::standard;
    // Framed pages: -1 selects no tab; none lets the location choose the tab.
    std::optional<int> selectedIndexOverride;
    bool mobileBottomNav = false;
    bool ownsAudioDock = false;
    bool forceAnimate = false;
    NestedPageTransition transition = NestedPageTransition::slide;
};

enum class TransitionStyle { none, fade, slideFromRight, slideFromBottom, expand };

// The resolved animation of one page, in and out.
struct PageTransition {
    TransitionStyle style = TransitionStyle::none;
    int forwardMs = 0;
    int reverseMs = 0;
    std::optional<QRectF> origin; // expand only
};

inline constexpr int kStandardPageMs = 300;
inline constexpr int kFullPageMs = 300;
inline constexpr int kSlidePageMs = 240;
inline constexpr int kExpandForwardMs = 420;
inline constexpr int kExpandReverseMs = 300;

// A rectangle passed as a navigation's extra object; anything else is no origin.
[[nodiscard]] std::optional<QRectF> originRectOf(const QVariant &extra);
// The animation a page of this kind gets for a navigation carrying extra.
[[nodiscard]] PageTransition pageTransitionFor(const PageSpec &spec, const QVariant &extra);

// The rectangle of a laid-out view in the coordinates of its nearest enclosing
// navigator (the window when there is none), for the extra object of a push;
// none when the view has no size yet.
[[nodiscard]] std::optional<QRectF> pushOriginRect(const QWidget *view);

// One frame of the expand-from-origin transition at forward progress t (0..1).
struct ExpandFrame {
    QRectF clip;
    double cornerRadius = 0;
    double opacity = 1;
    double scale = 1;
    QPointF alignment; // -1..1 on each axis, about which the page is scaled
};
[[nodiscard]] ExpandFrame expandFromOriginFrame(const QSizeF &space, const std::optional<QRectF> &origin, double t);
// x = point.x / width * 2 - 1 (likewise y); 0 when the divisor is 0.
[[nodiscard]] QPointF alignmentOf(const QPointF &point, const QSizeF &size);

} // namespace lectorio
