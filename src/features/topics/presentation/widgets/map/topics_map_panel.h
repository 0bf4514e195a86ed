#pragma once

// The side panel of the desktop topic map: about the selected topic, its
// grounding, where its verses lie in the canon, the topics it shares verses
// with, its key verses and the letters and hymns tagged with it; "Back",
// "Next" and "Open topic" below. It steers nothing itself: every choice goes
// to its owner, which rebuilds it with new inputs.

#include "features/topic_orbit/domain/topic_cloud.h"
#include "models/topics/topic_scripture.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace lectorio {

class BibleStudyStore;
class TopicCloudLinkChip;
class TopicsMapCanon;
class TopicsMapGrounded;
class TopicsMapKeyVerses;
class TopicsMapPanelFooter;
class TopicsMapPanelStrip;
struct TopicMapPanelData;

struct TopicsMapPanelInputs {
    TopicCloudPtr cloud;
    const TopicCloudNode *selected = nullptr;
    std::optional<QString> description; // of the study topic with the selected id
    std::optional<QString> colour;      // that study topic's "#RRGGBB"
    QSet<QString> visited;
    bool canGoBack = false;
    const TopicCloudNode *next = nullptr;
};

struct TopicsMapPanelActions {
    std::function<void(const QString &id)> onFocus;
    std::function<void()> onBack;
    std::function<void()> onNext;
    std::function<void(const QString &id)> onOpenTopic;
    std::function<void(const TopicVerseRef &)> onOpenVerse;
    std::function<void(const std::optional<QString> &id)> onSpotlight;
};

class TopicsMapPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int panelWidth = 410;

    TopicsMapPanel(BibleStudyStore &study, TopicsMapPanelActions actions, QWidget *parent = nullptr);

    void setInputs(TopicsMapPanelInputs inputs);

    [[nodiscard]] TopicsMapPanelStrip *strip() const { return _strip; }
    [[nodiscard]] TopicsMapPanelFooter *footer() const { return _footer; }
    [[nodiscard]] TopicsMapGrounded *grounded() const { return _grounded; }
    [[nodiscard]] TopicsMapCanon *canon() const { return _canon; }
    [[nodiscard]] TopicsMapKeyVerses *keyVerses() const { return _keyVerses; }
    [[nodiscard]] const QList<TopicCloudLinkChip *> &chips() const { return _chips; }
    [[nodiscard]] QScrollArea *body() const { return _scroll; }
    // The data shown for the selected topic; none while it loads or after it failed.
    [[nodiscard]] const TopicMapPanelData *data() const;
    // Every text of the body, in order (section titles as shown).
    [[nodiscard]] QStringList texts() const;

private:
    void showPage(QWidget *page);
    void rebuildBody();
    void rebuildFooter();
    void rebuildStrip();
    void watchData();

    QPointer<BibleStudyStore> _study;
    TopicsMapPanelActions _actions;
    TopicsMapPanelInputs _inputs;
    QMetaObject::Connection _dataLink;
    std::optional<QString> _bodyTopic;

    TopicsMapPanelStrip *_strip = nullptr;
    QScrollArea *_scroll;
    TopicsMapPanelFooter *_footer = nullptr;
    TopicsMapGrounded *_grounded = nullptr;
    TopicsMapCanon *_canon = nullptr;
    TopicsMapKeyVerses *_keyVerses = nullptr;
    QList<TopicCloudLinkChip *> _chips;
};

} // namespace lectorio
