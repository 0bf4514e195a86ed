/*
 * Turns the study data into a drawable ring of topics joined by shared passages. buildTopicNetwork
 * runs the steps in order: topic ids per passage, pair counts from those lists, the choice of node
 * topics, their places on the ring, and then the links and passages to show. The steps are free
 * functions that keep no state and hand their results on as values. nodeAt, topicSuggestions and
 * networkStatusLine work on values the caller passes in and are not part of that build.
 */
#include "features/analytics/application/topic_network.h"

#include "utils/reference_format.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectorio {

// Every passage yields a list, an empty one if it has no known topic, so the result lines up index
// by index with the passages.
QList<QStringList> passageTopicIdLists(const QList<BiblePassage> &passages, const QList<Topic> &topics,
                                       const PassageTopicMap &passageTopics)
{
    QHash<QString, int> position;
    position.reserve(topics.size());
    for (int i = 0; i < topics.size(); ++i)
        position.insert(topics[i].id, i);
    QList<QStringList> lists;
    lists.reserve(passages.size());
    QList<int> found;
    for (const BiblePassage &passage : passages) {
        found.clear();
        const auto assigned = passageTopics.constFind(passage.id);
        if (assigned != passageTopics.cend())
            for (const QString &id : *assigned)
                if (const auto at = position.constFind(id); at != position.cend() && !found.contains(*at))
                    found.push_back(*at);
        // Sorting positions rather than ids gives store order: with topics C, A, B, a passage
        // naming B and C yields C, B.
        std::sort(found.begin(), found.end());
        QStringList ids;
        ids.reserve(found.size());
        for (int index : std::as_const(found))
            ids.push_back(topics[index].id);
        lists.push_back(ids);
    }
    return lists;
}

QList<Topic> topicsForPassages(const QList<QStringList> &topicIdLists, const QList<Topic> &topics)
{
    QSet<QString> gathered;
    for (const QStringList &ids : topicIdLists)
        for (const QString &id : ids)
            gathered.insert(id);
    QList<Topic> out;
    for (const Topic &topic : topics)
        if (gathered.contains(topic.id))
            out.push_back(topic);
    return out;
}

// Counts every pair in every list and applies the minimum only at the end, because a pair's total
// is not known before the last list. Lists A, B, C and A, B give A-B 2, A-C 1 and B-C 1; a minimum
// of 2 keeps A-B alone. The ids within one list must be distinct, or a topic would pair with
// itself.
QList<TopicCooccurrence> buildCooccurrence(const QList<QStringList> &topicIdLists, int minLinkCount)
{
    // Pairs are kept by their two ids rather than a joined key, so an id holding "|" cannot split wrongly.
    QHash<QString, QHash<QString, int>> indexOf;
    QList<TopicCooccurrence> pairs;
    for (const QStringList &ids : topicIdLists)
        for (int j = 0; j < ids.size(); ++j)
            for (int k = j + 1; k < ids.size(); ++k) {
                // Putting the smaller id first makes A-B and B-A land on the same entry, whatever
                // order the lists use.
                const bool ordered = ids[j] < ids[k];
                const QString &first = ordered ? ids[j] : ids[k];
                const QString &second = ordered ? ids[k] : ids[j];
                QHash<QString, int> &seconds = indexOf[first];
                const auto at = seconds.constFind(second);
                if (at == seconds.cend()) {
                    // The size before the push is the index the new pair is about to get, so the
                    // insert has to come first.
                    seconds.insert(second, int(pairs.size()));
                    pairs.push_back({first, second, 1});
                } else {
                    ++pairs[*at].count;
                }
            }
    QList<TopicCooccurrence> kept;
    kept.reserve(pairs.size());
    for (const TopicCooccurrence &pair : std::as_const(pairs))
        if (pair.count >= minLinkCount)
            kept.push_back(pair);
    return kept;
}

// Each link counts fully for both of its ends: A-B with 2 and A-C with 1 give A 3, B 2 and C 1.
QHash<QString, int> buildConnectionCounts(const QList<TopicCooccurrence> &links)
{
    QHash<QString, int> counts;
    for (const TopicCooccurrence &link : links) {
        counts[link.first] += link.count;
        counts[link.second] += link.count;
    }
    return counts;
}

QList<Topic> topConnectedTopics(const QList<Topic> &networkTopics, const QHash<QString, int> &connections, int limit)
{
    QList<Topic> connected;
    for (const Topic &topic : networkTopics)
        if (connections.contains(topic.id))
            connected.push_back(topic);
    std::stable_sort(connected.begin(), connected.end(), [&](const Topic &a, const Topic &b) {
        return connections.value(a.id) > connections.value(b.id);
    });
    // A negative limit leaves an empty list.
    if (connected.size() > limit)
        connected.resize(std::max(0, limit));
    return connected;
}

QList<CircularNode> layoutNodes(const QList<Topic> &nodeTopics)
{
    QList<CircularNode> nodes;
    const qsizetype n = nodeTopics.size();
    nodes.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        // The quarter turn back puts node 0 at the top, as y grows downwards on screen. With four
        // nodes, node 0 sits at (180, 90) and node 1, at angle 0, at (270, 180). An empty list
        // skips the loop, so n is not 0 in the division.
        const double angle = double(i) / double(n) * 2 * std::numbers::pi - std::numbers::pi / 2;
        nodes.push_back({nodeTopics[i].id, nodeTopics[i], angle, kNetworkCentre.x() + kNetworkRadius * std::cos(angle),
                         kNetworkCentre.y() + kNetworkRadius * std::sin(angle)});
    }
    return nodes;
}

// The text search and the topic selection must both pass; an empty query or an empty selection
// switches its own test off.
QList<BiblePassage> filterPassages(const QList<BiblePassage> &passages, const PassageTopicMap &passageTopics,
                                   const QString &query, const QSet<QString> &selectedIds)
{
    const QString needle = query.toLower();
    QList<BiblePassage> shown;
    for (const BiblePassage &passage : passages) {
        if (!needle.isEmpty() && !formatReference(passage).toLower().contains(needle)
            && !passage.text.toLower().contains(needle))
            continue;
        if (!selectedIds.isEmpty()) {
            // A passage without an entry gets an empty list here and so fails any selection.
            const QStringList ids = passageTopics.value(passage.id);
            const bool carriesAll = std::all_of(selectedIds.cbegin(), selectedIds.cend(),
                                                [&](const QString &id) { return ids.contains(id); });
            if (!carriesAll)
                continue;
        }
        shown.push_back(passage);
    }
    return shown;
}

std::optional<QString> nodeAt(const QList<CircularNode> &nodes, QPointF point)
{
    for (const CircularNode &node : nodes)
        if (std::hypot(point.x() - node.x, point.y() - node.y) <= kNodeHitRadius)
            return node.topicId;
    return std::nullopt;
}

QList<Topic> topicSuggestions(const QList<Topic> &networkTopics, const QString &query)
{
    constexpr int kSuggestionLimit = 5;
    QList<Topic> out;
    // Trimming only decides whether there is a query; the search below uses the text with its
    // spaces.
    if (query.trimmed().isEmpty())
        return out;
    const QString needle = query.toLower();
    for (const Topic &topic : networkTopics) {
        if (!topic.name.toLower().contains(needle))
            continue;
        out.push_back(topic);
        if (out.size() == kSuggestionLimit)
            break;
    }
    return out;
}

// A link with count 2 against a largest count of 4 gets 0.5 * 0.4 + 0.15 = 0.35.
double networkLinkOpacity(int count, int maxCount) { return double(count) / std::max(1, maxCount) * 0.4 + 0.15; }

// The same link gets a width of 0.5 * 2 + 0.5 = 1.5.
double networkLinkWidth(int count, int maxCount) { return double(count) / std::max(1, maxCount) * 2 + 0.5; }

TopicNetworkPlan buildTopicNetwork(const BibleStudySnapshot &study, const TopicNetworkSettings &settings,
                                   const TopicNetworkState &state)
{
    TopicNetworkPlan plan;
    const QList<QStringList> idLists = passageTopicIdLists(study.passages, study.topics, study.passageTopics);
    plan.networkTopics = topicsForPassages(idLists, study.topics);
    const QList<TopicCooccurrence> cooccurrences = buildCooccurrence(idLists, settings.minLinkCount);
    QList<Topic> nodeTopics;
    // Filter ids replace the ranking altogether: maxTopics does not apply, and a filtered topic is
    // drawn even if it has no link. Nodes follow the order of networkTopics, not the order in
    // which the filters were added.
    if (state.filterIds.isEmpty()) {
        nodeTopics = topConnectedTopics(plan.networkTopics, buildConnectionCounts(cooccurrences), settings.maxTopics);
    } else {
        for (const Topic &topic : std::as_const(plan.networkTopics))
            if (state.filterIds.contains(topic.id))
                nodeTopics.push_back(topic);
    }
    // An early return leaves links and shownPassages empty too, while networkTopics is already
    // filled.
    if (nodeTopics.isEmpty())
        return plan;
    plan.nodes = layoutNodes(nodeTopics);
    QSet<QString> drawn;
    for (const Topic &topic : std::as_const(nodeTopics))
        drawn.insert(topic.id);
    // A link needs both ends on the ring, since each end takes its position from a node.
    for (const TopicCooccurrence &link : cooccurrences)
        if (drawn.contains(link.first) && drawn.contains(link.second))
            plan.links.push_back(link);
    plan.shownPassages = filterPassages(study.passages, study.passageTopics, state.passageQuery, state.selectedIds);
    return plan;
}

QString networkStatusLine(int nodeCount, int selectedCount, int shownPassages)
{
    // Without a selection only nodeCount is used; with one, only the other two numbers are.
    if (selectedCount == 0)
        return QStringLiteral("Top %1 most connected topics").arg(nodeCount);
    return QStringLiteral("%1 topic%2 selected • %3 passages")
        .arg(selectedCount)
        .arg(selectedCount >= 2 ? QStringLiteral("s") : QString())
        .arg(shownPassages);
}

} // namespace lectorio
