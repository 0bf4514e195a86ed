#pragma once

// The topic backbone of a scope: its (at most nine) heaviest linked topics
// and the verses each pair shares.

#include "features/insights/application/insights_scope.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class BookInsightsIndex;

struct TopicGraphNode final {
    QString id;
    QString label;
    // The summed weights of the topic's links in scope.
    double weight = 0;
    friend bool operator==(const TopicGraphNode &, const TopicGraphNode &) = default;
};

struct TopicGraphEdge final {
    int a = 0; // a < b, positions in the nodes
    int b = 0;
    int shared = 0;
    friend bool operator==(const TopicGraphEdge &, const TopicGraphEdge &) = default;
};

struct TopicGraph final {
    static constexpr int kMaxNodes = 9;

    QList<TopicGraphNode> nodes; // heaviest first
    QList<TopicGraphEdge> edges; // most shared first
    // Every link read in scope, of the topics left out too.
    int links = 0;

    [[nodiscard]] bool isEmpty() const { return nodes.isEmpty(); }
    friend bool operator==(const TopicGraph &, const TopicGraph &) = default;
};

using TopicLabelFunction = std::function<QString(const QString &topicId)>;

class TopicGraphService final {
public:
    static TopicGraphService &instance();

    // The graph of the scope over the book's insights index.
    QCoro::Task<TopicGraph> build(TopicLabelFunction label, InsightsScope scope);
    [[nodiscard]] static TopicGraph graphOf(const BookInsightsIndex &index, const InsightsScope &scope,
                                            const TopicLabelFunction &label);
};

} // namespace lectorio
