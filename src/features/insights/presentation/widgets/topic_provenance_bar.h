#pragma once

// A verse's topic links by weight: a bar of one segment per link (a light
// one joins the grey remainder), and a legend grouped by provenance.

#include "services/insights/book_insights_index.h"

#include <QColor>
#include <QList>
#include <QWidget>

namespace lectorio {

struct Topic;

struct ProvenanceSegment {
    int flex = 0;
    QColor colour;
};

class TopicProvenanceBar final : public QWidget {
    Q_OBJECT
public:
    TopicProvenanceBar(QList<VerseTopicLink> links, QList<Topic> topics, QWidget *parent = nullptr);

    // In link order; a link under 1.2 % of the total weight joins the last,
    // muted segment. None without links or weight.
    [[nodiscard]] static QList<ProvenanceSegment> segmentsOf(const QList<VerseTopicLink> &links, const QList<Topic> &topics);
    [[nodiscard]] const QList<ProvenanceSegment> &segments() const { return _segments; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<ProvenanceSegment> _segments;
};

class TopicProvenanceLegend final : public QWidget {
    Q_OBJECT
public:
    TopicProvenanceLegend(const QList<VerseTopicLink> &links, const QList<Topic> &topics, int maxPerGroup,
                          QWidget *parent = nullptr);

    // Each group's heading and item texts, in order.
    [[nodiscard]] const QStringList &texts() const { return _texts; }

private:
    QStringList _texts;
};

} // namespace lectorio
