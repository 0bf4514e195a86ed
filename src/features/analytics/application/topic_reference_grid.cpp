/*
 * Counts reference links per topic and type, and finds the links behind a single cell.
 * buildTopicReferenceGrid chooses the visible rows and columns, then counts every topic and type
 * it meets, so TopicReferenceGrid::count can also answer for topics outside the rows.
 * referencesForCell goes back to the links themselves and does not need the grid.
 */
#include "features/analytics/application/topic_reference_grid.h"

#include "features/analytics/application/study_radar_counts.h"

#include <QVarLengthArray>

#include <algorithm>
#include <initializer_list>

namespace lectorio {

int TopicReferenceGrid::count(const QString &topicId, ReferenceType type) const
{
    const auto it = cells.constFind(topicId);
    // The type's numeric value is the array index, so it must stay below kReferenceTypeCount.
    return it == cells.cend() ? 0 : (*it)[std::size_t(type)];
}

TopicReferenceGrid buildTopicReferenceGrid(const QList<Topic> &topics, const QList<ReferenceLink> &links,
                                           const PassageTopicMap &passageTopics)
{
    TopicReferenceGrid grid;
    if (topics.isEmpty() || links.isEmpty())
        return grid;
    grid.rowTopics = topicsByPassageCount(topics).mid(0, kGridTopicLimit);
    // Columns are chosen from all links, including those whose passages carry no topic.
    grid.columnTypes = radarAxisTypes(countByType(links));
    // Holds pointers to the id strings inside passageTopics, which stays unchanged during the
    // build, so no string is copied. A linear search suits the few topics one link brings.
    QVarLengthArray<const QString *, 8> counted;
    const auto countOnce = [&](const QString &topicId, ReferenceType type) {
        for (const QString *seen : std::as_const(counted))
            if (*seen == topicId)
                return;
        counted.push_back(&topicId);
        auto cell = grid.cells.find(topicId);
        if (cell == grid.cells.end())
            cell = grid.cells.insert(topicId, TypeCellCounts{});
        // If both ends of a link carry topic A, A's cell rises by 1, not 2.
        grid.maxCell = std::max(grid.maxCell, ++(*cell)[std::size_t(type)]);
    };
    for (const ReferenceLink &link : links) {
        // Each topic once per link, though both ends carry it.
        counted.clear();
        for (const QString &end : {link.fromPassageId, link.toPassageId}) {
            const auto ids = passageTopics.constFind(end);
            if (ids != passageTopics.cend())
                for (const QString &topicId : *ids)
                    countOnce(topicId, link.type);
        }
    }
    return grid;
}

QList<ReferenceLink> referencesForCell(const QList<ReferenceLink> &links, const PassageTopicMap &passageTopics,
                                       const QString &topicId, ReferenceType type)
{
    QList<ReferenceLink> ofType;
    for (const ReferenceLink &link : links)
        if (link.type == type)
            ofType.push_back(link);
    QList<ReferenceLink> cell = referencesForTopic(ofType, passageTopics, topicId);
    std::stable_sort(cell.begin(), cell.end(),
                     [](const ReferenceLink &a, const ReferenceLink &b) { return a.createdAt > b.createdAt; });
    return cell;
}

double gridCellOpacity(int count, int maxCell)
{
    // The ratio is clamped, so a count above maxCell cannot exceed 0.95. A count of 2 against 4
    // gives 0.5 * 0.75 + 0.2 = 0.575.
    const double ratio = maxCell < 1 ? 0.0 : std::clamp(double(count) / maxCell, 0.0, 1.0);
    return ratio * 0.75 + 0.2;
}

} // namespace lectorio
