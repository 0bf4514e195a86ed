#pragma once

// The left side of the desktop topic map: the 3D cloud with, over it, the
// tooltip of the hovered sphere, "Find a topic", the info button and, while
// open, the card "How the map is drawn". A pointer move reaches only the
// hover holder and the tooltip; the stage itself is never rebuilt.

#include "features/topic_orbit/domain/topic_cloud.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class TopicCloudController;
class TopicCloudView;
class TopicsMapHoverHolder;
class TopicsMapInfoButton;
class TopicsMapInfoCard;
class TopicsMapSearch;
class TopicsMapTooltip;

struct TopicsMapStageInputs {
    TopicCloudPtr cloud;
    TopicCloudController *controller = nullptr;
    TopicsMapHoverHolder *hover = nullptr;
    std::function<void()> onToggleInfo;
    std::function<void(const TopicCloudNode *)> onSelected;
};

class TopicsMapStage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int inset = 12;
    static constexpr int infoCardTop = 60;
    static constexpr double radius = 14;

    explicit TopicsMapStage(TopicsMapStageInputs inputs, QWidget *parent = nullptr);

    void setCloud(TopicCloudPtr cloud);
    void setSelected(const TopicCloudNode *selected);
    void setInfoOpen(bool open);

    [[nodiscard]] TopicCloudView *view() const { return _view; }
    [[nodiscard]] TopicsMapTooltip *tooltip() const { return _tooltip; }
    [[nodiscard]] TopicsMapSearch *search() const { return _search; }
    [[nodiscard]] TopicsMapInfoButton *infoButton() const { return _infoButton; }
    [[nodiscard]] TopicsMapInfoCard *infoCard() const { return _infoCard; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeOverlays();

    TopicsMapStageInputs _inputs;
    TopicCloudView *_view;
    TopicsMapTooltip *_tooltip;
    TopicsMapSearch *_search;
    TopicsMapInfoButton *_infoButton;
    TopicsMapInfoCard *_infoCard = nullptr;
};

} // namespace lectorio
