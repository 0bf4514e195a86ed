#pragma once

// The counts behind the study radars: reference links by type, passages by
// book, and the topic the cards chart. Counts keep their keys in the order
// first met.

#include "data/bible_study_snapshot.h"
#include "models/bible/bible_index.h"
#include "models/study/reference_link.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

namespace lectorio {

struct ReferenceTypeCounts {
    QList<ReferenceType> order;
    std::array<int, kReferenceTypeCount> counts{};

    void add(ReferenceType type);
    [[nodiscard]] int count(ReferenceType type) const { return counts[std::size_t(type)]; }
};

struct BookCounts {
    QStringList order;
    QHash<QString, int> counts;

    void add(const QString &bookId);
    [[nodiscard]] int count(const QString &bookId) const { return counts.value(bookId); }
};

// The number of axes of either radar.
inline constexpr int kRadarAxisLimit = 8;

[[nodiscard]] ReferenceTypeCounts countByType(const QList<ReferenceLink> &links);
// The links, in order, whose from- or to-passage carries the topic.
[[nodiscard]] QList<ReferenceLink> referencesForTopic(const QList<ReferenceLink> &links,
                                                      const PassageTopicMap &passageTopics, const QString &topicId);
// The largest count any of the maps holds for any of the keys; 0 when none.
template <typename Key, typename Counts>
[[nodiscard]] int maxCountForTypes(const QList<Key> &keys, std::initializer_list<const Counts *> maps)
{
    int largest = 0;
    for (const Counts *counts : maps)
        if (counts)
            for (const Key &key : keys)
                largest = std::max(largest, counts->count(key));
    return largest;
}
// The book id a passage id begins with: split at "_" when it has one, else at "-".
[[nodiscard]] QString passageBookId(const QString &passageId);
// Per book id of the KJV index, the passages in it; other books are not counted.
[[nodiscard]] BookCounts countByBook(const QList<BiblePassage> &passages, const BibleIndex &kjv);
// The 8 most used types, most first; ties in the order first met.
[[nodiscard]] QList<ReferenceType> radarAxisTypes(const ReferenceTypeCounts &overall);
// The 8 books with most passages, most first; ties in the order first met.
[[nodiscard]] QStringList topBooks(const BookCounts &counts);
// The book's KJV name (or its id), cut to 7 characters and "…".
[[nodiscard]] QString labelForBook(const QString &bookId, const BibleIndex &kjv);

// Most passages first; ties in store order.
[[nodiscard]] QList<Topic> topicsByPassageCount(const QList<Topic> &topics);
// The topic to chart: the selected one while it exists, else the first of
// `sorted`; `selectedId` is repaired to match.
[[nodiscard]] std::optional<Topic> chartedTopic(const QList<Topic> &sorted, std::optional<QString> &selectedId);

// Axis labels and values scaled to the shared largest count.
struct RadarPlan {
    QStringList labels;
    QList<double> overall;
    std::optional<QList<double>> topic;
};
[[nodiscard]] RadarPlan planReferenceTypeRadar(const QList<ReferenceLink> &links, const PassageTopicMap &passageTopics,
                                               const std::optional<Topic> &charted);
[[nodiscard]] RadarPlan planTopicCoverage(const QList<BiblePassage> &passages, const QList<BiblePassage> &topicPassages,
                                          const BibleIndex &kjv);

} // namespace lectorio
