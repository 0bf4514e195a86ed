#pragma once

// The "Topic Map" section of the topics tab. On narrower windows: the framed
// 3D cloud of the study topics, its colour key, a breadcrumb trail of the
// topics visited and a card about the focused one; on the desktop shell the
// desktop map with its side panel instead. A cloud that fails to load hides
// the whole section.

#include "features/topic_orbit/application/orbit_trail.h"
#include "features/topic_orbit/application/topic_cloud_controller.h"
#include "features/topic_orbit/domain/topic_cloud.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace lectorio {

class BibleStudyStore;
class KitText;
class OrbitTrailBar;
class Router;
class TopicCloudView;
class TopicsCloudCard;
class TopicsMapDesktop;

class TopicsCloudSection final : public QWidget {
    Q_OBJECT
public:
    static constexpr int wideWindow = 760;
    static constexpr int wideMapHeight = 460;
    static constexpr int narrowMapHeight = 380;

    TopicsCloudSection(Router &router, BibleStudyStore &study, bool desktop, QWidget *parent = nullptr);

    [[nodiscard]] bool isDesktop() const { return _desktop; }
    // The desktop shell's map; none elsewhere and while the cloud loads.
    [[nodiscard]] TopicsMapDesktop *desktopMap() const { return _desktopMap; }

    [[nodiscard]] TopicCloudController &controller() { return _controller; }
    [[nodiscard]] const OrbitTrail &trail() const { return _trail; }
    [[nodiscard]] TopicCloudView *view() const { return _view; }
    [[nodiscard]] TopicsCloudCard *card() const { return _card; }
    [[nodiscard]] OrbitTrailBar *trailBar() const { return _trailBar; }
    [[nodiscard]] const TopicCloudNode *selected() const;

    // The topic visited just before the selected one on the trail, when it is a topic of the cloud.
    [[nodiscard]] const TopicCloudNode *previousStep() const;
    // "from <name>, <summary>" of the link between two steps, either way round; none without one.
    [[nodiscard]] std::optional<QString> relation(const QString &from, const QString &to) const;

Q_SIGNALS:
    // The section's height may have changed: the cloud loaded, another topic's card.
    void contentChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void cloudChanged();
    void selectedChanged(const TopicCloudNode *node);
    void rebuildCard();
    void syncTrail();
    void fitMapHeight();
    void showDesktopMap();

    const bool _desktop;
    QPointer<Router> _router;
    QPointer<BibleStudyStore> _study;
    TopicCloudController _controller;
    OrbitTrail _trail;
    TopicCloudPtr _cloud;
    OrbitGraphPtr _trailGraph;
    std::optional<QString> _selectedId;

    QVBoxLayout *_column;
    KitText *_count;
    QWidget *_loading;
    QWidget *_mapArea;
    QWidget *_mapBox;
    QVBoxLayout *_trailSlot;
    QVBoxLayout *_cardSlot;
    TopicCloudView *_view = nullptr;
    OrbitTrailBar *_trailBar = nullptr;
    TopicsCloudCard *_card = nullptr;
    TopicsMapDesktop *_desktopMap = nullptr;
};

// The crumbs' graph of a cloud: "*all" ("All topics") and one node per topic, in cloud order.
[[nodiscard]] OrbitGraphPtr topicCloudTrailGraph(const TopicCloud &cloud);

} // namespace lectorio
