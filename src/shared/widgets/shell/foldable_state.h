#pragma once

// Folds, hinge posture and occluded regions of the window. Nothing on the
// desktop reports them, so the state keeps its initial value (no folds), and
// the rules that read it stay exact for a platform layer that would.

#include <QList>
#include <QRectF>
#include <QWidget>

#include <optional>

namespace lectorio {

enum class FoldableHinge { none, partiallyOpen, fullyOpen };
enum class FoldableRegionKind { division, occlusion };

struct FoldableRegion {
    FoldableRegionKind kind = FoldableRegionKind::division;
    QRectF bounds;
    bool isActive = false;
    bool operator==(const FoldableRegion &) const = default;
};

struct FoldableState {
    bool known = false;
    FoldableHinge hinge = FoldableHinge::none;
    QList<FoldableRegion> regions;

    bool operator==(const FoldableState &) const = default;
    // Every division while partly open, none while fully open, else the active ones.
    [[nodiscard]] QList<QRectF> activeFolds() const;
    [[nodiscard]] QList<QRectF> activeOcclusions() const;
};

// The app-wide state; refreshing it asks nothing on this platform.
[[nodiscard]] const FoldableState &foldableState();
void refreshFoldableState();

// The two pane heights (top, hinge bottom offset) of a split around a
// horizontal hinge, or none when either pane would be below minPane.
struct DuoFoldPanes {
    double top = 0;    // height of the top pane
    double gapEnd = 0; // where the bottom pane starts
    double bottom = 0; // height of the bottom pane
};
[[nodiscard]] std::optional<DuoFoldPanes> duoFoldPanes(const QRectF &hinge, double ownTop, double maxHeight,
                                                       double minPane = 160);

// Top and bottom panes around a horizontal hinge; the single-pane child when
// there is none, which is always so here (no hinge lookup answers).
class DuoFoldSplit final : public QWidget {
    Q_OBJECT
public:
    DuoFoldSplit(QWidget *child, QWidget *top, QWidget *bottom, double minPaneHeight = 160, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPanes();

    QWidget *_child;
    QWidget *_top;
    QWidget *_bottom;
    double _minPaneHeight;
};

// Allowed orientations for a device whose shortest side (logical pixels) is
// known or not; fixed to portrait below 600 unless landscape is unlocked.
[[nodiscard]] QList<Qt::ScreenOrientation> preferredDeviceOrientations(std::optional<double> shortestSide,
                                                                       bool phoneLandscapeUnlocked);

} // namespace lectorio
