#pragma once

// A deterministic analysis-shaped output of about a given size, for tests and
// benchmarks of the streamed analyses.

#include "http_message.h"

namespace lectorio::local {

// Lists of dimensions, topics with highlights, an aggregate and references,
// with commas, quotes, backslashes and non-ASCII letters inside the texts.
[[nodiscard]] Json sampleAnalysisOutput(int approximateBytes);

} // namespace lectorio::local
