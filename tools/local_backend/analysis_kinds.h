#pragma once

// Deterministic answers of the "ai-generate" kinds the passage analyses and
// suggestions ask for, each a pure function of the request body: the four
// weighed analyses stream, the two suggestions answer in one piece.

#include "http_message.h"

namespace lectorio::local {

class LocalBackend;

void registerAnalysisKinds(LocalBackend &backend);

// The "reference_weight" answer, for tests that stream it at their own pace.
[[nodiscard]] Json referenceWeightOutput(const Json &body);
// The "topic_verse_weight" answer.
[[nodiscard]] Json topicVerseWeightOutput(const Json &body);

} // namespace lectorio::local
