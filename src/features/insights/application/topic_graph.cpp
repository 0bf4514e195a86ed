/*
 * Turns the topic links of a book's insights index into a small weighted graph. build awaits the
 * index and hands it to graphOf, a plain function that reads what it is given. There the links in
 * scope are tallied by topic, the heaviest topics become the nodes, and two nodes are joined when
 * their verse sets overlap. Edges name nodes by position, so the node order must be final before
 * the pairs are compared.
 */
#include "features/insights/application/topic_graph.h"

#include "services/insights/book_insights_index.h"

#include <QHash>

#include <algorithm>
#include <set>

namespace lectorio {

TopicGraphService &TopicGraphService::instance()
{
    static TopicGraphService service;
    return service;
}

QCoro::Task<TopicGraph> TopicGraphService::build(TopicLabelFunction label, InsightsScope scope)
{
    QCoro::Task<BookInsightsIndex> load = BookInsightsIndex::load(scope.bookId());
    const BookInsightsIndex index = co_await std::move(load);
    co_return graphOf(index, scope, label);
}

TopicGraph TopicGraphService::graphOf(const BookInsightsIndex &index, const InsightsScope &scope,
                                      const TopicLabelFunction &label)
{
    struct Tally {
        double weight = 0;
        // A set, so two links from one verse to the same topic both add weight but count as one
        // verse when pairs are compared.
        std::set<ChapterVerse> verses;
    };
    QHash<QString, Tally> tallies;
    QStringList order; // first-seen order, so that equal weights keep it
    TopicGraph graph;
    for (const ChapterVerse &place : index.verses(scope.chapter())) {
        for (const VerseTopicLink &link : index.linksFor(place.chapter, place.verse)) {
            auto found = tallies.find(link.topicId);
            if (found == tallies.end()) {
                found = tallies.insert(link.topicId, {});
                order.push_back(link.topicId);
            }
            found->weight += link.weight();
            found->verses.insert(place);
            ++graph.links;
        }
    }
    if (order.isEmpty())
        return TopicGraph{};
    std::stable_sort(order.begin(), order.end(), [&tallies](const QString &left, const QString &right) {
        return tallies.value(left).weight > tallies.value(right).weight;
    });
    // A shorter list passes through whole. Cutting here bounds the pair loop below: nine topics
    // give at most 9 * 8 / 2 = 36 comparisons.
    order = order.mid(0, TopicGraph::kMaxNodes);
    for (const QString &id : order)
        graph.nodes.push_back({id, label ? label(id) : id, tallies.value(id).weight});
    // The nodes were filled from order, so j and k are node positions too, and starting k at j + 1
    // visits each pair once with a < b. Topics on {1:1, 1:2, 1:3} and {1:2, 1:3, 2:1} get an edge
    // with shared = 2.
    for (int j = 0; j < order.size(); ++j) {
        // The ids in order all have a tally, so operator[] inserts nothing here and the two
        // references stay valid.
        const std::set<ChapterVerse> &left = tallies[order[j]].verses;
        for (int k = j + 1; k < order.size(); ++k) {
            const std::set<ChapterVerse> &right = tallies[order[k]].verses;
            const auto shared = std::count_if(left.cbegin(), left.cend(),
                                              [&right](const ChapterVerse &place) { return right.count(place) > 0; });
            if (shared > 0)
                graph.edges.push_back({j, k, int(shared)});
        }
    }
    // Stable, so edges with equal counts stay in the order of their nodes, heavier topics first.
    std::stable_sort(graph.edges.begin(), graph.edges.end(),
                     [](const TopicGraphEdge &left, const TopicGraphEdge &right) { return left.shared > right.shared; });
    return graph;
}

} // namespace lectorio
