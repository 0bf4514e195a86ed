#pragma once

// The counts of the topics-by-reference card: one saved passage's links by
// type over its topics, how often each type occurs, and what a picked type
// connects.

#include "features/analytics/application/reference_type_display.h"
#include "models/study/reference_link.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace lectorio {

class BibleStudyStore;

// The link's end that is not the passage.
[[nodiscard]] QString otherSideId(const ReferenceLink &link, const QString &passageId);
// Whether the link's from- or to-passage carries the topic.
[[nodiscard]] bool refTouchesTopic(const ReferenceLink &link, const PassageTopicMap &passageTopics,
                                   const QString &topicId);

struct TopicTypeCounts {
    ReferenceType type = ReferenceType::parallel;
    QString label;
    QString colorText;
    // One per row topic, in row order.
    QList<int> values;
};

struct ConnectedPassageRow {
    QString text;
    QStringList topicNames;
};

struct TopicsByReferencePlan {
    // No row topic or no kept link: nothing but the hint.
    bool empty = true;
    // Some topic tags the passage (the hint then asks for links, not topics).
    bool tagged = false;
    QStringList rowNames;
    QList<TopicTypeCounts> series;
    QList<ReferenceTypeTally> occurrences;
    int barScale = 1;
    // Only with a picked type.
    std::optional<ReferenceType> picked;
    QString passageText;
    QStringList connectedTexts;
    QStringList sharedNames;
    QList<ConnectedPassageRow> connected;
};

[[nodiscard]] TopicsByReferencePlan planTopicsByReference(const BibleStudyStore &store, const QString &passageId,
                                                          const QList<ReferenceLink> &referenceLinks,
                                                          const QStringList &topicIds,
                                                          const std::optional<QString> &selectedLabel);

// The summary sentence's four runs: the label and ": ", the passage and what
// it connects to, "  —  shared: ", and the shared names (or "none").
[[nodiscard]] QStringList summarySentenceRuns(const TopicsByReferencePlan &plan, const QString &label);

} // namespace lectorio
