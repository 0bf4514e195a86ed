#pragma once

// The counts and link summaries that every view of the topic cloud prints.

#include <QString>

namespace lectorio {

struct TopicCloudLink;
struct TopicCloudNode;
class TopicCloud;

// Decimal digits with a comma before every group of three from the right: 1234 reads "1,234".
[[nodiscard]] QString topicCloudCount(qint64 count);

// "<shared> shared verse[s] · <cited> cited by theologians", or "· all AI-tagged" when none is cited.
[[nodiscard]] QString topicCloudLinkSummary(const TopicCloudLink &link);

// The share of a topic's verses that theologians cite, in whole percent (halves away from 0; 0 without verses).
[[nodiscard]] int topicsCloudCitedPercent(const TopicCloudNode &node);

// "<n> verses · <p>% cited by theologians".
[[nodiscard]] QString topicsMapVerseLine(const TopicCloudNode &node);

// The tooltip's third line: "Selected", "Click to select", or the selected topic's link to the hovered one.
[[nodiscard]] QString topicsMapRelationLine(const TopicCloud &cloud, const TopicCloudNode &hovered,
                                            const TopicCloudNode *selected);

// "Also tagged in <L> letter[s] and <H> hymn[s]."; `bold` wraps each number as the rich text wants it.
[[nodiscard]] QString topicsMapCorpusLine(int letters, int hymns, bool bold = false);

} // namespace lectorio
