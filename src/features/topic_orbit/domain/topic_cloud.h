#pragma once

// The fixed 3D cloud of the study topics: every kept topic as a sphere at its
// precomputed position, sized by its verses, its connections as listed by the
// asset, one bowed edge per linked pair and the cloud's working radius. Built
// once and never changed; a new cloud is a new object.

#include "features/topic_orbit/domain/topic_cloud_verse.h"
#include "features/topic_orbit/domain/vec3.h"
#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace lectorio {

// One direction of a connection, owned by the topic that lists it.
struct TopicCloudLink {
    QString targetId;
    int sharedCount = 0;
    int citedCount = 0;
    QList<TopicCloudVerse> examples;

    // Fewer than a quarter of the shared verses are cited.
    [[nodiscard]] bool mostlyAiTagged() const { return citedCount * 4 < sharedCount; }
};

struct TopicCloudNode {
    QString id;
    QString name;
    int verseCount = 0;
    int citedCount = 0;
    Vec3 position;
    QList<TopicCloudLink> links;
    double size = 0.0; // sphere radius in world units, 2.6 to 11.6
};

// One per unordered pair; `a` is the topic whose links named the pair first.
struct TopicCloudEdge {
    const TopicCloudNode *a = nullptr;
    const TopicCloudNode *b = nullptr;
    Vec3 control; // of the quadratic curve from a to b
};

class TopicCloud;
using TopicCloudPtr = std::shared_ptr<const TopicCloud>;

class TopicCloud final {
public:
    static constexpr double minSize = 2.6;
    static constexpr double sizeRange = 9.0;

    // Builds from the decoded asset, keeping only the topics the id→name map
    // holds. Throws JsonError when a kept topic or a book is malformed.
    [[nodiscard]] static TopicCloudPtr fromJson(const Json &asset, const QHash<QString, QString> &names);

    // The key of an unordered pair: the smaller id, "|", the larger (code-unit order).
    [[nodiscard]] static QString pair(const QString &a, const QString &b);

    TopicCloud(const TopicCloud &) = delete;
    TopicCloud &operator=(const TopicCloud &) = delete;

    [[nodiscard]] const std::vector<TopicCloudNode> &nodes() const { return _nodes; }
    [[nodiscard]] const std::vector<TopicCloudEdge> &edges() const { return _edges; }
    [[nodiscard]] const TopicCloudNode *byId(const QString &id) const { return _byId.value(id); }
    [[nodiscard]] const TopicCloudEdge *edgeByPair(const QString &key) const;
    [[nodiscard]] double radius() const { return _radius; }
    [[nodiscard]] const QList<std::pair<QString, QString>> &books() const { return _books; }
    [[nodiscard]] int verses() const { return _verses; }

    // The first link that the `from` topic lists towards `to`; null otherwise.
    [[nodiscard]] const TopicCloudLink *linkBetween(const QString &from, const QString &to) const;
    // The topics named by the node's links, in link order.
    [[nodiscard]] QList<const TopicCloudNode *> neighboursOf(const TopicCloudNode &node) const;

private:
    TopicCloud() = default;

    std::vector<TopicCloudNode> _nodes; // reserved once: edges and the map point into it
    QHash<QString, const TopicCloudNode *> _byId;
    std::vector<TopicCloudEdge> _edges;
    QHash<QString, qsizetype> _edgeByPair;
    double _radius = 1.0;
    QList<std::pair<QString, QString>> _books;
    int _verses = 0;
};

} // namespace lectorio
