#pragma once

// The layout rules that decide a window's navigation frame and keep content
// clear of it. They read a metrics value, so they are checked with plain numbers.

#include "shared/widgets/shell/foldable_state.h"

#include <QMarginsF>
#include <QSizeF>

#include <optional>
#include <utility>

class QWidget;

namespace lectorio {

inline constexpr double kDesktopShellMinWidth = 1180;
inline constexpr double kFloatingBarAllowance = 96;

struct ShellMetrics {
    QSizeF size;           // logical window size
    QMarginsF viewPadding; // the system's unsafe areas
    QMarginsF padding;
    double devicePixelRatio = 1;
    QSizeF physicalSize;
    QMarginsF physicalViewPadding;

    // The window of a widget; inside the narrow tab frame the bottom inset is removed.
    [[nodiscard]] static ShellMetrics of(const QWidget *widget);
    [[nodiscard]] ShellMetrics withoutBottomInset() const;
};

// A widget below which ShellMetrics::of reports no bottom inset.
void markBottomInsetRemoved(QWidget *frame, bool removed = true);

enum class ShellSideColumn { left, right };

struct ShellFoldPage {
    double gutter = 0;
    double width = 0;
    bool operator==(const ShellFoldPage &) const = default;
};

// (bottom, top) clearance of a docked side column.
using ShellSideClearance = std::pair<double, double>;

[[nodiscard]] bool useDesktopShell(const ShellMetrics &metrics);
// No platform layer docks navigation in a column here.
[[nodiscard]] std::optional<ShellSideColumn> shellSideColumnOf(const ShellMetrics &metrics);
[[nodiscard]] bool shellSidePanelPose(const ShellMetrics &metrics);
[[nodiscard]] bool shellDuoTwoPages(const ShellMetrics &metrics);
[[nodiscard]] bool shellDrawerToggleTrailing(const ShellMetrics &metrics);
[[nodiscard]] double shellBottomDockInset(const ShellMetrics &metrics);
[[nodiscard]] std::optional<ShellFoldPage> shellPageBeyondFold(const ShellMetrics &metrics, const FoldableState &state);
[[nodiscard]] std::optional<ShellFoldPage> shellPageBeyondHinge(const ShellMetrics &metrics, const FoldableState &state);
[[nodiscard]] ShellSideClearance shellSideColumnClearance(const ShellMetrics &metrics, const FoldableState &state,
                                                          ShellSideColumn column);
[[nodiscard]] double shellSideColumnActionTop(const ShellMetrics &metrics, const FoldableState &state,
                                              ShellSideColumn column);
// Left, top and right as given; bottom = bottom + bottom view padding + the bar's allowance.
[[nodiscard]] QMarginsF shellContentPadding(const ShellMetrics &metrics, double bottom, double left = 0,
                                            double top = 0, double right = 0);

} // namespace lectorio
