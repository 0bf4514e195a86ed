#pragma once

// Deterministic answers of the "ai-generate" kinds the passage analyses and
// suggestions ask for, each a pure function of the request body: the four
// weighed analyses stream, the two suggestions answer in one piece.

namespace lectorio::local {

class LocalBackend;

void registerAnalysisKinds(LocalBackend &backend);

} // namespace lectorio::local
