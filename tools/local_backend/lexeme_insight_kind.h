#pragma once

// The local backend's deterministic "lexeme_insight" answer, a function of
// the request body: the prompt's mode line picks the shape (a history of
// four eras, a chart reading or a comparison) and its identity and figure
// lines give the words; a history's verses are where the build's KJV tags
// find the word. Answered to signed-in callers only.

#include "http_message.h"

namespace lectorio::local {

class LocalBackend;

[[nodiscard]] Json lexemeInsightOutput(const Json &body);
void registerLexemeInsightKind(LocalBackend &backend);

} // namespace lectorio::local
