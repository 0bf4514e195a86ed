#pragma once

// The card of the selected node: the relation line, the kind header, what
// its payload says, a footnote, and the payload's action ("Play hymn",
// "Read letter", "Open topic", "Read in Bible", an info node's own).

#include "features/topic_orbit/application/orbit_trail.h"
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace lectorio {

class BibleStudyStore;
class KitText;
class OrbitCardAction;
class Router;

struct OrbitNodeCardOptions {
    OrbitNode node;
    QString translation; // for verse text
    bool isRoot = false;
    std::optional<QString> footnote;
    std::optional<OrbitRelation> relation;
};

// What the card reads and where its actions go. The study store names topic
// nodes; without one a topic card shows the node's label.
struct OrbitCardServices {
    Router &router;
    BibleStudyStore *study = nullptr;
};

class OrbitNodeCard final : public QWidget {
    Q_OBJECT
public:
    OrbitNodeCard(OrbitNodeCardOptions options, OrbitCardServices services, QWidget *parent = nullptr);

    [[nodiscard]] const OrbitNode &node() const { return _options.node; }
    // The action button, or null when the payload has none.
    [[nodiscard]] OrbitCardAction *action() const { return _action; }
    // Every line of text the card shows, in order (for reading it back).
    [[nodiscard]] QStringList texts() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addContent();
    void addHymn(const OrbitHymnPayload &hymn);
    void addInfo(const OrbitInfoPayload &info);
    void addLetter(const OrbitLetterPayload &letter);
    void addTopic(const OrbitTopicPayload &topic);
    void addVerse(const OrbitVersePayload &verse);
    void setAction(const QString &label, std::function<void()> run);
    void pushNamed(const QString &name, const QHash<QString, QString> &parameters,
                   const QList<QPair<QString, QString>> &query = {});
    void refreshTopic();

    OrbitNodeCardOptions _options;
    Router &_router;
    QPointer<BibleStudyStore> _study;
    QVBoxLayout *_column;
    OrbitCardAction *_action = nullptr;
    KitText *_topicTitle = nullptr;
    KitText *_topicBody = nullptr;
};

} // namespace lectorio
