#pragma once

// The rules of the desktop topic map that need no widget: the topic it opens
// on, its history with "Back" and "Next", the search's ranking, the tooltip's
// place beside the pointer and the canon strip's split and shading.

#include "features/topic_orbit/domain/topic_cloud.h"

#include <QList>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace lectorio {

// "justification" when the cloud has it, else the topic with the most links (the first on a tie).
[[nodiscard]] QString topicsMapOpeningTopic(const TopicCloud &cloud);

// The topics the map's user selected, in order, and every topic seen.
class TopicsMapHistory final {
public:
    // A selection by the cloud: appended unless it repeats the last one or answers "Back".
    void selected(const QString &id);
    // The topic to fly back to, dropping the last; none with one topic or none.
    [[nodiscard]] std::optional<QString> back();
    [[nodiscard]] bool canGoBack() const { return _ids.size() > 1; }

    [[nodiscard]] const QStringList &ids() const { return _ids; }
    [[nodiscard]] const QSet<QString> &visited() const { return _visited; }

private:
    QStringList _ids;
    QSet<QString> _visited;
    bool _goingBack = false;
};

// The first neighbour of the topic not yet visited, else its first; none without neighbours in the cloud.
[[nodiscard]] std::optional<QString> topicsMapNextId(const TopicCloud &cloud, const TopicCloudNode *selected,
                                                     const QSet<QString> &visited);

inline constexpr int kTopicsMapSearchResults = 8;
// Names holding the query: those starting with it first, each group by verse count; at most 8.
[[nodiscard]] QList<const TopicCloudNode *> topicsMapRank(const TopicCloud &cloud, const QString &query);

// Where a box of `child` size goes in `area` beside the pointer: right and below, flipped
// when it would pass the far edge, always at least 8 from every edge it fits within.
[[nodiscard]] QPointF topicsMapBesidePointer(QSizeF area, QSizeF child, QPointF pointer);

struct TopicsMapCanonSplit {
    int oldTestament = 0; // the first min(39, n) books
    int newTestament = 0; // the rest
    // The blocks' width shares: their book counts, the second never below 1.
    [[nodiscard]] int newTestamentShare() const { return std::max(1, newTestament); }
};
[[nodiscard]] TopicsMapCanonSplit topicsMapCanonSplit(int books);

// How far a book's cell goes from the pale topic colour to the full one: 0.18 for the
// least-used book up to 1 for the largest count.
[[nodiscard]] double topicsMapCanonShade(int count, int largest);

} // namespace lectorio
