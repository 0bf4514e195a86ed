/*
 * Lays the map's controls over the topic cloud: two zoom pills, an "All topics" pill and, on
 * desktop, a legend. The children have no layout object; place computes their geometry by hand and
 * runs on each resize and whenever the "All topics" pill is shown or hidden. It works from the
 * right edge inwards, with one running x position that each placed pill moves to the left.
 */
#include "features/topic_orbit/presentation/widgets/topic_cloud_chrome.h"

#include "features/topic_orbit/presentation/widgets/orbit_map_chrome.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_legend.h"

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kMargin = 12;
constexpr int kSpacing = 8;

} // namespace

TopicCloudChrome::TopicCloudChrome(TopicCloudChromeLayout layout, std::function<void()> onShowAll,
                                   std::function<void(double factor)> onZoom, QWidget *parent)
    : QWidget(parent), _layout(layout),
      _allTopics(new OrbitGlassPill({.icon = QStringLiteral("bubble_chart_outlined"), .label = QStringLiteral("All topics")},
                                    QStringLiteral("Show all topics"), std::move(onShowAll), this)),
      _zoomIn(new OrbitGlassPill({.icon = QStringLiteral("add")}, QStringLiteral("Zoom in"),
                                 [onZoom] { onZoom(zoomInFactor); }, this)),
      _zoomOut(new OrbitGlassPill({.icon = QStringLiteral("remove")}, QStringLiteral("Zoom out"),
                                  [onZoom] { onZoom(zoomOutFactor); }, this))
{
    // Presses, moves and the wheel off the controls go on to the cloud. A move without a
    // button reaches only a widget that tracks the mouse: tracked here, it passes on too.
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    if (layout == TopicCloudChromeLayout::desktop)
        _legend = new TopicCloudLegend(this);
    // Must follow the creation of the legend, since it ends in place(), which positions the legend
    // too.
    setShowingAll(true);
}

void TopicCloudChrome::setShowingAll(bool showingAll)
{
    // Set before place(), which reads this state to decide how far the zoom pills move.
    _allTopics->setVisible(!showingAll);
    place();
}

void TopicCloudChrome::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void TopicCloudChrome::place()
{
    const QSize all = _allTopics->sizeHint();
    const QSize zoom = _zoomIn->sizeHint();
    // isHidden tells whether the pill itself was hidden. isVisible would also be false while the
    // parent is not on screen yet, and the first placement would go wrong.
    const bool showAll = !_allTopics->isHidden();
    // At width 360 with zoom pills 40 wide, they start at x 308 and 260, which leaves 240 for "All
    // topics" at the left. Hiding that pill moves nothing here.
    if (_layout == TopicCloudChromeLayout::mobile) {
        int right = width() - kMargin;
        _zoomOut->setGeometry(right - zoom.width(), kMargin, zoom.width(), zoom.height());
        right -= zoom.width() + kSpacing;
        _zoomIn->setGeometry(right - zoom.width(), kMargin, zoom.width(), zoom.height());
        right -= zoom.width() + kSpacing;
        // "All topics" shrinks before it meets the zoom buttons.
        const int room = std::max(right - kMargin, _allTopics->minimumSizeHint().width());
        _allTopics->setGeometry(kMargin, kMargin, std::min(all.width(), room), all.height());
        return;
    }
    const int bottom = height() - kMargin;
    int right = width() - kMargin;
    // On desktop the pill shares the bottom row with the zoom pills. When it is hidden they move
    // into the corner.
    if (showAll) {
        _allTopics->setGeometry(right - all.width(), bottom - all.height(), all.width(), all.height());
        right -= all.width() + kSpacing;
    }
    _zoomOut->setGeometry(right - zoom.width(), bottom - zoom.height(), zoom.width(), zoom.height());
    right -= zoom.width() + kSpacing;
    _zoomIn->setGeometry(right - zoom.width(), bottom - zoom.height(), zoom.width(), zoom.height());
    right -= zoom.width() + kSpacing;
    if (_legend) {
        // right already stands one gap left of the buttons, so the width test amounts to 12 +
        // legend width <= right. At width 600 with two zoom pills of 40, right is 492 and a legend
        // up to 480 wide fits. The height must hold it with a margin above and below.
        const QSize legend = _legend->sizeHint();
        // Hidden when the buttons leave it no room.
        _legend->setVisible(kMargin + legend.width() + kSpacing <= right + kSpacing && legend.height() + 2 * kMargin <= height());
        _legend->setGeometry(kMargin, bottom - legend.height(), legend.width(), legend.height());
    }
}

} // namespace lectorio
