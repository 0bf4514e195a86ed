/*
 * Keeps unfinished quiz rounds in a hash by quiz, replacing any earlier one.
 */
#include "features/lexicon/application/lexicon_quiz_round_memory.h"

namespace lectorio {

std::optional<QuizRoundState> LexiconQuizRoundMemory::round(const QString &quiz) const
{
    const auto found = _rounds.constFind(quiz);
    if (found == _rounds.constEnd())
        return std::nullopt;
    return *found;
}

void LexiconQuizRoundMemory::keep(const QString &quiz, QuizRoundState state)
{
    // At position 8 of 8 cards nothing is left to ask, so the entry goes.
    if (state.cardIds.isEmpty() || state.position >= state.cardIds.size()) {
        _rounds.remove(quiz);
        return;
    }
    _rounds.insert(quiz, std::move(state));
}

} // namespace lectorio
