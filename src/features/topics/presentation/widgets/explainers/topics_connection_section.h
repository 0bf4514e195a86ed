#pragma once

// "How Topics Connect": what a topic gathers, the animated connection graph
// and its legend of hand-tagged and AI-matched material.

#include <QWidget>

namespace lectorio {

class TopicConnectionGraph;

class TopicsConnectionSection final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("How Topics Connect");
    static inline const QString kText = QStringLiteral(
        "Every topic — and the definition behind it — threads together the Bible passages, letters, sermon insights, "
        "and hymns that share its theme, tagged by hand or matched automatically with AI language models.");

    explicit TopicsConnectionSection(QWidget *parent = nullptr);

    [[nodiscard]] TopicConnectionGraph *graph() const { return _graph; }

private:
    TopicConnectionGraph *_graph;
};

} // namespace lectorio
