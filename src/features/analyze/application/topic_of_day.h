#pragma once

// Which topics the topic analysis of the day shows for the day's verse.

#include "features/analyze/application/featured_topic.h"
#include "features/analyze/application/featured_verse.h"
#include "features/analyze/application/topic_attestation.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The records merged per topic (strongest source, largest counts), ordered
// confessional first, then by confessions, authors and letters, then by the
// first record; each resolved through the lookup, else the built-in topics
// (unknown ids are dropped). None when no topic resolves; otherwise the
// verse's ref and hook, the first six topics and the number resolved.
[[nodiscard]] std::optional<FeaturedTopicVerse> buildFeaturedTopicVerse(const FeaturedVerse &verse,
                                                                        const QList<TopicAttestation> &records,
                                                                        const AnalyzeTopicLookup &lookup = {});

// The topics attested for the verse's book, chapter and first verse; none
// when they cannot be read or none resolve. Companions play no part.
QCoro::Task<std::optional<FeaturedTopicVerse>> resolveTopicAnalysisOfDay(FeaturedVerse verse,
                                                                         AnalyzeTopicLookup lookup = {});

} // namespace lectorio
