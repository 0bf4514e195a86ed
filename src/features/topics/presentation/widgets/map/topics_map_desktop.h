#pragma once

// The topic map on the desktop shell: one card with the stage (the cloud and
// its overlays) on the left and the 410 px side panel on the right. It opens
// on "justification", keeps the topics visited for "Back" and "Next", and
// sends the panel's topic and verse links to their screens.

#include "features/topic_orbit/application/topic_cloud_controller.h"
#include "features/topic_orbit/domain/topic_cloud.h"
#include "features/topics/application/topic_map_rules.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace lectorio {

class BibleStudyStore;
class Router;
class TopicsMapHoverHolder;
class TopicsMapPanel;
class TopicsMapStage;

class TopicsMapDesktop final : public QWidget {
    Q_OBJECT
public:
    static constexpr int minHeight = 620;
    static constexpr int maxHeight = 880;
    static constexpr int windowAllowance = 220;

    TopicsMapDesktop(Router &router, BibleStudyStore &study, TopicCloudPtr cloud, QWidget *parent = nullptr);
    ~TopicsMapDesktop() override;

    // Another cloud object: the selection looked up again by id; history and visited stay.
    void setCloud(TopicCloudPtr cloud);

    [[nodiscard]] TopicCloudController &controller() { return _controller; }
    [[nodiscard]] TopicsMapHoverHolder &hover() { return *_hover; }
    [[nodiscard]] const TopicsMapHistory &history() const { return _history; }
    [[nodiscard]] const TopicCloudNode *selected() const;
    [[nodiscard]] std::optional<QString> nextId() const;
    [[nodiscard]] bool infoOpen() const { return _infoOpen; }
    [[nodiscard]] TopicsMapStage *stage() const { return _stage; }
    [[nodiscard]] TopicsMapPanel *panel() const { return _panel; }

    // The panel's "Back" and "Next".
    void back();
    void next();

    // The card's height for a window height: 220 less, within 620 … 880.
    [[nodiscard]] static int heightFor(int windowHeight);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void selectedChanged(const TopicCloudNode *node);
    void toggleInfo();
    void refreshPanel();
    void fitHeight();
    void studyChanged();

    QPointer<Router> _router;
    QPointer<BibleStudyStore> _study;
    TopicCloudPtr _cloud;
    TopicCloudController _controller;
    TopicsMapHoverHolder *_hover;
    TopicsMapHistory _history;
    std::optional<QString> _selectedId;
    std::optional<std::pair<std::optional<QString>, QString>> _studyTopic; // description and colour shown
    bool _infoOpen = false;
    bool _opened = false;
    TopicsMapStage *_stage;
    TopicsMapPanel *_panel;
};

} // namespace lectorio
