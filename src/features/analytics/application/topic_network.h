#pragma once

// The circular topic network: topics that share saved passages, the most
// connected of them placed on a fixed ring, the links between them and the
// passages that match the searches and the selected topics. Everything is
// worked out anew from the study data at every build.

#include "data/bible_study_snapshot.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct TopicNetworkSettings {
    // The least number of shared passages for a link.
    int minLinkCount = 1;
    // The most topics drawn while no filter is set.
    int maxTopics = 12;
    // The largest side of the drawing.
    double maxSide = 380;
};

struct TopicCooccurrence {
    // The two ids in ascending text order.
    QString first;
    QString second;
    int count = 0;
    friend bool operator==(const TopicCooccurrence &, const TopicCooccurrence &) = default;
};

struct CircularNode {
    QString topicId;
    Topic topic;
    double angle = 0;
    double x = 0;
    double y = 0;
};

// The ring's centre and radius, fixed whatever the drawing's size.
inline constexpr QPointF kNetworkCentre{180, 180};
inline constexpr double kNetworkRadius = 90;
inline constexpr double kNodeHitRadius = 18;

// For each passage, in store order, the ids of its topics that exist, in the
// topics' store order and each once.
[[nodiscard]] QList<QStringList> passageTopicIdLists(const QList<BiblePassage> &passages, const QList<Topic> &topics,
                                                     const PassageTopicMap &passageTopics);
// The topics, in store order, that at least one passage carries.
[[nodiscard]] QList<Topic> topicsForPassages(const QList<QStringList> &topicIdLists, const QList<Topic> &topics);
// One entry per pair of topics sharing passages, in the order each pair was first met.
[[nodiscard]] QList<TopicCooccurrence> buildCooccurrence(const QList<QStringList> &topicIdLists, int minLinkCount);
// Per topic id, the sum of the counts of its links; topics without links have no entry.
[[nodiscard]] QHash<QString, int> buildConnectionCounts(const QList<TopicCooccurrence> &links);
// The topics with connections, most first (ties in store order), cut to `limit`.
[[nodiscard]] QList<Topic> topConnectedTopics(const QList<Topic> &networkTopics, const QHash<QString, int> &connections,
                                              int limit);
// Evenly on the ring, the first at the top, the others clockwise.
[[nodiscard]] QList<CircularNode> layoutNodes(const QList<Topic> &nodeTopics);
// The passages whose reference or text holds the query (any case) and that
// carry every selected topic id.
[[nodiscard]] QList<BiblePassage> filterPassages(const QList<BiblePassage> &passages, const PassageTopicMap &passageTopics,
                                                 const QString &query, const QSet<QString> &selectedIds);
// The first node, in order, whose centre lies at most 18 from the point.
[[nodiscard]] std::optional<QString> nodeAt(const QList<CircularNode> &nodes, QPointF point);
// The network topics whose name holds the query (any case), the first five;
// none while the trimmed query is empty.
[[nodiscard]] QList<Topic> topicSuggestions(const QList<Topic> &networkTopics, const QString &query);

// A link's stroke at a largest count: opacity 0.15 to 0.55, width 0.5 to 2.5.
[[nodiscard]] double networkLinkOpacity(int count, int maxCount);
[[nodiscard]] double networkLinkWidth(int count, int maxCount);

struct TopicNetworkState {
    QSet<QString> selectedIds;
    // In the order they were added.
    QStringList filterIds;
    QString passageQuery;
};

struct TopicNetworkPlan {
    QList<Topic> networkTopics;
    QList<CircularNode> nodes;
    QList<TopicCooccurrence> links;
    QList<BiblePassage> shownPassages;
    // No node topic: the view is only the empty card.
    [[nodiscard]] bool empty() const { return nodes.isEmpty(); }
};

[[nodiscard]] TopicNetworkPlan buildTopicNetwork(const BibleStudySnapshot &study, const TopicNetworkSettings &settings,
                                                 const TopicNetworkState &state);

// "Top n most connected topics", or "k topic(s) selected • m passages".
[[nodiscard]] QString networkStatusLine(int nodeCount, int selectedCount, int shownPassages);

} // namespace lectorio
