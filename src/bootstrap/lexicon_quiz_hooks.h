#pragma once

namespace lectorio {

// Hands the lexicon vocabulary quiz's chip polish, meaning, card, day pool and
// question builders to the reading paths' lexicon question.
void attachLexiconQuizHooks();

} // namespace lectorio
