/*
 * Stacks the cloud view and its overlays in one widget and connects them. The view reports the
 * hovered node to the shared holder, which drives the tooltip, while the search steers the
 * controller by topic id. There is no layout: placeOverlays sets positions and stacking by hand on
 * every resize and whenever the card opens. An event filter on the view and the overlays ends the
 * hover or the search as the pointer moves between them or presses the cloud.
 */
#include "features/topics/presentation/widgets/map/topics_map_stage.h"

#include "features/topic_orbit/application/topic_cloud_controller.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"
#include "features/topics/presentation/widgets/map/topics_map_info_button.h"
#include "features/topics/presentation/widgets/map/topics_map_info_card.h"
#include "features/topics/presentation/widgets/map/topics_map_search.h"
#include "features/topics/presentation/widgets/map/topics_map_tooltip.h"
#include "theme/app_colors.h"

#include <QEvent>
#include <QPointer>

namespace lectorio {

TopicsMapStage::TopicsMapStage(TopicsMapStageInputs inputs, QWidget *parent) : QWidget(parent), _inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("TopicsMapStage"));
    // The holder and the controller are dereferenced below without a check, so both must be set.
    // The hover lambda keeps the bare pointer, so the holder must live as long as the view can
    // call it.
    TopicsMapHoverHolder *hover = _inputs.hover;
    _view = new TopicCloudView(_inputs.cloud, *_inputs.controller,
                               {.onSelect = _inputs.onSelected,
                                .onHover = [hover](const TopicCloudNode *node, QPointF at) {
                                    hover->set(node ? std::optional(TopicsMapHover{node, at}) : std::nullopt);
                                },
                                .background = &AppColors::background,
                                .layout = TopicCloudChromeLayout::desktop},
                               this);
    _view->setCornerRadius(radius, &AppColors::border);
    _view->installEventFilter(this);
    _tooltip = new TopicsMapTooltip(_inputs.cloud, *hover, this);
    TopicCloudController *controller = _inputs.controller;
    // Becomes null if the controller is destroyed first, and a later choice in the search then
    // does nothing.
    QPointer<TopicCloudController> steer(controller);
    _search = new TopicsMapSearch(_inputs.cloud, [steer](const QString &id) {
        if (steer)
            steer->focus(id);
    }, this);
    _infoButton = new TopicsMapInfoButton(false, _inputs.onToggleInfo, this);
    // The pointer on an overlay is off the spheres: the tooltip goes.
    _search->installEventFilter(this);
    _infoButton->installEventFilter(this);
    placeOverlays();
}

void TopicsMapStage::setCloud(TopicCloudPtr cloud)
{
    // Stored before the card is rebuilt below, because setInfoOpen(true) makes the card from
    // _inputs.cloud.
    _inputs.cloud = cloud;
    _view->setCloud(cloud);
    _tooltip->setCloud(cloud);
    _search->setCloud(cloud);
    if (_infoCard) {
        // The card gets its cloud in the constructor, so an open one is replaced. It must be
        // closed first, or the second call would return early as already open.
        setInfoOpen(false);
        setInfoOpen(true);
    }
}

void TopicsMapStage::setSelected(const TopicCloudNode *selected) { _tooltip->setSelected(selected); }

void TopicsMapStage::setInfoOpen(bool open)
{
    // The button is updated before the early return, so it follows the requested state even when
    // the card needs no change.
    _infoButton->setOpen(open);
    if (open == bool(_infoCard))
        return;
    if (!open) {
        _infoCard->hide();
        _infoCard->deleteLater(); // its close button may be what closes it
        // Cleared at once although the card dies later, so placeOverlays and infoCard() no longer
        // see it and a new one can be opened straight away.
        _infoCard = nullptr;
        return;
    }
    // Opening the card needs a cloud: the pointer is dereferenced here.
    _infoCard = new TopicsMapInfoCard(*_inputs.cloud, _inputs.onToggleInfo, this);
    _infoCard->installEventFilter(this);
    // A child added to a visible parent stays hidden until show(), so the card is placed first and
    // does not appear at the wrong spot.
    placeOverlays();
    _infoCard->show();
}

// Watches the view, the search, the info button and an open card. It only reacts and does not
// consume events, so the widgets still handle their own.
bool TopicsMapStage::eventFilter(QObject *watched, QEvent *event)
{
    // A press on the cloud lets the search go; its text stays.
    if (watched == _view && event->type() == QEvent::MouseButtonPress)
        _search->dismiss();
    if (watched == _view && event->type() == QEvent::Leave)
        _inputs.hover->set(std::nullopt);
    if (watched != _view && event->type() == QEvent::Enter)
        _view->hoverAt(std::nullopt); // its ring and the tooltip go together
    return QWidget::eventFilter(watched, event);
}

void TopicsMapStage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
}

void TopicsMapStage::placeOverlays()
{
    // Each raise() goes above the ones before it, so from the bottom the order becomes view,
    // search, info button, card, tooltip. The view fills the stage and the rest keep the inset
    // from its edges.
    _view->setGeometry(rect());
    _search->move(inset, inset);
    _search->raise();
    _infoButton->move(width() - inset - TopicsMapInfoButton::kSide, inset);
    _infoButton->raise();
    if (_infoCard) {
        // Its paragraphs wrap: the height follows from the width.
        _infoCard->resize(TopicsMapInfoCard::cardWidth, _infoCard->heightForWidth(TopicsMapInfoCard::cardWidth));
        _infoCard->move(width() - inset - TopicsMapInfoCard::cardWidth, infoCardTop);
        _infoCard->raise();
    }
    _tooltip->raise();
}

} // namespace lectorio
