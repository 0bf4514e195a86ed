#pragma once

// The counts and link summaries that every view of the topic cloud prints.

#include <QString>

namespace lectorio {

struct TopicCloudLink;

// Decimal digits with a comma before every group of three from the right: 1234 reads "1,234".
[[nodiscard]] QString topicCloudCount(qint64 count);

// "<shared> shared verse[s] · <cited> cited by theologians", or "· all AI-tagged" when none is cited.
[[nodiscard]] QString topicCloudLinkSummary(const TopicCloudLink &link);

} // namespace lectorio
