/*
 * Answers which folds and occlusions count, how a hinge splits a height, and which orientations a
 * device may use. The one shared state is built with its defaults and never changes here, so its
 * lists of folds and occlusions come out empty. The rules themselves are plain functions of their
 * input. DuoFoldSplit shows its child alone and keeps both panes hidden.
 */
#include "shared/widgets/shell/foldable_state.h"

#include <QResizeEvent>

#include <algorithm>

namespace lectorio {

QList<QRectF> FoldableState::activeFolds() const
{
    QList<QRectF> folds;
    if (hinge == FoldableHinge::fullyOpen)
        return folds;
    // A division not marked active still counts while the hinge is partly open; with hinge none it
    // is skipped.
    for (const FoldableRegion &region : regions)
        if (region.kind == FoldableRegionKind::division && (hinge == FoldableHinge::partiallyOpen || region.isActive))
            folds.append(region.bounds);
    return folds;
}

// Unlike folds, occlusions don't depend on the hinge posture.
QList<QRectF> FoldableState::activeOcclusions() const
{
    QList<QRectF> occlusions;
    for (const FoldableRegion &region : regions)
        if (region.kind == FoldableRegionKind::occlusion && region.isActive)
            occlusions.append(region.bounds);
    return occlusions;
}

const FoldableState &foldableState()
{
    static const FoldableState state;
    return state;
}

void refreshFoldableState() {}

// Takes the hinge in the same coordinates as ownTop. A hinge from 400 to 420 with ownTop 100 and
// maxHeight 700 gives a 300, b 320 and a bottom pane of 380. maxHeight must not be negative, since
// std::clamp needs ordered bounds.
std::optional<DuoFoldPanes> duoFoldPanes(const QRectF &hinge, double ownTop, double maxHeight, double minPane)
{
    const double a = std::clamp(hinge.top() - ownTop, 0.0, maxHeight);
    // Clamping from a upwards keeps the gap from ending before it starts.
    const double b = std::clamp(hinge.bottom() - ownTop, a, maxHeight);
    if (a < minPane || maxHeight - b < minPane)
        return std::nullopt;
    return DuoFoldPanes{a, b, maxHeight - b};
}

DuoFoldSplit::DuoFoldSplit(QWidget *child, QWidget *top, QWidget *bottom, double minPaneHeight, QWidget *parent)
    : QWidget(parent), _child(child), _top(top), _bottom(bottom), _minPaneHeight(minPaneHeight)
{
    for (QWidget *w : {_child, _top, _bottom})
        if (w)
            w->setParent(this);
    if (_top)
        _top->hide();
    if (_bottom)
        _bottom->hide();
}

void DuoFoldSplit::resizeEvent(QResizeEvent *) { layoutPanes(); }

// No hinge lookup answers on this platform, so the child always fills.
void DuoFoldSplit::layoutPanes()
{
    if (_child)
        _child->setGeometry(rect());
}

// An unknown side is treated like a small one: 600 gets all four orientations, 599 or no value
// depends on the unlock flag.
QList<Qt::ScreenOrientation> preferredDeviceOrientations(std::optional<double> shortestSide, bool phoneLandscapeUnlocked)
{
    if (shortestSide && *shortestSide >= 600)
        return {Qt::PortraitOrientation, Qt::LandscapeOrientation, Qt::InvertedPortraitOrientation,
                Qt::InvertedLandscapeOrientation};
    if (phoneLandscapeUnlocked)
        return {Qt::PortraitOrientation, Qt::LandscapeOrientation, Qt::InvertedLandscapeOrientation};
    return {Qt::PortraitOrientation};
}

} // namespace lectorio
