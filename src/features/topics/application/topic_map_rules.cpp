/*
 * Works out the desktop topic map's choices and geometry from plain values, without touching a
 * widget. Most functions are stateless; TopicsMapHistory is the exception, pairing each back()
 * with the selected() call that follows when the map arrives. Its visited set is what steers
 * topicsMapNextId towards topics not yet seen.
 */
#include "features/topics/application/topic_map_rules.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

QString topicsMapOpeningTopic(const TopicCloud &cloud)
{
    static const QString opening = QStringLiteral("justification");
    if (cloud.byId(opening))
        return opening;
    const TopicCloudNode *best = nullptr;
    for (const TopicCloudNode &node : cloud.nodes())
        if (!best || node.links.size() > best->links.size())
            best = &node;
    return best ? best->id : QString();
}

// The selection that answers back() just clears the flag. From [a, b, c], back() leaves [a, b] and
// returns b; selected(b) then adds nothing. Without that call the flag stays set and swallows the
// next real selection.
void TopicsMapHistory::selected(const QString &id)
{
    if (_goingBack)
        _goingBack = false;
    else if (_ids.isEmpty() || _ids.constLast() != id)
        _ids.append(id);
    _visited.insert(id);
}

std::optional<QString> TopicsMapHistory::back()
{
    if (_ids.size() < 2)
        return std::nullopt;
    _ids.removeLast();
    _goingBack = true;
    return _ids.constLast();
}

std::optional<QString> topicsMapNextId(const TopicCloud &cloud, const TopicCloudNode *selected,
                                       const QSet<QString> &visited)
{
    if (!selected)
        return std::nullopt;
    std::optional<QString> first;
    for (const TopicCloudLink &link : selected->links) {
        // Links may point at topics the cloud does not hold; these are passed over, even as the
        // fallback.
        if (!cloud.byId(link.targetId))
            continue;
        if (!visited.contains(link.targetId))
            return link.targetId;
        if (!first)
            first = link.targetId;
    }
    return first;
}

// The result points at the cloud's nodes, so it must not outlive them.
QList<const TopicCloudNode *> topicsMapRank(const TopicCloud &cloud, const QString &query)
{
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return {};
    QList<const TopicCloudNode *> found;
    for (const TopicCloudNode &node : cloud.nodes())
        if (node.name.toLower().contains(needle))
            found.append(&node);
    // A name starting with the query and having 3 verses comes before one merely containing it
    // with 90. Full ties keep the cloud's order.
    std::stable_sort(found.begin(), found.end(), [&needle](const TopicCloudNode *a, const TopicCloudNode *b) {
        const bool aStarts = a->name.toLower().startsWith(needle);
        const bool bStarts = b->name.toLower().startsWith(needle);
        if (aStarts != bStarts)
            return aStarts;
        return a->verseCount > b->verseCount;
    });
    if (found.size() > kTopicsMapSearchResults)
        found.resize(kTopicsMapSearchResults);
    return found;
}

QPointF topicsMapBesidePointer(QSizeF area, QSizeF child, QPointF pointer)
{
    constexpr double gap = 14;
    constexpr double edge = 8;
    double x = pointer.x() + gap;
    // In an area 400 wide, a box of 120 at pointer 300 would end at 434, past 392, so it flips to
    // 300 - 120 - 14 = 166.
    if (x + child.width() > area.width() - edge)
        x = pointer.x() - child.width() - gap;
    double y = pointer.y() + gap;
    if (y + child.height() > area.height() - edge)
        y = pointer.y() - child.height() - gap;
    // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
    // allow; a box too large for the area starts at 8.
    x = std::clamp(x, edge, std::max(edge, area.width() - child.width() - edge));
    y = std::clamp(y, edge, std::max(edge, area.height() - child.height() - edge));
    return {x, y};
}

TopicsMapCanonSplit topicsMapCanonSplit(int books)
{
    // 66 books split into 39 and 27, 20 into 20 and 0; a negative count gives 0 and 0.
    const int oldTestament = std::clamp(books, 0, 39);
    return {.oldTestament = oldTestament, .newTestament = std::max(0, books - oldTestament)};
}

double topicsMapCanonShade(int count, int largest)
{
    // The logarithm keeps small counts visible beside a large one: 3 of 15 gives log 4 / log 16 =
    // 0.5, so 0.59. Raising the largest to at least 1 avoids dividing by log 1 = 0.
    return std::log(count + 1.0) * 0.82 / std::log(std::max(1, largest) + 1.0) + 0.18;
}

} // namespace lectorio
