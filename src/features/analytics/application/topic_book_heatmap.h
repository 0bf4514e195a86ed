#pragma once

// The counts of the topic heatmap by book: the ten most used topics against
// the KJV books in canon order, each cell the number of saved passages of
// that book carrying that topic.

#include "data/bible_study_snapshot.h"
#include "models/bible/bible_index.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace lectorio {

inline constexpr int kHeatmapTopicLimit = 10;

struct TopicBookHeatmap {
    QList<Topic> topTopics;
    // In canon order; the names label the columns.
    QStringList bookIds;
    QStringList bookNames;
    // "<book id>|<topic id>" → passages; only pairs with at least one.
    QHash<QString, int> counts;
    // Never below 1.
    int maxCount = 1;

    [[nodiscard]] int count(int book, int topic) const;
};

// A passage counts under the book its id names, so a study saved from a
// translation that names the book differently still lands in its column;
// an id naming no KJV book is not counted.
[[nodiscard]] TopicBookHeatmap buildTopicBookHeatmap(const QList<Topic> &topics, const QList<BiblePassage> &passages,
                                                     const PassageTopicMap &passageTopics, const BibleIndex &kjv);

// A cell's fill opacity (0.2 to 1) and whether its count is written in the background colour.
[[nodiscard]] double heatmapCellOpacity(int count, int maxCount);
[[nodiscard]] bool heatmapCountOnStrongFill(int count, int maxCount);

} // namespace lectorio
