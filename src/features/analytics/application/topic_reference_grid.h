#pragma once

// The counts of the topics × reference types heatmap: the eight most used
// topics against the eight most used reference types, each cell the number
// of links of that type touching a passage that carries the topic.

#include "data/bible_study_snapshot.h"
#include "models/study/reference_link.h"

#include <QHash>
#include <QList>

#include <array>

namespace lectorio {

inline constexpr int kGridTopicLimit = 8;
inline constexpr int kGridTypeLimit = 8;

using TypeCellCounts = std::array<int, kReferenceTypeCount>;

struct TopicReferenceGrid {
    QList<Topic> rowTopics;
    QList<ReferenceType> columnTypes;
    // Every topic id met, every type, not only the rows and columns shown.
    QHash<QString, TypeCellCounts> cells;
    // The largest count of the whole map, never below 1.
    int maxCell = 1;

    [[nodiscard]] int count(const QString &topicId, ReferenceType type) const;
    // No link or no topic: only the empty card.
    [[nodiscard]] bool empty() const { return rowTopics.isEmpty() || columnTypes.isEmpty(); }
};

[[nodiscard]] TopicReferenceGrid buildTopicReferenceGrid(const QList<Topic> &topics, const QList<ReferenceLink> &links,
                                                         const PassageTopicMap &passageTopics);

// The links a cell counts, newest first (ties in store order).
[[nodiscard]] QList<ReferenceLink> referencesForCell(const QList<ReferenceLink> &links,
                                                     const PassageTopicMap &passageTopics, const QString &topicId,
                                                     ReferenceType type);

// A non-empty cell's fill opacity, 0.2 to 0.95.
[[nodiscard]] double gridCellOpacity(int count, int maxCell);

} // namespace lectorio
