/*
 * Works out the shell's layout choices from a window's metrics and the fold state.
 * ShellMetrics::of takes a snapshot of the widget's window, and the other functions are computed
 * from such a snapshot without keeping anything. Physical sizes pass through bandOf, which turns
 * them into logical pixels before they are compared with folds. shellSideColumnOf gives no column
 * here, so the side panel pose, the two-page pose and the trailing toggle are all false.
 */
#include "shared/widgets/shell/shell_layout.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

const char *const kInsetRemovedProperty = "shellBottomInsetRemoved";
constexpr double kFoldMinSide = 300;

// Allows one pixel of slack at each end for rounding.
bool spansHeight(const QRectF &r, double height) { return r.top() <= 1 && r.bottom() >= height - 1; }

// Logical pixels; left and right are the edges that remain inside the view padding, while width
// and height cover the whole window.
struct UsableBand {
    double width = 0, height = 0, left = 0, right = 0;
};

std::optional<UsableBand> bandOf(const ShellMetrics &m)
{
    const double ratio = m.devicePixelRatio;
    // Written as a negated test so that NaN is turned away along with zero and negative ratios,
    // before the divisions below.
    if (!(ratio > 0))
        return std::nullopt;
    UsableBand band;
    band.width = m.physicalSize.width() / ratio;
    band.height = m.physicalSize.height() / ratio;
    band.left = m.physicalViewPadding.left() / ratio;
    band.right = band.width - m.physicalViewPadding.right() / ratio;
    return band;
}

} // namespace

// A null widget gives the default metrics.
ShellMetrics ShellMetrics::of(const QWidget *widget)
{
    ShellMetrics m;
    const QWidget *window = widget ? widget->window() : nullptr;
    if (!window)
        return m;
    m.size = window->size().toSizeF();
    m.devicePixelRatio = window->devicePixelRatioF();
    m.physicalSize = m.size * m.devicePixelRatio;
    // The mark may sit on the widget or on a parent further up, so one marked frame covers
    // everything inside it.
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w->property(kInsetRemovedProperty).toBool())
            return m.withoutBottomInset();
    return m;
}

// Works on a copy, and leaves the physical padding as it was.
ShellMetrics ShellMetrics::withoutBottomInset() const
{
    ShellMetrics m = *this;
    m.viewPadding.setBottom(0);
    m.padding.setBottom(0);
    return m;
}

void markBottomInsetRemoved(QWidget *frame, bool removed) { frame->setProperty(kInsetRemovedProperty, removed); }

bool useDesktopShell(const ShellMetrics &metrics)
{
    const double width = metrics.size.width();
    // An infinite or NaN width counts as narrow.
    return std::isfinite(width) && width >= kDesktopShellMinWidth;
}

std::optional<ShellSideColumn> shellSideColumnOf(const ShellMetrics &) { return std::nullopt; }

bool shellSidePanelPose(const ShellMetrics &metrics)
{
    return shellSideColumnOf(metrics).has_value() && metrics.size.width() >= 800;
}

bool shellDuoTwoPages(const ShellMetrics &metrics) { return !useDesktopShell(metrics) && shellSidePanelPose(metrics); }

bool shellDrawerToggleTrailing(const ShellMetrics &metrics) { return shellSideColumnOf(metrics).has_value(); }

double shellBottomDockInset(const ShellMetrics &metrics) { return metrics.viewPadding.bottom(); }

// Returns the first active fold that runs the full height and leaves at least 300 on both sides.
// In a band 1200 wide without padding, a fold from 590 to 610 gives 20 and 610: the fold's width,
// and the distance from its left edge to the band's right.
std::optional<ShellFoldPage> shellPageBeyondFold(const ShellMetrics &metrics, const FoldableState &state)
{
    const auto band = bandOf(metrics);
    if (!band)
        return std::nullopt;
    for (const QRectF &fold : state.activeFolds()) {
        if (spansHeight(fold, band->height) && fold.left() >= band->left + kFoldMinSide &&
            fold.right() <= band->right - kFoldMinSide)
            return ShellFoldPage{fold.width(), band->right - fold.left()};
    }
    return std::nullopt;
}

// A real fold wins; the even split below is tried only in the side panel pose.
std::optional<ShellFoldPage> shellPageBeyondHinge(const ShellMetrics &metrics, const FoldableState &state)
{
    if (auto page = shellPageBeyondFold(metrics, state))
        return page;
    const auto band = bandOf(metrics);
    if (!shellSidePanelPose(metrics) || !band)
        return std::nullopt;
    // Without a full-height division the divider is a line of no width in the middle. For a width
    // of 1200 the gutter becomes 16 and starts at 592, which gives 16 and 608.
    QRectF divider(band->width / 2, 0, 0, band->height);
    for (const FoldableRegion &region : state.regions)
        if (region.kind == FoldableRegionKind::division && spansHeight(region.bounds, band->height)) {
            // The first matching division is taken whether or not it is active.
            divider = region.bounds;
            break;
        }
    const double gutter = std::max(divider.width(), 16.0);
    const double start = divider.center().x() - gutter / 2;
    if (start >= band->left + kFoldMinSide && band->right - (start + gutter) >= kFoldMinSide)
        return ShellFoldPage{gutter, band->right - start};
    return std::nullopt;
}

// The pair holds the clearance from the bottom and then from the top; callers unpack it in that
// order. Without a usable ratio or an occlusion in the column it is 0 and 180.
ShellSideClearance shellSideColumnClearance(const ShellMetrics &metrics, const FoldableState &state,
                                            ShellSideColumn column)
{
    const ShellSideClearance none{0, 180};
    const auto band = bandOf(metrics);
    if (!band)
        return none;
    const double ratio = metrics.devicePixelRatio;
    // The column is the strip between the window's edge and the view padding on that side.
    const double from = column == ShellSideColumn::left ? 0 : band->width - metrics.physicalViewPadding.right() / ratio;
    const double to = column == ShellSideColumn::left ? metrics.physicalViewPadding.left() / ratio : band->width;
    std::optional<QRectF> joined;
    // Occlusions that only touch the strip's edge are left out; the rest merge into one rectangle,
    // so any space between them counts as covered.
    for (const QRectF &r : state.activeOcclusions())
        if (r.right() > from && r.left() < to && r.bottom() > 0 && r.top() < band->height)
            joined = joined ? joined->united(r) : r;
    if (!joined)
        return none;
    // In a height of 800, a region from 700 to 800 gives 110 and 0, and one from 0 to 40 gives 0
    // and 50. A centre exactly at half height counts as upper.
    if (joined->center().y() > band->height / 2)
        return {band->height - joined->top() + 10, 0};
    return {0, joined->bottom() + 10};
}

double shellSideColumnActionTop(const ShellMetrics &metrics, const FoldableState &state, ShellSideColumn column)
{
    const double top = metrics.viewPadding.top() + 8;
    const auto [bottomClearance, topClearance] = shellSideColumnClearance(metrics, state, column);
    // A region in the lower half doesn't push the action down. With a top padding of 24 the action
    // starts at 32, or at 50 if the top clearance is 50.
    return bottomClearance > 0 ? top : std::max(top, topClearance);
}

QMarginsF shellContentPadding(const ShellMetrics &metrics, double bottom, double left, double top, double right)
{
    double allowance = kFloatingBarAllowance;
    if (useDesktopShell(metrics) || shellSideColumnOf(metrics))
        allowance = 0;
    // QMarginsF takes left, top, right, bottom, unlike this function, which takes bottom first.
    return QMarginsF(left, top, right, bottom + metrics.viewPadding.bottom() + allowance);
}

} // namespace lectorio
