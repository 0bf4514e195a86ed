#pragma once

// What the hub's launchers hand to the analysis sheets, built from hub
// passages: the link type translated into the shared one, the end verses
// filled in, and the topics of a verse in the order they are offered.

#include "features/analysis/application/multi_reference_request.h"
#include "features/analysis/application/reference_weight_request.h"
#include "features/analyze/application/analyze_enums.h"
#include "services/analysis/passage_ref.h"
#include "models/study/topic.h"

#include <QList>
#include <QSet>
#include <QString>

namespace lectorio {

class BibleStudyStore;

// A topic analysis weighs at most this many topics.
inline constexpr int kTopicAnalysisLimit = 6;

// The first passage is the source, every further one a reference with the
// same translated link type and an empty note; the sheet's default mode.
[[nodiscard]] MultiReferenceRequest synthesisRequestFor(const QList<PassageRef> &passages, AnalyzeLinkType type,
                                                        const QString &translationId);

// The study data's type of a hub type (thematic is related, prophecy fulfillment).
[[nodiscard]] ReferenceType analyzeReferenceType(AnalyzeLinkType type);

[[nodiscard]] ReferenceWeightRequest referenceRequestFor(const PassageRef &source, const PassageRef &target,
                                                         ReferenceType type, const QString &targetText,
                                                         const QString &translationId);

// The store's attested topics in store order, then the topics of the stored
// passages holding the first verse; each topic once, the first six.
[[nodiscard]] QList<Topic> topicAnalysisTopics(const BibleStudyStore &store, const QSet<QString> &attestedIds,
                                               const PassageRef &passage);

} // namespace lectorio
