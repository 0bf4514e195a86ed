/*
 * Tallies saved passages per pair of book and topic. buildTopicBookHeatmap fixes both axes first,
 * then walks the passages once and raises a cell only when its book and its topic are both on an
 * axis. The cells live in one hash keyed by heatmapKey, which TopicBookHeatmap::count reads back
 * by column and row index.
 */
#include "features/analytics/application/topic_book_heatmap.h"

#include "features/analytics/application/study_radar_counts.h"

#include <QSet>

#include <algorithm>

namespace lectorio {

namespace {

QString heatmapKey(const QString &bookId, const QString &topicId) { return bookId + QLatin1Char('|') + topicId; }

} // namespace

// Both indexes must be in range, since at() has no fallback; a pair without an entry gives 0.
int TopicBookHeatmap::count(int book, int topic) const
{
    return counts.value(heatmapKey(bookIds.at(book), topTopics.at(topic).id));
}

TopicBookHeatmap buildTopicBookHeatmap(const QList<Topic> &topics, const QList<BiblePassage> &passages,
                                       const PassageTopicMap &passageTopics, const BibleIndex &kjv)
{
    TopicBookHeatmap map;
    map.topTopics = topicsByPassageCount(topics).mid(0, kHeatmapTopicLimit);
    QList<BibleBookMeta> books = kjv.books;
    std::stable_sort(books.begin(), books.end(), [](const BibleBookMeta &a, const BibleBookMeta &b) { return a.order < b.order; });
    QSet<QString> known;
    for (const BibleBookMeta &book : std::as_const(books)) {
        map.bookIds.push_back(book.id);
        map.bookNames.push_back(book.name);
        known.insert(book.id);
    }
    QSet<QString> top;
    for (const Topic &topic : std::as_const(map.topTopics))
        top.insert(topic.id);
    for (const BiblePassage &passage : passages) {
        const QString bookId = passageBookId(passage.id);
        if (!known.contains(bookId))
            continue;
        const auto assigned = passageTopics.constFind(passage.id);
        if (assigned == passageTopics.cend())
            continue;
        // Each topic once per passage, however often the list names it.
        QSet<QString> counted;
        for (const QString &topicId : *assigned)
            if (top.contains(topicId) && !counted.contains(topicId)) {
                counted.insert(topicId);
                // The raised count is compared at once, so the largest cell is known without a
                // second pass.
                map.maxCount = std::max(map.maxCount, ++map.counts[heatmapKey(bookId, topicId)]);
            }
    }
    return map;
}

// The divisor is held at 1 or more. A count of 3 against 6 gives 0.5 * 0.8 + 0.2 = 0.6.
double heatmapCellOpacity(int count, int maxCount) { return double(count) / std::max(1, maxCount) * 0.8 + 0.2; }

// Against a largest count of 10, 7 passes the mark and 5 does not.
bool heatmapCountOnStrongFill(int count, int maxCount) { return count > 0.6 * maxCount; }

} // namespace lectorio
